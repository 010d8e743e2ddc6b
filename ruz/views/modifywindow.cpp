/*
 * Lets the user find a stored QSO and change it field by field, on the datasets of the shared
 * session. Choosing a search enables one box; entering that box sorts LOG by its column and lifts
 * the filters, and typing or a click in the grid moves LOG to a row, which is read from the
 * database into the fields. Leaving a changed field checks and saves the whole QSO, then has the
 * session show the change and reads the row again. The QSO last read is kept as the state before
 * the change. Exit first makes the edited field lose the focus, then puts the order and filters
 * on.
 */
#include "modifywindow.h"

#include "data/logbooksession.h"
#include "doklist.h"
#include "germany.h"
#include "kit/accessibility.h"
#include "kit/bordericons.h"
#include "kit/centring.h"
#include "kit/dbgrid.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/flatbutton.h"
#include "kit/designsize.h"
#include "kit/looks.h"
#include "kit/sounds.h"
#include "kit/uppercase.h"
#include "kit/windowplaces.h"
#include "qsofields.h"
#include "schema.h"
#include "vocabulary.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace ruz {

namespace {

// The most characters LOG keeps in a column: a field never cuts a stored value.
int logLength(const QString& column)
{
    // A table or column the schema does not know gives 32767, the length a QLineEdit allows by
    // default, so such a field is in effect not limited.
    const TableDef* log = findTable(QStringLiteral("LOG"));
    const int index = log ? log->columnIndex(column) : -1;
    return index < 0 ? 32767 : log->columns[size_t(index)].maxLength;
}

QLineEdit* searchBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    // The validator is a child of the box and is destroyed with it.
    box->setValidator(new ui::UpperCaseValidator(box));
    box->setFixedWidth(ui::scaled(120, box->font()));
    return box;
}

QPushButton* windowButton(QWidget* parent, const QString& name, const QString& caption, QSize designSize)
{
    QPushButton* button = ui::flatButton(parent, name, caption, designSize);
    button->setAutoDefault(false);  // Return belongs to the fields
    return button;
}

}  // namespace

ModifyWindow::ModifyWindow(LogbookSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("modificationWindow"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    setWindowTitle(tr("Modify QSOs"));

    m_ui.searchByCallButton = windowButton(this, QStringLiteral("searchByCallButton"), tr("Modify by &Call"),
                                           {130, 26});
    m_ui.callSearchBox = searchBox(this, QStringLiteral("callSearchBox"), logLength(QStringLiteral("call")));
    m_ui.searchByDokButton = windowButton(this, QStringLiteral("searchByRuzButton"), tr("Modify by &RUZ"), {130, 26});
    m_ui.dokSearchBox = searchBox(this, QStringLiteral("ruzSearchBox"), maxRuzLength);
    m_ui.callSearchHint = new QLabel(tr("Write the Call to modify or select in the grid"), this);
    m_ui.callSearchHint->setObjectName(QStringLiteral("callSearchHint"));
    m_ui.dokSearchHint = new QLabel(tr("Write the RUZ to modify or select in the grid"), this);
    m_ui.dokSearchHint->setObjectName(QStringLiteral("ruzSearchHint"));
    m_ui.callSearchHint->setBuddy(m_ui.callSearchBox);
    m_ui.dokSearchHint->setBuddy(m_ui.dokSearchBox);

    m_ui.qsoGrid = new ui::DbGrid(this);
    m_ui.qsoGrid->setObjectName(QStringLiteral("qsoGrid"));
    m_ui.qsoGrid->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    m_ui.qsoGrid->bind(session.logSource, {{"RUZ", tr("RUZ"), 55},
                                           {"CALL", tr("CALL"), 90},
                                           {"BANDA", "MHz", 40},
                                           {"MODO", tr("MODO"), 45},
                                           {"DATA", tr("DATE"), 82},
                                           {"CONF", "Cf", 26},
                                           {"LOC", tr("LOC"), 173}});
    m_ui.qsoGrid->setAccessibleName(tr("QSOs"));
    m_ui.qsoGrid->setWideningColumns({QStringLiteral("CALL"), QStringLiteral("LOC")});

    // A stored value is shown as it is, so that writing the QSO never changes
    // the letters of a field the user did not touch; what is typed becomes upper case.
    m_ui.fields = new QsoFields({{QsoField::Call, tr("Callsign"), 0, 0, 110, logLength("call"), {}},
                                 {QsoField::Dok, "RUZ", 0, 1, 80, logLength("ruz"), {}},
                                 {QsoField::Band, tr("Mhz"), 0, 2, 66, 3, {}},
                                 {QsoField::Mode, tr("Mode"), 0, 3, 76, 0, {}},
                                 {QsoField::Date, tr("Date (dd/mm/yyyy)"), 0, 4, 128, 0,
                                  tr("Click per scegliere la data")},
                                 {QsoField::Qth, "QTH", 1, 0, 280, logLength("loc"), {}, 3},
                                 {QsoField::Status, tr("Status"), 1, 3, 50, 1, {}}},
                                QsoFields::Captions::Above, QsoFields::Letters::TypedCapitals,
                                QsoFields::Choosing::MovesOnWhenWhole, this);
    m_ui.fields->setFrameShape(QFrame::StyledPanel);
    m_ui.fields->setFocusPolicy(Qt::ClickFocus);  // Exit puts the focus here, so that the field being edited is left

    m_ui.savedLabel = new QLabel(tr("Data have been saved"), this);
    m_ui.savedLabel->setObjectName(QStringLiteral("savedLabel"));
    m_ui.savedLabel->setStyleSheet(ui::looks::verdictGood());
    ui::announceChanges(*m_ui.savedLabel);
    m_ui.savedNoticeTimer = new QTimer(this);
    m_ui.savedNoticeTimer->setObjectName(QStringLiteral("savedNoticeTimer"));
    m_ui.savedNoticeTimer->setInterval(1200);
    connect(m_ui.savedNoticeTimer, &QTimer::timeout, this, &ModifyWindow::hideSavedNotice);
    m_ui.exitButton = windowButton(this, QStringLiteral("exitButton"), tr("E&xit"), {100, 30});
    // A click on Exit must not take the focus by itself: exitWindow looks at which field still has
    // it, moves it away and then checks whether a date took it back.
    m_ui.exitButton->setFocusPolicy(Qt::NoFocus);
    connect(m_ui.exitButton, &QPushButton::clicked, this, &ModifyWindow::exitWindow);

    // Grown, the QSO grid takes the extra room; the edit panel, the notice and Exit stay under it.
    auto* searches = new QHBoxLayout;
    searches->setSpacing(5);
    searches->addWidget(m_ui.searchByCallButton);
    searches->addWidget(m_ui.callSearchBox);
    searches->addSpacing(20);
    searches->addWidget(m_ui.searchByDokButton);
    searches->addWidget(m_ui.dokSearchBox);
    searches->addStretch();
    auto* hints = new QGridLayout;
    // Both hints lie in the same grid cell; chooseSearch shows one and hides the other, so they do
    // not overlap on screen.
    hints->addWidget(m_ui.callSearchHint, 0, 0);
    hints->addWidget(m_ui.dokSearchHint, 0, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_ui.savedLabel, 1);
    bottom->addWidget(m_ui.exitButton);
    // The hints and the notice keep their room while hidden: nothing moves as they come and go.
    for (QLabel* shownAtTimes : {m_ui.callSearchHint, m_ui.dokSearchHint, m_ui.savedLabel})
        ui::keepRoomWhenHidden(shownAtTimes);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(10, 8, 10, 8);
    window->setSpacing(4);
    window->addLayout(searches);
    window->addLayout(hints);
    window->addWidget(m_ui.qsoGrid, 1);
    window->addWidget(m_ui.fields);
    window->addLayout(bottom);
    ui::openAtDesignSize(*this, {560, 400});
    ui::centreOnScreen(*this);
    ui::rememberPlace(*this);

    for (QWidget* box : {m_ui.callSearchBox, m_ui.dokSearchBox})
        box->installEventFilter(this);
    connect(m_ui.searchByCallButton, &QPushButton::clicked, this, [this] { chooseSearch(true); });
    connect(m_ui.searchByDokButton, &QPushButton::clicked, this, [this] { chooseSearch(false); });
    // textChanged also fires when code sets the text. pickFromGrid uses this to start a search,
    // while the places that only empty a box block its signals.
    connect(m_ui.callSearchBox, &QLineEdit::textChanged, this, [this] { search(m_ui.callSearchBox); });
    connect(m_ui.dokSearchBox, &QLineEdit::textChanged, this, [this] { search(m_ui.dokSearchBox); });
    connect(m_ui.qsoGrid, &QAbstractItemView::clicked, this, &ModifyWindow::pickFromGrid);
    connect(m_ui.fields, &QsoFields::left, this, &ModifyWindow::fieldLeft);
    // What the fields show is the highlighted row of the grid, also while they cannot be edited.
    connect(&session.log, &db::TableDataset::currentChanged, this, &ModifyWindow::showGridRow);
}

void ModifyWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Resetting on those would throw away a search or an edit under way.
    if (!event->spontaneous())
        resetForShowing();
}

void ModifyWindow::reject()
{
    // Escape and the close box leave as Exit does: what is pending is written
    // first, and a date still to be mended keeps the window open.
    exitWindow();
}

// ------------------------------------------------------------------ show

void ModifyWindow::resetForShowing()
{
    // With no box remembered as entered, the next focus on either box counts as entering it and
    // prepares the dataset again. The window starts with only the two search buttons and Exit to
    // use: grid, fields and boxes stay disabled until a search is chosen.
    m_searchBoxEntered = nullptr;
    hideSavedNotice();
    m_ui.callSearchHint->hide();
    m_ui.dokSearchHint->hide();
    m_ui.qsoGrid->setEnabled(false);
    m_ui.fields->setEnabled(false);
    ui::reportingDbErrors(this, [&] {
        showGridRow();
        m_session.log.setOrder(QStringLiteral("call"));
        // The filters stay off while the window is in use, so the search covers QSOs the logbook's
        // filter would leave out. exitWindow turns them on again.
        for (db::TableDataset* dataset : {&m_session.log, &m_session.bandDataset, &m_session.modeDataset})
            dataset->setFiltered(false);
    });
    for (QLineEdit* box : {m_ui.callSearchBox, m_ui.dokSearchBox}) {
        // Unblocked, clearing a box that holds text would run search with an empty text, which
        // moves LOG to its first row.
        const QSignalBlocker quiet(box);
        box->clear();
        box->setStyleSheet(ui::looks::searchBoxOff());
        box->setEnabled(false);
    }
    m_ui.searchByCallButton->setEnabled(true);
    m_ui.searchByDokButton->setEnabled(true);
}

void ModifyWindow::showGridRow()
{
    db::TableDataset& log = m_session.log;
    std::optional<StoredQso> qso;
    ui::reportingDbErrors(this, [&] {
        // A closed LOG, one standing past its last row or a failed read leaves the optional empty.
        // The fields then show a blank QSO, and write does nothing for it because its id is 0.
        if (log.isOpen() && !log.atEnd())
            qso = StoredQso::read(m_session.database(), log.currentId());
    });
    fillFields(qso.value_or(StoredQso{}));
}

void ModifyWindow::fillFields(const StoredQso& qso)
{
    // This copy is more than what is shown: typedQso takes the id from it, and write passes it to
    // the session as the QSO before the change.
    m_qso = qso;
    m_ui.fields->show(qso, qso.status);
}

StoredQso ModifyWindow::typedQso() const
{
    StoredQso qso;
    // The assignment fills only the QsoInput part of the QSO. The id and the status are set
    // separately below; without the id the result would not point to the stored QSO.
    static_cast<QsoInput&>(qso) = m_ui.fields->typed();
    qso.id = m_qso.id;
    qso.status = m_ui.fields->value(QsoField::Status);
    return qso;
}

// ---------------------------------------------------------------- search

void ModifyWindow::chooseSearch(bool byCall)
{
    // The box has to be enabled before it is given the focus, since a disabled widget cannot take
    // it. The focus event then reaches eventFilter, which calls enterSearchBox, so LOG is already
    // in the order of the chosen column when first() is called below.
    m_ui.callSearchBox->setEnabled(byCall);
    m_ui.callSearchBox->setStyleSheet(byCall ? ui::looks::searchBoxOn() : ui::looks::searchBoxOff());
    m_ui.dokSearchBox->setEnabled(!byCall);
    m_ui.dokSearchBox->setStyleSheet(byCall ? ui::looks::searchBoxOff() : ui::looks::searchBoxOn());
    m_ui.callSearchHint->setVisible(byCall);
    m_ui.dokSearchHint->setVisible(!byCall);
    (byCall ? m_ui.callSearchBox : m_ui.dokSearchBox)->setFocus(Qt::OtherFocusReason);
    ui::reportingDbErrors(this, [&] { m_session.log.first(); });
    m_ui.fields->setEnabled(false);
    m_ui.qsoGrid->setEnabled(true);
    for (QLineEdit* box : {m_ui.callSearchBox, m_ui.dokSearchBox}) {
        // LOG already stands on its first row and the fields are disabled, so the search that
        // clearing would start is not needed.
        const QSignalBlocker quiet(box);
        box->clear();
    }
}

void ModifyWindow::enterSearchBox(QLineEdit* box)
{
    m_ui.savedNoticeTimer->stop();
    const QString order = box == m_ui.callSearchBox ? QStringLiteral("call") : QStringLiteral("ruz");
    ui::reportingDbErrors(this, [&] {
        if (m_session.log.order().compare(order, Qt::CaseInsensitive) != 0)  // reading a long LOG anew only when needed
            m_session.log.setOrder(order);
        for (db::TableDataset* dataset : {&m_session.log, &m_session.bandDataset, &m_session.modeDataset})
            dataset->setFiltered(false);
        // Read now, while the user comes to the box, not on the keystroke that
        // first finds a QSO; going back to the other box reads nothing again.
        m_session.log.prepareLocates();
    });
}

void ModifyWindow::search(QLineEdit* box)
{
    db::TableDataset& log = m_session.log;
    const QString column = box == m_ui.callSearchBox ? QStringLiteral("call") : QStringLiteral("ruz");
    // Spaces around the text are dropped, so a box holding only spaces counts as empty: LOG goes
    // to its first row and the fields are locked.
    const QString text = box->text().trimmed();
    try {
        if (text.isEmpty()) {
            log.first();
            m_ui.fields->setEnabled(false);
            return;
        }
        // When nothing matches, the fields are disabled, so that further typing cannot alter a QSO
        // the search text does not describe.
        if (!log.locate(column, {text}, true)) {
            m_ui.fields->setEnabled(false);
            return;
        }
        showCurrentQso();
        m_ui.fields->setEnabled(true);
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this);
    }
}

void ModifyWindow::showCurrentQso()
{
    // The row is read from the database by its id, not taken from the grid's columns. If no QSO
    // has that id, the fields and m_qso stay as they are.
    const std::optional<StoredQso> qso = StoredQso::read(m_session.database(), m_session.log.currentId());
    if (!qso)
        return;
    fillFields(*qso);
    // The band and mode datasets stand on the QSO's rows of its tables, or on their first rows.
    const auto standOn = [&](db::TableDataset& dataset, const QString& table) {
        dataset.switchTable(table);
        if (!dataset.locate(QStringLiteral("num"), {qso->id}))
            dataset.first();
    };
    // A band text without a code leaves the band dataset on the table it had, and an unknown mode
    // does the same for the mode dataset, because there is no table to switch to.
    if (const auto code = bandCode(qso->band))
        standOn(m_session.bandDataset, bandTable(*code));
    if (isMode(qso->mode))
        standOn(m_session.modeDataset, modeTable(qso->mode));
}

void ModifyWindow::pickFromGrid(const QModelIndex& index)
{
    // The enabled box tells which search was chosen, since chooseSearch enables exactly one.
    // Before a choice both are disabled and a click is ignored.
    QLineEdit* box = m_ui.callSearchBox->isEnabled()  ? m_ui.callSearchBox
                     : m_ui.dokSearchBox->isEnabled() ? m_ui.dokSearchBox
                                                      : nullptr;
    if (!box || !index.isValid())
        return;
    m_ui.savedNoticeTimer->stop();
    db::TableDataset& log = m_session.log;
    ui::reportingDbErrors(this, [&] {
        const int row = index.row();
        // Emptying the boxes first makes the setText below a real change. If the box already held
        // the callsign of the clicked row, setting the same text would emit no textChanged and no
        // search would run.
        for (QLineEdit* searchBox : {m_ui.callSearchBox, m_ui.dokSearchBox}) {
            const QSignalBlocker quiet(searchBox);
            searchBox->clear();
        }
        // LOG has to stand on the clicked row before its field is read. If rows 4 and 7 hold the
        // same callsign and 7 is clicked, the search started by setText stops at 4, and the second
        // move returns to 7.
        log.moveTo(row);
        box->setText(log.field(box == m_ui.callSearchBox ? QStringLiteral("call") : QStringLiteral("ruz"))
                         .asText());  // searches
        // The search finds the first QSO of that callsign or DOK; the one clicked is meant.
        log.moveTo(row);
        showCurrentQso();
        m_ui.fields->setEnabled(true);
    });
}

// --------------------------------------------------------------- writing

void ModifyWindow::fieldLeft(QsoField field, QWidget* from)
{
    // Passing through a field without changing it writes nothing, so no check, question or notice
    // appears for it.
    if (m_ui.fields->changedSinceEntered(field))
        write(field, from);
}

bool ModifyWindow::write(QsoField field, QWidget* from)
{
    // Id 0 means that no stored QSO is shown. There is nothing to write, and this does not count
    // as a failure.
    if (m_qso.id == 0)
        return true;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    // The whole QSO is taken from the fields once, so the checks, the save and the session all
    // work with the same values, whichever field was left.
    const StoredQso qso = typedQso();
    try {
        QsoModification modification(m_session.database());
        if (const auto refusal = modification.refusal(qso)) {
            QApplication::beep();
            dialogs.message(*refusal, this);
            if (field == QsoField::Date)
                m_ui.fields->putFocus(
                    from);  // a date is mended where it was typed: the text stays, the focus goes back to it
            else
                m_ui.fields->restoreEntryValue(field);
            return false;
        }
        // A station outside Germany gives a DOK that does not count: asked before the new call is saved.
        if (const QString question = field == QsoField::Call ? outsideGermanyQuestion(qso.call) : QString();
            !question.isEmpty()
            && dialogs.ask(ui::MessageKind::Warning, question, ui::Buttons::YesCancel, this) != ui::Answer::Yes) {
            m_ui.fields->restoreEntryValue(field);
            return false;
        }
        // Up to here nothing has been stored, so each refusal above can simply return. A database
        // error while saving puts the field back to its value on entry, so the fields do not show
        // a change that was not kept.
        modification.save(qso);
    } catch (const db::DbError& error) {
        dialogs.error(tr("The change was not saved.\n%1").arg(error.message()), this);
        m_ui.fields->restoreEntryValue(field);
        return false;
    }
    // This has a try block of its own because the change is already stored. A failure to read the
    // lists again is reported, but the field is not put back, and the method still returns true.
    try {
        // showModified needs the QSO both before and after the change, so it is called before
        // showCurrentQso, which replaces m_qso with the row just read.
        m_session.showModified(m_qso, qso);
        showCurrentQso();
    } catch (const db::DbError& error) {
        ui::reportDbError(error, this, tr("The change was saved, but the lists could not be read again."));
    }
    showSavedNotice();
    // The validity notice depends on the RUZ and the date, so it is looked up only when one of
    // these was changed. It merely informs: the QSO is already saved, and a failed lookup leaves
    // the notice empty.
    if (field == QsoField::Dok || field == QsoField::Date) {
        QString notice;
        ui::reportingDbErrors(this,
                              [&] { notice = dokValidityNotice(m_session.database(), qso.ruz, qso.calendarDate()); });
        if (!notice.isEmpty())
            dialogs.information(tr("%1.\nThe QSO was saved and counts all the same.").arg(notice), this);
    }
    return true;
}

void ModifyWindow::showSavedNotice()
{
    m_ui.savedLabel->show();
    // Starting a running timer begins its interval again. After saves at 0 and 1000 ms the notice
    // goes at 2200 ms, not at 1200.
    m_ui.savedNoticeTimer->start();
    if (m_session.soundsOn)
        ui::playSound(QStringLiteral("saved.wav"));
}

void ModifyWindow::hideSavedNotice()
{
    m_ui.savedLabel->hide();
    // The timer repeats by default, so it is stopped here or it would go on firing every 1200 ms.
    m_ui.savedNoticeTimer->stop();
}

// ------------------------------------------------------------------ keys

bool ModifyWindow::dateEditing() const
{
    // This is the window's own focus widget, which Qt keeps even while another window, such as a
    // message box, is active.
    QWidget* now = focusWidget();
    return m_ui.fields->isDateBox(now);
}

bool ModifyWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The search boxes; the QSO's fields are QsoFields'.
    auto* box = qobject_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back to the box from a message box, a list or another window is not entering it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Entering a box may sort and read LOG again, so it is done once per visit. A return of
        // the focus to the same box, as focusCameBack judges it, is passed over.
        if (box != m_searchBoxEntered || !focusCameBack(reason)) {
            m_searchBoxEntered = box;
            enterSearchBox(box);
        }
        break;
    }
    case QEvent::FocusOut:
        // Only a real departure forgets the box. If the focus is merely lent to a message box, the
        // box stays remembered and its return is recognised above.
        if (!focusCameBack(static_cast<QFocusEvent*>(event)->reason()))
            m_searchBoxEntered = nullptr;
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_ui.fields->isEnabled())
                m_ui.fields->box(QsoField::Call)->setFocus(Qt::TabFocusReason);  // from the search to the QSO found
            // The key is consumed even when the fields are locked, so Return in a search box goes
            // no further to the line edit or the dialog.
            return true;
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------ exit

void ModifyWindow::exitWindow()
{
    // The field being edited is left, so that its change is written; a
    // refused date keeps the window open, the focus in the date.
    if (m_ui.fields->isEnabled() && m_ui.fields->isAncestorOf(focusWidget())) {
        // Moving the focus to the frame makes the edited box lose it, and that leads through
        // fieldLeft to write. When write refuses a date it gives the focus back to the date box,
        // which the next test detects.
        m_ui.fields->setFocus(Qt::OtherFocusReason);
        if (dateEditing())
            return;
    }
    m_ui.savedNoticeTimer->stop();
    emit bandViewWanted(m_ui.fields->value(QsoField::Band));
    ui::reportingDbErrors(this, [&] {
        // Undoes what the window set for searching: LOG goes back to the order by ruz, and the
        // three datasets are filtered again. An error here is reported, but the window still
        // closes.
        m_session.log.setOrder(QStringLiteral("ruz"));
        for (db::TableDataset* dataset : {&m_session.log, &m_session.bandDataset, &m_session.modeDataset})
            dataset->setFiltered(true);
    });
    // Closes with accept, because reject is overridden to call this method and would lead straight
    // back here.
    accept();
}

}  // namespace ruz
