#pragma once
// The rebuild tool's one window: it rebuilds the band and mode tables from
// LOG, compacts log.mdb and starts the logbook program again. The job starts
// once, at the first movement of the mouse over the label, or by Enter, Space
// or a click on it.

#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;

namespace ruz {

class LogbookLock;

namespace db {
class Database;
}

class TablemendWindow : public QWidget {
    Q_OBJECT
public:
    // folder: the logbook's; password: from its settings; lock: held on the
    // folder, let go of before ruz is started (may be null).
    TablemendWindow(const QString& folder, const QString& password, LogbookLock* lock, QWidget* parent = nullptr);
    ~TablemendWindow() override;

    // Whether the job has run (it runs at most once).
    bool hasStarted() const { return m_started; }
    // The program started at the end, beside this one.
    static QString logbookProgramPath();

    void prepareToShow();
    // Runs the job, once: the first movement of the mouse over the label, or
    // Enter, Space or a click on it.
    void startJob();

signals:
    // The job is over: the tool ends.
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* startLabel;  // "Move the mouse over  here", then the step being run
    QProgressBar* jobProgress;  // the whole job
    QProgressBar* tableProgress;  // the table being rebuilt

    // The rebuild and the compaction; what failed, or empty.
    QString runJob();
    void startLogbookProgram();

    QString m_folder;
    QString m_password;
    LogbookLock* m_lock;
    std::unique_ptr<db::Database> m_database;
    bool m_waiting = false;  // shown, the job not yet started
    bool m_started = false;
    bool m_running = false;
};

}  // namespace ruz
