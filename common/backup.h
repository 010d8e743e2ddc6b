#pragma once
// The one backup generation of a logbook: backup/log.mdb beside log.mdb,
// and putting it back. Both write a copy beside the file they replace,
// check it, flush it and rename it into place: a kill at any moment leaves
// the old file or the new one, whole. The caller must have closed its
// connection to the logbook and hold the logbook's lock.

#include "db/dberror.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace ruz {

namespace db {
class Database;
}

// A backup of fewer QSOs is refused: it would more likely replace a good
// backup by a logbook emptied by mistake than save anything.
inline constexpr int minimumQsosForBackup = 2;

// Copies log.mdb to backup/log.mdb (creating the folder), replacing the
// earlier backup only once the copy is proven to hold the logbook's bytes
// (read back from disk) and the logbook opens with the password and holds
// enough QSOs. Returns the QSOs backed up.
// The caller holds the logbook's lock (LogbookLock) and has no write open on
// it: nothing else writes to log.mdb while its bytes are copied.
// Throws DbError; then the earlier backup is kept as it was.
// keep > 0: the backup is also kept as a dated copy, backup/log-YYYY-MM-DD-HHMMSS.mdb
// (now, to the second, "-2"... when that name is taken; a second name of the
// same verified file), and the oldest dated copies beyond keep are removed,
// never the one just made; dated, when given, learns which. When the dated
// copy cannot be kept, DatedCopyFailed: the backup itself is in place.
struct DatedCopies {
    QString kept;  // the file name of the dated copy just made
    QStringList removed;  // the file names of the older ones removed
};
class DatedCopyFailed : public db::DbError {
public:
    using DbError::DbError;
};
qint64 backupLogbook(const QString& folder, const QString& password, int keep = 0,
                     const QDateTime& now = QDateTime::currentDateTime(), DatedCopies* dated = nullptr);

inline constexpr int defaultDatedBackups = 10;

// What the QSOs of a logbook are, in one line: "count maxId hash", the hash
// (XXH64) over every column of every LOG row in id order. Equal texts mean the
// same QSOs; a QSO added, deleted or edited (a confirmation too) changes it.
// Kept in ruz.ini by the backups of ruz, so that the program ends with a
// backup only when the QSOs differ from what the last backup held. A count
// and the largest id alone would miss edits; file dates would see every write
// of INFO or the derived tables. One read of LOG: well under a second at a
// million QSOs, beside a backup that copies the whole file.
QString qsoDigest(db::Database& database);

struct DatedBackup {
    QString fileName;  // "log-2026-12-15-214005.mdb", or to the minute "log-2026-12-15-2140.mdb"
    QDateTime when;
};
// The dated copies of the backup in backup/, the last made first: in the
// order backup/log.mdb.dated records them being made (so a clock set back,
// or forth, changes nothing), those it does not know (made before it was
// kept, or by hand) after them by the date in their names, those named to
// the minute among them.
QList<DatedBackup> datedBackups(const QString& folder);
bool isDatedBackupName(const QString& fileName);
// backup/log-before-restore-YYYY-MM-DD-HHMMSS.mdb: a logbook a restore
// replaced, set aside by a later restore.
bool isEarlierReplacedLogbookName(const QString& fileName);
// A file restoreLogbook puts back: a dated copy, log-before-restore.mdb or
// an earlier replaced logbook.
bool isRestorableCopyName(const QString& fileName);

// Puts backup/log.mdb in the place of log.mdb after checking a copy of it:
// the backup is only ever read as its bytes are, never written (it may be
// read-only), and a journal a killed writer left beside it is never played
// back into it. The
// copy's bytes are compared with the backup's digest; a copy without one is
// checked in full, with such a journal played back into the copy alone; the logbook it replaces is kept as backup/log-before-restore.mdb
// (a lost log.mdb is simply put back), and the one kept there before is set
// aside as backup/log-before-restore-YYYY-MM-DD-HHMMSS.mdb. The backup itself
// stays. Returns the QSOs restored. Throws DbError; then log.mdb and
// backup/log-before-restore.mdb are as they were.
// copy: the file name of a copy in backup/ to restore instead of
// backup/log.mdb (isRestorableCopyName); it is checked page by page before it
// takes the logbook's place. log-before-restore.mdb undoes the last restore:
// the two logbooks change places, so the undo can be undone too.
// Writes the digest of the backup as it is now: after its key was changed
// (passwordchange.h), when its bytes are new but its QSOs are not.
void writeDigestOfBackup(const QString& folder);

// notes, when given, receives what is worth telling beside the outcome (a
// journal found beside the backup).
qint64 restoreLogbook(const QString& folder, const QString& password, const QString& copy = {},
                      QStringList* notes = nullptr);

// A restore killed just before its last rename leaves
// backup/log-before-restore.mdb as a second name of log.mdb itself: the
// logbook was never replaced, and the name would have later writes to the
// logbook show up in "the logbook before the restore". It is removed.
void settleKilledRestore(const QString& folder);

}  // namespace ruz
