/*
 * Builds the main window's menu, tool bar and status bar and runs the commands behind them. A
 * command pairs a menu action with, for some, a tool button whose click triggers that action, so
 * both reach one handler. The window is idle or shows the entry panel or the status views; opening
 * or closing a panel switches commands on and off by hand and records the state, which decides
 * what Exit does. Ending sets a flag before the signal goes out, and later steps test that flag
 * because the logbook may be closed by then.
 */
#include "mainwindow.h"

#include "data/logbooksession.h"
#include "dialogs/adifwindows.h"
#include "dialogs/aboutwindow.h"
#include "dialogs/doklistwindow.h"
#include "dialogs/neededdokswindow.h"
#include "dialogs/passwordwindow.h"
#include "dialogs/helpwindow.h"
#include "dialogs/ruleswindow.h"
#include "dialogs/doklisteditor.h"
#include "dialogs/userdatawindow.h"
#include "dialogs/whatsnewwindow.h"
#include "displayformat.h"
#include "kit/accessibility.h"
#include "kit/centring.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/designsize.h"
#include "kit/hintpanel.h"
#include "kit/links.h"
#include "kit/memoryload.h"
#include "kit/pictures.h"
#include "kit/windowplaces.h"
#include "maps/overviewwindow.h"
#include "entrypanel.h"
#include "scoring/awardwindow.h"
#include "scoring/progresswindow.h"
#include "scoring/refreshwindow.h"
#include "languagemenu.h"
#include "logbookfilecommands.h"
#include "views/detailwindow.h"
#include "views/statusviewpanel.h"
#include "views/statusviews.h"
#include "settings.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QCoreApplication>

namespace ruz {

namespace {

// These texts are only marked for translation here and pass through tr() where they are used,
// since constants are set up before a translator can be installed. The context must stay
// "ruz::MainWindow", or tr() would not find them.
const char* const idleExitHint = QT_TRANSLATE_NOOP("ruz::MainWindow", "Exit | Application terminate");
const char* const entryExitHint = QT_TRANSLATE_NOOP("ruz::MainWindow", "Close this panel| Exit QSO management");
const char* const viewsExitHint = QT_TRANSLATE_NOOP("ruz::MainWindow", "Close | Exit RUZ management");
// Kept as constants because the menu and tool bar are built with them and showRefreshDate falls
// back to them when there is no date to show.
const char* const refreshCaption = QT_TRANSLATE_NOOP("ruz::MainWindow", "Refresh &Data");
const char* const refreshHint = QT_TRANSLATE_NOOP("ruz::MainWindow",
                                                  " Refresh | Refresh all data and recalculate the score");

}  // namespace

// Session and settings are kept by reference and must outlive the window; the detail window is
// only passed on to the status view panel.
MainWindow::MainWindow(LogbookSession& session, Settings& settings, DetailWindow& detail, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_settings(settings)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(tr("RUZ Diplome"));

    // The menu comes first: addButton connects a tool button to the command's menu action, which
    // must exist by then.
    buildMenu();
    buildToolBar();
    buildStatusBar();

    auto* area = new QWidget(this);
    setCentralWidget(area);
    m_entry = new EntryPanel(session, area);
    m_entry->hide();
    m_views = new StatusViewPanel(session, detail, area);
    m_views->hide();
    // One panel at a time takes whatever room the window gets.
    auto* panels = new QGridLayout(area);
    panels->setContentsMargins(5, 0, 5, 4);
    panels->addWidget(m_entry, 0, 0);
    panels->addWidget(m_views, 0, 0);
    // Room for either, also while none is shown (idle), so that opening one never squeezes it.
    const QMargins margins = panels->contentsMargins();
    // The larger width and the larger height are taken separately, then the margins are added: 5 +
    // 5 across and 0 + 4 down. Hints of 500 x 300 and 400 x 350 give 510 x 354.
    area->setMinimumSize(m_entry->minimumSizeHint().expandedTo(m_views->minimumSizeHint())
                         + QSize(margins.left() + margins.right(), margins.top() + margins.bottom()));
    // The first size is the window's minimum, unless the bars need more (larger fonts).
    ui::openAtDesignSize(*this, {619, 514});
    ui::centreOnScreen(*this);
    ui::rememberPlace(*this);

    // buildMenu gives Save no handler; the command goes to the entry panel instead. By now it has
    // both its menu item and its tool button.
    m_entry->bindSave(save);
    // After a save the panel is opened again for the next QSO. This bypasses startNewQso, so
    // mayLeave is not asked about a QSO that has just been stored.
    connect(m_entry, &EntryPanel::qsoSaved, this, &MainWindow::openEntryPanel);
    // Asked directly: the panel goes on with the QSO once the editor is closed. Left without
    // saving, the editor empties the DOK field itself.
    connect(m_entry, &EntryPanel::addDokWanted, this, [this] {
        // The editor lives only for this call. exec() returns once it is closed, and its
        // connection to the entry panel goes with it.
        DokListEditor editor(m_session, m_entry->dokBox(), m_entry);
        connect(&editor, &DokListEditor::dokAdded, m_entry, &EntryPanel::dokAdded);
        editor.exec();
    });
    // Connected here and not in buildMenu with the others, because the status view panel does not
    // exist yet while the menu is built.
    connect(modify.item, &QAction::triggered, m_views, &StatusViewPanel::modifyQso);
    // A raised frame marks a count on show, a sunken one an empty panel. closePanelOrEnd puts the
    // panel back to empty and sunken itself.
    connect(m_views, &StatusViewPanel::countTextChanged, this, [this](const QString& text) {
        m_statusPanels[1]->setText(text);
        m_statusPanels[1]->setFrameShadow(text.isEmpty() ? QFrame::Sunken : QFrame::Raised);
    });
    // Modify and Delete work on the selected QSO, so while the views are open they follow the
    // selection.
    connect(m_views, &StatusViewPanel::qsoSelectionChanged, this, [this](bool selected) {
        modify.setEnabled(selected);
        deleteQso.setEnabled(selected);
    });
    // After Delete the panel shows its confirmed list, asked by the main window rather than its button.
    connect(this, &MainWindow::confirmedListWanted, m_views, [this] { m_views->showConfirmedList(nullptr); });

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("clock"));
    // Two ticks a second keep the shown time at most about half a second behind while the event
    // loop runs. The memory panel stays empty until the first tick.
    m_clock->setInterval(500);
    connect(m_clock, &QTimer::timeout, this, &MainWindow::showTime);
    m_clock->start();
}

// Returns a command with only its menu item filled in; addButton adds the tool button later for
// the commands that have one. The object name is how code outside finds the item.
Command MainWindow::menuCommand(QMenu* menu, const QString& name, const QString& caption, const QString& hint)
{
    Command command;
    command.item = menu->addAction(caption);
    command.item->setObjectName(name);
    if (!hint.isEmpty())
        ui::applyHint(command.item, hint);
    return command;
}

// Actions held in a Command member can be switched on and off with the window's state. Those held
// only locally, such as Needed DOKs or Change password, are connected on the spot and stay as they
// are in each state.
void MainWindow::buildMenu()
{
    QMenuBar* bar = menuBar();
    QMenu* qso = bar->addMenu(tr("&QSO"));
    newQso = menuCommand(qso, "newQsoItem", tr("&New"), tr("| Insert a new QSO"));
    modify = menuCommand(qso, "modifyItem", tr("&Modify"), tr("| Modify data of a QSO"));
    deleteQso = menuCommand(qso, "deleteQsoItem", tr("&Delete"), tr("| Delete QSO"));
    save = menuCommand(qso, "saveItem", tr("&Save"), tr("| Save QSO"));

    QMenu* dok = bar->addMenu(tr("DO&K"));
    management = menuCommand(dok, "managementItem", tr("&Management"));
    request = menuCommand(dok, "requestItem", tr("&Request"));
    rules = menuCommand(dok, "rulesItem", tr("R&ules"));
    map = menuCommand(dok, "mapItem", tr("Ma&P"));
    refresh = menuCommand(dok, "refreshItem", tr(refreshCaption));
    summary = menuCommand(dok, "summaryItem", tr("&Summary"));
    QAction* needed = dok->addAction(tr("&Needed DOKs"));
    needed->setObjectName(QStringLiteral("neededDoksItem"));
    // The temporary window lives until the end of the statement, so it lasts through exec() and is
    // gone after it.
    connect(needed, &QAction::triggered, this, [this] { NeededDoksWindow(m_session, this).exec(); });
    connect(dok->addAction(tr("Pr&ogress")), &QAction::triggered, this,
            [this] { ProgressWindow(m_session, this).exec(); });

    QMenu* utility = bar->addMenu(tr("&Utility"));
    userData = menuCommand(utility, "userDataItem", tr("User &Data"));
    backup = menuCommand(utility, "backupItem", tr("&Backup"));
    restore = menuCommand(utility, "restoreItem", tr("&Restore"));
    utility->addSeparator();
    importAdif = menuCommand(utility, "importAdifItem", tr("&Import ADIF..."), tr("| Import QSOs from an ADIF file"));
    exportAdif = menuCommand(utility, "exportAdifItem", tr("&Export ADIF..."),
                             tr("| Export every QSO to an ADIF file"));
    QAction* confirmations = utility->addAction(tr("Con&firmations that count…"));
    confirmations->setObjectName(QStringLiteral("confirmationsItem"));
    connect(confirmations, &QAction::triggered, this, [this] {
        // The choice can change which QSOs count, so the counts on show are read again whatever
        // the user did in the dialog.
        chooseCountedConfirmations(m_session, m_settings, this);
        showCountsAgain();
    });
    connect(utility->addAction(tr("&Update DOK list…")), &QAction::triggered, this, [this] {
        DokListWindow(m_session, this).exec();
        showCountsAgain();
    });
    QAction* changePassword = utility->addAction(tr("Change &password…"));
    changePassword->setObjectName(QStringLiteral("changePasswordItem"));
    connect(changePassword, &QAction::triggered, this, [this] {
        // Read from the settings in the session's folder at each click, not taken from m_settings.
        const PasswordPlace place = Settings(m_session.folder(), Settings::Missing::LeaveAlone).passwordPlace();
        // The window only collects the passwords and the chosen place. The change itself is made
        // by the callback, whose result goes back to the window while it is still open.
        PasswordWindow(
            m_session.password(), place, desktopKeyringAnswers(),
            [this](const QString& oldPassword, const QString& newPassword, PasswordPlace chosen) {
                return LogbookFileCommands(m_session, *this, m_settings)
                    .changePassword(oldPassword, newPassword, chosen);
            },
            this)
            .exec();
    });
    // Bound to backup/atExit in ruz.ini.
    QAction* backupAtExit = utility->addAction(tr("Backup at e&xit"));
    backupAtExit->setObjectName(QStringLiteral("backupAtExitItem"));
    backupAtExit->setCheckable(true);
    backupAtExit->setChecked(m_settings.backupAtExit());
    // toggled also fires when code sets the check mark, so a value equal to the stored one is not
    // written again.
    connect(backupAtExit, &QAction::toggled, this, [this, backupAtExit](bool on) {
        if (on != m_settings.backupAtExit() && !m_settings.setBackupAtExit(on)) {
            // The write failed, so the mark returns to the stored value. Without the blocker this
            // setChecked would fire toggled and run the handler again. Example: stored off, the
            // user ticks it, the write fails, the mark goes back to off and the error is shown.
            const QSignalBlocker still(backupAtExit);
            backupAtExit->setChecked(m_settings.backupAtExit());
            ui::Dialogs::instance().error(tr("The setting could not be written to ruz.ini."), this);
        }
    });
    new LanguageMenu(*utility, m_settings, *this);
    utility->addSeparator();
    sound = menuCommand(utility, "soundItem", tr("&Sound"));
    sound.item->setCheckable(true);
    compact = menuCommand(utility, "compactItem", tr("&Compact and Repair Database"));

    QMenu* helpMenu = bar->addMenu(tr("&Help"));
    help = menuCommand(helpMenu, "helpItem", tr("&RUZ Help"));
    email = menuCommand(helpMenu, "emailItem", tr("@ E&mail-me"));
    webSite = menuCommand(helpMenu, "webSiteItem", tr("My &WEBsite"));
    awardPage = menuCommand(helpMenu, "awardPageItem", tr("DLD &Official page"));
    helpMenu->addSeparator();
    whatsNew = menuCommand(helpMenu, "whatsNewItem", tr("What's &new"));
    about = menuCommand(helpMenu, "aboutItem", tr("&About"));

    // Exit sits on the menu bar itself, without a menu under it, so one click triggers it.
    exit.item = bar->addAction(tr("E&xit"));
    exit.item->setObjectName(QStringLiteral("exitItem"));
    // This hint stays as set here; only the tool button's hint changes with the state.
    ui::applyHint(exit.item, tr("| Esci dal programma "));

    connect(newQso.item, &QAction::triggered, this, &MainWindow::startNewQso);
    connect(management.item, &QAction::triggered, this, &MainWindow::openStatusViews);
    connect(exit.item, &QAction::triggered, this, &MainWindow::closePanelOrEnd);
    connect(sound.item, &QAction::triggered, this, [this] {
        // The handler sets the check mark itself: undo the action's own toggle first.
        sound.item->setChecked(!sound.item->isChecked());
        switchSounds();
    });
    connect(email.item, &QAction::triggered, this, &MainWindow::emailTheMakers);
    connect(userData.item, &QAction::triggered, this, &MainWindow::showUserData);
    connect(whatsNew.item, &QAction::triggered, this, &MainWindow::showWhatsNew);
    connect(rules.item, &QAction::triggered, this, &MainWindow::showRules);
    connect(help.item, &QAction::triggered, this, &MainWindow::showHelp);
    connect(about.item, &QAction::triggered, this, &MainWindow::showAbout);
    connect(refresh.item, &QAction::triggered, this, &MainWindow::openRefresh);
    connect(summary.item, &QAction::triggered, this, &MainWindow::openSummary);
    connect(request.item, &QAction::triggered, this, &MainWindow::openAwardWindow);
    connect(webSite.item, &QAction::triggered, this,
            [this] { ui::openLink(QUrl(m_settings.makerWebPage()), m_settings.makerWebPage(), this); });
    connect(awardPage.item, &QAction::triggered, this,
            [this] { ui::openLink(QUrl(m_settings.awardWebPage()), m_settings.awardWebPage(), this); });
    // Without an address of the program's own there is nothing to write to or to visit.
    email.item->setVisible(!m_settings.contactMail().isEmpty());
    // Decided once, while the menu is built; an address that changes later does not show or hide
    // the item in this window.
    webSite.item->setVisible(!m_settings.makerWebPage().isEmpty());
    connect(deleteQso.item, &QAction::triggered, this, &MainWindow::deleteSelectedQso);
    connect(compact.item, &QAction::triggered, this, &MainWindow::handOverToTablemend);
    connect(backup.item, &QAction::triggered, this, &MainWindow::makeBackup);
    connect(restore.item, &QAction::triggered, this, &MainWindow::restoreFromBackup);
    connect(importAdif.item, &QAction::triggered, this, &MainWindow::openAdifImport);
    connect(exportAdif.item, &QAction::triggered, this, &MainWindow::startAdifExport);
    connect(map.item, &QAction::triggered, this, &MainWindow::showMap);
}

// Takes the command by reference because it stores the new button in it. The hint is split at "|":
// the part before it is the short name, the part after it the longer explanation.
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
    // Without an icon the button shows the first letter of its short name: " Modify | Modify QSO'S
    // data " gives " Modify ", trimmed "Modify", then "M". A translated hint gives the translated
    // letter.
    if (command.button->icon().isNull())
        command.button->setText(hint.section('|', 0, 0).trimmed().left(1));
    ui::applyHint(command.button, hint);
    bar->addWidget(command.button);
    // The button triggers the action instead of calling a handler, so a new handler is connected
    // to the menu item alone.
    if (command.item)
        connect(command.button, &QToolButton::clicked, command.item, &QAction::trigger);
}

void MainWindow::buildToolBar()
{
    QToolBar* bar = addToolBar(tr("Tools"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    addButton(newQso, bar, "newQsoTool", "new", tr(" New QSO | Write a new QSO "));
    addButton(modify, bar, "modifyTool", "modify", tr(" Modify | Modify QSO'S data "));
    addButton(deleteQso, bar, "deleteQsoTool", "delete", tr("Delete | Delete QSO"));
    addButton(save, bar, "saveTool", "save", tr("Save | Save QSO's data"));
    bar->addSeparator();
    addButton(management, bar, "managementTool", "management", tr(" DLD | DLD Management"));
    addButton(request, bar, "requestTool", "request", tr(" Request | DLD: Diplome request"));
    addButton(rules, bar, "rulesTool", "rules", tr(" Rules | DLD: Award Rules"));
    addButton(refresh, bar, "refreshTool", "refresh", tr(refreshHint));
    addButton(summary, bar, "summaryTool", "summary", tr(" Summary |  Show the summary of your QSO by band/mode"));
    bar->addSeparator();
    addButton(userData, bar, "userDataTool", "userdata", tr(" User Data | Write your personal data"));
    addButton(backup, bar, "backupTool", "backup", tr(" Backup | Save files into Backup directory"));
    addButton(restore, bar, "restoreTool", "restore", tr(" Restore | Restore data from Backup directory"));
    bar->addSeparator();
    bar->addSeparator();
    // setState and prepare rewrite this button's hint without checking it for null, so the button
    // must be made during construction.
    addButton(exit, bar, "exitTool", "exit", tr(idleExitHint));
}

// Makes three panels: 0 for the hint under the mouse, 1 for the count of the list shown, 2 for the
// memory in use. Other methods address them by these numbers.
void MainWindow::buildStatusBar()
{
    const int widths[3] = {260, 220, 75};  // at the default font
    QFont small = statusBar()->font();
    // 85 % of the bar's own size, so 10 pt becomes 8.5 pt. The text widths further down are
    // measured with this font, while the panel widths scale with the window's font.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    statusBar()->setFont(small);
    for (int i = 0; i < 3; ++i) {
        m_statusPanels[i] = new QLabel(this);
        m_statusPanels[i]->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        m_statusPanels[i]->setFrameShape(QFrame::Panel);
        m_statusPanels[i]->setFrameShadow(QFrame::Sunken);
        // As in a classic status bar, the last panel reaches to the right edge.
        // The count panel widens for a count text longer than its width
        // ("1192 RUZ accredited on 433 MHz (100.0 %)"), taking from the last.
        if (i == 0)
            m_statusPanels[i]->setFixedWidth(ui::scaled(widths[i], font()));
        else
            m_statusPanels[i]->setMinimumWidth(ui::scaled(widths[i], font()));
        // addWidget moves the label into the status bar, which then owns it. Only the last panel
        // has a stretch factor, so spare width goes there.
        statusBar()->addWidget(m_statusPanels[i], i < 2 ? 0 : 1);
    }
    ui::announceChanges(*m_statusPanels[1]);  // the count of the list shown
    // The bar holds the longest count and the memory in use side by side at any font.
    const QFontMetrics metrics(small);
    // Both sides of the frame and 2 pixels to spare: a frame 1 pixel wide gives 2 * 1 + 2 = 4.
    const int frames = 2 * m_statusPanels[1]->frameWidth() + 2;
    // The sample goes through bandCountText, so the measured width follows the wording and the
    // translation of the real count.
    const int longest = std::max(m_statusPanels[1]->minimumWidth(),
                                 metrics.horizontalAdvance(bandCountText(1192, 1192, "433", true)) + frames);
    const int memory = std::max(m_statusPanels[2]->minimumWidth(),
                                metrics.horizontalAdvance(tr("Memoria in uso %1 %").arg(99)) + frames);
    // When both texts fit their panels' minimum at the default font, this is 260 + 220 + 75 + 16 =
    // 571 pixels.
    statusBar()->setMinimumWidth(m_statusPanels[0]->width() + longest + memory + 16);
    // event() uses m_hints without a null check, so it has to exist before the window can receive
    // status tips.
    m_hints = new ui::HintPanel(m_statusPanels[0], this);
    // No size grip: the window grows by its frame, and the grip would take
    // the room of the memory panel's text. The bar keeps the height it has
    // with one, which the panels' first room is measured for.
    const int height = statusBar()->sizeHint().height();
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(height);
}

bool MainWindow::event(QEvent* event)
{
    // The long part of the hint under the mouse goes to the first panel.
    if (event->type() == QEvent::StatusTip) {
        m_hints->show(static_cast<QStatusTipEvent*>(event)->tip());
        // Reported as handled, so QMainWindow does not show the tip as a temporary message, which
        // would hide the panels while it is up.
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

// A show asked for by code is not spontaneous, so hiding and showing the window from code runs
// prepare again: both panels close and the state returns to idle without mayLeave being asked.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Shown by the program, not restored from an icon: only then is it prepared.
    if (!event->spontaneous())
        prepare();
}

void MainWindow::prepare()
{
    LogbookSession& session = m_session;
    ui::reportingDbErrors(this, [&] {
        // Bring the sound switch into line with INFO: set the opposite, then switch once.
        sound.item->setChecked(!session.info.field(QStringLiteral("sound")).asBool());
        switchSounds();
        // Backup and Restore are off while idle; only openStatusViews switches them on.
        backup.setEnabled(false);
        restore.setEnabled(false);
        showRefreshDate();
        modify.setEnabled(false);
        deleteQso.setEnabled(false);
        save.setEnabled(false);
        m_entry->hideUnknownDokMessage();
        m_entry->hide();
        m_views->hide();
        session.log.setFiltered(true);
        // The filter text is cleared before the count is taken, so that the total is that of the
        // whole RUZ table.
        session.ruz.setFilterText(QString());
        m_views->showDokTotal(session.ruz.count());
        session.ruz.first();
    });
    m_state = State::Idle;
    ui::applyHint(exit.button, tr(idleExitHint));
}

// Keeps the menu text and the tool button's hint in step, both with the date of the last refresh
// or both without one.
void MainWindow::showRefreshDate()
{
    const QDateTime last = m_session.riep.field(QStringLiteral("dataagg")).asDateTime();
    if (!last.isValid()) {  // never refreshed
        refresh.item->setText(tr(refreshCaption));
        ui::applyHint(refresh.button, tr(refreshHint));
        return;
    }
    const QString date = display::date(last.date());
    // The date is appended to the translated text, so a translation must keep the space at its
    // end.
    refresh.item->setText(tr("Refresh &Data: last on ") + date);
    ui::applyHint(refresh.button, tr(" Refresh Data| Recalculate the score: last on ") + date);
}

// Records the state and changes the Exit button's hint, nothing more; the callers switch the
// commands themselves. The switch has no default, so a compiler can warn when a new state is not
// handled.
void MainWindow::setState(State state)
{
    m_state = state;
    switch (state) {
    case State::Idle: ui::applyHint(exit.button, tr(idleExitHint)); break;
    case State::Entry: ui::applyHint(exit.button, tr(entryExitHint)); break;
    case State::Views: ui::applyHint(exit.button, tr(viewsExitHint)); break;
    }
}

// Runs for a new QSO and again after each save, and starts an empty QSO without asking about the
// old one. Callers that could lose typed data ask mayLeave first, as startNewQso does. Save is not
// switched here, since the entry panel was given that command.
void MainWindow::openEntryPanel()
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

void MainWindow::startNewQso()
{
    // Only an open entry panel can hold an unsaved QSO, so in the other states nothing is asked.
    if (m_state == State::Entry && !m_entry->mayLeave())
        return;
    openEntryPanel();
}

void MainWindow::openStatusViews()
{
    compact.setEnabled(false);
    if (!m_views->openPanel())
        return;  // no QSO yet: the panel stays closed
    m_entry->hide();
    m_views->show();
    newQso.setEnabled(false);
    // The selection signal tells only of changes, so the selection the panel opens with is asked
    // for here.
    modify.setEnabled(m_views->qsoSelected());
    deleteQso.setEnabled(m_views->qsoSelected());
    save.setEnabled(false);
    refresh.setEnabled(false);
    importAdif.setEnabled(false);
    backup.setEnabled(true);
    restore.setEnabled(true);
    compact.setEnabled(false);
    setState(State::Views);
}

// Exit goes back one step: an open panel is closed and the window becomes idle, and only from idle
// does the program end. Each panel case must undo what its opening method switched.
void MainWindow::closePanelOrEnd()
{
    LogbookSession& session = m_session;
    switch (m_state) {
    case State::Idle:
        // The backup comes before endProgram, because the logbook is closed once the end has been
        // asked for.
        LogbookFileCommands(m_session, *this, m_settings).backupAtExit();
        endProgram();
        return;
    case State::Entry:
        if (!m_entry->mayLeave())
            return;  // the user stays with the QSO
        m_entry->leave();
        // Removes the filter text from LOG, so that entering a QSO leaves no restriction behind
        // for what is opened next.
        ui::reportingDbErrors(this, [&] { session.log.setFilterText(QString()); });
        m_entry->hide();
        // New was never switched off for the entry panel, and Backup and Restore stay off as idle
        // wants them, so none of the three appears here.
        modify.setEnabled(false);
        deleteQso.setEnabled(false);
        save.setEnabled(false);
        management.setEnabled(true);
        refresh.setEnabled(true);
        importAdif.setEnabled(true);
        compact.setEnabled(true);
        break;
    case State::Views:
        // The lists share the session's tables, so the RUZ filter and the LOG order are put back
        // for their other users.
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

// Closing the window ends the program even with a panel open, unlike Exit, which closes the panel
// first. A running write or a refused mayLeave keeps the window open.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_session.isBusy()) {  // a run writing the logbook finishes first
        event->ignore();
        return;
    }
    // Once the end has been asked for, the user is not questioned again.
    if (!m_ended && m_state == State::Entry && !m_entry->mayLeave()) {  // the user stays with the QSO
        event->ignore();
        return;
    }
    event->accept();
    // The idle Exit has made its backup before setting m_ended, so the close that follows does not
    // make a second one.
    if (!m_ended)
        LogbookFileCommands(m_session, *this, m_settings).backupAtExit();
    // Called even when m_ended is already set, so endWanted can be emitted more than once and its
    // receivers must bear that.
    endProgram();
}

void MainWindow::endProgram()
{
    // Set before the signal: a slot that runs at once and closes the window must find the flag
    // already true in closeEvent.
    m_ended = true;
    emit endWanted();
}

// Turns the sound to the opposite of the check mark and stores it. Callers first set the mark to
// the state being left, as prepare and the menu handler do.
void MainWindow::switchSounds()
{
    LogbookSession& session = m_session;
    // The caption names what the next click will do.
    const bool wasOn = sound.item->isChecked();
    sound.item->setText(wasOn ? tr("&Sounds ON") : tr("&Sounds OFF"));
    sound.item->setChecked(!wasOn);
    // Applied before the write, so after a database error the new setting still holds for this
    // session although INFO keeps the old one.
    session.soundsOn = !wasOn;
    try {
        session.info.edit();
        session.info.field(QStringLiteral("sound")).setBool(!wasOn);
        session.info.post();
    } catch (const db::DbError& error) {
        // Leaves edit mode before the error is shown, so the failed change is not still pending in
        // INFO while the message is open.
        session.info.cancel();
        ui::reportDbError(error, this);
    }
}

// While a refresh or an award preparation has the clock stopped, the times and the memory figure
// stand still.
void MainWindow::showTime()
{
    m_entry->showTime(QDateTime::currentDateTime());
    m_statusPanels[2]->setText(tr("Memoria in uso %1 %").arg(ui::memoryLoadPercent()));
}

void MainWindow::emailTheMakers()
{
    writeToTheMakers(m_session, m_settings, this);
}

void MainWindow::showUserData()
{
    emit userDataWanted();
}

void MainWindow::openRefresh()
{
    openRefreshWindow(false);
}

void MainWindow::openSummary()
{
    openRefreshWindow(true);
}

void MainWindow::openRefreshWindow(bool summary)
{
    RefreshWindow window(m_session, summary ? RefreshWindow::Mode::Summary : RefreshWindow::Mode::Refresh, this);
    // Must come before exec(), which does not return until the window is closed.
    listenTo(window);
    window.exec();
    // A run stops the clock; it runs again once the window is closed.
    m_clock->start();
    showRefreshDate();
}

void MainWindow::listenTo(RefreshWindow& window)
{
    // Connects only the stop. Whoever opens the window must start the clock again afterwards, as
    // openRefreshWindow does.
    connect(&window, &RefreshWindow::runStarted, m_clock, &QTimer::stop);
}

void MainWindow::openAwardWindow()
{
    AwardWindow window(m_session, m_settings, this);
    listenTo(window);
    window.exec();
}

void MainWindow::listenTo(AwardWindow& window)
{
    connect(&window, &AwardWindow::preparationStarted, this, [this] { m_clock->stop(); });
    // Unlike the refresh window, this one tells when it is left, so the clock is started again
    // here and openAwardWindow need not do it. The status views go back to following the band row
    // at the same moment.
    connect(&window, &AwardWindow::left, this, [this] {
        m_views->following = StatusViewPanel::Following::BandRow;
        m_clock->start();
    });
}

void MainWindow::deleteSelectedQso()
{
    LogbookFileCommands commands(m_session, *this, m_settings);
    // The refresh is offered only when a QSO was really deleted and the program has not ended
    // meanwhile; the tests run in this order, so otherwise no question appears.
    if (commands.deleteCurrentQso() && !m_ended
        && ui::Dialogs::instance().ask(ui::MessageKind::Confirmation,
                                       tr("After deleting one or more QSOs you need to refresh your data.\n"
                                          "Do you like to do it right now?\n"
                                          "If not, remember to do it by the button \"Refresh Data\""),
                                       ui::Buttons::YesNo, this)
               == ui::Answer::Yes)
        openRefresh();
    // Tested again because the question and the refresh window run event loops in which the
    // program can end. The list is also shown when nothing was deleted.
    if (!m_ended)
        emit confirmedListWanted();
}

void MainWindow::handOverToTablemend()
{
    LogbookFileCommands commands(m_session, *this, m_settings);
    // Ends the program only if the hand-over succeeded. No backup at exit is made on this way, and
    // closeEvent skips it too because m_ended is set.
    if (commands.handOverToTablemend())
        endProgram();
}

void MainWindow::makeBackup()
{
    LogbookFileCommands(m_session, *this, m_settings).backup();
    showCountsAgain();
}

void MainWindow::restoreFromBackup()
{
    LogbookFileCommands(m_session, *this, m_settings).restore();
    showCountsAgain();
}

void MainWindow::showCountsAgain()
{
    // Restore and the other callers come here whatever their outcome, so the logbook may be closed
    // by now and then there is nothing to read.
    if (m_ended || !m_session.isConnected())
        return;
    m_views->showCountsAgain();
    ui::reportingDbErrors(this, [&] { showRefreshDate(); });
}

void MainWindow::openAdifImport()
{
    AdifImportWindow(m_session, this, &m_settings).exec();
}

void MainWindow::startAdifExport()
{
    exportToAdif(m_session, this);
}

void MainWindow::showWhatsNew()
{
    emit whatsNewWanted();
}

// The rules, help and about windows are made for each opening and gone after it.
void MainWindow::showRules()
{
    RulesWindow(m_settings, this).exec();
}

void MainWindow::showMap()
{
    // The district windows restrict the RUZ table by its filter text alone.
    m_session.ruz.setFiltered(true);
    // Filtering stays switched on after this window closes; prepare and closing the status views
    // clear the filter text.
    OverviewWindow(m_session, this).exec();
}

void MainWindow::showHelp()
{
    HelpWindow(this).exec();
}

void MainWindow::showAbout()
{
    AboutWindow(m_session, m_settings, this).exec();
}

}  // namespace ruz
