#include "chooser.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace ruz::ui {

Chooser::Chooser(const QStringList& items, QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(items);
    setCompleter(nullptr);  // the text is what was typed; the list offers, it does not complete
    // Connected first, so that every other listener sees the item and the text agree.
    connect(this, &QComboBox::editTextChanged, this, &Chooser::matchItemToText);
}

void Chooser::setText(const QString& text)
{
    setEditText(text);
    matchItemToText();
}

void Chooser::matchItemToText()
{
    const QString text = currentText();
    const int item = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item == currentIndex())
        return;
    const QSignalBlocker quiet(this);
    const int cursor = lineEdit()->cursorPosition();
    setCurrentIndex(item);
    if (item < 0)
        lineEdit()->setText(text);  // dropping the current item empties the text: put it back
    lineEdit()->setCursorPosition(cursor);
}

}  // namespace ruz::ui
