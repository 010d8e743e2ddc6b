/*
 * Holds two panels in one dialog: one refreshes the scores and shows the RUZ grid, the other shows
 * the confirmed and accredited counts by band in six boxes. The constructor builds both and puts
 * the one its mode asks for in front; buttons lead from one to the other. Counters, captions and
 * the last refresh date come from the session's riep dataset, so it must be read again before they
 * are set. runRefresh writes through a second connection, and finishRun then brings the session's
 * datasets up to date. While m_running is set, the window can be neither left nor made to start a
 * second run.
 */
#include "refreshwindow.h"

#include "data/logbooksession.h"
#include "displayformat.h"
#include "kit/bordericons.h"
#include "kit/boundcontrols.h"
#include "kit/centring.h"
#include "kit/dbgrid.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/flatbutton.h"
#include "kit/longwork.h"
#include "kit/looks.h"
#include "kit/pictures.h"
#include "refresh.h"
#include "schema.h"
#include "vocabulary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace ruz {

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation; tr() looks it up at the moment of use,
// when the translator is in place.
const char* const refreshCaption = QT_TRANSLATE_NOOP("ruz::RefreshWindow", "Refresh data and recalculate score");
const char* const summaryCaption = QT_TRANSLATE_NOOP("ruz::RefreshWindow", "Summary by band and mode");
// The size at the default font; openAtDesignSize enlarges it with the font.
constexpr int panelWidth = 640;
constexpr int panelHeight = 545;

// A panel with the common background stretched over it.
class BackgroundPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { ui::paintBackground(*this); }
};

// The six boxes of the summary: caption word, mode or none for the totals, inner box names.
struct SummaryBox {
    const char* outerName;
    // Goes through tr() in every box; a word without a translation, such as "CW", comes back as it
    // is.
    const char* word;
    const char* mode;  // nullptr: the band totals
    const char* innerCaption;
};
// The order is shared: the place of a box here also picks its grid cell in buildSummaryPanel and
// its entry in markerBase. The loops over the boxes count to 6, so a new box needs a change in
// each of these.
const SummaryBox summaryBoxes[] = {
    {"Groupfon", QT_TRANSLATE_NOOP("ruz::RefreshWindow", "PHONE"), "SSB",
     QT_TRANSLATE_NOOP("ruz::RefreshWindow", "Conf   Acc")},
    {"Groupcw", "CW", "CW", QT_TRANSLATE_NOOP("ruz::RefreshWindow", "Conf   Acc")},
    {"Grouptty", "RTTY", "RTTY", QT_TRANSLATE_NOOP("ruz::RefreshWindow", "Conf   Acc")},
    {"Grouppsk", "PSK", "PSK", QT_TRANSLATE_NOOP("ruz::RefreshWindow", "Conf   Acc")},
    {"Groupfm", "FM", "FM", QT_TRANSLATE_NOOP("ruz::RefreshWindow", "Conf   Acc")},
    {"Grouptot", QT_TRANSLATE_NOOP("ruz::RefreshWindow", "TOTAL"), nullptr,
     QT_TRANSLATE_NOOP("ruz::RefreshWindow", "Conf  Acc")},
};
// The first marker number of each inner box.
const int markerBase[] = {1, 51, 101, 151, 201, 251};

}  // namespace

// An invalid time, as when no refresh date is stored, gives the bare words without a date. A free
// function has no tr() of its own, so it borrows the window's translation context.
QString lastRefreshText(const QDateTime& when)
{
    if (!when.isValid())
        return RefreshWindow::tr("Last refresh");
    return RefreshWindow::tr("Last refresh on %1, at %2").arg(display::date(when.date()), display::time(when.time()));
}

RefreshWindow::RefreshWindow(LogbookSession& session, Mode mode, QWidget* parent)
    : QDialog(parent), m_session(session), m_mode(mode)
{
    setObjectName(QStringLiteral("refreshWindow"));
    ui::setBorderIcons(*this, ui::BorderIcons::None);
    m_panels = new QStackedWidget(this);
    refreshPanel = buildRefreshPanel();
    summaryPanel = buildSummaryPanel();
    m_panels->addWidget(refreshPanel);
    m_panels->addWidget(summaryPanel);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(m_panels);
    // As designed at the default font, as much larger as the font is; its size does not change.
    ui::openAtDesignSize(*this, {panelWidth, panelHeight});
    // Must follow the call above, as it freezes the size reached there.
    setFixedSize(size());
    if (mode == Mode::Refresh)
        showPanel(refreshPanel, tr(refreshCaption));
    else
        showPanel(summaryPanel, tr(summaryCaption));
    ui::centreOnScreen(*this);
}

QWidget* RefreshWindow::buildRefreshPanel()
{
    auto* panel = new BackgroundPanel(this);
    panel->setObjectName(QStringLiteral("refreshPanel"));

    constexpr int statusColumnWidth = 29;  // room for a bold "144" beside "433"
    // Each column is given as dataset column, heading and width. Bands and modes are added from
    // the vocabulary lists, so the grid follows those lists without a change here.
    QList<ui::GridColumn> columns{{"RUZ", tr("RUZ"), 62}, {"CONF", "Cf", statusColumnWidth}};
    for (const Band& band : bandsColumnOrder())
        columns.append({bandSummaryColumn(band.code), bandCodeForDisplay(band.code), statusColumnWidth});
    for (const QString& mode : modes())
        columns.append({modeSummaryColumn(mode), modeCaption(mode).toLower(), statusColumnWidth});
    ruzGrid = new ui::DbGrid(panel);
    ruzGrid->setObjectName(QStringLiteral("ruzGrid"));
    // The grid takes no focus, so the keyboard stays with the buttons.
    ruzGrid->setFocusPolicy(Qt::NoFocus);
    ruzGrid->bind(m_session.ruzSource, columns);

    lastRefreshLabel = new QLabel(tr("Last refresh"), panel);
    lastRefreshLabel->setObjectName(QStringLiteral("lastRefreshLabel"));
    progressBar = new QProgressBar(panel);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // The step label below tells in words what the bar is doing.
    progressBar->setTextVisible(false);
    progressBar->setFixedHeight(ui::scaled(16, font()));
    progressBar->hide();
    stepLabel = new QLabel(panel);
    stepLabel->setObjectName(QStringLiteral("stepLabel"));
    stepLabel->setStyleSheet(ui::looks::progressStep());
    stepLabel->hide();

    goButton = ui::flatButton(panel, "goButton", tr("&Go"), QSize(90, 30));
    summaryButton = ui::flatButton(panel, "summaryButton", tr("&Summary"), QSize(90, 30));
    refreshExitButton = ui::flatButton(panel, "refreshExitButton", tr("E&xit"), QSize(90, 30));
    // The progress and its step keep their room while hidden: nothing moves as a run starts.
    ui::keepRoomWhenHidden(progressBar);
    ui::keepRoomWhenHidden(stepLabel);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    buttons->addWidget(goButton);
    buttons->addWidget(summaryButton);
    buttons->addWidget(refreshExitButton);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 10, 10, 25);
    layout->setSpacing(6);
    layout->addWidget(ruzGrid, 1);
    layout->addWidget(lastRefreshLabel);
    layout->addWidget(progressBar);
    layout->addWidget(stepLabel);
    layout->addLayout(buttons);
    connect(goButton, &QPushButton::clicked, this, &RefreshWindow::runRefresh);
    connect(summaryButton, &QPushButton::clicked, this, &RefreshWindow::showSummaryPanel);
    // Leaves directly: unlike leaveSummary, this way out does not touch the filters of the
    // datasets.
    connect(refreshExitButton, &QPushButton::clicked, this, &QDialog::accept);
    return panel;
}

QWidget* RefreshWindow::buildSummaryPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("summaryPanel"));
    panel->setAutoFillBackground(true);
    auto* picture = new QLabel(panel);
    picture->setPixmap(ui::picture(ui::Picture::Background));
    picture->setScaledContents(true);
    picture->setFixedHeight(ui::scaled(40, font()));
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // as wide as the panel, whatever its own width

    // Labels and counters both go through bandsColumnOrder(); if one of them used another order,
    // the counts would stand beside the wrong bands.
    QStringList rowLabels{QStringLiteral("MHZ"), QString()};
    for (const Band& band : bandsColumnOrder())
        rowLabels << bandCodeForDisplay(band.code);
    // The lines of a box stand at the measures designed for the default
    // font (15 pixels apart, counters 36 wide), as much larger as the font
    // and its texts need, so that the band labels and the counters beside
    // them stay on one line.
    const QFontMetrics metrics(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const int lineHeight = std::max(ui::scaled(15, font()), metrics.height() + 1);
    const int innerTop = std::max(ui::scaled(14, font()), metrics.height());
    const int firstLine = innerTop + std::max(ui::scaled(8, font()), lineHeight / 2);  // in the outer box
    const int labelWidth = std::max(ui::scaled(40, font()), metrics.horizontalAdvance(QStringLiteral("433")) + 4);
    const int counterWidth = std::max(ui::scaled(36, font()),
                                      boldMetrics.horizontalAdvance(QStringLiteral("8888")) + 2);
    const int innerLeft = 8 + labelWidth + 2;
    // Two counters plus 20 for the space around them: 8 on the left, 6 between, 6 on the right.
    // With counters 36 wide they start at 8 and 50, and the second ends at 86 of 92.
    int innerWidth = 2 * counterWidth + 20;
    // All boxes take the width of the widest caption, so that they stay alike in any language.
    for (const SummaryBox& box : summaryBoxes)
        innerWidth = std::max(innerWidth, metrics.horizontalAdvance(tr(box.innerCaption)) + 12);
    const int boxWidth = innerLeft + innerWidth + 5;
    const int boxHeight = firstLine + int(rowLabels.size()) * lineHeight + 4;
    // Four columns of boxes: three above, three below, the buttons top right.
    const QPoint cells[] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}};
    auto* boxes = new QGridLayout;
    boxes->setContentsMargins(10, 5, 10, 10);
    boxes->setSpacing(10);
    for (int b = 0; b < 6; ++b) {
        const SummaryBox& box = summaryBoxes[b];
        auto* outer = new QGroupBox(tr(box.word), panel);
        outer->setObjectName(QString::fromLatin1(box.outerName));
        // Room for the caption with its total ("PHONE - 1192").
        outer->setFixedSize(std::max(boxWidth, boldMetrics.horizontalAdvance(tr(box.word) + " - 8888") + 12),
                            boxHeight);
        // A cell's x is the row and its y the column, in the order addWidget takes them: {1, 3} is
        // the second row, fourth column.
        boxes->addWidget(outer, cells[b].x(), cells[b].y());
        // The labels are placed by hand, not by a layout; the box is their parent and deletes
        // them.
        for (int line = 0; line < rowLabels.size(); ++line)
            (new QLabel(rowLabels[line], outer))->setGeometry(8, firstLine + line * lineHeight, labelWidth, lineHeight);
        auto* inner = new QGroupBox(tr(box.innerCaption), outer);
        inner->setObjectName(QStringLiteral("innerBox%1").arg(b + 1));
        inner->setGeometry(innerLeft, innerTop, innerWidth, boxHeight - innerTop - 4);
        int line = 2;  // the counters stand on the lines of their bands, below "MHZ" and the empty line
        for (const Band& band : bandsColumnOrder()) {
            // A box with a mode shows that mode's count on each band; the box without one shows
            // the band's count over the whole summary.
            const QString column = box.mode ? bandModeColumn(QString::fromLatin1(box.mode), band.code)
                                            : bandSummaryColumn(band.code);
            for (const QString& letter : {status::confirmed, status::accredited}) {
                auto* counter = new ui::DbLabel(inner);
                // The object name is also the field name in riep. createMarkers copies it to the
                // marker, and showCountersOrMarkers uses it both to find the counter and to read
                // its value, so the two names must stay equal.
                counter->setObjectName(scoreCounter(letter, column));
                counter->setStyleSheet(ui::looks::heading());
                // Counters are placed within the inner box, labels within the outer one, hence the
                // subtraction of innerTop. With innerTop 14, firstLine 22 and lines of 15, the
                // first band's label is at 22 + 30 = 52 and its counter at 8 + 30 = 38, which is
                // 14 + 38 = 52 in the outer box.
                counter->setGeometry(letter == status::confirmed ? 8 : 14 + counterWidth,
                                     firstLine - innerTop + line * lineHeight, counterWidth, lineHeight);
                counter->bind(m_session.riepSource, scoreCounter(letter, column));
            }
            ++line;
        }
        outerBoxes << outer;
        innerBoxes << inner;
    }
    refreshDataButton = ui::flatButton(panel, "refreshDataButton", tr("Refresh &data"), QSize(130, 30));
    summaryExitButton = ui::flatButton(panel, "summaryExitButton", tr("E&xit"), QSize(130, 30));
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->setSpacing(10);
    buttons->addWidget(refreshDataButton);
    buttons->addWidget(summaryExitButton);
    buttons->addStretch();
    // The first row has three boxes, so its fourth cell is free for the buttons.
    boxes->addLayout(buttons, 0, 3);
    // Column 4 and row 2 are empty and take up the spare room, which keeps the boxes of fixed size
    // together at the top left.
    boxes->setColumnStretch(4, 1);
    boxes->setRowStretch(2, 1);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addLayout(boxes, 1);
    connect(refreshDataButton, &QPushButton::clicked, this, &RefreshWindow::showRefreshPanel);
    connect(summaryExitButton, &QPushButton::clicked, this, &RefreshWindow::leaveSummary);
    return panel;
}

QWidget* RefreshWindow::frontPanel() const
{
    return m_panels->currentWidget();
}

void RefreshWindow::showPanel(QWidget* panel, const QString& caption)
{
    setWindowTitle(caption);
    m_panels->setCurrentWidget(panel);
}

void RefreshWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // only a showing by the program prepares the window anew.
    if (!event->spontaneous())
        prepareToShow();
}

void RefreshWindow::prepareToShow()
{
    // The counters as every writer left them, not as the dataset last read them.
    ui::reportingDbErrors(this, [&] { m_session.riep.refresh(); });
    // The order matters: captions and counters read the riep row refreshed above, and the markers
    // must exist before one of each pair can be shown.
    setCaptions();
    createMarkers();
    showCountersOrMarkers();
    progressBar->hide();
    stepLabel->hide();
    // Guarded apart from the refresh above, so that a failure there does not keep the rest of the
    // window from being set up.
    ui::reportingDbErrors(this, [&] {
        lastRefreshLabel->setText(lastRefreshText(m_session.riep.field(QStringLiteral("dataagg")).asDateTime()));
    });
}

void RefreshWindow::setCaptions()
{
    for (int b = 0; b < 6; ++b) {
        const SummaryBox& box = summaryBoxes[b];
        if (!box.mode)
            continue;  // the totals keep "TOTAL"
        // A total that cannot be read is told, and the caption keeps to its word.
        outerBoxes[b]->setTitle(tr(box.word));
        ui::reportingDbErrors(this, [&] {
            // The total is a field of its own, not a sum of the counters in the box. A CW total of
            // 57 gives the caption "CW - 57".
            const qint64 total =
                m_session.riep.field(scoreCounter(status::confirmed, modeSummaryColumn(box.mode))).asInteger();
            outerBoxes[b]->setTitle(QStringLiteral("%1 - %2").arg(tr(box.word), QString::number(total)));
        });
    }
}

// Lays a "*" over each counter, to stand in its place when the count is 0. The markers are made
// once and kept for later showings.
void RefreshWindow::createMarkers()
{
    if (m_markersMade)
        return;
    m_markersMade = true;
    for (int b = 0; b < innerBoxes.size(); ++b) {
        const QObjectList children = innerBoxes[b]->children();  // before any marker is added
        // The number counts all children of the inner box from 0, not just counters: the one at
        // position 3 of the second box gets 3 + 51, "mylabel54".
        for (int position = 0; position < children.size(); ++position) {
            auto* counter = qobject_cast<ui::DbLabel*>(children[position]);
            if (!counter)
                continue;
            // A label added to a box already on screen stays hidden until it is told to show,
            // which showCountersOrMarkers does.
            auto* marker = new QLabel(QStringLiteral("*"), innerBoxes[b]);
            marker->setObjectName(QStringLiteral("mylabel%1").arg(position + markerBase[b]));
            marker->setStyleSheet(ui::looks::faint());
            marker->setGeometry(counter->geometry().translated(1, 0));
            // This property links the marker to its counter and also tells it from other labels.
            marker->setProperty("counter", counter->objectName());
        }
    }
}

void RefreshWindow::showCountersOrMarkers()
{
    // Exactly one of a counter and its marker shows: the counter when it is not
    // 0, or when it cannot be read (then what it holds shows, and the first
    // such counter is told).
    std::optional<db::DbError> unreadable;
    for (QGroupBox* inner : innerBoxes) {
        for (QLabel* marker : inner->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QString counterName = marker->property("counter").toString();
            // A label without the property is not a marker and is passed over.
            if (counterName.isEmpty())
                continue;
            auto* counter = inner->findChild<ui::DbLabel*>(counterName, Qt::FindDirectChildrenOnly);
            bool nought = false;
            // Caught for each field, so that one unreadable counter does not leave the others
            // unset.
            try {
                nought = m_session.riep.field(counterName).asInteger() == 0;
            } catch (const db::DbError& error) {
                if (!unreadable)
                    unreadable = error;
            }
            // This also works while the summary panel is behind the other one: Qt keeps the state
            // and applies it when the panel comes to the front.
            counter->setVisible(!nought);
            marker->setVisible(nought);
        }
    }
    // Told after the loop, so that one message appears however many counters fail, and the boxes
    // are already complete behind it.
    if (unreadable)
        ui::reportDbError(*unreadable, this);
}

// Captions and markers are set again because a run may have changed the counts since the window
// was shown. riep itself needs no reading here, as finishRun has done that.
void RefreshWindow::showSummaryPanel()
{
    setCaptions();
    showCountersOrMarkers();
    showPanel(summaryPanel, tr(summaryCaption));
}

void RefreshWindow::showRefreshPanel()
{
    showPanel(refreshPanel, tr(refreshCaption));
}

// Takes the filters off ruz and log, both the switch and the text, before the window closes.
// accept stands outside the guarded block, so a database error does not hold the user in the
// window.
void RefreshWindow::leaveSummary()
{
    stepLabel->hide();
    LogbookSession& session = m_session;
    ui::reportingDbErrors(this, [&] {
        session.ruz.setFiltered(false);
        session.log.setFiltered(false);
        session.ruz.setFilterText(QString());
        session.log.setFilterText(QString());
    });
    accept();
}

void RefreshWindow::runRefresh()
{
    if (m_running)
        return;
    if (ui::Dialogs::instance().ask(ui::MessageKind::Confirmation,
                                    tr("Do you really want to refresh your data?\nIf yes, please wait."),
                                    ui::Buttons::YesNo, this)
        != ui::Answer::Yes)
        return;

    LogbookSession& session = m_session;
    QString failure;
    // Set before the work starts, because the window still handles events during a run; reject and
    // closeEvent go by it.
    m_running = true;
    for (QPushButton* button : {goButton, summaryButton, refreshExitButton})
        button->setEnabled(false);
    emit runStarted();
    progressBar->setValue(0);
    progressBar->show();
    stepLabel->setText(tr("Going to clear old values"));
    stepLabel->show();

    // The refresh runs on a connection of its own: the grids behind the
    // progress window keep reading theirs as they repaint.
    static const QString texts[] = {tr("Going to clear old values"), tr("Going to calculate Confirmed/Accredited"),
                                    tr("Going to recalculate the score")};
    ui::LongWork run{QStringLiteral("RefreshProgress"), windowTitle(), this};
    run.shown = [this](const QString& step, qint64 done, qint64 total) {
        // An empty step leaves the last text standing.
        if (!step.isEmpty())
            stepLabel->setText(step);
        // The bar counts in int, so larger numbers are cut to the greatest int. The maximum goes
        // first because QProgressBar ignores a value outside its range.
        progressBar->setMaximum(int(std::min<qint64>(total, std::numeric_limits<int>::max())));
        progressBar->setValue(int(std::min<qint64>(done, std::numeric_limits<int>::max())));
    };
    // Both are taken before the work starts, so that the work itself does not touch the session.
    const QString path = session.database().path();
    const QString password = session.password();
    try {
        ui::runLongWork(run, [&](ui::WorkProgress& progress) {
            const auto database = db::Database::open(path, password);
            refreshScores(*database, [&](RefreshStep step, qint64 done, qint64 total) {
                // The step serves as an index, so the texts must stand in the order of the
                // RefreshStep values.
                progress.tell(texts[int(step)], done, total);
            });
        });
    } catch (const db::DbError& error) {
        // The error is only kept as text here; showing it waits until the buttons are enabled
        // again.
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    // Runs after a failure too, so that the window shows what the database now holds; the empty
    // message then hides the step label. If both the run and this reading fail, the error of the
    // run is the one told.
    const QString shown = finishRun(failure.isEmpty() ? tr("Data have been succefully refreshed!") : QString());
    if (failure.isEmpty())
        failure = shown;
    for (QPushButton* button : {goButton, summaryButton, refreshExitButton})
        button->setEnabled(true);
    m_running = false;
    // Told once the window takes input again.
    if (!failure.isEmpty())
        ui::Dialogs::instance().error(failure, this);
}

// Brings the session up to date after a run and puts the progress away. Returns the error text, or
// an empty string when everything was read.
QString RefreshWindow::finishRun(const QString& message)
{
    LogbookSession& session = m_session;
    QString failure;
    try {
        // The run wrote through another connection, so these datasets still hold the old rows.
        // riep must be read before its date is used for the label below.
        for (db::TableDataset* dataset : {&session.riep, &session.awards})
            dataset->refresh();
        // With the filters off, the grid lists all RUZ rows again from the first one. The filter
        // texts stay, unlike in leaveSummary.
        session.ruz.setFiltered(false);
        session.log.setFiltered(false);
        session.ruz.refresh();
        session.ruz.first();
        lastRefreshLabel->setText(lastRefreshText(session.riep.field(QStringLiteral("dataagg")).asDateTime()));
    } catch (const db::DbError& error) {
        // The first error ends the reading, but the lines below still put the bar and the step
        // label in order.
        failure = error.message();
    }
    progressBar->setValue(progressBar->maximum());
    progressBar->hide();
    stepLabel->setText(message);
    stepLabel->setVisible(!message.isEmpty());
    return failure;
}

void RefreshWindow::reject()
{
    // Escape and the close box leave as the Exit of the panel in front does;
    // a run finishes first.
    if (m_running)
        return;
    // Both ways end in accept, so the dialog's result is Accepted even after Escape.
    if (frontPanel() == summaryPanel)
        leaveSummary();
    else
        accept();
}

void RefreshWindow::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();  // the run finishes first
        return;
    }
    // For a visible dialog Qt's own handler calls reject(), so the close box takes the way out of
    // the panel in front.
    QDialog::closeEvent(event);
}

}  // namespace ruz
