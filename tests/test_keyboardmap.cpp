// The keyboard map: every menu entry and every button of every window has a
// hot key, and no key is taken twice in one menu or one window, in English
// and in German (whose texts place their own '&').

#include "dialogs/helpwindow.h"
#include "dialogs/userdatawindow.h"
#include "kit/language.h"
#include "mainwindow/mainwindow.h"
#include "otherwindows.h"
#include "programfixture.h"
#include "views/modifywindow.h"
#include "views/statusviewpanel.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <map>

using namespace ruz;

namespace {

// The hot keys of one place (a menu, or what a window shows at once): the
// entries without one, and the keys taken by more than one entry. A label
// need not have one (a hint above a search box); where it has, it counts.
QStringList keyFaults(const QList<std::pair<QString, QString>>& entries)
{
    QStringList faults;
    std::map<QString, QStringList> byKey;
    for (const auto& [what, text] : entries) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty() && what == QLatin1String("label"))
            continue;
        if (key.isEmpty())
            faults << QStringLiteral("%1 \"%2\" has no hot key").arg(what, text);
        else
            byKey[key.toString()] << text;
    }
    for (const auto& [key, texts] : byKey)
        if (texts.size() > 1)
            faults << QStringLiteral("%1 is taken by \"%2\"").arg(key, texts.join("\", \""));
    return faults;
}

// A menu's entries, and those of the menus it opens, each menu on its own.
void menuFaults(const QMenu& menu, QStringList& faults)
{
    QList<std::pair<QString, QString>> entries;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        entries.append({QStringLiteral("entry"), action->text()});
        if (action->menu())
            menuFaults(*action->menu(), faults);
    }
    for (const QString& fault : keyFaults(entries))
        faults << menu.title() + ": " + fault;
}

// The band and mode buttons of the status views and the progress window's
// band and mode ticks: rows of seventeen that Tab walks, more than the
// letters and digits of their captions could tell apart.
bool inTheBandBar(const QAbstractButton& button)
{
    return (button.parentWidget() && button.parentWidget()->objectName() == QLatin1String("bandModeButtons"))
           || button.objectName().startsWith(QLatin1String("tick"));
}

// What the window shows at once with a hot key of its own: buttons, labels that
// lead to a control, group boxes, and a main window's menus.
QStringList windowFaults(QWidget& window)
{
    QList<std::pair<QString, QString>> entries;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // A tool bar's buttons repeat menu entries; a button without a caption is a picture.
        if (!button->isVisibleTo(&window) || button->text().isEmpty() || qobject_cast<QToolBar*>(button->parentWidget())
            || inTheBandBar(*button))
            continue;
        entries.append({QStringLiteral("button"), button->text()});
    }
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&window))
            entries.append({QStringLiteral("label"), label->text()});
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (box->isVisibleTo(&window) && box->title().contains('&'))
            entries.append({QStringLiteral("group"), box->title()});
    QStringList faults;
    if (auto* frame = qobject_cast<QMainWindow*>(&window)) {
        for (QAction* action : frame->menuBar()->actions()) {
            entries.append({QStringLiteral("menu"), action->text()});
            if (action->menu())
                menuFaults(*action->menu(), faults);
        }
    }
    faults << keyFaults(entries);
    return faults;
}

class KeyboardMap : public test::ProgramFixture, public ::testing::WithParamInterface<ui::Language> {
protected:
    void SetUp() override
    {
        ui::useLanguage(GetParam());
        logbook.addQso("M01", "14", "SSB", "DJ9ZB");
        // The links the Help menu offers once they are set in the ruz.ini of a first start.
        startAtTheMainWindow();
        program.reset();
        setSetting("links/contactMail", "makers@mail.test");
        setSetting("links/makerWebPage", "https://makers.test/ruz");
        setSetting("links/awardWebPage", "https://award.test/dld");
        startAtTheMainWindow();
    }
    void TearDown() override
    {
        ProgramFixture::TearDown();
        ui::useLanguage(ui::Language::English);
    }

    QStringList faultsIn(QWidget& window, const std::function<void()>& asTheUserHasIt = {})
    {
        return test::readAsShown(window, asTheUserHasIt, [](QWidget& shown) { return windowFaults(shown); });
    }
};

}  // namespace

TEST(KeyboardMapCheck, NamesAnEntryWithoutAHotKeyAndAKeyTakenTwice)
{
    EXPECT_EQ(keyFaults({{"button", "&Save"}, {"button", "E&xit"}, {"button", "R&&D &Go"}}), QStringList());
    EXPECT_EQ(keyFaults({{"button", "&Save"},
                         {"button", "&summary"},
                         {"button", "Close"},
                         {"button", "R&&D"},
                         {"label", "Write the Call"},
                         {"label", "&Call"},
                         {"button", "&call"}}),
              QStringList({"button \"Close\" has no hot key", "button \"R&&D\" has no hot key",
                           "Alt+C is taken by \"&Call\", \"&call\"", "Alt+S is taken by \"&Save\", \"&summary\""}));
}

TEST_P(KeyboardMap, TheMainWindowInEachState)
{
    ASSERT_TRUE(test::child<QAction>(main(), "emailItem")->isVisible());
    EXPECT_EQ(faultsIn(main()), QStringList()) << "idle";
    EXPECT_EQ(faultsIn(main(), [&] { test::child<QAction>(main(), "newQsoItem")->trigger(); }), QStringList())
        << "entry panel";
    test::child<QAction>(main(), "exitItem")->trigger();
    EXPECT_EQ(faultsIn(main(), [&] { test::child<QAction>(main(), "managementItem")->trigger(); }), QStringList())
        << "status views";
}

TEST_P(KeyboardMap, EveryOtherWindow)
{
    std::map<std::string, QStringList> faults;
    main().hide();
    faults["splash"] = faultsIn(program->splash());
    faults["user data"] = faultsIn(program->userData());
    {
        test::child<QAction>(main(), "managementItem")->trigger();
        ModifyWindow modify(session(), &main());
        faults["modify"] = faultsIn(modify);
        test::child<QPushButton>(modify, "exitButton")->click();
        test::child<QAction>(main(), "exitItem")->trigger();
    }
    test::eachOtherWindow(*program,
                          [&](const QString& name, QWidget& window) { faults[name.toStdString()] = faultsIn(window); });
    for (const auto& [window, what] : faults)
        EXPECT_EQ(what, QStringList()) << window;
}

// The help names the keys, in the language of the windows whose letters it gives.
TEST_P(KeyboardMap, TheHelpListsTheKeys)
{
    HelpWindow help(&main());
    const QString text = test::child<QPlainTextEdit>(help, "util")->toPlainText();
    const QStringList parts =
        GetParam() == ui::Language::English
            ? QStringList{"\tKEYBOARD AND SCREEN READERS\n", "Alt+Q QSO, Alt+K DOK, Alt+U Utility, Alt+H Help",
                          "in the entry panel Alt+R the RUZ, Alt+M the band, Alt+O the mode, Alt+L the callsign"}
            : QStringList{"\tTASTATUR UND BILDSCHIRMLESER\n", "Alt+Q QSO, Alt+K DOK, Alt+E Extras, Alt+H Hilfe",
                          "in der Eingabe Alt+R zum DOK, Alt+M zum Band, Alt+O zur Betriebsart, Alt+F zum Rufzeichen"};
    for (const QString& part : parts)
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, KeyboardMap, ::testing::Values(ui::Language::English, ui::Language::German),
                         [](const ::testing::TestParamInfo<ui::Language>& language) {
                             return language.param == ui::Language::English ? std::string("English")
                                                                            : std::string("German");
                         });
