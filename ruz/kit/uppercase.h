#pragma once
// Every letter typed becomes upper case at once, the cursor staying where it is.

#include <QLineEdit>
#include <QValidator>

namespace ruz::ui {

// For edits whose whole text is the user's: what is set from code is upper-cased too.

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// For edits that show stored data as it is: only what the user types is converted.
inline void upperCaseTyped(QLineEdit& edit, const QString& typed)
{
    const QString upper = typed.toUpper();
    if (upper == typed)
        return;
    const int cursor = edit.cursorPosition();
    edit.setText(upper);
    edit.setCursorPosition(cursor);
}

}  // namespace ruz::ui
