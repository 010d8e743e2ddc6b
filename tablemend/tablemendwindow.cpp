/*
 * Runs one rebuild-and-compact job from a small fixed window and then hands over to the logbook
 * program. Showing the window opens the database and arms the job; a mouse movement, click or key
 * on the label reaches startJob through the event filter, which disarms it and does the work on
 * the GUI thread. The flags m_waiting, m_started and m_running keep the job from running twice and
 * the window from closing in the middle. Success ends with the signal ended; a failure leaves the
 * window standing with the reason told.
 */
#include "tablemendwindow.h"

#include "bandtables.h"
#include "compaction.h"
#include "db/database.h"
#include "kit/accessibility.h"
#include "kit/centring.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/language.h"
#include "kit/looks.h"
#include "kit/pictures.h"
#include "kit/programstart.h"
#include "logbookfiles.h"
#include "logbooklock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <limits>

namespace ruz {

namespace {

QProgressBar* progressBar(QWidget* parent, const QString& name)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setTextVisible(false);
    bar->setValue(0);
    return bar;
}

// QProgressBar counts in int, so a larger qint64 is cut to the largest int: 3000000000 becomes
// 2147483647.
int barValue(qint64 value)
{
    return int(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

}  // namespace

TablemendWindow::TablemendWindow(const QString& folder, const QString& password, LogbookLock* lock, QWidget* parent)
    : QWidget(parent), m_folder(folder), m_password(password), m_lock(lock)
{
    setObjectName(QStringLiteral("Tablemend"));
    setWindowTitle(tr("Updating RUZ database"));
    setCursor(Qt::WaitCursor);

    startLabel = new QLabel(tr("Move the mouse over  here"), this);
    startLabel->setObjectName(QStringLiteral("Label1"));
    startLabel->setAlignment(Qt::AlignCenter);
    QFont large = startLabel->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    startLabel->setFont(large);
    startLabel->setStyleSheet(ui::looks::invitation());
    // Without tracking Qt reports movements only while a button is held, and merely passing over
    // the label would not start the job.
    startLabel->setMouseTracking(true);
    startLabel->setFocusPolicy(Qt::StrongFocus);  // Enter or Space start the job for keyboard users
    // To a screen reader a button, as Enter and Space press it.
    ui::setAccessibleRole(*startLabel, QAccessible::Button);
    startLabel->setAccessibleDescription(tr("Enter or Space starts the rebuild"));
    startLabel->installEventFilter(this);

    jobProgress = progressBar(this, QStringLiteral("ProgressBar1"));
    tableProgress = progressBar(this, QStringLiteral("ProgressBar2"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(startLabel, 1);
    layout->addWidget(jobProgress);
    layout->addWidget(tableProgress);
    ui::openAtDesignSize(*this, {420, 200});
    setFixedSize(size());
    ui::centreOnScreen(*this);
}

// Defined here, where db::Database is a complete type; the header only declares it, and the
// unique_ptr must be able to delete it.
TablemendWindow::~TablemendWindow() = default;

QString TablemendWindow::logbookProgramPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ruz"));
}

void TablemendWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once: an armed or started job is left alone, while a failed
    // opening leaves both flags false, so the next showing tries again.
    if (!m_started && !m_waiting)
        prepareToShow();
}

void TablemendWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

void TablemendWindow::closeEvent(QCloseEvent* event)
{
    // A rebuild or compaction under way finishes first.
    if (m_running)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void TablemendWindow::prepareToShow()
{
    jobProgress->setValue(0);
    tableProgress->setValue(0);
    startLabel->setFocus();
    try {
        m_database = db::Database::open(logbookPath(m_folder), m_password);
        // Set only once the opening succeeded, so whoever finds m_waiting true may rely on
        // m_database not being null.
        m_waiting = true;
    } catch (const db::DbError& error) {
        // Nothing to rebuild: the job never starts.
        startLabel->setText(tr("The logbook cannot be opened."));
        ui::reportDbError(error, this);
    }
}

bool TablemendWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == startLabel) {
        switch (event->type()) {
        case QEvent::MouseMove:  // a real movement: not the window appearing under the pointer
        case QEvent::MouseButtonPress: startJob(); break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                startJob();
                // The key is used up here; mouse events go on to the label as well.
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TablemendWindow::startJob()
{
    if (!m_waiting)
        return;  // later movements, and the time before the window is shown, do nothing
    // Cleared before the work, as runJob lets events through: a second call from there, or from
    // input held back until later, finds nothing waiting.
    m_waiting = false;
    m_started = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_running = true;
    const QString failure = runJob();
    m_running = false;
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        // The window stays with the failure told; the job does not run again.
        ui::Dialogs::instance().error(failure, this);
        return;
    }
    ui::Dialogs::instance().ask(ui::MessageKind::Information, tr("LOG database has been repaired and compacted !"),
                                ui::Buttons::Ok, this);
    startLogbookProgram();
    emit ended();
}

QString TablemendWindow::runJob()
{
    try {
        rebuildBandAndModeTables(*m_database, [this](const RebuildStatus& status) {
            startLabel->setText(status.table.isEmpty() ? tr("Reading the QSOs") : rebuildStepText(status.table));
            jobProgress->setMaximum(barValue(status.jobTotal));
            jobProgress->setValue(barValue(status.jobDone));
            // A maximum of 0 would turn the bar into a busy indicator, so a table with 0 rows gets
            // the range 0 to 1.
            tableProgress->setMaximum(barValue(std::max<qint64>(status.tableTotal, 1)));
            tableProgress->setValue(barValue(status.tableDone));
            // The job occupies the GUI thread, so label and bars are repainted only when events
            // are let through here; user input stays queued meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const db::DbError& error) {
        return error.message() + tr("\nThe logbook was not compacted.");
    }
    // The compaction gets the folder and the password, not this connection, which is closed before
    // it begins.
    m_database.reset();
    startLabel->setText(tr("Compacting the logbook"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        compactLogbook(m_folder, m_password);
    } catch (const db::DbError& error) {
        startLabel->setText(tr("The logbook was not compacted."));
        return tr("The band and mode tables have been rebuilt, but the logbook could not be compacted; "
                  "it is as it was.\n%1")
            .arg(error.message());
    }
    return QString();
}

void TablemendWindow::startLogbookProgram()
{
    const QString program = logbookProgramPath();
    if (!QFileInfo(program).isExecutable())
        return;  // no logbook program beside this one: the tool just ends
    // ruz takes the lock as it starts: this program lets go of it first.
    if (m_lock)
        m_lock->unlock();
    // The same folder and language are passed on. A failed start is only told: startJob emits
    // ended all the same, and the lock is not taken again.
    if (!ui::startProgram(program, QStringList{QStringLiteral("--data-dir"), m_folder} + ui::languageArguments()))
        ui::Dialogs::instance().error(tr("%1 could not be started.").arg(QDir::toNativeSeparators(program)), this);
}

}  // namespace ruz
