#pragma once
// About the program: its name, version and purpose, the makers' mail address
// (a click writes to them) and the credits of the data shipped with it.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace ruz {

class Program;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    AboutWindow(Program& program, QWidget* parent);

    QLabel* Label7;  // the contact address
    QFrame* Panel1;
    QPushButton* OKButton;
    QLabel* credits;

    void Label7Click();
    // The contact label looks like a link while the pointer is over it.
    void Label7MouseMove();
    void Panel1MouseMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Program& m_program;
};

}  // namespace ruz
