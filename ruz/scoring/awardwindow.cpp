/*
 * Lets the user pick DLD awards from a grid of classes against bands and modes, collect them in a
 * list, preview and print their applications, and mark an award as granted. The chosen awards live
 * as texts in the list widget: entries() copies them out, a method changes the copy, and
 * setEntries() puts it back. Filling the list and setting the kind of application each raise
 * signals that lead back into these methods, so m_refilling breaks the circle. The slow database
 * work runs beside the user-interface thread on connections of its own, while the previews borrow
 * the session's band or mode dataset and put it back.
 */
#include "awardwindow.h"

#include "data/datasetscope.h"
#include "data/logbooksession.h"
#include "displayformat.h"
#include "kit/bordericons.h"
#include "kit/centring.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/flatbutton.h"
#include "kit/designsize.h"
#include "kit/longwork.h"
#include "kit/looks.h"
#include "kit/pictures.h"
#include "kit/windowplaces.h"
#include "ownfiles.h"
#include "report/applicationprintout.h"
#include "schema.h"
#include "settings.h"
#include "vocabulary.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace ruz {

namespace {

// Both counts include the fixed cells: column 0 holds the classes and row 0 the headings, which
// leaves 17 awards by 10 classes.
constexpr int gridColumns = 18;
constexpr int gridRows = 11;
constexpr int bandAwardColumns = 12;
constexpr int cellWidth = 31;
constexpr int classColumnWidth = 40;  // grid columns 1-12 are band awards, 13-17 mode awards
const QString confirmedFilter = QStringLiteral("conf='C'");

// The award of a grid cell: row r is the class r x 100, column c the c-th award column.
Award awardOfCell(int row, int column)
{
    // Column must be 1 to 17, as nothing is checked here. Row 3, column 13 gives class 300 and the
    // name at index 12, and is a mode award because 13 is above bandAwardColumns.
    const QString name = awardColumns()[column - 1];
    return Award{row * awardClassStep, column <= bandAwardColumns, name};
}

}  // namespace

AwardWindow::AwardWindow(LogbookSession& session, const Settings& settings, QWidget* parent)
    : QDialog(parent), m_session(session), m_settings(settings)
{
    setObjectName(QStringLiteral("awardWindow"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    setWindowTitle(tr("DLD Diplome Print"));
    // prepareApplications shows each application through this function. Whatever is put here must
    // return only when the preview is finished, as the dataset is put back right after the call.
    m_preview = [this](const Application& application, const QString& dateText) { showPreview(application, dateText); };

    legend = new QLabel(tr("C = Claimed,  T = To claim, * = Not enough RUZ to claim"), this);
    legend->setObjectName(QStringLiteral("legend"));

    awardGrid = new QTableWidget(gridRows, gridColumns, this);
    awardGrid->setObjectName(QStringLiteral("awardGrid"));
    awardGrid->horizontalHeader()->hide();
    awardGrid->verticalHeader()->hide();
    // Lowered before the sizes are set, since the style's own minimum could be larger than the
    // cells wanted here.
    awardGrid->horizontalHeader()->setMinimumSectionSize(10);
    awardGrid->verticalHeader()->setMinimumSectionSize(10);
    // Wide enough for "1000", "433" and "TTY" without cutting them short, at any font.
    const QFontMetrics cells(awardGrid->font());
    const int cell = std::max(ui::scaled(cellWidth, font()), cells.horizontalAdvance(QStringLiteral("TTY")) + 4);
    const int classes = std::max(ui::scaled(classColumnWidth, font()),
                                 cells.horizontalAdvance(QStringLiteral("1000")) + 4);
    const int rowHeight = std::max(ui::scaled(18, font()), cells.height() + 2);
    awardGrid->horizontalHeader()->setDefaultSectionSize(cell);
    awardGrid->horizontalHeader()->resizeSection(0, classes);
    awardGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    // A larger grid has larger award cells; the class column keeps its width.
    awardGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the call for all sections, which would otherwise set column 0 to stretch again.
    awardGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    awardGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    awardGrid->setTextElideMode(Qt::ElideNone);
    awardGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    awardGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    awardGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    awardGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the grid for the next control instead of going from cell to cell; the tab
    // order set below needs this.
    awardGrid->setTabKeyNavigation(false);
    awardGrid->setAccessibleName(tr("Award classes by band and mode"));
    // Without scroll bars every cell has to fit. With cells of 31, a class column of 40 and rows
    // of 18 this is 40 + 31 x 17 + 2 = 569 by 18 x 11 + 2 = 200.
    awardGrid->setMinimumSize(classes + cell * (gridColumns - 1) + 2, rowHeight * gridRows + 2);
    awardGrid->installEventFilter(this);
    connect(awardGrid, &QTableWidget::cellClicked, this, &AwardWindow::pickGridCell);

    heading = new QLabel(tr("Awards to claim (max 5)"), this);
    heading->setObjectName(QStringLiteral("heading"));
    classLineLabel = new QLabel(QStringLiteral("DLD"), this);
    classLineLabel->setObjectName(QStringLiteral("classLineLabel"));
    classLineLabel->setStyleSheet(ui::looks::heading());
    awardList = new QListWidget(this);
    awardList->setObjectName(QStringLiteral("awardList"));
    awardList->setToolTip(tr("Select to modify"));
    awardList->setAccessibleName(tr("Awards to apply for"));
    awardList->setMinimumWidth(ui::scaled(360, font()));
    awardList->setFixedHeight(ui::scaled(104, font()));
    connect(awardList, &QListWidget::itemClicked, this, &AwardWindow::awardListClicked);
    // Also raised while setEntries refills the list, which m_refilling holds back, and with row -1
    // when nothing is current. A mouse click can bring both signals; the second run sets the same
    // text again.
    connect(awardList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_refilling && row >= 0)  // moving by keyboard picks an entry as a click does
            awardListClicked();
    });

    awardListBox = new QGroupBox(this);
    awardListBox->setObjectName(QStringLiteral("awardListBox"));
    awardListBox->setFixedWidth(ui::scaled(198, font()));
    kindChoice = new QComboBox(awardListBox);
    kindChoice->setObjectName(QStringLiteral("kindChoice"));
    kindChoice->setAccessibleName(tr("Kind of application"));
    kindChoice->setEditable(true);
    // Words typed by the user stay in the edit line and are not added to the choices on Return.
    kindChoice->setInsertPolicy(QComboBox::NoInsert);
    // The kinds offered are words the user may change; the application prints them as they stand.
    kindChoice->addItems({tr("New Application"), tr("Endorsement")});
    // "New Application" is exactly 15 characters long, so a lower limit would cut it.
    kindChoice->lineEdit()->setMaxLength(15);
    kindChoice->setEditText(tr("New Application"));
    auto* box = new QVBoxLayout(awardListBox);
    box->setContentsMargins(10, 14, 10, 8);
    box->addWidget(kindChoice);
    // Connected after the first text is set, so building the window does not run kindChanged.
    connect(kindChoice, &QComboBox::editTextChanged, this, &AwardWindow::kindChanged);
    chooseButton = ui::flatButton(this, "chooseButton", tr("&Choose the award"), QSize(198, 28));
    // Only moves the focus to the kind; the award itself is picked in the grid.
    connect(chooseButton, &QPushButton::clicked, this, [this] { kindChoice->setFocus(Qt::OtherFocusReason); });

    deleteButton = ui::flatButton(this, "deleteButton", tr("&Delete"), QSize(90, 30));
    prepareButton = ui::flatButton(this, "prepareButton", tr("&Prepare"), QSize(90, 30));
    // Once the award manager has granted an application.
    grantButton = ui::flatButton(this, "grantButton", tr("&Granted"), QSize(90, 30));
    grantButton->setToolTip(tr("Mark the selected award as granted: it and its lower classes become claimed, "
                               "and the QSOs its application lists accredited"));
    exitButton = ui::flatButton(this, "exitButton", tr("E&xit"), QSize(90, 30));
    connect(deleteButton, &QPushButton::clicked, this, &AwardWindow::deleteEntry);
    connect(prepareButton, &QPushButton::clicked, this, &AwardWindow::prepareApplications);
    connect(grantButton, &QPushButton::clicked, this, &AwardWindow::markGranted);
    connect(exitButton, &QPushButton::clicked, this, &AwardWindow::leave);

    setTabOrder(awardGrid, awardList);
    setTabOrder(awardList, kindChoice);
    setTabOrder(kindChoice, chooseButton);
    setTabOrder(chooseButton, deleteButton);
    setTabOrder(deleteButton, prepareButton);
    setTabOrder(prepareButton, grantButton);
    setTabOrder(grantButton, exitButton);
    // Grown, the grid takes the extra room; the list below it widens, its box
    // keeps to the right and the buttons to the bottom.
    auto* lower = new QGridLayout;
    lower->setHorizontalSpacing(12);
    lower->setVerticalSpacing(2);
    lower->addWidget(heading, 0, 0);
    lower->addWidget(classLineLabel, 1, 0);
    lower->addWidget(awardList, 2, 0, 3, 1);
    lower->addWidget(awardListBox, 1, 1, 2, 1);
    lower->addWidget(chooseButton, 3, 1);
    lower->setColumnStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(deleteButton);
    buttons->addWidget(prepareButton);
    buttons->addWidget(grantButton);
    buttons->addWidget(exitButton);
    buttons->addStretch();
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(12, 8, 12, 12);
    window->setSpacing(2);
    window->addWidget(legend);
    window->addWidget(awardGrid, 1);
    window->addSpacing(8);
    window->addLayout(lower);
    window->addSpacing(12);
    window->addLayout(buttons);
    ui::openAtDesignSize(*this, {594, 450});
    ui::centreOnScreen(*this);
    ui::rememberPlace(*this);
}

void AwardWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // Preparing again then would disable the buttons and move the current cell while the user is
    // at work.
    if (!event->spontaneous())
        prepareToShow();
}

void AwardWindow::paintEvent(QPaintEvent*)
{
    ui::paintBackground(*this);
}

void AwardWindow::prepareToShow()
{
    setButtons(false);
    const QBrush fixedBrush = palette().button();
    const auto fixedCell = [&](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Still enabled, so a click on such a cell does reach pickGridCell, which turns down row 0
        // and column 0.
        item->setFlags(Qt::ItemIsEnabled);  // the fixed row and column are not picked
        item->setBackground(fixedBrush);
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    awardGrid->setItem(0, 0, fixedCell(QStringLiteral("DLD")));
    for (int row = 1; row < gridRows; ++row)
        awardGrid->setItem(row, 0, fixedCell(QString::number(row * awardClassStep)));
    for (int column = 1; column < gridColumns; ++column)
        awardGrid->setItem(0, column, fixedCell(awardOfCell(1, column).heading()));
    showAwardStates();
    awardGrid->setCurrentCell(1, 1);
    awardGrid->setFocus(Qt::OtherFocusReason);
}

// The award cells as Diplome holds them now.
void AwardWindow::showAwardStates()
{
    // Stays empty when the read fails; the loop below then leaves every award cell blank rather
    // than showing old states.
    QList<QStringList> states;
    ui::reportingDbErrors(this, [&] { states = readAwardStates(m_session.database()); });
    for (int row = 1; row < gridRows; ++row)
        for (int column = 1; column < gridColumns; ++column) {
            // The states have no fixed row or column, so grid cell 3, 5 is states[2][4]. A missing
            // row or column gives an empty cell, and only the first letter of a state is shown.
            const QString state = row - 1 < states.size() && column - 1 < states[row - 1].size()
                                      ? states[row - 1][column - 1].left(1)
                                      : QString();
            auto* item = new QTableWidgetItem(state);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignCenter);
            // The table owns its items and deletes the one it replaces, so this can run again
            // after a grant.
            awardGrid->setItem(row, column, item);
        }
}

bool AwardWindow::eventFilter(QObject* watched, QEvent* event)
{
    // From the keyboard, Return or Space picks the cell the arrows went to.
    if (watched == awardGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (awardGrid->currentRow() >= 1 && awardGrid->currentColumn() >= 1)
                pickGridCell(awardGrid->currentRow(), awardGrid->currentColumn());
            // Taken even on a fixed cell, where nothing is picked: passed on, Return could press
            // one of the dialog's buttons.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QStringList AwardWindow::entries() const
{
    // A copy: changes to it show only once it is given to setEntries.
    QStringList list;
    for (int i = 0; i < awardList->count(); ++i)
        list << awardList->item(i)->text();
    return list;
}

void AwardWindow::setButtons(bool enabled)
{
    deleteButton->setEnabled(enabled);
    prepareButton->setEnabled(enabled);
}

void AwardWindow::setEntries(const QStringList& list, int selected)
{
    // Without the flag, selecting a row would run awardListClicked, which sets the kind, which
    // runs kindChanged, which comes back here. A kind the user is just typing would also be
    // replaced by one of the two standard texts.
    m_refilling = true;
    awardList->clear();
    awardList->addItems(list);
    // -1 leaves no entry selected. Any other value is a row in the new list, not in the old one.
    awardList->setCurrentRow(selected);
    m_refilling = false;
    classLineLabel->setText(classLine(list));
}

void AwardWindow::pickGridCell(int row, int column)
{
    if (row < 1 || column < 1)
        return;
    setButtons(true);
    // Decided from the number of entries already listed and the letter in the cell, so the grid
    // has to show the current states.
    const QString refusal = awardRefusal(awardList->count(), awardGrid->item(row, column)->text());
    if (!refusal.isEmpty()) {
        ui::Dialogs::instance().message(refusal, this);
        return;
    }
    const Award award = awardOfCell(row, column);
    awardListBox->setTitle(QStringLiteral("DLD_%1").arg(award.awardClass));
    QStringList list = entries();
    list << awardEntry(award, kindChoice->currentText());
    // The new entry is at the end, so the row selected before still holds the same entry. The row
    // is read before setEntries clears the list.
    setEntries(list, awardList->currentRow());
}

void AwardWindow::awardListClicked()
{
    const QListWidgetItem* item = awardList->currentItem();
    if (!item)
        return;
    // Do not use item after this call. A changed text runs kindChanged, which refills the list and
    // so deletes its items.
    kindChoice->setEditText(item->text().contains(tr("New")) ? tr("New Application") : tr("Endorsement"));
}

void AwardWindow::kindChanged(const QString& kind)
{
    // The list is being rebuilt by setEntries, and a change of kind now must not start a second
    // rebuild.
    if (m_refilling)
        return;
    QStringList list = entries();
    int selected = awardList->currentRow();
    // Runs on each keystroke in the kind, so the entry follows the typing. With nothing selected
    // no entry is rewritten and the list is only sorted.
    if (selected >= 0)
        list[selected] = entryWithKind(list[selected], kind);
    // Kept as text because the sort changes the row: an entry rewritten in row 2 and sorted to the
    // front is found again at 0. If two entries read the same the first is selected, which makes
    // no difference to the text shown.
    const QString selectedText = selected >= 0 ? list[selected] : QString();
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The rewritten entry stays selected where the sort put it.
    setEntries(list, selected >= 0 ? int(list.indexOf(selectedText)) : -1);
}

void AwardWindow::deleteEntry()
{
    const int selected = awardList->currentRow();
    if (selected < 0)  // nothing selected: nothing to delete
        return;
    QStringList list = entries();
    list.removeAt(selected);
    // Nothing is selected afterwards, so pressing Delete again does nothing until another entry is
    // chosen.
    setEntries(list, -1);
    if (list.isEmpty()) {
        awardListBox->setTitle(QString());
        // With the list empty there is nothing to delete or prepare; picking a cell enables both
        // buttons again.
        setButtons(false);
    } else {
        setButtons(true);
    }
}

void AwardWindow::prepareApplications()
{
    emit preparationStarted();
    LogbookSession& session = m_session;
    const QStringList list = entries();
    // Taken once, so all applications of a run carry the same date even if midnight passes while a
    // preview is open.
    const QString dateText = display::date(QDate::currentDate());
    // All applications are read before the first is shown: the cover of the
    // first counts the rows every application lists, so they are read at one
    // moment. A table that cannot be read ends the run before any preview.
    const QString path = session.database().path();
    const QString password = session.password();
    ui::reportingDbErrors(this, [&] {
        // Read on a connection of its own beside the user-interface thread.
        QList<Application> applications;
        // The work fills applications through a reference and the loop below reads it at once, so
        // this relies on runLongWork returning only when the work is done. The database is opened
        // inside the work, so the connection is not shared with the session.
        ui::runLongWork({QStringLiteral("PrepareProgress"), tr("Prepare"), this}, [&](ui::WorkProgress& progress) {
            progress.tell(tr("Reading the applications..."), 0, 0);
            const auto database = db::Database::open(path, password);
            applications = readApplications(*database, list);
        });
        for (Application& application : applications) {
            application.awardManager = m_settings.awardManagerAddress();
            // While its preview shows, the band or mode dataset shows the award's
            // confirmed QSOs, as the printout lists them; then it is put back.
            db::TableDataset& dataset = application.award.band ? session.bandDataset : session.modeDataset;
            // Taken before the dataset is touched, so that what is put back is the state from
            // before the preview.
            DatasetScope borrowed(dataset);
            // Off first and on again last: the table and the filter text change in between, and a
            // filter meant for the former table must not apply to the new one.
            dataset.setFiltered(false);
            dataset.switchTable(application.award.table());
            dataset.setFilterText(confirmedFilter);
            dataset.setFiltered(true);
            m_preview(application, dateText);
            // Put back within each turn, as the next application may borrow the same dataset: two
            // band awards both use bandDataset.
            borrowed.restore();
        }
    });
}

std::optional<Award> AwardWindow::chosenAward() const
{
    // A selected entry goes before the grid. The current item alone is not enough, since an item
    // can be current without being selected. If the entry's text cannot be read as an award the
    // result is empty, and the grid is not tried.
    if (const QListWidgetItem* entry = awardList->currentItem(); entry && entry->isSelected())
        return awardOfEntry(entry->text());
    // Only an award cell counts; with a fixed cell current there is no award and markGranted does
    // nothing.
    if (awardGrid->currentRow() >= 1 && awardGrid->currentColumn() >= 1)
        return awardOfCell(awardGrid->currentRow(), awardGrid->currentColumn());
    return std::nullopt;
}

void AwardWindow::markGranted()
{
    const std::optional<Award> award = chosenAward();
    if (!award)
        return;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    LogbookSession& session = m_session;
    QString refusal;
    qint64 listed = 0;
    // Both reads come before the question: the refusal decides whether it is asked at all, and the
    // number of listed QSOs is part of it. If either fails, nothing has been changed yet.
    if (!ui::reportingDbErrors(this, [&] {
            refusal = grantRefusal(session.database(), *award);
            listed = readAwardRows(session.database(), *award).listed.size();
        }))
        return;
    if (!refusal.isEmpty()) {
        dialogs.message(refusal, this);
        return;
    }
    // Only a restore undoes it: Return alone must not mark.
    if (dialogs.ask(ui::MessageKind::Confirmation, grantQuestion(*award, listed), ui::Buttons::YesCancel, this,
                    ui::Answer::Cancel)
        != ui::Answer::Yes)
        return;
    const QString folder = session.folder();
    const QString password = session.password();
    Grant grant;
    const bool done = ui::reportingDbErrors(
        this,
        [&] {
            // The backup and the mark on connections of their own, beside the user-interface thread.
            ui::runLongWork({QStringLiteral("GrantProgress"), tr("Granted"), this}, [&](ui::WorkProgress& progress) {
                // The steps are reported from inside the work, so the progress text changes from
                // the backup to the marking as the grant reaches it.
                grant = grantAfterDatedBackup(folder, password, m_settings.backupKeep(), *award, [&](GrantStep step) {
                    progress.tell(step == GrantStep::BackingUp ? tr("Backing up the logbook...")
                                                               : tr("Marking the award as granted..."),
                                  0, 0);
                });
            });
        },
        tr("Nothing was marked; the logbook is as it was."));
    // Done before the check of done, so after a failure too the datasets and the grid show what
    // the database holds now.
    ui::reportingDbErrors(this, [&] { session.refreshOpenDatasets(); });
    showAwardStates();
    if (!done)
        return;
    // Entries of what is claimed now would be refused when picked.
    QStringList list = entries();
    // Granting class 300 on a band removes the entries for 100, 200 and 300 on that band and keeps
    // 400. Other bands and modes stay, and so does an entry whose text cannot be read as an award.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const QString& entry) {
                                  const auto listedAward = awardOfEntry(entry);
                                  return listedAward && listedAward->band == award->band
                                         && listedAward->codeOrMode == award->codeOrMode
                                         && listedAward->awardClass <= award->awardClass;
                              }),
               list.end());
    setEntries(list, -1);
    setButtons(!list.isEmpty());
    if (list.isEmpty())
        awardListBox->setTitle(QString());
    // The number is the one the grant reports as accredited, which need not be the number listed
    // in the question.
    dialogs.message(tr("%1 is marked as claimed, and its %2 QSOs are accredited.\n\n"
                       "Restoring the dated backup %3 undoes it.")
                        .arg(awardName(*award))
                        .arg(grant.result.accredited)
                        .arg(grant.dated.kept),
                    this);
}

void AwardWindow::leave()
{
    LogbookSession& session = m_session;
    ui::reportingDbErrors(this, [&] {
        // The filters are cleared on both datasets whatever was previewed, and before left() is
        // emitted, so whoever listens to it finds them without a filter text.
        session.bandDataset.setFilterText(QString());
        session.modeDataset.setFilterText(QString());
    });
    emit left();
    accept();
}

// QDialog also comes here when the window is closed by the system. Going through leave() clears
// the filters and emits left() then too, and the dialog ends as accepted.
void AwardWindow::reject()
{
    leave();  // Escape leaves as Exit does
}

void AwardWindow::showPreview(const Application& application, const QString& dateText)
{
    // Must outlive the preview, whose paint handler holds it by reference; as a local declared
    // before the dialog it does.
    const report::Report report = report::applicationReport(application, dateText);
    QPrinter printer(QPrinter::HighResolution);
    // Set before the preview first asks for its pages, since the report places its bands for A4
    // with these margins.
    report::setReportPageLayout(printer);
    printer.setDocName(tr("DLD application %1").arg(awardEntry(application.award, application.kind)));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(awardEntry(application.award, application.kind));
    // Raised whenever the preview needs its pages, and again for printing, so the report is
    // painted anew each time. Painting does not change the report, and its placements stay those
    // of A4 whatever page the user sets in the dialog.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&report](QPrinter* device) {
        // Begins on the device here, as paint() needs an active painter, and ends with the
        // handler, which finishes the output.
        QPainter painter(device);
        report.paint(painter, *device);
    });
    // Beside printing: keep the application as a PDF file.
    if (auto* bar = preview.findChild<QToolBar*>()) {
        // The tool bar is the one Qt builds into its preview dialog; if none is found the preview
        // simply has no PDF action.
        bar->addSeparator();
        QAction* save = bar->addAction(tr("Save as PDF..."));
        save->setObjectName(QStringLiteral("savePdf"));
        const QString logbookFolder = QFileInfo(m_session.database().path()).absolutePath();
        connect(save, &QAction::triggered, &preview, [&preview, &application, &dateText, logbookFolder] {
            // Class 300 with the heading "TTY" suggests DLD_300_TTY.pdf.
            const QString suggested =
                QStringLiteral("DLD_%1_%2.pdf").arg(application.award.awardClass).arg(application.award.heading());
            const QString path = ui::Dialogs::instance().chooseFile(ui::FileChoice::Save,
                                                                    tr("Save the application as PDF"), suggested,
                                                                    tr("PDF files (*.pdf)"), &preview);
            // An empty path means the user cancelled the choice of file.
            if (path.isEmpty())
                return;
            // Asked before anything is written: a refused path is left untouched and its reason
            // shown. Only an empty refusal lets the PDF be written, and the same text then takes
            // that step's failure.
            QString failure = ownFileRefusal(path, logbookFolder, tr("PDF file"));
            if (failure.isEmpty())
                failure = report::writeApplicationsPdf({application}, dateText, path);
            if (!failure.isEmpty())
                ui::Dialogs::instance().error(failure, &preview);
        });
    }
    // Blocks until the preview is closed. The handlers above refer to this method's locals and
    // arguments, and prepareApplications puts the dataset back once this returns, so the dialog
    // must not be shown without waiting.
    preview.exec();
}

}  // namespace ruz
