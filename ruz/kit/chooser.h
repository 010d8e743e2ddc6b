#pragma once
// A chooser: an editable list whose current item is always the item its text
// names, or none while the text names no item. So the list opens on what the
// field shows, after a pick, after typing and after code set the text.

#include <QComboBox>

namespace ruz::ui {

class Chooser : public QComboBox {
    Q_OBJECT
public:
    // Items offered, the text free (no completion, nothing added to the list).
    Chooser(const QStringList& items, QWidget* parent = nullptr);

    // Sets the text, even while the chooser's signals are blocked.
    void setText(const QString& text);

private:
    void matchItemToText();
};

}  // namespace ruz::ui
