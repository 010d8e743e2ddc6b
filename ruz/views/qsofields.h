#pragma once
// The fields of one QSO as the entry panel and the modification window show
// them: callsign, DOK, band, mode, the day, month and year boxes, QTH and (in
// the modification window) the status. Each window says where its fields
// stand in their grid; what the fields do is the same in both:
// - upper case: every letter typed becomes a capital ("ß" is "SS");
// - the band and the date boxes take digits only, typed or pasted, with a beep;
// - a band, mode or status that no item begins with is refused with
//   "The value ... is not allowed!" and the field gets back what it had when entered;
// - a day or month is checked as soon as it has two digits, and a complete
//   box moves on; Return moves on to the next field, and in the last either
//   back to the first or, where the window says so, finishes the QSO;
// - what is read as typed has no blanks before or after it, typed or pasted;
// - a field is entered and left as the user moves among the fields: coming
//   back from a message box, a list or another window is neither, and moving
//   among the three date boxes stays in the date. Each field remembers what
//   it held when entered (band and mode together), so a window can tell
//   whether it changed and put it back.

#include "qsostore.h"

#include <QFrame>
#include <QList>
#include <optional>

class QLabel;
class QLineEdit;

namespace ruz {

namespace ui {
class Chooser;
}

enum class QsoField { Call, Dok, Band, Mode, Date, Qth, Status };

// Coming back from a menu, a list, a message box or another window: not a move among the fields.
bool focusCameBack(Qt::FocusReason reason);

class QsoFields : public QFrame {
    Q_OBJECT
public:
    // How the letters of callsign, DOK and QTH become capitals.
    enum class Letters {
        AllCapitals,  // the whole text, also what is set from code
        TypedCapitals,  // only what is typed: a stored value is shown as it is, and a field the user did not touch is written back unchanged
    };
    // Whether choosing a whole band, mode or status moves on to the next field.
    enum class Choosing { StaysInTheField, MovesOnWhenWhole };
    // What Return does in the last field: back to the first, or finished() (the window saves the QSO).
    enum class ReturnInLastField { BackToFirst, Finishes };

    // Where one field stands among the fields, in tab order: its caption in
    // a cell of the fields' grid, its box beside or below it (the date's three
    // boxes and the slashes between them as one), spanning columns.
    struct Place {
        QsoField field;
        QString caption;  // with its hot key, if it has one
        int row = 0;
        int column = 0;
        int width = 0;  // the box's, at the default font (the date: all of it)
        int maxLength = 0;  // 0: the field's own (2, 2 and 4 for the date, the mode column's for the mode)
        QString hint;  // on the caption
        int span = 1;  // the columns the box takes
    };
    // Where the captions stand: beside their boxes, each row on its own with
    // its fields in the order given (column and span do not count), or above
    // them in the grid's columns (the box in the next row).
    enum class Captions { Beside, Above };

    QsoFields(const QList<Place>& places, Captions captions, Letters letters, Choosing choosing, QWidget* parent,
              ReturnInLastField lastReturn = ReturnInLastField::BackToFirst);

    // The box where the user types the field (the date: its day box); null
    // where the window places no such field. The boxes have the object names
    // callField, ruzField, bandField, modeField, dayField, monthField,
    // yearField, qthField and statusField: tests find them by these.
    QWidget* box(QsoField field) const;
    // The DOK field's box, for what watches or mends its text.
    QLineEdit* dokBox() const { return m_ui.dokField; }
    // Whether widget is one of the three boxes of the date.
    bool isDateBox(const QWidget* widget) const;

    // The text a field shows; the date as day/month/year, as typed.
    QString value(QsoField field) const;  // as shown, blanks and all
    // Shows a value without the checks and the moving on of typing.
    void setValue(QsoField field, const QString& value);
    // The QSO typed, each text without blanks before or after it.
    QsoInput typed() const;
    // Shows the QSO (and the status, where there is a status field) as a whole;
    // the field the user is in starts from what it shows now.
    void show(const QsoInput& qso, const QString& status = {});

    // What the field (band and mode together) held when it was entered.
    bool changedSinceEntered(QsoField field) const;
    void restoreEntryValue(QsoField field);

    // The program puts the focus in a field (a box of the date): the user
    // neither leaves the field he was in nor enters this one, which counts as entered.
    void putFocus(QWidget* box);
    void focusNext(QWidget* from);

signals:
    // The user came to a field, or left it (from that box of the date), moving among the fields.
    void entered(QsoField field);
    void left(QsoField field, QWidget* from);
    // A band or mode the field allows, typed, picked, stepped to or put back after a refusal.
    void choiceChanged(QsoField field);
    // Return in the last field, with ReturnInLastField::Finishes: the user is done with the QSO.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QsoField field;
        QList<QWidget*> widgets;  // the date: day, month and year
        QString entryValue;
    };
    Entry* entryOf(QsoField field);
    const Entry* entryOf(QsoField field) const;
    const Entry* entryOf(const QObject* widget) const;
    QList<QsoField> unitOf(QsoField field) const;  // band and mode are entered and put back together
    void enter(QsoField field);
    // accepted: every text the chooser takes (for the mode more than it offers).
    void chooserChanged(QsoField field, const QStringList& accepted);
    void dateBoxEdited(QLineEdit* box);

    struct Controls {
        QLineEdit* callField = nullptr;
        QLineEdit* dokField = nullptr;
        ui::Chooser* bandField = nullptr;
        ui::Chooser* modeField = nullptr;
        QLineEdit* dayField = nullptr;
        QLineEdit* monthField = nullptr;
        QLineEdit* yearField = nullptr;
        QLineEdit* qthField = nullptr;
        ui::Chooser* statusField = nullptr;  // only where it is placed
    };
    Controls m_ui;
    QList<Entry> m_fields;
    QList<QWidget*> m_tabOrder;
    Choosing m_choosing;
    ReturnInLastField m_lastReturn;
    std::optional<QsoField> m_entered;
    bool m_filling = false;
    bool m_programMovesFocus = false;
};

}  // namespace ruz
