#include "tablemendwindow.h"

#include "bandtables.h"
#include "compaction.h"
#include "db/database.h"
#include "kit/centring.h"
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
    setFixedSize(420, 200);
    setCursor(Qt::WaitCursor);

    Label1 = new QLabel(tr("Move the mouse over  here"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont large = Label1->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    Label1->setFont(large);
    Label1->setStyleSheet(ui::looks::invitation());
    Label1->setMouseTracking(true);
    Label1->setFocusPolicy(Qt::StrongFocus);  // Enter or Space start the job for keyboard users
    Label1->installEventFilter(this);

    ProgressBar1 = progressBar(this, QStringLiteral("ProgressBar1"));
    ProgressBar2 = progressBar(this, QStringLiteral("ProgressBar2"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(Label1, 1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(ProgressBar2);
    ui::centreOnScreen(*this);
}

TablemendWindow::~TablemendWindow() = default;

QString TablemendWindow::logbookProgramPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ruz"));
}

void TablemendWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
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
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
    Label1->setFocus();
    try {
        m_database = db::Database::open(logbookPath(m_folder), m_password);
        m_waiting = true;
    } catch (const db::DbError& error) {
        // Nothing to rebuild: the job never starts.
        Label1->setText(tr("The logbook cannot be opened."));
        ui::reportDbError(error, this);
    }
}

bool TablemendWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1) {
        switch (event->type()) {
        case QEvent::MouseMove:  // a real movement: not the window appearing under the pointer
        case QEvent::MouseButtonPress:
            Label1MouseMove();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                Label1MouseMove();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TablemendWindow::Label1MouseMove()
{
    if (!m_waiting)
        return;  // later movements, and the time before the window is shown, do nothing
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
            Label1->setText(status.table.isEmpty() ? tr("Reading the QSOs") : rebuildStepText(status.table));
            ProgressBar1->setMaximum(barValue(status.jobTotal));
            ProgressBar1->setValue(barValue(status.jobDone));
            ProgressBar2->setMaximum(barValue(std::max<qint64>(status.tableTotal, 1)));
            ProgressBar2->setValue(barValue(status.tableDone));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const db::DbError& error) {
        return error.message() + tr("\nThe logbook was not compacted.");
    }
    m_database.reset();
    Label1->setText(tr("Compacting the logbook"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        compactLogbook(m_folder, m_password);
    } catch (const db::DbError& error) {
        Label1->setText(tr("The logbook was not compacted."));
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
    if (!ui::startProgram(program, QStringList{QStringLiteral("--data-dir"), m_folder} + ui::languageArguments()))
        ui::Dialogs::instance().error(tr("%1 could not be started.").arg(QDir::toNativeSeparators(program)), this);
}

}  // namespace ruz
