/*
 * Keeps boxes to digits by a test for single keys and a validator on the box, and checks the range
 * of a finished day or month.
 */
#include "dateboxes.h"

#include "dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ruz::ui {

bool refusesKeyInDigitBox(const QKeyEvent& key)
{
    const QString text = key.text();
    const bool shortcut = key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    // Backspace, Tab and Escape can carry a control character as their text, so the empty-text
    // test alone would miss them.
    const bool editingKey = shortcut || text.isEmpty() || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Tab
                            || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Delete
                            || key.key() == Qt::Key_Escape;
    return !editingKey && !(text.size() == 1 && text[0].isDigit());
}

void holdToDigits(QLineEdit& box)
{
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box));
}

bool dayOrMonthAccepted(QLineEdit& box, int highest, const QString& message, QWidget* parent)
{
    if (box.text().size() != 2)
        return false;
    // With highest 12, "07" passes as 7, while "13" and "00" are refused; text that is no number
    // gives 0 and is refused too.
    const int value = box.text().toInt();
    if (value >= 1 && value <= highest)
        return true;
    QApplication::beep();
    Dialogs::instance().message(message, parent);
    box.clear();
    return false;
}

}  // namespace ruz::ui
