/*
 * Copies files so that the copy outlives a power loss, and flushes files and folders to disk on
 * request. Both kinds of copy take one path: create the target, copy the bytes, fsync, close, then
 * give it the source's permissions. The verified kind also hashes the bytes as they are read and
 * compares that digest with a second reading of the target. A target whose copy, flush or
 * comparison fails is removed before the error leaves.
 */
#include "filesync.h"

#include "dberror.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ruz::db {

namespace {

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return synced;
}

}  // namespace

void syncFile(const QString& path)
{
    if (!syncPath(path, O_RDONLY))
        throw DbError(DbError::Kind::Io, QStringLiteral("%1 could not be written to disk.").arg(path));
}

void syncFolder(const QString& folder) noexcept
{
    // O_DIRECTORY makes the open fail on anything but a folder; the result is dropped either way.
    syncPath(folder, O_RDONLY | O_DIRECTORY);
}

void copyPermissions(const QString& source, const QString& target)
{
    struct stat status {};
    // A source of mode 0644 gives 0600, one of 0755 gives 0700.
    if (::stat(QFile::encodeName(source).constData(), &status) != 0
        || ::chmod(QFile::encodeName(target).constData(), status.st_mode & 07700) != 0)
        throw DbError(DbError::Kind::Io,
                      QStringLiteral("The permissions of %1 cannot be given to %2.").arg(source, target));
}

namespace {

// Copies every byte of one open file into another, feeding them to hash
// when given; false on any failure.
bool copyBytes(int from, int to, ContentHash* hash = nullptr, qint64* size = nullptr)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (hash) {
            // The size is added to without a check of its own, so a caller that passes a hash must
            // also pass a size that starts at 0.
            hash->add(buffer.data(), size_t(got));
            *size += got;
        }
        // write() may take less than it is offered: of 1000 bytes it may take 600, and the next
        // turn offers the remaining 400.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer.data() + written, size_t(got - written));
            if (put < 0 && errno == EINTR)
                continue;
            // Zero counts as a failure too, or the loop could turn forever without progress.
            if (put <= 0)
                return false;
            written += put;
        }
    }
}

}  // namespace

namespace {

// The copy of writeDurableCopy; digest, when given, receives what was read.
void copyDurably(const QString& source, const QString& target, FileDigest* digest)
{
    const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        throw DbError(DbError::Kind::Io, QStringLiteral("%1 cannot be read.").arg(source));
    // O_EXCL refuses an existing target, so the removal further down can only hit a file created
    // here. Mode 0600 keeps others out while the copy is still growing.
    const int to = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (to < 0) {
        ::close(from);
        throw DbError(DbError::Kind::Io, QStringLiteral("%1 cannot be written.").arg(target));
    }
    ContentHash hash;
    const bool copied = copyBytes(from, to, digest ? &hash : nullptr, digest ? &digest->size : nullptr);
    // Saved at once, since fsync and close can overwrite errno before the message is built.
    const int copyError = errno;
    const bool synced = copied && ::fsync(to) == 0;
    // Dropping the pages has to follow the fsync: pages not yet written out would stay in the
    // cache.
    if (synced && digest) {
        digest->hash = hash.value();
        // The read-back below must come from the disk, not from the pages just written.
        ::posix_fadvise(to, 0, 0, POSIX_FADV_DONTNEED);
    }
    // close() can report a late write error, so its result counts as well.
    const bool closed = ::close(to) == 0;
    ::close(from);
    try {
        if (!copied)
            throw DbError(DbError::Kind::Io, QStringLiteral("%1 could not be copied to %2: %3.")
                                                 .arg(source, target, QString::fromLocal8Bit(::strerror(copyError))));
        if (!synced || !closed)
            throw DbError(DbError::Kind::Io, QStringLiteral("%1 could not be written to disk.").arg(target));
        copyPermissions(source, target);
    } catch (...) {
        QFile::remove(target);
        throw;
    }
}

}  // namespace

void writeDurableCopy(const QString& source, const QString& target)
{
    copyDurably(source, target, nullptr);
}

FileDigest writeVerifiedCopy(const QString& source, const QString& target)
{
    FileDigest copied;
    copyDurably(source, target, &copied);
    try {
        if (digestOfFile(target) != copied)
            throw DbError(DbError::Kind::Io,
                          QStringLiteral("The copy %1 does not read back as %2 was read.").arg(target, source));
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    return copied;
}

}  // namespace ruz::db
