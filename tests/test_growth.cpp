// Windows that grow: the grids and maps take the room a larger window gives
// (a grid's text columns share it), the other controls keep their places;
// hot-spots go with their numbers; the windows open where they were left (ruz.ini).

#include "cutoff.h"
#include "kit/windowplaces.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "maps/districts.h"
#include "maps/districtwindow.h"
#include "maps/hotspots.h"
#include "maps/overviewwindow.h"
#include "programfixture.h"
#include "windowtest.h"
#include "scoring/awardwindow.h"
#include "views/modifywindow.h"
#include "views/qsofields.h"
#include "views/statusviewpanel.h"

#include "kit/dbgrid.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <map>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

// The two amounts differ, so a control that follows the wrong edge, or both edges when it should
// follow one, ends at a place the checks can tell apart.
constexpr int dx = 240;
constexpr int dy = 160;

// A control that keeps its place: how far it moves, in shares of the window's growth.
struct Kept {
    const char* name;
    // A function rather than a pointer: the table is built before most of the windows exist, so
    // the control can only be looked up once its window is open.
    std::function<QWidget*()> control;
    // Multiplied by dx: 1 means the control moves the full 240 pixels with the right edge, 0 that
    // its left edge stays where it was. followsBottom does the same with dy.
    int followsRight;  // 0 or 1
    int followsBottom;  // 0 or 1
};

// One window of the growth test. The opener at the same index in openers must have run before
// grows or a control in kept is called.
struct Case {
    const char* window;
    std::function<QWidget*()> grows;  // the grid or map
    QList<Kept> kept;
};

// Starts the program with a single QSO, M01 on 14 SSB with DL1AA, which the hot-spot test later
// expects to read in the district window. It owns at most one extra window at a time.
class GrowthFixture : public ProgramFixture {
protected:
    // The window last handed to open(). It is built from session() and main(), so TearDown
    // destroys it before the base class takes the program down.
    std::unique_ptr<QWidget> dialog;

    void SetUp() override
    {
        startAtTheMainWindow();
        logbook.addQso("M01", "14", "SSB", "DL1AA");
    }
    void TearDown() override
    {
        dialog.reset();
        ProgramFixture::TearDown();
    }

    // Takes ownership of the window, shows it and returns a plain pointer. The assignment destroys
    // the window opened before, so a pointer from an earlier call must not be used after the next
    // one. The new window is already built by then, so both exist for a moment.
    template <class Window> Window* open(std::unique_ptr<Window> window)
    {
        Window* shown = window.get();
        dialog = std::move(window);
        shown->show();
        QApplication::setActiveWindow(shown);
        // Focus belongs to the active window, and the Tab key check depends on it, so nothing goes
        // on until the activation has arrived or the wait has timed out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
        return shown;
    }

    // Where a control lies in its window.
    static QRect inWindow(QWidget* control)
    {
        // Measured from the window's corner, not the parent's: a control that stands still inside
        // a panel which itself moves counts as moved.
        return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    }
};

// The mouse moving over a widget, sent directly: offscreen a second move may not reach it.
void moveOver(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the caller can check the effect in its
    // next statement without running the event loop.
    QApplication::sendEvent(widget, &move);
}

// The widths of a grid's shown columns together.
int columnsWidth(const QTableView& grid)
{
    int width = 0;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        if (!grid.isColumnHidden(column))
            width += grid.columnWidth(column);
    return width;
}

}  // namespace

// Each window is opened, measured, enlarged by dx and dy, measured again and then shrunk to below
// its first size. The growing control must gain both ways, while the corner of each kept control
// may move only by its own shares of the growth.
TEST_F(GrowthFixture, EnlargedWindowsGiveTheRoomToTheirGridsAndMapsAndKeepTheOtherControlsInPlace)
{
    StatusViewPanel& views = *main().statusViewPanel();
    EntryPanel& entry = *main().entryPanel();
    // Filled in by the openers. The lambdas below capture these variables by reference, so they
    // see the window as soon as its opener has run; before that they would dereference null.
    ModifyWindow* modify = nullptr;
    AwardWindow* award = nullptr;
    DistrictWindow* district = nullptr;
    const Case cases[] = {
        {"main window, entry panel",
         [&]() -> QWidget* { return test::child<QWidget>(entry, "qsoGrid"); },
         {{"RUZ grid's corner", [&]() -> QWidget* { return test::child<QWidget>(entry, "ruzGrid"); }, 0, 0},
          {"RUZ field", [&]() -> QWidget* { return test::child<QWidget>(entry, "ruzField"); }, 0, 0},
          {"Save", [&]() -> QWidget* { return test::child<QWidget>(entry, "saveButton"); }, 0, 0},
          {"UTC clock", [&]() -> QWidget* { return test::child<QWidget>(entry, "utcTimeLabel"); }, 0, 0},
          {"unknown RUZ message", [&]() -> QWidget* { return test::child<QWidget>(entry, "unknownRuzLabel"); }, 0, 1}}},
        {"main window, status views",
         [&]() -> QWidget* { return test::child<QWidget>(views, "bandGrid"); },
         {{"heading", [&]() -> QWidget* { return test::child<QWidget>(views, "heading"); }, 0, 0},
          {"accredited toggle", [&]() -> QWidget* { return test::child<QWidget>(views, "accreditedToggle"); }, 1, 0},
          {"Confirmed all", [&]() -> QWidget* { return test::child<QWidget>(views, "confirmedAllButton"); }, 0, 1},
          {"band button 14", [&]() -> QWidget* { return views.bandButton("14"); }, 0, 1}}},
        {"modification window",
         [&]() -> QWidget* { return test::child<QWidget>(*modify, "qsoGrid"); },
         {{"Modify by Call", [&]() -> QWidget* { return test::child<QWidget>(*modify, "searchByCallButton"); }, 0, 0},
          {"RUZ search box", [&]() -> QWidget* { return test::child<QWidget>(*modify, "ruzSearchBox"); }, 0, 0},
          {"QTH field", [&]() -> QWidget* { return test::child<QLineEdit>(*modify, "qthField"); }, 0, 1},
          {"saved notice", [&]() -> QWidget* { return test::child<QWidget>(*modify, "savedLabel"); }, 0, 1},
          {"Exit", [&]() -> QWidget* { return test::child<QWidget>(*modify, "exitButton"); }, 1, 1}}},
        {"award window",
         [&]() -> QWidget* { return test::child<QTableWidget>(*award, "awardGrid"); },
         {{"legend", [&]() -> QWidget* { return test::child<QLabel>(*award, "legend"); }, 0, 0},
          {"class line", [&]() -> QWidget* { return test::child<QLabel>(*award, "classLineLabel"); }, 0, 1},
          {"Delete", [&]() -> QWidget* { return test::child<QPushButton>(*award, "deleteButton"); }, 0, 1},
          {"Exit", [&]() -> QWidget* { return test::child<QPushButton>(*award, "exitButton"); }, 0, 1},
          {"Choose the award", [&]() -> QWidget* { return test::child<QPushButton>(*award, "chooseButton"); }, 1, 1}}},
        {"district window M",
         [&]() -> QWidget* {
             // The map is measured through one of its hot-spots: the one named m01 can only become
             // larger if the picture's contents are scaled with the window.
             return test::child<DistrictPicture>(*district, "districtPicture")->findChild<QWidget*>("m01");
         },
         {{"BAND", [&]() -> QWidget* { return test::child<QGroupBox>(*district, "bandBox"); }, 1, 0},
          {"MODE", [&]() -> QWidget* { return test::child<QGroupBox>(*district, "modeBox"); }, 0, 1},
          {"description", [&]() -> QWidget* { return test::child<QLabel>(*district, "dokDescription"); }, 0, 1},
          {"Close", [&]() -> QWidget* { return test::child<QPushButton>(*district, "closeButton"); }, 1, 1}}},
    };
    // Same order and same number as cases, since the loop pairs them by index. A case added
    // without its opener would read past the end of this array.
    const std::function<QWidget*()> openers[] = {
        [&]() -> QWidget* {
            test::child<QAction>(main(), "newQsoItem")->trigger();
            return &main();
        },
        [&]() -> QWidget* {
            // The case before measured the same main window and left it on the entry panel, so
            // this opener leaves the entry and then asks for the status views.
            test::child<QAction>(main(), "exitItem")->trigger();
            test::child<QAction>(main(), "managementItem")->trigger();
            return &main();
        },
        [&]() -> QWidget* { return modify = open(std::make_unique<ModifyWindow>(session(), &main())); },
        [&]() -> QWidget* {
            return award = open(std::make_unique<AwardWindow>(session(), program->settings(), &main()));
        },
        [&]() -> QWidget* {
            return district = open(std::make_unique<DistrictWindow>(session(), *maps::districtOf('M'), &main()));
        },
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.window);
        QWidget* window = openers[i]();
        // The size a window opens with is also expected to be its minimum: at the end, a request
        // for 50 pixels less each way must come back to exactly this size.
        const QSize first = window->size();
        const QRect grown = inWindow(c.grows());
        // Null where the growing control is no DbGrid; the check of the column widths is then left
        // out.
        auto* grid = qobject_cast<ui::DbGrid*>(c.grows());
        const int columnsBefore = grid ? columnsWidth(*grid) : 0;
        // Taken before the resize and in the order of c.kept, so before[k] belongs to c.kept[k].
        QList<QRect> before;
        for (const Kept& kept : c.kept)
            before << inWindow(kept.control());

        window->resize(first + QSize(dx, dy));
        QApplication::processEvents();
        // Stops the test here if the window did not take the whole growth, since the expected
        // places below are computed from the full dx and dy.
        ASSERT_EQ(window->size(), first + QSize(dx, dy));
        const QRect now = inWindow(c.grows());
        EXPECT_GT(now.width(), grown.width());
        EXPECT_GT(now.height(), grown.height());
        if (grid) {  // its columns take the width it gained: no empty room right of them
            // An exact sum: if the grid became 240 pixels wider, its shown columns together must
            // be 240 wider too, with no pixel lost to rounding when the gain is shared out.
            EXPECT_EQ(columnsWidth(*grid), columnsBefore + now.width() - grown.width());
        }
        // Only the top left corner is compared, so a kept control may change its size. Exit in the
        // modification window has the shares 1 and 1 and must move by (240, 160); its QTH field
        // has 0 and 1 and must move by (0, 160).
        for (int k = 0; k < c.kept.size(); ++k)
            EXPECT_EQ(inWindow(c.kept[k].control()).topLeft(),
                      before[k].topLeft() + QPoint(c.kept[k].followsRight * dx, c.kept[k].followsBottom * dy))
                << c.kept[k].name;
        EXPECT_EQ(test::cutOffTexts(window), QStringList());

        // Back to the first size, everything is where it was; no smaller.
        window->resize(first - QSize(50, 50));
        QApplication::processEvents();
        EXPECT_EQ(window->size(), first);
        EXPECT_EQ(inWindow(c.grows()), grown);
    }
}

// A window made wider (as maximised) gives its grids' new room to their text
// columns, each in proportion to its width; the narrow columns keep theirs,
// and the RUZ grid reaches the edge the QSO grid reaches.
TEST_F(GrowthFixture, AWiderGridGivesItsRoomToItsTextColumnsInProportion)
{
    test::child<QAction>(main(), "newQsoItem")->trigger();
    EntryPanel& entry = *main().entryPanel();
    struct Grid {
        const char* name;
        QStringList widening;  // the titles of its text columns
    };
    const Grid grids[] = {{"qsoGrid", {"CALL", "QTH"}}, {"ruzGrid", {"NAME"}}};
    // Widths before the growth, by grid name and then by model column, so that was[column] below
    // lines up with the columns of the same grid.
    std::map<std::string, QList<int>> before;
    for (const Grid& grid : grids) {
        const auto* view = test::child<ui::DbGrid>(entry, grid.name);
        for (int column = 0; column < view->model()->columnCount(); ++column)
            before[grid.name] << view->columnWidth(column);
        // Every column in view: none pushed out by the text columns' share.
        EXPECT_LE(view->horizontalHeader()->length(), view->viewport()->width()) << grid.name;
    }
    main().resize(main().size() + QSize(600, 0));
    QApplication::processEvents();
    for (const Grid& grid : grids) {
        SCOPED_TRACE(grid.name);
        const auto* view = test::child<ui::DbGrid>(entry, grid.name);
        const QList<int>& was = before[grid.name];
        QList<int> gained;
        // The former widths of the text columns together, the whole against which each one's share
        // is measured.
        int wideningWidths = 0;
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
            gained << view->columnWidth(column) - was[column];
            if (grid.widening.contains(title))
                wideningWidths += was[column];
            else
                EXPECT_EQ(gained.last(), 0) << qPrintable(title);
        }
        int total = 0;
        for (int gain : gained)
            total += gain;
        // The window gains 600 pixels; the bound leaves ten for what does not reach the columns.
        EXPECT_GE(total, 590);  // about what the window gained
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            if (!grid.widening.contains(view->model()->headerData(column, Qt::Horizontal).toString()))
                continue;
            // Compares the share of the gain with the share of the old width. Text columns of 100
            // and 200 pixels would have to get 200 and 400 of a gain of 600. The tolerance of
            // 0.01, about six pixels here, covers rounding to whole pixels. With NAME alone both
            // shares are 1.
            EXPECT_NEAR(double(gained[column]) / total, double(was[column]) / wideningWidths, 0.01) << column;
        }
    }
    for (const Grid& grid : grids) {
        const auto* view = test::child<ui::DbGrid>(entry, grid.name);
        EXPECT_LE(view->horizontalHeader()->length(), view->viewport()->width()) << grid.name;
    }
    const QWidget* qsoGrid = test::child<QWidget>(entry, "qsoGrid");
    const QWidget* ruzGrid = test::child<QWidget>(entry, "ruzGrid");
    // geometry() is relative to the parent, so this comparison holds only as long as both grids
    // have the same parent.
    EXPECT_EQ(ruzGrid->geometry().right(), qsoGrid->geometry().right());
}

// Column 1 and row 1 stand for the cells that grow, while column 0 must keep its width.
TEST_F(GrowthFixture, TheAwardGridsCellsGrowWithTheGridAndKeepTheirTexts)
{
    AwardWindow* award = open(std::make_unique<AwardWindow>(session(), program->settings(), &main()));
    QTableWidget* grid = test::child<QTableWidget>(*award, "awardGrid");
    const int cell = grid->columnWidth(1), row = grid->rowHeight(1);
    const int classes = grid->columnWidth(0);
    // Room for 10 more pixels in each of 17 columns and 6 in each of 11 rows. The checks ask for 9
    // and 5, one less, to allow for rounding.
    award->resize(award->size() + QSize(17 * 10, 11 * 6));
    QApplication::processEvents();
    EXPECT_GE(grid->columnWidth(1), cell + 9);
    EXPECT_GE(grid->rowHeight(1), row + 5);
    EXPECT_EQ(grid->columnWidth(0), classes);
    EXPECT_EQ(grid->item(10, 0)->text(), "1000");
}

// The M window's picture is 324 x 250 at its design size.
TEST_F(GrowthFixture, HotSpotsGoWithTheirNumbersWhenTheMapScales)
{
    // Written before the window is opened, so the description is there when the window reads its
    // district.
    logbook.db().exec("UPDATE RUZ SET DESCR = 'Kiel', CONF = 'C' WHERE RUZ = 'M01'");
    DistrictWindow* window = open(std::make_unique<DistrictWindow>(session(), *maps::districtOf('M'), &main()));
    const maps::HotSpot spot = maps::hotSpotsOf('M').first();
    // The object name m01 and the texts expected below all belong to this DOK, so another first
    // spot would make the rest meaningless.
    ASSERT_EQ(spot.dok, "M01");
    DistrictPicture* districtPicture = test::child<DistrictPicture>(*window, "districtPicture");
    QLabel* dokDescription = test::child<QLabel>(*window, "dokDescription");
    // Taken once at the first size and used for both growths, which presumes that the top left
    // corner of the picture's area does not move when the window grows.
    const QPoint picture = districtPicture->pos();
    const QSize first = window->size();
    struct Growth {
        QSize by;
        double scale;
        QPoint offset;  // where the scaled picture starts in its area
    };
    // Half as large again both ways; only wider, the picture stays as large, in the middle.
    for (const Growth& growth : {Growth{{162, 125}, 1.5, {0, 0}}, Growth{{300, 0}, 1.0, {150, 0}}}) {
        SCOPED_TRACE(growth.scale);
        // Both growths start from the first size, so the second is not added to the first. With
        // 162 and 125 more, 324 x 250 becomes 486 x 375, a scale of 1.5. With 300 more in width
        // only, the height holds the scale at 1 and half of the spare width, 150, lies to the
        // left.
        window->resize(first + growth.by);
        QApplication::processEvents();
        // From design coordinates to the window's: scale the spot's centre, then add the picture's
        // offset and the place of its area. A centre at (100, 60) would lie at (150, 90) in the
        // area after the first growth and at (250, 60) after the second.
        const QPoint centre = picture + growth.offset + (QPointF(spot.rect.center()) * growth.scale).toPoint();
        // childAt finds the innermost visible child at that point, so a hot-spot left at its old
        // place would give another widget or none.
        QWidget* under = window->childAt(centre);
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(under->objectName(), "m01");
        EXPECT_NEAR(under->width(), spot.rect.width() * growth.scale, 1.0);

        // The mouse there shows the DOK; on the picture beside it, nothing.
        moveOver(under, under->mapFrom(window, centre));
        EXPECT_EQ(dokDescription->text(), "M01  -  Kiel");
        EXPECT_EQ(window->findChild<QLabel*>("value1")->text(), "DL1AA");
        moveOver(districtPicture, {1, 1});
        EXPECT_EQ(dokDescription->text(), "");

        // The keyboard reaches it at its new place.
        test::child<QPushButton>(*window, "closeButton")->setFocus();
        // With the mouse off the numbers the description is empty, so the text expected after Tab
        // can only come from the keyboard focus.
        moveOver(districtPicture, {1, 1});
        // From Close, Tab goes round to the start of the tab order, which must be this hot-spot.
        QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), under);
        EXPECT_EQ(dokDescription->text(), "M01  -  Kiel");

        // Its green frame is drawn around the number where it is now.
        const QImage shown = districtPicture->grab().toImage();
        // A pixel halfway down the hot-spot's left edge. The geometry serves directly as image
        // coordinates because the picture was grabbed, not the window.
        const QColor frame = shown.pixelColor(under->geometry().left(), under->geometry().center().y());
        // Compares green with red instead of asking for one shade; a white, grey or black pixel
        // has both equal and fails.
        EXPECT_GT(frame.green(), frame.red() + 40) << qPrintable(frame.name());
    }
}

// The offscreen screen is 800 x 800; the modification window's design size 560 x 400.
TEST_F(GrowthFixture, WindowsOpenWhereTheyWereLeftAndAlwaysOnTheScreen)
{
    ModifyWindow* first = open(std::make_unique<ModifyWindow>(session(), &main()));
    first->resize(700, 500);
    first->move(30, 40);
    QApplication::processEvents();
    test::child<QPushButton>(*first, "exitButton")->click();
    EXPECT_FALSE(first->isVisible());
    // Read through a QSettings of its own, to see what was really stored when the window closed:
    // x, y, width and height, separated by blanks.
    EXPECT_EQ(QSettings(settingsPath(logbook.folder()), QSettings::IniFormat).value("windows/modificationWindow"),
              "30 40 700 500");
    ModifyWindow* second = open(std::make_unique<ModifyWindow>(session(), &main()));
    EXPECT_EQ(QRect(second->pos(), second->size()), QRect(30, 40, 700, 500));
    test::child<QPushButton>(*second, "exitButton")->click();

    struct Remembered {
        const char* text;
        QRect expected;
    };
    // The results follow from the 800 x 800 screen. A lost 600 x 450 window is centred at
    // (800-600)/2 = 100 and (800-450)/2 = 175. One at -300, 500 moves to x 0 and to y 800-450 =
    // 350. Unreadable text gives the design size, centred at 120 and 200.
    const Remembered remembered[] = {
        {"100 80 600 450", {100, 80, 600, 450}},
        {"5000 4000 600 450", {100, 175, 600, 450}},  // its monitor gone: in the middle of the screen
        {"-300 500 600 450", {0, 350, 600, 450}},  // half off the left and bottom edges
        {"100 80 200 100", {100, 80, 560, 400}},  // below the minimum
        {"0 0 3000 3000", {0, 0, 800, 800}},  // larger than the screen
        {"nonsense", {120, 200, 560, 400}},  // as first opened
    };
    for (const Remembered& r : remembered) {
        SCOPED_TRACE(r.text);
        // Set anew before each opening, because the window closed in the round before has stored
        // its own place under the same key.
        setSetting("windows/modificationWindow", r.text);
        ModifyWindow* window = open(std::make_unique<ModifyWindow>(session(), &main()));
        EXPECT_EQ(QRect(window->pos(), window->size()), r.expected);
        test::child<QPushButton>(*window, "exitButton")->click();
    }
}

TEST_F(GrowthFixture, TheOverviewOpensWhereItWasLeftWithItsDistrictsStretched)
{
    OverviewWindow* first = open(std::make_unique<OverviewWindow>(session(), &main()));
    // Nothing has been remembered yet, so this is the size the districts' design geometry belongs
    // to.
    const QSize designSize = first->size();
    const QRect designM = first->findChild<QWidget*>("areaM")->geometry();
    first->resize(600, 700);
    first->move(50, 60);
    QApplication::processEvents();
    first->close();  // the close box
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(QSettings(settingsPath(logbook.folder()), QSettings::IniFormat).value("windows/overviewWindow"),
              "50 60 600 700");

    OverviewWindow* second = open(std::make_unique<OverviewWindow>(session(), &main()));
    EXPECT_EQ(QRect(second->pos(), second->size()), QRect(50, 60, 600, 700));
    const QRect grownM = second->findChild<QWidget*>("areaM")->geometry();
    // Width follows the window's width and top its height, each with its own factor. If the design
    // were 400 wide, an area of 80 would become 120 at 600. Two pixels are allowed for rounding.
    EXPECT_NEAR(grownM.width(), designM.width() * 600.0 / designSize.width(), 2.0);
    EXPECT_NEAR(grownM.top(), designM.top() * 700.0 / designSize.height(), 2.0);
    second->close();
}

TEST_F(GrowthFixture, TheMainWindowKeepsItsPlaceAndMaximisedStateForTheNextStart)
{
    EXPECT_EQ(main().size(), QSize(619, 514));
    EXPECT_EQ(main().minimumSize(), QSize(619, 514));
    main().resize(760, 600);
    main().move(20, 30);
    QApplication::processEvents();
    main().close();
    EXPECT_EQ(QSettings(settingsPath(logbook.folder()), QSettings::IniFormat).value("windows/mainWindow"),
              "20 30 760 600");

    // The program that has just closed must be gone before the setting is replaced; main() then
    // means the window of the new start.
    program.reset();
    setSetting("windows/mainWindow", "20 30 760 600 maximised");
    startAtTheMainWindow();
    EXPECT_TRUE(main().isMaximized());
    // The stored rectangle is the one for the normal state, so it must reappear once the window is
    // no longer maximised.
    main().showNormal();
    QApplication::processEvents();
    EXPECT_EQ(QRect(main().pos(), main().size()), QRect(20, 30, 760, 600));
}

TEST(PlaceOnScreens, ComesBackOntoTheScreenThatHoldsMostOfTheWindow)
{
    // Two screens side by side: x 0 to 1919 on the first, 1920 to 3199 on the second, which is
    // also less high.
    const QList<QRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const QSize minimum(560, 400);
    EXPECT_EQ(ui::placeOnScreens({2000, 100, 800, 600}, minimum, screens), QRect(2000, 100, 800, 600));
    // 120 of the 800 pixels lie on the first screen and 680 on the second, so the second wins and
    // the left edge moves to 1920.
    EXPECT_EQ(ui::placeOnScreens({1800, 100, 800, 600}, minimum, screens), QRect(1920, 100, 800, 600));
    // The bottom would be at 1500, below the screen's 1080, so the window moves up to 1080-600 =
    // 480 and keeps its x.
    EXPECT_EQ(ui::placeOnScreens({1000, 900, 800, 600}, minimum, screens), QRect(1000, 480, 800, 600));
    // On neither screen, so it is centred on the first one: (1920-800)/2 = 560 and (1080-600)/2 =
    // 240.
    EXPECT_EQ(ui::placeOnScreens({4000, 100, 800, 600}, minimum, screens), QRect(560, 240, 800, 600));
    // Larger than the second screen both ways, so it is cut to that screen's size and fills it.
    EXPECT_EQ(ui::placeOnScreens({2000, 100, 2000, 2000}, minimum, screens), QRect(1920, 0, 1280, 1024));
}
