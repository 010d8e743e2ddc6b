#include "modifywindow.h"

#include "data/logbooksession.h"
#include "kit/bordericons.h"
#include "kit/chooser.h"
#include "kit/dateboxes.h"
#include "kit/dbgrid.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/placedlabel.h"
#include "kit/sounds.h"
#include "kit/uppercase.h"
#include "mainwindow/mainwindow.h"
#include "program/program.h"
#include "qsodate.h"
#include "schema.h"
#include "statusviewpanel.h"
#include "vocabulary.h"
#include "kit/errorreport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace ruz {

namespace {

const QString silver = QStringLiteral("background: #c0c0c0;");
const QString white = QStringLiteral("background: #ffffff;");
const QStringList statusItems{status::notConfirmed, status::confirmed, status::accredited};

// What each field held when it last received the focus; kept from one
// opening of the window to the next.
struct EntryValues {
    QString call, ruz, band, mode, date, loc, status;
};
EntryValues entry;

enum class Case { AsTyped, Upper, UpperWhenTyped };

QLineEdit* edit(QWidget* parent, const QString& name, int maxLength, Case letters, const QRect& place)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    if (letters == Case::Upper)
        field->setValidator(new ui::UpperCaseValidator(field));
    // A stored value is shown as it is, so that writing the QSO never changes
    // the letters of a field the user did not touch; what is typed becomes upper case.
    if (letters == Case::UpperWhenTyped)
        QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& typed) { ui::upperCaseTyped(*field, typed); });
    field->setGeometry(place);
    return field;
}

ui::Chooser* chooser(QWidget* parent, const QString& name, const QStringList& items, int maxLength, const QRect& place)
{
    auto* box = new ui::Chooser(items, parent);
    box->setObjectName(name);
    box->setMaxVisibleItems(items.size());
    box->lineEdit()->setMaxLength(maxLength);
    box->setGeometry(place);
    return box;
}

QPushButton* flatButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setAutoDefault(false);  // Return belongs to the fields
    button->setGeometry(place);
    return button;
}

// The most characters LOG keeps in a column: a field never cuts a stored value.
int logLength(const QString& column)
{
    const TableDef* log = findTable(QStringLiteral("LOG"));
    const int index = log ? log->columnIndex(column) : -1;
    return index < 0 ? 32767 : log->columns[size_t(index)].maxLength;
}

bool beginsAnItem(const QString& text, const QStringList& items)
{
    return std::any_of(items.begin(), items.end(), [&](const QString& item) { return item.startsWith(text); });
}

}  // namespace

ModifyWindow::ModifyWindow(Program& program, QWidget* parent)
    : QDialog(parent),
      m_program(program),
      m_modification(program.session())
{
    setObjectName(QStringLiteral("TForm8"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    setWindowTitle(QStringLiteral("Modify QSOs"));
    setFixedSize(560, 400);
    LogbookSession& session = program.session();

    modCall = flatButton(this, QStringLiteral("modCall"), QStringLiteral("Modify by &Call"), {10, 8, 130, 26});
    Edicall = edit(this, QStringLiteral("Edicall"), logLength(QStringLiteral("call")), Case::Upper, {145, 10, 120, 24});
    ModRUZ = flatButton(this, QStringLiteral("ModRUZ"), QStringLiteral("Modify by &RUZ"), {290, 8, 130, 26});
    Edidok = edit(this, QStringLiteral("Edidok"), maxRuzLength, Case::Upper, {425, 10, 120, 24});
    Labcall = ui::placedLabel(this, QStringLiteral("Write the Call to modify or select in the grid"), {10, 38, 400, 18});
    Labcall->setObjectName(QStringLiteral("Labcall"));
    Labdok = ui::placedLabel(this, QStringLiteral("Write the RUZ to modify or select in the grid"), {10, 38, 400, 18});
    Labdok->setObjectName(QStringLiteral("Labdok"));

    DBGBand = new ui::DbGrid(this);
    DBGBand->setObjectName(QStringLiteral("DBGBand"));
    DBGBand->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    DBGBand->bind(session.logSource, {{"RUZ", "RUZ", 55},
                               {"CALL", "CALL", 90},
                               {"BANDA", "MHz", 40},
                               {"MODO", "MODO", 45},
                               {"DATA", "DATE", 82},
                               {"CONF", "Cf", 26},
                               {"LOC", "LOC", 173}});
    DBGBand->setGeometry(10, 58, 540, 168);

    Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::StyledPanel);
    Panel6->setFocusPolicy(Qt::ClickFocus);  // Exit puts the focus here, so that the field being edited is left
    Panel6->setGeometry(10, 232, 540, 118);
    call = edit(Panel6, QStringLiteral("call"), logLength(QStringLiteral("call")), Case::UpperWhenTyped, {10, 28, 110, 24});
    ui::placedLabel(Panel6, QStringLiteral("Callsign"), {10, 8, 110, 18}, call);
    ruz = edit(Panel6, QStringLiteral("ruz"), logLength(QStringLiteral("ruz")), Case::UpperWhenTyped, {130, 28, 80, 24});
    ui::placedLabel(Panel6, QStringLiteral("RUZ"), {130, 8, 80, 18}, ruz);
    mhz = chooser(Panel6, QStringLiteral("mhz"), bandTextsAscending(), 3, {220, 28, 66, 24});
    ui::placedLabel(Panel6, QStringLiteral("Mhz"), {220, 8, 60, 18}, mhz);
    modo = chooser(Panel6, QStringLiteral("modo"), modes(), 4, {296, 28, 76, 24});
    ui::placedLabel(Panel6, QStringLiteral("Mode"), {296, 8, 60, 18}, modo);
    Ged = edit(Panel6, QStringLiteral("Ged"), 2, Case::AsTyped, {384, 28, 28, 24});
    auto* dateLabel = ui::placedLabel(Panel6, QStringLiteral("Date (dd/mm/yyyy)"), {384, 8, 140, 18}, Ged);
    applyHint(dateLabel, QStringLiteral("Click per scegliere la data"));
    ui::placedLabel(Panel6, QStringLiteral("/"), {414, 31, 8, 18});
    Med = edit(Panel6, QStringLiteral("Med"), 2, Case::AsTyped, {422, 28, 28, 24});
    ui::placedLabel(Panel6, QStringLiteral("/"), {452, 31, 8, 18});
    Aed = edit(Panel6, QStringLiteral("Aed"), 4, Case::AsTyped, {460, 28, 48, 24});
    loc = edit(Panel6, QStringLiteral("loc"), logLength(QStringLiteral("loc")), Case::UpperWhenTyped, {10, 82, 280, 24});
    ui::placedLabel(Panel6, QStringLiteral("QTH"), {10, 62, 80, 18}, loc);
    status = chooser(Panel6, QStringLiteral("status"), statusItems, 1, {300, 82, 50, 24});
    ui::placedLabel(Panel6, QStringLiteral("Status"), {300, 62, 60, 18}, status);

    Labsaved = ui::placedLabel(this, QStringLiteral("Data have been saved"), {10, 360, 250, 24});
    Labsaved->setObjectName(QStringLiteral("Labsaved"));
    Labsaved->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1200);
    connect(Timer1, &QTimer::timeout, this, &ModifyWindow::Timer1Timer);
    SpeedButton1 = flatButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("E&xit"), {450, 358, 100, 30});
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QPushButton::clicked, this, &ModifyWindow::SpeedButton1Click);

    m_tabOrder = {call, ruz, mhz, modo, Ged, Med, Aed, loc, status};
    for (int i = 0; i + 1 < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i], m_tabOrder[i + 1]);
    for (QWidget* field : m_tabOrder)
        field->installEventFilter(this);
    for (QWidget* box : {Edicall, Edidok})
        box->installEventFilter(this);
    // Typed keys are filtered with a beep; pasted text is held to digits here.
    for (QLineEdit* dateBox : {Ged, Med, Aed})
        ui::holdToDigits(*dateBox);
    modo->setValidator(new ui::UpperCaseValidator(modo));
    status->setValidator(new ui::UpperCaseValidator(status));

    connect(modCall, &QPushButton::clicked, this, [this] { modCallClick(modCall); });
    connect(ModRUZ, &QPushButton::clicked, this, [this] { modCallClick(ModRUZ); });
    connect(Edicall, &QLineEdit::textChanged, this, &ModifyWindow::EdicallChange);
    connect(Edidok, &QLineEdit::textChanged, this, &ModifyWindow::EdidokChange);
    connect(DBGBand, &QAbstractItemView::clicked, this, &ModifyWindow::DBGBandCellClick);
    connect(mhz, &QComboBox::editTextChanged, this, &ModifyWindow::mhzChange);
    connect(modo, &QComboBox::editTextChanged, this, &ModifyWindow::modoChange);
    connect(status, &QComboBox::editTextChanged, this, &ModifyWindow::statusChange);
    // A pick from the list is a whole band or mode: on to the next field. A step with an arrow key or the wheel is no pick.
    connect(mhz, &ui::Chooser::picked, this, [this] { modo->setFocus(Qt::TabFocusReason); });
    connect(modo, &ui::Chooser::picked, this, [this] { Ged->setFocus(Qt::TabFocusReason); });
    connect(Ged, &QLineEdit::textChanged, this, &ModifyWindow::GedChange);
    connect(Med, &QLineEdit::textChanged, this, &ModifyWindow::MedChange);
    connect(Aed, &QLineEdit::textChanged, this, &ModifyWindow::AedChange);
    // What the fields show is the highlighted row of the grid, also while they cannot be edited.
    connect(&session.log, &db::TableDataset::currentChanged, this, &ModifyWindow::showGridRow);
}

void ModifyWindow::showEvent(QShowEvent* event)
{
    ui::centreOnScreen(*this);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void ModifyWindow::reject()
{
    // Escape does not close the window; Exit does, after writing what is pending.
    if (m_closing)
        QDialog::reject();
}

// ------------------------------------------------------------------ show

void ModifyWindow::FormShow()
{
    LogbookSession& session = m_program.session();
    m_enteredField = nullptr;
    m_dateEntryHeld = false;
    Labsaved->hide();
    Timer1->stop();
    Labcall->hide();
    Labdok->hide();
    DBGBand->setEnabled(false);
    Panel6->setEnabled(false);
    ui::reportingDbErrors(this, [&] {
        showGridRow();
        entry.band = mhz->currentText();
        entry.mode = modo->currentText();
        session.log.setOrder(QStringLiteral("call"));
        for (db::TableDataset* dataset : {&session.log, &session.bandDataset, &session.modeDataset})
            dataset->setFiltered(false);
    });
    for (QLineEdit* box : {Edicall, Edidok}) {
        const QSignalBlocker quiet(box);
        box->clear();
        box->setStyleSheet(silver);
        box->setEnabled(false);
    }
    modCall->setEnabled(true);
    ModRUZ->setEnabled(true);
}

void ModifyWindow::showGridRow()
{
    db::TableDataset& log = m_program.session().log;
    std::optional<StoredQso> qso;
    ui::reportingDbErrors(this, [&] {
        if (log.isOpen() && !log.atEnd())
            qso = StoredQso::read(m_program.session(), log.currentId());
    });
    fillFields(qso.value_or(StoredQso{}));
}

void ModifyWindow::fillFields(const StoredQso& qso)
{
    m_qso = qso;
    // Filling is no typing: no checks, no moving on.
    m_filling = true;
    call->setText(qso.call);
    ruz->setText(qso.ruz);
    mhz->setText(qso.band);
    modo->setText(qso.mode);
    Ged->setText(qso.day);
    Med->setText(qso.month);
    Aed->setText(qso.year);
    loc->setText(qso.loc);
    status->setText(qso.status);
    m_filling = false;
    // Another QSO, or the one written anew: the field the user is in starts from what it shows now.
    if (m_enteredField && Panel6->isAncestorOf(m_enteredField))
        m_enteredField = nullptr;
    m_dateEntryHeld = false;
    if (QWidget* now = focusWidget(); now && Panel6->isAncestorOf(now))
        enterField(now);
}

StoredQso ModifyWindow::typedQso() const
{
    StoredQso qso;
    qso.id = m_qso.id;
    qso.call = call->text().trimmed();
    qso.ruz = ruz->text().trimmed();
    qso.band = mhz->currentText();
    qso.mode = modo->currentText();
    qso.day = Ged->text();
    qso.month = Med->text();
    qso.year = Aed->text();
    qso.loc = loc->text();
    qso.status = status->currentText();
    return qso;
}

QString ModifyWindow::typedDate() const
{
    return Ged->text() + Med->text() + Aed->text();
}

// ---------------------------------------------------------------- search

void ModifyWindow::modCallClick(QAbstractButton* sender)
{
    const bool byCall = sender == modCall;
    Edicall->setEnabled(byCall);
    Edicall->setStyleSheet(byCall ? white : silver);
    Edidok->setEnabled(!byCall);
    Edidok->setStyleSheet(byCall ? silver : white);
    Labcall->setVisible(byCall);
    Labdok->setVisible(!byCall);
    (byCall ? Edicall : Edidok)->setFocus(Qt::OtherFocusReason);
    ui::reportingDbErrors(this, [&] {
        m_program.session().log.first();
    });
    Panel6->setEnabled(false);
    DBGBand->setEnabled(true);
    for (QLineEdit* box : {Edicall, Edidok}) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
}

void ModifyWindow::searchBoxEnter(const QString& order)
{
    Timer1->stop();
    LogbookSession& session = m_program.session();
    ui::reportingDbErrors(this, [&] {
        if (session.log.order().compare(order, Qt::CaseInsensitive) != 0)  // reading a long LOG anew only when needed
            session.log.setOrder(order);
        for (db::TableDataset* dataset : {&session.log, &session.bandDataset, &session.modeDataset})
            dataset->setFiltered(false);
    });
}

void ModifyWindow::EdicallEnter()
{
    searchBoxEnter(QStringLiteral("call"));
}

void ModifyWindow::EdidokEnter()
{
    searchBoxEnter(QStringLiteral("ruz"));
}

void ModifyWindow::EdicallChange()
{
    search(Edicall, QStringLiteral("call"));
}

void ModifyWindow::EdidokChange()
{
    search(Edidok, QStringLiteral("ruz"));
}

void ModifyWindow::search(QLineEdit* box, const QString& column)
{
    db::TableDataset& log = m_program.session().log;
    const QString text = box->text().trimmed();
    try {
        if (text.isEmpty()) {
            log.first();
            Panel6->setEnabled(false);
            return;
        }
        if (!log.locate(column, {text}, true)) {
            Panel6->setEnabled(false);
            return;
        }
        showCurrentQso();
        Panel6->setEnabled(true);
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this);
    }
}

void ModifyWindow::showCurrentQso()
{
    LogbookSession& session = m_program.session();
    const std::optional<StoredQso> qso = StoredQso::read(session, session.log.currentId());
    if (!qso)
        return;
    fillFields(*qso);
    // The band and mode datasets stand on the QSO's rows of its tables, or on their first rows.
    const auto standOn = [&](db::TableDataset& dataset, const QString& table) {
        dataset.switchTable(table);
        if (!dataset.locate(QStringLiteral("num"), {qso->id}))
            dataset.first();
    };
    if (const auto code = bandCode(qso->band))
        standOn(session.bandDataset, bandTable(*code));
    if (isMode(qso->mode))
        standOn(session.modeDataset, modeTable(qso->mode));
    entry.band = qso->band;
    entry.mode = qso->mode;
}

void ModifyWindow::DBGBandCellClick(const QModelIndex& index)
{
    QLineEdit* box = Edicall->isEnabled() ? Edicall : Edidok->isEnabled() ? Edidok : nullptr;
    if (!box || !index.isValid())
        return;
    Timer1->stop();
    db::TableDataset& log = m_program.session().log;
    ui::reportingDbErrors(this, [&] {
        const int row = index.row();
        for (QLineEdit* searchBox : {Edicall, Edidok}) {
            const QSignalBlocker quiet(searchBox);
            searchBox->clear();
        }
        log.moveTo(row);
        box->setText(log.field(box == Edicall ? QStringLiteral("call") : QStringLiteral("ruz")).asText());  // searches
        // The search finds the first QSO of that callsign or RUZ; the one clicked is meant.
        log.moveTo(row);
        showCurrentQso();
        Panel6->setEnabled(true);
    });
}

// ------------------------------------------------- entering and leaving

void ModifyWindow::callEnter(QWidget* field)
{
    if (field == call)
        entry.call = call->text();
    else if (field == ruz)
        entry.ruz = ruz->text();
    else if (field == loc)
        entry.loc = loc->text();
    else if (field == status)
        entry.status = status->currentText();
    else if (field == mhz || field == modo) {
        entry.band = mhz->currentText();
        entry.mode = modo->currentText();
    } else if (!m_dateEntryHeld) {
        // The date's entry value stays while the user moves among its boxes and after a refused date.
        entry.date = typedDate();
        m_dateEntryHeld = true;
    }
}

void ModifyWindow::callExit(QWidget* field)
{
    const bool dateBox = field == Ged || field == Med || field == Aed;
    bool changed = false;
    if (field == call)
        changed = call->text() != entry.call;
    else if (field == ruz)
        changed = ruz->text() != entry.ruz;
    else if (field == loc)
        changed = loc->text() != entry.loc;
    else if (field == status)
        changed = status->currentText() != entry.status;
    else if (dateBox)
        changed = typedDate() != entry.date;
    const bool written = !changed || write(field);
    if (dateBox && written)
        m_dateEntryHeld = false;
}

void ModifyWindow::mhzExit()
{
    if (mhz->currentText() != entry.band || modo->currentText() != entry.mode)
        write(mhz);
}

void ModifyWindow::restoreEntryValue(QWidget* field)
{
    m_filling = true;
    if (field == call)
        call->setText(entry.call);
    else if (field == ruz)
        ruz->setText(entry.ruz);
    else if (field == loc)
        loc->setText(entry.loc);
    else if (field == status)
        status->setText(entry.status);
    else if (field == mhz || field == modo) {
        mhz->setText(entry.band);
        modo->setText(entry.mode);
    } else {
        Ged->setText(entry.date.mid(0, 2));
        Med->setText(entry.date.mid(2, 2));
        Aed->setText(entry.date.mid(4));
    }
    m_filling = false;
}

bool ModifyWindow::write(QWidget* field)
{
    if (m_qso.id == 0)
        return true;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    const StoredQso qso = typedQso();
    try {
        if (const auto refusal = m_modification.refusal(qso)) {
            QApplication::beep();
            dialogs.message(*refusal, this);
            if (isDateBox(field)) {
                // A date is mended where it was typed: the text stays, the focus goes back to it.
                m_enteredField = Ged;
                field->setFocus(Qt::OtherFocusReason);
            } else {
                restoreEntryValue(field);
            }
            return false;
        }
        m_modification.save(qso);
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this, QStringLiteral("The change was not saved."));
        restoreEntryValue(field);
        return false;
    }
    try {
        m_modification.showSaved(m_qso, qso);
        showCurrentQso();
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this, QStringLiteral("The change was saved, but the lists could not be read again."));
    }
    savedNotice();
    return true;
}

void ModifyWindow::savedNotice()
{
    Labsaved->show();
    Timer1->start();
    if (m_program.session().soundsOn)
        ui::playSound(QStringLiteral("saved.wav"));
}

void ModifyWindow::Timer1Timer()
{
    Labsaved->hide();
    Timer1->stop();
}

// ---------------------------------------------------------- value checks

bool ModifyWindow::chooserAllows(ui::Chooser* chooser, const QStringList& items, QWidget* next, const QString& entryValue)
{
    if (m_filling)
        return true;
    const QString text = chooser->currentText();
    if (!beginsAnItem(text, items)) {
        ui::Dialogs::instance().message(QStringLiteral("The value %1 is not allowed!").arg(text), this);
        m_filling = true;
        chooser->setText(entryValue);
        m_filling = false;
        return false;
    }
    // A whole item that begins no other ("7", not "14" of "144") moves on by itself.
    const qsizetype beginning = std::count_if(items.begin(), items.end(), [&](const QString& item) { return item.startsWith(text); });
    if (next && items.contains(text) && beginning == 1 && chooser->hasFocus() && !chooser->isStepping())
        next->setFocus(Qt::TabFocusReason);
    return true;
}

void ModifyWindow::mhzChange()
{
    chooserAllows(mhz, bandTextsAscending(), modo, entry.band);
}

void ModifyWindow::modoChange()
{
    chooserAllows(modo, modes(), Ged, entry.mode);
}

void ModifyWindow::statusChange()
{
    chooserAllows(status, statusItems, nullptr, entry.status);
}

// ------------------------------------------------------------- date boxes

void ModifyWindow::dateBoxChange(QLineEdit* box, int highest, const QString& message)
{
    if (dateEditing() && !m_filling && ui::dayOrMonthAccepted(*box, highest, message, this))
        focusNext(box);
}

void ModifyWindow::GedChange()
{
    dateBoxChange(Ged, 31, QStringLiteral("Invalid Day!"));
}

void ModifyWindow::MedChange()
{
    dateBoxChange(Med, 12, QStringLiteral("Invalid Month!"));
}

void ModifyWindow::AedChange()
{
    if (dateEditing() && !m_filling && Aed->text().size() == 4)
        focusNext(Aed);
}

// ------------------------------------------------------------------ keys

void ModifyWindow::focusNext(QWidget* from)
{
    if (from == status) {
        call->setFocus(Qt::TabFocusReason);
        return;
    }
    m_tabOrder[(m_tabOrder.indexOf(from) + 1) % m_tabOrder.size()]->setFocus(Qt::TabFocusReason);
}

bool ModifyWindow::keyPress(QWidget* field, QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (field == Edicall || field == Edidok) {
            if (Panel6->isEnabled())
                call->setFocus(Qt::TabFocusReason);  // from the search to the QSO found
        } else {
            focusNext(field);
        }
        return true;
    }
    const bool digitsOnly = field == Ged || field == Med || field == Aed || field == mhz;
    if (digitsOnly && ui::refusesKeyInDigitBox(*key)) {
        QApplication::beep();
        return true;
    }
    return false;
}

QWidget* ModifyWindow::fieldOf(QWidget* widget) const
{
    return isDateBox(widget) ? Ged : widget;
}

bool ModifyWindow::isDateBox(const QWidget* widget) const
{
    return widget == Ged || widget == Med || widget == Aed;
}

bool ModifyWindow::dateEditing() const
{
    return isDateBox(focusWidget());
}

void ModifyWindow::enterField(QWidget* widget)
{
    // Coming back to the field last entered (from a message box, a list or
    // another window, which may hand the focus back with any reason) is not entering it.
    QWidget* field = fieldOf(widget);
    if (field == m_enteredField)
        return;
    m_enteredField = field;
    if (widget == Edicall)
        EdicallEnter();
    else if (widget == Edidok)
        EdidokEnter();
    else
        callEnter(widget);
}

void ModifyWindow::leaveField(QWidget* widget)
{
    // Only the field entered is left; the date is left when the focus leaves all three of its boxes.
    if (fieldOf(widget) != m_enteredField || (isDateBox(widget) && dateEditing()))
        return;
    m_enteredField = nullptr;
    if (widget == Edicall || widget == Edidok)
        return;
    if (widget == mhz || widget == modo)
        mhzExit();
    else
        callExit(widget);
}

bool ModifyWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        enterField(field);
        break;
    case QEvent::FocusOut: {
        // Off to a message box, a list or another window: the field is not left.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaveField(field);
        break;
    }
    case QEvent::KeyPress:
        if (keyPress(field, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------ exit

void ModifyWindow::SpeedButton1Click()
{
    // The field being edited is left, so that its change is written; a
    // refused date keeps the window open, the focus in the date.
    if (Panel6->isEnabled() && Panel6->isAncestorOf(focusWidget())) {
        Panel6->setFocus(Qt::OtherFocusReason);
        if (dateEditing())
            return;
    }
    Timer1->stop();
    LogbookSession& session = m_program.session();
    StatusViewPanel& views = *m_program.mainWindow().statusViewPanel();
    const QString code = bandCode(mhz->currentText()).value_or(views.shownBandCode());
    views.showBandView(code);
    views.pressButton(views.bandButton(code));
    ui::reportingDbErrors(this, [&] {
        session.log.setOrder(QStringLiteral("ruz"));
        for (db::TableDataset* dataset : {&session.log, &session.bandDataset, &session.modeDataset})
            dataset->setFiltered(true);
    });
    m_closing = true;
    accept();
}

}  // namespace ruz
