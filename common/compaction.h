#pragma once

#include <QString>

namespace ruz {

// Compacts the logbook in folder: writes a compacted copy to temp.mdb under
// the same password, checks it, then puts it in the place of log.mdb in one
// atomic rename. The folder is never without log.mdb; when anything fails,
// log.mdb stays as it was and temp.mdb is removed. The copy keeps the
// logbook's permissions; files left by an earlier compaction that was killed
// are removed first. Ids and the counters that hand out new ids are kept.
// The caller must have closed its connection.
// Throws DbError.
void compactLogbook(const QString& folder, const QString& password);

namespace db {
class Database;
}
// Whether compacting the open logbook is worth its time: its free pages are
// over a tenth of the file or over 8 MB. Read from the file's header, at once.
bool compactionIsDue(db::Database& database);

}  // namespace ruz
