#pragma once
// A chooser: an editable list whose current item is always the item its text
// names, or none while the text names no item. So the list opens on what the
// field shows, after a pick, after typing and after code set the text.
//
// The user changes it by typing, by picking from the open list, or by
// stepping through the items with the arrow keys or the wheel. Only a pick
// says "this one" (picked); a step leaves the user in the field, and the
// wheel steps only the chooser that has the focus, so that the wheel over a
// form never changes a field the user is not in.

#include <QComboBox>

namespace ruz::ui {

class Chooser : public QComboBox {
    Q_OBJECT
public:
    // Items offered, the text free (no completion, nothing added to the list).
    Chooser(const QStringList& items, QWidget* parent = nullptr);

    // Sets the text, even while the chooser's signals are blocked.
    void setText(const QString& text);

    // True while an arrow key or the wheel steps to another item: the text
    // changes, but nothing was chosen yet.
    bool isStepping() const { return m_stepping; }

    // The open list is as wide as its longest item needs, however narrow the field.
    void showPopup() override;

signals:
    // The user picked this item from the open list.
    void picked(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void matchItemToText();
    bool m_stepping = false;
};

}  // namespace ruz::ui
