#pragma once
// The award rules in five languages, one in front at a time, Italian first
// at every opening. A click on a flag brings its language to the front.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace ruz {

class Settings;

class RulesWindow : public QDialog {
    Q_OBJECT
public:
    RulesWindow(const Settings& settings, QWidget* parent);

    QPlainTextEdit* frontText() const;

    void prepareToShow();
    void showItalian() { showLanguage(0); }
    void showEnglish() { showLanguage(1); }
    void showGerman() { showLanguage(2); }
    void showFrench() { showLanguage(3); }
    void showSpanish() { showLanguage(4); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The flags and the texts, Italian, English, German, French, Spanish.
    QList<QToolButton*> flags;  // ITim, ENim, DAim, FRim, EAim
    QList<QPlainTextEdit*> texts;  // ITm, ENm, DAm, FRm, eam
    QPushButton* closeButton;  // "Close"

    void showLanguage(int index);
    QStackedWidget* m_texts;
};

}  // namespace ruz
