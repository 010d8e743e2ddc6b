#include "program/splashwindow.h"
#include "dialogs/aboutwindow.h"
#include "dialogs/helpwindow.h"
#include "dialogs/ruleswindow.h"
#include "dialogs/whatsnewwindow.h"
#include "dialogs/ruzlisteditor.h"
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

class InfoFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        setSetting("links/contactMail", "makers@mail.test");  // the program's own address, once it has one
        startAtTheMainWindow();
        ASSERT_TRUE(main().isVisible());
    }

    MainWindow& main() { return program->mainWindow(); }

    // Runs a menu command whose window is modal, hands the window to look, then closes it.
    void openModal(const char* item, std::function<void(QDialog&)> look)
    {
        QTimer::singleShot(0, [look] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no modal window";
                return;
            }
            look(*window);
            window->reject();  // never left open, whatever look found
        });
        test::child<QAction>(main(), item)->trigger();
    }

    QList<QUrl> clickContactLabel()
    {
        QList<QUrl> opened;
        ui::setUrlOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        AboutWindow about(session(), program->settings(), &main());
        about.show();
        QTest::mouseClick(about.contactLabel, Qt::LeftButton);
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
            auto& rules = static_cast<RulesWindow&>(window);
            EXPECT_EQ(rules.objectName(), "rulesWindow");
            EXPECT_EQ(rules.windowTitle(), "DLD Rules");
            seen << rules.frontText()->objectName();
            QTest::mouseClick(rules.flags[2], Qt::LeftButton);  // German
            seen << rules.frontText()->objectName();
            rules.flags[4]->setFocus();
            QTest::keyClick(rules.flags[4], Qt::Key_Space);  // Spanish, from the keyboard
            seen << rules.frontText()->objectName();
        });
    }
    EXPECT_EQ(seen, QStringList({"ITm", "DAm", "eam", "ITm", "DAm", "eam"}));
}

TEST_F(InfoFixture, RulesTextsCarryTheAwardPointsAndTheOfficesPage)
{
    RulesWindow rules(program->settings(), &main());
    ASSERT_EQ(rules.texts.size(), 5);
    const QString page = program->settings().awardWebPage();
    for (QPlainTextEdit* text : rules.texts) {
        const QString rules = text->toPlainText();
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_TRUE(rules.contains("DLD 100")) << qPrintable(text->objectName());
        EXPECT_TRUE(rules.contains("DLD 1000")) << qPrintable(text->objectName());
        EXPECT_TRUE(rules.contains("DLD-SWL 1000")) << qPrintable(text->objectName());
        EXPECT_TRUE(rules.trimmed().endsWith(page)) << qPrintable(text->objectName());
        EXPECT_FALSE(rules.contains("{award-page}"));
    }
    for (int german : {2, 3}) {  // the longer editions
        EXPECT_TRUE(rules.texts[german]->toPlainText().contains("DLD-Classic"));
        EXPECT_TRUE(rules.texts[german]->toPlainText().contains("DLD-UKW"));
    }
    EXPECT_TRUE(rules.texts[2]->toPlainText().contains("a) DLD-Arten, DLD-Klassen, Betriebsarten"));
    EXPECT_TRUE(rules.texts[1]->toPlainText().contains("(A) DLD Award Classes and Modes"));
    for (QToolButton* flag : rules.flags)
        EXPECT_FALSE(flag->icon().isNull()) << qPrintable(flag->objectName());
}

TEST_F(InfoFixture, HelpOpensOnTheRuzPageAndForgetsWhatWasTyped)
{
    QString original;
    openModal("helpItem", [&](QDialog& window) {
        auto& help = static_cast<HelpWindow&>(window);
        EXPECT_EQ(help.windowTitle(), "RUZ Help");
        EXPECT_EQ(help.frontPage(), help.ruz);
        EXPECT_TRUE(help.ruzTopicButton->isChecked());
        original = help.ruz->toPlainText();
        EXPECT_TRUE(original.startsWith("\tMANAGEMENT"));
        QTest::mouseClick(help.utilityTopicButton, Qt::LeftButton);
        EXPECT_EQ(help.frontPage(), help.util);
        EXPECT_TRUE(help.utilityTopicButton->isChecked());
        EXPECT_FALSE(help.ruzTopicButton->isChecked());
        EXPECT_TRUE(help.util->toPlainText().contains("\tBACKUP - RESTORE"));
        help.showRuzTopic();
        QTest::keyClicks(help.ruz, "my own note");
        EXPECT_TRUE(help.ruz->toPlainText().contains("my own note"));
        QTest::mouseClick(help.qsoTopicButton, Qt::LeftButton);
        EXPECT_EQ(help.frontPage(), help.qso);
    });
    openModal("helpItem", [&](QDialog& window) {
        auto& help = static_cast<HelpWindow&>(window);
        EXPECT_EQ(help.frontPage(), help.ruz);
        EXPECT_TRUE(help.ruzTopicButton->isChecked());
        EXPECT_EQ(help.ruz->toPlainText(), original);
    });
}

TEST_F(InfoFixture, WhatsNewKeepsWhatWasTypedUntilTheProgramEnds)
{
    openModal("whatsNewItem", [](QDialog& window) {
        auto* notes = window.findChild<QPlainTextEdit*>("notes");
        ASSERT_NE(notes, nullptr);
        EXPECT_TRUE(notes->toPlainText().startsWith("RUZ " RUZ_TEST_VERSION " - December 2026\n"));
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
        EXPECT_EQ(about.contactLabel->text(), program->settings().contactMail());
        EXPECT_TRUE(about.OKButton->isDefault());
        EXPECT_TRUE(about.credits->text().contains("DOK-Liste of 26.12.2016"));
        EXPECT_TRUE(about.credits->text().contains("© GeoBasis-DE / BKG 2021 (Daten verändert)"));
        EXPECT_TRUE(about.credits->text().contains("Place coordinates: GeoNames (geonames.org), CC BY 4.0"));
        EXPECT_LE(about.credits->heightForWidth(about.credits->width()), about.credits->height());
        // The pointer over the address, then over the panel around it.
        QTest::mouseMove(about.contactLabel);
        EXPECT_TRUE(about.contactLabel->styleSheet().contains("blue"));
        EXPECT_EQ(about.contactLabel->cursor().shape(), Qt::PointingHandCursor);
        QMouseEvent overPanel(QEvent::MouseMove, QPointF(4, 4), about.infoPanel->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(about.infoPanel, &overPanel);  // offscreen, a second move reaches no widget
        EXPECT_TRUE(about.contactLabel->styleSheet().contains("black"));
    });

    logbook.db().exec("UPDATE INFO SET CALL = 'DL1&b=X?cc=a#c'");
    session().info.refresh();
    QList<QUrl> opened = clickContactLabel();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), program->settings().contactMail());
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("subject", QUrl::FullyDecoded), "Da DL1&b=X?cc=a#c");
    EXPECT_FALSE(QUrlQuery(opened[0]).hasQueryItem("cc"));
    EXPECT_TRUE(opened[0].fragment().isEmpty());

    logbook.db().exec("UPDATE INFO SET CALL = NULL");
    session().info.refresh();
    opened = clickContactLabel();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("subject", QUrl::FullyDecoded), "Da ");
}

TEST_F(InfoFixture, AboutLeavesTheContactOutWithoutAnAddress)
{
    program.reset();
    setSetting("links/contactMail", "");
    startAtTheMainWindow();
    openModal("aboutItem", [&](QDialog& window) {
        auto& about = static_cast<AboutWindow&>(window);
        EXPECT_FALSE(about.contactLabel->isVisible());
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
    RuzListEditor editor(session(), test::child<QLineEdit>(*main().entryPanel(), "ruzField"), &main());
    RefreshWindow refresh(session(), RefreshWindow::Mode::Refresh, &main());
    for (QWidget* window : std::initializer_list<QWidget*>{&rules, &help, &award, &modify, &editor, &refresh,
                                                           &program->userData()}) {
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint) << qPrintable(window->objectName());
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << qPrintable(window->objectName());
        for (const Qt::WindowType icon : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                          Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint,
                                          Qt::WindowContextHelpButtonHint})
            EXPECT_FALSE(flags & icon) << qPrintable(window->objectName()) << ' ' << int(icon);
    }
}
