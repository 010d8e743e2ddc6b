#pragma once
// The splash window (TForm1): the first window, which opens the logbook.

#include <QWidget>

class QPushButton;

namespace ruz {

class Program;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(Program& program);

    bool logbookOpened() const { return m_opened; }
    QPushButton* enterButton() const { return m_enter; }
    QPushButton* exitButton() const { return m_exit; }

    // Opens the connection and the datasets, in the order the windows expect.
    void FormShow();
    void EnterClick();
    void ExitClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A logbook whose figures follow an earlier rule is offered the rebuild and the refresh, with their progress.
    void offerDerivedDataUpgrade();
    Program& m_program;
    QPushButton* m_enter;
    QPushButton* m_exit;
    bool m_opened = false;
    bool m_shownOnce = false;
};

}  // namespace ruz
