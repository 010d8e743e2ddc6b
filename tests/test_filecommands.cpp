/*
 * Drives the main window's file commands (delete a QSO, compact and repair, back up, restore,
 * change the password) and checks what the user is told and what is left on disk and in the
 * session. The fixture fills a small logbook and opens the main window on it. A test queues the
 * answers to the coming questions first, then triggers the menu action, and reads the recorded
 * dialogs afterwards. Row counts go through the test logbook's own connection, so a test calls
 * logbook.reopen() before counting once a command has put a new file in place. Commands that open
 * a modal window need their handler scheduled before the trigger.
 */
#include "bandtables.h"
#include "kit/programstart.h"
#include "logbookfiles.h"
#include "mainwindow/mainwindow.h"
#include "program/splashwindow.h"
#include "programfixture.h"
#include "mainwindow/logbookfilecommands.h"
#include "dialogs/passwordwindow.h"
#include "db/database.h"
#include "settings.h"
#include "fakekeyring.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::ProgramFixture;
using ruz::ui::Answer;

namespace {

// The question names the RUZ of the row the band view stands on. With an empty view that place
// stays blank, as the test on LOG433 shows.
const QString deleteQuestion = QStringLiteral("Going to delete this QSO with RUZ A01\nAre you sure ?");
const QString refreshQuestion = QStringLiteral(
    "After deleting one or more QSOs you need to refresh your data.\nDo you like to do it right now?\n"
    "If not, remember to do it by the button \"Refresh Data\"");

// Extends the program fixture with two QSOs, a recorder for program starts and helpers for the
// keyboard and the datasets.
class FileCommandsFixture : public ProgramFixture {
protected:
    // Id of the A01 row in LOG, so that a test can follow this very row rather than any row with
    // the same RUZ.
    qint64 a01 = 0;
    // One entry for each program start: the path first, then its arguments, for example {path,
    // "--data-dir", folder}.
    QList<QStringList> started;

    void SetUp() override
    {
        // A01 is the one CW QSO and shares band 14 with B02. Deleting it therefore leaves one row
        // in LOG14 and no QSO in LOGCW, and the delete tests count on both.
        a01 = logbook.addQso("A01", "14", "CW", "DL1AAA");
        logbook.addQso("B02", "14", "SSB", "DL2BBB");
        // The tests read LOG14 and LOGCW as well as LOG, so these tables must match the two new
        // rows before the window opens.
        rebuildBandAndModeTables(logbook.db());
        // Records the start instead of launching anything. The returned bool is what the program
        // takes as started or not started.
        ui::setProgramStarter([this](const QString& path, const QStringList& arguments) {
            started << (QStringList(path) << arguments);
            return path != "refuse";
        });
        // Comes last, so that the main window finds the rows, the rebuilt tables and the recorder
        // already in place.
        startAtTheMainWindow();
    }

    void TearDown() override
    {
        // The starter captured this fixture, so it is taken out before the fixture is destroyed; a
        // start after that would write into a list that no longer exists.
        ui::setProgramStarter({});
        ProgramFixture::TearDown();
    }


    // Counts over the test logbook's connection, not the session's. The result thus shows what
    // reached the file, not what a dataset holds.
    qint64 count(const QString& sql) { return logbook.countRows(sql); }

    // Free pages enough that a compaction is due after the next Delete: a
    // table filled with a few megabytes and dropped again.
    // Utility → Change password… from the keyboard; act runs on the window once it is up and
    // active, as under a window manager, and the window is closed after it if still open.
    // False when no password window showed.
    bool changePasswordByKeyboard(const std::function<void(PasswordWindow&)>& act)
    {
        // Set inside the timer's handler and read after the menu key returns, which is how the
        // caller learns that the window really came up.
        bool ran = false;
        QApplication::setActiveWindow(&main());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
        // Scheduled after the wait above and before the keys. The wait runs the event loop and
        // would fire the timer too early, while the key that opens the window returns only when
        // the window is closed, so the handler has to run from within the window's own event loop.
        QTimer::singleShot(0, [&] {
            // The cast gives null when no modal window is up and also when another kind is, such
            // as a message box; both are reported as a failure instead of being typed into.
            auto* window = qobject_cast<PasswordWindow*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no password window";
                return;
            }
            ran = true;
            // QApplication::focusWidget() is null while no window of the program is active, and
            // the tests send their keys to that widget.
            QApplication::setActiveWindow(window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            act(*window);
            // A window that act left open has to go, or the key click that opened it would not
            // come back and the test would hang.
            if (window->isVisible())
                window->close();
        });
        // Alt+U opens the menu by its mnemonic. The menu is a popup, so the second key is sent to
        // it and not to the main window.
        QTest::keyClick(&main(), Qt::Key_U, Qt::AltModifier);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        if (menu)
            QTest::keyClick(menu, Qt::Key_P);
        return ran;
    }

    // Dropping the table puts its pages on SQLite's free list and leaves them in the file. With
    // pages of 4096 bytes the 4000000 bytes make about 977 free pages. Call it before the delete,
    // since that is when the command decides about compacting.
    void leaveFreePages()
    {
        session().database().exec(
            "CREATE TABLE filler (x BLOB); INSERT INTO filler VALUES (zeroblob(4000000)); DROP TABLE filler");
    }

    // Every dataset of the logbook session is open again after the file work.
    void expectAllOpen()
    {
        // EXPECT rather than ASSERT, so one run names each dataset that stayed closed.
        for (db::TableDataset* dataset : session().datasetsInOpeningOrder())
            EXPECT_TRUE(dataset->isOpen()) << qPrintable(dataset->tableName());
    }
};

}  // namespace

// Cancel ends the delete after the first question: both rows stay and no refresh is offered, yet
// the confirmed list is still asked for once.
TEST_F(FileCommandsFixture, DeleteCancelledChangesNothingButShowsTheConfirmedList)
{
    main().openStatusViews();
    QSignalSpy confirmedList(&main(), &MainWindow::confirmedListWanted);
    // The answer must be queued before the trigger, because the question is put and answered while
    // trigger() runs.
    dialogs.answer(Answer::Cancel);
    test::child<QAction>(main(), "deleteQsoItem")->trigger();

    // ASSERT, because the lines below index the list and would read past its end if no dialog had
    // come.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, deleteQuestion);
    EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(dialogs.shown[0].buttons, ui::Buttons::YesCancel);
    EXPECT_EQ(count("SELECT count(*) FROM LOG"), 2);
    EXPECT_EQ(confirmedList.count(), 1);
}

// The full course of a delete: question, deletion, compaction, datasets open again on their former
// tables and filter, then the offer to refresh, declined here.
TEST_F(FileCommandsFixture, DeleteRemovesTheQsoCompactsReopensAndOffersTheRefresh)
{
    main().openStatusViews();
    leaveFreePages();
    // The filter hides A01 in the log dataset. The question still names A01, so the row comes from
    // the band view, and the filter has to survive the closing and reopening.
    session().log.setFilterText("ruz='B02'");
    // A leftover at the scratch path is the probe for compaction: it is gone when one ran and
    // still there when none did.
    QFile stale(compactionPath(logbook.folder()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QSignalSpy confirmedList(&main(), &MainWindow::confirmedListWanted);
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    test::child<QAction>(main(), "deleteQsoItem")->trigger();

    EXPECT_EQ(dialogs.texts(), QStringList({deleteQuestion, refreshQuestion}));
    // value(1) gives a default entry when there is no second dialog, so a missing question fails
    // the comparison instead of crashing the test.
    EXPECT_EQ(dialogs.shown.value(1).kind, ui::MessageKind::Confirmation);
    EXPECT_EQ(dialogs.shown.value(1).buttons, ui::Buttons::YesNo);
    logbook.reopen();  // the logbook was compacted: a new file
    // The row is looked up in LOG by id, and below in the band and mode tables by RUZ, since the
    // deletion has to reach all three.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM LOG WHERE id = %1").arg(a01)), 0);
    EXPECT_EQ(count("SELECT count(*) FROM LOG14 WHERE ruz = 'A01'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM LOG14"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM LOGCW WHERE ruz = '*'"), 1);  // its last row became the placeholder
    EXPECT_FALSE(QFileInfo::exists(compactionPath(logbook.folder())));
    expectAllOpen();
    EXPECT_EQ(session().modeDataset.tableName(), "LOGCW");
    EXPECT_EQ(session().bandDataset.tableName(), "LOG14");
    EXPECT_EQ(session().log.filterText(), "ruz='B02'");
    EXPECT_EQ(confirmedList.count(), 1);
}

// The same delete without leaveFreePages(): the few pages one QSO frees do not make a compaction
// due. The file is not replaced, so the counts need no reopen() here.
TEST_F(FileCommandsFixture, DeleteWithFewFreePagesLeavesTheFileUncompacted)
{
    main().openStatusViews();
    session().log.setFilterText("ruz='B02'");
    QFile stale(compactionPath(logbook.folder()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    test::child<QAction>(main(), "deleteQsoItem")->trigger();

    EXPECT_EQ(dialogs.texts(), QStringList({deleteQuestion, refreshQuestion}));
    EXPECT_TRUE(QFileInfo::exists(compactionPath(logbook.folder())));  // no compaction ran to clear it
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM LOG WHERE id = %1").arg(a01)), 0);
    EXPECT_EQ(count("SELECT count(*) FROM LOG14 WHERE ruz = 'A01'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM LOGCW WHERE ruz = '*'"), 1);
    // The open datasets show the deletion without the logbook being closed.
    expectAllOpen();
    EXPECT_EQ(session().modeDataset.tableName(), "LOGCW");
    // The one row left in LOGCW is the placeholder with RUZ '*'; the one left in LOG14 is B02.
    EXPECT_EQ(session().modeDataset.count(), 1);
    EXPECT_EQ(session().bandDataset.count(), 1);
    EXPECT_EQ(session().log.filterText(), "ruz='B02'");
    EXPECT_FALSE(program->hasEnded());
}

// Deleting and compacting are decided separately: with no row to delete, the free pages alone
// still lead to a compaction.
TEST_F(FileCommandsFixture, AnEmptyBandViewDeletesNothingButStillCompactsWhenDue)
{
    main().openStatusViews();
    leaveFreePages();
    // Both QSOs are on band 14, so the table LOG433 has no QSO to delete.
    session().bandDataset.switchTable("LOG433");
    QFile stale(compactionPath(logbook.folder()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    // An empty view offers no Delete; reached all the same, the command deletes nothing.
    test::child<QAction>(main(), "deleteQsoItem")->trigger();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Queued after the trigger that must show nothing, so these answers belong to the direct call
    // below.
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    // Called directly, because triggering the menu item has just been shown to do nothing on an
    // empty view.
    main().deleteSelectedQso();

    // The RUZ is blank here, which leaves a space just before the line break.
    EXPECT_EQ(dialogs.texts(), QStringList({"Going to delete this QSO with RUZ \nAre you sure ?", refreshQuestion}));
    EXPECT_FALSE(QFileInfo::exists(compactionPath(logbook.folder())));
    logbook.reopen();
    EXPECT_EQ(count("SELECT count(*) FROM LOG"), 2);
    expectAllOpen();
}

// The first Yes confirms the deletion, the second accepts the refresh, which opens a modal window.
TEST_F(FileCommandsFixture, YesToTheRefreshQuestionOpensTheRefreshWindow)
{
    main().openStatusViews();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    QString caption;
    // Set up before the trigger, because the refresh window holds trigger() until it is closed. If
    // no window came, caption would stay empty and the check below would fail.
    test::whenModal<QWidget>([&](QWidget& modal) {
        caption = modal.windowTitle();
        modal.close();
    });
    test::child<QAction>(main(), "deleteQsoItem")->trigger();
    EXPECT_EQ(caption, "Refresh data and recalculate score");
    EXPECT_EQ(dialogs.texts(), QStringList({deleteQuestion, refreshQuestion}));
}

// The deletion is finished before the compaction starts, so a compaction that fails costs no data:
// the user gets an error, the datasets open again and the refresh is still offered.
TEST_F(FileCommandsFixture, AFailedCompactionKeepsTheDeletionAndReconnects)
{
    main().openStatusViews();
    leaveFreePages();
    // This makes temp.mdb a directory with an entry in it, which neither a plain file removal nor
    // the removal of an empty directory gets out of the way.
    ASSERT_TRUE(QDir(logbook.folder()).mkpath("temp.mdb/occupied"));  // a scratch path that cannot be cleared
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    test::child<QAction>(main(), "deleteQsoItem")->trigger();

    // Two answers for three dialogs: the error in the middle is told, not asked.
    ASSERT_EQ(dialogs.shown.size(), 3) << qPrintable(dialogs.texts().join('\n'));
    EXPECT_EQ(dialogs.shown[1].kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.shown[1].text.startsWith(
        "The logbook could not be compacted; it is as it was, without the deleted QSO.\n"))
        << qPrintable(dialogs.shown[1].text);
    EXPECT_EQ(dialogs.shown[2].text, refreshQuestion);
    // Counted without reopen(), since the failed compaction left the logbook file in its place.
    EXPECT_EQ(count("SELECT count(*) FROM LOG"), 1);
    expectAllOpen();
    EXPECT_FALSE(program->hasEnded());
}

TEST_F(FileCommandsFixture, CompactAndRepairHandsTheLogbookToTablemendOnYes)
{
    const QString question = QStringLiteral("This function should be used only if you have serious problems with your "
                                            "database.\nDo you want to exit now?");
    // Any answer but Yes, Escape and the close box too, leaves everything as it was; Return says No.
    for (const Answer answer : {Answer::No, Answer::Closed}) {
        // Starts each round with an empty record, so that the texts compared below belong to this
        // answer alone.
        dialogs.shown.clear();
        dialogs.answer(answer);
        test::child<QAction>(main(), "compactItem")->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList(question));
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].buttons, ui::Buttons::YesNo);
        // The default button is No, so pressing Return by habit does not end the program.
        EXPECT_EQ(dialogs.shown[0].byDefault, Answer::No);
        EXPECT_TRUE(started.isEmpty());
        EXPECT_FALSE(program->hasEnded());
        expectAllOpen();
    }

    dialogs.answer(Answer::Yes);
    test::child<QAction>(main(), "compactItem")->trigger();
    // The tool may be absent where the tests run, and the fixture's starter would report success
    // all the same. Both outcomes are therefore accepted: a message and a running program without
    // the tool, a recorded start and an ended program with it.
    if (!QFileInfo(LogbookFileCommands::tablemendPath()).isExecutable()) {
        // Without the tool beside the program, it says so and runs on.
        EXPECT_TRUE(dialogs.texts().last().endsWith(" could not be started. RUZ keeps running."));
        expectAllOpen();
        return;
    }
    // Exactly one start, with the logbook's folder handed over as the data directory.
    EXPECT_EQ(started, QList<QStringList>({{LogbookFileCommands::tablemendPath(), "--data-dir", logbook.folder()}}));
    EXPECT_TRUE(program->hasEnded());
    // RUZ has let go of the logbook, so the tool does not work on a file the session still holds
    // open.
    EXPECT_FALSE(session().isConnected());
}

TEST_F(FileCommandsFixture, TablemendThatDoesNotStartIsToldAndRuzRunsOn)
{
    // Replaces the fixture's recorder with a starter that refuses, so the message is the same
    // whether or not the tool is there. TearDown takes this one out too.
    ui::setProgramStarter([](const QString&, const QStringList&) { return false; });
    dialogs.answer(Answer::Yes);
    test::child<QAction>(main(), "compactItem")->trigger();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text, QDir::toNativeSeparators(LogbookFileCommands::tablemendPath())
                                         + " could not be started. RUZ keeps running.");
    EXPECT_FALSE(program->hasEnded());
    expectAllOpen();
}

// Three rounds: too few QSOs, a question cancelled, and a backup that is made. The first two must
// not even create the backup folder.
TEST_F(FileCommandsFixture, BackupNeedsTwoQsosAsksAndKeepsTheDatasetsAsTheyWere)
{
    main().openStatusViews();
    // LOG holds two QSOs but this filter shows one, and the backup is refused: what counts is what
    // the dataset shows, not what the table holds.
    session().log.setFilterText("ruz='A01'");
    test::child<QAction>(main(), "backupItem")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList("Not enough data to backup!"));
    EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Plain);
    EXPECT_FALSE(QFileInfo::exists(backupFolder(logbook.folder())));

    session().log.setFilterText(QString());
    dialogs.shown.clear();
    dialogs.answer(Answer::Cancel);
    test::child<QAction>(main(), "backupItem")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList("Do you like really to backup your data ?"));
    EXPECT_FALSE(QFileInfo::exists(backupFolder(logbook.folder())));

    // This filter lets both QSOs through, which is enough for a backup, and still leaves a filter
    // text to be found again afterwards.
    session().log.setFilterText("ruz<>'C03'");
    // A table other than the LOG14 the other tests find there, so that falling back to the usual
    // one would be noticed.
    session().bandDataset.switchTable("LOG7");
    dialogs.shown.clear();
    dialogs.answer(Answer::Yes);
    test::child<QAction>(main(), "backupItem")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList({"Do you like really to backup your data ?",
                                            "Backup has been successfully done in ..\\Backup Directory!"}));
    EXPECT_EQ(dialogs.shown[1].kind, ui::MessageKind::Plain);
    EXPECT_TRUE(QFileInfo::exists(backupPath(logbook.folder())));
    expectAllOpen();
    EXPECT_EQ(session().log.filterText(), "ruz<>'C03'");
    EXPECT_TRUE(session().log.isFiltered());
    EXPECT_EQ(session().bandDataset.tableName(), "LOG7");
}

// Covers a restore without a backup, one stopped at the second question and one carried out.
TEST_F(FileCommandsFixture, RestoreAsksTwiceNamingTheFoldersAndPutsTheBackupBack)
{
    main().openStatusViews();
    test::child<QAction>(main(), "restoreItem")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList("No data to restore!"));

    dialogs.answer(Answer::Yes);
    test::child<QAction>(main(), "backupItem")->trigger();
    // With C03 the logbook has three QSOs and the backup two, so the row count tells which of them
    // is in place.
    logbook.addQso("C03", "7", "CW");  // after the backup
    const QString first = QStringLiteral("Do you like to restore your data \n\nfrom %1 to %2 ?\n\n"
                                         "You will loose data from the last backup !")
                              .arg(QDir::toNativeSeparators(backupFolder(logbook.folder())),
                                   QDir::toNativeSeparators(logbook.folder()));
    const QString second = QStringLiteral(
        "Do you really like to restore your data ?\n\nYou will loose data from the last backup !");

    dialogs.shown.clear();
    // Yes to the first question is not enough; Cancel at the second must leave the three QSOs
    // alone.
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Cancel);
    test::child<QAction>(main(), "restoreItem")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList({first, second}));
    // Return alone replaces nothing.
    EXPECT_EQ(dialogs.shown[0].byDefault, Answer::Cancel);
    EXPECT_EQ(dialogs.shown[1].byDefault, Answer::Cancel);
    EXPECT_EQ(count("SELECT count(*) FROM LOG"), 3);

    dialogs.shown.clear();
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    test::child<QAction>(main(), "restoreItem")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList({first, second, "You restored successfully your data!"}));
    // The restore put another file in place, so the test's connection is opened anew before it
    // counts two rows.
    logbook.reopen();
    EXPECT_EQ(count("SELECT count(*) FROM LOG"), 2);
    expectAllOpen();
    // The session's own dataset must show the restored rows as well, not just the file.
    EXPECT_EQ(session().log.count(), 2);
}

// Utility > Change password… from the keyboard: a wrong old password is told
// and taken again, the new one typed and pasted, Return changes; the logbook
// and its backup get the new key, ruz.ini keeps it, and RUZ works on.
TEST_F(FileCommandsFixture, ChangePasswordFromTheKeyboardRekeysTheLogbookAndItsBackup)
{
    main().openStatusViews();
    dialogs.answer(Answer::Yes);
    test::child<QAction>(main(), "backupItem")->trigger();  // a backup to re-key too
    ASSERT_TRUE(QFileInfo::exists(backupPath(logbook.folder()))) << qPrintable(dialogs.texts().join('|'));
    dialogs.shown.clear();
    const QString newPassword = QStringLiteral("Neues Pass-Wort 9");
    // ASSERT, because the checks below mean nothing if the window never came up.
    ASSERT_TRUE(changePasswordByKeyboard([&](PasswordWindow& window) {
        EXPECT_EQ(window.windowTitle(), "Change password");
        EXPECT_EQ(QApplication::focusWidget(), test::child<QLineEdit>(window, "oldPassword"));
        QTest::keyClicks(QApplication::focusWidget(), "wrong");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), newPassword);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), newPassword);
        // Return in the last field submits without a Tab to the button. The wrong old password
        // keeps the window open and puts the focus back into the first field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dialogs.texts(), QStringList("The old password is not the logbook's."));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), test::child<QLineEdit>(window, "oldPassword"));
        QTest::keyClicks(QApplication::focusWidget(), Settings::defaultPassword);  // over the selected wrong one
        // Two Tabs pass over the new password, which kept its text after the refusal, to the field
        // that repeats it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), test::child<QLineEdit>(window, "newPasswordAgain"));
        // Selects the text already there, so that the paste replaces it. Appended, the repetition
        // would no longer equal the new password.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(newPassword);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    EXPECT_EQ(dialogs.texts(), QStringList({"The old password is not the logbook's.",
                                            "The password was changed; the backups have it too."}));
    // Settings are read afresh from the folder, so this checks what was stored and not what the
    // session remembers.
    EXPECT_EQ(Settings(logbook.folder(), Settings::Missing::LeaveAlone).password(), newPassword);
    // The logbook and the backup are each opened with the new password, which shows that both were
    // re-keyed.
    for (const QString& file : {logbookPath(logbook.folder()), backupPath(logbook.folder())})
        EXPECT_NO_THROW(db::Database::open(file, newPassword, db::Database::Access::Read)) << qPrintable(file);
    expectAllOpen();
    EXPECT_EQ(session().password(), newPassword);
    EXPECT_EQ(session().log.count(), 2);
}

// A change that fails once the logbook has another key (here an earlier change,
// cut short, is finished first and the old password typed no longer fits):
// the failure is told, and RUZ opens the logbook again with the key it has now.
TEST_F(FileCommandsFixture, AFailedChangeOfThePasswordLeavesRuzWorkingOnTheLogbook)
{
    const QString earlier = QStringLiteral("Erstes Wort 1");
    // Notes a new password without re-keying the logbook, the state a change leaves behind when it
    // is cut short.
    ASSERT_TRUE(Settings(logbook.folder(), Settings::Missing::LeaveAlone).noteNewPassword(earlier));
    ASSERT_TRUE(changePasswordByKeyboard([&](PasswordWindow&) {
        // This password still fits when it is typed. Finishing the earlier change first makes it
        // the wrong one.
        QTest::keyClicks(QApplication::focusWidget(), Settings::defaultPassword);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "Zweites Wort 2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "Zweites Wort 2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.first().kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.texts().first().startsWith("The password could not be changed."))
        << qPrintable(dialogs.texts().join('|'));
    EXPECT_FALSE(program->hasEnded());
    // Neither the default nor the second password holds now: session and settings both have the
    // key from the earlier change.
    EXPECT_EQ(session().password(), earlier);
    EXPECT_EQ(Settings(logbook.folder(), Settings::Missing::LeaveAlone).password(), earlier);
    expectAllOpen();
    EXPECT_EQ(session().log.count(), 2);
}

// Utility > Change password… with a desktop keyring that answers: Tab reaches
// "Keep the password in the desktop keyring", Space ticks it, Return changes;
// the keyring keeps the new password and ruz.ini none.
TEST_F(FileCommandsFixture, ChangePasswordTickedKeepsItInTheDesktopKeyring)
{
    // Created before the window opens, since the tick box is enabled or disabled by whether a
    // keyring answers.
    test::FakeKeyring keyring;
    const QString newPassword = QStringLiteral("Schluessel-Bund 5");
    ASSERT_TRUE(changePasswordByKeyboard([&](PasswordWindow& window) {
        auto* inKeyring = test::child<QCheckBox>(window, "inKeyring");
        EXPECT_EQ(inKeyring->text(), "&Keep the password in the desktop keyring");
        EXPECT_TRUE(inKeyring->isEnabled());
        EXPECT_FALSE(inKeyring->isChecked());
        QTest::keyClicks(QApplication::focusWidget(), Settings::defaultPassword);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), newPassword);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), newPassword);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), inKeyring);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(inKeyring->isChecked());
        // Return changes the password from the tick box too; the focus need not be on the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    EXPECT_EQ(dialogs.texts(), QStringList("The password was changed; the backups have it too."));
    // The whole map is compared: one secret, filed under the logbook's folder, and nothing
    // besides.
    EXPECT_EQ(keyring.secrets, (std::map<QString, QString>{{logbook.folder(), newPassword}}));
    QFile ini(settingsPath(logbook.folder()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // Searches the raw bytes of the settings file, so a password would be found under whatever key
    // it stood. The old one must be gone as well.
    EXPECT_FALSE(text.contains(newPassword.toUtf8()));
    EXPECT_FALSE(text.contains(Settings::defaultPassword.toUtf8()));
    // The file has no password any more, yet Settings still gives the new one, which it gets
    // through the keyring.
    EXPECT_EQ(Settings(logbook.folder(), Settings::Missing::LeaveAlone).password(), newPassword);
    EXPECT_NO_THROW(db::Database::open(logbookPath(logbook.folder()), newPassword, db::Database::Access::Read));
    EXPECT_EQ(session().password(), newPassword);
    EXPECT_EQ(session().log.count(), 2);
}

// Without a keyring that answers, the tick box cannot be ticked: Tab passes it by.
TEST_F(FileCommandsFixture, ChangePasswordWithoutAKeyringOffersNone)
{
    // Two cases with the same outcome: no fake keyring at all, and one that is there but does not
    // answer.
    for (const bool keyringThere : {false, true}) {
        // The optional limits the fake keyring to the second round and removes it at the end of
        // that round.
        std::optional<test::FakeKeyring> keyring;
        if (keyringThere) {
            keyring.emplace();
            keyring->answers = false;
        }
        ASSERT_TRUE(changePasswordByKeyboard([&](PasswordWindow& window) {
            EXPECT_FALSE(test::child<QCheckBox>(window, "inKeyring")->isEnabled());
            // From the old password the Tabs go to the new one, its repetition and then the
            // button. An enabled tick box would have caught the third.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), test::child<QPushButton>(window, "changeButton"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(Settings(logbook.folder(), Settings::Missing::LeaveAlone).password(), Settings::defaultPassword);
}

// Escape leaves everything as it was; the window is closed by its close box as well.
TEST_F(FileCommandsFixture, ChangePasswordCancelledChangesNothing)
{
    for (const bool byEscape : {true, false}) {
        // The window is built directly, with a callback that fails the test when it is called, so
        // a change attempted on the way out is noticed. It is shown without a modal loop, hence no
        // timer.
        PasswordWindow window(session().password(), [](const QString&, const QString&) {
            ADD_FAILURE() << "changed";
            return false;
        });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QLineEdit* oldPassword = test::child<QLineEdit>(window, "oldPassword");
        QTest::keyClicks(oldPassword, Settings::defaultPassword);
        if (byEscape)
            QTest::keyClick(oldPassword, Qt::Key_Escape);
        else
            window.close();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(Settings(logbook.folder(), Settings::Missing::LeaveAlone).password(), Settings::defaultPassword);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Deleting an FT8 QSO from its band's view: the mode dataset stays on its
// table (FT8 has none), with the compaction and without.
TEST_F(FileCommandsFixture, DeletingAQsoInABandOnlyModeKeepsTheModeDatasetOnItsTable)
{
    // Changes LOG alone; the rebuild after it brings the band and mode tables into line with the
    // new mode.
    logbook.db().exec(QStringLiteral("UPDATE LOG SET modo = 'FT8' WHERE id = %1").arg(a01));
    rebuildBandAndModeTables(logbook.db());
    for (const bool compacting : {false, true}) {
        SCOPED_TRACE(compacting);
        if (compacting) {
            // The first round deleted its A01, so the second needs a new one to delete.
            logbook.addQso("A01", "14", "FT8", "DL1CCC");
            rebuildBandAndModeTables(logbook.db());
        }
        main().openStatusViews();
        session().modeDataset.switchTable("LOGSSB");
        // The rows were written over the test's connection, so the session's datasets have to read
        // them again before the delete.
        session().refreshOpenDatasets();
        if (compacting)
            leaveFreePages();
        dialogs.shown.clear();
        dialogs.answer(Answer::Yes);
        dialogs.answer(Answer::No);
        test::child<QAction>(main(), "deleteQsoItem")->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList({deleteQuestion, refreshQuestion}));
        if (compacting)
            logbook.reopen();
        // Looked up by RUZ and not by a01, because the QSO of the second round has another id.
        EXPECT_EQ(count("SELECT count(*) FROM LOG WHERE ruz = 'A01'"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM LOG14 WHERE ruz = 'A01'"), 0);
        expectAllOpen();
        EXPECT_EQ(session().modeDataset.tableName(), "LOGSSB");
        EXPECT_FALSE(program->hasEnded());
    }
}
