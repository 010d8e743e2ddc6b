#include "filesync.h"

#include "dberror.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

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
    syncPath(folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace ruz::db
