#include "logbooklock.h"

#include "logbookfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QCoreApplication>

namespace ruz {

namespace {

// How long a program takes at most to write its lock file once it has made it.
constexpr qint64 lockWritingMs = 1000;

QString lockPath(const QString& folder)
{
    return QDir(folder).filePath(lockFileName);
}

}  // namespace

LogbookLock::LogbookLock(const QString& folder)
    : m_folder(folder), m_lock(std::make_unique<QLockFile>(lockPath(folder)))
{
    m_lock->setStaleLockTime(0);  // only a dead owner makes a lock stale
}

LogbookLock::Outcome LogbookLock::tryLock(int waitMs)
{
    if (m_lock->tryLock(waitMs))
        return Outcome::Taken;
    // The lock file's own error tells a lock held by another program from a
    // folder where no file can be written at all.
    if (m_lock->error() != QLockFile::LockFailedError)
        return Outcome::CannotWrite;
    return takeUnwrittenLock() ? Outcome::Taken : Outcome::HeldByAnother;
}

bool LogbookLock::takeUnwrittenLock()
{
    // A program killed between making its lock file and writing its process
    // id into it leaves a lock that names no owner, which would never go
    // stale. Once the file is older than any writing takes, nobody holds it.
    qint64 pid = 0;
    QString host;
    QString program;
    if (m_lock->getLockInfo(&pid, &host, &program))
        return false;
    const QFileInfo file(lockPath(m_folder));
    if (file.exists()) {
        const qint64 age = file.lastModified().msecsTo(QDateTime::currentDateTime());
        if (age >= 0 && age < lockWritingMs)
            QThread::msleep(static_cast<unsigned long>(lockWritingMs - age));
        if (m_lock->getLockInfo(&pid, &host, &program))
            return false;  // its owner wrote it after all
    }
    return m_lock->removeStaleLockFile() && m_lock->tryLock(0);
}

void LogbookLock::unlock()
{
    m_lock->unlock();
}

QString LogbookLock::cannotWriteMessage() const
{
    const QString folder = QDir::toNativeSeparators(m_folder);
    if (m_lock->error() == QLockFile::PermissionError)
        return QCoreApplication::translate(
                   "ruz::LogbookLock", "The logbook folder %1 cannot be written: the folder or its drive is read-only, "
                                       "or you may not write there.")
            .arg(folder);
    return QCoreApplication::translate(
               "ruz::LogbookLock", "The logbook folder %1 cannot be written: a file written there could not be stored "
                                   "(the disk may be full).")
        .arg(folder);
}

}  // namespace ruz
