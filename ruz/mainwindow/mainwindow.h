#pragma once
// The main window: menu, tool bar, status bar, clock and sound switch around
// the entry panel and the status view panel. It opens the windows of its
// commands and does their follow-up; what lives beyond it (the user-data and
// what's-new windows, the end of the program) it asks for through signals.

#include "command.h"

#include <QMainWindow>

class QLabel;
class QTimer;

namespace ruz {

class AwardWindow;
class DetailWindow;
class EntryPanel;
class LogbookSession;
class RefreshWindow;
class Settings;
namespace ui {
class HintPanel;
}
class StatusViewPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class State { Idle, Entry, Views };

    MainWindow(LogbookSession& session, Settings& settings, DetailWindow& detail, QWidget* parent = nullptr);

    State state() const { return m_state; }
    EntryPanel* entryPanel() const { return m_entry; }
    StatusViewPanel* statusViewPanel() const { return m_views; }
    QLabel* statusPanel(int index) const { return m_statusPanels[index]; }
    QTimer* clock() const { return m_clock; }

    // The commands are the window's own. Each has a menu item named after it
    // with "Item" ("newQsoItem") and perhaps a tool button with "Tool"
    // ("newQsoTool"): whoever needs one from outside finds it by that object name.

    // What the user does, as the menu, the tool bar and the keys ask for it.
    void openEntryPanel();
    void openStatusViews();
    void closePanelOrEnd();
    // The clock's tick: the times of the entry panel and the memory in use.
    void showTime();
    // Delete, with the refresh offered after it and the confirmed list shown.
    void deleteSelectedQso();

    // Connects a window the main window opens, so that it can follow what
    // the window tells (the refresh and award windows stop the clock).
    void listenTo(RefreshWindow& window);
    void listenTo(AwardWindow& window);

    // Ends the program (asked through endWanted); afterwards the logbook is closed.
    void endProgram();
    bool programHasEnded() const { return m_ended; }

signals:
    // The status view panel is to show its confirmed list (after Delete).
    void confirmedListWanted();
    // The windows that live beyond the main window.
    void userDataWanted();
    void whatsNewWanted();
    // The program is to end.
    void endWanted();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The handlers of the other commands.
    void prepare();
    // New: a QSO typed in the entry panel and not saved is asked about first.
    void startNewQso();
    void switchSounds();
    void emailTheMakers();
    void showUserData();
    void showWhatsNew();
    void showRules();
    void showMap();
    void showHelp();
    void showAbout();
    // The refresh window, in front with its refresh or its summary panel.
    void openRefresh();
    void openSummary();
    // The award window.
    void openAwardWindow();
    // The commands that rewrite or replace the logbook file.
    void handOverToTablemend();
    void makeBackup();
    void restoreFromBackup();
    void openAdifImport();
    void startAdifExport();

    void buildMenu();
    void buildToolBar();
    void buildStatusBar();
    Command menuCommand(QMenu* menu, const QString& name, const QString& caption, const QString& hint = {});
    void addButton(Command& command, QToolBar* bar, const QString& name, const QString& icon, const QString& hint);
    void setState(State state);
    void showRefreshDate();
    // After a writer changed the logbook behind the windows (Backup, Restore,
    // a DOK list update): the counts they show are read again.
    void showCountsAgain();
    void openRefreshWindow(bool summary);

    // The commands, by what they do.
    Command newQso, modify, deleteQso, save, management, request, rules, map, refresh, summary;
    Command userData, backup, restore, importAdif, exportAdif, sound, compact;
    Command help, email, webSite, awardPage, whatsNew, about, exit;

    LogbookSession& m_session;
    Settings& m_settings;
    bool m_ended = false;
    State m_state = State::Idle;
    EntryPanel* m_entry;
    StatusViewPanel* m_views;
    QLabel* m_statusPanels[3];
    ui::HintPanel* m_hints;
    QTimer* m_clock;
};

}  // namespace ruz
