#pragma once
// The refresh window (TForm9): the refresh panel, which computes every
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

class Program;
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
    RefreshWindow(Program& program, Mode mode, QWidget* parent = nullptr);

    // The refresh panel.
    QWidget* Panel2;
    ui::DbGrid* DBGdok;
    QLabel* Lab2;  // the last refresh
    QProgressBar* ProgressBar1;
    QLabel* Lab1;  // the step being run
    QPushButton* SpeedButton3;  // "&Go"
    QPushButton* SpeedButton4;  // "&Summary"
    QPushButton* SpeedButton5;  // "E&xit"

    // The summary panel.
    QWidget* Panel1;
    QList<QGroupBox*> outerBoxes;  // Groupfon ... Grouptot
    QList<QGroupBox*> innerBoxes;  // GroupBox1 ... GroupBox6
    QPushButton* SpeedButton1;  // "Refresh &data"
    QPushButton* SpeedButton2;  // "E&xit"

    QWidget* frontPanel() const;
    bool isRunning() const { return m_running; }

    void FormShow();
    void GoClick();
    void SummaryClick();
    void RefreshDataClick();
    void SummaryExitClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* buildRefreshPanel();
    QWidget* buildSummaryPanel();
    void setCaptions();
    void createMarkers();
    void showCountersOrMarkers();
    void showPanel(QWidget* panel, const QString& caption);
    // Shows the outcome and reads the datasets again; returns what went wrong doing so.
    QString finishRun(const QString& message);

    Program& m_program;
    Mode m_mode;
    QStackedWidget* m_panels;
    bool m_running = false;
    bool m_markersMade = false;
};

}  // namespace ruz
