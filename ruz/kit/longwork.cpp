#include "longwork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <thread>

namespace ruz::ui {

namespace {

int runs = 0;  // long works running (one at a time in practice)

// A progress dialog that only the work ends: Escape and the close box cancel
// where the work allows it and do nothing else.
class ProgressDialog : public QProgressDialog {
public:
    ProgressDialog(QWidget* parent, bool cancellable) : QProgressDialog(parent), m_cancellable(cancellable)
    {
        // A cancel only asks the work to stop; the window stays until it has.
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    }

    void reject() override
    {
        if (m_cancellable)
            emit canceled();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        reject();
    }

private:
    bool m_cancellable;
};

}  // namespace

bool WorkProgress::tell(const QString& step, qint64 done, qint64 total)
{
    {
        const std::lock_guard lock(m_mutex);
        m_step = step;
        m_done = done;
        m_total = total;
    }
    return !m_cancelled;
}

// One run: the window, the thread and what they share.
struct LongWorkRun {
    const LongWork& window;
    WorkProgress progress;
    ProgressDialog dialog;

    explicit LongWorkRun(const LongWork& window) : window(window), dialog(window.parent, window.cancellable)
    {
        dialog.setObjectName(window.objectName);
        dialog.setWindowTitle(window.caption);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoReset(false);
        dialog.setAutoClose(false);
        dialog.setMinimumDuration(0);
        dialog.setMinimumWidth(360);
        dialog.setMaximum(1000);
        dialog.setValue(0);
        if (!window.cancellable)
            dialog.setCancelButton(nullptr);
        QObject::connect(&dialog, &QProgressDialog::canceled, [this] { progress.m_cancelled = true; });
    }

    void showProgress()
    {
        QString step;
        qint64 done;
        qint64 total;
        {
            const std::lock_guard lock(progress.m_mutex);
            step = progress.m_step;
            done = progress.m_done;
            total = progress.m_total;
        }
        if (dialog.labelText() != step)
            dialog.setLabelText(step);
        // The bar counts in thousandths: totals may pass what an int holds.
        const int value = total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0;
        if (dialog.value() != value)
            dialog.setValue(value);
        if (window.shown)
            window.shown(step, done, total);
    }
};

void runLongWork(const LongWork& window, const std::function<void(WorkProgress&)>& work)
{
    struct Running {
        Running()
        {
            ++runs;
            QApplication::setOverrideCursor(Qt::BusyCursor);
        }
        ~Running()
        {
            QApplication::restoreOverrideCursor();
            --runs;
        }
    } running;
    LongWorkRun run(window);
    // Up before the work starts: from now on no key or click reaches the
    // window below, and one already on its way (Escape) is taken here.
    run.dialog.show();
    QCoreApplication::processEvents();

    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(run.progress);  // a cancel already given is seen at its first tell
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer repaint;
    repaint.setInterval(50);
    QObject::connect(&repaint, &QTimer::timeout, [&run] { run.showProgress(); });
    repaint.start();
    loop.exec();
    worker.join();
    repaint.stop();
    run.showProgress();
    if (failure)
        std::rethrow_exception(failure);
}

bool longWorkRunning()
{
    return runs > 0;
}

}  // namespace ruz::ui
