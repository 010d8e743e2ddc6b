#pragma once
// The day, month and year boxes (and the band box) of the QSO windows: digits
// only, and a day or month checked as soon as it has two digits.

class QKeyEvent;
class QLineEdit;
class QString;
class QWidget;

namespace ruz::ui {

// Whether a key pressed in a digits-only box is refused (with a beep): any key
// that types a character other than a digit. Editing keys and shortcuts
// (paste, undo) pass; the box's validator holds pasted text to digits.
bool refusesKeyInDigitBox(const QKeyEvent& key);

// Holds whatever reaches the box, typed, pasted or dropped, to the digits 0 to 9.
void holdToDigits(QLineEdit& box);

// A day or month box with two characters: true when they are a value from 1 to
// highest; otherwise a beep, the message, and the box emptied. False as well
// while the box is not complete.
bool dayOrMonthAccepted(QLineEdit& box, int highest, const QString& message, QWidget* parent);

}  // namespace ruz::ui
