/*
 * Reads a file into memory through POSIX calls, once fstat has shown a regular file within the
 * limit. The checks ask the open descriptor, not the path, so the file examined is the file read.
 * A failed system call or a refused file comes out as a DbError.
 */
#include "wholefile.h"

#include "db/dberror.h"
#include "userfile.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruz {

namespace {

db::DbError cannotRead(const QString& path, const QString& why)
{
    return db::DbError(db::DbError::Kind::Io,
                       QCoreApplication::translate("ruz::WholeFile", "The file %1 cannot be read: %2").arg(path, why));
}

}  // namespace

QByteArray readWholeFile(const QString& path, qint64 maxBytes)
{
    // Opened without waiting: a pipe nobody writes to would hold the open for ever.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throw cannotRead(path, systemErrorText(errno));
    struct stat status {};
    const int statError = ::fstat(descriptor, &status) == 0 ? 0 : errno;
    // No object owns the descriptor, so it is closed here before the throw. The code after each
    // call relies on this never returning.
    const auto closeAndThrow = [&](const QString& why) {
        ::close(descriptor);
        throw cannotRead(path, why);
    };
    if (statError != 0)
        closeAndThrow(systemErrorText(statError));
    if (S_ISDIR(status.st_mode))
        closeAndThrow(QCoreApplication::translate("ruz::WholeFile", "it is a folder."));
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        closeAndThrow(QCoreApplication::translate("ruz::WholeFile", "it is a device, not a regular file."));
    if (S_ISFIFO(status.st_mode))
        closeAndThrow(QCoreApplication::translate("ruz::WholeFile", "it is a pipe (FIFO), not a regular file."));
    if (!S_ISREG(status.st_mode))
        closeAndThrow(QCoreApplication::translate("ruz::WholeFile", "it is no regular file."));
    const auto tooLarge = [&] {
        closeAndThrow(QCoreApplication::translate("ruz::WholeFile",
                                                  "it is larger than %1 MB, more than a file of its kind holds.")
                          .arg(maxBytes / (1024 * 1024)));
    };
    // Refuses an oversized file before reading any of it; a size equal to the limit passes. With
    // 10 MB, 10485760 bytes are accepted and 10485761 are not.
    if (status.st_size > maxBytes)
        tooLarge();
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // Read to the end, not to the size the file had: it may grow meanwhile, never past the limit.
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost, so it is tried
        // again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            closeAndThrow(systemErrorText(errno));
        if (got == 0)
            break;
        // Tested before the append, so the result never exceeds maxBytes.
        if (bytes.size() + got > maxBytes)
            tooLarge();
        bytes.append(buffer, got);
    }
    ::close(descriptor);
    return bytes;
}

}  // namespace ruz
