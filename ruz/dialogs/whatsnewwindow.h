#pragma once
// The what's-new window: release notes in a text box the user may
// type into; created once, so what is typed stays until the program ends.

#include <QDialog>

class QPlainTextEdit;

namespace ruz {

class WhatsNewWindow : public QDialog {
    Q_OBJECT
public:
    explicit WhatsNewWindow(QWidget* parent = nullptr);

private:
    QPlainTextEdit* m_notes;
};

}  // namespace ruz
