/*
 * Builds and drives a panel that stacks a grid over the band or mode table and a grid over the RUZ
 * list in one place, with buttons that choose what is shown. A click goes through m_views, which
 * fills the session's shared datasets; the panel then sets heading, counts and selection from
 * them. Three flags say what is in front: m_listInFront, m_bandGridOnModes and m_qsoView. Signals
 * of the datasets lead back to showSelectedDok, which does nothing until openPanel has set m_open
 * and again after leave.
 */
#include "statusviewpanel.h"

#include "data/logbooksession.h"
#include "detailwindow.h"
#include "kit/boundcontrols.h"
#include "kit/dbgrid.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/designsize.h"
#include "kit/hintpanel.h"
#include "kit/looks.h"
#include "modifywindow.h"
#include "vocabulary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace ruz {

namespace {

// The captions are stored untranslated and go through tr() where they are used. Two of the pairs
// also serve as state: toggleAccredited and toggleDetails compare the button's text with tr() of a
// caption, so a caption set in any other way would break the toggle.
const char* const accreditedCaption = QT_TRANSLATE_NOOP("ruz::StatusViewPanel", "Acc&redited");
const char* const confirmedCaption = QT_TRANSLATE_NOOP("ruz::StatusViewPanel", "Confi&rmed");
const char* const showDetails = QT_TRANSLATE_NOOP("ruz::StatusViewPanel", "Show De&tails");
const char* const hideDetails = QT_TRANSLATE_NOOP("ruz::StatusViewPanel", "Hide De&tails");
const char* const showDetailsHint = QT_TRANSLATE_NOOP("ruz::StatusViewPanel",
                                                      "Click on the C cells | Show QSO data by band or mode");
const char* const hideDetailsHint = QT_TRANSLATE_NOOP("ruz::StatusViewPanel",
                                                      "Reset the window | Stop showing QSO data by band or mode");
constexpr int statusColumnWidth = 26;

// The width is a design width, scaled to the label's own font, and a minimum: longer text can
// still widen the label. An empty style leaves the style sheet unset.
QLabel* label(QWidget* parent, const QString& name, int designWidth, const QString& style = {})
{
    auto* shown = new QLabel(parent);
    shown->setObjectName(name);
    shown->setMinimumWidth(ui::scaled(designWidth, shown->font()));
    if (!style.isEmpty())
        shown->setStyleSheet(style);
    return shown;
}

// Checkable, so that the button stays down while its list is shown; pressButton and the two
// release methods keep at most one button down across both groups.
QPushButton* listButton(QWidget* parent, const QString& name, const QString& caption, QSize designSize)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCheckable(true);
    button->setMinimumSize(ui::scaled(designSize, button->font()));
    return button;
}

// A caption's width as a button draws it: its hot key's '&' takes no room.
int shownWidth(const QFontMetrics& metrics, const QString& caption)
{
    return metrics.size(Qt::TextShowMnemonic, caption).width();
}

// The band text of a band code shown on the band buttons: "3" -> "3.5".
QString bandTextOf(const QString& code)
{
    // A code without a band text of its own is shown as it is, so the caption is not left empty
    // for it.
    return bandTextFromCode(code).value_or(code);
}

}  // namespace

// Only builds, binds and connects; openPanel chooses the first band and fills the views. Controls
// bound to the session's sources follow the datasets by themselves, while heading, percentage and
// total are plain labels that the methods below must set.
StatusViewPanel::StatusViewPanel(LogbookSession& session, DetailWindow& detail, QWidget* parent)
    : QFrame(parent), m_session(session), m_detail(detail), m_views(session)
{
    setObjectName(QStringLiteral("statusViewPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    m_ui.heading = label(this, QStringLiteral("heading"), 250, ui::looks::heading());
    m_ui.dokLine = new QFrame(this);
    m_ui.dokLine->setObjectName(QStringLiteral("ruzLine"));
    m_ui.dokLine->setFrameShape(QFrame::StyledPanel);
    m_ui.dokLabel = new ui::DbLabel(m_ui.dokLine);
    m_ui.dokLabel->setObjectName(QStringLiteral("ruzLabel"));
    m_ui.dokLabel->setMinimumWidth(ui::scaled(50, font()));
    m_ui.dokLabel->setStyleSheet(ui::looks::bold());
    m_ui.dokLabel->bind(session.ruzSource, QStringLiteral("RUZ"));
    m_ui.dokNameLabel = new ui::DbLabel(m_ui.dokLine);
    m_ui.dokNameLabel->setObjectName(QStringLiteral("ruzNameLabel"));
    m_ui.dokNameLabel->setMinimumWidth(ui::scaled(160, font()));
    auto* dokLine = new QHBoxLayout(m_ui.dokLine);
    dokLine->setContentsMargins(4, 2, 4, 2);
    dokLine->setSpacing(2);
    dokLine->addWidget(m_ui.dokLabel);
    dokLine->addWidget(m_ui.dokNameLabel, 1);
    m_ui.dokNameLabel->bind(session.ruzSource, QStringLiteral("DESCR"));
    m_ui.accreditedToggle = new QPushButton(this);
    m_ui.accreditedToggle->setObjectName(QStringLiteral("accreditedToggle"));
    m_ui.accreditedToggle->setFlat(true);
    m_ui.accreditedToggle->setText(tr(accreditedCaption));
    m_ui.accreditedToggle->setStyleSheet(ui::looks::clickable());
    m_ui.accreditedToggle->setMinimumSize(ui::scaled(QSize(98, 24), font()));
    // The toggle is not checkable: which of the two band views is shown can be read from its
    // caption alone.
    connect(m_ui.accreditedToggle, &QPushButton::clicked, this, &StatusViewPanel::toggleAccredited);

    m_ui.bandGrid = new ui::DbGrid(this);
    m_ui.bandGrid->setObjectName(QStringLiteral("bandGrid"));
    m_ui.bandGrid->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    m_ui.bandGrid->setAccessibleName(tr("RUZ of the band or mode"));
    // Binds the grid for the first time. This has to come before the event filter goes in, as
    // bandGridReleased works on the dataset of the bound model.
    putBandGridOn(false);
    // An item view gets its mouse events on the viewport, so a filter on the grid itself would
    // miss the releases.
    m_ui.bandGrid->viewport()->installEventFilter(this);

    m_ui.dokGrid = new ui::DbGrid(this);
    m_ui.dokGrid->setObjectName(QStringLiteral("ruzGrid"));
    m_ui.dokGrid->setAccessibleName(tr("RUZ list"));
    // In details mode only the status cells take typing; the DOK is the key of its row.
    const auto statusCells = [](const QString& field, const QString& title) {
        return ui::GridColumn{field, title, statusColumnWidth, true, ui::CellInput::Status};
    };
    // The order of this list is the order of the grid's columns: dokCellClicked turns the clicked
    // column number back into a field name through it. RUZ comes first, then CONF, the bands and
    // the modes.
    QList<ui::GridColumn> listColumns{{"RUZ", tr("RUZ"), 55, true, ui::CellInput::ReadOnly}, statusCells("CONF", "Cf")};
    for (const Band& band : bandsColumnOrder())
        listColumns.append(statusCells(bandSummaryColumn(band.code), band.text));
    for (const QString& mode : modes())
        listColumns.append(statusCells(modeSummaryColumn(mode), modeCaption(mode)));
    m_ui.dokGrid->bind(session.ruzSource, listColumns);
    QStringList statusFields;  // the RUZ list's columns share a wider grid's room
    // as_const keeps the range loop from detaching, and so copying, the shared list.
    for (const ui::GridColumn& column : std::as_const(listColumns))
        statusFields << column.field;
    m_ui.dokGrid->setWideningColumns(statusFields);
    connect(m_ui.dokGrid, &QAbstractItemView::clicked, this, &StatusViewPanel::dokCellClicked);

    auto* listBar = new QFrame(this);
    listBar->setObjectName(QStringLiteral("listBar"));
    m_ui.confirmedAllButton = listButton(listBar, QStringLiteral("confirmedAllButton"), tr("&Confirmed all band/mode"),
                                         {200, 26});
    m_ui.notConfirmedAllButton = listButton(listBar, QStringLiteral("notConfirmedAllButton"),
                                            tr("&Not yet confirmed all band/mode"), {210, 26});
    m_ui.allDoksButton = listButton(listBar, QStringLiteral("allRecordsButton"), tr("&All records"), {76, 26});
    // Not checkable and not among m_listButtons: toggleDetails reads the mode from the caption and
    // must be able to leave details mode while the list buttons are disabled. The width below
    // covers both captions, so swapping them does not move the layout.
    m_ui.detailsButton = new QPushButton(tr(showDetails), listBar);
    m_ui.detailsButton->setObjectName(QStringLiteral("detailsButton"));
    m_ui.detailsButton->setFlat(true);
    // As wide as the longer of its two captions.
    m_ui.detailsButton->setMinimumSize(ui::scaled(QSize(80, 26), font())
                                           .expandedTo({std::max(shownWidth(fontMetrics(), tr(showDetails)),
                                                                 shownWidth(fontMetrics(), tr(hideDetails)))
                                                            + 12,
                                                        0}));
    ui::applyHint(m_ui.detailsButton, tr(showDetailsHint));
    m_listButtons = {m_ui.confirmedAllButton, m_ui.notConfirmedAllButton, m_ui.allDoksButton};

    m_ui.confirmedCount = new ui::DbLabel(listBar);
    m_ui.confirmedCount->setObjectName(QStringLiteral("confirmedCount"));
    m_ui.confirmedCount->setMinimumWidth(ui::scaled(50, font()));
    m_ui.confirmedCount->bind(session.riepSource, QStringLiteral("CONF"));
    m_ui.confirmedPercentage = label(listBar, QStringLiteral("confirmedPercentage"), 80, ui::looks::percentage());
    m_ui.notConfirmedCount = new ui::DbLabel(listBar);
    m_ui.notConfirmedCount->setObjectName(QStringLiteral("notConfirmedCount"));
    m_ui.notConfirmedCount->setMinimumWidth(ui::scaled(60, font()));
    m_ui.notConfirmedCount->bind(session.riepSource, QStringLiteral("NCONF"));
    m_ui.dokTotal = label(listBar, QStringLiteral("all"), 60);
    // The counts under the list buttons they belong to.
    auto* lists = new QGridLayout(listBar);
    lists->setContentsMargins(0, 4, 0, 4);
    lists->setHorizontalSpacing(2);
    lists->addWidget(m_ui.confirmedAllButton, 0, 0);
    lists->addWidget(m_ui.notConfirmedAllButton, 0, 1);
    lists->addWidget(m_ui.allDoksButton, 0, 2);
    lists->addWidget(m_ui.detailsButton, 0, 3);
    auto* confirmed = new QHBoxLayout;
    confirmed->setContentsMargins(ui::scaled(60, font()), 0, 0, 0);
    confirmed->addWidget(m_ui.confirmedCount);
    confirmed->addWidget(m_ui.confirmedPercentage);
    confirmed->addStretch();
    lists->addLayout(confirmed, 1, 0);
    lists->addWidget(m_ui.notConfirmedCount, 1, 1, Qt::AlignCenter);
    // Spans the columns of the All records and details buttons, so the total is centred under the
    // pair.
    lists->addWidget(m_ui.dokTotal, 1, 2, 1, 2, Qt::AlignCenter);
    // Row 2 holds no widget; its minimum height leaves a gap below the counts.
    lists->setRowMinimumHeight(2, ui::scaled(20, font()));
    // Column 4 is empty and takes the spare width, which keeps the buttons together on the left.
    lists->setColumnStretch(4, 1);

    // A hidden edit used as a listener: bound to RUZ of the band table, its text changes when the
    // current row shows another RUZ, and textChanged then calls bandRowChanged.
    m_ui.bandRowDok = new ui::DbEdit(this);
    m_ui.bandRowDok->setObjectName(QStringLiteral("bandRowRuz"));
    m_ui.bandRowDok->bind(session.bandSource, QStringLiteral("RUZ"));
    m_ui.bandRowDok->hide();
    connect(m_ui.bandRowDok, &QLineEdit::textChanged, this, &StatusViewPanel::bandRowChanged);
    // The DOK line follows the selection whatever moved it: a click, another
    // table, the logbook opened again after Backup or Delete.
    for (db::TableDataset* rows : {&session.bandDataset, &session.modeDataset, &session.ruz}) {
        // These signals can also come while showSelectedDok is at work on the same datasets;
        // m_showingSelection stops that from recursing.
        connect(rows, &db::TableDataset::currentChanged, this, &StatusViewPanel::showSelectedDok);
        connect(rows, &db::TableDataset::rowsChanged, this, &StatusViewPanel::showSelectedDok);
        connect(rows, &db::TableDataset::stateChanged, this, &StatusViewPanel::showSelectedDok);
    }

    m_ui.bandModeButtons = new QFrame(this);
    m_ui.bandModeButtons->setObjectName(QStringLiteral("bandModeButtons"));
    auto* bandModes = new QHBoxLayout(m_ui.bandModeButtons);
    bandModes->setContentsMargins(0, 2, 0, 2);
    bandModes->setSpacing(1);
    QStringList names;
    QStringList captions;
    // Twelve band codes, placed before the modes. The count matters: the loop below takes the
    // first twelve buttons for bands.
    for (const QString code : {"433", "144", "50", "28", "24", "21", "18", "14", "10", "7", "3", "1"}) {
        names << code;
        captions << bandTextOf(code);
    }
    for (const QString& mode : modes()) {
        names << mode;
        captions << modeCaption(mode);
    }
    // The object name is "B" and the code or mode, for example "B14". The click handlers cut the
    // "B" off to learn what to show, and bandButton searches by it, so the name is data and not
    // just a label.
    for (int i = 0; i < names.size(); ++i) {
        auto* button = new QPushButton(m_ui.bandModeButtons);
        button->setObjectName(QStringLiteral("B") + names[i]);
        button->setText(captions[i]);
        button->setFlat(true);
        button->setCheckable(true);
        // Narrower than the style's wish for a push button: as designed, or as the caption needs.
        const int margins = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 2;
        // With a frame width of 2, margins is 2 * 2 + 2 = 6; a caption 30 wide then needs 36 and
        // wins over a scaled design width of 33, while a caption 20 wide needs 26 and gets 33.
        button->setFixedWidth(std::max(ui::scaled(33, font()), fontMetrics().horizontalAdvance(captions[i]) + margins));
        button->setMinimumHeight(ui::scaled(30, font()));
        bandModes->addWidget(button);
        // Index 0 to 11 are the band codes above, 12 and up the modes. Adding or removing a band
        // code means changing this number too.
        const bool isBand = i < 12;
        // pressed comes before clicked, so the other group is already released when the click
        // handler loads its view.
        connect(button, &QPushButton::pressed, this, &StatusViewPanel::releaseListButtons);
        // Qt has switched the checked state by the time clicked is sent. Clicking a button that
        // was down therefore releases it, but the view is loaded again all the same.
        connect(button, &QPushButton::clicked, this, [this, button, isBand] {
            buttonClicked(button);
            if (isBand)
                bandButtonClicked(button);
            else
                modeButtonClicked(button);
        });
        m_bandButtons << button;
    }
    bandModes->addStretch();
    for (QPushButton* button : m_listButtons)
        connect(button, &QPushButton::pressed, this, &StatusViewPanel::releaseBandButtons);
    connect(m_ui.confirmedAllButton, &QPushButton::clicked, this, [this] {
        buttonClicked(m_ui.confirmedAllButton);
        showConfirmedList(m_ui.confirmedAllButton);
    });
    connect(m_ui.notConfirmedAllButton, &QPushButton::clicked, this, [this] {
        buttonClicked(m_ui.notConfirmedAllButton);
        showNotConfirmedList();
    });
    connect(m_ui.allDoksButton, &QPushButton::clicked, this, [this] {
        buttonClicked(m_ui.allDoksButton);
        showAllDoks();
    });
    connect(m_ui.detailsButton, &QPushButton::clicked, this, &StatusViewPanel::toggleDetails);

    // Grown, the grids take the extra room; the buttons stay under them.
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(m_ui.heading);
    top->addSpacing(5);
    top->addWidget(m_ui.dokLine);
    top->addStretch();
    top->addSpacing(5);
    top->addWidget(m_ui.accreditedToggle);
    auto* grids = new QGridLayout;
    // Both grids share one cell, so they cover each other and have the same size. raise() decides
    // which one is seen, and m_listInFront has to be set along with it.
    grids->addWidget(m_ui.bandGrid, 0, 0);
    grids->addWidget(m_ui.dokGrid, 0, 0);
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(10, 3, 10, 8);
    panel->setSpacing(3);
    panel->addLayout(top);
    panel->addLayout(grids, 1);
    panel->addWidget(listBar);
    panel->addWidget(m_ui.bandModeButtons);
    // What comes and goes with the lists and the details leaves the rest in place.
    const QList<QWidget*> comeAndGo{m_ui.heading,           m_ui.dokLine,        m_ui.accreditedToggle,
                                    m_ui.bandModeButtons,   m_ui.confirmedCount, m_ui.confirmedPercentage,
                                    m_ui.notConfirmedCount, m_ui.dokTotal};
    for (QWidget* shownAtTimes : comeAndGo)
        ui::keepRoomWhenHidden(shownAtTimes);
}

// Compares without regard to case and gives nullptr when no button has that name. Callers hand the
// result straight to pressButton, which copes with nullptr.
QPushButton* StatusViewPanel::bandButton(const QString& codeOrMode) const
{
    for (QPushButton* button : m_bandButtons)
        if (button->objectName().compare(QStringLiteral("B") + codeOrMode, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

void StatusViewPanel::showDokTotal(qint64 doks)
{
    m_ui.dokTotal->setText(QString::number(doks));
}

void StatusViewPanel::report(const db::DbError& error)
{
    ui::reportDbError(error, this);
}

// For a fixed text. Dropping the stored function keeps showCountsAgain from replacing this text
// with the count of an earlier view.
void StatusViewPanel::setCountText(const QString& text)
{
    m_countText = nullptr;
    emit countTextChanged(text);
}

// Keeps the function, not just its text, so that showCountsAgain can work the count out again
// later. Whatever the function needs besides this panel must be captured by value, as it outlives
// the caller's locals.
void StatusViewPanel::showCount(std::function<QString()> countText)
{
    // Called before it is stored: if counting throws, the former function stays and no signal goes
    // out.
    const QString text = countText();
    m_countText = std::move(countText);
    emit countTextChanged(text);
}

// Brings the counts up to date without changing the view. A closed panel skips this, as openPanel
// takes the counts afresh.
void StatusViewPanel::showCountsAgain()
{
    if (!m_open)
        return;
    ui::reportingDbErrors(this, [&] {
        // The total is counted first because the total label and the stored count text both read
        // it afterwards.
        m_views.countTotal();
        showDokTotal(m_views.total());
        m_session.riep.refresh();
        m_ui.confirmedPercentage->setText(m_views.confirmedPercent() + QStringLiteral(" %"));
        if (m_countText)
            emit countTextChanged(m_countText());
    });
}

// Callers pass the call that loads the list as the second argument. It is evaluated before this
// body runs, so the text below counts the rows of the new list.
void StatusViewPanel::listCount(DokList list, qint64)
{
    showCount([this, list] { return listCountText(list, m_session.ruz.count(), m_views.total()); });
}

// Shows or hides the RUZ line and reports whether a QSO is selected. With the list in front the
// line just needs a current row; with the band grid in front followRow works from the row of the
// band or mode table, whichever the grid is on.
void StatusViewPanel::showSelectedDok()
{
    if (!m_open || m_showingSelection)
        return;
    // In details mode the RUZ list keeps its rows.
    if (!m_listInFront && following != Following::BandRow)
        return;
    LogbookSession& session = m_session;
    // A dataset signal sent during the work below calls this method again; the flag ends that
    // inner call at once. If reading fails, selected stays false and the line is hidden.
    m_showingSelection = true;
    bool selected = false;
    ui::reportingDbErrors(this, [&] {
        if (m_listInFront)
            selected = session.ruz.isOpen() && !session.ruz.atEnd();
        else
            selected = m_views.followRow(m_bandGridOnModes ? session.modeDataset : session.bandDataset);
    });
    m_showingSelection = false;
    m_ui.dokLine->setVisible(selected);
    emit qsoSelectionChanged(qsoSelected());
}

// Emits even when the value stays the same, since the answer also depends on the grid in front and
// its current row.
void StatusViewPanel::setModifyAndDelete(bool enabled)
{
    m_qsoView = enabled;
    emit qsoSelectionChanged(qsoSelected());
}

// Asks whether the current row can be modified or deleted. A failed read counts as no selection
// and brings no message here.
bool StatusViewPanel::qsoSelected() const
{
    // A band view's row is a QSO; an empty view (or one showing only the placeholder) has none.
    if (!m_qsoView || m_listInFront || m_bandGridOnModes)
        return false;
    db::TableDataset& band = m_session.bandDataset;
    try {
        // The order matters: the field is read only from an open table that has a current row.
        return band.isOpen() && !band.atEnd() && band.field(QStringLiteral("ruz")).asText() != status::notConfirmed;
    } catch (const db::DbError&) {
        return false;
    }
}

// The selection behaviour set here is also how dokCellClicked tells the modes apart: it ignores
// clicks while whole rows are selected.
void StatusViewPanel::setListRowMode(bool rowMode)
{
    // Row mode selects whole rows; cell mode selects cells and lets the user edit them.
    m_ui.dokGrid->setRowSelect(rowMode);
    // Typing needs both gates open: the model must allow editing and the grid must have a trigger
    // that starts it. Both are switched together.
    m_ui.dokGrid->datasetModel()->setEditable(!rowMode);
    m_ui.dokGrid->setEditTriggers(rowMode ? QAbstractItemView::NoEditTriggers
                                          : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

void StatusViewPanel::putBandGridOn(bool modeTable)
{
    // Binding again is skipped when the grid is already on that table. The test for a model lets
    // the very first call through, when m_bandGridOnModes alone could not tell that nothing is
    // bound.
    if (m_ui.bandGrid->datasetModel() && m_bandGridOnModes == modeTable)
        return;
    m_bandGridOnModes = modeTable;
    LogbookSession& session = m_session;
    m_ui.bandGrid->bind(modeTable ? session.modeSource : session.bandSource, {{"RUZ", tr("RUZ"), 55},
                                                                              {"CALL", tr("CALL"), 95},
                                                                              {"BANDA", "MHz", 40},
                                                                              {"MODO", tr("MODO"), 45},
                                                                              {"DATA", tr("DATE"), 82},
                                                                              {"CONF", "Cf", 26},
                                                                              {"LOC", "QTH", 203}});
    m_ui.bandGrid->setWideningColumns({QStringLiteral("CALL"), QStringLiteral("LOC")});
}

// ------------------------------------------------------------ opening

bool StatusViewPanel::openPanel()
{
    // Starts the panel from a known state, whatever view it was left in. With an empty LOG it
    // shows a message and returns false before any view is loaded; a database error is reported,
    // and the panel still opens and returns true.
    for (QPushButton* button : m_listButtons)
        button->setChecked(false);
    m_ui.dokGrid->layOutColumns();
    following = Following::BandRow;
    try {
        if (m_views.logIsEmpty()) {
            ui::Dialogs::instance().message(tr("No DOKs confirmed in the LOG !"), this);
            return false;
        }
        setListRowMode(true);
        const QString bandText = m_views.startingBandText();
        // A starting band text that names no band code falls back to 14.
        const QString code = bandCode(bandText).value_or(QStringLiteral("14"));
        // Details mode disables these buttons, and leave does not enable them again, so it is done
        // here.
        for (QPushButton* button : m_listButtons)
            button->setEnabled(true);
        m_detail.hide();
        m_ui.bandModeButtons->show();
        m_ui.detailsButton->setEnabled(false);
        ui::applyHint(m_ui.detailsButton, tr(showDetailsHint));
        m_ui.detailsButton->setText(tr(showDetails));
        showDokTotal(m_views.takeTotal());
        m_session.riep.refresh();  // the counters as the writers left them
        m_ui.confirmedPercentage->show();
        putBandGridOn(false);
        m_ui.bandGrid->raise();
        m_listInFront = false;
        // Set directly, without the signal of setModifyAndDelete; showSelectedDok at the end sends
        // it once the band is loaded.
        m_qsoView = true;
        // Set before showBand, so that the dataset signals it causes already reach the RUZ line.
        m_open = true;
        m_bandCode = code;
        m_views.showBand(code);
        pressButton(bandButton(code));
        m_ui.heading->setText(tr("RUZ on %1 MHz").arg(bandTextOf(code)));
        m_ui.heading->show();
        showCount(
            [this, code] { return bandCountText(m_session.bandDataset.count(), m_views.total(), bandTextOf(code)); });
        m_ui.confirmedPercentage->setText(m_views.confirmedPercent() + QStringLiteral(" %"));
    } catch (const db::DbError& error) {
        report(error);
    }
    // Set again for the case that an error ended the block above before it got that far;
    // showSelectedDok would otherwise return at once.
    m_open = true;
    showSelectedDok();
    return true;
}

void StatusViewPanel::leave()
{
    // Cleared first, so that showSelectedDok and showCountsAgain ignore signals and calls that
    // arrive while the panel is put back into row mode and hidden.
    m_open = false;
    following = Following::BandRow;
    setListRowMode(true);
    ui::applyHint(m_ui.detailsButton, tr(showDetailsHint));
    m_ui.detailsButton->setText(tr(showDetails));
    m_detail.hide();
    m_ui.bandModeButtons->show();
    hide();
}

// ------------------------------------------------------ band and mode views

void StatusViewPanel::bandButtonClicked(QAbstractButton* sender)
{
    // Cuts the "B" off the object name: "B14" gives "14".
    showBandView(sender->objectName().mid(1));
}

// Starts with the confirmed view of the band, so the toggle is set back to offer the accredited
// one.
void StatusViewPanel::showBandView(const QString& code)
{
    m_ui.accreditedToggle->setText(tr(accreditedCaption));
    m_ui.accreditedToggle->show();
    putBandGridOn(false);
    m_ui.detailsButton->setEnabled(false);
    // The list may still count as in front here, and this signal then says that no QSO is
    // selected. Once the band is loaded, bandView calls showSelectedDok, which sends the answer
    // for the new row.
    setModifyAndDelete(true);
    m_ui.bandGrid->raise();
    m_listInFront = false;
    bandView(code, bandTextOf(code));
    setListRowMode(true);
}

void StatusViewPanel::bandView(const QString& code, const QString& bandText)
{
    // Remembered before loading: toggleAccredited works on this band, and modifyQso falls back to
    // it when no row of the band grid has been released yet.
    m_bandCode = code;
    qint64 rows = 0;
    if (!ui::reportingDbErrors(this, [&] {
            // The RUZ list is released before the band is shown. If either step fails, the error
            // is reported and heading and count text stay as they were.
            m_views.releaseDokList();
            rows = m_views.showBand(code);
        }))
        return;
    m_ui.heading->setText(tr("RUZ on %1 MHz").arg(bandText));
    m_ui.heading->show();
    showSelectedDok();
    if (rows > 0) {
        // Captures the band text by value, as the function runs again from showCountsAgain long
        // after this call.
        showCount([this, bandText] { return bandCountText(m_session.bandDataset.count(), m_views.total(), bandText); });
        return;
    }
    setCountText(QString());
    ui::Dialogs::instance().message(tr("No DOKs confirmed on this band !"), this);
}

void StatusViewPanel::modeButtonClicked(QAbstractButton* sender)
{
    m_ui.accreditedToggle->hide();
    // A row of a mode view does not count as a QSO to modify, so the selection is reported as
    // none. m_bandCode is left alone and still names the last band shown.
    setModifyAndDelete(false);
    putBandGridOn(true);
    m_ui.bandGrid->raise();
    m_listInFront = false;
    const QString mode = sender->objectName().mid(1);
    qint64 rows = 0;
    if (!ui::reportingDbErrors(this, [&] {
            m_views.releaseDokList();
            rows = m_views.showMode(mode);
        }))
        return;
    m_ui.heading->setText(tr("RUZ on %1 mode").arg(mode));
    m_ui.heading->show();
    showSelectedDok();
    if (rows > 0) {
        showCount([this, mode] { return modeCountText(m_session.modeDataset.count(), m_views.total(), mode); });
        return;
    }
    setCountText(QString());
    ui::Dialogs::instance().message(tr("No DOKs confirmed on this mode !"), this);
}

void StatusViewPanel::toggleAccredited()
{
    // The caption names the view the toggle switches to.
    const bool toAccredited = m_ui.accreditedToggle->text() == tr(accreditedCaption);
    // The caption changes after showBand has succeeded, so after an error it still matches the
    // view. For example, "Acc&redited" asks for the accredited view and then becomes "Confi&rmed",
    // which leads back.
    ui::reportingDbErrors(this, [&] {
        m_views.showBand(m_bandCode, toAccredited);
        m_ui.accreditedToggle->setText(toAccredited ? tr(confirmedCaption) : tr(accreditedCaption));
        // Band and view are captured by value, so a later change of m_bandCode does not alter what
        // this text describes.
        showCount([this, code = m_bandCode, toAccredited] {
            return bandCountText(m_session.bandDataset.count(), m_views.total(), bandTextOf(code), toAccredited);
        });
    });
    showSelectedDok();
}

// ----------------------------------------------------------- RUZ list views

void StatusViewPanel::listViewStart()
{
    // Common start of the three list views: hides what belongs to a band and brings the RUZ list
    // to the front.
    m_ui.heading->hide();
    m_ui.accreditedToggle->hide();
    setModifyAndDelete(false);
    m_ui.dokGrid->raise();
    // Set before the caller loads its list, so that signals from the list's dataset are answered
    // for the RUZ list and not for the band grid.
    m_listInFront = true;
    setListRowMode(true);
}

// Details can be entered from this list, and only when the confirmed button asked for it; the two
// other list views disable the details button.
void StatusViewPanel::showConfirmedList(QAbstractButton* sender)
{
    listViewStart();
    m_ui.detailsButton->setEnabled(sender == m_ui.confirmedAllButton);
    try {
        listCount(DokList::Confirmed, m_views.confirmedList());
        m_ui.confirmedPercentage->setText(m_views.confirmedPercent() + QStringLiteral(" %"));
        m_ui.confirmedPercentage->show();
    } catch (const db::DbError& error) {
        report(error);
    }
}

void StatusViewPanel::showNotConfirmedList()
{
    listViewStart();
    m_ui.detailsButton->setEnabled(false);
    ui::reportingDbErrors(this, [&] { listCount(DokList::NotConfirmed, m_views.unconfirmedList()); });
}

void StatusViewPanel::showAllDoks()
{
    listViewStart();
    m_ui.detailsButton->setEnabled(false);
    ui::reportingDbErrors(this, [&] { listCount(DokList::All, m_views.fullList()); });
}

// ---------------------------------------------------------- details mode

void StatusViewPanel::toggleDetails()
{
    // Enters or leaves details mode, in which the cells of the RUZ list can be clicked and edited.
    // The direction comes from the caption of the button.
    setModifyAndDelete(false);
    m_ui.accreditedToggle->hide();
    const bool entering = m_ui.detailsButton->text() == tr(showDetails);
    // While details are shown, neither another list nor a band or mode can be chosen, so the
    // details button is the way back.
    for (QPushButton* button : m_listButtons)
        button->setEnabled(!entering);
    m_ui.bandModeButtons->setVisible(!entering);
    following = entering ? Following::Details : Following::BandRow;
    ui::reportingDbErrors(this, [&] {
        if (entering) {
            // The caption changes before the LOG is ordered: if that fails, the next click leaves
            // the mode. On the way out it changes last, so a failure there makes the next click
            // try leaving again.
            m_ui.detailsButton->setText(tr(hideDetails));
            ui::applyHint(m_ui.detailsButton, tr(hideDetailsHint));
            m_ui.heading->hide();
            m_views.orderLogForDetails(true);
            setListRowMode(false);  // the RUZ list keeps its filter
        } else {
            m_detail.hide();
            // Leaving shows the full RUZ list, not the confirmed list from which details were
            // entered.
            listCount(DokList::All, m_views.fullList());
            m_views.orderLogForDetails(false);
            setListRowMode(true);
            ui::applyHint(m_ui.detailsButton, tr(showDetailsHint));
            m_ui.detailsButton->setText(tr(showDetails));
        }
    });
}

void StatusViewPanel::dokCellClicked(const QModelIndex& index)
{
    if (m_ui.dokGrid->selectionBehavior() == QAbstractItemView::SelectRows || !index.isValid())
        return;  // only cells are clicked in cell mode
    DetailWindow& detail = m_detail;
    // A cell with the not-confirmed status has no QSO to show, so a window left from an earlier
    // click is hidden and not kept with data of another cell.
    if (index.data().toString() == status::notConfirmed) {
        detail.hide();
        return;
    }
    try {
        // The RUZ comes from the dataset's current row and the column from the clicked index, so
        // both must stand for the same cell.
        const QString dok = m_session.ruz.field(QStringLiteral("RUZ")).asText();
        const QString column = m_ui.dokGrid->datasetModel()->columns().value(index.column()).field;
        // No caption means that there is nothing to show for this column, and the window is hidden
        // as for an unconfirmed cell.
        const std::optional<QString> caption = m_views.showDetail(column, dok);
        if (!caption) {
            detail.hide();
            return;
        }
        detail.setCaption(*caption);
        detail.show();
        detail.raise();
    } catch (const db::DbError& error) {
        report(error);
    }
}

// ---------------------------------------------------------- modification

void StatusViewPanel::modifyQso()
{
    // Puts the band and mode datasets on the tables of the QSO before the modification window
    // opens on the same session. If that fails, the error is reported and the window does not
    // open.
    LogbookSession& session = m_session;
    // Before the first release in the band grid, the band shown is the one meant.
    const QString code = m_releasedBandCode.isEmpty() ? m_bandCode : m_releasedBandCode;
    if (!ui::reportingDbErrors(this, [&] {
            // The filter is off while the table is switched and on again before atEnd and the
            // field are read, so the mode is taken from a row of the new band table that passes
            // the filter.
            session.bandDataset.setFiltered(false);
            session.bandDataset.switchTable(bandTable(code));
            session.bandDataset.setFiltered(true);
            const QString mode = session.bandDataset.atEnd()
                                     ? QString()
                                     : session.bandDataset.field(QStringLiteral("modo")).asText();
            if (isMode(mode)) {  // a band without DOKs, or a band-only mode, names no mode table
                session.modeDataset.setFiltered(false);
                session.modeDataset.switchTable(modeTable(mode));
                session.modeDataset.setFiltered(true);
            }
        }))
        return;
    ModifyWindow modification(m_session, window());
    // Connected before exec, which returns only when the window is closed; signals sent while it
    // is open would be lost otherwise. The window lives on the stack, and its connections end with
    // it.
    listenTo(modification);
    modification.exec();
}

void StatusViewPanel::listenTo(ModifyWindow& modification)
{
    connect(&modification, &ModifyWindow::bandViewWanted, this, &StatusViewPanel::showBandViewAfterModification);
}

void StatusViewPanel::showBandViewAfterModification(const QString& bandText)
{
    // A text that names no band falls back to the band shown, so there is still a view to return
    // to.
    const QString code = bandCode(bandText).value_or(shownBandCode());
    showBandView(code);
    // No click has happened here, so the button has to be pressed by hand. This also releases the
    // list buttons.
    pressButton(bandButton(code));
}

// --------------------------------------------------------- button groups

void StatusViewPanel::releaseBandButtons()
{
    // setChecked does not send clicked, so releasing buttons loads no view.
    for (QPushButton* button : m_bandButtons)
        button->setChecked(false);
}

void StatusViewPanel::releaseListButtons()
{
    for (QPushButton* button : m_listButtons)
        button->setChecked(false);
}

void StatusViewPanel::buttonClicked(QAbstractButton* button)
{
    // A click presses a released button and releases a pressed one.
    if (button->isChecked())
        pressButton(button);
}

void StatusViewPanel::pressButton(QAbstractButton* button)
{
    // Goes through both groups, so the given button ends up as the one that is down. With nullptr
    // no button matches and all are released.
    for (QPushButton* other : m_bandButtons)
        other->setChecked(other == button);
    for (QPushButton* other : m_listButtons)
        other->setChecked(other == button);
}

// ------------------------------------------------- band row and following

void StatusViewPanel::bandGridReleased()
{
    // The grid may be on the band or the mode table; asking its model gives the one shown. A
    // closed or empty table leaves the remembered band as it was.
    db::TableDataset& shown = m_ui.bandGrid->datasetModel()->dataset();
    try {
        if (!shown.isOpen() || shown.atEnd())
            return;
        // At most three characters are kept: "14" and "3.5" pass whole, a longer text is cut. What
        // bandCode does not know is taken as the code itself, and modifyQso prefers the result to
        // m_bandCode.
        const QString band = shown.field(QStringLiteral("banda")).asText().left(3);
        m_releasedBandCode = bandCode(band).value_or(band);
    } catch (const db::DbError& error) {
        report(error);
    }
}

void StatusViewPanel::bandRowChanged()
{
    showSelectedDok();
}

// Only looks on: the result of the base class is returned, so the grid still gets the release and
// handles it as usual.
bool StatusViewPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.bandGrid->viewport() && event->type() == QEvent::MouseButtonRelease)
        bandGridReleased();
    return QFrame::eventFilter(watched, event);
}

}  // namespace ruz
