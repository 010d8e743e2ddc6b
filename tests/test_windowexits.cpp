// Every window with an Exit, Close or Cancel button is left by its close box
// (Alt+F4 under a window manager) and by Escape as that button leaves it,
// with the same checks: one table, a row per window.

#include "dialogs/aboutwindow.h"
#include "dialogs/doklistwindow.h"
#include "dialogs/helpwindow.h"
#include "dialogs/neededdokswindow.h"
#include "dialogs/ruleswindow.h"
#include "dialogs/doklisteditor.h"
#include "dialogs/userdatawindow.h"
#include "dialogs/whatsnewwindow.h"
#include "mainwindow/mainwindow.h"
#include "maps/districts.h"
#include "maps/districtwindow.h"
#include "programfixture.h"
#include "qsostore.h"
#include "scoring/progresswindow.h"
#include "views/modifywindow.h"
#include "views/qsofields.h"
#include "views/statusviewpanel.h"
#include "windowtest.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace ruz;

namespace {

enum class Leaving { CloseBox, Escape };

class WindowExitsFixture;

struct WindowExit {
    const char* window;  // its object name
    std::function<void(WindowExitsFixture&)> open;  // shows it modally, returns once it has closed
    std::function<void(WindowExitsFixture&, QWidget&)> first;  // what the user does in it before leaving; may be empty
    bool closes;  // whether leaving closes it
    std::function<void(WindowExitsFixture&)> after;  // what is true once it was left; may be empty
};

class WindowExitsFixture : public test::ProgramFixture,
                           public ::testing::WithParamInterface<std::tuple<size_t, Leaving>> {
public:
    // The rows of the table reach the program as the fixture does.
    using ProgramFixture::dialogs;
    using ProgramFixture::logbook;
    using ProgramFixture::session;

    qint64 second = 0;  // B02 7 CW DL2XYZ
    QLineEdit typedRuz;  // the field the RUZ list editor was asked from

    void SetUp() override
    {
        // Every field of the user data filled: its closing check lets it go.
        logbook.db().exec("UPDATE INFO SET CALL = 'DL1ABC', OM = 'OM', NOME = 'ANNA', COGN = 'SCHMIDT', "
                          "INDIR = 'HAUPTSTR 1', CITTA = 'BONN', ZIP = '53111', PROV = 'NW', STATO = 'GERMANY', "
                          "LOCATOR = 'JO30', EMAIL = 'a@b.de'");
        passTheSplash();
        ASSERT_TRUE(main().isVisible());
        QsoStore store(session().database());
        for (const QsoInput& qso : {QsoInput{"DL1ABC", "A01", "14", "SSB", "05", "03", "2009", "BONN"},
                                    QsoInput{"DL2XYZ", "B02", "7", "CW", "05", "03", "2009", "BONN"}}) {
            second = store.saveNew(qso);
            session().showSaved(qso);
        }
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    using test::ProgramFixture::main;  // the cases of the table below reach it
    QWidget* focus() { return QApplication::focusWidget(); }
    QString row(const QString& sql) { return logbook.firstRow(sql); }
    bool clockRuns() { return main().findChild<QTimer*>("clock")->isActive(); }

    // In the modification window: the QSO of DL2XYZ found by its callsign, the focus on `field`.
    void findSecondAndGoTo(ModifyWindow& window, QWidget* field)
    {
        QTest::keyClick(focus(), Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return focus() == test::child<QLineEdit>(window, "callSearchBox"); }));
        QTest::keyClicks(test::child<QLineEdit>(window, "callSearchBox"), "DL2");
        QTest::keyClick(test::child<QLineEdit>(window, "callSearchBox"), Qt::Key_Return);
        for (int i = 0; i < 12 && focus() != field; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), field);
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    }

    // Opens the window of `exit`, does there what the user does first, leaves
    // it as `how` says; true when that closed it. A window that stays is then
    // closed behind the user's back, so that the test goes on.
    bool leave(const WindowExit& exit, Leaving how, bool& seen)
    {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            const auto shown = [&] {
                QWidget* modal = QApplication::activeModalWidget();
                return modal && modal->objectName() == QLatin1String(exit.window);
            };
            if (!QTest::qWaitFor(shown, 3000))
                return;
            seen = true;
            QWidget* window = QApplication::activeModalWidget();
            QApplication::setActiveWindow(window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            if (exit.first)
                exit.first(*this, *window);
            if (how == Leaving::CloseBox) {
                window->close();
            } else {
                QWidget* at = window->isAncestorOf(focus()) ? focus() : window;
                QTest::keyClick(at, Qt::Key_Escape);
            }
            closed = QTest::qWaitFor([&] { return !window->isVisible(); }, exit.closes ? 1000 : 100);
            if (!closed)
                static_cast<QDialog*>(window)->QDialog::done(QDialog::Rejected);
        });
        exit.open(*this);
        return closed;
    }
};

const WindowExit windowExits[] = {
    // What is pending is written, and the status views show the band of the QSO.
    {"modificationWindow",
     [](WindowExitsFixture& f) {
         f.main().openStatusViews();
         test::child<QAction>(f.main(), "modifyItem")->trigger();
     },
     [](WindowExitsFixture& f, QWidget& window) {
         auto& modification = static_cast<ModifyWindow&>(window);
         f.findSecondAndGoTo(modification, test::child<QLineEdit>(modification, "qthField"));
         QTest::keyClicks(f.focus(), "HAMBURG");
     },
     true,
     [](WindowExitsFixture& f) {
         EXPECT_EQ(f.row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(f.second)), "HAMBURG");
         EXPECT_EQ(f.row("SELECT loc FROM LOG7"), "HAMBURG");
         EXPECT_EQ(test::child<QLabel>(*f.main().statusViewPanel(), "heading")->text(), "RUZ on 7 MHz");
         EXPECT_EQ(f.session().log.order(), "ruz");
         EXPECT_TRUE(f.session().log.isFiltered());
     }},
    // A date still to be mended keeps the window open, as Exit does.
    {"modificationWindow",
     [](WindowExitsFixture& f) {
         f.main().openStatusViews();
         test::child<QAction>(f.main(), "modifyItem")->trigger();
     },
     [](WindowExitsFixture& f, QWidget& window) {
         auto& modification = static_cast<ModifyWindow&>(window);
         f.findSecondAndGoTo(modification, test::child<QLineEdit>(modification, "dayField"));
         QTest::keyClicks(f.focus(), "31");
         QTest::keyClicks(f.focus(), "06");  // June has 30 days
     },
     false,
     [](WindowExitsFixture& f) {
         EXPECT_TRUE(f.dialogs.texts().contains("31/06/2009 is not a date: June has 30 days."))
             << qPrintable(f.dialogs.texts().join('\n'));
         EXPECT_EQ(f.row(QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(f.second)), "05/03/2009");
     }},
    // The summary's Exit shows every DOK and QSO again.
    {"refreshWindow",
     [](WindowExitsFixture& f) {
         f.session().ruz.setFilterText("ruz='A01'");
         f.session().log.setFilterText("ruz='A01'");
         test::child<QAction>(f.main(), "summaryItem")->trigger();
     },
     {},
     true,
     [](WindowExitsFixture& f) {
         EXPECT_EQ(f.session().ruz.filterText(), "");
         EXPECT_EQ(f.session().log.filterText(), "");
         EXPECT_TRUE(f.clockRuns());
     }},
    {"refreshWindow",
     [](WindowExitsFixture& f) { test::child<QAction>(f.main(), "refreshItem")->trigger(); },
     {},
     true,
     [](WindowExitsFixture& f) { EXPECT_TRUE(f.clockRuns()); }},
    // Exit of the award window: the band and mode lists unfiltered, the clock running.
    {"awardWindow", [](WindowExitsFixture& f) { test::child<QAction>(f.main(), "requestItem")->trigger(); },
     [](WindowExitsFixture& f, QWidget&) { f.session().bandDataset.setFilterText("conf='C'"); }, true,
     [](WindowExitsFixture& f) {
         EXPECT_EQ(f.session().bandDataset.filterText(), "");
         EXPECT_TRUE(f.clockRuns());
     }},
    // Close of a district window shows every DOK again.
    {"districtWindowM",
     [](WindowExitsFixture& f) {
         f.session().ruz.setFiltered(true);  // as the Map command leaves it
         DistrictWindow(f.session(), *maps::districtOf('M'), &f.main()).exec();
     },
     [](WindowExitsFixture& f, QWidget&) { EXPECT_NE(f.session().ruz.filterText(), ""); }, true,
     [](WindowExitsFixture& f) {
         EXPECT_EQ(f.session().ruz.filterText(), "");
         EXPECT_TRUE(f.session().ruz.isFiltered());
     }},
    {"overviewWindow",
     [](WindowExitsFixture& f) { test::child<QAction>(f.main(), "mapItem")->trigger(); },
     {},
     true,
     {}},
    // "Exit without saving" empties the RUZ field it was asked from.
    {"ruzListEditor",
     [](WindowExitsFixture& f) {
         f.typedRuz.setText("X99");
         DokListEditor(f.session(), &f.typedRuz, &f.main()).exec();
     },
     {},
     true,
     [](WindowExitsFixture& f) {
         EXPECT_EQ(f.typedRuz.text(), "");
         EXPECT_EQ(f.logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'X99'"), 0);
     }},
    // "Save and exit", the window's one way out: the data are kept.
    {"userDataWindow", [](WindowExitsFixture& f) { test::child<QAction>(f.main(), "userDataItem")->trigger(); },
     [](WindowExitsFixture& f, QWidget&) {
         QTest::keyClick(f.focus(), Qt::Key_End);
         QTest::keyClicks(f.focus(), "X");
     },
     true,
     [](WindowExitsFixture& f) {
         EXPECT_EQ(f.row("SELECT CALL FROM INFO"), "DL1ABCX");
         EXPECT_TRUE(f.main().isVisible());
     }},
    {"progressWindow", [](WindowExitsFixture& f) { ProgressWindow(f.session(), &f.main()).exec(); }, {}, true, {}},
    {"neededDoksWindow",
     [](WindowExitsFixture& f) { f.main().findChild<QAction*>("neededDoksItem")->trigger(); },
     {},
     true,
     {}},
    {"dokListWindow", [](WindowExitsFixture& f) { DokListWindow(f.session(), &f.main()).exec(); }, {}, true, {}},
    {"helpWindow", [](WindowExitsFixture& f) { test::child<QAction>(f.main(), "helpItem")->trigger(); }, {}, true, {}},
    {"rulesWindow",
     [](WindowExitsFixture& f) { test::child<QAction>(f.main(), "rulesItem")->trigger(); },
     {},
     true,
     {}},
    {"aboutWindow",
     [](WindowExitsFixture& f) { test::child<QAction>(f.main(), "aboutItem")->trigger(); },
     {},
     true,
     {}},
    {"whatsNewWindow",
     [](WindowExitsFixture& f) { test::child<QAction>(f.main(), "whatsNewItem")->trigger(); },
     {},
     true,
     {}},
};

}  // namespace

TEST_P(WindowExitsFixture, CloseBoxAndEscapeLeaveAsTheWindowsOwnExit)
{
    const WindowExit& exit = windowExits[std::get<0>(GetParam())];
    bool seen = false;
    const bool closed = leave(exit, std::get<1>(GetParam()), seen);
    ASSERT_TRUE(seen) << exit.window << " did not open";
    EXPECT_EQ(closed, exit.closes);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (exit.after)
        exit.after(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowExitsFixture,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(windowExits)),
                                            ::testing::Values(Leaving::CloseBox, Leaving::Escape)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, Leaving>>& info) {
                             const size_t row = std::get<0>(info.param);
                             return std::string(windowExits[row].window) + "_row" + std::to_string(row)
                                    + (std::get<1>(info.param) == Leaving::CloseBox ? "_closeBox" : "_escape");
                         });
