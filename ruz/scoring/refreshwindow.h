#pragma once
// The refresh window: the refresh panel, which computes every
// derived value again from LOG, and the summary panel with the score of the
// last refresh, by band and mode.

#include <QDateTime>
#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace ruz {

class LogbookSession;
namespace ui {
class DbGrid;
}

// "Last refresh on 5/03/2009, at 09:07 PM", with the system's separators;
// "Last refresh" when there has been none.
QString lastRefreshText(const QDateTime& when);

class RefreshWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Refresh, Summary };
    RefreshWindow(LogbookSession& session, Mode mode, QWidget* parent = nullptr);

    QWidget* frontPanel() const;
    bool isRunning() const { return m_running; }

    void prepareToShow();
    void runRefresh();
    void showSummaryPanel();
    void showRefreshPanel();
    void leaveSummary();

signals:
    // A refresh writes the logbook now (the main window stops its clock until the window is closed).
    void runStarted();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // The refresh panel.
    QWidget* refreshPanel;
    ui::DbGrid* ruzGrid;
    QLabel* lastRefreshLabel;  // the last refresh
    QProgressBar* progressBar;
    QLabel* stepLabel;  // the step being run
    QPushButton* goButton;  // "&Go"
    QPushButton* summaryButton;  // "&Summary"
    QPushButton* refreshExitButton;  // "E&xit"

    // The summary panel.
    QWidget* summaryPanel;
    QList<QGroupBox*> outerBoxes;  // Groupfon ... Grouptot
    QList<QGroupBox*> innerBoxes;  // innerBox1 ... innerBox6
    QPushButton* refreshDataButton;  // "Refresh &data"
    QPushButton* summaryExitButton;  // "E&xit"

    QWidget* buildRefreshPanel();
    QWidget* buildSummaryPanel();
    void setCaptions();
    void createMarkers();
    void showCountersOrMarkers();
    void showPanel(QWidget* panel, const QString& caption);
    // Shows the outcome and reads the datasets again; returns what went wrong doing so.
    QString finishRun(const QString& message);

    LogbookSession& m_session;
    Mode m_mode;
    QStackedWidget* m_panels;
    bool m_running = false;
    bool m_markersMade = false;
};

}  // namespace ruz
