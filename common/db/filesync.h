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

// Gives target the permission bits of source: a logbook kept for its owner
// alone stays so in its copies. Throws DbError (Io).
void copyPermissions(const QString& source, const QString& target);

// Writes a byte-for-byte copy of source to target (which must not exist),
// with source's permissions, and flushes it to disk. A failed copy is
// removed. Throws DbError (Io) naming the file that failed.
void writeDurableCopy(const QString& source, const QString& target);

}  // namespace ruz::db
