#pragma once
// The main window (TForm4): menu, tool bar, status bar, clock and sound
// switch around the entry panel and the status view panel.

#include "command.h"

#include <QMainWindow>

class QLabel;
class QTimer;

namespace ruz {

class Program;
class EntryPanel;
namespace ui {
class HintPanel;
}
class StatusViewPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class State { Idle, Entry, Views };

    explicit MainWindow(Program& program);

    State state() const { return m_state; }
    EntryPanel* entryPanel() const { return m_entry; }
    StatusViewPanel* statusViewPanel() const { return m_views; }
    QLabel* statusPanel(int index) const { return m_statusPanels[index]; }
    QTimer* clock() const { return m_clock; }

    // The commands, by what they do.
    Command newQso, modify, deleteQso, save, management, request, rules, map, refresh, summary;
    Command userData, backup, restore, importAdif, exportAdif, sound, compact;
    Command help, email, webSite, awardPage, whatsNew, about, exit;

    // Handlers.
    void FormShow();
    void NewClick();
    void ManagementClick();
    void ExitClick();
    void SoundClick();
    void ClockTick();
    void EmailClick();
    void UserDataClick();
    void WhatsNewClick();
    void RulesClick();
    void Map1Click();
    void HelpClick();
    void AboutClick();
    // The refresh window, in front with its refresh or its summary panel.
    void RefreshClick();
    void SummaryClick();
    // The award window.
    void RequestClick();
    // The commands that rewrite or replace the logbook file.
    void SpeeddelClick();
    void Compact1Click();
    void Backup1Click();
    void Restore1Click();
    void ImportAdifClick();
    void ExportAdifClick();

signals:
    // The status view panel is to show its confirmed list (after Delete).
    void confirmedListWanted();

public:

    // The mail link of the Help menu, for the callsign given.
    QUrl contactMailLink(const QString& callsign) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildStatusBar();
    Command menuCommand(QMenu* menu, const QString& name, const QString& caption, const QString& hint = {});
    void addButton(Command& command, QToolBar* bar, const QString& name, const QString& icon, const QString& hint);
    void setState(State state);
    void showRefreshDate();
    void openRefreshWindow(bool summary);

    Program& m_program;
    State m_state = State::Idle;
    EntryPanel* m_entry;
    StatusViewPanel* m_views;
    QLabel* m_statusPanels[3];
    ui::HintPanel* m_hints;
    QTimer* m_clock;
};

}  // namespace ruz
