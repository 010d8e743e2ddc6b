/*
 * Runs the program through its main window and its user data window with clicks, key presses and
 * triggered actions, then checks the widgets, the session and the logbook's tables. Both fixtures
 * start the program in SetUp(): one goes on to the main window, the other stops at the user data
 * window that comes before it. Where a test writes straight to the logbook, it refreshes the
 * session's dataset before the program is asked to show or use the new value. The Settings test
 * needs no running program and reads a prepared file instead.
 */
#include "bandtables.h"
#include "views/detailwindow.h"
#include "program/splashwindow.h"
#include "dialogs/userdatawindow.h"
#include "dialogs/whatsnewwindow.h"
#include "kit/boundcontrols.h"
#include "kit/links.h"
#include "kit/programstart.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/entrypanel.h"
#include "programfixture.h"
#include "windowtest.h"
#include "views/statusviewpanel.h"
#include "windowtest.h"

#include <QAction>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QSettings>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <array>

using namespace ruz;
using ruz::test::ProgramFixture;
using State = ruz::MainWindow::State;

namespace {

// Starts each test at the visible main window. A failed assertion in SetUp() keeps the test body
// from running, so the tests need not check for the window again.
class MainWindowFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        startAtTheMainWindow();
        ASSERT_TRUE(main().isVisible());
    }


    // Which of the commands of the states table are enabled, as one text.
    QString enabled()
    {
        // Pairs the word used in the result with the stem of the object names: "newQso" stands for
        // the action newQsoItem and the button newQsoTool. The result follows the order of this
        // table, so an expected text must list its words in the same order.
        const std::pair<const char*, const char*> commands[] = {
            {"New", "newQso"},    {"Modify", "modify"},         {"Delete", "deleteQso"},
            {"Save", "save"},     {"Management", "management"}, {"Refresh", "refresh"},
            {"Backup", "backup"}, {"Restore", "restore"},       {"Compaction", "compact"},
        };
        QStringList on;
        for (const auto& [name, command] : commands) {
            const QAction* item = test::child<QAction>(main(), (QByteArray(command) + "Item").constData());
            if (item->isEnabled())
                on << name;
            // A command may have no tool button, in which case the menu item alone counts. Where
            // there is one, both must agree, or the same command would be open in one place and
            // closed in the other.
            if (const auto* button = main().findChild<QToolButton*>(QString::fromLatin1(command) + "Tool")) {
                EXPECT_EQ(button->isEnabled(), item->isEnabled()) << name;
            }
        }
        return on.join(' ');
    }
};

}  // namespace

TEST_F(MainWindowFixture, FrameAndHints)
{
    EXPECT_EQ(main().objectName(), "mainWindow");
    EXPECT_EQ(main().windowTitle(), "RUZ Diplome");
    EXPECT_EQ(main().size(), QSize(619, 514));
    EXPECT_EQ(test::child<QToolButton>(main(), "newQsoTool")->objectName(), "newQsoTool");
    EXPECT_EQ(test::child<QToolButton>(main(), "newQsoTool")->toolTip(), " New QSO ");
    EXPECT_EQ(test::child<QToolButton>(main(), "newQsoTool")->statusTip(), " Write a new QSO ");
    EXPECT_EQ(test::child<QAction>(main(), "newQsoItem")->statusTip(), " Insert a new QSO");
    EXPECT_EQ(test::child<QToolButton>(main(), "summaryTool")->statusTip(),
              "  Show the summary of your QSO by band/mode");
    EXPECT_EQ(test::child<QAction>(main(), "exitItem")->text(), "E&xit");
    EXPECT_EQ(test::child<QAction>(main(), "exitItem")->statusTip(), " Esci dal programma ");

    // The long part of a hint goes to the first status panel.
    QStatusTipEvent tip(test::child<QToolButton>(main(), "rulesTool")->statusTip());
    // sendEvent() delivers the hint at once and without a mouse over the button, so the panel can
    // be read on the next line.
    QApplication::sendEvent(&main(), &tip);
    EXPECT_EQ(main().statusPanel(0)->text(), " DLD: Award Rules");
    EXPECT_EQ(main().statusPanel(0)->width(), 260);
    EXPECT_EQ(main().statusPanel(1)->width(), 220);
}

TEST_F(MainWindowFixture, SoundSwitchFollowsInfoAndStoresEachClick)
{
    // The caption names what a click would do, the check mark what holds now: with sounds on, the
    // item is checked and offers OFF.
    EXPECT_EQ(test::child<QAction>(main(), "soundItem")->text(), "&Sounds OFF");
    EXPECT_TRUE(test::child<QAction>(main(), "soundItem")->isChecked());
    EXPECT_TRUE(session().soundsOn);
    test::child<QAction>(main(), "soundItem")->trigger();
    EXPECT_EQ(test::child<QAction>(main(), "soundItem")->text(), "&Sounds ON");
    EXPECT_FALSE(test::child<QAction>(main(), "soundItem")->isChecked());
    EXPECT_FALSE(session().soundsOn);
    // Read from the table, because the session's flag alone would not show that the click was
    // stored.
    EXPECT_EQ(logbook.firstRow("SELECT sound FROM INFO"), "0");

    // Shown again with sounds off: still off, the caption offering to switch them on.
    main().hide();
    // Showing the window may only read the switch. If setting up the item counted as a click, the
    // stored 0 would turn back into 1.
    main().show();
    EXPECT_EQ(test::child<QAction>(main(), "soundItem")->text(), "&Sounds ON");
    EXPECT_FALSE(test::child<QAction>(main(), "soundItem")->isChecked());
    EXPECT_EQ(logbook.firstRow("SELECT sound FROM INFO"), "0");
}

TEST_F(MainWindowFixture, RefreshCommandNamesTheLastRefresh)
{
    EXPECT_EQ(test::child<QAction>(main(), "refreshItem")->text(), "Refresh &Data");  // never refreshed yet
    logbook.db().exec("UPDATE RIEP SET dataagg = '2009-03-05 21:10:00'");
    // The date was written past the session, so its dataset is read again before the window is
    // shown anew and builds the caption.
    session().riep.refresh();
    main().hide();
    main().show();
    // Day first and without the time: 2009-03-05 21:10:00 becomes 05/03/2009.
    const QString date = "05/03/2009";  // whatever the system's locale
    EXPECT_EQ(test::child<QAction>(main(), "refreshItem")->text(), "Refresh &Data: last on " + date);
    EXPECT_EQ(test::child<QToolButton>(main(), "refreshTool")->toolTip(), " Refresh Data");
    EXPECT_EQ(test::child<QToolButton>(main(), "refreshTool")->statusTip(), " Recalculate the score: last on " + date);
}

TEST_F(MainWindowFixture, StatesTableTransitions)
{
    EXPECT_EQ(main().state(), State::Idle);
    EXPECT_EQ(enabled(), "New Management Refresh Compaction");
    EXPECT_FALSE(main().entryPanel()->isVisible());
    EXPECT_FALSE(main().statusViewPanel()->isVisible());
    // The label is already filled while its panel is still hidden.
    EXPECT_EQ(test::child<QLabel>(*main().statusViewPanel(), "all")->text(), "1192");

    test::child<QToolButton>(main(), "newQsoTool")->click();
    EXPECT_EQ(main().state(), State::Entry);
    EXPECT_EQ(enabled(), "New");
    EXPECT_TRUE(main().entryPanel()->isVisible());
    EXPECT_EQ(test::child<QToolButton>(main(), "exitTool")->toolTip(), "Close this panel");
    EXPECT_EQ(test::child<QToolButton>(main(), "exitTool")->statusTip(), " Exit QSO management");

    // The same button has a different task in each state: here it closes the entry panel and
    // returns to Idle, and the program must go on running.
    test::child<QToolButton>(main(), "exitTool")->click();
    EXPECT_EQ(main().state(), State::Idle);
    EXPECT_EQ(enabled(), "New Management Refresh Compaction");
    EXPECT_FALSE(main().entryPanel()->isVisible());
    EXPECT_EQ(test::child<QToolButton>(main(), "exitTool")->toolTip(), "Exit ");
    EXPECT_FALSE(program->hasEnded());

    logbook.addQso("A01", "14", "SSB");  // the status views open on a logbook with QSOs
    rebuildBandAndModeTables(logbook.db());  // listed on 14 MHz: Modify and Delete act on it
    // The QSO was added through the logbook's db(), so the session's log is read again before the
    // views open on it.
    session().log.refresh();
    test::child<QAction>(main(), "managementItem")->trigger();
    EXPECT_EQ(main().state(), State::Views);
    EXPECT_EQ(enabled(), "Modify Delete Management Backup Restore");
    EXPECT_TRUE(main().statusViewPanel()->isVisible());
    EXPECT_EQ(test::child<QToolButton>(main(), "exitTool")->toolTip(), "Close ");
    EXPECT_EQ(test::child<QToolButton>(main(), "exitTool")->statusTip(), " Exit RUZ management");

    // An open detail window and a filter on the DOK list are left behind on purpose: leaving the
    // views has to close the one and lift the other.
    program->detail().show();
    session().ruz.setFilterText("conf<>'*'");
    const QString caption = main().windowTitle();
    test::child<QAction>(main(), "exitItem")->trigger();
    EXPECT_EQ(main().state(), State::Idle);
    EXPECT_EQ(enabled(), "New Management Refresh Compaction");
    EXPECT_FALSE(main().statusViewPanel()->isVisible());
    EXPECT_FALSE(program->detail().isVisible());
    // Compared with the whole table, so a filter still in force would show as a smaller count.
    EXPECT_EQ(session().ruz.count(), logbook.countRows("SELECT count(*) FROM RUZ"));  // every DOK listed again
    EXPECT_EQ(main().windowTitle(), caption);
    EXPECT_FALSE(program->hasEnded());

    // The second trigger of the same command: the first one only left the views, this one finds
    // Idle and ends the program along with its connection.
    test::child<QAction>(main(), "exitItem")->trigger();  // idle: the program ends
    EXPECT_TRUE(program->hasEnded());
    EXPECT_FALSE(session().isConnected());
}

TEST_F(MainWindowFixture, ClosingTheMainWindowEndsTheProgramInAnyState)
{
    // Idle, then the entry panel, then the status views.
    const std::array<const char*, 3> openings{nullptr, "newQsoItem", "managementItem"};
    // The null entry opens nothing and so tests the idle state.
    for (const char* opening : openings) {
        if (opening)
            test::child<QAction>(main(), opening)->trigger();
        // Taken before closing, so that a failure message names the state the window was closed
        // in.
        const State state = main().state();
        main().close();
        EXPECT_TRUE(program->hasEnded()) << int(state);
        EXPECT_FALSE(session().isConnected()) << int(state);
        program.reset();  // the next state on a new run
        startProgram();
        // A new run begins at the splash window; its button has to be clicked before the next
        // opening can be triggered in the main window.
        program->splash().enterButton()->click();
    }
}

TEST_F(MainWindowFixture, ClockShowsUtcLocalTimeAndMemoryLoad)
{
    EXPECT_TRUE(main().clock()->isActive());
    EXPECT_EQ(main().clock()->interval(), 500);
    // Called directly rather than waiting up to 500 ms for the timer. The labels are checked for
    // their shape alone, since the time and the memory load differ from run to run: 21.10 for UTC,
    // 21.10.45 for local time.
    main().showTime();
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d\\.\\d\\d$").match(test::child<QLabel>(main(), "utcTimeLabel")->text()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d\\d$")
                    .match(test::child<QLabel>(main(), "localTimeLabel")->text())
                    .hasMatch());
    EXPECT_TRUE(QRegularExpression("^Memoria in uso \\d+ %$").match(main().statusPanel(2)->text()).hasMatch());
}

TEST_F(MainWindowFixture, MailLinkEncodesAHostileCallsign)
{
    // The run started by SetUp() is ended first, so that the address is already in the settings
    // when the next one starts.
    program.reset();
    setSetting("links/contactMail", "makers@mail.test");  // the program's own address, once it has one
    startAtTheMainWindow();
    QList<QUrl> opened;
    // Collects the links instead of opening them; true reports to the caller that the link was
    // opened.
    ui::setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // The callsign holds characters with a meaning of their own in a URL: unencoded, the & would
    // begin a new parameter cc, and the # would cut off the rest as a fragment.
    logbook.db().exec("UPDATE INFO SET CALL = 'DL1&cc=X?#Y Z'");
    session().info.refresh();
    test::child<QAction>(main(), "emailItem")->trigger();
    test::child<QAction>(main(), "awardPageItem")->trigger();
    // The opener refers to the local list, so it is removed before the list goes, and before an
    // assertion can leave the test early.
    ui::setUrlOpener({});
    ASSERT_EQ(opened.size(), 2);
    const QUrlQuery query(opened[0]);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_EQ(opened[0].path(), program->settings().contactMail());
    // Decoded again, the subject is the callsign exactly as stored, with "Da " before it.
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Da DL1&cc=X?#Y Z");
    EXPECT_FALSE(query.hasQueryItem("cc"));
    EXPECT_TRUE(opened[0].fragment().isEmpty());
    EXPECT_EQ(opened[1], QUrl(program->settings().awardWebPage()));
}

TEST_F(MainWindowFixture, WithoutAnAddressOfItsOwnThereIsNoMailCommandAndAnUnopenedLinkShowsItsAddress)
{
    EXPECT_EQ(program->settings().contactMail(), "");
    // Without an address the command is hidden, not merely disabled.
    EXPECT_FALSE(test::child<QAction>(main(), "emailItem")->isVisible());
    EXPECT_FALSE(test::child<QAction>(main(), "webSiteItem")->isVisible());
    EXPECT_TRUE(test::child<QAction>(main(), "awardPageItem")->isVisible());

    QList<QUrl> opened;
    ui::setUrlOpener([&](const QUrl& url) {
        opened << url;
        return false;  // no browser on this computer
    });
    test::child<QAction>(main(), "awardPageItem")->trigger();
    ui::setUrlOpener({});
    ASSERT_EQ(opened.size(), 1);
    // Asserted before the first entry is read, because indexing an empty list is not allowed.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "No program on this computer opens this link.\nThe address, to copy:\n\n"
                                         + program->settings().awardWebPage());
}

TEST(Settings, AddressesEarlierVersionsWroteAsExamplesAreNoAddresses)
{
    ruz::test::TestLogbook logbook;
    QSettings file(settingsPath(logbook.folder()), QSettings::IniFormat);
    file.setValue("links/contactMail", "ruz-logbook@example.org");
    file.setValue("links/makerWebPage", "https://ruz-logbook.example.org/");
    // Writes the values out to the file before Settings is created on the same folder.
    file.sync();
    const Settings settings(logbook.folder());
    EXPECT_EQ(settings.contactMail(), "");
    EXPECT_EQ(settings.makerWebPage(), "");
    // Nothing was written for this page, so the default applies; the two example addresses above
    // count as empty instead.
    EXPECT_EQ(settings.awardWebPage(), Settings::defaultAwardWebPage);
    EXPECT_EQ(settings.awardManagerAddress(), "");
}

// ------------------------------------------------------------- user data

namespace {

// Stops at the user data window, the step between the splash and the main window.
class UserDataFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        passTheSplash();
        window().activateWindow();
        // Focus and key presses depend on an active window; without this wait the hasFocus()
        // checks could fail on a slow desktop.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    UserDataWindow& window() { return program->userData(); }
    // The inputs in the order of the form: 1 the callsign … 9 the e-mail address.
    QLineEdit* edit(int number)
    {
        // The number must be 1 to 9, as it is used as an index without a check: edit(4) is the
        // address, edit(7) the province. The two lists have no number of their own, although they
        // stand between these inputs.
        static const char* const names[] = {"callEdit", "nameEdit",     "surnameEdit", "addressEdit", "cityEdit",
                                            "zipEdit",  "provinceEdit", "locatorEdit", "emailEdit"};
        return window().findChild<QLineEdit*>(names[number - 1]);
    }
    QComboBox* operatorClass() { return window().findChild<QComboBox*>("operatorClass"); }
    QComboBox* countries() { return test::child<QComboBox>(window(), "countryChoice"); }
    // The award manager's postal address, kept in ruz.ini rather than in the logbook.
    QPlainTextEdit* awardManager() { return test::child<QPlainTextEdit>(window(), "AwardManager"); }
    QLabel* notice() { return test::child<QLabel>(window(), "notice"); }
    QPushButton* saveButton() { return test::child<QPushButton>(window(), "saveButton"); }

    // Fills the nine edits and both lists, but not the award manager's address. The texts are
    // typed in lower case, so that the conversion to capitals runs as it does for a user. Typing
    // adds to what is there, so the edits should be empty before.
    void fillAll()
    {
        const char* texts[] = {"dl1abc", "anna", "schmidt", "hauptstr. 1", "bonn", "53111", "nw", "jo30", "a@b.de"};
        for (int i = 0; i < 9; ++i)
            QTest::keyClicks(edit(i + 1), texts[i]);
        operatorClass()->setEditText("YL");
        countries()->setEditText("FEDERAL REPUBLIC OF GERMANY");
    }
};

}  // namespace

TEST_F(UserDataFixture, SharpSTypedOrPastedInTheMiddleKeepsTheCursorAfterIt)
{
    QLineEdit* address = edit(4);
    QTest::keyClicks(address, "strae 1");
    // The typed text is "STRAE 1", and position 4 is behind its second A.
    address->setCursorPosition(4);  // between "STRA" and "E"
    QTest::sendKeyEvent(QTest::Click, address, Qt::Key_ssharp, QStringLiteral("ß"), Qt::NoModifier);
    EXPECT_EQ(address->text(), "STRASSE 1");
    // One typed letter became two, so the cursor moves from 4 to 6. Had it moved by one, or jumped
    // to the end, the N typed next would land in the wrong place.
    EXPECT_EQ(address->cursorPosition(), 6);
    QTest::keyClicks(address, "n");  // typing goes on after what was typed
    EXPECT_EQ(address->text(), "STRASSNE 1");

    QLineEdit* city = edit(5);
    QTest::keyClicks(city, "gieen");
    city->setCursorPosition(3);
    QApplication::clipboard()->setText(QStringLiteral("ß"));
    // Pasted text does not arrive as a typed letter, yet must be converted alike: "GIE" and "EN"
    // with SS between them give GIESSEN, and the cursor goes from 3 to 5.
    QTest::keySequence(city, QKeySequence::Paste);
    EXPECT_EQ(city->text(), "GIESSEN");
    EXPECT_EQ(city->cursorPosition(), 5);

    // Where "SS" would not fit the field, the letter stays as it was typed.
    QLineEdit* province = edit(7);  // two characters
    QTest::keyClicks(province, "a");
    QTest::sendKeyEvent(QTest::Click, province, Qt::Key_ssharp, QStringLiteral("ß"), Qt::NoModifier);
    // With the A in place one character is left, and SS would need two.
    EXPECT_EQ(province->text(), "Aß");
}

TEST_F(UserDataFixture, TheAwardManagersAddressIsKeptInTheSettingsBesideTheUserData)
{
    EXPECT_EQ(awardManager()->toPlainText(), "");
    fillAll();
    awardManager()->setFocus();
    // Mixed case and line breaks are kept here, unlike in the callsign or the city.
    QTest::keyClicks(awardManager(), "DLD Award Manager");
    QTest::keyClick(awardManager(), Qt::Key_Return);  // a new line, not the next input
    QTest::keyClicks(awardManager(), "Some Street 1");
    EXPECT_TRUE(awardManager()->hasFocus());
    // Return belongs to the text in this input, so Tab is the key that leads out of it, to the
    // save button.
    QTest::keyClick(awardManager(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), saveButton());
    QTest::keyClick(saveButton(), Qt::Key_Return);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(program->settings().awardManagerAddress(), "DLD Award Manager\nSome Street 1");
    // A second Settings object on the same folder shows that the address was stored there and not
    // only held by the running program.
    EXPECT_EQ(Settings(logbook.folder()).awardManagerAddress(), "DLD Award Manager\nSome Street 1");
}

TEST_F(UserDataFixture, InputsAreUpperCaseWithTheirLimits)
{
    EXPECT_EQ(window().windowTitle(), "User data");
    EXPECT_TRUE(edit(1)->hasFocus());
    QTest::keyClicks(edit(1), "dl1abc/p/mm/qrp/xyz");
    // DL1ABC is 6 characters, /P makes 8, /MM 11 and /QRP 15, so all of "/xyz" is dropped.
    EXPECT_EQ(edit(1)->text(), "DL1ABC/P/MM/QRP");  // at most 15
    QTest::keyClicks(edit(7), "nrw");
    EXPECT_EQ(edit(7)->text(), "NR");
    // The e-mail address is exempt from the conversion to capitals.
    QTest::keyClicks(edit(9), "Mixed@Case.de");
    EXPECT_EQ(edit(9)->text(), "Mixed@Case.de");
    EXPECT_EQ(countries()->count(), 340);
    EXPECT_EQ(countries()->itemText(0), "AFGHANISTAN");
}

TEST_F(UserDataFixture, ReturnMovesThroughTheInputsAndWrapsToTheCallsign)
{
    // The operator class follows the callsign and comes before the name, although edit() does not
    // count it.
    QTest::keyClick(edit(1), Qt::Key_Return);
    EXPECT_TRUE(operatorClass()->hasFocus());
    QTest::keyClick(operatorClass(), Qt::Key_Return);
    EXPECT_TRUE(edit(2)->hasFocus());
    // The key goes straight to the given input, whichever one has the focus, so the inputs in
    // between need not be walked through.
    QTest::keyClick(edit(7), Qt::Key_Return);
    EXPECT_TRUE(countries()->hasFocus());
    QTest::keyClick(edit(9), Qt::Key_Return);
    EXPECT_TRUE(edit(1)->hasFocus());
}

TEST_F(UserDataFixture, ClosingCheckRefusesWithTheFocusOnTheFirstEmptyInput)
{
    fillAll();
    // Emptied with the keyboard, as a user would do it.
    edit(3)->selectAll();
    QTest::keyClick(edit(3), Qt::Key_Delete);
    saveButton()->click();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(edit(3)->hasFocus());
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_EQ(notice()->text(), "  You must fill all fields !   ");
    // The other fields are stored; the main window waits until the window may close.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM INFO WHERE CALL = 'DL1ABC' AND COGN IS NULL AND CITTA = 'BONN' "
                                "AND stato = 'FEDERAL REPUBLIC OF GERMANY' AND OM = 'YL'"),
              1);
    EXPECT_FALSE(program->mainWindow().isVisible());

    // Spaces count as filled in an edit, not in the two lists.
    QTest::keyClicks(edit(3), " ");
    // The surname now holds a single space and passes, so the check gets as far as the list, where
    // two spaces are refused.
    operatorClass()->setEditText("  ");
    saveButton()->click();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(operatorClass()->hasFocus());

    operatorClass()->setEditText("OM");
    saveButton()->click();
    // The award manager's address is still empty, so it is not among the fields that must be
    // filled.
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(program->mainWindow().isVisible());
    // The space is stored as typed, not trimmed and not turned into NULL.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM INFO WHERE COGN = ' ' AND OM = 'OM'"), 1);
}

TEST_F(UserDataFixture, StoredCountryIsShownAfterTheListIsRefilled)
{
    fillAll();
    countries()->setEditText("ATLANTIS");  // not in the list: stored as typed
    saveButton()->click();
    ASSERT_FALSE(window().isVisible());
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM INFO WHERE stato = 'ATLANTIS'"), 1);
    // Showing the window again fills the list anew, which must not replace the stored country with
    // an entry of the list.
    window().show();
    EXPECT_EQ(countries()->currentText(), "ATLANTIS");
    // Still 340: a country that is not in the list is shown as text but not added to it.
    EXPECT_EQ(countries()->count(), 340);
    EXPECT_FALSE(notice()->isVisible());
    window().hide();
}
