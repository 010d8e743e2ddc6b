#include "entrypanel.h"

#include "data/logbooksession.h"
#include "program/program.h"
#include "db/filter.h"
#include "dialogs/ruzlisteditor.h"
#include "kit/chooser.h"
#include "kit/dateboxes.h"
#include "kit/dbgrid.h"
#include "kit/dialogs.h"
#include "kit/placedlabel.h"
#include "kit/sounds.h"
#include "kit/uppercase.h"
#include "command.h"
#include "mainwindow.h"
#include "qsodate.h"
#include "qsostore.h"
#include "vocabulary.h"
#include "kit/errorreport.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ruz {

namespace {

constexpr int bandColumn = 3;  // of the entry RUZ grid
constexpr int modeColumn = 4;

QLabel* message(QWidget* parent, const QString& name, const QString& text, const QString& colour, const QRect& place)
{
    QLabel* shown = ui::placedLabel(parent, text, place);
    shown->setObjectName(name);
    shown->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colour));
    shown->hide();
    return shown;
}

QLineEdit* edit(QWidget* parent, const QString& name, int maxLength, bool upperCase, const QRect& place)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    if (upperCase)
        field->setValidator(new ui::UpperCaseValidator(field));
    field->setGeometry(place);
    return field;
}

ui::Chooser* chooser(QWidget* parent, const QString& name, const QStringList& items, int visible, int maxLength,
                     const QRect& place)
{
    auto* box = new ui::Chooser(items, parent);
    box->setObjectName(name);
    box->setMaxVisibleItems(visible);
    box->lineEdit()->setMaxLength(maxLength);
    box->setGeometry(place);
    return box;
}

bool isDigitOnlyField(const QObject* field, const EntryPanel& panel)
{
    return field == panel.Ged || field == panel.Med || field == panel.Aed || field == panel.mhz;
}

}  // namespace

EntryPanel::EntryPanel(Program& program, QWidget* parent) : QFrame(parent), m_program(program)
{
    setObjectName(QStringLiteral("PanelEntry"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    LogbookSession& session = program.session();

    ruz = edit(this, "ruz", maxRuzLength, true, {55, 10, 90, 24});
    ui::placedLabel(this, "&RUZ", {10, 13, 45, 18}, ruz);
    mhz = chooser(this, "mhz", bandTextsAscending(), 13, 3, {200, 10, 62, 24});
    ui::placedLabel(this, "&Mhz", {160, 13, 40, 18}, mhz);
    modo = chooser(this, "modo", modes(), 11, 6, {315, 10, 72, 24});
    modo->setValidator(new ui::UpperCaseValidator(modo));
    ui::placedLabel(this, "M&ode", {275, 13, 40, 18}, modo);
    call = edit(this, "call", 10, true, {75, 42, 110, 24});
    ui::placedLabel(this, "Ca&llsign", {10, 45, 65, 18}, call);
    Ged = edit(this, "Ged", 2, false, {330, 42, 28, 24});
    auto* dateLabel = ui::placedLabel(this, "D&ate (dd/mm/yyy)", {200, 45, 128, 18}, Ged);
    applyHint(dateLabel, QStringLiteral("Click to enter the date"));
    ui::placedLabel(this, "/", {360, 45, 8, 18});
    Med = edit(this, "Med", 2, false, {370, 42, 28, 24});
    ui::placedLabel(this, "/", {400, 45, 8, 18});
    Aed = edit(this, "Aed", 4, false, {410, 42, 48, 24});
    LOC = edit(this, "LOC", 30, true, {75, 74, 270, 24});
    ui::placedLabel(this, "Q&TH", {10, 77, 65, 18}, LOC);

    registra2 = new QPushButton(QStringLiteral("&Save"), this);
    registra2->setObjectName(QStringLiteral("registra2"));
    applyHint(registra2, QStringLiteral(" Registra i dati "));
    registra2->setFocusPolicy(Qt::NoFocus);
    registra2->setGeometry(360, 72, 90, 28);
    connect(registra2, &QPushButton::clicked, this, &EntryPanel::Registra1Click);

    ui::placedLabel(this, "UTC", {466, 10, 70, 18});
    labelUtc = ui::placedLabel(this, QString(), {540, 10, 55, 18});
    labelUtc->setObjectName(QStringLiteral("LabelUTC"));
    ui::placedLabel(this, "Local Time", {466, 30, 72, 18});
    labelLocal = ui::placedLabel(this, QString(), {540, 30, 55, 18});
    labelLocal->setObjectName(QStringLiteral("LabelLOC"));

    DOKDBG = new ui::DbGrid(this);
    DOKDBG->setObjectName(QStringLiteral("DOKDBG"));
    applyHint(DOKDBG, QStringLiteral("Double Click to edit"));
    DOKDBG->setFocusPolicy(Qt::ClickFocus);
    DOKDBG->bind(session.ruzSource,
                 {{"RUZ", "RUZ", 85, true, ui::CellInput::ReadOnly},
                  {"", "", 6},
                  {"DESCR", "NAME", 247, true, ui::CellInput::ReadOnly},
                  {"T14", "14", 25, true, ui::CellInput::Status},
                  {"SSB", "SSB", 35, true, ui::CellInput::Status}});
    DOKDBG->setGeometry(10, 108, 440, 128);
    connect(DOKDBG, &QAbstractItemView::clicked, this, &EntryPanel::DOKDBGCellClick);
    connect(DOKDBG, &QAbstractItemView::doubleClicked, this, &EntryPanel::DOKDBGDblClick);
    // Leaving the grid, from the grid or from a cell being edited, returns it to row mode.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (DOKDBG->datasetModel()->isEditable() && now && now != DOKDBG && !DOKDBG->isAncestorOf(now))
            DOKDBGExit();
    });

    callDBG = new ui::DbGrid(this);
    callDBG->setObjectName(QStringLiteral("callDBG"));
    callDBG->setFocusPolicy(Qt::NoFocus);
    // Every column within the grid's width, room left for its scroll bar.
    callDBG->bind(session.logSource, {{"RUZ", "RUZ", 46},
                               {"CALL", "CALL", 84},
                               {"DATA", "DATA", 78},
                               {"BANDA", "MHz", 39},
                               {"MODO", "MODE", 50},
                               {"LOC", "QTH", 217},
                               {"CONF", "Conf.", 42}});
    callDBG->setGeometry(10, 244, 578, 108);

    newRuz = message(this, "LabelNew", "NEW RUZ", "#c00000", {10, 356, 200, 20});
    confirmed = message(this, "LabelConfirmed", "RUZ Already confirmed", "#c00000", {10, 356, 250, 20});
    unknownRuz = message(this, "LabelUnknown", "This RUZ does not exists or typing error", "#c00000", {10, 378, 330, 20});
    pressReturn = message(this, "LabelAdd", "(Press 'Return' to add)", "#0000c0", {345, 378, 200, 20});

    m_tabOrder = {ruz, mhz, modo, call, Ged, Med, Aed, LOC};
    for (int i = 0; i + 1 < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i], m_tabOrder[i + 1]);
    for (QWidget* field : m_tabOrder)
        field->installEventFilter(this);
    // Typed keys are filtered below, with a beep; pasted and dropped text is held to digits here.
    for (QLineEdit* dateField : {Ged, Med, Aed})
        ui::holdToDigits(*dateField);

    connect(ruz, &QLineEdit::textChanged, this, &EntryPanel::ruzChange);
    connect(mhz, &QComboBox::editTextChanged, this, &EntryPanel::mhzChange);
    connect(modo, &QComboBox::editTextChanged, this, &EntryPanel::modoChange);
    connect(Ged, &QLineEdit::textChanged, this, &EntryPanel::GedChange);
    connect(Med, &QLineEdit::textChanged, this, &EntryPanel::MedChange);
    connect(Aed, &QLineEdit::textChanged, this, &EntryPanel::AedChange);
}

void EntryPanel::focusNextField(QWidget* from)
{
    m_tabOrder[(m_tabOrder.indexOf(from) + 1) % m_tabOrder.size()]->setFocus(Qt::TabFocusReason);
}

void EntryPanel::setSaveEnabled(bool enabled)
{
    m_program.mainWindow().save.setEnabled(enabled);
}

QsoInput EntryPanel::typedQso() const
{
    return {call->text(), ruz->text(), mhz->currentText(), modo->currentText(),
            Ged->text(),  Med->text(), Aed->text(),        LOC->text()};
}

void EntryPanel::startNewQso()
{
    LogbookSession& session = m_program.session();
    m_newQso = true;
    ui::reportingDbErrors(this, [&] {
        session.ruz.setFiltered(true);
        session.ruz.first();
        showBandColumn(QStringLiteral("14"));
        showModeColumn(QStringLiteral("SSB"));
        for (QLineEdit* field : {call, LOC, Ged, Med, Aed})
            field->clear();
        {
            // The choosers' own change handling has nothing to check yet.
            const QSignalBlocker quietBand(mhz);
            const QSignalBlocker quietMode(modo);
            mhz->setText(QStringLiteral("14"));
            modo->setText(QStringLiteral("SSB"));
        }
        ruz->clear();
        session.log.setFilterText(QStringLiteral("ruz=%1 and banda=%2 and modo=%3")
                                 .arg(db::quotedValue(ruz->text()), db::quotedValue(mhz->currentText()),
                                      db::quotedValue(modo->currentText())));
    });
    newRuz->hide();
    confirmed->hide();
    ruz->setFocus();
}

// ------------------------------------------------------------- RUZ field

void EntryPanel::ruzChange()
{
    if (!m_newQso)
        return;
    newRuz->hide();
    unknownRuz->hide();
    pressReturn->hide();
    db::TableDataset& doks = m_program.session().ruz;
    const QString text = ruz->text();
    try {
        if (text.isEmpty()) {
            doks.first();
            return;
        }
        setSaveEnabled(false);
        doks.first();
        const bool found = doks.locate(QStringLiteral("RUZ"), {text}, true);
        if (!found && text.size() > 2) {
            QApplication::beep();
            unknownRuz->show();
            pressReturn->show();
            return;
        }
        setSaveEnabled(true);
        unknownRuz->hide();
        pressReturn->hide();
        if (found && doks.locate(QStringLiteral("RUZ"), {text}))
            mhz->setFocus(Qt::TabFocusReason);  // a whole RUZ: on to the band
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this);
    }
}

void EntryPanel::ruzEnter()
{
    if (call->text().trimmed().isEmpty())
        ruz->clear();
}

void EntryPanel::ruzExit()
{
    if (m_leavingRuz || ruz->text().isEmpty())
        return;
    m_leavingRuz = true;
    db::TableDataset& doks = m_program.session().ruz;
    QString current;
    ui::reportingDbErrors(this, [&] {
        current = doks.atEnd() ? QString() : doks.field(QStringLiteral("RUZ")).asText();
    });
    if (ruz->text().compare(current, Qt::CaseInsensitive) != 0) {
        setSaveEnabled(false);
        QApplication::beep();
        unknownRuz->show();
        const ui::Answer answer =
            ui::Dialogs::instance().ask(ui::MessageKind::Confirmation,
                                        QStringLiteral("This RUZ does not exists or typing error?\n"
                                                       "Do you want to add it, right now?"),
                                        ui::Buttons::YesCancel, this);
        if (answer == ui::Answer::Yes) {
            RuzListEditor editor(m_program, this);
            if (editor.exec() == QDialog::Accepted) {
                unknownRuz->hide();
                pressReturn->hide();
            }
        } else {
            ruz->clear();
            ruz->setFocus();
        }
    } else {
        setSaveEnabled(true);
        unknownRuz->hide();
        mhz->setFocus(Qt::TabFocusReason);
    }
    m_leavingRuz = false;
    qsoCheck();
}

// ------------------------------------------------------- band and mode

void EntryPanel::chooserEnter()
{
    m_rememberedBand = mhz->currentText().left(4);
    m_rememberedMode = modo->currentText().left(4);
}

void EntryPanel::showBandColumn(const QString& bandText)
{
    const QString code = bandCode(bandText).value_or(bandText);
    DOKDBG->datasetModel()->setColumn(bandColumn, {bandSummaryColumn(code), bandText, 25, true, ui::CellInput::Status});
    DOKDBG->setColumnWidth(bandColumn, 25);
}

void EntryPanel::showModeColumn(const QString& mode)
{
    DOKDBG->datasetModel()->setColumn(modeColumn, {modeSummaryColumn(mode), mode, 35, true, ui::CellInput::Status});
    DOKDBG->setColumnWidth(modeColumn, 35);
}

bool EntryPanel::chooserAllows(QComboBox* chooser, const QStringList& items, const QString remembered)
{
    const QString text = chooser->currentText();
    const bool allowed =
        text.isEmpty() || std::any_of(items.begin(), items.end(), [&](const QString& item) { return item.startsWith(text); });
    if (allowed)
        return true;
    ui::Dialogs::instance().message(QStringLiteral("The value %1 is not allowed!").arg(text), this);
    chooser->setEditText(remembered);  // runs the change handling again, with an allowed text
    return false;
}

void EntryPanel::mhzChange()
{
    showBandColumn(mhz->currentText());
    if (chooserAllows(mhz, bandTextsAscending(), m_rememberedBand))
        qsoCheck();
}

void EntryPanel::modoChange()
{
    showModeColumn(modo->currentText());
    if (chooserAllows(modo, modes(), m_rememberedMode))
        qsoCheck();
}

// ----------------------------------------------------------------- date

void EntryPanel::dateFieldChange(QLineEdit* field, int highest, const QString& message)
{
    if (ui::dayOrMonthAccepted(*field, highest, message, this))
        focusNextField(field);
}

void EntryPanel::GedChange()
{
    dateFieldChange(Ged, 31, QStringLiteral("Invalid Day!"));
}

void EntryPanel::MedChange()
{
    dateFieldChange(Med, 12, QStringLiteral("Invalid Month!"));
}

void EntryPanel::AedChange()
{
    if (Aed->text().size() == 4)
        focusNextField(Aed);
}

// ------------------------------------------------------------ QSO check

void EntryPanel::qsoCheck()
{
    const QString ruzText = ruz->text();
    const QString band = mhz->currentText();
    const QString mode = modo->currentText();
    if (ruzText.isEmpty() || band.isEmpty() || mode.isEmpty())
        return;
    LogbookSession& session = m_program.session();
    const QString onBand = QStringLiteral("ruz=%1 and banda=%2").arg(db::quotedValue(ruzText), db::quotedValue(band));
    const QString inMode = QStringLiteral("ruz=%1 and modo=%2").arg(db::quotedValue(ruzText), db::quotedValue(mode));
    try {
        // Whether any QSO is there, and a confirmed one, is asked directly;
        // the list is filled once, with the answer.
        auto anyQso = [&](const QString& column, const QString& value, bool confirmedOnly) {
            db::Statement& exists = session.database().cached(
                QStringLiteral("SELECT 1 FROM LOG WHERE ruz = ? COLLATE NOCASE AND %1 = ? COLLATE NOCASE %2 LIMIT 1")
                    .arg(column, confirmedOnly ? QStringLiteral("AND conf IN ('C', 'A')") : QString()));
            exists.bindText(1, ruzText).bindText(2, value);
            const bool found = exists.step();
            exists.reset();
            return found;
        };
        session.log.setFiltered(true);
        // The list shows the DOK's QSOs on this band or in this mode once it has both.
        const bool newOnBand = !anyQso(QStringLiteral("banda"), band, false);
        const bool workedHere = !newOnBand && anyQso(QStringLiteral("modo"), mode, false);
        session.log.setFilterText(workedHere ? '(' + onBand + ") or (" + inMode + ')' : newOnBand ? onBand : inMode);
        // "Already confirmed" only where a QSO confirms the DOK on the band and
        // one in the mode: a DOK worked there without a confirmation is still needed.
        const bool confirmedHere = workedHere && anyQso(QStringLiteral("banda"), band, true)
                                   && anyQso(QStringLiteral("modo"), mode, true);
        newRuz->setVisible(!confirmedHere);
        confirmed->setVisible(confirmedHere);
        if (session.soundsOn)
            ui::playSound(confirmedHere ? QStringLiteral("confdok.wav") : QStringLiteral("newdok.wav"));
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this);
    }
}

// ------------------------------------------------------- entry RUZ grid

void EntryPanel::DOKDBGCellClick(const QModelIndex& index)
{
    if (DOKDBG->datasetModel()->isEditable())
        return;  // editing cells, not choosing a RUZ
    const QVariant value = m_program.session().ruz.valueAt(index.row(), m_program.session().ruz.columnIndex(QStringLiteral("RUZ")));
    ruz->setText(value.toString());
}

void EntryPanel::DOKDBGDblClick(const QModelIndex& index)
{
    DOKDBG->setRowSelect(false);
    DOKDBG->datasetModel()->setEditable(true);
    DOKDBG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    DOKDBG->edit(index);
}

void EntryPanel::DOKDBGExit()
{
    DOKDBG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DOKDBG->datasetModel()->setEditable(false);
    DOKDBG->setRowSelect(true);
}

// ----------------------------------------------------------------- save

void EntryPanel::focusField(int refusalField)
{
    using Field = SaveRefusal::Field;
    QWidget* field = nullptr;
    switch (Field(refusalField)) {
    case Field::Call: field = call; break;
    case Field::Ruz: field = ruz; break;
    case Field::Band: field = mhz; break;
    case Field::Mode: field = modo; break;
    case Field::Day: field = Ged; break;
    }
    // The program moves the focus: the user neither leaves nor enters the RUZ field.
    m_programMovesFocus = true;
    field->setFocus(Qt::OtherFocusReason);
    m_programMovesFocus = false;
}

void EntryPanel::Registra1Click()
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    const QsoInput qso = typedQso();
    QsoStore store(m_program.session().database());
    bool written = false;
    try {
        if (const auto refusal = store.check(qso)) {
            dialogs.message(refusal->message, this);
            focusField(int(refusal->field));
            return;
        }
        if (const auto refusal = qsoDateRefusal(qso.day, qso.month, qso.year)) {
            dialogs.message(*refusal, this);
            focusField(int(SaveRefusal::Field::Day));
            return;
        }
        const QString status = store.cellStatus(qso);
        if (status == status::notConfirmed) {
            store.saveNew(qso);
            written = true;
        } else if (status == status::confirmed) {
            if (dialogs.ask(ui::MessageKind::Information,
                            QStringLiteral("This RUZ has been already Confirmed on this Band/Mode.\n"
                                           "Would you like to save anyway ?"),
                            ui::Buttons::YesCancel, this)
                == ui::Answer::Yes) {
                store.replace(qso);
                written = true;
            }
        } else {
            dialogs.message(QStringLiteral("This RUZ has been already Accredited on this Band/Mode."), this);
        }
    } catch (const db::DbError& error) {
        // Nothing was written; the fields keep the QSO for another try.
        ui::reportDbError(error, this, QStringLiteral("The QSO was not saved."));
        return;
    }
    if (written) {
        try {
            m_program.session().showSaved(qso);
        } catch (const db::DbError& error) {
            ui::reportDbError(error, this, QStringLiteral("The QSO was saved, but the lists could not be read again."));
        }
    }
    m_program.session().log.setFiltered(true);
    m_program.mainWindow().NewClick();
}

// ----------------------------------------------------------------- keys

bool EntryPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back from a menu or another window is not entering the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_programMovesFocus)
            break;
        if (watched == ruz)
            ruzEnter();
        else if (watched == mhz || watched == modo)
            chooserEnter();
        break;
    }
    case QEvent::FocusOut: {
        // Only a move to another control of this window counts as leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == ruz && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && !m_programMovesFocus)
            ruzExit();
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextField(qobject_cast<QWidget*>(watched));  // from the QTH back to the RUZ, ready for the next QSO
            return true;
        }
        // Digits only in the date fields and the band chooser; 1.8 and 3.5 come from the list.
        if (isDigitOnlyField(watched, *this) && ui::refusesKeyInDigitBox(*key)) {
            QApplication::beep();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace ruz
