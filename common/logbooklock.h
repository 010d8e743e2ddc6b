#pragma once
// One writer per logbook: ruz and tablemend take this lock on the folder
// before they open log.mdb; a second program on the same folder is refused.

#include <QLockFile>
#include <QString>
#include <memory>

namespace ruz {

class LogbookLock {
public:
    enum class Outcome {
        Taken,  // a lock left by a program that died (even before it wrote its lock) is taken over
        HeldByAnother,  // another program works with the logbook
        CannotWrite,  // the lock file cannot be written: see cannotWriteMessage()
    };

    explicit LogbookLock(const QString& folder);
    // waitMs: how long to wait for a program that is ending to let go, as the
    // one that started this program does.
    Outcome tryLock(int waitMs = 0);
    // Lets go of the lock, before starting the other program on the logbook.
    void unlock();
    // Why the lock file could not be written, naming the folder: a folder or
    // drive that is read-only or not ours, or a full disk.
    QString cannotWriteMessage() const;

private:
    bool takeUnwrittenLock();
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace ruz
