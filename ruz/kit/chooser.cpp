#include "chooser.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace ruz::ui {

namespace {

// Marks a step for as long as the chooser handles it.
class Stepping {
public:
    explicit Stepping(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Stepping() { m_flag = false; }

private:
    bool& m_flag;
};

bool stepsThroughItems(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return !(key.modifiers() & Qt::AltModifier);  // Alt+Down opens the list
    default: return false;
    }
}

}  // namespace

Chooser::Chooser(const QStringList& items, QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(items);
    setCompleter(nullptr);  // the text is what was typed; the list offers, it does not complete
    // The field is as wide as its window gives it at any font, not as its
    // longest item (DIGITALVOICE): the open list shows that whole (showPopup).
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
    // The wheel does not take the focus: turning it over a form moves no field.
    setFocusPolicy(Qt::StrongFocus);
    // Connected first, so that every other listener sees the item and the text agree.
    connect(this, &QComboBox::editTextChanged, this, &Chooser::matchItemToText);
    // A combo box tells a step as it tells a pick; a step is none.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_stepping)
            emit picked(index);
    });
}

void Chooser::setText(const QString& text)
{
    setEditText(text);
    matchItemToText();
}

void Chooser::showPopup()
{
    // A mode chooser of 72 pixels offers DIGITALVOICE.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
    QComboBox::showPopup();
}

void Chooser::keyPressEvent(QKeyEvent* event)
{
    if (!stepsThroughItems(*event)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const Stepping step(m_stepping);
    QComboBox::keyPressEvent(event);
}

void Chooser::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();  // on to the form, which may scroll
        return;
    }
    const Stepping step(m_stepping);
    QComboBox::wheelEvent(event);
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
