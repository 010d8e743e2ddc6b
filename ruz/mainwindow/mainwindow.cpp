#include "mainwindow.h"

#include "data/logbooksession.h"
#include "dialogs/adifwindows.h"
#include "dialogs/aboutwindow.h"
#include "dialogs/helpwindow.h"
#include "dialogs/ruleswindow.h"
#include "dialogs/userdatawindow.h"
#include "dialogs/whatsnewwindow.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/hintpanel.h"
#include "kit/pictures.h"
#include "maps/overviewwindow.h"
#include "entrypanel.h"
#include "program/program.h"
#include "scoring/awardwindow.h"
#include "scoring/refreshwindow.h"
#include "views/logbookfilecommands.h"
#include "views/statusviewpanel.h"
#include "settings.h"
#include "kit/errorreport.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QDateTime>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

namespace ruz {

namespace {

const QString idleExitHint = QStringLiteral("Exit | Application terminate");
const QString entryExitHint = QStringLiteral("Close this panel| Exit QSO management");
const QString viewsExitHint = QStringLiteral("Close | Exit RUZ management");
const QString refreshCaption = QStringLiteral("Refresh &Data");
const QString refreshHint = QStringLiteral(" Refresh | Refresh all data and recalculate the score");
const QString mailGreeting = QStringLiteral("Hello, I am writing to you about RUZ.");

}  // namespace

MainWindow::MainWindow(Program& program) : m_program(program)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("RUZ Diplome"));
    setFixedSize(619, 514);
    ui::centreOnScreen(*this);

    buildMenu();
    buildToolBar();
    buildStatusBar();

    auto* area = new QWidget(this);
    setCentralWidget(area);
    m_entry = new EntryPanel(program, area);
    m_entry->setGeometry(5, 37 - 37, 598, 404);
    m_entry->hide();
    m_views = new StatusViewPanel(program, area);
    m_views->setGeometry(5, 37 - 37, 598, 396);
    m_views->hide();

    save.panelButton = m_entry->registra2;
    connect(save.item, &QAction::triggered, m_entry, &EntryPanel::Registra1Click);
    connect(modify.item, &QAction::triggered, m_views, &StatusViewPanel::Modifica1Click);
    // After Delete the panel shows its confirmed list, asked by the main window rather than its button.
    connect(this, &MainWindow::confirmedListWanted, m_views, [this] { m_views->Button1Click(nullptr); });

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    m_clock->setInterval(500);
    connect(m_clock, &QTimer::timeout, this, &MainWindow::ClockTick);
    m_clock->start();
}

Command MainWindow::menuCommand(QMenu* menu, const QString& name, const QString& caption, const QString& hint)
{
    Command command;
    command.item = menu->addAction(caption);
    command.item->setObjectName(name);
    if (!hint.isEmpty())
        applyHint(command.item, hint);
    return command;
}

void MainWindow::buildMenu()
{
    QMenuBar* bar = menuBar();
    QMenu* qso = bar->addMenu(QStringLiteral("&QSO"));
    newQso = menuCommand(qso, "New1", "&New", "| Insert a new QSO");
    modify = menuCommand(qso, "Modify1", "&Modify", "| Modify data of a QSO");
    deleteQso = menuCommand(qso, "Delete1", "&Delete", "| Delete QSO");
    save = menuCommand(qso, "Registra1", "&Save", "| Save QSO");

    QMenu* dok = bar->addMenu(QStringLiteral("DO&K"));
    management = menuCommand(dok, "Management1", "&Management");
    request = menuCommand(dok, "Request1", "&Request");
    rules = menuCommand(dok, "Rules1", "R&ules");
    map = menuCommand(dok, "Map1", "Ma&P");
    refresh = menuCommand(dok, "RefreshData1", refreshCaption);
    summary = menuCommand(dok, "Summary1", "&Summary");

    QMenu* utility = bar->addMenu(QStringLiteral("&Utility"));
    userData = menuCommand(utility, "UserData1", "User &Data");
    backup = menuCommand(utility, "Backup1", "&Backup");
    restore = menuCommand(utility, "Restore1", "&Restore");
    utility->addSeparator();
    importAdif = menuCommand(utility, "ImportAdif1", "&Import ADIF...", "| Import QSOs from an ADIF file");
    exportAdif = menuCommand(utility, "ExportAdif1", "&Export ADIF...", "| Export every QSO to an ADIF file");
    utility->addSeparator();
    sound = menuCommand(utility, "Sound1", "&Sound");
    sound.item->setCheckable(true);
    compact = menuCommand(utility, "CompactandRepairDatabase1", "Compact and Repair Database");

    QMenu* helpMenu = bar->addMenu(QStringLiteral("&Help"));
    help = menuCommand(helpMenu, "RUZHelp1", "&RUZ Help");
    email = menuCommand(helpMenu, "Emailme1", "@ Email-me");
    webSite = menuCommand(helpMenu, "MyWEBsite1", "My WEBsite");
    awardPage = menuCommand(helpMenu, "DLDOfficialpage1", "DLD Official page");
    helpMenu->addSeparator();
    whatsNew = menuCommand(helpMenu, "Whatsnew1", "What's new");
    about = menuCommand(helpMenu, "About1", "&About");

    exit.item = bar->addAction(QStringLiteral("E&xit"));
    exit.item->setObjectName(QStringLiteral("Exit1"));
    applyHint(exit.item, QStringLiteral("| Esci dal programma "));

    connect(newQso.item, &QAction::triggered, this, &MainWindow::NewClick);
    connect(management.item, &QAction::triggered, this, &MainWindow::ManagementClick);
    connect(exit.item, &QAction::triggered, this, &MainWindow::ExitClick);
    connect(sound.item, &QAction::triggered, this, [this] {
        // The handler sets the check mark itself: undo the action's own toggle first.
        sound.item->setChecked(!sound.item->isChecked());
        SoundClick();
    });
    connect(email.item, &QAction::triggered, this, &MainWindow::EmailClick);
    connect(userData.item, &QAction::triggered, this, &MainWindow::UserDataClick);
    connect(whatsNew.item, &QAction::triggered, this, &MainWindow::WhatsNewClick);
    connect(rules.item, &QAction::triggered, this, &MainWindow::RulesClick);
    connect(help.item, &QAction::triggered, this, &MainWindow::HelpClick);
    connect(about.item, &QAction::triggered, this, &MainWindow::AboutClick);
    connect(refresh.item, &QAction::triggered, this, &MainWindow::RefreshClick);
    connect(summary.item, &QAction::triggered, this, &MainWindow::SummaryClick);
    connect(request.item, &QAction::triggered, this, &MainWindow::RequestClick);
    connect(webSite.item, &QAction::triggered, this, [this] {
        ui::openLink(QUrl(m_program.settings().makerWebPage()), m_program.settings().makerWebPage(), this);
    });
    connect(awardPage.item, &QAction::triggered, this, [this] {
        ui::openLink(QUrl(m_program.settings().awardWebPage()), m_program.settings().awardWebPage(), this);
    });
    // Without an address of the program's own there is nothing to write to or to visit.
    email.item->setVisible(!m_program.settings().contactMail().isEmpty());
    webSite.item->setVisible(!m_program.settings().makerWebPage().isEmpty());
    connect(deleteQso.item, &QAction::triggered, this, &MainWindow::SpeeddelClick);
    connect(compact.item, &QAction::triggered, this, &MainWindow::Compact1Click);
    connect(backup.item, &QAction::triggered, this, &MainWindow::Backup1Click);
    connect(restore.item, &QAction::triggered, this, &MainWindow::Restore1Click);
    connect(importAdif.item, &QAction::triggered, this, &MainWindow::ImportAdifClick);
    connect(exportAdif.item, &QAction::triggered, this, &MainWindow::ExportAdifClick);
    connect(map.item, &QAction::triggered, this, &MainWindow::Map1Click);
}

void MainWindow::addButton(Command& command, QToolBar* bar, const QString& name, const QString& icon,
                           const QString& hint)
{
    command.button = new QToolButton(bar);
    command.button->setObjectName(name);
    command.button->setAutoRaise(true);
    command.button->setFocusPolicy(Qt::NoFocus);  // Tab stays among the fields; the buttons are for the mouse
    command.button->setFixedSize(25, 25);
    command.button->setIconSize(QSize(20, 20));
    command.button->setIcon(ui::toolIcon(icon));
    if (command.button->icon().isNull())
        command.button->setText(hint.section('|', 0, 0).trimmed().left(1));
    applyHint(command.button, hint);
    bar->addWidget(command.button);
    if (command.item)
        connect(command.button, &QToolButton::clicked, command.item, &QAction::trigger);
}

void MainWindow::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    addButton(newQso, bar, "Speednew", "new", " New QSO | Write a new QSO ");
    addButton(modify, bar, "Speedmod", "modify", " Modify | Modify QSO'S data ");
    addButton(deleteQso, bar, "Speeddel", "delete", "Delete | Delete QSO");
    addButton(save, bar, "Speedreg", "save", "Save | Save QSO's data");
    bar->addSeparator();
    addButton(management, bar, "speedman", "management", " DLD | DLD Management");
    addButton(request, bar, "SpeedButton2", "request", " Request | DLD: Diplome request");
    addButton(rules, bar, "SpeedButton4", "rules", " Rules | DLD: Award Rules");
    addButton(refresh, bar, "Calcolo1", "refresh", refreshHint);
    addButton(summary, bar, "Summary2", "summary", " Summary |  Show the summary of your QSO by band/mode");
    bar->addSeparator();
    addButton(userData, bar, "SpeedButton20", "userdata", " User Data | Write your personal data");
    addButton(backup, bar, "SpeedBack", "backup", " Backup | Save files into Backup directory");
    addButton(restore, bar, "SpeedRest", "restore", " Restore | Restore data from Backup directory");
    bar->addSeparator();
    bar->addSeparator();
    addButton(exit, bar, "SpeedButton6", "exit", idleExitHint);
}

void MainWindow::buildStatusBar()
{
    const int widths[3] = {260, 220, 75};
    statusBar()->setSizeGripEnabled(false);  // the window has a fixed size
    QFont small = statusBar()->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    statusBar()->setFont(small);
    for (int i = 0; i < 3; ++i) {
        m_statusPanels[i] = new QLabel(this);
        m_statusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_statusPanels[i]->setFrameShape(QFrame::Panel);
        m_statusPanels[i]->setFrameShadow(QFrame::Sunken);
        // As in a classic status bar, the last panel reaches to the right edge.
        if (i < 2)
            m_statusPanels[i]->setFixedWidth(widths[i]);
        else
            m_statusPanels[i]->setMinimumWidth(widths[i]);
        statusBar()->addWidget(m_statusPanels[i], i < 2 ? 0 : 1);
    }
    m_hints = new ui::HintPanel(m_statusPanels[0], this);
}

bool MainWindow::event(QEvent* event)
{
    // The long part of the hint under the mouse goes to the first panel.
    if (event->type() == QEvent::StatusTip) {
        m_hints->show(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Shown by the program, not restored from an icon: only then is it prepared.
    if (!event->spontaneous())
        FormShow();
}

void MainWindow::FormShow()
{
    LogbookSession& session = m_program.session();
    ui::reportingDbErrors(this, [&] {
        // Bring the sound switch into line with INFO: set the opposite, then switch once.
        sound.item->setChecked(!session.info.field(QStringLiteral("sound")).asBool());
        SoundClick();
        backup.setEnabled(false);
        restore.setEnabled(false);
        showRefreshDate();
        modify.setEnabled(false);
        deleteQso.setEnabled(false);
        save.setEnabled(false);
        m_entry->unknownRuz->hide();
        m_entry->pressReturn->hide();
        m_entry->hide();
        m_views->hide();
        session.log.setFiltered(true);
        session.ruz.setFilterText(QString());
        m_views->all->setText(QString::number(session.ruz.count()));
        session.ruz.first();
    });
    m_state = State::Idle;
    applyHint(exit.button, idleExitHint);
}

void MainWindow::showRefreshDate()
{
    const QDateTime last = m_program.session().riep.field(QStringLiteral("dataagg")).asDateTime();
    if (!last.isValid()) {  // never refreshed
        refresh.item->setText(refreshCaption);
        applyHint(refresh.button, refreshHint);
        return;
    }
    const QString date = ui::shortDate(last.date());
    refresh.item->setText(QStringLiteral("Refresh &Data: last on ") + date);
    applyHint(refresh.button, QStringLiteral(" Refresh Data| Recalculate the score: last on ") + date);
}

void MainWindow::setState(State state)
{
    m_state = state;
    switch (state) {
    case State::Idle: applyHint(exit.button, idleExitHint); break;
    case State::Entry: applyHint(exit.button, entryExitHint); break;
    case State::Views: applyHint(exit.button, viewsExitHint); break;
    }
}

void MainWindow::NewClick()
{
    compact.setEnabled(false);
    m_views->hide();
    m_entry->show();
    setState(State::Entry);
    modify.setEnabled(false);
    refresh.setEnabled(false);
    importAdif.setEnabled(false);
    deleteQso.setEnabled(false);
    backup.setEnabled(false);
    restore.setEnabled(false);
    management.setEnabled(false);
    m_entry->startNewQso();
}

void MainWindow::ManagementClick()
{
    compact.setEnabled(false);
    if (!m_views->Management1Click())
        return;  // no QSO yet: the panel stays closed
    m_entry->hide();
    m_views->show();
    newQso.setEnabled(false);
    modify.setEnabled(true);
    deleteQso.setEnabled(true);
    save.setEnabled(false);
    refresh.setEnabled(false);
    importAdif.setEnabled(false);
    backup.setEnabled(true);
    restore.setEnabled(true);
    compact.setEnabled(false);
    setState(State::Views);
}

void MainWindow::ExitClick()
{
    LogbookSession& session = m_program.session();
    switch (m_state) {
    case State::Idle:
        m_program.end();
        return;
    case State::Entry:
        m_entry->unknownRuz->hide();
        m_entry->ruz->clear();
        ui::reportingDbErrors(this, [&] {
            session.log.setFilterText(QString());
        });
        m_entry->hide();
        modify.setEnabled(false);
        deleteQso.setEnabled(false);
        save.setEnabled(false);
        management.setEnabled(true);
        refresh.setEnabled(true);
        importAdif.setEnabled(true);
        compact.setEnabled(true);
        break;
    case State::Views:
        ui::reportingDbErrors(this, [&] {
            session.ruz.setFilterText(QString());
            session.log.setOrder(QStringLiteral("RUZ"));
        });
        m_views->leave();
        m_statusPanels[1]->clear();
        m_statusPanels[1]->setFrameShadow(QFrame::Sunken);
        newQso.setEnabled(true);
        modify.setEnabled(false);
        deleteQso.setEnabled(false);
        refresh.setEnabled(true);
        importAdif.setEnabled(true);
        backup.setEnabled(false);
        restore.setEnabled(false);
        compact.setEnabled(true);
        break;
    }
    setState(State::Idle);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_program.isBusy()) {  // a run writing the logbook finishes first
        event->ignore();
        return;
    }
    event->accept();
    m_program.end();
}

void MainWindow::SoundClick()
{
    LogbookSession& session = m_program.session();
    // The caption names what the next click will do.
    const bool wasOn = sound.item->isChecked();
    sound.item->setText(wasOn ? QStringLiteral("Sounds ON") : QStringLiteral("Sounds OFF"));
    sound.item->setChecked(!wasOn);
    session.soundsOn = !wasOn;
    try {
        session.info.edit();
        session.info.field(QStringLiteral("sound")).setBool(!wasOn);
        session.info.post();
    } catch (const db::DbError& error) {
        session.info.cancel();
        ui::reportDbError(error, this);
    }
}

void MainWindow::ClockTick()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_entry->labelUtc->setText(now.toUTC().toString(QStringLiteral("HH.mm")));
    m_entry->labelLocal->setText(now.toString(QStringLiteral("HH.mm.ss")));
    m_statusPanels[2]->setText(QStringLiteral("Memoria in uso %1 %").arg(ui::memoryLoadPercent()));
}

QUrl MainWindow::contactMailLink(const QString& callsign) const
{
    return ui::mailLink(m_program.settings().contactMail(), QStringLiteral("Da ") + callsign, mailGreeting);
}

void MainWindow::EmailClick()
{
    QString callsign;
    try {
        callsign = m_program.session().info.field(QStringLiteral("CALL")).asText();
    } catch (const db::DbError&) {
        callsign.clear();  // no user data yet: the subject is "Da " alone
    }
    ui::openLink(contactMailLink(callsign), m_program.settings().contactMail(), this);
}

void MainWindow::UserDataClick()
{
    m_program.userData().showModally();
}

void MainWindow::RefreshClick()
{
    openRefreshWindow(false);
}

void MainWindow::SummaryClick()
{
    openRefreshWindow(true);
}

void MainWindow::openRefreshWindow(bool summary)
{
    RefreshWindow window(m_program, summary ? RefreshWindow::Mode::Summary : RefreshWindow::Mode::Refresh, this);
    window.exec();
    // A run stops the clock; it runs again once the window is closed.
    m_clock->start();
    showRefreshDate();
}

void MainWindow::RequestClick()
{
    AwardWindow(m_program, this).exec();
}

void MainWindow::SpeeddelClick()
{
    LogbookFileCommands commands(m_program, this);
    if (commands.deleteCurrentQso() && !m_program.hasEnded()
        && ui::Dialogs::instance().ask(ui::MessageKind::Confirmation,
                                       QStringLiteral("After deleting one or more QSOs you need to refresh your data.\n"
                                                      "Do you like to do it right now?\n"
                                                      "If not, remember to do it by the button \"Refresh Data\""),
                                       ui::Buttons::YesNo, this)
               == ui::Answer::Yes)
        RefreshClick();
    if (!m_program.hasEnded())
        emit confirmedListWanted();
}

void MainWindow::Compact1Click()
{
    LogbookFileCommands commands(m_program, this);
    if (commands.handOverToTablemend())
        m_program.end();
}

void MainWindow::Backup1Click()
{
    LogbookFileCommands(m_program, this).backup();
}

void MainWindow::Restore1Click()
{
    LogbookFileCommands(m_program, this).restore();
}

void MainWindow::ImportAdifClick()
{
    AdifImportWindow(m_program, this).exec();
}

void MainWindow::ExportAdifClick()
{
    exportToAdif(m_program, this);
}

void MainWindow::WhatsNewClick()
{
    m_program.whatsNew().exec();
}

// The rules, help and about windows are made for each opening and gone after it.
void MainWindow::RulesClick()
{
    RulesWindow(m_program, this).exec();
}

void MainWindow::Map1Click()
{
    // The district windows restrict the RUZ table by its filter text alone.
    m_program.session().ruz.setFiltered(true);
    OverviewWindow(m_program.session(), this).exec();
}

void MainWindow::HelpClick()
{
    HelpWindow(this).exec();
}

void MainWindow::AboutClick()
{
    AboutWindow(m_program, this).exec();
}

}  // namespace ruz
