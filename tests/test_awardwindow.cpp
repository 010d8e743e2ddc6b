/*
 * Drives the award window with key presses, mouse clicks and button clicks on a scratch logbook,
 * and checks what the window shows, which dialogs it raises and what lands in the database. Both
 * fixtures fill the database first, then start the program and open the window on its session,
 * because the tables' states are what the grid is checked against. The first fixture replaces the
 * print preview with a recorder, so the tests can compare each application and the dataset behind
 * it. The second stores enough confirmed QSOs to have an award granted, and follows the mark from
 * the question through the dated backup to the counters.
 */
#include "program/splashwindow.h"
#include "backup.h"
#include "db/database.h"
#include "logbookcheck.h"
#include "qsostore.h"
#include "kit/programstart.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "windowtest.h"
#include "scoring/awardwindow.h"
#include "displayformat.h"
#include "views/statusviewpanel.h"
#include "windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

// The lookups from here on find a widget by the name given as text. A widget renamed in the window
// has to be renamed here once, and not in each test.
QLabel* legend(const AwardWindow& window)
{
    return test::child<QLabel>(window, "legend");
}
QTableWidget* awardGrid(const AwardWindow& window)
{
    return test::child<QTableWidget>(window, "awardGrid");
}
QLabel* heading(const AwardWindow& window)
{
    return test::child<QLabel>(window, "heading");
}
QLabel* classLineLabel(const AwardWindow& window)
{
    return test::child<QLabel>(window, "classLineLabel");
}
QListWidget* awardList(const AwardWindow& window)
{
    return test::child<QListWidget>(window, "awardList");
}
QGroupBox* awardListBox(const AwardWindow& window)
{
    return test::child<QGroupBox>(window, "awardListBox");
}
QComboBox* kindChoice(const AwardWindow& window)
{
    return test::child<QComboBox>(window, "kindChoice");
}
QPushButton* chooseButton(const AwardWindow& window)
{
    return test::child<QPushButton>(window, "chooseButton");
}
QPushButton* deleteButton(const AwardWindow& window)
{
    return test::child<QPushButton>(window, "deleteButton");
}
QPushButton* prepareButton(const AwardWindow& window)
{
    return test::child<QPushButton>(window, "prepareButton");
}
QPushButton* exitButton(const AwardWindow& window)
{
    return test::child<QPushButton>(window, "exitButton");
}

// awardGrid columns: 1-12 the bands 50 ... 1.8, 144, 433; 13-17 the modes.
constexpr int col14 = 6, col3_5 = 9, colSSB = 13, colRTTY = 15, colFM = 17;

// Holds the window under test and what its previews were given. Row r of the grid is class r *
// 100, and row 0 holds the headings, so pick(3, col14) means class 300 on 14 MHz.
class AwardFixture : public ProgramFixture {
protected:
    // Owned here although the main window is its Qt parent. A parent deletes the children it still
    // has, so this pointer must let go first, or the window would be deleted twice.
    std::unique_ptr<AwardWindow> window;
    // This list and the next two grow together, one element per preview: index i in each of them
    // belongs to the i-th application.
    QList<Application> previewed;
    QStringList previewedDates;
    QStringList previewedRows;  // what the band or mode dataset showed during each preview

    // The order matters: award states, counters and table rows are written first, then the program
    // starts, then the window is built from the running session and settings. A fatal failure in
    // here makes the test framework skip the test body, while TearDown still runs.
    void SetUp() override
    {
        // Class 100 may be claimed everywhere, class 200 on 14 MHz; 14 MHz 300 was claimed; FM has nothing.
        logbook.db().exec("UPDATE Diplome SET \"50\"='To claim', \"28\"='To claim', \"24\"='To claim', "
                          "\"21\"='To claim', \"18\"='To claim', \"14\"='To claim', \"10\"='To claim', "
                          "\"7\"='To claim', \"3\"='To claim', \"1\"='To claim', SSB='To claim', CW='To claim', "
                          "RTTY='To claim' WHERE class = 100");
        logbook.db().exec("UPDATE Diplome SET \"14\"='To claim' WHERE class = 200");
        logbook.db().exec("UPDATE Diplome SET \"14\"='Claimed' WHERE class = 300");
        // Counters out of step with the tables; the cover counts the tables' rows.
        logbook.db().exec("UPDATE RIEP SET CT3 = 150, AT3 = 100, CRTTY = 110, ARTTY = 5");
        // LOG3 gets two newly confirmed rows and one already accredited, marked "A", so the cover
        // must read 1 previously, 2 newly, 3 in total. The RIEP counters above say 100 and 150, so
        // a cover taken from them would fail.
        logbook.addTableRow("LOG3", "A01", "DL1AAA");
        logbook.addTableRow("LOG3", "B02", "DL2BBB");
        logbook.addTableRow("LOG3", "C03", "DL3CCC", "A");
        logbook.addTableRow("LOGRTTY", "D04", "DL4DDD");
        startAtTheMainWindow("DL9XYZ");
        window = std::make_unique<AwardWindow>(session(), program->settings(), &program->mainWindow());
        program->mainWindow().listenTo(*window);
        // Recorded while Prepare is running, because it puts the datasets back afterwards and
        // nothing of the filter would be left to see.
        window->setPreview([this](const Application& application, const QString& dateText) {
            previewed << application;
            previewedDates << dateText;
            // An award with a band is listed through the band dataset, one without through the
            // mode dataset: 3.5 MHz reads LOG3 by the first, TTY reads LOGRTTY by the second.
            const db::TableDataset& shown = application.award.band ? session().bandDataset : session().modeDataset;
            // The filter text counts only while the filter is switched on. A text that was set but
            // not active gives "LOG3 " with nothing after it, and the comparison with "LOG3
            // conf='C'" fails.
            previewedRows << shown.tableName() + " " + (shown.isFiltered() ? shown.filterText() : QString());
        });
        window->show();
        QApplication::setActiveWindow(window.get());
        // The tests rely on keyboard focus, and a widget gets it only in the active window, so a
        // window that does not become active ends the setup here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        window.reset();  // before the main window, its parent, goes
        ProgramFixture::TearDown();
    }

    // The user's way: arrows to the cell, Return.
    void pick(int row, int column)
    {
        awardGrid(*window)->setFocus();
        // Moving the current cell adds no entry by itself; the Return that follows does.
        awardGrid(*window)->setCurrentCell(row, column);
        QTest::keyClick(awardGrid(*window), Qt::Key_Return);
    }
    void click(int row, int column)
    {
        // visualRect() gives coordinates of the viewport, not of the table widget, so the click
        // has to be sent to the viewport to hit the cell's centre.
        const QRect cell = awardGrid(*window)->visualRect(awardGrid(*window)->model()->index(row, column));
        QTest::mouseClick(awardGrid(*window)->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QStringList entries() const { return window->entries(); }
};

}  // namespace

TEST_F(AwardFixture, GridShowsTheAwardStatesOfTheLastRefresh)
{
    EXPECT_EQ(window->windowTitle(), "DLD Diplome Print");
    EXPECT_EQ(legend(*window)->text(), "C = Claimed,  T = To claim, * = Not enough RUZ to claim");
    EXPECT_EQ(heading(*window)->text(), "Awards to claim (max 5)");
    EXPECT_EQ(classLineLabel(*window)->text(), "DLD");
    EXPECT_EQ(chooseButton(*window)->text(), "Choose the award");
    EXPECT_EQ(deleteButton(*window)->text(), "Delete");
    EXPECT_EQ(prepareButton(*window)->text(), "Prepare");
    EXPECT_EQ(exitButton(*window)->text(), "Exit");
    QStringList headings;
    // The headings are ordinary cells of row 0. There are 18 columns: one for the class, twelve
    // bands and five modes.
    for (int c = 0; c < 18; ++c)
        headings << awardGrid(*window)->item(0, c)->text();
    EXPECT_EQ(headings.join(' '), "DLD 50 28 24 21 18 14 10 7 3.5 1.8 144 433 SSB CW TTY PSK FM");
    // Every heading and class fits its cell; the grid fits the window.
    const QFontMetrics metrics(awardGrid(*window)->font());
    // The 6 pixels leave room around the text, so a heading that only just fits still counts as
    // too wide.
    for (int c = 0; c < 18; ++c)
        EXPECT_LE(metrics.horizontalAdvance(headings[c]) + 6, awardGrid(*window)->columnWidth(c))
            << qPrintable(headings[c]);
    // Column 0 is headed "DLD", but its widest text is the last class, so that one is measured
    // too.
    EXPECT_LE(metrics.horizontalAdvance("1000") + 6, awardGrid(*window)->columnWidth(0));
    EXPECT_TRUE(window->rect().contains(awardGrid(*window)->geometry()));
    QStringList classes;
    for (int r = 1; r < 11; ++r)
        classes << awardGrid(*window)->item(r, 0)->text();
    EXPECT_EQ(classes.join(' '), "100 200 300 400 500 600 700 800 900 1000");
    // These three cells show the three states: class 100 was set to 'To claim', class 300 to
    // 'Claimed', and FM was left out of the setup's update.
    EXPECT_EQ(awardGrid(*window)->item(1, col14)->text(), "T");
    EXPECT_EQ(awardGrid(*window)->item(3, col14)->text(), "C");
    EXPECT_EQ(awardGrid(*window)->item(1, colFM)->text(), "*");
    EXPECT_FALSE(deleteButton(*window)->isEnabled());
    EXPECT_FALSE(prepareButton(*window)->isEnabled());
    EXPECT_EQ(kindChoice(*window)->currentText(), "New Application");
    // "New Application" is exactly 15 characters long, so a smaller limit would no longer take the
    // default kind.
    EXPECT_EQ(kindChoice(*window)->lineEdit()->maxLength(), 15);
}

// Follows the list from empty to its limit of five, by keyboard and by mouse. Refused cells are
// tried both below the limit and at it, because the message differs.
TEST_F(AwardFixture, CellsAddEntriesAndRefuseWhatCannotBeClaimed)
{
    pick(1, col3_5);
    EXPECT_EQ(entries(), QStringList{"DLD_100 , 3.5 mhz - New Application"});
    EXPECT_EQ(awardListBox(*window)->title(), "DLD_100");
    EXPECT_TRUE(deleteButton(*window)->isEnabled());
    EXPECT_TRUE(prepareButton(*window)->isEnabled());
    // By mouse this time. The entry takes the name in the grid's heading, TTY, although the
    // database column is called RTTY.
    click(1, colRTTY);
    EXPECT_EQ(entries().last(), "DLD_100 , TTY mod - New Application");

    pick(3, col14);
    EXPECT_EQ(dialogs.texts().last(), "This Award has been already claimed");
    pick(1, colFM);
    EXPECT_EQ(dialogs.texts().last(), "You have not enough DOKs confirmed in order to claim this Award");
    EXPECT_EQ(entries().size(), 2);
    EXPECT_EQ(awardListBox(*window)->title(), "DLD_100");  // a refused cell names nothing

    pick(2, col14);
    EXPECT_EQ(awardListBox(*window)->title(), "DLD_200");
    // The class line names a class once however many entries it has: 100, 100 and 200 give
    // DLD_100_200.
    EXPECT_EQ(classLineLabel(*window)->text(), "DLD_100_200");
    pick(1, col14);
    pick(1, col14);  // the same award twice is allowed
    ASSERT_EQ(entries().size(), 5);
    // The number of dialogs is compared as well as the text. The same message is expected three
    // times running, so the last text alone would also match if the second or third pick raised no
    // dialog.
    const int shownBefore = dialogs.shown.size();
    // A free cell, a claimed one and one without enough DOKs: with five entries in the list each
    // gives the limit's message, so the limit is checked before the state of the cell.
    for (const auto& [row, column] : {std::pair{1, colSSB}, std::pair{3, col14}, std::pair{1, colFM}}) {
        pick(row, column);
        EXPECT_EQ(dialogs.texts().last(), "You can claim 5 awards max each time!") << row << ',' << column;
    }
    EXPECT_EQ(dialogs.shown.size(), shownBefore + 3);
    EXPECT_EQ(entries().size(), 5);
}

TEST_F(AwardFixture, DeleteTheSelectedEntryOnly)
{
    pick(2, col14);
    pick(1, col3_5);
    // The classes stand in the order they were picked, not by number: 200 came first.
    EXPECT_EQ(classLineLabel(*window)->text(), "DLD_200_100");
    // Nothing selected: Delete does nothing.
    awardList(*window)->setCurrentRow(-1);
    deleteButton(*window)->click();
    EXPECT_EQ(entries().size(), 2);

    awardList(*window)->setFocus();
    awardList(*window)->setCurrentRow(0);
    deleteButton(*window)->click();
    EXPECT_EQ(entries(), QStringList{"DLD_100 , 3.5 mhz - New Application"});
    // The class line is made from the entries that are left, so 200 goes with its only entry.
    EXPECT_EQ(classLineLabel(*window)->text(), "DLD_100");
    EXPECT_TRUE(prepareButton(*window)->isEnabled());

    awardList(*window)->setCurrentRow(0);
    deleteButton(*window)->click();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(classLineLabel(*window)->text(), "DLD");
    // With the last entry gone the window is back in its first state: no title, no class, and both
    // buttons off.
    EXPECT_EQ(awardListBox(*window)->title(), "");
    EXPECT_FALSE(deleteButton(*window)->isEnabled());
    EXPECT_FALSE(prepareButton(*window)->isEnabled());
}

TEST_F(AwardFixture, TheKindRewritesTheSelectedEntryAndSortsTheList)
{
    // Picked out of order on purpose: 200 on 14, then 100 in SSB, then 100 on 3.5, so the sorted
    // list differs from the order of picking in each place.
    pick(2, col14);
    pick(1, colSSB);
    pick(1, col3_5);
    // No entry selected: the list is only sorted.
    awardList(*window)->setCurrentRow(-1);
    kindChoice(*window)->setFocus();
    // The old text is selected so that the first letter typed replaces it; otherwise the letters
    // would be added to "New Application" and run into the limit of 15.
    kindChoice(*window)->lineEdit()->selectAll();
    QTest::keyClicks(kindChoice(*window)->lineEdit(), "Endorsement");
    // The entries sort as text: within DLD_100 the "3" of 3.5 comes before the "S" of SSB, and
    // DLD_200 follows. The typed kind reached none of them, as none was selected.
    EXPECT_EQ(entries(), (QStringList{"DLD_100 , 3.5 mhz - New Application", "DLD_100 , SSB mod - New Application",
                                      "DLD_200 , 14 mhz - New Application"}));
    // Choosing an entry by keyboard brings its kind into the box; a new kind rewrites it.
    awardList(*window)->setFocus();
    QTest::keyClick(awardList(*window), Qt::Key_End);
    // The box still held the typed "Endorsement", so this text can only have come from the entry
    // just selected.
    EXPECT_EQ(kindChoice(*window)->currentText(), "New Application");
    kindChoice(*window)->setFocus();
    kindChoice(*window)->lineEdit()->selectAll();
    QTest::keyClicks(kindChoice(*window)->lineEdit(), "Endorsement");
    EXPECT_EQ(entries().last(), "DLD_200 , 14 mhz - Endorsement");
    // The rewritten entry must also stay the current one after the list was rewritten and sorted,
    // or the next letter typed would change another entry.
    EXPECT_EQ(awardList(*window)->currentItem()->text(), "DLD_200 , 14 mhz - Endorsement");
    // Picking the entry again shows its kind.
    awardList(*window)->setCurrentRow(0);
    EXPECT_EQ(kindChoice(*window)->currentText(), "New Application");
    awardList(*window)->setCurrentRow(2);
    EXPECT_EQ(kindChoice(*window)->currentText(), "Endorsement");
}

TEST_F(AwardFixture, PrepareShowsOneApplicationPerEntryAndExitRestores)
{
    MainWindow& main = program->mainWindow();
    // The band view of the main window in front, the RUZ list following its row.
    main.openStatusViews();
    // References to the live datasets, which Prepare points at other tables. The values to compare
    // with are therefore copied now, before the first preview.
    db::TableDataset& band = session().bandDataset;
    db::TableDataset& mode = session().modeDataset;
    const QString bandTable = band.tableName(), bandFilter = band.filterText(), bandOrder = band.order();
    const bool bandFiltered = band.isFiltered();
    const int bandRow = band.position();
    const QString modeTable = mode.tableName(), modeFilter = mode.filterText();
    const bool modeFiltered = mode.isFiltered();
    // The RUZ of the current record stands for the list's position: if the list moved and was not
    // put back, another value would show.
    const QString ruzShown = session().ruz.field("RUZ").asText();
    pick(1, col3_5);
    pick(1, colRTTY);
    pick(2, col14);
    prepareButton(*window)->setFocus();
    QTest::keyClick(prepareButton(*window), Qt::Key_Space);

    ASSERT_EQ(previewed.size(), 3);
    // Only the first application carries the cover, and that cover has a line for each of the
    // three entries.
    EXPECT_TRUE(previewed[0].withCover);
    ASSERT_EQ(previewed[0].cover.size(), 3);
    EXPECT_EQ(previewed[0].cover[0].label, "3.5 MHz");
    EXPECT_EQ(previewed[0].cover[0].counts.previously, 1);  // C03
    EXPECT_EQ(previewed[0].cover[0].counts.newly, 2);  // A01, B02: the rows listed
    EXPECT_EQ(previewed[0].cover[0].counts.total, 3);
    EXPECT_EQ(previewed[0].cover[1].label, "TTY");
    EXPECT_EQ(previewed[0].cover[1].counts.previously, 0);
    EXPECT_EQ(previewed[0].cover[1].counts.newly, 1);
    EXPECT_EQ(previewed[0].cover[1].counts.total, 1);
    EXPECT_EQ(previewed[0].classLine, "DLD_100_200");
    // A01 and B02. C03 is accredited already, so it counts on the cover but is not listed again.
    EXPECT_EQ(previewed[0].qsos.size(), 2);  // LOG3's "C" rows
    EXPECT_EQ(previewed[0].applicant.call, "DL9XYZ");
    EXPECT_FALSE(previewed[1].withCover);
    EXPECT_EQ(previewed[1].qsos.size(), 1);  // LOGRTTY
    EXPECT_FALSE(previewed[2].withCover);
    // LOG14 got no rows in the setup. An award without QSOs still gives its application, with an
    // empty list.
    EXPECT_TRUE(previewed[2].qsos.isEmpty());
    EXPECT_EQ(previewedDates[0], QDate::currentDate().toString("dd/MM/yyyy"));

    // Each preview with the award's confirmed QSOs in its band or mode table; after
    // them the main window's tables as they were, and the RUZ list where it was;
    // the clock stopped until the window is left.
    EXPECT_EQ(previewedRows, (QStringList{"LOG3 conf='C'", "LOGRTTY conf='C'", "LOG14 conf='C'"}));
    EXPECT_EQ(band.tableName(), bandTable);
    EXPECT_EQ(band.filterText(), bandFilter);
    EXPECT_EQ(band.isFiltered(), bandFiltered);
    EXPECT_EQ(band.order(), bandOrder);
    EXPECT_EQ(band.position(), bandRow);
    EXPECT_EQ(mode.tableName(), modeTable);
    EXPECT_EQ(mode.filterText(), modeFilter);
    EXPECT_EQ(mode.isFiltered(), modeFiltered);
    EXPECT_EQ(session().ruz.field("RUZ").asText(), ruzShown);
    EXPECT_FALSE(main.clock()->isActive());

    exitButton(*window)->click();
    EXPECT_FALSE(window->isVisible());
    // Prepare had put the main window's filters back as they were; leaving the window is what
    // clears both.
    EXPECT_EQ(session().bandDataset.filterText(), "");
    EXPECT_EQ(session().modeDataset.filterText(), "");
    EXPECT_EQ(main.statusViewPanel()->following, StatusViewPanel::Following::BandRow);
    EXPECT_TRUE(main.clock()->isActive());
}

TEST_F(AwardFixture, ATableThatCannotBeReadEndsPrepareBeforeAnyApplication)
{
    // Three entries, with the damaged table belonging to the second. If the error came only when
    // that entry's turn came, one application would already have been previewed.
    pick(1, col3_5);
    pick(1, colRTTY);
    pick(1, col14);
    logbook.db().exec("DROP TABLE LOGRTTY");  // a damaged logbook
    prepareButton(*window)->click();
    // The first application's cover counts the RTTY table too: no application goes out with a gap.
    EXPECT_TRUE(previewed.isEmpty());
    // Fatal if it fails, because the next lines take last() of the list, which must not be called
    // on an empty one.
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.last().kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.texts().last().contains("LOGRTTY")) << qPrintable(dialogs.texts().last());
}

TEST_F(AwardFixture, RequestOpensTheAwardWindow)
{
    exitButton(*window)->click();
    QString opened;
    // Set up before the action is triggered: the award window opens modally, and the click on its
    // Exit button lets trigger() return.
    test::whenModal<AwardWindow>([&opened](AwardWindow& award) {
        opened = award.objectName();
        exitButton(award)->click();
    });
    test::child<QAction>(program->mainWindow(), "requestItem")->trigger();
    EXPECT_EQ(opened, "awardWindow");
    EXPECT_TRUE(program->mainWindow().clock()->isActive());
}

namespace {

QPushButton* grantButton(const AwardWindow& window)
{
    return test::child<QPushButton>(window, "grantButton");
}

// 347 DOKs confirmed on 14 MHz, stored as an import stores them: DLD 100 to 300 there may be claimed.
class GrantFixture : public ProgramFixture {
protected:
    std::unique_ptr<AwardWindow> window;

    void SetUp() override
    {
        // 347 lies between 300 and 400, so three classes may be claimed and the fourth may not.
        // Each QSO gets a different DOK from the table.
        const QStringList doks = test::allRows(logbook.db(), "SELECT RUZ FROM RUZ ORDER BY id LIMIT 347");
        {
            db::Transaction transaction(logbook.db());
            QsoStore store(logbook.db(), QsoStore::Writes::Many);
            for (int i = 0; i < 347; ++i)
                store.append({QStringLiteral("DL%1AA").arg(i), doks[i], "14", "CW", "05", "03", "2009", "BONN"}, "C");
            // Settled before the commit, so that what the store still has to write goes in
            // together with the QSOs.
            store.settleTouched();
            transaction.commit();
        }
        startAtTheMainWindow("DL9XYZ");
        window = std::make_unique<AwardWindow>(session(), program->settings(), &program->mainWindow());
        // An empty preview: the tests on this fixture do not prepare an application.
        window->setPreview([](const Application&, const QString&) {});
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        ProgramFixture::TearDown();
    }
    QStringList entries() const { return window->entries(); }
    // The ten states on 14 MHz, class 100 first, as one text, so a comparison shows at once which
    // classes changed.
    QString column14() const
    {
        QStringList cells;
        for (int row = 1; row <= 10; ++row)
            cells << awardGrid(*window)->item(row, col14)->text();
        return cells.join(',');
    }
    // Arrows to the cell, Return; then Tab to the award list and Home, which selects its entry.
    void applyFor(int row, int column)
    {
        awardGrid(*window)->setFocus();
        awardGrid(*window)->setCurrentCell(row, column);
        QTest::keyClick(awardGrid(*window), Qt::Key_Return);
        // Sent to whatever has the focus, as a real key would be, so the tab order itself is
        // tested.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A fatal check in a helper leaves only the helper; the test that called it goes on and
        // fails at its next comparisons.
        ASSERT_EQ(QApplication::focusWidget(), awardList(*window));
        QTest::keyClick(awardList(*window), Qt::Key_Home);
    }
    // From the list, Tab by Tab to "Granted", and Space.
    void pressGranted()
    {
        // Ten tabs at most, so a button that cannot be reached ends in a failed check and not in
        // an endless loop.
        for (int tab = 0; tab < 10 && QApplication::focusWidget() != grantButton(*window); ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), grantButton(*window));
        QTest::keyClick(grantButton(*window), Qt::Key_Space);
    }
};

}  // namespace

TEST_F(GrantFixture, GrantedClaimsTheClassesAccreditsTheListedQsosAndKeepsADatedBackup)
{
    EXPECT_EQ(column14(), "T,T,T,*,*,*,*,*,*,*");
    applyFor(3, col14);
    ASSERT_EQ(entries(), QStringList{"DLD_300 , 14 mhz - New Application"});

    // Asked first, with the numbers; Cancel, the default, marks nothing.
    dialogs.answer(ui::Answer::Cancel);
    pressGranted();
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.texts().last(), "Mark DLD 300 on 14 MHz as claimed and accredit its 347 listed QSOs?\n\n"
                                      "A dated backup is made first: restoring it undoes the mark.");
    EXPECT_EQ(dialogs.shown.last().byDefault, ui::Answer::Cancel);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE conf = 'A'"), 0);
    // The backup is made only after a Yes, so a cancelled question leaves no dated copy behind.
    EXPECT_TRUE(datedBackups(logbook.folder()).isEmpty());

    dialogs.answer(ui::Answer::Yes);
    pressGranted();
    const QList<DatedBackup> dated = datedBackups(logbook.folder());
    ASSERT_EQ(dated.size(), 1);
    EXPECT_EQ(dialogs.texts().last(), "DLD 300 on 14 MHz is marked as claimed, and its 347 QSOs are accredited.\n\n"
                                      "Restoring the dated backup "
                                          + dated[0].fileName + " undoes it.");
    // The mark on class 300 takes the smaller classes 100 and 200 along; 400 and above keep their
    // state.
    EXPECT_EQ(column14(), "C,C,C,*,*,*,*,*,*,*");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE conf = 'A' AND banda = '14'"), 347);
    // LOG and the band table LOG14 both hold the confirmation state and must change together; a
    // row left at 'C' here would be listed in the next application.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG14 WHERE conf = 'C'"), 0);
    // AT14 rises to 347 while CT14 stays there: an accredited QSO still counts as confirmed.
    EXPECT_EQ(logbook.firstRow("SELECT AT14, CT14 FROM RIEP"), "347 347");
    EXPECT_TRUE(entries().isEmpty());  // a claimed award is no longer applied for
    EXPECT_EQ(awardListBox(*window)->title(), "");
    EXPECT_FALSE(prepareButton(*window)->isEnabled());
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());

    // Applying again is refused with its text, and so is a second mark.
    awardGrid(*window)->setFocus();
    awardGrid(*window)->setCurrentCell(3, col14);
    QTest::keyClick(awardGrid(*window), Qt::Key_Return);
    EXPECT_EQ(dialogs.texts().last(), "This Award has been already claimed");
    EXPECT_TRUE(entries().isEmpty());
    // Class 200 had no entry of its own; it became claimed through class 300.
    awardGrid(*window)->setCurrentCell(2, col14);
    grantButton(*window)->click();
    EXPECT_EQ(dialogs.texts().last(), "This Award has been already claimed");
    // Still the one copy from the first mark: the refusal comes before a backup is made.
    EXPECT_EQ(datedBackups(logbook.folder()).size(), 1);
}
