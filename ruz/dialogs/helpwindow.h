#pragma once
// The program's help in three pages, one in front at a time; "RUZ" at every
// opening. The pages can be typed into; the window is made anew each time, so
// what was typed is gone after closing.

#include <QDialog>

class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace ruz {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);

    QPlainTextEdit* frontPage() const;

    void prepareToShow();
    void showRuzTopic();
    void showQsoTopic();
    void showUtilityTopic();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* ruzTopicButton;  // "RUZ"
    QPushButton* qsoTopicButton;  // "QSO"
    QPushButton* utilityTopicButton;  // "UTILITY"
    QPushButton* closeButton;  // "Close"
    QPlainTextEdit* ruzPage;
    QPlainTextEdit* qsoPage;
    QPlainTextEdit* utilityPage;

    void showPage(QPushButton* button, QPlainTextEdit* page);
    QButtonGroup* m_pageButtons;
    QStackedWidget* m_pages;
};

}  // namespace ruz
