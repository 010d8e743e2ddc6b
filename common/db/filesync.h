#pragma once
// Flushing to disk what putting a logbook file into place depends on: the
// file's contents before its rename, the folder's entry after it. Without
// them a power loss can leave the new name pointing at an empty file.

#include <QString>

namespace ruz::db {

// Throws DbError (Io) naming the path.
void syncFile(const QString& path);
// After the rename: the file is in place already, and a folder that cannot be
// synced changes nothing of that, so a failure is not reported.
void syncFolder(const QString& folder) noexcept;

}  // namespace ruz::db
