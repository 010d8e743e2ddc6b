/*
 * Tests the windows that inform: rules, help, what's new and about, plus the title bars of several
 * other windows. Most tests start the program, trigger a menu action and inspect the modal window
 * from a callback that is set up beforehand, because the action does not return until the window
 * closes. Widgets are found by their object names through the small helpers at the top. Texts are
 * compared across two openings to see what a window forgets and what it keeps. For the contact
 * address, the opener of links is replaced so that the address can be examined instead of being
 * opened.
 */
#include "program/splashwindow.h"
#include "dialogs/aboutwindow.h"
#include "dialogs/helpwindow.h"
#include "dialogs/ruleswindow.h"
#include "dialogs/whatsnewwindow.h"
#include "dialogs/doklisteditor.h"
#include "dialogs/userdatawindow.h"
#include "scoring/awardwindow.h"
#include "scoring/refreshwindow.h"
#include "views/qsofields.h"
#include "views/modifywindow.h"
#include "kit/links.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "windowtest.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

// The flags and the texts, Italian, English, German, French, Spanish.
QList<QToolButton*> flags(const RulesWindow& window)
{
    QList<QToolButton*> flags;
    // Same order as in texts(), so one index means one language in both lists: 2 is German, 4
    // Spanish.
    for (const char* name : {"ITim", "ENim", "DAim", "FRim", "EAim"})
        flags << test::child<QToolButton>(window, name);
    return flags;
}
QList<QPlainTextEdit*> texts(const RulesWindow& window)
{
    QList<QPlainTextEdit*> texts;
    // The last name is in lower case, unlike the others; object names are matched with their case.
    for (const char* name : {"ITm", "ENm", "DAm", "FRm", "eam"})
        texts << test::child<QPlainTextEdit>(window, name);
    return texts;
}

// Button1, Button2 and Button3 bring the pages named ruz, qso and util to the front. The helpers
// return children of the window, so the pointers end with it.
QPushButton* ruzTopicButton(const HelpWindow& window)
{
    return test::child<QPushButton>(window, "Button1");
}
QPushButton* qsoTopicButton(const HelpWindow& window)
{
    return test::child<QPushButton>(window, "Button2");
}
QPushButton* utilityTopicButton(const HelpWindow& window)
{
    return test::child<QPushButton>(window, "Button3");
}
QPlainTextEdit* ruzPage(const HelpWindow& window)
{
    return test::child<QPlainTextEdit>(window, "ruz");
}
QPlainTextEdit* qsoPage(const HelpWindow& window)
{
    return test::child<QPlainTextEdit>(window, "qso");
}
QPlainTextEdit* utilityPage(const HelpWindow& window)
{
    return test::child<QPlainTextEdit>(window, "util");
}

QLabel* contactLabel(const AboutWindow& window)
{
    return test::child<QLabel>(window, "contactLabel");
}
QFrame* infoPanel(const AboutWindow& window)
{
    return test::child<QFrame>(window, "infoPanel");
}
QPushButton* okButton(const AboutWindow& window)
{
    return test::child<QPushButton>(window, "OKButton");
}
QLabel* credits(const AboutWindow& window)
{
    return test::child<QLabel>(window, "Credits");
}

class InfoFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        // Set before the start, so the program already finds the address when it comes up.
        setSetting("links/contactMail", "makers@mail.test");  // the program's own address, once it has one
        startAtTheMainWindow();
        ASSERT_TRUE(main().isVisible());
    }


    // Runs a menu command whose window is modal, hands the window to look, then closes it.
    void openModal(const char* item, std::function<void(QDialog&)> look)
    {
        // Registered before the action is triggered: trigger() returns only after the modal window
        // has closed, so afterwards there would be nothing left to look at.
        test::whenModal<QDialog>([look](QDialog& window) {
            // An ASSERT that fails in look leaves only look, so the reject below is still reached
            // and the test does not hang.
            look(window);
            window.reject();  // never left open, whatever look found
        });
        test::child<QAction>(main(), item)->trigger();
    }

    QList<QUrl> clickContactLabel()
    {
        QList<QUrl> opened;
        // Collects the addresses instead of handing them to the system. The lambda refers to the
        // local list, so the opener has to be taken out again before this method returns.
        ui::setUrlOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        // A new window for each call, so a callsign changed and refreshed in between shows in the
        // next address.
        AboutWindow about(session(), program->settings(), &main());
        about.show();
        QTest::mouseClick(contactLabel(about), Qt::LeftButton);
        ui::setUrlOpener({});
        return opened;
    }
};

}  // namespace

TEST_F(InfoFixture, RulesOpenInItalianEveryTimeAndAFlagBringsItsLanguage)
{
    QStringList seen;
    for (int opening = 0; opening < 2; ++opening) {
        openModal("rulesItem", [&](QDialog& window) {
            // The cast is unchecked; the object name tested next shows that the menu really
            // brought this window.
            auto& rules = static_cast<RulesWindow&>(window);
            EXPECT_EQ(rules.objectName(), "rulesWindow");
            EXPECT_EQ(rules.windowTitle(), "DLD Rules");
            seen << rules.frontText()->objectName();
            QTest::mouseClick(flags(rules)[2], Qt::LeftButton);  // German
            seen << rules.frontText()->objectName();
            flags(rules)[4]->setFocus();
            QTest::keyClick(flags(rules)[4], Qt::Key_Space);  // Spanish, from the keyboard
            seen << rules.frontText()->objectName();
        });
    }
    // Three entries for each of two openings. The fourth is ITm again although the first opening
    // ended on Spanish, so the choice is not remembered.
    EXPECT_EQ(seen, QStringList({"ITm", "DAm", "eam", "ITm", "DAm", "eam"}));
}

TEST_F(InfoFixture, RulesTextsCarryTheAwardPointsAndTheOfficesPage)
{
    RulesWindow rules(program->settings(), &main());
    ASSERT_EQ(texts(rules).size(), 5);
    const QString page = program->settings().awardWebPage();
    for (QPlainTextEdit* text : texts(rules)) {
        // Inside the loop this name hides the window of the same name and means the text of one
        // language.
        const QString rules = text->toPlainText();
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_TRUE(rules.contains("DLD 100")) << qPrintable(text->objectName());
        EXPECT_TRUE(rules.contains("DLD 1000")) << qPrintable(text->objectName());
        EXPECT_TRUE(rules.contains("DLD-SWL 1000")) << qPrintable(text->objectName());
        // The page must be the last thing in the text; trimming lets line breaks follow it.
        EXPECT_TRUE(rules.trimmed().endsWith(page)) << qPrintable(text->objectName());
        // The placeholder must have been replaced by the page and not merely have the page added
        // after it.
        EXPECT_FALSE(rules.contains("{award-page}"));
    }
    for (int german : {2, 3}) {  // the longer editions
        EXPECT_TRUE(texts(rules)[german]->toPlainText().contains("DLD-Classic"));
        EXPECT_TRUE(texts(rules)[german]->toPlainText().contains("DLD-UKW"));
    }
    // A heading in its own language ties the index to the text: 2 must be the German one and 1 the
    // English one.
    EXPECT_TRUE(texts(rules)[2]->toPlainText().contains("a) DLD-Arten, DLD-Klassen, Betriebsarten"));
    EXPECT_TRUE(texts(rules)[1]->toPlainText().contains("(A) DLD Award Classes and Modes"));
    for (QToolButton* flag : flags(rules))
        EXPECT_FALSE(flag->icon().isNull()) << qPrintable(flag->objectName());
}

TEST_F(InfoFixture, HelpOpensOnTheRuzPageAndForgetsWhatWasTyped)
{
    // Lives outside both callbacks, so that the text of the first window can be compared with the
    // second after the first is gone.
    QString original;
    openModal("helpItem", [&](QDialog& window) {
        auto& help = static_cast<HelpWindow&>(window);
        EXPECT_EQ(help.windowTitle(), "RUZ Help");
        EXPECT_EQ(help.frontPage(), ruzPage(help));
        EXPECT_TRUE(ruzTopicButton(help)->isChecked());
        // Taken before anything is typed.
        original = ruzPage(help)->toPlainText();
        EXPECT_TRUE(original.startsWith("\tMANAGEMENT"));
        QTest::mouseClick(utilityTopicButton(help), Qt::LeftButton);
        EXPECT_EQ(help.frontPage(), utilityPage(help));
        EXPECT_TRUE(utilityTopicButton(help)->isChecked());
        // The topic buttons exclude one another: pressing one must release the one before.
        EXPECT_FALSE(ruzTopicButton(help)->isChecked());
        EXPECT_TRUE(utilityPage(help)->toPlainText().contains("\tBACKUP - RESTORE"));
        // Back to the first page by a direct call, since the page has to be in front to take the
        // typing.
        help.showRuzTopic();
        QTest::keyClicks(ruzPage(help), "my own note");
        EXPECT_TRUE(ruzPage(help)->toPlainText().contains("my own note"));
        QTest::mouseClick(qsoTopicButton(help), Qt::LeftButton);
        EXPECT_EQ(help.frontPage(), qsoPage(help));
    });
    openModal("helpItem", [&](QDialog& window) {
        auto& help = static_cast<HelpWindow&>(window);
        EXPECT_EQ(help.frontPage(), ruzPage(help));
        EXPECT_TRUE(ruzTopicButton(help)->isChecked());
        EXPECT_EQ(ruzPage(help)->toPlainText(), original);
    });
}

TEST_F(InfoFixture, WhatsNewKeepsWhatWasTypedUntilTheProgramEnds)
{
    openModal("whatsNewItem", [](QDialog& window) {
        auto* notes = window.findChild<QPlainTextEdit*>("notes");
        ASSERT_NE(notes, nullptr);
        EXPECT_TRUE(notes->toPlainText().startsWith("RUZ " RUZ_TEST_VERSION " - January 2027\n"));
        // Typing goes in at the cursor, so it is moved to the end for the check in the second
        // opening, which looks at the end of the text.
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, "kept");
    });
    openModal("whatsNewItem", [](QDialog& window) {
        EXPECT_TRUE(window.findChild<QPlainTextEdit*>("notes")->toPlainText().endsWith("kept"));
    });
}

TEST_F(InfoFixture, AboutShowsTheProgramAndWritesToTheMakersWithAnEncodedCallsign)
{
    openModal("aboutItem", [&](QDialog& window) {
        auto& about = static_cast<AboutWindow&>(window);
        EXPECT_EQ(about.windowTitle(), "About");
        EXPECT_EQ(about.findChild<QLabel*>("ProductName")->text(), "RUZ");
        EXPECT_EQ(about.findChild<QLabel*>("Version")->text(), RUZ_TEST_VERSION);
        EXPECT_EQ(about.findChild<QLabel*>("Comments")->text(), "Program for management of D.O.K. Award");
        EXPECT_EQ(contactLabel(about)->text(), program->settings().contactMail());
        EXPECT_TRUE(okButton(about)->isDefault());
        EXPECT_TRUE(credits(about)->text().contains("DOK-Liste of 26.12.2016"));
        EXPECT_TRUE(credits(about)->text().contains("© GeoBasis-DE / BKG 2021 (Daten verändert)"));
        EXPECT_TRUE(credits(about)->text().contains("Place coordinates: GeoNames (geonames.org), CC BY 4.0"));
        // The height the text needs at the label's width must not exceed the height it has, or its
        // last lines would be cut off.
        EXPECT_LE(credits(about)->heightForWidth(credits(about)->width()), credits(about)->height());
        // The pointer over the address, then over the panel around it.
        QTest::mouseMove(contactLabel(about));
        EXPECT_TRUE(contactLabel(about)->styleSheet().contains("blue"));
        EXPECT_EQ(contactLabel(about)->cursor().shape(), Qt::PointingHandCursor);
        QMouseEvent overPanel(QEvent::MouseMove, QPointF(4, 4), infoPanel(about)->mapToGlobal(QPointF(4, 4)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(infoPanel(about), &overPanel);  // offscreen, a second move reaches no widget
        EXPECT_TRUE(contactLabel(about)->styleSheet().contains("black"));
    });

    // A callsign made of characters that mean something in an address. Unencoded, the & would
    // begin a new parameter, and the # would cut off the rest as a fragment.
    logbook.db().exec("UPDATE INFO SET CALL = 'DL1&b=X?cc=a#c'");
    // The session keeps the INFO data it has read, so a change made directly in the table has to
    // be fetched.
    session().info.refresh();
    QList<QUrl> opened = clickContactLabel();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), program->settings().contactMail());
    // Decoded in full, the subject must give back each character of the callsign after the prefix
    // "Da ".
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("subject", QUrl::FullyDecoded), "Da DL1&b=X?cc=a#c");
    EXPECT_FALSE(QUrlQuery(opened[0]).hasQueryItem("cc"));
    EXPECT_TRUE(opened[0].fragment().isEmpty());

    logbook.db().exec("UPDATE INFO SET CALL = NULL");
    session().info.refresh();
    opened = clickContactLabel();
    ASSERT_EQ(opened.size(), 1);
    // A NULL callsign still gives a mail, with only the prefix and its blank as the subject.
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("subject", QUrl::FullyDecoded), "Da ");
}

TEST_F(InfoFixture, AboutLeavesTheContactOutWithoutAnAddress)
{
    // SetUp has already started the program with an address, so it is ended, the setting emptied
    // and the program started again.
    program.reset();
    setSetting("links/contactMail", "");
    startAtTheMainWindow();
    openModal("aboutItem", [&](QDialog& window) {
        auto& about = static_cast<AboutWindow&>(window);
        EXPECT_FALSE(contactLabel(about)->isVisible());
        // Goes through all the labels, not just the contact one, so an address left in another
        // text is found as well.
        for (const QLabel* label : about.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains('@')) << qPrintable(label->text());
    });
}

TEST_F(InfoFixture, WindowsWithoutBorderIconsAskForATitleAndNothingToPress)
{
    RulesWindow rules(program->settings(), &main());
    HelpWindow help(&main());
    AwardWindow award(session(), program->settings(), &main());
    ModifyWindow modify(session(), &main());
    DokListEditor editor(session(), test::child<QLineEdit>(*main().entryPanel(), "ruzField"), &main());
    RefreshWindow refresh(session(), RefreshWindow::Mode::Refresh, &main());
    for (QWidget* window :
         std::initializer_list<QWidget*>{&rules, &help, &award, &modify, &editor, &refresh, &program->userData()}) {
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint) << qPrintable(window->objectName());
        // In Qt this hint switches off the default title bar buttons. Without it the platform
        // could add some that the flags do not name.
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << qPrintable(window->objectName());
        for (const Qt::WindowType icon :
             {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
              Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint})
            EXPECT_FALSE(flags & icon) << qPrintable(window->objectName()) << ' ' << int(icon);
    }
}
