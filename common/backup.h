#pragma once
// The one backup generation of a logbook: backup/log.mdb beside log.mdb,
// and putting it back. Both write a copy beside the file they replace,
// check it, flush it and rename it into place: a kill at any moment leaves
// the old file or the new one, whole. The caller must have closed its
// connection to the logbook and hold the logbook's lock.

#include <QString>

namespace ruz {

// A backup of fewer QSOs is refused: it would more likely replace a good
// backup by a logbook emptied by mistake than save anything.
inline constexpr int minimumQsosForBackup = 2;

// Copies log.mdb to backup/log.mdb (creating the folder), replacing the
// earlier backup only once the copy opens with the password, passes the
// integrity check and holds the same QSOs. Returns the QSOs backed up.
// Throws DbError; then the earlier backup is kept as it was.
qint64 backupLogbook(const QString& folder, const QString& password);

// Puts backup/log.mdb in the place of log.mdb after checking a copy of it the
// same way; the logbook it replaces is kept as backup/log-before-restore.mdb
// (a lost log.mdb is simply put back). The backup itself stays. Returns the QSOs restored. Throws DbError; then
// log.mdb and backup/log-before-restore.mdb are as they were.
qint64 restoreLogbook(const QString& folder, const QString& password);

}  // namespace ruz
