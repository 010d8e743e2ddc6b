// Nothing cut off: every window of the program opened as the user meets it,
// its texts and controls read by the cut-off checker. ctest runs this program
// on screens of 96, 120 and 144 dpi (RUZ_TEST_FONT_DPI, see main() below),
// scaled by Qt and with the fonts alone larger (RUZ_TEST_UNSCALED=1), with a
// 14 pt application font (RUZ_TEST_FONT_PT=14), in English and in German
// (RUZ_TEST_LANG=de), whose texts are longer.

#include "cutoff.h"
#include "firetimers.h"
#include "dialogs/aboutwindow.h"
#include "dialogs/helpwindow.h"
#include "dialogs/ruleswindow.h"
#include "dialogs/doklisteditor.h"
#include "dialogs/userdatawindow.h"
#include "dialogs/whatsnewwindow.h"
#include "kit/application.h"
#include "kit/flatbutton.h"
#include "kit/language.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "maps/districts.h"
#include "maps/districtwindow.h"
#include "maps/hotspots.h"
#include "kit/dbgrid.h"
#include "otherwindows.h"
#include "programfixture.h"
#include "windowtest.h"
#include "scoring/awardwindow.h"
#include "scoring/refreshwindow.h"
#include "views/detailwindow.h"
#include "views/modifywindow.h"
#include "views/qsofields.h"
#include "views/statusviewpanel.h"
#include "views/statusviews.h"
#include "windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

class DpiFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        logbook.addQso("M01", "14", "SSB", "DJ9ZB/MM");
        logbook.addQso("A02", "144", "RTTY", "DM7UCP");
        startAtTheMainWindow();
    }

    // Shows a window as it opens, reads what it cuts off, closes it.
    QStringList cutsOf(QWidget& window, const std::function<void()>& asTheUserHasIt = {})
    {
        return test::readAsShown(window, asTheUserHasIt, [](QWidget& shown) { return test::cutOffTexts(&shown); });
    }
};

// The font size the checks run at, for the failure messages.
std::string atFont()
{
    const QFont font = QApplication::font();
    return QStringLiteral("%1 pt at %2 dpi, device pixel ratio %3, %4 px high")
        .arg(font.pointSizeF())
        .arg(QApplication::primaryScreen()->logicalDotsPerInch())
        .arg(QApplication::primaryScreen()->devicePixelRatio())
        .arg(QFontMetrics(font).height())
        .toStdString();
}

}  // namespace

// The screen is what the run asked for: scaled by Qt, or (RUZ_TEST_UNSCALED) its dpi given to the fonts alone.
TEST(DpiScreen, IsTheScreenAskedFor)
{
    const double dpi = qEnvironmentVariableIsSet("RUZ_TEST_FONT_DPI")
                           ? qEnvironmentVariable("RUZ_TEST_FONT_DPI").toDouble()
                           : 96;
    const QScreen* screen = QApplication::primaryScreen();
    if (qEnvironmentVariable("RUZ_TEST_UNSCALED") == "1") {
        EXPECT_EQ(screen->logicalDotsPerInch(), dpi);
        EXPECT_EQ(screen->devicePixelRatio(), 1.0);
    } else {
        EXPECT_EQ(screen->logicalDotsPerInch(), 96);
        EXPECT_EQ(screen->devicePixelRatio(), dpi / 96);
    }
    if (qEnvironmentVariableIsSet("RUZ_TEST_FONT_PT")) {
        EXPECT_EQ(QApplication::font().pointSizeF(), qEnvironmentVariable("RUZ_TEST_FONT_PT").toDouble());
    }
}

// The checker itself: each kind of cut it looks for is found, named by the
// control, and a window with room for everything has none.
TEST(CutOffChecker, FindsEachKindOfCutAndNothingWhereAllFits)
{
    QWidget window;
    window.setObjectName("window");
    window.resize(400, 300);
    const QFontMetrics metrics(window.font());
    const int line = metrics.height();
    auto* fits = new QLabel("Fits", &window);
    fits->setGeometry(10, 10, metrics.horizontalAdvance("Fits") + 4, line + 4);
    auto* box = new QLineEdit("DL1AA", &window);
    box->setGeometry(10, 40, 100, line + 10);
    auto* choice = new QComboBox(&window);
    choice->addItem("SSB");
    choice->setGeometry(10, 80, 100, line + 10);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(test::cutOffTexts(&window), QStringList());

    struct Cut {
        const char* what;
        std::function<void()> make;
        const char* named;
    };
    const Cut cuts[] = {
        {"a label narrower than its text", [&] { fits->setFixedWidth(metrics.horizontalAdvance("Fits") / 2); },
         "window/QLabel \"Fits\""},
        {"a line edit lower than its font", [&] { box->setFixedHeight(line / 2); }, "window/QLineEdit \"DL1AA\""},
        {"a combo box lower than its font", [&] { choice->setFixedHeight(line / 2); }, "window/QComboBox \"SSB\""},
        {"a control reaching out of its parent", [&] { box->move(350, 40); }, "window/QLineEdit: at 350,40"},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        fits->setFixedWidth(metrics.horizontalAdvance("Fits") + 4);
        box->setFixedHeight(line + 10);
        box->move(10, 40);
        choice->setFixedHeight(line + 10);
        cut.make();
        const QStringList found = test::cutOffTexts(&window);
        ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
        EXPECT_TRUE(found.first().startsWith(QString::fromUtf8(cut.named))) << found.first().toStdString();
    }
}

TEST_F(DpiFixture, TheMainWindowCutsNothingInAnyState)
{
    SCOPED_TRACE(atFont());
    // The clock's tick writes the memory in use into the status bar.
    EXPECT_EQ(cutsOf(main(), [&] { test::fireRunningTimers(main()); }), QStringList()) << "idle";
    EXPECT_EQ(cutsOf(main(),
                     [&] {
                         test::child<QAction>(main(), "newQsoItem")->trigger();
                         EntryPanel& entry = *main().entryPanel();
                         // Every message of the panel at once: none is cut by the others' room.
                         for (QLabel* message :
                              {test::child<QLabel>(entry, "newRuzLabel"), test::child<QLabel>(entry, "unknownRuzLabel"),
                               test::child<QLabel>(entry, "pressReturnLabel")})
                             message->show();
                     }),
              QStringList())
        << "entry panel";
    test::child<QAction>(main(), "exitItem")->trigger();
    EXPECT_EQ(cutsOf(main(), [&] { test::child<QAction>(main(), "managementItem")->trigger(); }), QStringList())
        << "status views";
    EXPECT_EQ(cutsOf(main(),
                     [&] { test::child<QPushButton>(*main().statusViewPanel(), "confirmedAllButton")->click(); }),
              QStringList())
        << "confirmed list";
    // The longest count a logbook can show, with the memory in use beside it.
    EXPECT_EQ(cutsOf(main(),
                     [&] {
                         emit main().statusViewPanel()->countTextChanged(bandCountText(1192, 1192, "433", true));
                         test::fireRunningTimers(main());
                     }),
              QStringList())
        << "longest count";
}

TEST_F(DpiFixture, TheModificationAndAwardWindowsCutNothing)
{
    SCOPED_TRACE(atFont());
    test::child<QAction>(main(), "managementItem")->trigger();
    ModifyWindow modify(session(), &main());
    // The run in German really speaks German.
    EXPECT_EQ(modify.windowTitle(), qgetenv("RUZ_TEST_LANG") == "de" ? "QSOs ändern" : "Modify QSOs");
    EXPECT_EQ(cutsOf(modify, [&] { test::child<QPushButton>(modify, "searchByCallButton")->click(); }), QStringList());
    EXPECT_EQ(cutsOf(modify,
                     [&] {
                         test::child<QPushButton>(modify, "searchByRuzButton")->click();
                         test::child<QLabel>(modify, "savedLabel")->show();
                     }),
              QStringList());
    test::child<QPushButton>(modify, "exitButton")->click();

    AwardWindow award(session(), program->settings(), &main());
    EXPECT_EQ(cutsOf(award), QStringList());
}

TEST_F(DpiFixture, NoDistrictWindowCutsAnythingWithItsLongestCallsigns)
{
    SCOPED_TRACE(atFont());
    session().ruz.setFiltered(true);
    for (const maps::District& district : maps::districts()) {
        SCOPED_TRACE(district.caption.toStdString());
        const QString dok = QString(district.letter) + QStringLiteral("01");
        logbook.addQso(dok, "14", "SSB", "DJ9ZB/MM");
        logbook.addQso(dok, "433", "FM", "DM7UCP");
        DistrictWindow window(session(), district, &main());
        EXPECT_EQ(cutsOf(window,
                         [&] {
                             auto* picture = test::child<DistrictPicture>(window, "districtPicture");
                             QWidget* spot = picture->findChild<QWidget*>(dok.toLower());
                             ASSERT_NE(spot, nullptr);
                             QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), spot->mapToGlobal(QPointF(2, 2)),
                                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                             QApplication::sendEvent(spot, &move);
                             ASSERT_FALSE(window.findChild<QLabel*>("value1")->text().isEmpty());
                         }),
                  QStringList());
        test::child<QPushButton>(window, "closeButton")->click();
    }
}

TEST_F(DpiFixture, TheDetailWindowsColumnsHoldTheirTitlesAndTexts)
{
    SCOPED_TRACE(atFont());
    // The longest texts its columns take: a date of two-digit day and month, RTTY, 433 MHz.
    logbook.db().exec("INSERT INTO LOG (ruz, call, loc, data, banda, modo, conf, mhz) "
                      "VALUES ('W99', 'DL0WWW/MM', 'Somewhere', '28/08/2028', '433', 'RTTY', 'C', 433)");
    session().log.refresh();
    session().log.setFilterText("ruz='W99'");
    session().log.setFiltered(true);
    DetailWindow& detail = program->detail();
    EXPECT_EQ(cutsOf(detail), QStringList());  // the titles
    detail.show();
    QApplication::processEvents();
    const ui::DbGrid& grid = *detail.grid();
    ASSERT_EQ(grid.model()->rowCount(), 1);
    const QFontMetrics metrics(grid.font());
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        const QString text = grid.model()->index(0, column).data().toString();
        // The cell's text between the margins of the item view.
        EXPECT_GE(grid.columnWidth(column), metrics.horizontalAdvance(text) + 6) << qPrintable(text);
    }
    EXPECT_TRUE(detail.rect().contains(grid.geometry()));
    detail.hide();
    session().log.setFiltered(false);
}

TEST_F(DpiFixture, AnEnlargedDistrictWindowCutsNotItsLegend)
{
    SCOPED_TRACE(atFont());
    for (const maps::District& district : maps::districts()) {
        SCOPED_TRACE(district.caption.toStdString());
        DistrictWindow window(session(), district, &main());
        EXPECT_EQ(cutsOf(window,
                         [&] {
                             window.resize(window.size() + QSize(300, 200));
                             QApplication::processEvents();
                         }),
                  QStringList());
        test::child<QPushButton>(window, "closeButton")->click();
    }
}

TEST_F(DpiFixture, TheOtherWindowsCutNothing)
{
    SCOPED_TRACE(atFont());
    std::map<std::string, QStringList> cuts;
    main().hide();
    {
        program->splash().show();
        cuts["splash"] = cutsOf(program->splash());
    }
    cuts["user data"] = cutsOf(program->userData());
    {
        test::child<QAction>(main(), "managementItem")->trigger();
        cuts["detail"] = cutsOf(program->detail());
        test::child<QAction>(main(), "exitItem")->trigger();
    }
    test::eachOtherWindow(*program,
                          [&](const QString& name, QWidget& window) { cuts[name.toStdString()] = cutsOf(window); });
    for (const auto& [window, cut] : cuts)
        EXPECT_EQ(cut, QStringList()) << window;
}

// At the default font (Qt scaling the screen, if it is finer) every window
// opens at the size it was designed for; with larger fonts, or the longer
// German texts, at least as large.
TEST_F(DpiFixture, EveryWindowOpensAtItsDesignSizeAtTheDefaultFont)
{
    SCOPED_TRACE(atFont());
    const bool asDesigned = qEnvironmentVariable("RUZ_TEST_UNSCALED") != "1"
                            && !qEnvironmentVariableIsSet("RUZ_TEST_FONT_PT") && qgetenv("RUZ_TEST_LANG") != "de";
    std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> windows;
    ModifyWindow* modify = new ModifyWindow(session(), &main());
    windows.emplace_back("modification", modify);
    windows.emplace_back("award", std::make_unique<AwardWindow>(session(), program->settings(), &main()));
    windows.emplace_back("refresh", std::make_unique<RefreshWindow>(session(), RefreshWindow::Mode::Refresh, &main()));
    QLineEdit ruzField;
    windows.emplace_back("RUZ list editor", std::make_unique<DokListEditor>(session(), &ruzField, &main()));
    windows.emplace_back("rules", std::make_unique<RulesWindow>(program->settings(), &main()));
    windows.emplace_back("help", std::make_unique<HelpWindow>(&main()));
    windows.emplace_back("about", std::make_unique<AboutWindow>(session(), program->settings(), &main()));
    windows.emplace_back("what's new", std::make_unique<WhatsNewWindow>(&main()));
    windows.emplace_back("district M", std::make_unique<DistrictWindow>(session(), *maps::districtOf('M'), &main()));
    const std::map<std::string, QSize> designed{
        {"main", {619, 514}},  {"splash", {581, 447}},  {"user data", {609, 446}},       {"modification", {560, 400}},
        {"award", {594, 450}}, {"refresh", {640, 545}}, {"RUZ list editor", {372, 188}}, {"rules", {638, 420}},
        {"help", {522, 300}},  {"about", {334, 340}},   {"what's new", {284, 237}},      {"district M", {431, 325}},
    };
    std::map<std::string, QSize> opened{{"main", main().size()},
                                        {"splash", program->splash().size()},
                                        {"user data", program->userData().size()}};
    for (const auto& [name, window] : windows)
        opened[name] = window->size();
    for (const auto& [name, size] : designed) {
        SCOPED_TRACE(name);
        if (asDesigned) {
            EXPECT_EQ(opened.at(name), size);
        } else {
            EXPECT_GE(opened.at(name).width(), size.width());
            EXPECT_GE(opened.at(name).height(), size.height());
        }
    }
}

// A desktop of 120 or 144 dpi makes Qt 6 scale whole windows: the screen's
// dpi (like QT_FONT_DPI and QT_SCALE_FACTOR) becomes a device pixel ratio of
// 1.25 or 1.5, and the fonts keep their size in the windows' own pixels, but
// are drawn and measured at the finer pixels. That is what runs here: an
// offscreen screen of that dpi. RUZ_TEST_UNSCALED=1 turns Qt's scaling off,
// so that the fonts alone grow (about a quarter or a half wider and higher
// texts in the same places), to measure what such a desktop would cut.
int main(int argc, char** argv)
{
    const QByteArray dpi = qgetenv("RUZ_TEST_FONT_DPI").isEmpty() ? QByteArray("96") : qgetenv("RUZ_TEST_FONT_DPI");
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/ruz-dpi-XXXXXX.json"));
    if (!screens.open())
        return 2;
    screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 2400, "height": 1800, "logicalDpi": )"
                  + dpi + "}]}");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    if (qgetenv("RUZ_TEST_UNSCALED") == "1")
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("LC_ALL", "C");
    ruz::ui::Application app(argc, argv);
    // RUZ_TEST_FONT_PT: the application font the user chose (a 14 pt system font).
    if (const double points = qEnvironmentVariable("RUZ_TEST_FONT_PT").toDouble(); points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ruz::ui::pressFocusedButtonsWithReturn(app);
    QApplication::setQuitOnLastWindowClosed(false);
    if (qgetenv("RUZ_TEST_LANG") == "de")
        ruz::ui::useLanguage(ruz::ui::Language::German);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
