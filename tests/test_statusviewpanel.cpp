/*
 * Drives the status view panel through the main window as a user would: QSOs are saved, the panel
 * is opened from the menu, its band, mode and list buttons are clicked, and the headings, counts,
 * grids and commands that result are compared. ViewsFixture brings the program to the main window
 * and supplies the helpers, and ConfirmedViewsFixture adds rows in which worked, confirmed and
 * accredited DOKs differ. The views work on the session's shared datasets, so a click also shows
 * in bandDataset, modeDataset, ruz and log, and changes made by direct SQL need a refresh or a
 * newly opened view. Answers to dialogs have to be queued before the action that asks.
 */
#include "adifimport.h"
#include "backup.h"
#include "db/database.h"
#include "kit/boundcontrols.h"
#include "kit/chooser.h"
#include "kit/dbgrid.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "qsostore.h"
#include "ruzlist.h"
#include "program/splashwindow.h"
#include "programfixture.h"
#include "scoring/refreshwindow.h"
#include "views/detailwindow.h"
#include "views/modifywindow.h"
#include "views/qsofields.h"
#include "views/statusviewpanel.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

// Starts each test at an active main window with the panel still closed. Tests save their QSOs
// first and then call openPanel(), because an empty log keeps the panel shut.
class ViewsFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        startAtTheMainWindow();
        // Keys and focus checks need an active window, so the test waits for it here once.
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    StatusViewPanel& panel() { return *main().statusViewPanel(); }
    // A button of the panel by its object name ("detailsButton").
    QPushButton* panelButton(const char* name) { return test::child<QPushButton>(panel(), name); }
    QString countText() { return main().statusPanel(1)->text(); }
    // The share of the 1192 DOKs in a new logbook's list, to one decimal: 3 gives 0.25 and so
    // "0.3", 1189 gives "99.7". It does not hold once a test adds or removes DOKs.
    QString percentOfAll(int count) { return QString::number(count * 100.0 / 1192, 'f', 1); }

    // Stores a QSO with a fixed date and place and returns its id. Saving writes to the logbook
    // only through the store, so showSaved() then tells the session, whose datasets the panel
    // reads.
    qint64 save(const QString& ruz, const QString& band, const QString& mode, const QString& call = "DL1XYZ")
    {
        QsoStore store(session().database());
        const QsoInput qso{call, ruz, band, mode, "05", "03", "2009", "BONN"};
        const qint64 id = store.saveNew(qso);
        session().showSaved(qso);
        return id;
    }
    // The ASSERT ends this helper and not the test that called it, so a failed opening is followed
    // by further failures; the dialog texts in the message tell why the panel stayed shut.
    void openPanel()
    {
        test::child<QAction>(main(), "managementItem")->trigger();
        ASSERT_TRUE(panel().isVisible()) << qPrintable(dialogs.texts().join('\n'));
    }
    // Sends a mouse press and release instead of calling click(), so the button is worked through
    // its event handling, as under a real pointer.
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Names the checked buttons of the whole panel, across its groups. Comparing with a list of
    // one name thus also proves that the other buttons are released.
    QStringList pressed()
    {
        QStringList names;
        for (QAbstractButton* button : panel().findChildren<QAbstractButton*>())
            if (button->isChecked())
                names << button->objectName();
        return names;
    }
    // Clicks the cell of one DOK in one column of the RUZ list, which is how details mode is told
    // what to show. The column is looked up by its field, so the test does not depend on the order
    // of the columns.
    void clickListCell(const QString& ruz, const QString& column)
    {
        ui::DbGrid* grid = test::child<ui::DbGrid>(panel(), "ruzGrid");
        // Makes the DOK the current row, whose position is then also its row in the grid.
        ASSERT_TRUE(session().ruz.locate("RUZ", {ruz}));
        int shown = -1;
        for (int i = 0; i < grid->datasetModel()->columns().size(); ++i)
            if (grid->datasetModel()->columns()[i].field == column)
                shown = i;
        ASSERT_GE(shown, 0);
        // visualRect() gives coordinates of the viewport, so the click has to go to the viewport
        // and not to the grid around it.
        const QRect cell = grid->visualRect(grid->datasetModel()->index(session().ruz.position(), shown));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The rows a QSO grid lists, as the user reads them: DOK, callsign and band.
    static QStringList listedQsos(const ui::DbGrid& grid)
    {
        // Reads through the model and not the dataset, so the texts are those displayed, such as
        // 3.5 for the band.
        QStringList rows;
        const QAbstractItemModel* model = grid.model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << QStringList{model->index(row, 0).data().toString(), model->index(row, 1).data().toString(),
                                model->index(row, 2).data().toString()}
                        .join(' ');
        return rows;
    }
};

}  // namespace

TEST_F(ViewsFixture, AnEmptyLogKeepsThePanelClosed)
{
    // The command is given directly and not by openPanel(), which would count the closed panel as
    // a failure.
    test::child<QAction>(main(), "managementItem")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"No DOKs confirmed in the LOG !"});
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(main().state(), MainWindow::State::Idle);
    EXPECT_FALSE(test::child<QAction>(main(), "compactItem")->isEnabled());
}

// 3.5 MHz is the band whose code, 3, differs from its name. Each way into the band view has to
// pair table LOG3 and button B3 with the text 3.5, and this test goes through them one after
// another.
TEST_F(ViewsFixture, ThreeAndAHalfMegahertzByEveryPath)
{
    // Gives the 7 MHz view a DOK, so that the test can switch away from 3.5 MHz and back without
    // an empty view.
    save("B02", "7", "CW");
    const qint64 id = save("A01", "3.5", "SSB");
    // The panel opens on the band of the log's current QSO, so that one is chosen first.
    session().log.locate("id", {id});

    // Opening on a 3.5 MHz QSO.
    openPanel();
    EXPECT_EQ(session().bandDataset.tableName(), "LOG3");
    EXPECT_EQ(pressed(), QStringList{"B3"});
    EXPECT_EQ(test::child<QLabel>(panel(), "heading")->text(), "RUZ on 3.5 MHz");
    EXPECT_EQ(countText(), "  1 RUZ confirmed on 3.5 MHz (" + percentOfAll(1) + " %)");
    EXPECT_EQ(main().statusPanel(1)->frameShadow(), QFrame::Raised);
    EXPECT_TRUE(test::child<QAction>(main(), "modifyItem")->isEnabled());

    // The accredited toggle, twice, names the band the same way.
    click(panelButton("accreditedToggle"));
    // The caption names the view that the next click brings, not the one on show.
    EXPECT_EQ(panelButton("accreditedToggle")->text(), "Confi&rmed");
    EXPECT_EQ(countText(), "  0 RUZ accredited on 3.5 MHz (0.0 %)");
    EXPECT_TRUE(dialogs.texts().isEmpty());  // an empty accredited list says nothing
    click(panelButton("accreditedToggle"));
    EXPECT_EQ(panelButton("accreditedToggle")->text(), "Acc&redited");
    EXPECT_EQ(countText(), "  1 RUZ confirmed on 3.5 MHz (" + percentOfAll(1) + " %)");

    // By its button, after another band.
    click(panel().bandButton("7"));
    EXPECT_EQ(test::child<QLabel>(panel(), "heading")->text(), "RUZ on 7 MHz");
    click(panelButton("accreditedToggle"));
    EXPECT_EQ(countText(), "  0 RUZ accredited on 7 MHz (0.0 %)");
    click(panel().bandButton("3"));
    EXPECT_EQ(panel().bandButton("3")->text(), "3.5");
    EXPECT_EQ(session().bandDataset.tableName(), "LOG3");
    EXPECT_EQ(test::child<QLabel>(panel(), "heading")->text(), "RUZ on 3.5 MHz");
    // Choosing a band leaves the accredited view, so the toggle offers it again.
    EXPECT_EQ(panelButton("accreditedToggle")->text(), "Acc&redited");

    // By closing the modification window on the QSO.
    click(panel().bandButton("7"));
    // This window is made by the test and not by the main window, so listenTo() has to connect it
    // to the panel before its closing can have an effect there.
    ModifyWindow window(session(), &main());
    panel().listenTo(window);
    window.show();
    test::child<QPushButton>(window, "searchByCallButton")->click();
    QTest::keyClicks(test::child<QLineEdit>(window, "callSearchBox"), "DL1XYZ");
    // Puts the log on the 3.5 MHz QSO, whose position then gives the grid row to report as
    // clicked.
    session().log.locate("id", {id});
    // The signal is emitted by hand, which spares the test the search for the row on the screen.
    emit test::child<ui::DbGrid>(window, "qsoGrid")
        ->clicked(test::child<ui::DbGrid>(window, "qsoGrid")->datasetModel()->index(session().log.position(), 0));
    // Proves that the window has taken over the QSO. Without it, the band that follows the exit
    // would say little about the window.
    ASSERT_EQ(test::child<ui::Chooser>(window, "bandField")->currentText(), "3.5");
    test::child<QPushButton>(window, "exitButton")->click();
    // The panel stood on 7 MHz before, so the change to LOG3 comes from the closing window.
    EXPECT_EQ(session().bandDataset.tableName(), "LOG3");
    EXPECT_EQ(pressed(), QStringList{"B3"});
    EXPECT_EQ(test::child<QLabel>(panel(), "heading")->text(), "RUZ on 3.5 MHz");
}

TEST_F(ViewsFixture, ModifyAndDeleteActOnlyOnAListedQso)
{
    // One QSO on each band, so that deleting the one on 50 MHz empties its view and leaves 14 MHz
    // as it was.
    save("A01", "50", "SSB");
    save("B02", "14", "CW");
    openPanel();
    click(panel().bandButton("50"));
    ASSERT_EQ(test::child<QLabel>(panel(), "heading")->text(), "RUZ on 50 MHz");
    EXPECT_TRUE(test::child<QAction>(main(), "modifyItem")->isEnabled());
    EXPECT_TRUE(test::child<QAction>(main(), "deleteQsoItem")->isEnabled());

    // Deleting the band's only QSO; Return would have said Cancel.
    dialogs.answer(ui::Answer::Yes);
    // The deletion asks twice, first whether to delete and then whether to refresh, and the
    // answers are used up in that order.
    dialogs.answer(ui::Answer::No);  // no refresh now
    test::child<QAction>(main(), "deleteQsoItem")->trigger();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].text, "Going to delete this QSO with RUZ A01\nAre you sure ?");
    EXPECT_EQ(dialogs.shown[0].byDefault, ui::Answer::Cancel);

    // The empty band view offers neither command, and Delete asks nothing.
    dialogs.shown.clear();
    click(panel().bandButton("50"));
    EXPECT_EQ(dialogs.texts(), QStringList{"No DOKs confirmed on this band !"});
    EXPECT_FALSE(test::child<QAction>(main(), "modifyItem")->isEnabled());
    EXPECT_FALSE(test::child<QAction>(main(), "deleteQsoItem")->isEnabled());
    // Triggering a disabled QAction does nothing, so the count stays at the one message about the
    // empty band.
    test::child<QAction>(main(), "deleteQsoItem")->trigger();
    EXPECT_EQ(dialogs.shown.size(), 1);

    // A band with a QSO offers them again; its empty accredited view does not.
    click(panel().bandButton("14"));
    EXPECT_TRUE(test::child<QAction>(main(), "modifyItem")->isEnabled());
    EXPECT_TRUE(test::child<QAction>(main(), "deleteQsoItem")->isEnabled());
    // The QSO is confirmed but not accredited. The view is empty although the band has a QSO, so
    // the commands must follow the rows listed and not the band.
    click(panelButton("accreditedToggle"));
    EXPECT_EQ(countText(), "  0 RUZ accredited on 14 MHz (0.0 %)");
    EXPECT_FALSE(test::child<QAction>(main(), "modifyItem")->isEnabled());
    EXPECT_FALSE(test::child<QAction>(main(), "deleteQsoItem")->isEnabled());
    click(panelButton("accreditedToggle"));
    EXPECT_TRUE(test::child<QAction>(main(), "modifyItem")->isEnabled());
}

TEST_F(ViewsFixture, TtyOpensTheRttyTableAfterAListView)
{
    save("A01", "14", "RTTY");
    openPanel();
    // A list view comes first because it hides the heading and turns the command off; the mode
    // view has to bring the heading back.
    click(panelButton("allRecordsButton"));
    EXPECT_FALSE(test::child<QLabel>(panel(), "heading")->isVisible());
    EXPECT_FALSE(test::child<QAction>(main(), "modifyItem")->isEnabled());
    // The button is found by its code RTTY, which also makes up the table name LOGRTTY, while its
    // caption is the shorter TTY.
    QPushButton* tty = panel().bandButton("RTTY");
    EXPECT_EQ(tty->text(), "TTY");
    click(tty);
    EXPECT_EQ(session().modeDataset.tableName(), "LOGRTTY");
    EXPECT_TRUE(test::child<QLabel>(panel(), "heading")->isVisible());
    EXPECT_EQ(test::child<QLabel>(panel(), "heading")->text(), "RUZ on RTTY mode");
    EXPECT_EQ(countText(), "  1 RUZ confirmed on RTTY Mode (" + percentOfAll(1) + " %)");
    // One grid serves both kinds of view and is pointed at the mode dataset here, so the band
    // dataset is no longer what it shows.
    EXPECT_EQ(test::child<ui::DbGrid>(panel(), "bandGrid")->datasetModel()->dataset().tableName(), "LOGRTTY");
    // The accredited view and the two QSO commands are not offered in a mode view, even when it
    // lists a DOK.
    EXPECT_FALSE(panelButton("accreditedToggle")->isVisible());
    EXPECT_FALSE(test::child<QAction>(main(), "modifyItem")->isEnabled());
    EXPECT_FALSE(test::child<QAction>(main(), "deleteQsoItem")->isEnabled());
}

TEST_F(ViewsFixture, EmptyViewsSaySo)
{
    save("A01", "14", "SSB");
    // A row with * for its DOK names no DOK. The 7 MHz view must count as empty in spite of it.
    logbook.db().exec("INSERT INTO LOG7 (ruz) VALUES ('*')");
    openPanel();
    click(panel().bandButton("7"));
    click(panel().bandButton("CW"));
    EXPECT_EQ(dialogs.texts(), (QStringList{"No DOKs confirmed on this band !", "No DOKs confirmed on this mode !"}));
    // An empty view also takes back what the one before it displayed: the count, its raised frame
    // and the RUZ line.
    EXPECT_EQ(countText(), "");
    EXPECT_EQ(main().statusPanel(1)->frameShadow(), QFrame::Sunken);
    EXPECT_FALSE(test::child<QFrame>(panel(), "ruzLine")->isVisible());
}

TEST_F(ViewsFixture, ButtonGroupsReleaseEachOther)
{
    save("A01", "14", "SSB");
    openPanel();
    // Opening the panel presses the button of the band it opens on, here 14 MHz.
    EXPECT_EQ(pressed(), QStringList{"B14"});
    click(panelButton("confirmedAllButton"));
    EXPECT_EQ(pressed(), QStringList{"confirmedAllButton"});
    click(panelButton("notConfirmedAllButton"));
    EXPECT_EQ(pressed(), QStringList{"notConfirmedAllButton"});
    click(panel().bandButton("7"));
    EXPECT_EQ(pressed(), QStringList{"B7"});
    click(panel().bandButton("SSB"));
    EXPECT_EQ(pressed(), QStringList{"BSSB"});
    // A second click releases the button and runs its view again.
    click(panel().bandButton("SSB"));
    // Nothing is pressed now, yet the heading still names the SSB mode, so the view on show cannot
    // be read from the buttons.
    EXPECT_TRUE(pressed().isEmpty());
    EXPECT_EQ(test::child<QLabel>(panel(), "heading")->text(), "RUZ on SSB mode");
}

TEST_F(ViewsFixture, ListViewsStoreTheirCounts)
{
    save("A01", "14", "SSB");
    // Cuts the list to 1000 DOKs, so that the numbers are easy to check: 250 confirmed make 25.0 %
    // and 750 are left.
    logbook.db().exec("DELETE FROM RUZ WHERE RUZ NOT IN (SELECT RUZ FROM RUZ ORDER BY RUZ LIMIT 1000)");
    logbook.db().exec(
        "UPDATE RUZ SET CONF = CASE WHEN id IN (SELECT id FROM RUZ ORDER BY RUZ LIMIT 250) THEN 'C' ELSE '*' END");
    // The SQL above went past the dataset, which would otherwise still hold the old rows.
    session().ruz.refresh();
    openPanel();
    click(panelButton("confirmedAllButton"));
    EXPECT_EQ(test::child<ui::DbLabel>(panel(), "confirmedCount")->text(), "250");
    EXPECT_EQ(test::child<ui::DbLabel>(panel(), "notConfirmedCount")->text(), "750");
    EXPECT_EQ(test::child<QLabel>(panel(), "confirmedPercentage")->text(), "25.0 %");
    // The counts go into the RIEP table as well, and not just onto the labels.
    EXPECT_EQ(logbook.firstRow("SELECT conf, nconf FROM RIEP"), "250 750");
    EXPECT_TRUE(panelButton("detailsButton")->isEnabled());
    // Details belong to the confirmed list, so going to another list locks their button again.
    click(panelButton("notConfirmedAllButton"));
    EXPECT_EQ(session().ruz.count(), 750);
    EXPECT_FALSE(panelButton("detailsButton")->isEnabled());
    click(panelButton("allRecordsButton"));
    EXPECT_EQ(session().ruz.count(), 1000);
    // Called from elsewhere (the end of a deletion), the confirmed list leaves the details closed.
    panel().showConfirmedList(nullptr);
    EXPECT_FALSE(panelButton("detailsButton")->isEnabled());
}

TEST_F(ViewsFixture, DetailsModeShowsTheQsosBehindACell)
{
    // Two QSOs of one DOK on different bands and modes, so a single cell and the CONF column give
    // different lists. B02 is there as a DOK that must not turn up among them.
    save("A01", "3.5", "CW", "DL1AAA");
    save("A01", "14", "SSB", "DL1BBB");
    save("B02", "14", "SSB");
    openPanel();
    click(panelButton("confirmedAllButton"));
    click(panelButton("detailsButton"));
    EXPECT_EQ(panelButton("detailsButton")->text(), "Hide De&tails");
    EXPECT_EQ(panelButton("detailsButton")->statusTip(), " Stop showing QSO data by band or mode");
    EXPECT_FALSE(test::child<QFrame>(panel(), "bandModeButtons")->isVisible());
    EXPECT_FALSE(panelButton("confirmedAllButton")->isEnabled());
    // From here on the panel follows clicks in the RUZ list, and the log is sorted by band and
    // mode for the detail window.
    EXPECT_EQ(panel().following, StatusViewPanel::Following::Details);
    EXPECT_EQ(session().log.order(), "mhz,modo");

    DetailWindow& detail = program->detail();
    // The column decides the filter: T3 lists just the 3.5 MHz QSO of A01, and CONF lists both of
    // its QSOs.
    clickListCell("A01", "T3");
    EXPECT_TRUE(detail.isVisible());
    EXPECT_EQ(detail.caption(), "Details for RUZ A01 on 3.5 Mhz");
    EXPECT_EQ(listedQsos(*detail.grid()), QStringList{"A01 DL1AAA 3.5"});
    clickListCell("A01", "CONF");
    EXPECT_EQ(detail.caption(), "Details for RUZ A01 on all Bands/Modes");
    EXPECT_EQ(session().log.count(), 2);
    clickListCell("A01", "T7");  // "*": nothing to show
    EXPECT_FALSE(detail.isVisible());

    // Moving in the band table does not move the RUZ list now.
    session().ruz.locate("RUZ", {"A01"});
    // LOG14 holds A01 and B02. Outside details mode, going to B02 there would take the RUZ list
    // along.
    session().bandDataset.switchTable("LOG14");
    session().bandDataset.locate("ruz", {"B02"});
    EXPECT_EQ(session().ruz.field("RUZ").asText(), "A01");

    // Opens the detail window again, so that leaving the mode has something to hide.
    clickListCell("A01", "SSB");
    click(panelButton("detailsButton"));
    EXPECT_FALSE(detail.isVisible());
    EXPECT_EQ(panelButton("detailsButton")->text(), "Show De&tails");
    EXPECT_TRUE(panelButton("detailsButton")->isEnabled());
    EXPECT_TRUE(test::child<QFrame>(panel(), "bandModeButtons")->isVisible());
    // Leaving also undoes what the mode had set: the full RUZ list, the log's order by DOK, and
    // the following of the band row.
    EXPECT_EQ(session().ruz.count(), logbook.countRows("SELECT count(*) FROM RUZ"));  // every DOK listed again
    EXPECT_EQ(session().log.order(), "ruz");
    EXPECT_EQ(panel().following, StatusViewPanel::Following::BandRow);
}

TEST_F(ViewsFixture, TheRuzListFollowsTheBandRowAndTheReleaseIsRemembered)
{
    // Two DOKs on one band, because following can be seen only when the selection moves from one
    // row to another.
    save("A01", "7", "SSB");
    save("B02", "7", "CW");
    openPanel();
    click(panel().bandButton("7"));
    ui::DbGrid* grid = test::child<ui::DbGrid>(panel(), "bandGrid");
    // Row 1 is B02, the second DOK of the band; row 0 would already be the current one.
    const QRect second = grid->visualRect(grid->datasetModel()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(session().bandDataset.field("ruz").asText(), "B02");
    EXPECT_EQ(session().ruz.field("RUZ").asText(), "B02");
    EXPECT_EQ(test::child<ui::DbLabel>(panel(), "ruzLabel")->text(), "B02");
    // The code of the band button is kept, so it can be asked for after the view was opened.
    EXPECT_EQ(panel().releasedBandCode(), "7");
}

TEST_F(ViewsFixture, ExitLeavesThePanelReadyForItsNextOpening)
{
    save("A01", "14", "SSB");
    openPanel();
    click(panelButton("confirmedAllButton"));
    click(panelButton("detailsButton"));
    // Exits out of the middle of details mode, where the most has to be put back.
    test::child<QAction>(main(), "exitItem")->trigger();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(panel().following, StatusViewPanel::Following::BandRow);
    EXPECT_EQ(panelButton("detailsButton")->text(), "Show De&tails");
    // isVisible() would be false for the children of a hidden panel. isVisibleTo() tells whether
    // the buttons will show when the panel does.
    EXPECT_TRUE(test::child<QFrame>(panel(), "bandModeButtons")->isVisibleTo(&panel()));
    EXPECT_EQ(main().statusPanel(1)->text(), "");
    openPanel();
    // A reopened panel begins in a band view, where there is no list for details; the button is
    // free again after the confirmed list was chosen.
    EXPECT_FALSE(panelButton("detailsButton")->isEnabled());
    EXPECT_TRUE(panelButton("confirmedAllButton")->isEnabled());
}

namespace {

// Band and mode tables hold a row for every DOK worked there, confirmed ("C",
// "A") or not ("*"); the views list the confirmed ones.
class ConfirmedViewsFixture : public ViewsFixture {
protected:
    // Writes the tables by hand, since saved QSOs alone do not give the mix of C, A and * that
    // these tests need. The SQL comes before openPanel(), so the first view already finds the
    // rows.
    void SetUp() override
    {
        ViewsFixture::SetUp();
        // These two are real QSOs, for the commands that need one. The rows numbered 3 to 7 below
        // have none behind them.
        logbook.addQso("B02", "14", "SSB");
        logbook.addQso("C03", "14", "CW");
        // On 14 MHz there are one C, one A and one *, and in CW one of each as well. LOG7 and
        // LOGFM hold nothing but *, so they have rows and still nothing to list.
        logbook.db().exec("UPDATE RUZ SET CONF = 'C' WHERE RUZ IN ('B02', 'C03', 'D04');"
                          "INSERT INTO LOG14 (ruz, banda, modo, conf, num) VALUES ('B02', '14', 'SSB', 'C', 1),"
                          " ('C03', '14', 'CW', 'A', 2), ('E05', '14', 'SSB', '*', 3);"
                          "INSERT INTO LOG7 (ruz, banda, modo, conf, num) VALUES ('E05', '7', 'SSB', '*', 4);"
                          "INSERT INTO LOGCW (ruz, banda, modo, conf, num) VALUES ('C03', '14', 'CW', 'A', 2),"
                          " ('F06', '7', 'CW', '*', 5), ('D04', '7', 'CW', 'C', 6);"
                          "INSERT INTO LOGFM (ruz, banda, modo, conf, num) VALUES ('E05', '14', 'FM', '*', 7);");
        session().log.refresh();
        // Puts the log on a 14 MHz QSO, which makes LOG14 the table the panel opens with.
        session().log.first();
        session().ruz.refresh();
        openPanel();
    }
    QString nameOf(const QString& ruz)
    {
        return logbook.firstRow(QStringLiteral("SELECT DESCR FROM RUZ WHERE RUZ = '%1'").arg(ruz));
    }
    // The RUZ line: hidden, or the RUZ and name of one DOK.
    QString ruzLine()
    {
        // The hidden line is reported as a word, so a test compares one string for both states.
        if (!test::child<QFrame>(panel(), "ruzLine")->isVisible())
            return "hidden";
        // Checked on each reading: the name must belong to the same DOK as the RUZ label beside
        // it.
        EXPECT_EQ(test::child<ui::DbLabel>(panel(), "ruzNameLabel")->text(),
                  nameOf(test::child<ui::DbLabel>(panel(), "ruzLabel")->text()));
        return test::child<ui::DbLabel>(panel(), "ruzLabel")->text();
    }
    // Reads the first column from the grid's model, so what is compared is the list after its
    // filter and not the table behind it.
    QStringList shownDoks()
    {
        QStringList doks;
        ui::DatasetModel* model = test::child<ui::DbGrid>(panel(), "bandGrid")->datasetModel();
        for (int row = 0; row < model->rowCount(); ++row)
            doks << model->data(model->index(row, 0)).toString();
        return doks;
    }
};

}  // namespace

TEST_F(ConfirmedViewsFixture, BandAndModeViewsListTheConfirmedDoksAndCountThem)
{
    EXPECT_EQ(session().bandDataset.tableName(), "LOG14");
    // E05 is in LOG14 too, but with *, so it is neither listed nor counted.
    EXPECT_EQ(shownDoks(), QStringList({"B02", "C03"}));
    EXPECT_EQ(countText(), "  2 RUZ confirmed on 14 MHz (" + percentOfAll(2) + " %)");
    click(panelButton("accreditedToggle"));
    // The accredited view goes by A alone: C03 stays and B02, with its C, drops out.
    EXPECT_EQ(shownDoks(), QStringList({"C03"}));
    EXPECT_EQ(countText(), "  1 RUZ accredited on 14 MHz (" + percentOfAll(1) + " %)");

    click(panel().bandButton("CW"));
    // F06 is left out for its *, while D04 is listed although its QSO was on 7 MHz: a mode view
    // takes in all bands.
    EXPECT_EQ(shownDoks(), QStringList({"C03", "D04"}));
    EXPECT_EQ(countText(), "  2 RUZ confirmed on CW Mode (" + percentOfAll(2) + " %)");
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Worked but not confirmed: nothing to list.
    click(panel().bandButton("7"));
    click(panel().bandButton("FM"));
    EXPECT_EQ(dialogs.texts(), (QStringList{"No DOKs confirmed on this band !", "No DOKs confirmed on this mode !"}));
    EXPECT_EQ(countText(), "");
    EXPECT_EQ(ruzLine(), "hidden");
}

TEST_F(ConfirmedViewsFixture, TheStatusBarCountsTheListShownAfterDeleteAndItsCancel)
{
    // The list views count what they list, too.
    click(panelButton("notConfirmedAllButton"));
    // The fixture confirmed 3 of the 1192 DOKs, which leaves 1189.
    EXPECT_EQ(countText(), "  1189 RUZ not yet confirmed (" + percentOfAll(1189) + " %)");
    click(panelButton("allRecordsButton"));
    EXPECT_EQ(countText(), "  1192 RUZ in all (100.0 %)");

    click(panel().bandButton("14"));
    dialogs.answer(ui::Answer::Cancel);
    test::child<QAction>(main(), "deleteQsoItem")->trigger();
    // value(0) gives an empty string if nothing was asked, so a missing dialog fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(dialogs.texts().value(0), "Going to delete this QSO with RUZ B02\nAre you sure ?");
    // Delete leaves the band view for the confirmed list, even when it is cancelled. The count has
    // to go with it: the 3 DOKs of the list and not the 2 on 14 MHz.
    EXPECT_EQ(countText(), "  3 RUZ confirmed (" + percentOfAll(3) + " %)");

    click(panel().bandButton("14"));
    dialogs.answer(ui::Answer::Yes);
    dialogs.answer(ui::Answer::No);  // no refresh now
    test::child<QAction>(main(), "deleteQsoItem")->trigger();
    // Read from the logbook after the deletion, because B02 may have lost its confirmation with
    // its QSO.
    const qint64 confirmed = logbook.countRows("SELECT count(*) FROM RUZ WHERE CONF <> '*'");
    EXPECT_EQ(countText(),
              QStringLiteral("  %1 RUZ confirmed (%2 %)").arg(confirmed).arg(percentOfAll(int(confirmed))));
    EXPECT_EQ(session().ruz.count(), confirmed);
}

TEST_F(ConfirmedViewsFixture, TheRuzLineShowsTheSelectedDok)
{
    // The line is filled from the start: opening the view selects its first DOK without a click.
    EXPECT_EQ(ruzLine(), "B02");
    test::child<ui::DbGrid>(panel(), "bandGrid")->setFocus();
    // The selection is moved by key, to show that the line follows the current row and not just
    // mouse clicks.
    QTest::keyClick(test::child<ui::DbGrid>(panel(), "bandGrid"), Qt::Key_Down);
    EXPECT_EQ(ruzLine(), "C03");

    // The mode table is followed as the band table is.
    click(panel().bandButton("CW"));
    // C03 is the first DOK listed in the CW table as well, so the line now speaks for the mode
    // table.
    EXPECT_EQ(ruzLine(), "C03");
    test::child<ui::DbGrid>(panel(), "bandGrid")->setFocus();
    QTest::keyClick(test::child<ui::DbGrid>(panel(), "bandGrid"), Qt::Key_Down);
    EXPECT_EQ(ruzLine(), "D04");

    // An empty accredited view selects nothing.
    click(panel().bandButton("7"));
    // The 7 MHz table has a row for E05, but the view lists nothing, so no DOK may be named.
    EXPECT_EQ(ruzLine(), "hidden");
    click(panel().bandButton("14"));
    click(panelButton("accreditedToggle"));
    EXPECT_EQ(ruzLine(), "C03");
    // Takes the only A off the band. The band button and the toggle are then clicked again so that
    // the views read the changed table.
    logbook.db().exec("UPDATE LOG14 SET conf = 'C' WHERE ruz = 'C03'");
    click(panel().bandButton("14"));
    click(panelButton("accreditedToggle"));
    EXPECT_EQ(countText(), "  0 RUZ accredited on 14 MHz (0.0 %)");
    EXPECT_EQ(ruzLine(), "hidden");
    click(panelButton("accreditedToggle"));
    EXPECT_EQ(ruzLine(), "B02");

    // After a list that lacks the DOK, the band view still names it.
    click(panelButton("notConfirmedAllButton"));
    click(panel().bandButton("14"));
    EXPECT_EQ(ruzLine(), "B02");

    // The logbook closed and opened again around the backup.
    test::child<ui::DbGrid>(panel(), "bandGrid")->setFocus();
    QTest::keyClick(test::child<ui::DbGrid>(panel(), "bandGrid"), Qt::Key_Down);
    // Moves off the first row, so that the backup starts from a selection made by the user.
    ASSERT_EQ(ruzLine(), "C03");
    dialogs.answer(ui::Answer::Yes);
    test::child<QAction>(main(), "backupItem")->trigger();
    ASSERT_EQ(dialogs.texts().last(), "Backup has been successfully done in ..\\Backup Directory!");
    // Compared with the dataset and not with a fixed DOK: whichever row is current after the
    // reopening, the line must name that one.
    EXPECT_EQ(ruzLine(), session().bandDataset.field("ruz").asText());
}

// Types into cells of the confirmed list in details mode and reads the result from the logbook.
// Status letters are stored as capitals, other input leaves the cell as it was, and none of it
// brings up a message.
TEST_F(ConfirmedViewsFixture, DetailsCellsTakeOnlyStatusLettersAndTheRuzStaysAsItIs)
{
    click(panelButton("confirmedAllButton"));
    click(panelButton("detailsButton"));
    ui::DbGrid* grid = test::child<ui::DbGrid>(panel(), "ruzGrid");
    ui::DatasetModel* model = grid->datasetModel();
    // Gives the column of a field or -1, which makes an invalid index and so selects no cell.
    const auto columnOf = [&](const QString& field) {
        for (int i = 0; i < model->columns().size(); ++i)
            if (model->columns()[i].field == field)
                return i;
        return -1;
    };
    ASSERT_TRUE(session().ruz.locate("RUZ", {"B02"}));
    // Kept for the whole test, since the typing must not move B02 to another row.
    const int row = session().ruz.position();
    grid->setFocus();
    // Edits one cell by keyboard: choose it, F2, type, Return. Where the cell opens no editor the
    // cast gives null and the typing is left out, so a locked cell goes through the same steps.
    const auto typeInto = [&](const QString& field, const QString& keys) {
        grid->setCurrentIndex(model->index(row, columnOf(field)));
        QTest::keyClick(grid, Qt::Key_F2);
        if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QTest::keyClicks(editor, keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();  // the editor hands its text over once Return is handled
    };
    // Asks for the row by its id and not by its DOK, so it would still be found if the RUZ cell
    // had been overwritten.
    const auto stored = [&](const QString& field) {
        return logbook.firstRow(
            QStringLiteral("SELECT %1 FROM RUZ WHERE id = %2").arg(field).arg(session().ruz.currentId()));
    };

    struct Case {
        const char* field;
        const char* typed;
        const char* stored;
    };
    // The cases build on each other, all on row B02: T14 becomes A, then *, and the refused 7 has
    // to leave that *. Changing their order changes the expected values.
    const Case cases[] = {
        {"T14", "a", "A"},  // lower case becomes upper case
        {"T7", "c", "C"},  {"T14", "*", "*"}, {"SSB", "x", "*"},  // refused: the cell stays as it was
        {"T14", "7", "*"}, {"CW", "A", "A"},  {"RUZ", "Q99", "B02"},  // the key of the row cannot be typed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        typeInto(c.field, c.typed);
        EXPECT_EQ(stored(c.field), c.stored);
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join('\n'));
    // A second look at the RUZ column: the typed Q99 must not have become a DOK anywhere in the
    // list.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'Q99'"), 0);
}

TEST_F(ViewsFixture, EntryPanelRuzGridTakesStatusLettersOnly)
{
    // The action brings up the entry panel, which is used from the next line on, so it has to be
    // triggered first.
    test::child<QAction>(main(), "newQsoItem")->trigger();
    EntryPanel& entry = *main().entryPanel();
    ui::DbGrid* grid = test::child<ui::DbGrid>(entry, "ruzGrid");
    ASSERT_TRUE(session().ruz.locate("RUZ", {"A01"}));
    const int row = session().ruz.position();
    ui::DatasetModel* model = grid->datasetModel();
    // A double click on the name opens cell mode; the name itself stays as it is.
    const QPoint name = grid->visualRect(model->index(row, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, name);
    // A user's double click begins with a single one, so both are sent, at the same point.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, name);
    ASSERT_TRUE(model->isEditable());
    // Cell mode is on, but the name under the pointer must not have opened an editor.
    EXPECT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    // Columns 0 and 2 are the DOK and its name, which stay locked; 3 and 4 are the status cells
    // that the check below finds changed.
    for (const int column : {0, 2, 3, 4}) {
        SCOPED_TRACE(column);
        grid->setFocus();
        grid->setCurrentIndex(model->index(row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QTest::keyClicks(editor, "xa");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Both status cells took the letter, and the DOK still reads A01.
    EXPECT_EQ(logbook.firstRow("SELECT RUZ, T14, SSB FROM RUZ WHERE RUZ = 'A01'"), "A01 A A");
    EXPECT_EQ(logbook.firstRow("SELECT DESCR FROM RUZ WHERE RUZ = 'A01'"), session().ruz.field("DESCR").asText());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join('\n'));
}

// Follows the hint line through three events: the pointer coming and going, a click that changes
// the hint under a resting pointer, and a control that disappears under it.
TEST_F(ViewsFixture, AHintShowsOnlyWhileThePointerIsOnItsControl)
{
    save("A01", "14", "SSB");
    openPanel();
    click(panelButton("confirmedAllButton"));
    QLabel* hint = main().statusPanel(0);
    QPushButton* details = panelButton("detailsButton");

    QTest::mouseMove(details);
    // The move takes effect through the event loop, so the test waits until the button knows that
    // the pointer is on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->underMouse(); }));
    EXPECT_EQ(hint->text(), " Show QSO data by band or mode");
    // A click changes the button's hint under the pointer: the new one is shown.
    click(details);
    // The pointer has not moved, so no new entering tells the status bar to read the hint again;
    // the change itself has to reach it.
    EXPECT_EQ(details->text(), "Hide De&tails");
    EXPECT_EQ(hint->text(), " Stop showing QSO data by band or mode");
    click(details);
    EXPECT_EQ(hint->text(), " Show QSO data by band or mode");
    click(details);
    ASSERT_EQ(hint->text(), " Stop showing QSO data by band or mode");

    // The panel closes under the pointer (Exit from the keyboard): its hint goes with it.
    QTest::keyClick(&main(), Qt::Key_X, Qt::AltModifier);
    // The panel went without the pointer moving, so the hint of the vanished button must be
    // cleared by the closing.
    ASSERT_FALSE(panel().isVisible());
    EXPECT_EQ(hint->text(), "");

    // A tool button's hint stays while the pointer is on it, and goes when it leaves.
    QToolButton* rules = test::child<QToolButton>(main(), "rulesTool");
    QTest::mouseMove(rules);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rules->underMouse(); }));
    EXPECT_EQ(hint->text(), " DLD: Award Rules");
    // Leaves for the middle of the central widget, away from the tool bar.
    QTest::mouseMove(main().centralWidget(), main().centralWidget()->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rules->underMouse(); }));
    EXPECT_EQ(hint->text(), "");
}

// The counts the panel and the status bar show are read when shown: the DOK
// total after a DOK was added, every count after the logbook was put back.
TEST_F(ViewsFixture, CountsFollowAnAddedDokAndARestore)
{
    // Real DOKs taken from the list, so that saving finds a row for each of them.
    const QStringList doks = test::allRows(logbook.db(), "SELECT RUZ FROM RUZ ORDER BY id LIMIT 6");
    for (int i = 0; i < 5; ++i)
        save(doks[i], "14", "SSB");
    // The backup is made with five DOKs saved. The sixth QSO and DQ7 come after it, so the restore
    // has to take both away again.
    backupLogbook(logbook.folder(), session().password());
    save(doks[5], "14", "SSB");
    // An empty string is addDok()'s sign that it worked; otherwise the text would say why not.
    ASSERT_EQ(addDok(session().database(), "DQ7", false, "FIELDDAY"), "");  // as the RUZ list editor adds it
    session().ruz.refresh();
    // Asks the database at the time of the call, and gives -1 when no row comes back, which no
    // real count can equal.
    const auto sqlCount = [&](const QString& sql) { return session().database().prepare(sql).firstInt().value_or(-1); };
    // Takes the total as an argument, because the added DOK makes the fixed 1192 of percentOfAll()
    // wrong here.
    const auto percent = [](qint64 count, qint64 total) { return QString::number(count * 100.0 / total, 'f', 1); };

    openPanel();
    qint64 total = sqlCount("SELECT count(*) FROM RUZ");
    EXPECT_EQ(total, 1193);
    EXPECT_EQ(test::child<QLabel>(panel(), "all")->text(), QString::number(total));
    // 6 of 1193 is 0.503, shown as 0.5 %.
    EXPECT_EQ(countText(), "  6 RUZ confirmed on 14 MHz (" + percent(6, total) + " %)");
    EXPECT_EQ(test::child<ui::DbLabel>(panel(), "notConfirmedCount")->text(),
              QString::number(sqlCount("SELECT count(*) FROM RUZ WHERE CONF = '*'")));

    // Restore: the backup has five DOKs on 14 MHz and the list without DQ7.
    dialogs.answer(ui::Answer::Yes);
    // The restore asks two questions, so two answers are queued.
    dialogs.answer(ui::Answer::Yes);
    test::child<QAction>(main(), "restoreItem")->trigger();
    ASSERT_EQ(dialogs.texts().last(), "You restored successfully your data!");
    // Read again, since the list has come back without DQ7 and the total is part of each
    // percentage below.
    total = sqlCount("SELECT count(*) FROM RUZ");
    const qint64 on14 = sqlCount("SELECT count(*) FROM LOG14 WHERE ruz <> '*'");
    EXPECT_EQ(on14, 5);
    // The panel stayed open during the restore, so its labels must have been filled anew without a
    // click: 5 of 1192 gives 0.4 %.
    EXPECT_EQ(countText(), QStringLiteral("  %1 RUZ confirmed on 14 MHz (%2 %)").arg(on14).arg(percent(on14, total)));
    EXPECT_EQ(test::child<QLabel>(panel(), "all")->text(), QString::number(total));
    EXPECT_EQ(test::child<QLabel>(panel(), "confirmedPercentage")->text(),
              percent(sqlCount("SELECT count(*) FROM RUZ WHERE CONF <> '*'"), total) + " %");
    EXPECT_EQ(test::child<ui::DbLabel>(panel(), "confirmedCount")->text(),
              QString::number(sqlCount("SELECT count(*) FROM RUZ WHERE CONF <> '*'")));

    // Backup leaves the counts as they are, and says so again.
    dialogs.answer(ui::Answer::Yes);
    // This list is chosen because its count is the DOK total itself, which the last check
    // compares.
    click(panelButton("allRecordsButton"));
    const QString allRecords = countText();
    // The backup also closes and reopens the logbook, so an unchanged text means that the count
    // was put back afterwards.
    test::child<QAction>(main(), "backupItem")->trigger();
    EXPECT_EQ(countText(), allRecords);
    EXPECT_TRUE(allRecords.startsWith(QStringLiteral("  %1 ").arg(total))) << qPrintable(allRecords);
}

// The confirmed count under the RUZ list is right after a refresh and after
// an import, without "Confirmed all band/mode" being pressed first.
TEST_F(ViewsFixture, TheConfirmedCountFollowsARefreshAndAnImport)
{
    // The first two DOKs are saved as QSOs and the other two come in by the import, so that each
    // step adds two.
    const QStringList doks = test::allRows(logbook.db(), "SELECT RUZ FROM RUZ ORDER BY id LIMIT 4");
    save(doks[0], "14", "SSB");
    save(doks[1], "7", "CW");
    // A function and not a value: it is asked again after each step and compares the label with
    // the logbook of that moment.
    const auto confirmed = [&] {
        return QString::number(
            session().database().prepare("SELECT count(*) FROM RUZ WHERE CONF <> '*'").firstInt().value_or(-1));
    };
    // Refresh Data: Go, Yes, Exit.
    dialogs.answer(ui::Answer::Yes);
    // The refresh window is modal, so trigger() does not return while it is open. What is to be
    // done in it has to be set up beforehand.
    test::whenModal<RefreshWindow>([](RefreshWindow& window) {
        test::child<QPushButton>(window, "goButton")->click();
        test::child<QPushButton>(window, "refreshExitButton")->click();
    });
    test::child<QAction>(main(), "refreshItem")->trigger();
    openPanel();
    EXPECT_EQ(confirmed(), "2");
    // The label must be right on opening, before a list button has had the chance to count.
    EXPECT_EQ(test::child<ui::DbLabel>(panel(), "confirmedCount")->text(), confirmed());
    EXPECT_EQ(test::child<QLabel>(panel(), "confirmedPercentage")->text(), percentOfAll(2) + " %");
    // Closes the panel, so that the opening after the import reads the counts again.
    test::child<QAction>(main(), "exitItem")->trigger();

    // Two more DOKs from an ADIF file, as the import window brings them in (two stations:
    // the same contact with another DOK would correct the first).
    QByteArray adif = "<EOH>\n";
    int station = 0;
    // mid(2) leaves the third and fourth DOK. The counter makes the stations DK1NEW and DK2NEW,
    // six characters each as the CALL tag says, and the length in the DOK's tag is taken from the
    // DOK itself.
    for (const QString& dok : doks.mid(2))
        adif += "<CALL:6>DK" + QByteArray::number(++station) + "NEW <QSO_DATE:8>20090305 <BAND:3>20m <MODE:3>SSB <DARC_DOK:"
                + QByteArray::number(dok.size()) + ">" + dok.toUtf8() + " <QSL_RCVD:1>Y <EOR>\n";
    // Both records carry a received QSL card, which is what makes their DOKs count as confirmed.
    ASSERT_EQ(importAdif(session().database(), adif, ImportOptions{}).imported, 2);
    // The import writes to the database and not through the datasets, so these are refreshed
    // before the panel opens on them.
    session().refreshOpenDatasets();
    openPanel();
    EXPECT_EQ(confirmed(), "4");
    EXPECT_EQ(test::child<ui::DbLabel>(panel(), "confirmedCount")->text(), confirmed());
    EXPECT_EQ(test::child<ui::DbLabel>(panel(), "notConfirmedCount")->text(), QString::number(1192 - 4));
    EXPECT_EQ(test::child<QLabel>(panel(), "confirmedPercentage")->text(), percentOfAll(4) + " %");
}
