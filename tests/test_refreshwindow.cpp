/*
 * Drives RefreshWindow through its widgets and checks what reaches the user, the logbook and the
 * main window. The window has a refresh panel and a summary panel; the mode picks the first one
 * shown and buttons switch between them. Go asks a question, then runs the refresh on a connection
 * of its own while events are still handled, so timers can act in the middle of a run. Answers to
 * dialogs must be queued before the click that raises them. The summary is opened either directly
 * or through the main window's menu action, which blocks until the window closes.
 */
#include "program/splashwindow.h"
#include "kit/boundcontrols.h"
#include "kit/dbgrid.h"
#include "kit/longwork.h"
#include "kit/programstart.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "qsostore.h"
#include "windowtest.h"
#include "scoring/refreshwindow.h"
#include "windowtest.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

// This and the following helpers find widgets by object name, so renaming one in the window means
// changing it here as well.
QWidget* refreshPanel(const RefreshWindow& window)
{
    return test::child<QWidget>(window, "refreshPanel");
}
ui::DbGrid* ruzGrid(const RefreshWindow& window)
{
    return test::child<ui::DbGrid>(window, "ruzGrid");
}
QLabel* lastRefreshLabel(const RefreshWindow& window)
{
    return test::child<QLabel>(window, "lastRefreshLabel");
}
QProgressBar* progressBar(const RefreshWindow& window)
{
    return test::child<QProgressBar>(window, "progressBar");
}
QLabel* stepLabel(const RefreshWindow& window)
{
    return test::child<QLabel>(window, "stepLabel");
}
QPushButton* goButton(const RefreshWindow& window)
{
    return test::child<QPushButton>(window, "goButton");
}
QPushButton* summaryButton(const RefreshWindow& window)
{
    return test::child<QPushButton>(window, "summaryButton");
}
QWidget* summaryPanel(const RefreshWindow& window)
{
    return test::child<QWidget>(window, "summaryPanel");
}
QPushButton* refreshDataButton(const RefreshWindow& window)
{
    return test::child<QPushButton>(window, "refreshDataButton");
}
QPushButton* summaryExitButton(const RefreshWindow& window)
{
    return test::child<QPushButton>(window, "summaryExitButton");
}
// The summary's boxes, PHONE ... TOTAL, and the boxes inside them.
QList<QGroupBox*> boxesNamed(const RefreshWindow& window, const QStringList& names)
{
    // The result keeps the order of the names, and the tests rely on it: index 0 is PHONE, 2 is
    // RTTY and 5 is TOTAL.
    QList<QGroupBox*> boxes;
    for (const QString& name : names)
        boxes << test::child<QGroupBox>(window, qPrintable(name));
    return boxes;
}
QList<QGroupBox*> outerBoxes(const RefreshWindow& window)
{
    return boxesNamed(window, {"Groupfon", "Groupcw", "Grouptty", "Grouppsk", "Groupfm", "Grouptot"});
}
QList<QGroupBox*> innerBoxes(const RefreshWindow& window)
{
    return boxesNamed(window, {"innerBox1", "innerBox2", "innerBox3", "innerBox4", "innerBox5", "innerBox6"});
}

class RefreshFixture : public ProgramFixture {
protected:
    // The QSOs go in before the program starts. They are put in the log without a refresh, so the
    // counters are still 0 when a test begins; a run then finds two DOKs confirmed, one of them
    // accredited.
    void SetUp() override
    {
        logbook.addQso("A01", "14", "SSB", "DL1AAA", "C");
        logbook.addQso("A02", "14", "SSB", "DL1BBB", "A");
        startAtTheMainWindow();
    }


    // Shows the window without blocking, so the test can go on working with it. The caller owns
    // it, and it is destroyed at the end of the test or of the loop pass.
    std::unique_ptr<RefreshWindow> open(RefreshWindow::Mode mode)
    {
        auto window = std::make_unique<RefreshWindow>(session(), mode);
        main().listenTo(*window);
        window->show();
        return window;
    }

    QLabel* marker(RefreshWindow& window, int number)
    {
        // Gives null when no label has that number, which the test of the numbering gap uses.
        return window.findChild<QLabel*>(QStringLiteral("mylabel%1").arg(number));
    }
    QLabel* counter(RefreshWindow& window, const QString& name) { return window.findChild<ui::DbLabel*>(name); }
};

}  // namespace

TEST(LastRefresh, DateAndTheTwentyFourHourClockOfTheInterfacesLanguage)
{
    // The day comes before the month, and hour and minute are separated by a point.
    EXPECT_EQ(lastRefreshText(QDateTime(QDate(2009, 3, 5), QTime(21, 7))), "Last refresh on 05/03/2009, at 21.07");
    EXPECT_EQ(lastRefreshText(QDateTime(QDate(2024, 12, 31), QTime(0, 30))), "Last refresh on 31/12/2024, at 00.30");
    EXPECT_EQ(lastRefreshText(QDateTime(QDate(2024, 1, 1), QTime(12, 0))).right(5), "12.00");
    // An invalid time, as when no refresh has been recorded, leaves the bare words without "on"
    // and "at".
    EXPECT_EQ(lastRefreshText(QDateTime()), "Last refresh");
}

TEST_F(RefreshFixture, FreshLogbookShowsAGreyStarForEveryCounter)
{
    auto window = open(RefreshWindow::Mode::Summary);
    EXPECT_EQ(window->windowTitle(), "Summary by band and mode");
    EXPECT_EQ(window->frontPanel(), summaryPanel(*window));
    EXPECT_EQ(outerBoxes(*window)[0]->title(), "PHONE - 0");
    EXPECT_EQ(outerBoxes(*window)[2]->title(), "RTTY - 0");
    EXPECT_EQ(outerBoxes(*window)[5]->title(), "TOTAL");
    // Shrinks the window's rectangle by 8 pixels on each side; a box lying in the rest keeps at
    // least that margin.
    for (QGroupBox* box : outerBoxes(*window))  // a margin to every edge of the window
        EXPECT_TRUE(window->rect().adjusted(8, 8, -8, -8).contains(box->geometry())) << qPrintable(box->title());
    EXPECT_EQ(innerBoxes(*window)[0]->title(), "Conf   Acc");
    EXPECT_EQ(innerBoxes(*window)[5]->title(), "Conf  Acc");
    int markers = 0;
    // Each of the six boxes starts its numbers 50 above the one before and uses 24 of them: twelve
    // bands, each with a confirmed and an accredited counter. That makes 6 x 24 = 144 markers, and
    // numbers such as 25 stay unused.
    for (const int base : {1, 51, 101, 151, 201, 251})
        for (int i = 0; i < 24; ++i) {
            QLabel* star = marker(*window, base + i);
            // Has to be an ASSERT, as the next lines use the pointer.
            ASSERT_NE(star, nullptr) << base + i;
            EXPECT_EQ(star->text(), "*");
            EXPECT_TRUE(star->isVisible());
            ++markers;
        }
    EXPECT_EQ(markers, 144);
    EXPECT_EQ(marker(*window, 25), nullptr);
    // A counter at 0 is hidden and its star stands in its place.
    EXPECT_FALSE(counter(*window, "CSSB14")->isVisible());
    // The first marker of the PHONE box stands by the first counter: 50 MHz, confirmed.
    EXPECT_EQ(marker(*window, 1)->property("counter").toString(), "CSSB50");
    EXPECT_EQ(marker(*window, 2)->property("counter").toString(), "ASSB50");
    EXPECT_EQ(marker(*window, 251)->property("counter").toString(), "CT50");
}

TEST_F(RefreshFixture, NoAtTheQuestionChangesNothing)
{
    auto window = open(RefreshWindow::Mode::Refresh);
    EXPECT_EQ(window->windowTitle(), "Refresh data and recalculate score");
    EXPECT_EQ(lastRefreshLabel(*window)->text(), "Last refresh");
    // The answer is queued first because click() returns only after the question has been dealt
    // with.
    dialogs.answer(ui::Answer::No);
    goButton(*window)->click();
    EXPECT_EQ(dialogs.texts().last(), "Do you really want to refresh your data?\nIf yes, please wait.");
    EXPECT_EQ(dialogs.shown.last().buttons, ui::Buttons::YesNo);
    EXPECT_FALSE(progressBar(*window)->isVisible());
    EXPECT_FALSE(stepLabel(*window)->isVisible());
    EXPECT_EQ(logbook.firstRow("SELECT CSSB14 FROM RIEP"), "0");
    // Refusing leaves the main window's clock running, unlike a run that goes ahead.
    EXPECT_TRUE(main().clock()->isActive());
}

TEST_F(RefreshFixture, GoRecomputesAndTheSummaryShowsTheNewCounts)
{
    auto window = open(RefreshWindow::Mode::Refresh);
    QStringList titles;
    for (int i = 0; i < ruzGrid(*window)->model()->columnCount(); ++i)
        titles << ruzGrid(*window)->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titles.join(' '), "RUZ Cf 50 28 24 21 18 14 10 7 3.5 1.8 144 433 ssb cw tty psk fm");
    EXPECT_EQ(ruzGrid(*window)->columnWidth(0), 62);
    // Every heading fits its column ("144" and "433" stay apart), every column fits the grid.
    QFont headingFont = ruzGrid(*window)->horizontalHeader()->font();
    headingFont.setBold(true);
    int widths = 0;
    for (int i = 0; i < titles.size(); ++i) {
        // Measures each heading in bold and asks for 4 pixels to spare.
        EXPECT_LE(QFontMetrics(headingFont).horizontalAdvance(titles[i]) + 4, ruzGrid(*window)->columnWidth(i)) << i;
        widths += ruzGrid(*window)->columnWidth(i);
    }
    // If the columns together are no wider than the viewport, the grid needs no sideways
    // scrolling.
    EXPECT_LE(widths, ruzGrid(*window)->viewport()->width());

    dialogs.answer(ui::Answer::Yes);
    // The click returns when the run is over, so the results can be checked straight away.
    goButton(*window)->click();
    EXPECT_EQ(stepLabel(*window)->text(), "Data have been succefully refreshed!");
    EXPECT_TRUE(stepLabel(*window)->isVisible());
    EXPECT_FALSE(progressBar(*window)->isVisible());
    EXPECT_TRUE(lastRefreshLabel(*window)->text().startsWith("Last refresh on "));
    // A01 is confirmed and A02 accredited, both in SSB on 14 MHz. The accredited one counts under
    // both letters, which gives 2, 1 and 2.
    EXPECT_EQ(logbook.firstRow("SELECT CSSB14, ASSB14, CT14 FROM RIEP"), "2 1 2");
    EXPECT_FALSE(main().clock()->isActive());  // the run stops the clock
    EXPECT_FALSE(session().ruz.isFiltered());
    EXPECT_FALSE(session().log.isFiltered());

    summaryButton(*window)->click();  // "&Summary"
    EXPECT_EQ(window->windowTitle(), "Summary by band and mode");
    EXPECT_EQ(outerBoxes(*window)[0]->title(), "PHONE - 2");
    EXPECT_TRUE(counter(*window, "CSSB14")->isVisible());
    EXPECT_EQ(counter(*window, "CSSB14")->text(), "2");
    EXPECT_TRUE(counter(*window, "ASSB14")->isVisible());
    EXPECT_FALSE(counter(*window, "CCW14")->isVisible());
    // Now that CSSB14 shows its number, the star belonging to it must be hidden, or the two would
    // stand side by side.
    for (QLabel* star : innerBoxes(*window)[0]->findChildren<QLabel*>()) {
        if (star->property("counter").toString() == "CSSB14") {
            EXPECT_FALSE(star->isVisible());
        }
    }

    refreshDataButton(*window)->click();  // "Refresh &data"
    EXPECT_EQ(window->frontPanel(), refreshPanel(*window));
    EXPECT_EQ(window->windowTitle(), "Refresh data and recalculate score");
}

TEST_F(RefreshFixture, AFailedRunSaysWhyAndKeepsTheOldValues)
{
    // The log would give 2 for CT14, so a 7 that is still there after the run shows that nothing
    // was written. The trigger stops the run at the award cells.
    session().database().exec(
        "UPDATE RIEP SET CT14 = 7; "
        "CREATE TRIGGER refuse BEFORE UPDATE ON Diplome BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    auto window = open(RefreshWindow::Mode::Refresh);
    dialogs.answer(ui::Answer::Yes);
    goButton(*window)->click();
    EXPECT_EQ(dialogs.shown.last().kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.texts().last().contains("disk full"));
    EXPECT_FALSE(stepLabel(*window)->isVisible());
    EXPECT_FALSE(progressBar(*window)->isVisible());
    // After the error the window must be usable again: the button enabled, the run ended and the
    // program no longer busy.
    EXPECT_TRUE(goButton(*window)->isEnabled());
    EXPECT_FALSE(window->isRunning());
    EXPECT_FALSE(program->isBusy());
    EXPECT_EQ(logbook.firstRow("SELECT CT14 FROM RIEP"), "7");
    // The time of the last refresh is still empty, as no run has succeeded.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RIEP WHERE dataagg IS NULL"), 1);
}

// A score counter that cannot be read is told once, not shown as 0 (in a
// caption) or as a grey star (in a box).
TEST_F(RefreshFixture, ACounterThatCannotBeReadIsToldAndNotShownAsNought)
{
    struct Case {
        const char* counter;
        bool inCaption;  // else in a box
    };
    const Case cases[] = {{"CSSB", true}, {"CSSB14", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        dialogs.shown.clear();
        // SQLite stores the text even in a column meant for numbers, which makes the counter
        // unreadable as a number.
        session().database().exec(QStringLiteral("UPDATE RIEP SET %1 = 'many'").arg(c.counter));
        // The value was changed behind the session's back, so its RIEP row must be read again
        // before the window opens.
        session().riep.refresh();
        auto window = open(RefreshWindow::Mode::Summary);
        // Exactly one message is expected, however many places use the counter. The ASSERT also
        // protects the calls to last() below.
        ASSERT_EQ(dialogs.shown.size(), 1) << qPrintable(dialogs.texts().join('\n'));
        EXPECT_EQ(dialogs.shown.last().kind, ui::MessageKind::Error);
        EXPECT_TRUE(dialogs.texts().last().contains(c.counter)) << qPrintable(dialogs.texts().last());
        if (c.inCaption) {
            // The caption drops the number altogether; "PHONE - 0" would pass for a real count.
            EXPECT_EQ(outerBoxes(*window)[0]->title(), "PHONE");
        } else {
            EXPECT_TRUE(counter(*window, c.counter)->isVisible());
            for (QLabel* star : window->findChildren<QLabel*>()) {
                if (star->property("counter").toString() == c.counter) {
                    EXPECT_FALSE(star->isVisible());
                }
            }
        }
        // Restores the counter so that the next case meets only its own unreadable one.
        session().database().exec(QStringLiteral("UPDATE RIEP SET %1 = 0").arg(c.counter));
        session().riep.refresh();
    }
}

TEST_F(RefreshFixture, SummaryExitClearsTheFiltersAndTheClockRunsAgainAfterwards)
{
    session().ruz.setFilterText("conf='C'");
    session().log.setFilterText("ruz='A01'");
    // Must be set up before trigger(), which does not return until the modal window has closed.
    // The exit click inside the handler is what ends it.
    test::whenModal<RefreshWindow>([](RefreshWindow& window) {
        EXPECT_EQ(window.frontPanel(), summaryPanel(window));
        summaryExitButton(window)->click();
    });
    test::child<QAction>(main(), "summaryItem")->trigger();
    EXPECT_EQ(session().ruz.filterText(), "");
    EXPECT_EQ(session().log.filterText(), "");
    EXPECT_FALSE(session().ruz.isFiltered());
    EXPECT_TRUE(main().clock()->isActive());
}

TEST_F(RefreshFixture, TheGridsBehindTheProgressRepaintAndReadTheirRowsDuringTheRun)
{
    auto window = open(RefreshWindow::Mode::Refresh);
    QAbstractItemModel* model = ruzGrid(*window)->model();
    const QString firstDok = model->data(model->index(0, 0)).toString();
    ASSERT_FALSE(firstDok.isEmpty());
    // While the refresh runs on its own connection, the grid paints and reads
    // its rows on the session's, as a window behind the progress does.
    int paintsDuringRun = 0;
    QStringList readDuringRun;
    // With an interval of 0 the timer fires whenever the event loop is free, and the check of
    // longWorkRunning() limits its work to the run itself.
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, [&] {
        if (!ui::longWorkRunning())
            return;
        ++paintsDuringRun;
        // grab() renders the viewport at once, so the painting surely happens while the refresh is
        // at work.
        ruzGrid(*window)->viewport()->grab();
        readDuringRun << model->data(model->index(0, 0)).toString();
    });
    painter.start(0);
    dialogs.answer(ui::Answer::Yes);
    goButton(*window)->click();
    painter.stop();
    // Without this the next check could pass on an empty list, with 0 equal to 0.
    EXPECT_GT(paintsDuringRun, 0);
    // Every read must have returned the same first DOK; an empty or different value would make the
    // count smaller than the list.
    EXPECT_EQ(readDuringRun.count(firstDok), readDuringRun.size()) << qPrintable(readDuringRun.join(' '));
    EXPECT_EQ(dialogs.shown.size(), 1) << qPrintable(dialogs.texts().join('\n'));  // the question alone
    EXPECT_EQ(stepLabel(*window)->text(), "Data have been succefully refreshed!");
    EXPECT_EQ(logbook.firstRow("SELECT CSSB14, ASSB14, CT14 FROM RIEP"), "2 1 2");
    EXPECT_FALSE(program->isBusy());
}

TEST_F(RefreshFixture, TheCloseBoxAndEscapeWaitForTheRunAndThenLeaveAsExit)
{
    auto window = open(RefreshWindow::Mode::Refresh);
    int triedDuringRun = 0;
    bool closedDuringRun = false;
    QTimer leaver;
    QObject::connect(&leaver, &QTimer::timeout, [&] {
        if (!ui::longWorkRunning())
            return;
        ++triedDuringRun;
        window->close();
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // Remembers a closing at any tick, even if the window were visible again at a later one.
        closedDuringRun = closedDuringRun || !window->isVisible();
    });
    leaver.start(0);
    dialogs.answer(ui::Answer::Yes);
    goButton(*window)->click();
    leaver.stop();
    // Shows that closing was really attempted during the run, so the check after it means
    // something.
    EXPECT_GT(triedDuringRun, 0);
    EXPECT_FALSE(closedDuringRun);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stepLabel(*window)->text(), "Data have been succefully refreshed!");
    // Once the run is over, Escape leaves.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// The summary reads the counters when it is shown: a QSO saved since counts.
TEST_F(RefreshFixture, TheSummaryCountsTheQsosSavedSinceItWasLastShown)
{
    const auto summaryOf14 = [&] {
        QString shown;
        test::whenModal<RefreshWindow>([&](RefreshWindow& window) {
            // The text is read before close(). A hidden counter is reported as "*", so it cannot
            // be mistaken for a number.
            shown = counter(window, "CSSB14")->isVisible() ? counter(window, "CSSB14")->text() : "*";
            window.close();
        });
        test::child<QAction>(main(), "summaryItem")->trigger();
        return shown;
    };
    const auto confirmedOn14 = [&] {
        // Both letters count, since CSSB14 includes accredited DOKs as well.
        return QString::number(logbook.countRows("SELECT count(*) FROM RUZ WHERE SSB14 IN ('C', 'A')"));
    };
    // Starts after "B" to leave out A01 and A02, which SetUp has already put in the log.
    const QStringList doks = test::allRows(logbook.db(), "SELECT RUZ FROM RUZ WHERE RUZ > 'B' ORDER BY id LIMIT 4");
    for (int i = 0; i < 4; ++i) {
        const QsoInput qso{QStringLiteral("DL%1XX").arg(i), doks[i], "14", "SSB", "05", "03", "2009", "BONN"};
        QsoStore(session().database()).saveNew(qso);
        // Follows the save so that the session takes up the new QSO before the summary is opened.
        session().showSaved(qso);
        EXPECT_EQ(summaryOf14(), confirmedOn14()) << i;
    }
    // Only the four saved QSOs have set letters. A01 and A02 are in the log too, but no refresh
    // has run over them, so the number is 4 and not 6.
    EXPECT_EQ(confirmedOn14(), "4");
}
