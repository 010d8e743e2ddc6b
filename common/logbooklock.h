#pragma once
// One writer per logbook: ruz and tablemend take this lock on the folder
// before they open log.mdb; a second program on the same folder is refused.

#include <QLockFile>
#include <QString>
#include <memory>

namespace ruz {

class LogbookLock {
public:
    explicit LogbookLock(const QString& folder);
    // False when another program holds the logbook (a lock left by a program
    // that died is taken over).
    bool tryLock();

private:
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace ruz
