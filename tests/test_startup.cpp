/*
 * Checks how RUZ comes up, from the choice of the logbook folder to the first window the user
 * works in. The tests on the Startup suite call logbookFolder, LogbookLock and prepareLogbook
 * directly on scratch folders, where prepareLogbook takes the lock it is handed and gives nullopt
 * when the start may go on, 0 after the user's No and 1 after a refusal. The StartFixture tests
 * run a whole Program and follow it from the splash window to the user data or main window.
 * Messages land in a ScriptedDialogs, so an answer has to be queued before the call that asks for
 * it.
 */
#include "views/detailwindow.h"
#include "program/splashwindow.h"
#include "kit/startup.h"
#include "dialogs/userdatawindow.h"
#include "kit/dbgrid.h"
#include "db/database.h"
#include "fakekeyring.h"
#include "logbookfiles.h"
#include "logbooklock.h"
#include "passwordchange.h"
#include "schema.h"
#include "mainwindow/mainwindow.h"
#include "ordinaryuser.h"
#include "programfixture.h"
#include "settings.h"
#include "windowtest.h"

#include <QPlainTextEdit>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>

using namespace ruz;
using ruz::test::ProgramFixture;
using ruz::test::ScriptedDialogs;

// Uses the overload that takes the environment as a value, so the variables of the process running
// the tests have no say in the result.
TEST(Startup, LogbookFolderIsChosenByDataDirThenVariableThenPortableCopyThenUserDataFolder)
{
    QTemporaryDir programs;
    const QString portable = programs.filePath("portable");  // log.mdb beside the program
    const QString plain = programs.filePath("plain");
    ASSERT_TRUE(QDir().mkpath(portable) && QDir().mkpath(plain));
    // The file stays empty: its presence beside the program is enough to make the copy a portable
    // one.
    QFile mdb(portable + "/log.mdb");
    ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
    mdb.close();
    // A relative --data-dir is resolved against the working directory, so the expected path is
    // built from it: log/./book becomes the working directory plus /log/book.
    const QString here = QDir::currentPath();

    // An empty ruzDataDir, xdgDataHome or programFolder means that this source offers nothing and
    // the next one is asked.
    struct Case {
        QStringList arguments;
        QString ruzDataDir, xdgDataHome, programFolder, expected;
    };
    // The cases go down the order of precedence. Where a higher source wins, the lower ones are
    // filled as well, so a swapped order shows up as a wrong folder.
    const Case cases[] = {
        // --data-dir wins over everything, and is made absolute and clean.
        {{"ruz", "--data-dir", "/home/dl1abc/log"}, "/srv/env", "/xdg", portable, "/home/dl1abc/log"},
        {{"ruz", "--data-dir=/srv/log/"}, "", "", plain, "/srv/log"},
        {{"ruz", "--data-dir", "log/./book"}, "/srv/env", "", plain, here + "/log/book"},
        // An empty --data-dir or RUZ_DATA_DIR says nothing.
        {{"ruz", "--data-dir="}, "/srv/env", "", plain, "/srv/env"},
        {{"ruz"}, "/srv/env/", "/xdg", portable, "/srv/env"},
        {{"ruz"}, "", "/xdg", portable, portable},
        {{"tablemend", "--unknown"}, "", "/xdg", portable, portable},
        // Otherwise the user's data folder, XDG_DATA_HOME only when absolute.
        {{"ruz"}, "", "/xdg", plain, "/xdg/ruz"},
        {{"ruz"}, "", "/xdg/share/", plain, "/xdg/share/ruz"},
        {{"ruz"}, "", "", plain, "/home/dl1abc/.local/share/ruz"},
        {{"ruz"}, "", "relative/share", plain, "/home/dl1abc/.local/share/ruz"},
        {{"ruz"}, "", "", "", "/home/dl1abc/.local/share/ruz"},
    };
    for (const Case& c : cases) {
        // The fields are set by position: RUZ_DATA_DIR, XDG_DATA_HOME, then the home folder that
        // the last fallback is built on.
        const FolderEnvironment environment{c.ruzDataDir, c.xdgDataHome, "/home/dl1abc"};
        // The cases share this one line, so the message spells out the inputs to tell which of
        // them failed.
        EXPECT_EQ(logbookFolder(c.arguments, environment, c.programFolder), c.expected)
            << c.arguments.join(' ').toStdString() << " RUZ_DATA_DIR=" << c.ruzDataDir.toStdString()
            << " XDG_DATA_HOME=" << c.xdgDataHome.toStdString() << " program in " << c.programFolder.toStdString();
    }
}

// The variables belong to the whole process. They are unset again on the way, or later tests in
// the same run would find their logbook folder in them.
TEST(Startup, FolderEnvironmentIsReadFromTheProcess)
{
    qputenv("RUZ_DATA_DIR", "/srv/ruz");
    qputenv("XDG_DATA_HOME", "/home/dl1abc/data");
    const FolderEnvironment environment = FolderEnvironment::current();
    EXPECT_EQ(environment.ruzDataDir, "/srv/ruz");
    EXPECT_EQ(environment.xdgDataHome, "/home/dl1abc/data");
    EXPECT_EQ(environment.home, QDir::homePath());
    // This overload takes no environment and reads the process's own.
    EXPECT_EQ(logbookFolder({"ruz"}, "/opt/ruz/bin"), "/srv/ruz");
    qunsetenv("RUZ_DATA_DIR");
    // With RUZ_DATA_DIR gone the next source decides: no log.mdb lies in the program folder, so
    // /home/dl1abc/data gets /ruz appended.
    EXPECT_EQ(logbookFolder({"ruz"}, "/opt/ruz/bin"), "/home/dl1abc/data/ruz");
    qunsetenv("XDG_DATA_HOME");
}

TEST(Startup, MissingLogbookIsCreatedOnlyWhenTheUserSaysYes)
{
    QTemporaryDir parent;
    // Neither new nor new/logbook exists yet, so a Yes has to create both levels.
    const QString folder = parent.filePath("new/logbook");
    {
        // The block ends the first attempt, its dialogs and its lock, before the second one begins
        // on the same folder.
        ScriptedDialogs dialogs;
        dialogs.answer(ui::Answer::No);
        LogbookLock lock(folder);
        // A declined offer is no failure, hence exit code 0 and not 1.
        EXPECT_EQ(prepareLogbook(folder, lock), 0);
        EXPECT_FALSE(QFile::exists(folder));  // nothing written before Yes
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].buttons, ui::Buttons::YesNo);
        EXPECT_TRUE(dialogs.shown[0].text.contains(logbookPath(folder)));
    }
    ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Yes);
    LogbookLock lock(folder);
    // nullopt means that there is no exit code: the start goes on.
    EXPECT_EQ(prepareLogbook(folder, lock), std::nullopt);
    EXPECT_TRUE(QFile::exists(logbookPath(folder)));
}

// Two LogbookLock objects on one folder stand for two programs; the second is refused although
// both live in the same process.
TEST(Startup, SecondProgramOnTheSameLogbookIsRefused)
{
    test::TestLogbook logbook;
    LogbookLock first(logbook.folder());
    ASSERT_EQ(first.tryLock(), LogbookLock::Outcome::Taken);
    ScriptedDialogs dialogs;
    LogbookLock second(logbook.folder());
    // The lock is handed over untaken, since prepareLogbook tries it itself and turns the failure
    // into a message and exit code 1.
    EXPECT_EQ(prepareLogbook(logbook.folder(), second), 1);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains("Only one program may work on a logbook at a time."));
}

TEST(Startup, TheStartRemovesTheScratchFilesOfKilledRunsOnceItHoldsTheLock)
{
    test::TestLogbook logbook;
    const QDir folder(logbook.folder());
    ASSERT_TRUE(folder.mkdir("backup"));
    // The list covers the logbook folder and its backup folder, since scratch files are left in
    // both.
    const QStringList leftovers{"temp.mdb", "log.mdb.new", "log.mdb.restore", "backup/log.mdb.new",
                                "backup/log-before-restore.mdb.new"};
    for (const QString& leftover : leftovers)
        test::writeFileBytes(folder.filePath(leftover), "left by a killed run");
    // Lives across both attempts, so that the refusal of the first one is caught here too.
    ScriptedDialogs dialogs;
    {
        // Not while another program holds the logbook: it may be writing them.
        LogbookLock first(logbook.folder());
        ASSERT_EQ(first.tryLock(), LogbookLock::Outcome::Taken);
        LogbookLock second(logbook.folder());
        EXPECT_EQ(prepareLogbook(logbook.folder(), second), 1);
        // The refused start must leave the files alone; removing them before the lock is held
        // could destroy what the other program is writing.
        for (const QString& leftover : leftovers)
            EXPECT_TRUE(QFile::exists(folder.filePath(leftover))) << qPrintable(leftover);
    }
    // The first lock ended with the block above, so this attempt gets the logbook and may clear
    // up.
    LogbookLock lock(logbook.folder());
    EXPECT_EQ(prepareLogbook(logbook.folder(), lock), std::nullopt);
    for (const QString& leftover : leftovers)
        EXPECT_FALSE(QFile::exists(folder.filePath(leftover))) << qPrintable(leftover);
    // The clearing goes by name: log.mdb.new and log.mdb.restore go, log.mdb itself stays.
    EXPECT_TRUE(QFile::exists(logbook.path()));
}

// Runs the same start twice. The first narrows the permissions and says so, the second finds them
// narrow and stays silent.
TEST(Startup, ALogbookOthersCouldReadIsMadeTheOwnersAloneAndToldOnce)
{
    test::TestLogbook logbook;
    ASSERT_EQ(::chmod(QFile::encodeName(logbook.folder()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(logbook.path()).constData(), 0644), 0);
    // Masks off the file type bits: a regular file with st_mode 0100644 gives 0644. The zeroed
    // status makes a failed stat come out as 0, which matches neither expected mode.
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        ::stat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & 0777;
    };
    for (const bool first : {true, false}) {
        ScriptedDialogs dialogs;
        LogbookLock lock(logbook.folder());
        EXPECT_EQ(prepareLogbook(logbook.folder(), lock), std::nullopt);
        // The expected list is empty in the second round, so a repeated notice fails the
        // comparison as much as a missing first one.
        const QStringList told = first ? QStringList{"Other users of this computer could read the logbook in "
                                                     + logbook.folder()
                                                     + ". Its folder and files are now kept for you alone."}
                                       : QStringList{};
        EXPECT_EQ(dialogs.texts(), told);
        // The EXPECT above does not end the test on failure, so the list is checked again before
        // its first element is read.
        if (first && !dialogs.shown.isEmpty()) {
            EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Plain);
        }
        EXPECT_EQ(modeOf(logbook.folder()), 0700u);
        EXPECT_EQ(modeOf(logbook.path()), 0600u);
    }
}

// A password change a kill ended is finished at the start, before the logbook is opened.
TEST(Startup, APasswordChangeAKillEndedIsFinishedFirst)
{
    test::TestLogbook logbook;
    // The test's own connection has to go first, because finishing the change gives the file a new
    // password.
    logbook.closeDatabase();
    const QString newPassword = QStringLiteral("Nach dem Absturz");
    // The temporary QSettings writes its value out when it is destroyed at the end of this
    // statement. The result is the state after a kill: the new password is noted in the settings,
    // but the logbook still opens with the old one.
    QSettings(settingsPath(logbook.folder()), QSettings::IniFormat).setValue("database/newPassword", newPassword);
    // Keeps the notice about files others could read out of this test, which expects no message at
    // all.
    ASSERT_EQ(::chmod(QFile::encodeName(settingsPath(logbook.folder())).constData(), 0600), 0);
    ScriptedDialogs dialogs;
    LogbookLock lock(logbook.folder());
    EXPECT_EQ(prepareLogbook(logbook.folder(), lock), std::nullopt);
    EXPECT_EQ(dialogs.texts(), QStringList());
    // The noted password has moved into the place of the current one, and the note is gone, so the
    // next start has nothing left to finish.
    EXPECT_EQ(Settings(logbook.folder(), Settings::Missing::LeaveAlone).password(), newPassword);
    EXPECT_EQ(Settings(logbook.folder(), Settings::Missing::LeaveAlone).newPassword(), QString());
    // The settings alone would not prove it: opening with the new password shows that the file
    // itself was changed too.
    EXPECT_NO_THROW(db::Database::open(logbook.path(), newPassword));
}

// A password kept in a desktop keyring that does not answer: RUZ says so and
// does not start, and looks for the password nowhere else.
TEST(Startup, AKeyringThatDoesNotAnswerIsToldAndRuzDoesNotStart)
{
    test::TestLogbook logbook;
    logbook.closeDatabase();
    test::FakeKeyring keyring;
    Settings{logbook.folder()};
    // Old and new password are the same, so what changes is the place where it is kept.
    changePassword(logbook.folder(), Settings::defaultPassword, Settings::defaultPassword, PasswordPlace::Keyring);
    // Silenced only now, because moving the password into the keyring needs one that answers.
    keyring.answers = false;
    QFile ini(settingsPath(logbook.folder()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Taken after the move and before the start, so the comparison below covers just what
    // prepareLogbook does.
    const QByteArray before = ini.readAll();
    ini.close();
    ScriptedDialogs dialogs;
    LogbookLock lock(logbook.folder());
    EXPECT_EQ(prepareLogbook(logbook.folder(), lock), 1);
    EXPECT_EQ(dialogs.texts(),
              QStringList("The password of the logbook in " + logbook.folder()
                          + " is kept in the desktop keyring, "
                            "which does not answer ("
                          + test::FakeKeyring::silence
                          + "). The logbook is not opened: "
                            "unlock the keyring and try again, or keep the password in ruz.ini with: ruzdb password "
                          + logbook.folder() + " --ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // A refused start must not write to the settings file, for instance by putting a password back
    // into it.
    EXPECT_EQ(ini.readAll(), before);
    EXPECT_FALSE(before.contains(Settings::defaultPassword.toUtf8()));
}

// An empty lock file names no holder, so nobody would ever release it; without the takeover the
// logbook would stay shut.
TEST(Startup, ALockFileItsProgramDiedBeforeWritingIsTakenOver)
{
    // What a program killed between making its lock file and writing it leaves: an empty file.
    test::TestLogbook logbook;
    const QString lockFile = QDir(logbook.folder()).filePath("ruz.lock");
    test::writeFileBytes(lockFile, QByteArray());
    {
        QFile file(lockFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Sets the file's age to a minute, so it does not look like a lock file that a program has
        // made just now and is about to fill.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    LogbookLock lock(logbook.folder());
    EXPECT_EQ(lock.tryLock(), LogbookLock::Outcome::Taken);
    // A written lock of a living program still stands.
    LogbookLock second(logbook.folder());
    // The takeover must not go too far: the lock just taken has its content and a living holder,
    // so it is respected.
    EXPECT_EQ(second.tryLock(), LogbookLock::Outcome::HeldByAnother);
}

TEST(Startup, FolderThatCannotBeWrittenIsNamedAsTheReason)
{
    test::TestLogbook logbook;
    logbook.closeDatabase();
    // The start runs as another user below, who must be able to read the logbook and enter the
    // folder. Mode 0555 then takes away the right to write there, and nothing else.
    ASSERT_EQ(chmod(QFile::encodeName(logbook.path()).constData(), 0644), 0);
    ASSERT_EQ(chmod(QFile::encodeName(logbook.folder()).constData(), 0555), 0);
    const QString expected = "The logbook folder " + logbook.folder()
                             + " cannot be written: the folder or its drive is read-only, or you may not write there.";
    // The superuser may write into a 0555 folder, so the body runs as an ordinary user. Its result
    // comes back as a bare exit code, which is why it returns numbers instead of using EXPECT.
    const int outcome = test::exitCodeAsOrdinaryUser([&] {
        ScriptedDialogs dialogs;
        LogbookLock lock(logbook.folder());
        if (prepareLogbook(logbook.folder(), lock) != 1 || dialogs.shown.size() != 1)
            return 2;
        if (dialogs.shown[0].text != expected) {
            std::fprintf(stderr, "shown: %s\n", qPrintable(dialogs.shown[0].text));
            return 1;
        }
        return 0;
    });
    // Gives the owner the write permission back, without which the files in the folder could not
    // be deleted when the scratch logbook goes.
    chmod(QFile::encodeName(logbook.folder()).constData(), 0755);
    EXPECT_EQ(outcome, 0) << "1: another message (printed above), 2: not refused, 100: no user to become";
}

// The same rule for two causes: start() returns false after one message that names the file, and
// the file's bytes stay as they were.
TEST(Startup, WrongPasswordOrDamagedFileEndsWithAMessageAndLeavesTheFile)
{
    test::TestLogbook logbook;
    logbook.closeDatabase();
    const QByteArray original = test::fileBytes(logbook.path());
    {
        ScriptedDialogs dialogs;
        QFile ini(settingsPath(logbook.folder()));
        // WriteOnly empties the file first, so the wrong password is the only setting left in it.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[database]\npassword=not the one\n");
        ini.close();
        Program wrong(logbook.folder(), Settings(logbook.folder()));
        EXPECT_FALSE(wrong.start());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Error);
        EXPECT_TRUE(dialogs.shown[0].text.contains(logbook.path()));
        EXPECT_TRUE(dialogs.shown[0].text.contains("password is wrong"));
        EXPECT_EQ(test::fileBytes(logbook.path()), original);
    }
    // Takes the wrong password away; otherwise the second half would fail because of it and not
    // because of the damage.
    QFile::remove(settingsPath(logbook.folder()));
    QFile damaged(logbook.path());
    // ReadWrite keeps the rest of the file, where WriteOnly would cut it to nothing. Bytes 100 to
    // 399 are overwritten and the length stays.
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.seek(100);  // inside the first page, which every open reads
    damaged.write(QByteArray(300, '\x5a'));
    damaged.close();
    const QByteArray broken = test::fileBytes(logbook.path());
    ScriptedDialogs dialogs;
    Program program(logbook.folder(), Settings(logbook.folder()));
    EXPECT_FALSE(program.start());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(logbook.path()));
    EXPECT_EQ(test::fileBytes(logbook.path()), broken);
}

// Adds nothing to ProgramFixture but a suite name for these tests.
class StartFixture : public ProgramFixture {};

// A fresh logbook has no callsign yet, which is why Enter on the splash leads to the user data
// first and not to the main window.
TEST_F(StartFixture, FirstStartLeadsThroughUserDataToTheMainWindow)
{
    startProgram();
    EXPECT_TRUE(program->splash().isVisible());
    EXPECT_FALSE(program->mainWindow().isVisible());
    EXPECT_FALSE(program->detail().isVisible());
    program->splash().enterButton()->click();
    EXPECT_FALSE(program->splash().isVisible());
    EXPECT_TRUE(program->userData().isVisible());
    EXPECT_FALSE(program->userData().isModal());
    EXPECT_FALSE(program->mainWindow().isVisible());

    UserDataWindow& userData = program->userData();
    userData.activateWindow();
    // Key events below go to the focused widget, and QApplication::focusWidget() is null until a
    // window of the program is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&userData));

    // Escape and the close box run the closing check, as "Save and exit" does: the
    // window stays in front, the main window stays away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(userData.isVisible());
    EXPECT_TRUE(test::child<QLabel>(userData, "notice")->isVisible());
    EXPECT_FALSE(program->mainWindow().isVisible());
    userData.close();
    EXPECT_TRUE(userData.isVisible());
    EXPECT_TRUE(test::child<QLabel>(userData, "notice")->isVisible());
    EXPECT_FALSE(program->mainWindow().isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &userData);

    // Filled from the keyboard, Tab after each input; then past the award
    // manager's address to "Save and exit", which Space presses.
    for (const char* text :
         {"dl1abc", "OM", "anna", "schmidt", "hauptstr. 1", "bonn", "53111", "nw", "GERMANY", "jo30", "a@b.de"}) {
        // The texts are matched to the inputs by the tab order alone. Moving an input in that
        // order puts the later texts into the wrong fields.
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), test::child<QPlainTextEdit>(userData, "AwardManager"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // past the award manager's address, which is no must
    ASSERT_EQ(QApplication::focusWidget(), test::child<QPushButton>(userData, "saveButton"));
    QTest::keyClick(test::child<QPushButton>(userData, "saveButton"), Qt::Key_Space);
    EXPECT_FALSE(userData.isVisible());
    EXPECT_TRUE(program->mainWindow().isVisible());
    // Callsign and name were typed in small letters and are stored in capitals, while the e-mail
    // address stays as typed.
    EXPECT_EQ(logbook.firstRow("SELECT CALL, NOME, stato, EMAIL FROM INFO"), "DL1ABC ANNA GERMANY a@b.de");
}

TEST_F(StartFixture, WithACallsignEnterShowsTheMainWindow)
{
    // The counterpart of the first start: with a callsign in the logbook the user data window is
    // passed over.
    startAtTheMainWindow();
    EXPECT_TRUE(program->mainWindow().isVisible());
    EXPECT_FALSE(program->userData().isVisible());
}

TEST_F(StartFixture, ReturnOnTheFocusedEnterButtonShowsTheMainWindow)
{
    setCallsign("DL1ABC");
    startProgram();
    SplashWindow& splash = program->splash();
    splash.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    // Return is tested on the button with the focus, so the focus is set here and not left to the
    // window's default.
    splash.enterButton()->setFocus();
    QTest::keyClick(splash.enterButton(), Qt::Key_Return);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(program->mainWindow().isVisible());
}

TEST_F(StartFixture, DatasetsAreOpenOnTheirTablesAndTheSoundFlagFollowsInfo)
{
    // Written before the start, since the session takes the flag from INFO when the program opens
    // the logbook.
    logbook.db().exec("UPDATE INFO SET sound = 0");
    startProgram();
    for (db::TableDataset* dataset : session().datasetsInOpeningOrder())
        EXPECT_TRUE(dataset->isOpen()) << qPrintable(dataset->tableName());
    EXPECT_EQ(session().bandDataset.table().name, "LOG14");
    EXPECT_EQ(session().modeDataset.table().name, "LOGSSB");
    // The RUZ list of a new logbook has 1192 rows, and the dataset stands on the first of them,
    // A01.
    EXPECT_EQ(session().ruz.count(), 1192);
    EXPECT_EQ(session().ruz.field("RUZ").asText(), "A01");
    EXPECT_FALSE(session().soundsOn);
    EXPECT_EQ(session().ruzSource.objectName(), "ruzSource");
    EXPECT_EQ(&session().bandSource.dataset(), &session().bandDataset);

    // A band table opened through bandDataset is what bandSource shows elsewhere.
    session().bandDataset.switchTable("LOG7");
    // The source refers to the dataset object and not to a table, so switching the table needs no
    // new link to the controls.
    EXPECT_EQ(session().bandSource.dataset().table().name, "LOG7");
}

TEST_F(StartFixture, ClosingTheSplashEndsTheProgram)
{
    startProgram();
    program->splash().close();
    EXPECT_TRUE(program->hasEnded());
    // The session object can still be asked after the end, but its connection to the logbook is
    // closed.
    EXPECT_FALSE(session().isConnected());
}

TEST_F(StartFixture, EscapeOnTheSplashEndsTheProgramAsExitDoes)
{
    startProgram();
    SplashWindow& splash = program->splash();
    QApplication::setActiveWindow(&splash);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    // Escape is sent to the widget that has the focus by itself, as it would be for a user who has
    // touched nothing yet.
    ASSERT_EQ(QApplication::focusWidget(), splash.enterButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(program->hasEnded());
    EXPECT_FALSE(session().isConnected());
}

TEST_F(StartFixture, DetailWindowListsTheLogInTheTopLeftCorner)
{
    logbook.addQso("A01", "14", "SSB", "DL1AAA");
    startProgram();
    DetailWindow& detail = program->detail();
    detail.show();
    EXPECT_EQ(detail.pos(), QPoint(10, 10));
    EXPECT_GE(detail.width(), 551);  // as designed, or wider where its columns' texts need it
    EXPECT_EQ(detail.height(), 123);
    EXPECT_TRUE(detail.windowFlags() & Qt::WindowStaysOnTopHint);
    QStringList titles;
    for (int i = 0; i < detail.grid()->model()->columnCount(); ++i)
        titles << detail.grid()->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titles.join(' '), "RUZ CALL MHz MODO DATA Cf QTH");
    EXPECT_EQ(detail.grid()->columnWidth(6), 200);
    EXPECT_EQ(detail.grid()->model()->rowCount(), 1);
    // Moved away and hidden, the window must come back to its corner: the position is set at each
    // showing and not remembered.
    detail.move(300, 300);
    detail.hide();
    detail.show();
    EXPECT_EQ(detail.pos(), QPoint(10, 10));
}

TEST_F(StartFixture, ALogbookOfTheEarlierRuleIsOfferedItsFiguresAnewOnce)
{
    // As the earlier rule left it: the later unconfirmed QSO decided T14, LOG14 held the first QSO.
    const qint64 worked = logbook.addQso("A01", "14", "SSB", "DL1AAA", "*");
    const qint64 confirmed = logbook.addQso("A01", "14", "CW", "DL1BBB", "C");
    logbook.addTableRow("LOG14", "A01", "DL1AAA", "*");
    // num holds the id of the QSO that the band table row was taken from, here the unconfirmed
    // one.
    logbook.db().exec(QStringLiteral("UPDATE LOG14 SET num = %1").arg(worked));
    // Marks the logbook as one of the earlier rule; the start compares this number to decide
    // whether to make its offer.
    logbook.db().exec("PRAGMA user_version = 2");

    dialogs.answer(ui::Answer::No);
    startProgram();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(
        dialogs.shown[0].text.startsWith("The figures of this logbook were worked out by an earlier version of RUZ"))
        << qPrintable(dialogs.shown[0].text);
    EXPECT_EQ(logbook.firstRow("PRAGMA user_version"), "2");  // No leaves it as it was, to be offered again
    // Ends the program, and with it its hold on the logbook, before the next start on the same
    // file.
    program.reset();

    dialogs.answer(ui::Answer::Yes);
    startProgram();
    // The dialogs outlive the single program and keep collecting, so 2 means one question at each
    // of the two starts.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(logbook.firstRow("PRAGMA user_version"), QString::number(logbookSchemaVersion));
    // By the new figures the confirmed QSO stands for A01 in LOG14, though it came second. In RUZ
    // the band, CW and the total are C, and SSB keeps its *.
    EXPECT_EQ(logbook.firstRow("SELECT num, conf FROM LOG14"), QStringLiteral("%1 C").arg(confirmed));
    EXPECT_EQ(logbook.firstRow("SELECT T14, CW14, SSB14, CONF FROM RUZ WHERE RUZ = 'A01'"), "C C * C");
    EXPECT_EQ(session().ruz.field("T14").asText().isEmpty(), false);
    program.reset();

    startProgram();
    EXPECT_EQ(dialogs.shown.size(), 2);  // asked no more
}
