#pragma once
// Flushing to disk what putting a logbook file into place depends on: the
// file's contents before its rename, the folder's entry after it. Without
// them a power loss can leave the new name pointing at an empty file.

#include "filedigest.h"

#include <QString>

namespace ruz::db {

// Throws DbError (Io) naming the path.
void syncFile(const QString& path);
// After the rename: the file is in place already, and a folder that cannot be
// synced changes nothing of that, so a failure is not reported.
void syncFolder(const QString& folder) noexcept;

// Gives target the owner's permission bits of source, none for the group and
// others: a copy of a logbook file is for its owner alone, also when the
// source is not yet. Throws DbError (Io).
void copyPermissions(const QString& source, const QString& target);

// Writes a byte-for-byte copy of source to target (which must not exist),
// with source's permissions, and flushes it to disk. A failed copy is
// removed. Throws DbError (Io) naming the file that failed.
void writeDurableCopy(const QString& source, const QString& target);

// writeDurableCopy that proves the copy: the bytes are hashed as they are
// read, the copy is dropped from the page cache once flushed and read back
// from disk, and the two digests must agree. Returns the digest of what was
// copied. A copy that differs is removed and reported (DbError, Io).
FileDigest writeVerifiedCopy(const QString& source, const QString& target);

}  // namespace ruz::db
