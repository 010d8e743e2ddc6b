#include "entrypanel.h"

#include "command.h"
#include "data/logbooksession.h"
#include "db/filter.h"
#include "displayformat.h"
#include "doklist.h"
#include "earlierdoks.h"
#include "germany.h"
#include "kit/accessibility.h"
#include "kit/chooser.h"
#include "kit/dbgrid.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/designsize.h"
#include "kit/hintpanel.h"
#include "kit/looks.h"
#include "kit/sounds.h"
#include "qsodate.h"
#include "qsostore.h"
#include "ruzlist.h"
#include "views/qsofields.h"
#include "vocabulary.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ruz {

namespace {

// These are positions in the column list that the constructor binds: RUZ is 0, the narrow spacer 1
// and the name 2. A column inserted before them shifts both numbers.
constexpr int bandColumn = 3;  // of the entry RUZ grid
constexpr int modeColumn = 4;

QLabel* message(QWidget* parent, const QString& name, const QString& text, const QString& look)
{
    auto* shown = new QLabel(text, parent);
    shown->setObjectName(name);
    shown->setStyleSheet(look);
    // Its room stays when it hides: the grids above do not jump as the messages come and go.
    ui::keepRoomWhenHidden(shown);
    shown->hide();
    return shown;
}

}  // namespace

EntryPanel::EntryPanel(LogbookSession& session, QWidget* parent) : QFrame(parent), m_session(session)
{
    setObjectName(QStringLiteral("entryPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    // Every letter a capital as it is typed; a whole band or mode chosen leaves the user in the field.
    m_ui.fields = new QsoFields({{QsoField::Dok, tr("&RUZ"), 0, 0, 90, maxRuzLength, {}},
                                 {QsoField::Band, tr("&Mhz"), 0, 1, 62, 3, {}},
                                 {QsoField::Mode, tr("M&ode"), 0, 2, 72, 0, {}},
                                 {QsoField::Call, tr("Ca&llsign"), 1, 0, 110, 10, {}},
                                 {QsoField::Date, tr("D&ate (dd/mm/yyy)"), 1, 1, 128, 0, tr("Click to enter the date")},
                                 {QsoField::Qth, tr("Q&TH"), 2, 0, 270, 30, {}}},
                                QsoFields::Captions::Beside, QsoFields::Letters::AllCapitals,
                                QsoFields::Choosing::StaysInTheField, this, QsoFields::ReturnInLastField::Finishes);

    m_ui.saveButton = new QPushButton(tr("&Save"), this);
    m_ui.saveButton->setObjectName(QStringLiteral("saveButton"));
    ui::applyHint(m_ui.saveButton, tr(" Registra i dati "));
    m_ui.saveButton->setFocusPolicy(Qt::NoFocus);
    m_ui.saveButton->setMinimumSize(ui::scaled(QSize(90, 28), font()));
    connect(m_ui.saveButton, &QPushButton::clicked, this, &EntryPanel::saveQso);

    auto* clock = new QGridLayout;
    clock->setHorizontalSpacing(4);
    clock->addWidget(new QLabel(QStringLiteral("UTC"), this), 0, 0);
    m_ui.utcTime = new QLabel(this);
    m_ui.utcTime->setObjectName(QStringLiteral("utcTimeLabel"));
    clock->addWidget(m_ui.utcTime, 0, 1);
    clock->addWidget(new QLabel(tr("Local Time"), this), 1, 0);
    m_ui.localTime = new QLabel(this);
    m_ui.localTime->setObjectName(QStringLiteral("localTimeLabel"));
    clock->addWidget(m_ui.localTime, 1, 1);
    // Room for the longest time the clock shows.
    const int timeWidth = fontMetrics().horizontalAdvance(QStringLiteral("88:88:88")) + 4;
    clock->setColumnMinimumWidth(1, std::max(ui::scaled(55, font()), timeWidth));

    m_ui.dokGrid = new ui::DbGrid(this);
    m_ui.dokGrid->setObjectName(QStringLiteral("ruzGrid"));
    ui::applyHint(m_ui.dokGrid, tr("Double Click to edit"));
    m_ui.dokGrid->setFocusPolicy(Qt::ClickFocus);
    m_ui.dokGrid->bind(session.ruzSource, {{"RUZ", tr("RUZ"), 85, true, ui::CellInput::ReadOnly},
                                           {"", "", 6},
                                           {"DESCR", tr("NAME"), 247, true, ui::CellInput::ReadOnly},
                                           {"T14", "14", 25, true, ui::CellInput::Status},
                                           {"SSB", "SSB", 35, true, ui::CellInput::Status}});
    m_ui.dokGrid->setAccessibleName(tr("RUZ list"));
    m_ui.dokGrid->setWideningColumns({QStringLiteral("DESCR")});
    connect(m_ui.dokGrid, &QAbstractItemView::clicked, this, &EntryPanel::chooseDokFromGrid);
    connect(m_ui.dokGrid, &QAbstractItemView::doubleClicked, this, &EntryPanel::editDokGridRow);
    // Leaving the grid, from the grid or from a cell being edited, returns it to row mode.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (m_ui.dokGrid->datasetModel()->isEditable() && now && now != m_ui.dokGrid
            && !m_ui.dokGrid->isAncestorOf(now))
            stopEditingDokGrid();
    });

    m_ui.qsoGrid = new ui::DbGrid(this);
    m_ui.qsoGrid->setObjectName(QStringLiteral("qsoGrid"));
    m_ui.qsoGrid->setFocusPolicy(Qt::NoFocus);
    // Every column within the grid's width, room left for its scroll bar.
    m_ui.qsoGrid->bind(session.logSource, {{"RUZ", tr("RUZ"), 46},
                                           {"CALL", tr("CALL"), 84},
                                           {"DATA", tr("DATA"), 78},
                                           {"BANDA", "MHz", 39},
                                           {"MODO", tr("MODE"), 50},
                                           {"LOC", "QTH", 217},
                                           {"CONF", tr("Conf."), 42}});
    m_ui.qsoGrid->setAccessibleName(tr("QSOs"));
    m_ui.qsoGrid->setWideningColumns({QStringLiteral("CALL"), QStringLiteral("LOC")});

    m_ui.newDok = message(this, "newRuzLabel", tr("NEW RUZ"), ui::looks::verdict());
    m_ui.confirmed = message(this, "confirmedLabel", tr("RUZ Already confirmed"), ui::looks::verdict());
    m_ui.unknownDok = message(this, "unknownRuzLabel", tr("This RUZ does not exists or typing error"),
                              ui::looks::verdict());
    m_ui.pressReturn = message(this, "pressReturnLabel", tr("(Press 'Return' to add)"), ui::looks::prompt());
    // Told as they show, wherever the focus is: the user goes on typing meanwhile.
    for (QLabel* told : {m_ui.newDok, m_ui.confirmed, m_ui.unknownDok, m_ui.pressReturn})
        ui::announceChanges(*told);

    // The fields with the clock and Save beside them; the two grids share
    // the room the panel has beyond that; the messages stay under them.
    auto* side = new QVBoxLayout;
    side->setContentsMargins(0, 8, 0, 4);
    side->addLayout(clock);
    side->addStretch();
    side->addWidget(m_ui.saveButton, 0, Qt::AlignLeft);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_ui.fields);
    top->addLayout(side);
    top->addStretch();
    auto* messages = new QGridLayout;
    messages->setHorizontalSpacing(4);
    messages->setVerticalSpacing(2);
    messages->addWidget(m_ui.newDok, 0, 0, Qt::AlignLeft);
    messages->addWidget(m_ui.confirmed, 0, 0, Qt::AlignLeft);
    messages->addWidget(m_ui.unknownDok, 1, 0, Qt::AlignLeft);
    messages->addWidget(m_ui.pressReturn, 1, 1, Qt::AlignLeft);
    messages->setColumnStretch(2, 1);
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(10, 0, 10, 6);
    panel->setSpacing(6);
    panel->addLayout(top);
    panel->addWidget(m_ui.dokGrid, 1);
    panel->addWidget(m_ui.qsoGrid, 1);
    panel->addLayout(messages);

    connect(m_ui.fields->dokBox(), &QLineEdit::textChanged, this, &EntryPanel::dokChanged);
    connect(m_ui.fields, &QsoFields::choiceChanged, this, &EntryPanel::choiceChanged);
    connect(m_ui.fields, &QsoFields::entered, this, [this](QsoField field) {
        if (field == QsoField::Dok)
            enterDok();
    });
    connect(m_ui.fields, &QsoFields::left, this, [this](QsoField field) {
        if (field == QsoField::Dok)
            leaveDok();
    });
    // Return in the QTH: the QSO is complete, as far as the user is concerned.
    connect(m_ui.fields, &QsoFields::finished, this, [this] {
        if (m_newQso)
            saveQso();
    });
}

void EntryPanel::bindSave(Command& save)
{
    save.panelButton = m_ui.saveButton;
    connect(save.item, &QAction::triggered, this, &EntryPanel::saveQso);
    connect(this, &EntryPanel::saveAllowedChanged, this, [&save](bool allowed) { save.setEnabled(allowed); });
}

void EntryPanel::showTime(const QDateTime& now)
{
    m_ui.utcTime->setText(display::time(now.toUTC().time()));
    m_ui.localTime->setText(display::timeWithSeconds(now.time()));
}

void EntryPanel::hideUnknownDokMessage()
{
    m_ui.unknownDok->hide();
    m_ui.pressReturn->hide();
}

void EntryPanel::leave()
{
    m_ui.unknownDok->hide();
    m_ui.fields->dokBox()->clear();
}

QLineEdit* EntryPanel::dokBox() const
{
    return m_ui.fields->dokBox();
}

QsoInput EntryPanel::typedQso() const
{
    return m_ui.fields->typed();
}

bool EntryPanel::hasUnsavedQso() const
{
    const QsoInput qso = typedQso();
    return m_newQso
           && !(qso.ruz.isEmpty() && qso.call.isEmpty() && qso.day.isEmpty() && qso.month.isEmpty()
                && qso.year.isEmpty() && qso.loc.isEmpty());
}

bool EntryPanel::mayLeave()
{
    if (!hasUnsavedQso())
        return true;
    const QsoInput qso = typedQso();
    const QString question = !qso.call.isEmpty() ? tr("The QSO with %1 is not saved. Save it?").arg(qso.call.toUpper())
                             : !qso.ruz.isEmpty()
                                 ? tr("The QSO with RUZ %1 is not saved. Save it?").arg(qso.ruz.toUpper())
                                 : tr("The QSO you typed is not saved. Save it?");
    switch (ui::Dialogs::instance().ask(ui::MessageKind::Confirmation, question, ui::Buttons::SaveDiscardCancel, this,
                                        ui::Answer::Cancel)) {
    case ui::Answer::Save: return saveTypedQso(WhenNothingWritten::KeepFields);
    case ui::Answer::Discard: return true;
    default: return false;
    }
}

void EntryPanel::startNewQso()
{
    m_newQso = true;
    ui::reportingDbErrors(this, [&] {
        m_session.ruz.setFiltered(true);
        m_session.ruz.first();
        showBandColumn(QStringLiteral("14"));
        showModeColumn(QStringLiteral("SSB"));
        for (QsoField field : {QsoField::Call, QsoField::Qth, QsoField::Date})
            m_ui.fields->setValue(field, QString());
        // Set as shown: the choosers' own change handling has nothing to check yet.
        m_ui.fields->setValue(QsoField::Band, QStringLiteral("14"));
        m_ui.fields->setValue(QsoField::Mode, QStringLiteral("SSB"));
        m_ui.fields->setValue(QsoField::Dok, QString());
        m_session.log.setFilterText(QStringLiteral("ruz=%1 and banda=%2 and modo=%3")
                                        .arg(db::quotedValue(m_ui.fields->value(QsoField::Dok)),
                                             db::quotedValue(m_ui.fields->value(QsoField::Band)),
                                             db::quotedValue(m_ui.fields->value(QsoField::Mode))));
    });
    m_ui.newDok->hide();
    m_ui.confirmed->hide();
    m_ui.fields->box(QsoField::Dok)->setFocus();
}

// ------------------------------------------------------------- DOK field

void EntryPanel::dokChanged()
{
    if (!m_newQso)
        return;
    m_ui.newDok->hide();
    m_ui.unknownDok->hide();
    m_ui.pressReturn->hide();
    db::TableDataset& doks = m_session.ruz;
    const QString text = m_ui.fields->value(QsoField::Dok).trimmed();  // pasted with blanks, it is still the DOK
    try {
        if (text.isEmpty()) {
            doks.first();
            return;
        }
        emit saveAllowedChanged(false);
        doks.first();
        const bool found = doks.locate(QStringLiteral("RUZ"), {text}, true);
        if (!found && text.size() > 2) {
            // Mistyped as DOKs commonly are ("H-24", "HO4"): the field shows the DOK meant, and goes on with it.
            const QString mended = mendedDok(text, [this](const QString& upper) {
                return isListedDok(m_session.database(), upper);
            });
            if (mended != text.toUpper()) {
                m_ui.fields->dokBox()->setText(mended);
                return;
            }
            QApplication::beep();
            m_ui.unknownDok->show();
            m_ui.pressReturn->show();
            return;
        }
        emit saveAllowedChanged(true);
        m_ui.unknownDok->hide();
        m_ui.pressReturn->hide();
        if (found && doks.locate(QStringLiteral("RUZ"), {text}))
            m_ui.fields->box(QsoField::Band)->setFocus(Qt::TabFocusReason);  // a whole DOK: on to the band
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this);
    }
}

void EntryPanel::enterDok()
{
    if (m_ui.fields->value(QsoField::Call).trimmed().isEmpty())
        m_ui.fields->dokBox()->clear();
}

void EntryPanel::leaveDok()
{
    const QString typed = m_ui.fields->value(QsoField::Dok).trimmed();
    if (m_leavingDok || typed.isEmpty())
        return;
    m_leavingDok = true;
    db::TableDataset& doks = m_session.ruz;
    QString current;
    ui::reportingDbErrors(this,
                          [&] { current = doks.atEnd() ? QString() : doks.field(QStringLiteral("RUZ")).asText(); });
    if (typed.compare(current, Qt::CaseInsensitive) != 0) {
        emit saveAllowedChanged(false);
        QApplication::beep();
        m_ui.unknownDok->show();
        const ui::Answer answer = ui::Dialogs::instance().ask(ui::MessageKind::Confirmation,
                                                              tr("This RUZ does not exists or typing error?\n"
                                                                 "Do you want to add it, right now?"),
                                                              ui::Buttons::YesCancel, this);
        if (answer == ui::Answer::Yes) {
            emit addDokWanted(typed);
        } else {
            m_ui.fields->dokBox()->clear();
            m_ui.fields->box(QsoField::Dok)->setFocus();
        }
    } else {
        emit saveAllowedChanged(true);
        m_ui.unknownDok->hide();
        m_ui.fields->box(QsoField::Band)->setFocus(Qt::TabFocusReason);
    }
    m_leavingDok = false;
    checkQso();
}

void EntryPanel::dokAdded()
{
    m_ui.unknownDok->hide();
    m_ui.pressReturn->hide();
    emit saveAllowedChanged(true);
}

// ------------------------------------------------------- band and mode

void EntryPanel::showBandColumn(const QString& bandText)
{
    const QString code = bandCode(bandText).value_or(bandText);
    m_ui.dokGrid->datasetModel()->setColumn(bandColumn,
                                            {bandSummaryColumn(code), bandText, 25, true, ui::CellInput::Status});
}

void EntryPanel::showModeColumn(const QString& mode)
{
    m_ui.dokGrid->datasetModel()->setColumn(modeColumn,
                                            {modeSummaryColumn(mode), mode, 35, true, ui::CellInput::Status});
    // A band-only mode (FT8, ...) has no column of its own.
    m_ui.dokGrid->setColumnHidden(modeColumn, !isMode(mode));
}

void EntryPanel::choiceChanged(QsoField field)
{
    // The RUZ grid's band or mode column follows the chooser, and so does the QSO check.
    if (field == QsoField::Band)
        showBandColumn(m_ui.fields->value(QsoField::Band));
    else if (field == QsoField::Mode)
        showModeColumn(m_ui.fields->value(QsoField::Mode));
    checkQso();
}

// ------------------------------------------------------------ QSO check

void EntryPanel::checkQso()
{
    const QString dokText = m_ui.fields->value(QsoField::Dok).trimmed();
    const QString band = m_ui.fields->value(QsoField::Band);
    const QString mode = m_ui.fields->value(QsoField::Mode);
    if (dokText.isEmpty() || band.isEmpty() || mode.isEmpty())
        return;
    const QString onBand = QStringLiteral("ruz=%1 and banda=%2").arg(db::quotedValue(dokText), db::quotedValue(band));
    const QString inMode = QStringLiteral("ruz=%1 and modo=%2").arg(db::quotedValue(dokText), db::quotedValue(mode));
    try {
        // Whether any QSO is there, and a confirmed one, is asked directly;
        // the list is filled once, with the answer.
        auto anyQso = [&](const QString& column, const QString& value, bool confirmedOnly) {
            db::Statement& exists = m_session.database().cached(
                QStringLiteral("SELECT 1 FROM LOG WHERE ruz = ? COLLATE NOCASE AND %1 = ? COLLATE NOCASE %2 LIMIT 1")
                    .arg(column, confirmedOnly ? QStringLiteral("AND conf IN ('C', 'A')") : QString()));
            exists.bindText(1, dokText).bindText(2, value);
            const bool found = exists.step();
            exists.reset();
            return found;
        };
        m_session.log.setFiltered(true);
        bool confirmedHere = false;
        if (isBandOnlyMode(mode)) {
            // A band-only mode (FT8, ...) counts for the band alone: the list
            // and the verdict speak of the band.
            m_session.log.setFilterText(onBand);
            confirmedHere = anyQso(QStringLiteral("banda"), band, true);
        } else {
            // The list shows the DOK's QSOs on this band or in this mode once it has both.
            const bool newOnBand = !anyQso(QStringLiteral("banda"), band, false);
            const bool workedHere = !newOnBand && anyQso(QStringLiteral("modo"), mode, false);
            m_session.log.setFilterText(workedHere  ? '(' + onBand + ") or (" + inMode + ')'
                                        : newOnBand ? onBand
                                                    : inMode);
            // "Already confirmed" only where a QSO confirms the DOK on the band and
            // one in the mode: a DOK worked there without a confirmation is still needed.
            confirmedHere = workedHere && anyQso(QStringLiteral("banda"), band, true)
                            && anyQso(QStringLiteral("modo"), mode, true);
        }
        m_ui.newDok->setVisible(!confirmedHere);
        m_ui.confirmed->setVisible(confirmedHere);
        if (m_session.soundsOn)
            ui::playSound(confirmedHere ? QStringLiteral("confdok.wav") : QStringLiteral("newdok.wav"));
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this);
    }
}

// ------------------------------------------------------- entry RUZ grid

void EntryPanel::chooseDokFromGrid(const QModelIndex& index)
{
    if (m_ui.dokGrid->datasetModel()->isEditable())
        return;  // editing cells, not choosing a DOK
    const QVariant value = m_session.ruz.valueAt(index.row(), m_session.ruz.columnIndex(QStringLiteral("RUZ")));
    m_ui.fields->dokBox()->setText(value.toString());
}

void EntryPanel::editDokGridRow(const QModelIndex& index)
{
    m_ui.dokGrid->setRowSelect(false);
    m_ui.dokGrid->datasetModel()->setEditable(true);
    m_ui.dokGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    m_ui.dokGrid->edit(index);
}

void EntryPanel::stopEditingDokGrid()
{
    m_ui.dokGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui.dokGrid->datasetModel()->setEditable(false);
    m_ui.dokGrid->setRowSelect(true);
}

// ----------------------------------------------------------------- save

void EntryPanel::focusRefusedField(int refusalField)
{
    using Field = SaveRefusal::Field;
    QWidget* field = nullptr;
    switch (Field(refusalField)) {
    case Field::Call: field = m_ui.fields->box(QsoField::Call); break;
    case Field::Ruz: field = m_ui.fields->box(QsoField::Dok); break;
    case Field::Band: field = m_ui.fields->box(QsoField::Band); break;
    case Field::Mode: field = m_ui.fields->box(QsoField::Mode); break;
    case Field::Day: field = m_ui.fields->box(QsoField::Date); break;
    }
    // The program moves the focus: the user neither leaves nor enters the DOK field.
    m_ui.fields->putFocus(field);
}

bool EntryPanel::saveQso()
{
    return saveTypedQso(WhenNothingWritten::ClearFields);
}

bool EntryPanel::saveTypedQso(WhenNothingWritten whenNothingWritten)
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    const QsoInput qso = typedQso();
    QsoStore store(m_session.database());
    bool written = false;
    try {
        if (const auto refusal = store.check(qso)) {
            dialogs.message(refusal->message, this);
            focusRefusedField(int(refusal->field));
            return false;
        }
        if (const auto refusal = qsoDateRefusal(qso.day, qso.month, qso.year)) {
            dialogs.message(*refusal, this);
            focusRefusedField(int(SaveRefusal::Field::Day));
            return false;
        }
        // A station outside Germany gives a DOK that does not count: asked before saving.
        if (const QString question = outsideGermanyQuestion(qso.call);
            !question.isEmpty()
            && dialogs.ask(ui::MessageKind::Warning, question, ui::Buttons::YesCancel, this) != ui::Answer::Yes) {
            focusRefusedField(int(SaveRefusal::Field::Call));
            return false;
        }
        // A station has one DOK: another one given before is told before saving.
        if (const QString question = otherEarlierDokQuestion(m_session.database(), qso.call, qso.ruz);
            !question.isEmpty()
            && dialogs.ask(ui::MessageKind::Warning, question, ui::Buttons::YesCancel, this) != ui::Answer::Yes) {
            focusRefusedField(int(SaveRefusal::Field::Ruz));
            return false;
        }
        // A special DOK given on a date outside its periods: told before saving; it counts all the same.
        const QString notice = dokValidityNotice(m_session.database(), qso.ruz, qso.calendarDate());
        if (!notice.isEmpty()
            && dialogs.ask(ui::MessageKind::Warning, tr("%1.\nThe QSO counts all the same. Save it?").arg(notice),
                           ui::Buttons::YesCancel, this)
                   != ui::Answer::Yes) {
            focusRefusedField(int(SaveRefusal::Field::Day));
            return false;
        }
        // A QSO in a band-only mode (FT8, ...) never takes another's place: it is always a new one.
        const QString status = isBandOnlyMode(qso.mode) ? status::notConfirmed : store.cellStatus(qso);
        if (status == status::notConfirmed) {
            store.saveNew(qso);
            written = true;
        } else if (status == status::confirmed) {
            // The stored QSO that would give way is named; the default keeps it beside the new one,
            // and Cancel goes back to the fields as typed. Without one (the cell's letter typed by
            // hand) the QSO is kept as a new one.
            if (const std::optional<ReplacedQso> stored = store.qsoToReplace(qso)) {
                const ui::Answer answer = dialogs.ask(
                    ui::MessageKind::Confirmation,
                    tr("Replace the QSO with %1 of %2 on %3 MHz %4?")
                            .arg(stored->call, display::qsoDate(stored->date), stored->band, stored->mode)
                        + QLatin1Char('\n') + tr("Yes replaces it, No keeps both QSOs, Cancel saves nothing."),
                    ui::Buttons::YesNoCancel, this, ui::Answer::No);
                if (answer == ui::Answer::Yes)
                    store.replace(qso);
                else if (answer == ui::Answer::No)
                    store.saveNew(qso);
                else
                    return false;  // nothing written, the fields keep the QSO
                written = true;
            } else if (dialogs.ask(ui::MessageKind::Information,
                                   tr("This RUZ has been already Confirmed on this Band/Mode.\n"
                                      "Would you like to save anyway ?"),
                                   ui::Buttons::YesCancel, this)
                       == ui::Answer::Yes) {
                store.replace(qso);
                written = true;
            }
        } else {
            dialogs.message(tr("This RUZ has been already Accredited on this Band/Mode."), this);
        }
    } catch (const db::DbError& error) {
        // Nothing was written; the fields keep the QSO for another try.
        ui::reportDbError(error, this, tr("The QSO was not saved."));
        return false;
    }
    if (written) {
        try {
            m_session.showSaved(qso);
        } catch (const db::DbError& error) {
            ui::reportDbError(error, this, tr("The QSO was saved, but the lists could not be read again."));
        }
    }
    m_session.log.setFiltered(true);
    if (written || whenNothingWritten == WhenNothingWritten::ClearFields)
        emit qsoSaved();
    return written;
}

}  // namespace ruz
