#include "logbooklock.h"

#include <QDir>

namespace ruz {

LogbookLock::LogbookLock(const QString& folder)
    : m_folder(folder), m_lock(std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("ruz.lock"))))
{
    m_lock->setStaleLockTime(0);  // only a dead owner makes a lock stale
}

LogbookLock::Outcome LogbookLock::tryLock(int waitMs)
{
    if (m_lock->tryLock(waitMs))
        return Outcome::Taken;
    // The lock file's own error tells a lock held by another program from a
    // folder where no file can be written at all.
    return m_lock->error() == QLockFile::LockFailedError ? Outcome::HeldByAnother : Outcome::CannotWrite;
}

void LogbookLock::unlock()
{
    m_lock->unlock();
}

QString LogbookLock::cannotWriteMessage() const
{
    const QString folder = QDir::toNativeSeparators(m_folder);
    if (m_lock->error() == QLockFile::PermissionError)
        return QStringLiteral("The logbook folder %1 cannot be written: the folder or its drive is read-only, "
                              "or you may not write there.")
            .arg(folder);
    return QStringLiteral("The logbook folder %1 cannot be written: a file written there could not be stored "
                          "(the disk may be full).")
        .arg(folder);
}

}  // namespace ruz
