#include "logbooklock.h"

#include <QDir>

namespace ruz {

LogbookLock::LogbookLock(const QString& folder)
    : m_lock(std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("ruz.lock"))))
{
    m_lock->setStaleLockTime(0);  // only a dead owner makes a lock stale
}

bool LogbookLock::tryLock()
{
    return m_lock->tryLock(0);
}

}  // namespace ruz
