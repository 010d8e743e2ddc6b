// The overview map and the district windows, driven as a user does.

#include "mainwindow/mainwindow.h"
#include "maps/districtwindow.h"
#include "maps/overviewwindow.h"
#include "overviewplaces.h"
#include "program/splashwindow.h"
#include "programfixture.h"
#include "windowtest.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QRegularExpression>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

// The tests reach the window's parts by object name and type, so renaming a widget in the window
// breaks these helpers.
DistrictPicture* districtPicture(const DistrictWindow& window)
{
    return test::child<DistrictPicture>(window, "districtPicture");
}
QLabel* dokDescription(const DistrictWindow& window)
{
    return test::child<QLabel>(window, "dokDescription");
}
QGroupBox* modeBox(const DistrictWindow& window)
{
    return test::child<QGroupBox>(window, "modeBox");
}
QGroupBox* bandBox(const DistrictWindow& window)
{
    return test::child<QGroupBox>(window, "bandBox");
}
QPushButton* closeButton(const DistrictWindow& window)
{
    return test::child<QPushButton>(window, "closeButton");
}

// The pixel a place lies in.
QPoint pixelOf(QPointF place)
{
    return {int(place.x()), int(place.y())};
}

// The district whose area of the overview lies under a point ('-' for none).
QChar districtUnder(OverviewWindow& overview, QPoint at)
{
    // childAt gives the topmost child under the point, or null where there is none. The name is
    // compared because the child found may be something other than an area, which also counts as
    // no district.
    const QWidget* widget = overview.childAt(at);
    for (const maps::OverviewArea& area : maps::overviewAreas())
        if (widget && widget->objectName() == area.objectName)
            return area.district;
    return QChar('-');
}

// Starts the whole program up to its main window, which serves as parent for the map windows, and
// works on the session the program itself uses. What a window does to the lists can therefore be
// read from the session afterwards.
class MapFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        // The main window doesn't exist before this call. If the check after it fails, the test
        // body is not run at all.
        startAtTheMainWindow();
        ASSERT_TRUE(program->mainWindow().isVisible());
        session().ruz.setFiltered(true);  // as the Map command leaves it
    }

    // The mouse moving over a widget; sent directly, since offscreen a second
    // move may not reach it.
    static void moveOver(QWidget* widget, QPoint at = {3, 3})
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // The event is handled before sendEvent returns, so the labels can be read straight away.
        // It goes to the widget given, whatever else may lie at that point.
        QApplication::sendEvent(widget, &move);
    }

    // Every DOK of the RUZ list, counted by the database itself.
    qint64 allDoks() { return logbook.countRows("SELECT count(*) FROM RUZ"); }
    // The regular DOKs of a district, counted by the database itself.
    qint64 regularDoks(QChar letter)
    {
        // Written out here rather than taken from the district's own filter, so that a mistake
        // there can't hide in both counts. For M it counts what sorts after "M" and before "N" and
        // has no SPEC.
        return logbook.countRows(QStringLiteral("SELECT count(*) FROM RUZ WHERE RUZ > '%1' AND RUZ < '%2' "
                                                "AND SPEC IS NULL")
                                     .arg(letter)
                                     .arg(QChar(letter.unicode() + 1)));
    }

    // Uses show() instead of a modal loop, so the test goes on while the window is open; the
    // caller owns the window. It has to be active for focus and keys to work. The wait is only an
    // EXPECT because ASSERT can't be used in a function that returns a value.
    std::unique_ptr<DistrictWindow> openDistrict(QChar letter)
    {
        auto window = std::make_unique<DistrictWindow>(session(), *maps::districtOf(letter), &program->mainWindow());
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Gives 18 texts: the description at 0, then the labels under their own numbers, 1 to 5 for
    // the modes and 6 to 17 for the bands. The labels count from 1, so 20 m, calls[9] of a
    // look-up, is value10 here.
    QStringList values(DistrictWindow& window)
    {
        QStringList texts{dokDescription(window)->text()};
        for (int n = 1; n <= 17; ++n)
            texts << window.findChild<QLabel*>(QStringLiteral("value%1").arg(n))->text();
        return texts;
    }

    // Clicks at a point of the overview and tells which district window opened ("" for none).
    QString clickOverview(OverviewWindow& overview, QPoint at)
    {
        QString opened;
        // Set before the click, because the click doesn't return while a modal district window is
        // open; the timer then fires inside that window's event loop, notes its name and closes
        // it.
        QTimer::singleShot(0, [&opened] {
            if (auto* window = qobject_cast<DistrictWindow*>(QApplication::activeModalWidget())) {
                opened = window->objectName();
                closeButton(*window)->click();
            }
        });
        // A simulated click goes to the widget it is given and isn't passed on to the child under
        // the point, so the child is looked up here and the point converted to its coordinates.
        QWidget* target = overview.childAt(at);
        if (!target)
            return "no widget";
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&overview, at));
        // If no window opened, the timer is still waiting. It has to fire before the return, since
        // it holds a reference to the local string; it then finds no modal window and leaves the
        // string empty.
        QApplication::processEvents();
        return opened;
    }
};

TEST_F(MapFixture, MapCommandSwitchesFilteringOnAndOpensTheOverview)
{
    // Switched off first, so that finding it on at the end is the command's doing and not the
    // fixture's.
    session().ruz.setFiltered(false);
    QString title;
    // Has to be arranged before the command is triggered, because the trigger returns only once
    // the modal map is closed.
    test::whenModal<OverviewWindow>([&title](OverviewWindow& window) {
        title = window.windowTitle();
        window.reject();
    });
    test::child<QAction>(program->mainWindow(), "mapItem")->trigger();
    EXPECT_EQ(title, "RUZ Map: click to enlarge");
    EXPECT_TRUE(session().ruz.isFiltered());
    EXPECT_EQ(session().ruz.filterText(), "");
}

TEST_F(MapFixture, OverviewOpensTheDistrictUnderTheClickAndNothingBetweenTheAreas)
{
    OverviewWindow overview(session(), &program->mainWindow());
    overview.show();
    QApplication::setActiveWindow(&overview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&overview));
    EXPECT_EQ(maps::overviewAreas().size(), 24);
    for (const maps::OverviewArea& area : maps::overviewAreas())
        EXPECT_NE(overview.findChild<QWidget*>(area.objectName), nullptr) << qPrintable(area.objectName);
    EXPECT_EQ(overview.findChild<QWidget*>("areaH")->toolTip(), " Nieder - Sachsen ");

    const QHash<QString, QPointF> places = overviewPlaces();
    ASSERT_GT(places.size(), 900);
    // A DOK that isn't in the list would give the pixel (0, 0), so the names used below have to
    // exist there.
    auto at = [&places](const char* dok) { return pixelOf(places.value(dok)); };
    EXPECT_EQ(clickOverview(overview, {5, 545}), "");  // the sea below the credits
    EXPECT_EQ(clickOverview(overview, at("M14")), "districtWindowM");  // Bad Segeberg, southern Schleswig-Holstein
    EXPECT_EQ(clickOverview(overview, at("D01")), "districtWindowD");  // the Berlin shape on the map
    EXPECT_EQ(clickOverview(overview, at("C21")), "districtWindowC");  // Landsberg, western Oberbayern
    EXPECT_EQ(clickOverview(overview, at("T01")), "districtWindowT");  // Schwaben
    EXPECT_EQ(clickOverview(overview, {40, 20}), "districtWindowD");  // the Berlin inset
    // Again and again, each time a new window; the filter is empty after each.
    EXPECT_EQ(clickOverview(overview, at("M14")), "districtWindowM");
    EXPECT_EQ(session().ruz.filterText(), "");

    // From the keyboard: the focus on an area, Return opens it.
    QWidget* areaQ = overview.findChild<QWidget*>("areaQ");
    // Focus is only given in an active window, which is why the overview was activated above.
    areaQ->setFocus();
    QString opened;
    test::whenModal<DistrictWindow>([&opened](DistrictWindow& window) {
        opened = window.objectName();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    // As with the click, this call comes back only after the district window has closed, so the
    // handler that presses Escape is set up first.
    QTest::keyClick(areaQ, Qt::Key_Return);
    EXPECT_EQ(opened, "districtWindowQ");
    EXPECT_EQ(session().ruz.filterText(), "");
    EXPECT_TRUE(session().ruz.isFiltered());
}

TEST_F(MapFixture, EveryDoksPlaceOnTheOverviewOpensItsOwnDistrictAtAnySize)
{
    OverviewWindow overview(session(), &program->mainWindow());
    overview.show();
    // Being visible is enough here: the areas are looked up by point and nothing needs the focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overview));
    const QHash<QString, QPointF> places = overviewPlaces();
    ASSERT_GT(places.size(), 900);
    for (auto it = places.begin(); it != places.end(); ++it)
        EXPECT_EQ(districtUnder(overview, pixelOf(it.value())), it.key().at(0)) << qPrintable(it.key());

    // Stretched, the areas stretch with the picture.
    overview.resize(maps::overviewSize * 3 / 2);
    QApplication::processEvents();
    // If the window ended up at another size, the factor of 1.5 below would be wrong and the
    // failures would point at the areas instead.
    ASSERT_EQ(overview.size(), maps::overviewSize * 3 / 2);
    // Counted rather than checked one by one, because a few misses are allowed: fewer than one in
    // a hundred, rounded down, so with 950 places at most 8.
    int wrong = 0;
    for (auto it = places.begin(); it != places.end(); ++it)
        if (districtUnder(overview, pixelOf(it.value() * 1.5)) != it.key().at(0))
            ++wrong;
    // Scaled, a DOK right at a district line may fall a pixel over it.
    EXPECT_LT(wrong, places.size() / 100);
    // The bottom left corner is sea and must stay without a district after stretching too.
    EXPECT_EQ(districtUnder(overview, QPoint(2, overview.height() - 2)), QChar('-'));
}

TEST_F(MapFixture, LongCallsignsFitTheirLabelsInEveryDistrictWindow)
{
    for (const maps::District& district : maps::districts()) {
        SCOPED_TRACE(district.caption.toStdString());
        // Each district needs an "02" DOK with a number on its map, since its spot is looked up
        // below.
        const QString ruz = QString(district.letter) + QStringLiteral("02");
        logbook.addQso(ruz, "14", "SSB", "DM7UCP");
        logbook.addQso(ruz, "7", "CW", "DJ9ZB/MM");
        auto window = openDistrict(district.letter);
        QWidget* spot = districtPicture(*window)->findChild<QWidget*>(ruz.toLower());
        ASSERT_NE(spot, nullptr);
        moveOver(spot);
        // The labels that the two QSOs fill: SSB and 20 m (1 and 10) from the first, CW and 40 m
        // (2 and 8) from the second.
        for (int n : {1, 2, 8, 10}) {
            auto* label = window->findChild<QLabel*>(QStringLiteral("value%1").arg(n));
            ASSERT_FALSE(label->text().isEmpty()) << n;
            // contentsRect leaves out the label's frame and margins, so this is the width really
            // free for the text.
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
                << qPrintable(label->text()) << " in label " << n;
            // A label could hold its text and still stick out of the window, so its rectangle is
            // checked in window coordinates too.
            const QRect inWindow(label->mapTo(window.get(), QPoint(0, 0)), label->size());
            EXPECT_TRUE(window->rect().contains(inWindow)) << n;
            // Keeps a callsign from being made to fit by shrinking it until nobody can read it.
            EXPECT_GE(label->font().pointSizeF(), 6.0) << n;
        }
        closeButton(*window)->click();
    }
}

TEST_F(MapFixture, DistrictCaptionCountsTheRegularDoksOnceEachTime)
{
    const QString total = " - Total " + QString::number(regularDoks('M'));
    // The second round starts from what the first left behind, so a total that adds up or a filter
    // that stays set would show.
    for (int opening = 0; opening < 2; ++opening) {
        auto window = openDistrict('M');
        EXPECT_EQ(window->windowTitle(), "RUZ M: Schleswig - Holstein" + total);
        // While it is open the RUZ list shows the district's regular DOKs; closed, every DOK again.
        EXPECT_EQ(session().ruz.count(), regularDoks('M'));
        EXPECT_EQ(window->size(), QSize(439 - 8, 359 - 34));
        closeButton(*window)->click();
        // Closing takes away the filter's text but leaves filtering switched on; with an empty
        // text every DOK is listed.
        EXPECT_EQ(session().ruz.count(), allDoks());
        EXPECT_TRUE(session().ruz.isFiltered());
    }
    // A district without regular DOKs.
    logbook.db().exec("UPDATE RUZ SET SPEC = 'S' WHERE RUZ > 'Q' AND RUZ < 'R'");
    // All DOKs of Q are special by now, so the filter finds none. The window has to open all the
    // same and say 0.
    auto window = openDistrict('Q');
    EXPECT_TRUE(window->windowTitle().endsWith(" - Total 0"));
}

TEST_F(MapFixture, HoverFillsTheValuesAndMovingOnReplacesOrEmptiesThem)
{
    logbook.db().exec("UPDATE RUZ SET DESCR = 'Kiel' WHERE RUZ = 'M01'");
    logbook.addQso("M01", "14", "SSB", "DL1AA");
    logbook.addQso("M02", "7", "CW", "DL2BB");
    // The entry panel's filter on the QSO list does not hide QSOs from the map.
    session().log.setFilterText("ruz='X01'");
    session().log.setFiltered(true);
    session().ruz.first();
    // The look-ups must not move the user's place in either list; both rows are compared again at
    // the end.
    const int ruzRow = session().ruz.position(), logRow = session().log.position();

    auto window = openDistrict('M');
    moveOver(districtPicture(*window)->findChild<QWidget*>("m01"));
    // Starts as 18 empty texts. The QSO was on 14 MHz in SSB, so the callsign belongs at 1 for the
    // mode and at 10 for the band.
    QStringList expected(18);
    expected[0] = "M01  -  Kiel";
    expected[1] = "DL1AA";
    expected[10] = "DL1AA";
    EXPECT_EQ(values(*window), expected);

    moveOver(districtPicture(*window)->findChild<QWidget*>("m02"));
    QStringList second(18);
    // The description of M02 comes with the logbook's data, so it is taken over from the window
    // and only its beginning is checked.
    second[0] = values(*window)[0];
    second[2] = "DL2BB";
    second[8] = "DL2BB";
    EXPECT_TRUE(second[0].startsWith("M02  -  "));
    EXPECT_EQ(values(*window), second);

    moveOver(modeBox(*window));  // the group boxes keep what is shown
    moveOver(bandBox(*window));
    EXPECT_EQ(values(*window), second);
    // The event goes to the picture itself and not to a spot, which is what tells the window that
    // the mouse has left the numbers.
    moveOver(districtPicture(*window), {1, 1});  // the picture between the numbers empties it
    EXPECT_EQ(values(*window), QStringList(18));

    EXPECT_EQ(session().ruz.position(), ruzRow);
    EXPECT_EQ(session().log.position(), logRow);
    // The filter on the QSO list was passed over for the look-up but has to be still in place
    // afterwards.
    EXPECT_EQ(session().log.filterText(), "ruz='X01'");
    closeButton(*window)->click();
}

TEST_F(MapFixture, ReturnOnADokFocusedByTabShowsItAndKeepsTheWindowOpen)
{
    logbook.db().exec("UPDATE RUZ SET DESCR = 'Kiel' WHERE RUZ = 'M01'");
    logbook.addQso("M01", "14", "SSB", "DL1AA");
    auto window = openDistrict('M');
    ASSERT_EQ(QApplication::focusWidget(), closeButton(*window));
    // Each key goes to whichever widget has the focus at that moment. The limit of 60 ends the
    // loop if Tab never reaches M01, and the check after it then fails.
    for (int i = 0; i < 60 && QApplication::focusWidget()->objectName() != "m01"; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "m01");
    // Reaching the spot by Tab is enough to show the DOK, before any key is pressed on it.
    EXPECT_EQ(dokDescription(*window)->text(), "M01  -  Kiel");
    // Qt tells the main Return key from Enter on the number pad, so both are tried. Neither may
    // get through to Close, which would shut the window.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(dokDescription(*window)->text(), "M01  -  Kiel");
        EXPECT_EQ(values(*window).value(10), "DL1AA");
    }
    // The list is still limited to the district, so nothing of the closing has run.
    EXPECT_EQ(session().ruz.count(), regularDoks('M'));
    // Return on Close still closes.
    closeButton(*window)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(session().ruz.count(), allDoks());
}

TEST_F(MapFixture, WindowsKnowTheirPlaceButtonsAndMarks)
{
    logbook.db().exec("UPDATE RUZ SET CONF = 'C' WHERE RUZ = 'F01'");
    logbook.addQso("F02", "14", "SSB", "DL2FF", "*");
    auto hessen = openDistrict('F');
    EXPECT_EQ(hessen->pos(), QPoint(343, 17));
    // The windows differ in their title bar: F has no close button, while B and E have one and can
    // be minimised and maximised as well.
    EXPECT_FALSE(hessen->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(districtPicture(*hessen)->statuses().value("F01"), maps::DokStatus::Confirmed);
    EXPECT_EQ(districtPicture(*hessen)->statuses().value("F02"), maps::DokStatus::Worked);
    EXPECT_EQ(closeButton(*hessen)->text(), "&Close");
    QTest::keyClick(hessen.get(), Qt::Key_Escape);  // Escape closes and empties the filter too
    EXPECT_FALSE(hessen->isVisible());
    EXPECT_EQ(session().ruz.filterText(), "");

    for (QChar letter : {QChar('B'), QChar('E')}) {
        auto window = openDistrict(letter);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
        closeButton(*window)->click();
    }
    auto nordrhein = openDistrict('R');
    EXPECT_EQ(districtPicture(*nordrhein)->geometry(), QRect(32, 16, 223, 165));
    closeButton(*nordrhein)->click();
}

// The colour family a painted pixel belongs to.
QString colourName(const QColor& colour)
{
    // Hue runs round a circle of 360 degrees, so red lies on both sides of 0: 348 to 359 and 0 to
    // 12. Colours without a hue give -1 and are caught as grey, as are pale ones.
    const int hue = colour.hue();
    if (colour.saturation() < 80 || hue < 0)
        return QStringLiteral("grey");
    if (hue >= 90 && hue <= 160)
        return QStringLiteral("green");
    if (hue >= 20 && hue <= 60)
        return QStringLiteral("orange");
    if (hue <= 12 || hue >= 348)
        return QStringLiteral("red");
    // Hues between the families, 15 for example, are given as a number, so a failed comparison
    // shows what was really painted.
    return QStringLiteral("hue %1").arg(hue);
}

TEST_F(MapFixture, NumbersAreFramedGreenWhenConfirmedOrangeWhenOnlyWorkedRedWithoutQso)
{
    struct Case {
        QString dok;
        QString conf;
        QStringList qsoLetters;
        QString colour;
    };
    const Case cases[] = {
        {"M01", "C", {"*", "C"}, "green"},
        {"M02", "*", {"*", "*"}, "orange"},
        {"M03", "*", {}, "red"},
        {"M04", "A", {"*"}, "orange"},  // a letter CONF never holds confirms nothing
    };
    for (const Case& c : cases) {
        db::Statement conf = logbook.db().prepare("UPDATE RUZ SET CONF = ? WHERE RUZ = ?");
        conf.bindText(1, c.conf).bindText(2, c.dok).run();
        for (const QString& letter : c.qsoLetters)
            logbook.addQso(c.dok, "14", "SSB", "DL1ABC", letter);
    }
    auto window = openDistrict('M');
    // Widget coordinates are used on the image as they are, which holds as long as one widget
    // pixel is one image pixel.
    const QImage picture = districtPicture(*window)->grab().toImage();
    for (const Case& c : cases) {
        const QWidget* spot = districtPicture(*window)->findChild<QWidget*>(c.dok.toLower());
        ASSERT_NE(spot, nullptr) << qPrintable(c.dok);
        // The geometry is relative to the spot's parent, so the spots have to be direct children
        // of the picture. The pixel is taken at half height, away from the corners of the frame.
        const QRect area = spot->geometry();
        // The left side of the frame around the number.
        EXPECT_EQ(colourName(picture.pixelColor(area.left(), area.center().y())), c.colour) << qPrintable(c.dok);
    }
    QStringList legend;
    // The order matters: the three legend labels are compared as a list, from confirmed down to
    // not worked.
    for (int i = 1; i <= 3; ++i)
        legend << window->findChild<QLabel*>(QStringLiteral("Legend%1").arg(i))->text();
    EXPECT_EQ(legend, (QStringList{"confirmed", "worked", "not worked"}));
    closeButton(*window)->click();
}

}  // namespace
