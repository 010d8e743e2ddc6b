// Backups that keep history in the logbook program: the dated copy of the
// Backup command, the backup when the program ends, and the restore of a
// dated copy chosen by keyboard.

#include "backup.h"
#include "bandtables.h"
#include "db/database.h"
#include "dialogs/backupchooser.h"
#include "logbookfiles.h"
#include "mainwindow/mainwindow.h"
#include "program/splashwindow.h"
#include "programfixture.h"
#include "windowtest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::ProgramFixture;
using ruz::ui::Answer;

namespace {

// Finds the list by its object name, so the tests depend on the chooser keeping the name
// "backupList".
QListWidget* backupList(const BackupChooser& window)
{
    return test::child<QListWidget>(window, "backupList");
}

// The whole text of the question is compared, so a change of wording in the program, even of a
// space, has to be repeated here.
const QString backupQuestion = QStringLiteral("Do you like really to backup your data ?");
const QString keptNote = QStringLiteral("The logbook it replaces is kept: \"Undo the last restore\" puts it back.");

// The tests drive the whole program through its menu actions and keys. Texts come from the
// recorded dialogs, results from the files in the backup folder and from row counts in the
// logbook.
class BackupHistoryFixture : public ProgramFixture {
protected:
    // Every test starts with these two QSOs, and the counts below build on them: 3 after C03 is
    // added, 4 after D04 as well.
    void SetUp() override
    {
        logbook.addQso("A01", "14", "CW", "DL1AAA");
        logbook.addQso("B02", "14", "SSB", "DL2BBB");
        rebuildBandAndModeTables(logbook.db());
    }

    void start() { startAtTheMainWindow(); }

    // Answers the backup chooser once it shows (it comes after the progress
    // window of reading the backups), active and with the keyboard focus.
    void whenTheChooserShows(std::function<void(BackupChooser&)> answer)
    {
        // Arm this before triggering the menu entry: trigger() does not return while the chooser
        // is open, so only a timer running in the chooser's own event loop can answer it. Call it
        // once per test, because the connection stays and a second call would run the first answer
        // again.
        QObject::connect(&chooserPoll, &QTimer::timeout, [this, answer] {
            auto* chooser = qobject_cast<BackupChooser*>(QApplication::activeModalWidget());
            // With no modal window yet, or a different one such as the progress window, the cast
            // gives null and the next timeout tries again.
            if (!chooser)
                return;
            // Stopped before anything that processes events: the wait below and the key clicks
            // would otherwise let the timer fire again and answer the same chooser twice.
            chooserPoll.stop();
            QApplication::setActiveWindow(chooser);
            ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
            answer(*chooser);
        });
        chooserPoll.start(0);
    }
    QTimer chooserPoll;
    // Restore from the menu by the keyboard: the chooser opens with the list
    // focused on startRow, arrow moves, Return chooses, and both questions
    // are answered Yes. The chooser's lines, as it showed them.
    QStringList restoreByChooser(int startRow, Qt::Key arrow)
    {
        // The lambda fills these locals by reference. That is sound because the chooser opens and
        // closes inside trigger() below, while this method is still running.
        QStringList lines;
        bool chose = false;
        whenTheChooserShows([&](BackupChooser& chooser) {
            // The lines are read before any key is sent, since Return closes the chooser.
            for (int row = 0; row < backupList(chooser)->count(); ++row)
                lines << backupList(chooser)->item(row)->text();
            // The keys go to whatever widget has the focus, not straight to the list, so the test
            // also shows that a user can begin with the arrows without a click or Tab.
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, backupList(chooser));
            EXPECT_EQ(backupList(chooser)->currentRow(), startRow);
            QTest::keyClick(focus, arrow);
            QTest::keyClick(focus, Qt::Key_Return);
            chose = true;
        });
        // Both answers must be waiting before the trigger, which runs the restore from the chooser
        // to the last message before it returns.
        dialogs.answer(Answer::Yes);
        dialogs.answer(Answer::Yes);
        test::child<QAction>(main(), "restoreItem")->trigger();
        // Fails if the command ran through without a chooser; an empty list of lines alone would
        // not say why.
        EXPECT_TRUE(chose);
        return lines;
    }
    // The hyphen in the pattern leaves out log.mdb, the last backup. A backup folder that does not
    // exist gives an empty list, so "no copies" needs no special case.
    QStringList datedCopies() { return QDir(backupFolder(logbook.folder())).entryList({"log-*.mdb"}, QDir::Files); }
    // Leaves the last backup, log.mdb, in place, so a copy found later can only come from a later
    // backup.
    void removeDatedCopies()
    {
        for (const QString& name : datedCopies())
            QFile::remove(QDir(backupFolder(logbook.folder())).filePath(name));
    }
    // Leaves two dialogs recorded: the question answered by the Yes below and the message with the
    // result.
    void backupFromTheMenu()
    {
        main().openStatusViews();
        dialogs.answer(Answer::Yes);
        test::child<QAction>(main(), "backupItem")->trigger();
        main().closePanelOrEnd();  // back to idle
    }
    // Exit from the idle main window, as a user ends the program.
    void exitTheProgram()
    {
        test::child<QAction>(main(), "exitItem")->trigger();
        EXPECT_TRUE(program->hasEnded());
    }
};

}  // namespace

TEST_F(BackupHistoryFixture, TheBackupCommandKeepsADatedCopyWithTheQsos)
{
    start();
    backupFromTheMenu();
    EXPECT_EQ(dialogs.texts(),
              QStringList({backupQuestion, "Backup has been successfully done in ..\\Backup Directory!"}));
    ASSERT_EQ(datedCopies().size(), 1);
    // The name carries date and time down to the second, as in log-2026-12-01-090500.mdb.
    EXPECT_TRUE(QRegularExpression("^log-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.mdb$").match(datedCopies()[0]).hasMatch());
    const QList<BackupOffer> offers = backupOffers(logbook.folder(), Settings::defaultPassword);
    ASSERT_EQ(offers.size(), 1);  // the dated copy is the last backup itself, offered once
    // An empty file name marks the offer of the last backup, as opposed to one of a dated copy.
    EXPECT_TRUE(offers[0].fileName.isEmpty());
    EXPECT_EQ(offers[0].qsos, 2);
}

// What happens between the last backup (or none) and the end of the program decides
// whether the end makes a backup.
TEST_F(BackupHistoryFixture, TheEndBacksUpOnlyChangedQsosAndOnlyWhenTheSettingIsOn)
{
    // One run of the program: an optional backup, a change to the logbook while the program is
    // open, then the exit and the number of dated copies it must leave.
    struct Case {
        const char* name;
        bool backupFirst;
        const char* atExit;  // backup/atExit in ruz.ini; nullptr: the default
        std::function<void(test::TestLogbook&)> meanwhile;
        int copiesAtTheEnd;
    };
    const QList<Case> cases = {
        {"never backed up, a QSO saved", false, nullptr, [](test::TestLogbook& l) { l.addQso("C03", "7", "CW"); }, 1},
        {"backed up, a QSO saved", true, nullptr, [](test::TestLogbook& l) { l.addQso("C03", "7", "CW"); }, 1},
        {"backed up, a QSO confirmed", true, nullptr,
         [](test::TestLogbook& l) { l.db().exec("UPDATE LOG SET conf = 'S' WHERE ruz = 'A01'"); }, 1},
        {"backed up, a QSO deleted and another added", true, nullptr,
         [](test::TestLogbook& l) {
             // The number of QSOs is 2 before and after, and the new row repeats the old values,
             // so comparing row counts would not notice this change. The end must still make a
             // backup.
             l.db().exec("DELETE FROM LOG WHERE ruz = 'B02'");
             l.addQso("B02", "14", "SSB", "DL2BBB");
         },
         1},
        {"backed up, nothing changed", true, nullptr, [](test::TestLogbook&) {}, 0},
        {"setting off, a QSO saved", false, "false", [](test::TestLogbook& l) { l.addQso("C03", "7", "CW"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the program of the case before is cleared away by hand.
        // On the first pass this runs before any program was started.
        TearDown();
        dialogs.shown.clear();
        QDir(backupFolder(logbook.folder())).removeRecursively();
        // Removes the whole "backup" group, and with it the atExit value of an earlier case. The
        // temporary QSettings writes the file when it is destroyed at the end of the statement,
        // before start() below.
        QSettings(settingsPath(logbook.folder()), QSettings::IniFormat).remove("backup");
        if (c.atExit)
            setSetting("backup/atExit", c.atExit);
        start();
        if (c.backupFirst) {
            backupFromTheMenu();
            // Without this the copy made by the menu command would be counted too, and "nothing
            // changed" would find 1 instead of 0.
            removeDatedCopies();
        }
        c.meanwhile(logbook);
        exitTheProgram();
        EXPECT_EQ(datedCopies().size(), c.copiesAtTheEnd);
        if (c.copiesAtTheEnd > 0) {
            const QList<BackupOffer> offers = backupOffers(logbook.folder(), Settings::defaultPassword);
            ASSERT_EQ(offers.size(), 1);
            // Compared with the logbook's present count, not a fixed number, because the cases add
            // and delete QSOs.
            EXPECT_EQ(offers[0].qsos, logbook.countRows("SELECT count(*) FROM LOG"));
        }
    }
}

TEST_F(BackupHistoryFixture, TheMenuEntrySwitchesTheSettingInRuzIni)
{
    start();
    auto* entry = main().findChild<QAction*>("backupAtExitItem");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Backup at e&xit");
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    EXPECT_EQ(QSettings(settingsPath(logbook.folder()), QSettings::IniFormat).value("backup/atExit").toString(),
              "false");
    logbook.addQso("C03", "7", "CW");
    exitTheProgram();
    // No backup was made earlier in this test, so a missing folder proves that the exit wrote
    // nothing, although a QSO was added.
    EXPECT_FALSE(QFileInfo::exists(backupFolder(logbook.folder())));
}

TEST_F(BackupHistoryFixture, AFailedBackupAtTheEndIsToldAndTheProgramEndsWithTheLogbookWhole)
{
    start();
    logbook.addQso("C03", "7", "CW");
    // A file where the backup folder should be: the backup cannot be written.
    QFile blocker(backupFolder(logbook.folder()));
    // Opening for writing creates an empty file, and its name then stands in the way of a folder
    // with the same name.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    exitTheProgram();
    // The failure gives one message and no question, so no answer is prepared, and exitTheProgram
    // has already checked that the program did end.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Error);
    EXPECT_TRUE(
        dialogs.shown[0].text.startsWith("The backup at the end failed; the earlier backups are kept as they were.\n"))
        << qPrintable(dialogs.shown[0].text);
    logbook.reopen();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 3);
}

TEST_F(BackupHistoryFixture, RestoreOffersTheDatedCopiesNewestFirstAndTakesOneByKeyboard)
{
    const QString folder = logbook.folder();
    // The fixed time makes the file name and the chooser's line predictable: 9:05 on 1 December
    // gives log-2026-12-01-090500.mdb.
    backupLogbook(folder, Settings::defaultPassword, 10, QDateTime({2026, 12, 1}, {9, 5}));  // 2 QSOs
    logbook.addQso("C03", "7", "CW");
    backupLogbook(folder, Settings::defaultPassword, 10, QDateTime({2026, 12, 2}, {20, 30}));  // 3 QSOs
    // This fourth QSO is in neither backup. The logbook holds 4, the last backup 3 and the older
    // copy 2, so the final count tells which one was restored.
    logbook.addQso("D04", "7", "CW");
    start();
    main().openStatusViews();

    // The newest offered, ready for the arrows; Down is the older copy.
    const QStringList lines = restoreByChooser(0, Qt::Key_Down);
    // The copy of 2 December is not listed under its own name, because it is the same backup as
    // log.mdb and is offered once.
    EXPECT_EQ(lines, QStringList({"02/12/2026 20.30   3 QSOs   Last backup (log.mdb)",
                                  "01/12/2026 09.05   2 QSOs   log-2026-12-01-090500.mdb"}));
    // An older copy loses more than what came after the last backup: the questions say what.
    const QString copy = QDir::toNativeSeparators(QDir(backupFolder(folder)).filePath("log-2026-12-01-090500.mdb"));
    const QString lost =
        "Restoring the copy of 01/12/2026 09.05 replaces the logbook: every QSO entered or changed since then is lost.";
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Do you like to restore your data \n\nfrom %1 to %2 ?\n\n")
                                                    .arg(copy, QDir::toNativeSeparators(folder))
                                                + lost + "\n\n" + keptNote,
                                            "Do you really like to restore your data ?\n\n" + lost,
                                            "You restored successfully your data!"}));
    // Cancel is the default of both questions, so pressing Return without reading does not replace
    // the logbook.
    EXPECT_EQ(dialogs.shown[0].byDefault, Answer::Cancel);
    EXPECT_EQ(dialogs.shown[1].byDefault, Answer::Cancel);
    logbook.reopen();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 2);
    // The file alone is not enough: the running program must also show the restored QSOs, not
    // those it had loaded before.
    EXPECT_EQ(session().log.count(), 2);
}

TEST_F(BackupHistoryFixture, EscapeInTheChooserRestoresNothing)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword, 10, QDateTime({2026, 12, 1}, {9, 5}));
    logbook.addQso("C03", "7", "CW");
    backupLogbook(logbook.folder(), Settings::defaultPassword, 10, QDateTime({2026, 12, 2}, {9, 5}));
    logbook.addQso("D04", "7", "CW");
    start();
    main().openStatusViews();
    bool escaped = false;
    whenTheChooserShows([&](BackupChooser&) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        escaped = true;
    });
    test::child<QAction>(main(), "restoreItem")->trigger();
    EXPECT_TRUE(escaped);
    // The chooser comes before the questions, so after Escape neither of them may have been asked.
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 4);
}

namespace {

// A failed ASSERT leaves only this function, not the test that called it; the failure is still
// recorded.
void setModified(const QString& path, const QDateTime& when)
{
    // Setting the time needs an open file, and ReadWrite keeps its contents, where WriteOnly alone
    // would empty it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

}  // namespace

TEST_F(BackupHistoryFixture, RestoreOffersToUndoTheLastRestoreAndUndoesItByKeyboard)
{
    const QString folder = logbook.folder();
    backupLogbook(folder, Settings::defaultPassword);  // 2 QSOs, no dated copies
    logbook.addQso("C03", "7", "CW");
    logbook.closeDatabase();
    // Puts back the 2 QSOs of the backup and keeps the replaced logbook of 3 at beforeRestorePath,
    // which is what the undo offers.
    restoreLogbook(folder, Settings::defaultPassword);  // the wrong restore: the QSO C03 is gone
    // The chooser shows the modification times of these two files, so they are set after the
    // restore, which writes the second one.
    setModified(backupPath(folder), QDateTime({2026, 12, 2}, {20, 30}));
    setModified(beforeRestorePath(folder), QDateTime({2026, 12, 3}, {14, 5}));
    logbook.reopen();
    start();
    main().openStatusViews();
    ASSERT_EQ(session().log.count(), 2);

    // The last backup chosen at first, so that Return alone restores it, as ever; Up is the undo.
    const QStringList lines = restoreByChooser(1, Qt::Key_Up);
    EXPECT_EQ(lines, QStringList({"03/12/2026 14.05   3 QSOs   Undo the last restore",
                                  "02/12/2026 20.30   2 QSOs   Last backup (log.mdb)"}));
    const QString undone = "Undoing the last restore puts back the logbook it replaced, as it was on 03/12/2026 14.05: "
                           "the restored logbook and every QSO entered or changed in it since are replaced.";
    EXPECT_EQ(dialogs.texts(),
              QStringList(
                  {QStringLiteral("Do you like to restore your data \n\nfrom %1 to %2 ?\n\n")
                           .arg(QDir::toNativeSeparators(beforeRestorePath(folder)), QDir::toNativeSeparators(folder))
                       + undone + "\n\n" + keptNote,
                   "Do you really like to restore your data ?\n\n" + undone, "You restored successfully your data!"}));
    EXPECT_EQ(dialogs.shown[0].byDefault, Answer::Cancel);
    EXPECT_EQ(dialogs.shown[1].byDefault, Answer::Cancel);
    EXPECT_EQ(session().log.count(), 3);
    logbook.reopen();
    // Looks for C03 itself, the QSO lost by the wrong restore, and not just for the right number
    // of rows.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE ruz = 'C03'"), 1);
    // The restored logbook it replaced is kept in turn: the undo can be undone.
    auto kept = db::Database::open(beforeRestorePath(folder), Settings::defaultPassword);
    EXPECT_EQ(kept->prepare("SELECT count(*) FROM LOG").firstInt(), 2);
}

TEST_F(BackupHistoryFixture, WithoutABackupTheUndoIsStillOfferedAndEscapeChangesNothing)
{
    const QString folder = logbook.folder();
    backupLogbook(folder, Settings::defaultPassword);
    logbook.addQso("C03", "7", "CW");
    logbook.closeDatabase();
    restoreLogbook(folder, Settings::defaultPassword);
    // Leaves the logbook kept by the restore as the only thing to offer. The chooser must open
    // even for this single line, with the undo selected.
    ASSERT_TRUE(QFile::remove(backupPath(folder)));
    logbook.reopen();
    start();
    main().openStatusViews();
    QStringList lines;
    whenTheChooserShows([&](BackupChooser& chooser) {
        for (int row = 0; row < backupList(chooser)->count(); ++row)
            lines << backupList(chooser)->item(row)->text();
        EXPECT_EQ(backupList(chooser)->currentRow(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    test::child<QAction>(main(), "restoreItem")->trigger();
    ASSERT_EQ(lines.size(), 1);
    // Only the end of the line is compared, because the file's time is that of the test run and
    // was not set by hand.
    EXPECT_TRUE(lines[0].endsWith("   3 QSOs   Undo the last restore")) << qPrintable(lines[0]);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 2);
}

// The backup is made and only its dated copy fails: the message says so, not
// that the earlier backup was kept.
TEST_F(BackupHistoryFixture, ABackupWhoseDatedCopyFailsSaysTheBackupWasMade)
{
    // Puts a folder where the record's staging file has to be written. The subfolder keeps it from
    // being empty, so a plain removal cannot clear it out of the way.
    ASSERT_TRUE(QDir().mkpath(datedCopiesRecordStagingPath(logbook.folder()) + "/occupied"));
    start();
    backupFromTheMenu();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].kind, ui::MessageKind::Error);
    EXPECT_EQ(dialogs.shown[1].text, "The backup " + backupPath(logbook.folder())
                                         + " was made, but its dated copy could not be kept: "
                                         + datedCopiesRecordStagingPath(logbook.folder()) + " cannot be written.");
    EXPECT_TRUE(datedCopies().isEmpty());
    // Opening the backup and counting its 2 QSOs confirms the message: the backup itself is
    // complete, though no dated copy exists.
    auto backup = test::openWithDefaultPassword(backupPath(logbook.folder()));
    EXPECT_EQ(backup->prepare("SELECT count(*) FROM LOG").firstInt(), 2);
}

// A writer killed on the backup left its journal: the restore tells of it.
TEST_F(BackupHistoryFixture, ARestoreTellsOfAJournalBesideTheBackupAndLeavesTheBackupAsItWasMade)
{
    const QString folder = logbook.folder();
    backupLogbook(folder, Settings::defaultPassword);  // 2 QSOs
    // Taken before the journal is left beside the backup, and compared at the end to prove that
    // the restore did not change a byte of it.
    const QByteArray backup = test::fileBytes(backupPath(folder));
    test::leaveJournalOfKilledWriter(backupPath(folder));
    logbook.addQso("C03", "7", "CW");
    start();
    main().openStatusViews();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    // No chooser is answered here: with the last backup as the only offer, the command goes
    // straight to its two questions. The third dialog is the result with the note on the journal.
    test::child<QAction>(main(), "restoreItem")->trigger();
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[2].text,
              "You restored successfully your data!\n\nThe journal " + backupPath(folder)
                  + "-journal"
                    " beside the backup was left by a program that was writing to the backup when it stopped. "
                    "It was not played back: the backup is the very file that was backed up, and it was "
                    "restored as it was made.");
    EXPECT_EQ(session().log.count(), 2);
    EXPECT_EQ(test::fileBytes(backupPath(folder)), backup);
}
