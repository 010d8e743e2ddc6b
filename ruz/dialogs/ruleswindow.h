#pragma once
// The award rules in five languages, one in front at a time, Italian first
// at every opening. A click on a flag brings its language to the front.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace ruz {

class Program;

class RulesWindow : public QDialog {
    Q_OBJECT
public:
    RulesWindow(Program& program, QWidget* parent);

    // The flags and the texts, Italian, English, German, French, Spanish.
    QList<QToolButton*> flags;  // ITim, ENim, DAim, FRim, EAim
    QList<QPlainTextEdit*> texts;  // ITm, ENm, DAm, FRm, eam
    QPushButton* Button1;  // "Close"
    QPlainTextEdit* frontText() const;

    void FormShow();
    void ITimClick() { showLanguage(0); }
    void ENimClick() { showLanguage(1); }
    void DAimClick() { showLanguage(2); }
    void FRimClick() { showLanguage(3); }
    void EAimClick() { showLanguage(4); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showLanguage(int index);
    QStackedWidget* m_texts;
};

}  // namespace ruz
