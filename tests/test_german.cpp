// The German interface: the language choice, and every window of ours in German
// with no English text of ours left.

#include "dialogs/backupchooser.h"
#include "dialogs/helpwindow.h"
#include "dialogs/neededdokswindow.h"
#include "dialogs/ruleswindow.h"
#include "dialogs/userdatawindow.h"
#include "dialogs/whatsnewwindow.h"
#include "views/detailwindow.h"
#include "kit/dialogs.h"
#include "kit/language.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "maps/overviewwindow.h"
#include "firetimers.h"
#include "otherwindows.h"
#include "programfixture.h"
#include "windowtest.h"
#include "qsostore.h"
#include "schema.h"
#include "kit/dbgrid.h"
#include "views/statusviewpanel.h"
#include "report/applicationprintout.h"
#include "scoring/awardwindow.h"
#include "scoring/refreshwindow.h"
#include "views/modifywindow.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QListWidget>
#include <QXmlStreamReader>

using namespace ruz;
using ruz::ui::Language;

namespace {

// ---- the language choice ----

struct ChoiceCase {
    QStringList arguments;
    QString setting;
    ui::LanguageEnvironment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    Language expected;
};

TEST(LanguageChoice, CommandLineThenSettingThenTheSystemsLanguage)
{
    const Language de = Language::German, en = Language::English;
    const ChoiceCase cases[] = {
        // --lang goes before everything.
        {{"ruz", "--lang", "de"}, "en", {"", "", "", "en_US.UTF-8"}, de},
        {{"ruz", "--data-dir", "/log", "--lang=en"}, "de", {"", "", "", "de_DE.UTF-8"}, en},
        // A --lang naming no language of ours says nothing.
        {{"ruz", "--lang", "fr"}, "de", {"", "", "", "en_US.UTF-8"}, de},
        // The setting goes before the system.
        {{"ruz"}, "de", {"", "C", "", ""}, de},
        {{"ruz"}, " EN ", {"", "", "", "de_DE.UTF-8"}, en},
        // An empty or unknown setting follows the system.
        {{"ruz"}, "", {"", "", "", "de_DE.UTF-8"}, de},
        {{"ruz"}, "xx", {"", "", "", "de_AT.UTF-8"}, de},
        {{"ruz"}, "", {"", "", "", "de_CH"}, de},
        {{"ruz"}, "", {"", "", "", "en_GB.UTF-8"}, en},
        {{"ruz"}, "", {"", "", "", "fr_FR.UTF-8"}, en},
        {{"ruz"}, "", {"", "", "", "dsb_DE.UTF-8"}, en},  // Lower Sorbian, spoken in Germany
        {{"ruz"}, "", {"", "", "", ""}, en},
        // LC_ALL before LC_MESSAGES before LANG; the C locale is English.
        {{"ruz"}, "", {"", "C", "", "de_DE.UTF-8"}, en},
        {{"ruz"}, "", {"", "", "de_DE.UTF-8", "en_US.UTF-8"}, de},
        {{"ruz"}, "", {"", "en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"}, en},
        // LANGUAGE names the preferred language, except in the C locale.
        {{"ruz"}, "", {"de:en", "", "", "en_US.UTF-8"}, de},
        {{"ruz"}, "", {"en_GB:de", "", "", "de_DE.UTF-8"}, en},
        {{"ruz"}, "", {"de", "", "", "C.UTF-8"}, en},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(ui::chooseLanguage(c.arguments, c.setting, c.environment), c.expected)
            << qPrintable(c.arguments.join(' ')) << " setting " << qPrintable(c.setting) << " LANG "
            << qPrintable(c.environment.lang);
}

// ---- the windows in German ----

// The English texts of ours: every source text of the German catalogue.
struct Catalogue {
    QStringList sameInGerman;  // translated as they stand
    QStringList unfinished;
    QList<QRegularExpression> english;  // a visible text matching one of these is English of ours
};

Catalogue readCatalogue()
{
    // Each source text with its translations (one per context it is used in).
    QMap<QString, QStringList> translations;
    Catalogue catalogue;
    QFile file(QStringLiteral(RUZ_TRANSLATIONS_TS));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << RUZ_TRANSLATIONS_TS;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString translation = xml.readElementText();
            if (unfinished || translation.isEmpty())
                catalogue.unfinished << source;
            else
                translations[source] << translation;
        }
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());

    // "&" marks a letter, not seen on screen.
    const auto plain = [](const QString& text) { return QString(text).remove('&'); };
    QSet<QString> keptSomewhere;
    for (auto i = translations.cbegin(); i != translations.cend(); ++i)
        for (const QString& translation : i.value())
            if (plain(translation) == plain(i.key())) {
                catalogue.sameInGerman << i.key();
                keptSomewhere << plain(i.key());
            }
    for (auto i = translations.cbegin(); i != translations.cend(); ++i) {
        const QString english = plain(i.key());
        if (keptSomewhere.contains(english))
            continue;
        const QString german = plain(i.value().join('\n'));
        // A hint's title and text ("Title | text") are shown apart, and so are the pieces
        // around placeholders, of which only those of two words or more tell English (a
        // single word there is mostly a name). A piece the German keeps tells nothing.
        const bool placeholders = english.contains(QRegularExpression(QStringLiteral("%\\d")));
        for (QString piece : english.split(QRegularExpression(QStringLiteral("%\\d|\\|")))) {
            piece = piece.trimmed();
            if (piece.count(QRegularExpression(QStringLiteral("[A-Za-z]"))) < 2 || german.contains(piece)
                || keptSomewhere.contains(piece))
                continue;
            if (piece.contains(' '))
                catalogue.english << QRegularExpression(QRegularExpression::escape(piece));
            else if (!placeholders)
                catalogue.english << QRegularExpression(
                    QRegularExpression::anchoredPattern(QRegularExpression::escape(piece)));
        }
    }
    return catalogue;
}

// The texts of a model's cells, those of a tree's branches too (the first rows of a long list).
QStringList cellTexts(const QAbstractItemModel& model, const QModelIndex& parent)
{
    QStringList texts;
    for (int row = 0; row < std::min(model.rowCount(parent), 50); ++row)
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex cell = model.index(row, column, parent);
            texts << cell.data().toString();
            if (column == 0 && model.hasChildren(cell))
                texts << cellTexts(model, cell);
        }
    return texts;
}

// Dates, times and numbers written the English way: 3/01/2027, 03:35 AM, the
// clock's 14.05, 13.1 %.
const QList<QRegularExpression>& englishForms()
{
    static const QList<QRegularExpression> forms{
        QRegularExpression(QStringLiteral("\\b\\d{1,2}/\\d{1,2}/\\d{4}\\b")),
        QRegularExpression(QStringLiteral("\\d\\s?(AM|PM)\\b")),
        QRegularExpression(QStringLiteral("(^|\\s)\\d\\d\\.\\d\\d(\\.\\d\\d)?($|\\s|,)")),
        QRegularExpression(QStringLiteral("\\d\\.\\d\\s?%")),
    };
    return forms;
}

// Every text a user sees in window: its title, captions, buttons, menus, hints, grid headings.
QStringList visibleTexts(QWidget& window)
{
    QStringList texts{window.windowTitle(), window.toolTip()};
    const auto addMenu = [&texts](const QList<QAction*>& actions, auto& self) -> void {
        for (QAction* action : actions) {
            if (!action->isVisible())
                continue;
            texts << action->text() << action->toolTip() << action->statusTip();
            if (action->menu())
                self(action->menu()->actions(), self);
        }
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        texts << widget->toolTip() << widget->statusTip() << widget->windowTitle();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts << box->title();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->placeholderText();
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            texts << edit->placeholderText();
        else if (auto* menuBar = qobject_cast<QMenuBar*>(widget))
            addMenu(menuBar->actions(), addMenu);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            for (int column = 0; column < view->model()->columnCount(); ++column)
                texts << view->model()->headerData(column, Qt::Horizontal).toString();
            texts << cellTexts(*view->model(), QModelIndex());
        }
    }
    texts.removeAll(QString());
    return texts;
}

class GermanFixture : public test::ProgramFixture {
protected:
    Catalogue catalogue = readCatalogue();

    void SetUp() override
    {
        ui::useLanguage(Language::German);
        startAtTheMainWindow();
    }

    void TearDown() override
    {
        ProgramFixture::TearDown();
        ui::useLanguage(Language::English);
    }

    // The English texts of ours window shows, each with where it was seen.
    QStringList englishIn(QWidget& window)
    {
        QStringList found;
        for (const QString& text : visibleTexts(window)) {
            const QString plain = QString(text).remove('&').trimmed();
            bool english = false;
            for (const QRegularExpression& form : englishForms())
                english = english || form.match(plain).hasMatch();
            for (const QRegularExpression& words : catalogue.english)
                english = english || words.match(plain).hasMatch();
            if (english)
                found << window.objectName() + ": " + text;
        }
        return found;
    }
};

TEST_F(GermanFixture, TheCatalogueIsCompleteAndKeepsOnlyNamesAsTheyStand)
{
    EXPECT_EQ(catalogue.unfinished, QStringList());
    // Names, abbreviations and ham-radio words that German uses as they are.
    const QStringList deliberate{"Version", "Name",     "Band",       "BAND",           "%1\n%2",    "&RUZ",
                                 "M&ode",   "Q&TH",     "NAME",       "DO&K",           "&QSO",      "MODE",
                                 "Mode",    "&Locator", "April",      "August",         "September", "November",
                                 "Status",  "QT&H",     "&OM/YL/SWL", "QSO_DATE %1 %2", "%1 QSOs",   "&DCL",
                                 "&LoTW",   "%1 (QSOs: %2)"};
    QStringList unexpected;
    for (const QString& same : catalogue.sameInGerman)
        if (!deliberate.contains(same))
            unexpected << same;
    EXPECT_EQ(unexpected, QStringList());
    EXPECT_GT(catalogue.english.size(), 400);
}

TEST_F(GermanFixture, NoEnglishTextOfOursIsLeftInTheWindows)
{
    QStringList found;
    // A logbook refreshed once, with a QSO: its dates are shown.
    logbook.db().exec("UPDATE RIEP SET dataagg = '2027-01-03 03:35:00'");
    session().riep.refresh();
    main().hide();
    main().show();
    test::fireRunningTimers(main());  // the clock
    // The splash window, still there behind the main window.
    found << englishIn(program->splash());
    // The main window with its menus and tool bar, idle, with the entry panel, with the status views.
    found << englishIn(main());
    EXPECT_EQ(main().menuBar()->actions().value(0)->text(), "&QSO");
    EXPECT_EQ(main().menuBar()->actions().value(2)->text(), "&Extras");
    test::child<QAction>(main(), "newQsoItem")->trigger();
    ASSERT_TRUE(main().entryPanel() && main().entryPanel()->isVisible());
    test::fireRunningTimers(main());
    found << englishIn(main());
    test::child<QAction>(main(), "exitItem")->trigger();
    logbook.addQso("A01", "14", "SSB");  // the status views open on a logbook with QSOs
    session().log.refresh();
    test::child<QAction>(main(), "managementItem")->trigger();
    found << englishIn(main());
    EXPECT_TRUE(main().findChild<QWidget*>("statusViewPanel")->isVisible());
    test::child<QAction>(main(), "exitItem")->trigger();

    // The other windows, each shown as a user opens it.
    const auto look = [&](QWidget& window) {
        window.show();
        QApplication::processEvents();
        found << englishIn(window);
        window.close();
    };
    session().log.setFilterText("ruz='A01'");
    session().log.setFiltered(true);
    look(program->detail());
    session().log.setFiltered(false);
    look(program->userData());
    look(program->whatsNew());
    ModifyWindow modify(session(), &main());
    look(modify);
    test::eachOtherWindow(*program, [&](const QString&, QWidget& window) { look(window); });

    EXPECT_EQ(found, QStringList());
    // The help pages and the release notes are shipped in German too.
    HelpWindow help(&main());
    const QString ruzPage = test::child<QPlainTextEdit>(help, "ruz")->toPlainText();
    const QString qsoPage = test::child<QPlainTextEdit>(help, "qso")->toPlainText();
    const QString utilityPage = test::child<QPlainTextEdit>(help, "util")->toPlainText();
    EXPECT_TRUE(ruzPage.startsWith("\tVERWALTUNG\nDLD-Verwaltung öffnet")) << qPrintable(ruzPage);
    EXPECT_TRUE(qsoPage.startsWith("\tNEU\nNeues QSO öffnet")) << qPrintable(qsoPage);
    EXPECT_TRUE(utilityPage.startsWith("\tBENUTZERDATEN\n")) << qPrintable(utilityPage);
    const QString notes = test::child<QPlainTextEdit>(program->whatsNew(), "notes")->toPlainText();
    EXPECT_TRUE(notes.contains(" - Januar 2027\n\nWas RUZ für Sie tut\n"));
    EXPECT_EQ(AwardWindow(session(), program->settings(), &main()).windowTitle(), "DLD-Diplomantrag drucken");
    EXPECT_EQ(modify.windowTitle(), "QSOs ändern");
}

TEST_F(GermanFixture, DatesTimesAndNumbersAreWrittenTheGermanWay)
{
    // One QSO of 6 March 2009 on 14 MHz, worked but not confirmed; refreshed on 3 January 2027 at 03:35.
    QsoStore(session().database()).append({"DL2BB", "A02", "14", "SSB", "06", "03", "2009", ""}, "*");
    logbook.db().exec("UPDATE RIEP SET dataagg = '2027-01-03 03:35:00'");
    session().riep.refresh();
    session().log.refresh();
    main().hide();
    main().show();
    EXPECT_EQ(test::child<QAction>(main(), "refreshItem")->text(), "&Daten aktualisieren: zuletzt am 03.01.2027");
    RefreshWindow refresh(session(), RefreshWindow::Mode::Refresh, &main());
    refresh.show();
    EXPECT_EQ(test::child<QLabel>(refresh, "lastRefreshLabel")->text(), "Letzte Aktualisierung am 03.01.2027 um 03:35");
    refresh.close();

    // The clock: 24 hours, hours and minutes apart by a colon.
    test::child<QAction>(main(), "newQsoItem")->trigger();
    test::fireRunningTimers(main());
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d:\\d\\d$").match(test::child<QLabel>(main(), "utcTimeLabel")->text()).hasMatch())
        << qPrintable(test::child<QLabel>(main(), "utcTimeLabel")->text());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$")
                    .match(test::child<QLabel>(main(), "localTimeLabel")->text())
                    .hasMatch());
    test::child<QAction>(main(), "exitItem")->trigger();

    // The counts of the status views: "DOKs", and a decimal comma.
    logbook.addQso("A01", "14", "SSB");
    test::child<QAction>(main(), "managementItem")->trigger();  // opens on 14 MHz
    const QString count = main().statusPanel(1)->text();
    EXPECT_TRUE(QRegularExpression("^  \\d+ DOKs bestätigt auf \\d+ MHz \\(\\d+,\\d %\\)$").match(count).hasMatch())
        << qPrintable(count);
    test::child<QAction>(main(), "exitItem")->trigger();

    // The detail window's date column.
    session().log.setFilterText("ruz='A02'");
    session().log.setFiltered(true);
    program->detail().show();
    EXPECT_EQ(program->detail().grid()->model()->index(0, 4).data().toString(), "06.03.2009");
    EXPECT_EQ(session().log.field("data").asText(), "06/03/2009");  // stored as ever
    program->detail().hide();
    session().log.setFiltered(false);

    // The backup chooser.
    BackupChooser chooser({BackupOffer{{}, QDateTime(QDate(2027, 1, 3), QTime(3, 35)), 3}}, &main());
    const QString offer = test::child<QListWidget>(chooser, "backupList")->item(0)->text();
    EXPECT_TRUE(offer.startsWith("03.01.2027 03:35")) << qPrintable(offer);
}

TEST_F(GermanFixture, NeededDoksArePrintedAndSavedInGermanButRuzdbsCsvStaysAsItIs)
{
    QsoStore(session().database()).append({"DL2BB", "A02", "14", "SSB", "06", "03", "2009", ""}, "*");
    NeededDoksWindow window(session(), &main());
    window.show();
    QComboBox* bandOrMode = test::child<QComboBox>(window, "bandOrMode");
    bandOrMode->setFocus();
    while (bandOrMode->currentData().toString() != "14")
        QTest::keyClick(bandOrMode, Qt::Key_Down);
    const QList<QTreeWidgetItem*> a02 =
        test::child<QTreeWidget>(window, "neededList")->findItems("A02", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(a02.size(), 1);
    EXPECT_EQ(a02[0]->text(3), "06.03.2009");
    EXPECT_EQ((NeededDistrict{"special", {}, {}}.shownName()), "Sonder-DOKs");

    // The printout.
    const auto needed = neededDoks(session().database(), "14");
    ASSERT_TRUE(needed.has_value());
    const QString text = needed->text();
    EXPECT_TRUE(text.startsWith("Fehlende DOKs auf 14 MHz: ")) << qPrintable(text.left(200));
    EXPECT_TRUE(text.contains("\nA: 1 gearbeitet, ")) << qPrintable(text.left(200));
    EXPECT_TRUE(text.contains("\n  A02 Bruchsal – gearbeitet DL2BB 06.03.2009\n")) << qPrintable(text.left(400));
    // ruzdb's CSV, read by scripts, keeps its header, words and dates.
    EXPECT_TRUE(needed->csv().startsWith("district;DOK;name;worked;call;date\nA;A02;Bruchsal;yes;DL2BB;06/03/2009\n"));

    // The window's CSV speaks German.
    QTemporaryDir folder;
    const QString path = folder.filePath("fehlend.csv");
    dialogs.chooseFile(path);
    test::child<QPushButton>(window, "csvButton")->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(dialogs.texts().join('\n'));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.startsWith(
        "Distrikt;DOK;Name;gearbeitet;Rufzeichen;Datum\nA;A02;Bruchsal;ja;DL2BB;06.03.2009\nA;A01;Konstanz;nein;;\n"))
        << qPrintable(csv.left(200));
}

TEST_F(GermanFixture, TheRulesOpenInGermanAndTheOverviewIsTitledInGerman)
{
    RulesWindow rules(program->settings(), &main());
    rules.show();
    EXPECT_EQ(rules.frontText()->objectName(), "DAm");
    EXPECT_TRUE(rules.frontText()->toPlainText().contains("Diplom"))
        << qPrintable(rules.frontText()->toPlainText().left(200));
    rules.close();

    // The picture carries no title of its own; the window writes it, top right.
    OverviewWindow overview(session(), &main());
    overview.show();
    QApplication::processEvents();
    const QLabel* title = test::child<QLabel>(overview, "title");
    EXPECT_EQ(title->text(), "DLD-Distrikte");
    EXPECT_TRUE(overview.rect().contains(title->geometry()));
    EXPECT_GT(title->x(), overview.width() / 2);
}

TEST_F(GermanFixture, TheWordingIsGerman)
{
    // Every accelerator of the Extras menu is a letter of its own.
    QMenu* extras = main().menuBar()->actions().value(2)->menu();
    ASSERT_TRUE(extras);
    QMap<QChar, QStringList> byLetter;
    for (QAction* action : extras->actions()) {
        const qsizetype at = action->text().indexOf('&');
        if (!action->isSeparator() && at >= 0 && at + 1 < action->text().size())
            byLetter[action->text().at(at + 1).toLower()] << action->text();
    }
    for (auto i = byLetter.cbegin(); i != byLetter.cend(); ++i)
        EXPECT_EQ(i.value().size(), 1) << qPrintable(i.value().join(", "));
    EXPECT_GE(byLetter.size(), 8);

    // The award manager's address in the user data window.
    bool managerLabel = false;
    for (QLabel* label : program->userData().findChildren<QLabel*>())
        if (label->text().contains("Postanschrift")) {
            EXPECT_EQ(label->text(), "Postanschrift\ndes &Diplom-\nmanagers");
            managerLabel = true;
        }
    EXPECT_TRUE(managerLabel);

    // The backup names its real folder.
    for (int i = 0; i < 2; ++i)
        logbook.addQso("A01", "14", "SSB");
    session().log.refresh();
    test::child<QAction>(main(), "managementItem")->trigger();  // Backup is one of the status views' commands
    dialogs.answer(ui::Answer::Yes);
    EXPECT_TRUE(test::child<QAction>(main(), "backupItem")->isEnabled());
    test::child<QAction>(main(), "backupItem")->trigger();
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_EQ(dialogs.texts().last(), "Die Sicherung im Ordner „backup“ des Logbuchordners war erfolgreich!");

    // Grids title their DOK column as German says it.
    QStringList dokTitles;
    for (QWidget* window : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(&program->detail())})
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
            if (view->model() && view->model()->columnCount() > 0)
                dokTitles << view->model()->headerData(0, Qt::Horizontal).toString();
    EXPECT_FALSE(dokTitles.contains("RUZ")) << qPrintable(dokTitles.join(", "));
    EXPECT_TRUE(dokTitles.contains("DOK")) << qPrintable(dokTitles.join(", "));
}

TEST_F(GermanFixture, TextsTheLogbookCannotKeepAreRefusedInGerman)
{
    // These reach the import report and the windows' messages.
    const TableDef& log = *findTable("LOG");
    const Column& call = log.columns[size_t(log.columnIndex("call"))];
    EXPECT_EQ(storedTextRefusal(log, call, "DL1ABCDEFGHIJKLMNOPQRSTU"),
              QString::fromUtf8("LOG.call nimmt höchstens 20 Zeichen; „DL1ABCDEFGHIJKLMNOPQ…“ hat 24."));
    EXPECT_EQ(storedTextRefusal(log, call,
                                QString("DL1\x01"
                                        "A")),
              "LOG.call nimmt keine Steuerzeichen; der Text enthält U+0001 an Zeichen 4.");
}

TEST_F(GermanFixture, TheHelpTellsOfTheDokListUpdateTheBackupAtExitTheRestoreChooserAndTheLanguage)
{
    HelpWindow german(&main());
    const QString help = test::child<QPlainTextEdit>(german, "util")->toPlainText();
    for (const char* part : {"\tDOK-LISTE AKTUALISIEREN\n„DOK-Liste aktualisieren…“ bringt die RUZ-Liste",
                             "„Sichern beim Beenden“ (Menü Extras",
                             "„Wiederherstellen“ zeigt, wenn es Kopien mit Datum gibt, zuerst alle Sicherungen",
                             "RUZ spricht Deutsch oder Englisch.", "deutsch 03.01.2027, 14:05, 13,1 %"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part;
    ui::useLanguage(Language::English);
    HelpWindow english(&main());
    const QString englishHelp = test::child<QPlainTextEdit>(english, "util")->toPlainText();
    for (const char* part : {"\tUPDATE DOK LIST\nUpdate DOK list… brings the RUZ list", "Backup at exit (Utility menu",
                             "Restore, when dated copies are there, first shows every backup",
                             "RUZ speaks German or English.", "English 03/01/2027, 14.05, 13.1 %"})
        EXPECT_TRUE(englishHelp.contains(QString::fromUtf8(part))) << part;
    ui::useLanguage(Language::German);
}

TEST_F(GermanFixture, QtsOwnButtonsSpeakGerman)
{
    // Through the real message box once: its Yes and No come from Qt's catalogue.
    QString yes, no;
    test::whenModal<QMessageBox>([&](QMessageBox& box) {
        yes = box.button(QMessageBox::Yes)->text();
        no = box.button(QMessageBox::No)->text();
        box.button(QMessageBox::No)->click();
    });
    ui::MessageBoxDialogs real;
    EXPECT_EQ(real.ask(ui::MessageKind::Confirmation, QStringLiteral("?"), ui::Buttons::YesNo), ui::Answer::No);
    EXPECT_EQ(yes, "&Ja");
    EXPECT_EQ(no, "&Nein");
}

TEST_F(GermanFixture, TheLanguageMenuKeepsTheChoiceForTheNextStart)
{
    auto* german = main().findChild<QAction*>("languageItem_de");
    auto* system = main().findChild<QAction*>("languageItem_system");
    ASSERT_TRUE(german && system);
    EXPECT_TRUE(system->isChecked());  // a fresh ruz.ini follows the system
    german->trigger();
    EXPECT_EQ(Settings(logbook.folder()).language(), "de");
    EXPECT_EQ(dialogs.texts(), QStringList("Die Sprache wechselt beim nächsten Start von RUZ."));

    // The next start reads it (with no --lang, whatever the system's language).
    ui::useLanguage(Language::English);
    ui::useChosenLanguage({"ruz"}, Settings(logbook.folder()).language());
    EXPECT_EQ(ui::currentLanguage(), Language::German);
    EXPECT_EQ(QCoreApplication::translate("ruz::MainWindow", "&Help"), "&Hilfe");
    EXPECT_TRUE(ui::languageArguments().isEmpty());  // tablemend reads the same setting
    // --lang is handed on to the program started next.
    ui::useChosenLanguage({"ruz", "--lang", "de"}, QString());
    EXPECT_EQ(ui::languageArguments(), QStringList({"--lang", "de"}));
    ui::useLanguage(Language::English);
    EXPECT_EQ(QCoreApplication::translate("ruz::MainWindow", "&Help"), "&Help");

    // A ruz.ini that cannot be written: told, and the tick stays on the kept choice.
    const QString ini = QDir(logbook.folder()).filePath("ruz.ini");
    ASSERT_TRUE(QFile::remove(ini) && QDir().mkdir(ini));
    main().findChild<QAction*>("languageItem_en")->trigger();
    EXPECT_EQ(dialogs.texts().last(), "The setting could not be written to ruz.ini.");
    EXPECT_TRUE(german->isChecked());
}

TEST(GermanPrintout, TheApplicationIsPrintedInTheInterfacesLanguage)
{
    // The award office is German: the form speaks the interface's language.
    Application application;
    application.award = *awardFromKey("14", 300);
    application.kind = QStringLiteral("Neuantrag");
    application.classLine = QStringLiteral("DLD_300");
    application.applicant = {"DL9XYZ", "ANNA", "MEIER",   "HAUPTSTRASSE 1",  "34117",
                             "KASSEL", "HE",   "GERMANY", "anna@example.org"};
    application.withCover = true;
    application.cover = {{"14 MHz", 300, {100, 40, 140}}};
    application.qsos = {{"DL1ABC", "F01", "01/02/2010", "SSB", "14", "Park"}};
    QTemporaryDir folder;
    const QString path = folder.filePath("antrag.pdf");
    ui::useLanguage(Language::German);
    const QString failure = report::writeApplicationsPdf({application}, QStringLiteral("5/03/2009"), path);
    ui::useLanguage(Language::English);
    ASSERT_EQ(failure, "");

    QProcess pdftotext;
    pdftotext.start("pdftotext", {path, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* german : {"Antrag auf das DLD-Diplom", "Rufzeichen des Antragstellers",
                               "Beantragte Diplome:", "Pkt.:", "Diplomantrag", "BEMERKUNGEN", "Seite 1", "Gedruckt am",
                               "Klasse: DLD 300", "\nAntrag auf das\n", "\nDLD\n", "DOK", "01.02.2010", "DEUTSCHLAND"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(german))) << german << "\n" << qPrintable(text);
    for (const char* english : {"Application for DLD Award", "Applicant", "REMARKS", "Page 1", "Printed on", "RUZ",
                                "Diplomantrag von", "01/02/2010", "GERMANY", "Germany"})
        EXPECT_FALSE(text.contains(QLatin1String(english))) << english << "\n" << qPrintable(text);
}

}  // namespace

// The e-mail caption has no control of its own to focus in German either;
// its field is named for screen readers all the same.
TEST_F(GermanFixture, TheEmailCaptionMovesNothingAsInEnglish)
{
    QWidget& userData = program->userData();
    const QList<QLabel*> labels = userData.findChildren<QLabel*>();
    const auto email = std::find_if(labels.begin(), labels.end(),
                                    [](const QLabel* label) { return label->text().contains("-Mail"); });
    ASSERT_NE(email, labels.end());
    EXPECT_EQ((*email)->buddy(), nullptr);
    EXPECT_EQ(test::child<QLineEdit>(userData, "emailEdit")->accessibleName(), "E-Mail");
}
