#pragma once
// Long work (a refresh, an import, a compaction, a backup, a restore, reading
// award applications): it runs on a thread of its own under a modal progress
// window that keeps repainting, with the busy cursor. While it runs no click
// or key reaches another window, handlers that start work start nothing
// (longWorkRunning) and the program does not end.
//
// The work must not touch widgets, datasets or the logbook session's
// connection: their statements are not made for two threads. Work on the
// logbook opens a connection of its own (WorkProgress is all it shares with
// the window); file work runs while the session's connection is closed.

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

class QWidget;

namespace ruz::ui {

// What the work tells the window, from its thread.
class WorkProgress {
public:
    // The step and how far it is; false once the user has cancelled.
    bool tell(const QString& step, qint64 done, qint64 total);
    bool cancelled() const { return m_cancelled; }

private:
    friend struct LongWorkRun;
    mutable std::mutex m_mutex;
    QString m_step;
    qint64 m_done = 0;
    qint64 m_total = 0;
    std::atomic<bool> m_cancelled{false};
};

struct LongWork {
    QString objectName;  // of the progress window, for tests
    QString caption;  // its title
    QWidget* parent = nullptr;  // the window it stands over
    bool cancellable = false;  // a Cancel button (and Escape) where the work can stop half-way
    // Told on the user-interface thread whenever the progress window is brought up to date.
    std::function<void(const QString& step, qint64 done, qint64 total)> shown = {};
};

// Runs work and returns when it has ended. What the work throws is thrown
// again here, on the user-interface thread.
void runLongWork(const LongWork& window, const std::function<void(WorkProgress&)>& work);

// True while a long work runs.
bool longWorkRunning();

}  // namespace ruz::ui
