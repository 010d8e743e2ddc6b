#pragma once
// Every letter typed becomes upper case at once, the cursor staying after
// what was typed. A few letters grow when they become capitals ("ß" is "SS"):
// the cursor moves past the whole capital, and where the longer text would
// not fit the field the letter stays as it was typed.

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>
#include <limits>

namespace ruz::ui {

struct UpperCased {
    QString text;
    int cursor = 0;
};

// text in capitals, with the cursor at the same place in it; no longer than maxLength.
inline UpperCased upperCased(const QString& text, int cursor, int maxLength)
{
    const QString upper = text.toUpper();
    if (upper.size() <= maxLength)
        return {upper, int(text.left(cursor).toUpper().size())};
    // Too long as a whole: the letters that would grow keep their own form.
    UpperCased result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString letter = text.mid(i, length);
        const QString capital = letter.toUpper();
        result.text += capital.size() == letter.size() ? capital : letter;
        if (i < cursor)
            result.cursor += int(length);
        i += length - 1;
    }
    return result;
}

// For edits whose whole text is the user's: what is set from code is upper-cased too.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& cursor) const override
    {
        const UpperCased upper = upperCased(input, cursor, maxLength());
        input = upper.text;
        cursor = upper.cursor;
        return Acceptable;
    }

private:
    // The limit of the field the validator is set on (a line edit or an editable combo box).
    int maxLength() const
    {
        if (const auto* edit = qobject_cast<const QLineEdit*>(parent()))
            return edit->maxLength();
        if (const auto* box = qobject_cast<const QComboBox*>(parent()); box && box->lineEdit())
            return box->lineEdit()->maxLength();
        return std::numeric_limits<int>::max();
    }
};

// For edits that show stored data as it is: only what the user types is converted.
inline void upperCaseTyped(QLineEdit& edit, const QString& typed)
{
    const UpperCased upper = upperCased(typed, edit.cursorPosition(), edit.maxLength());
    if (upper.text == typed)
        return;
    edit.setText(upper.text);
    edit.setCursorPosition(upper.cursor);
}

}  // namespace ruz::ui
