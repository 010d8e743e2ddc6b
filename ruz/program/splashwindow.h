#pragma once
// The splash window: the first window, which opens the logbook.

#include <QWidget>

class QPushButton;

namespace ruz {

class LogbookSession;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(LogbookSession& session);

    bool logbookOpened() const { return m_opened; }
    QPushButton* enterButton() const { return m_enter; }
    QPushButton* exitButton() const { return m_exit; }

    // Opens the connection and the datasets, in the order the windows expect.
    void prepareToShow();
    void enterLogbook();
    void exitProgram();

signals:
    // Enter: a station already known goes on to the main window, a first start to the user data.
    void mainWindowWanted();
    void firstStartWanted();
    // Exit, or the window closed: the program ends.
    void endWanted();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A logbook whose figures follow an earlier rule is offered the rebuild and the refresh, with their progress.
    void offerDerivedDataUpgrade();
    LogbookSession& m_session;
    QPushButton* m_enter;
    QPushButton* m_exit;
    bool m_opened = false;
    bool m_shownOnce = false;
};

}  // namespace ruz
