#include "qsofields.h"

#include "kit/chooser.h"
#include "kit/dateboxes.h"
#include "kit/dialogs.h"
#include "kit/hintpanel.h"
#include "kit/designsize.h"
#include "kit/uppercase.h"
#include "schema.h"
#include "vocabulary.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ruz {

namespace {

const QStringList& statusItems()
{
    static const QStringList items{status::notConfirmed, status::confirmed, status::accredited};
    return items;
}

// What a chooser offers.
const QStringList& itemsOf(QsoField field)
{
    static const QStringList none;
    switch (field) {
    case QsoField::Band: return bandTextsAscending();
    case QsoField::Mode: return modeChoices();
    case QsoField::Status: return statusItems();
    default: return none;
    }
}

// What a chooser takes: what it offers, and for the mode every mode LOG keeps.
const QStringList& acceptedOf(QsoField field)
{
    return field == QsoField::Mode ? loggedModes() : itemsOf(field);
}

// The most characters a field takes where its place gives none.
int lengthOf(QsoField field)
{
    if (field != QsoField::Mode)
        return 0;
    static const TableDef& log = *findTable(table::log);
    return log.columns[size_t(log.columnIndex(QStringLiteral("modo")))].maxLength;
}

QString textOf(const QWidget* widget)
{
    if (const auto* chooser = qobject_cast<const QComboBox*>(widget))
        return chooser->currentText();
    // A widget that is no combo box is taken for a QLineEdit without a check, so a new kind of
    // field widget needs a branch of its own here and in setTextOf.
    return static_cast<const QLineEdit*>(widget)->text();
}

void setTextOf(QWidget* widget, const QString& text)
{
    if (auto* chooser = qobject_cast<ui::Chooser*>(widget))
        chooser->setText(text);
    else
        static_cast<QLineEdit*>(widget)->setText(text);
}

}  // namespace

// Tells a focus change caused by switching windows or by a popup from a real move between fields.
// The search boxes of the modification window use the same test.
bool focusCameBack(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

QsoFields::QsoFields(const QList<Place>& places, Captions captions, Letters letters, Choosing choosing, QWidget* parent,
                     ReturnInLastField lastReturn)
    : QFrame(parent), m_choosing(choosing), m_lastReturn(lastReturn)
{
    setObjectName(QStringLiteral("qsoFields"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(captions == Captions::Beside ? 8 : 2);
    // A box is as wide as designed at the window's font, and wide enough for its text.
    auto widthOf = [this](int designWidth, const QString& longest) {
        return std::max(ui::scaled(designWidth, font()), fontMetrics().horizontalAdvance(longest) + 14);
    };
    auto edit = [&](const QString& name, int maxLength, int width, const QString& longest) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setMaxLength(maxLength);
        field->setFixedWidth(widthOf(width, longest));
        return field;
    };
    auto capitals = [&](QLineEdit* field) {
        if (letters == Letters::AllCapitals) {
            field->setValidator(new ui::UpperCaseValidator(field));
        } else {
            connect(field, &QLineEdit::textEdited, field,
                    [field](const QString& typed) { ui::upperCaseTyped(*field, typed); });
        }
        return field;
    };
    auto chooser = [&](QsoField kind, const QString& name, int maxLength, int width) {
        auto* box = new ui::Chooser(itemsOf(kind), this);
        box->setObjectName(name);
        box->setMaxVisibleItems(int(itemsOf(kind).size()));
        box->lineEdit()->setMaxLength(maxLength > 0 ? maxLength : lengthOf(kind));
        box->setFixedWidth(std::max(ui::scaled(width, font()), box->minimumSizeHint().width()));
        connect(box, &QComboBox::editTextChanged, this, [this, kind] { chooserChanged(kind, acceptedOf(kind)); });
        return box;
    };

    int lastColumn = 0;
    QList<QHBoxLayout*> rows;
    for (const Place& at : places) {
        QList<QWidget*> widgets;
        QHBoxLayout* dateBoxes = nullptr;
        switch (at.field) {
        case QsoField::Call:
            widgets = {m_ui.callField = capitals(edit(QStringLiteral("callField"), at.maxLength, at.width, {}))};
            break;
        case QsoField::Dok:
            widgets = {m_ui.dokField = capitals(edit(QStringLiteral("ruzField"), at.maxLength, at.width, {}))};
            break;
        case QsoField::Qth:
            widgets = {m_ui.qthField = capitals(edit(QStringLiteral("qthField"), at.maxLength, at.width, {}))};
            break;
        case QsoField::Band:
            widgets = {m_ui.bandField = chooser(at.field, QStringLiteral("bandField"), at.maxLength, at.width)};
            break;
        case QsoField::Mode:
            widgets = {m_ui.modeField = chooser(at.field, QStringLiteral("modeField"), at.maxLength, at.width)};
            m_ui.modeField->setValidator(new ui::UpperCaseValidator(m_ui.modeField));
            break;
        case QsoField::Status:
            widgets = {m_ui.statusField = chooser(at.field, QStringLiteral("statusField"), 1, at.width)};
            m_ui.statusField->setValidator(new ui::UpperCaseValidator(m_ui.statusField));
            break;
        case QsoField::Date: {
            // Designed as 28, 8, 28, 8 and 48 pixels with 2 between.
            m_ui.dayField = edit(QStringLiteral("dayField"), 2, 28 * at.width / 128, QStringLiteral("88"));
            m_ui.monthField = edit(QStringLiteral("monthField"), 2, 28 * at.width / 128, QStringLiteral("88"));
            m_ui.yearField = edit(QStringLiteral("yearField"), 4, 48 * at.width / 128, QStringLiteral("8888"));
            auto* date = new QHBoxLayout;
            date->setSpacing(2);
            date->addWidget(m_ui.dayField);
            date->addWidget(new QLabel(QStringLiteral("/"), this));
            date->addWidget(m_ui.monthField);
            date->addWidget(new QLabel(QStringLiteral("/"), this));
            date->addWidget(m_ui.yearField);
            date->addStretch();
            dateBoxes = date;
            widgets = {m_ui.dayField, m_ui.monthField, m_ui.yearField};
            // The day is named by the date's label, the month and the year by their own names.
            m_ui.monthField->setAccessibleName(tr("Month"));
            m_ui.yearField->setAccessibleName(tr("Year"));
            for (QLineEdit* dateBox : {m_ui.dayField, m_ui.monthField, m_ui.yearField}) {
                // Typed keys are refused with a beep below; pasted and dropped text is held to digits here.
                ui::holdToDigits(*dateBox);
                // Only what the user types or pastes is checked: a date shown or put back from code is not.
                connect(dateBox, &QLineEdit::textEdited, this, [this, dateBox] { dateBoxEdited(dateBox); });
            }
            break;
        }
        }
        auto* caption = new QLabel(at.caption, this);
        caption->setBuddy(widgets.first());
        if (!at.hint.isEmpty())
            ui::applyHint(caption, at.hint);
        if (captions == Captions::Beside) {
            // Each row on its own: caption, box, caption, box, in the order given.
            while (rows.size() <= at.row) {
                rows << new QHBoxLayout;
                rows.last()->setSpacing(4);
                grid->addLayout(rows.last(), int(rows.size()) - 1, 0);
            }
            QHBoxLayout* row = rows[at.row];
            if (row->count() > 0)
                row->addSpacing(12);
            row->addWidget(caption);
            if (dateBoxes)
                row->addLayout(dateBoxes);
            else
                row->addWidget(widgets.first());
            lastColumn = 1;
        } else {
            grid->addWidget(caption, 2 * at.row, at.column);
            if (dateBoxes)
                grid->addLayout(dateBoxes, 2 * at.row + 1, at.column, 1, at.span);
            else
                grid->addWidget(widgets.first(), 2 * at.row + 1, at.column, 1, at.span, Qt::AlignLeft);
            lastColumn = std::max(lastColumn, at.column + at.span);
        }
        m_fields.append({at.field, widgets, QString()});
        m_tabOrder += widgets;
    }
    // What room the fields get beyond their own stays right of them.
    for (QHBoxLayout* row : std::as_const(rows))
        row->addStretch();
    grid->setColumnStretch(lastColumn, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    for (int i = 0; i + 1 < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i], m_tabOrder[i + 1]);
    for (QWidget* widget : m_tabOrder)
        widget->installEventFilter(this);
    if (m_choosing == Choosing::MovesOnWhenWhole) {
        // A pick from the list is a whole band or mode: on to the next field. A step with an arrow key or the wheel is no pick.
        for (ui::Chooser* box : {m_ui.bandField, m_ui.modeField}) {
            if (box)
                connect(box, &ui::Chooser::picked, this, [this, box] { focusNext(box); });
        }
    }
}

const QsoFields::Entry* QsoFields::entryOf(QsoField field) const
{
    const auto found = std::find_if(m_fields.begin(), m_fields.end(),
                                    [&](const Entry& entry) { return entry.field == field; });
    return found == m_fields.end() ? nullptr : &*found;
}

QsoFields::Entry* QsoFields::entryOf(QsoField field)
{
    const auto found = std::find_if(m_fields.begin(), m_fields.end(),
                                    [&](const Entry& entry) { return entry.field == field; });
    return found == m_fields.end() ? nullptr : &*found;
}

// Finds the field a widget belongs to. The result is null for a widget outside the fields and for
// a null pointer, so a focus widget can be passed unchecked.
const QsoFields::Entry* QsoFields::entryOf(const QObject* widget) const
{
    for (const Entry& entry : m_fields) {
        if (entry.widgets.contains(widget))
            return &entry;
    }
    return nullptr;
}

// Band and mode are kept as one unit: entering either records both, a change to either counts for
// both, and a restore puts both back.
QList<QsoField> QsoFields::unitOf(QsoField field) const
{
    if (field == QsoField::Band || field == QsoField::Mode)
        return {QsoField::Band, QsoField::Mode};
    return {field};
}

// ----------------------------------------------------------------- values

QString QsoFields::value(QsoField field) const
{
    const Entry* entry = entryOf(field);
    if (!entry)
        return {};
    // The parts of a date are joined with slashes, as in 5/3/2009; three empty boxes give "//".
    // setValue splits the text in the same way, so what is read here can be put back.
    QStringList parts;
    for (const QWidget* widget : entry->widgets)
        parts << textOf(widget);
    return parts.join('/');
}

void QsoFields::setValue(QsoField field, const QString& value)
{
    Entry* entry = entryOf(field);
    if (!entry)
        return;
    // Filling is no typing: no checks, no moving on.
    const bool filling = m_filling;
    // The former state is restored at the end rather than set to false, so a nested call does not
    // end the filling of the call around it.
    m_filling = true;
    // Only a field with several widgets is split, so a callsign such as one ending in /P stays
    // whole. A missing part empties its box: 5/3 leaves the year blank.
    const QStringList parts = entry->widgets.size() > 1 ? value.split('/') : QStringList{value};
    for (qsizetype i = 0; i < entry->widgets.size(); ++i)
        setTextOf(entry->widgets[i], parts.value(i));
    m_filling = filling;
}

QWidget* QsoFields::box(QsoField field) const
{
    const Entry* entry = entryOf(field);
    return entry ? entry->widgets.first() : nullptr;
}

bool QsoFields::isDateBox(const QWidget* widget) const
{
    return widget && (widget == m_ui.dayField || widget == m_ui.monthField || widget == m_ui.yearField);
}

QsoInput QsoFields::typed() const
{
    return QsoInput{m_ui.callField->text(),        m_ui.dokField->text(), m_ui.bandField->currentText(),
                    m_ui.modeField->currentText(), m_ui.dayField->text(), m_ui.monthField->text(),
                    m_ui.yearField->text(),        m_ui.qthField->text()}
        .trimmed();
}

void QsoFields::show(const QsoInput& qso, const QString& status)
{
    setValue(QsoField::Call, qso.call);
    setValue(QsoField::Dok, qso.ruz);
    setValue(QsoField::Band, qso.band);
    setValue(QsoField::Mode, qso.mode);
    setValue(QsoField::Date, QStringList{qso.day, qso.month, qso.year}.join('/'));
    setValue(QsoField::Qth, qso.loc);
    setValue(QsoField::Status, status);
    // Another QSO, or the one written anew: the field the user is in starts from what it shows now.
    m_entered.reset();
    if (const Entry* now = entryOf(window()->focusWidget())) {
        m_entered = now->field;
        for (QsoField field : unitOf(now->field))
            entryOf(field)->entryValue = value(field);
    }
}

bool QsoFields::changedSinceEntered(QsoField field) const
{
    const QList<QsoField> unit = unitOf(field);
    return std::any_of(unit.begin(), unit.end(),
                       [&](QsoField f) { return entryOf(f) && value(f) != entryOf(f)->entryValue; });
}

void QsoFields::restoreEntryValue(QsoField field)
{
    // The texts go back through setValue, so the restored band or mode is not checked and the
    // focus does not move on.
    for (QsoField f : unitOf(field)) {
        if (const Entry* entry = entryOf(f))
            setValue(f, entry->entryValue);
    }
}

// ------------------------------------------------------- band, mode, status

void QsoFields::chooserChanged(QsoField field, const QStringList& accepted)
{
    if (m_filling)
        return;
    auto* chooser = static_cast<ui::Chooser*>(entryOf(field)->widgets.first());
    const QString text = chooser->currentText();
    const qsizetype beginning = std::count_if(accepted.begin(), accepted.end(),
                                              [&](const QString& item) { return item.startsWith(text); });
    if (beginning == 0) {
        ui::Dialogs::instance().message(tr("The value %1 is not allowed!").arg(text), window());
        setValue(field, entryOf(field)->entryValue);
        emit choiceChanged(field);
        return;
    }
    emit choiceChanged(field);
    // A whole band or mode that begins no other the chooser takes ("7", not "14" of "144"; FT8, not
    // OLIVIA of "OLIVIA 8/250") moves on by itself.
    if (m_choosing == Choosing::MovesOnWhenWhole && field != QsoField::Status && accepted.contains(text)
        && beginning == 1 && chooser->hasFocus() && !chooser->isStepping())
        focusNext(chooser);
}

// ----------------------------------------------------------------- date

void QsoFields::dateBoxEdited(QLineEdit* box)
{
    bool complete = false;
    if (box == m_ui.dayField)
        complete = ui::dayOrMonthAccepted(*box, 31, tr("Invalid Day!"), window());
    else if (box == m_ui.monthField)
        complete = ui::dayOrMonthAccepted(*box, 12, tr("Invalid Month!"), window());
    else
        complete = box->text().size() == 4;
    if (complete)
        focusNext(box);
}

// ---------------------------------------------------------------- focus

void QsoFields::focusNext(QWidget* from)
{
    // The remainder wraps round: with nine widgets the last has index 8, and 9 % 9 gives 0, the
    // first. The Tab reason makes a line edit select its text and counts as a real move, so the
    // field is left and the next one entered.
    m_tabOrder[(m_tabOrder.indexOf(from) + 1) % m_tabOrder.size()]->setFocus(Qt::TabFocusReason);
}

// Moves the focus without leaving or entering a field, then marks the field as entered but keeps
// its old entry value. After a refused date this matters: if the refused text became the entry
// value, leaving it untouched would look like no change and it would not be checked again.
void QsoFields::putFocus(QWidget* widget)
{
    m_programMovesFocus = true;
    widget->setFocus(Qt::OtherFocusReason);
    m_programMovesFocus = false;
    if (const Entry* entry = entryOf(widget))
        m_entered = entry->field;
}

void QsoFields::enter(QsoField field)
{
    m_entered = field;
    // The entry values are recorded before the signal, so a listener can already compare with them
    // or restore them.
    for (QsoField f : unitOf(field))
        entryOf(f)->entryValue = value(f);
    emit entered(field);
}

bool QsoFields::eventFilter(QObject* watched, QEvent* event)
{
    const Entry* entry = entryOf(watched);
    if (!entry)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        if (m_programMovesFocus)
            break;
        // A move to the field enters it; coming back to it from a message box,
        // a list or another window does not, and within the date the date stays entered.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (entry->field != m_entered || (entry->field != QsoField::Date && !focusCameBack(reason)))
            enter(entry->field);
        break;
    }
    case QEvent::FocusOut: {
        // Off to a message box, a list or another window: the field is not left.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (m_programMovesFocus || focusCameBack(reason) || entry->field != m_entered)
            break;
        // The date is left when the focus leaves all three of its boxes.
        if (entry->widgets.contains(QApplication::focusWidget()))
            break;
        const QsoField field = entry->field;
        m_entered.reset();
        emit left(field, static_cast<QWidget*>(watched));
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_tabOrder.last() && m_lastReturn == ReturnInLastField::Finishes)
                emit finished();
            else
                focusNext(static_cast<QWidget*>(watched));  // from the last field back to the first
            return true;
        }
        // Digits only in the date boxes and the band; 1.8 and 3.5 come from the list.
        const bool digitsOnly = entry->field == QsoField::Date || entry->field == QsoField::Band;
        if (digitsOnly && ui::refusesKeyInDigitBox(*key)) {
            QApplication::beep();
            return true;
        }
        break;
    }
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace ruz
