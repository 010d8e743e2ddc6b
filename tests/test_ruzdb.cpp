/*
 * Runs the ruzdb program as a child process and holds it to its exit code, its output, often word
 * for word, and what it leaves on disk. Most tests make a logbook through the Logbook fixture,
 * bring it into some state with direct SQL, file modes or a second lock holder, run one or more
 * commands, and then open the database again to see what became of it. Exit code 0 stands for
 * success, 1 for a command that was understood but failed, and 2 for arguments that make no sense.
 * Connections and locks of the test process are mostly kept in inner blocks, so that they are gone
 * before the next child needs the logbook.
 */
#include "db/database.h"
#include "backup.h"
#include "earlierversions.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "logbooklock.h"
#include "ordinaryuser.h"
#include "qsostore.h"
#include "ruzdblogbook.h"
#include "schema.h"
#include "settings.h"
#include "testlogbook.h"
#include "ruzdbrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ruz;
using test::CommandResult;
using test::ruzdb;

namespace {

// A logbook made by the ruzdb under test, in a folder of its own.
struct Logbook : test::RuzdbLogbook {
    // RUZDB_PATH has to be a string literal set by the build, since QStringLiteral is built at
    // compile time. The tests that start the program themselves with QProcess or execv use the
    // same macro, so they run the same binary as the fixture.
    Logbook() : RuzdbLogbook(QStringLiteral(RUZDB_PATH)) {}
};

}  // namespace

// Follows a logbook from nothing: create, check, and a second create that has to refuse. The
// outputs are streamed into the expectations so that a failure shows what ruzdb said.
TEST(Ruzdb, CreatesAndChecksALogbook)
{
    QTemporaryDir parent;
    // Neither "new" nor "logbook" exists yet, so create has to make both levels.
    const QString folder = parent.filePath("new/logbook");
    const CommandResult created = ruzdb({"create", folder});
    ASSERT_EQ(created.exitCode, 0) << qPrintable(created.output);
    EXPECT_TRUE(QFile::exists(logbookPath(folder)));
    EXPECT_TRUE(QFile::exists(settingsPath(folder)));

    const CommandResult checked = ruzdb({"check", folder});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.output);
    // The \s+ leaves the column width of the report free, while the \n right after the number pins
    // the whole count: 11920 would not match. A fresh logbook comes with its RUZ list filled, and
    // the DOK list test further down relies on the same 1192 rows.
    EXPECT_TRUE(checked.output.contains(QRegularExpression("RUZ\\s+1192\\n"))) << qPrintable(checked.output);
    EXPECT_TRUE(checked.output.contains(QRegularExpression("Diplome\\s+10\\n")));
    EXPECT_TRUE(checked.output.endsWith("ok\n"));

    // A folder that holds a logbook has to be refused, or a second create would replace the user's
    // QSOs with an empty logbook.
    const CommandResult again = ruzdb({"create", folder});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.output.contains("exists already"));
}

TEST(Ruzdb, CheckFailsOnEveryKindOfProblem)
{
    Logbook logbook;
    // Two kinds of damage in one go: a table that is gone, and a second row in RIEP, which is to
    // hold exactly one. Both have to be in the one report, so the check may not stop at the first
    // problem.
    logbook.exec("DROP TABLE LOG433; INSERT INTO RIEP DEFAULT VALUES;");
    const CommandResult damaged = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(damaged.output.contains("Table LOG433 is missing.")) << qPrintable(damaged.output);
    EXPECT_TRUE(damaged.output.contains("Table RIEP has 2 rows instead of 1."));

    // Opening with WriteOnly empties ruz.ini first, so the wrong password is all that is left in
    // it. The logbook file keeps its key, and the two no longer fit together.
    QFile settings(settingsPath(logbook.folder()));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[database]\npassword=other\n");
    // Closing writes out what QFile has buffered; the child started next would otherwise read an
    // empty or partial file.
    settings.close();
    const CommandResult locked = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_TRUE(locked.output.contains("the password is wrong")) << qPrintable(locked.output);

    // The two exit codes side by side: a folder that does not exist is a failure of a valid
    // command (1), a command nobody knows is a usage fault (2).
    EXPECT_EQ(ruzdb({"check", logbook.filePath("nowhere")}).exitCode, 1);
    EXPECT_EQ(ruzdb({"frobnicate", logbook.folder()}).exitCode, 2);
}

TEST(Ruzdb, RefreshComputesTheScoresAndRespectsTheLock)
{
    Logbook logbook;
    logbook.addQso("A01", "14", "SSB");
    // A QSO of a RUZ the RUZ list lacks, as an old logbook may hold: no writer of ours stores one.
    logbook.exec("INSERT INTO LOG (ruz, banda, modo, conf, mhz) VALUES ('ZZ99', '14', 'SSB', 'C', 14)");
    // Both QSOs are read, but ZZ99 has no row in the RUZ list that could take its status. It is
    // therefore counted among the 2 and again as the 1 skipped, and the confirmed DOK is A01
    // alone.
    const CommandResult refreshed = ruzdb({"refresh", logbook.folder()});
    EXPECT_EQ(refreshed.exitCode, 0) << qPrintable(refreshed.output);
    EXPECT_EQ(refreshed.output,
              "Refreshed 2 QSOs: 1 DOKs confirmed, 1 QSOs skipped (their RUZ is not in the RUZ list).\n");
    {
        // The block closes this connection before the lock is tried and the next child starts. The
        // counter is read from the file itself, which shows that the scores were stored and not
        // merely printed.
        auto database = logbook.open();
        db::Statement counter = database->prepare("SELECT CSSB14 FROM RIEP");
        ASSERT_TRUE(counter.step());
        EXPECT_EQ(counter.intAt(0), 1);
    }
    // The lock is held by this process until the end of the test, so the child meets it as it
    // would meet another running program. The ASSERT matters: without the lock taken, the refusal
    // below would prove nothing.
    LogbookLock held(logbook.folder());
    ASSERT_EQ(held.tryLock(), LogbookLock::Outcome::Taken);
    const CommandResult refused = ruzdb({"refresh", logbook.folder()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.output.contains("Another program is working with the logbook")) << qPrintable(refused.output);
}

TEST(Ruzdb, ALogbookOfTheEarlierRuleIsNamedByTheCheckAndBroughtUpByTheRefresh)
{
    Logbook logbook;
    // The QSOs of a logbook of the earlier rule, whose derived data that rule wrote: none of ours.
    logbook.exec("INSERT INTO LOG (ruz, banda, modo, conf, mhz) VALUES ('A01', '14', 'SSB', '*', 14), "
                 "('A01', '14', 'CW', 'C', 14); PRAGMA user_version = 2");
    // An earlier rule is something to tell the user and no problem of the logbook, hence exit code
    // 0 with advice in the output.
    const CommandResult checked = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.output);
    EXPECT_TRUE(checked.output.contains("\"ruzdb rebuild DIR\" and then \"ruzdb refresh DIR\""))
        << qPrintable(checked.output);

    // The output has no line "Refreshed 2 QSOs" here: a refresh that finds the earlier rule
    // rebuilds the band and mode tables as well, and says that instead.
    const CommandResult refreshed = ruzdb({"refresh", logbook.folder()});
    EXPECT_EQ(refreshed.exitCode, 0) << qPrintable(refreshed.output);
    EXPECT_EQ(refreshed.output,
              "The logbook's status columns and band and mode tables followed an earlier rule: the band and "
              "mode tables were rebuilt and the scores refreshed.\n");
    const CommandResult again = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(again.exitCode, 0) << qPrintable(again.output);
    EXPECT_FALSE(again.output.contains("earlier rule"));
    auto database = logbook.open();
    EXPECT_EQ(database->userVersion(), logbookSchemaVersion);
    // The three tables are joined without a condition between them, which still gives one row: RUZ
    // is cut down to A01, RIEP has a single row, and LOG14 holds one row for the DOK although it
    // has two QSOs on the band.
    db::Statement row = database->prepare(
        "SELECT LOG14.modo, LOG14.conf, T14, RUZ.CONF, CCW14 FROM LOG14, RUZ, RIEP WHERE RUZ.RUZ = 'A01'");
    ASSERT_TRUE(row.step());
    // Of the two QSOs on 14 MHz the SSB one is unconfirmed ("*") and the CW one confirmed ("C"),
    // so the confirmed one has to represent A01 in LOG14: "CW C". The status columns T14 and CONF
    // then both hold "C", and the counter CCW14 is 1.
    EXPECT_EQ(QStringList({row.textAt(0), row.textAt(1), row.textAt(2), row.textAt(3), row.textAt(4)}).join(' '),
              "CW C C C 1");
}

TEST(Ruzdb, CheckNamesDerivedDataThatDifferFromTheQsos)
{
    // Direct SQL goes round the code that keeps the status columns and band tables in step with
    // LOG, which is how the differences come about here.
    Logbook logbook;
    // A QSO and a status column the derived data do not follow.
    logbook.exec("INSERT INTO LOG (ruz, banda, modo, conf, mhz) VALUES ('A01', '14', 'SSB', 'C', 14); "
                 "UPDATE RUZ SET CW7 = 'X' WHERE RUZ = 'B02'");
    const CommandResult checked = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(checked.exitCode, 1);
    // Four columns of A01 differ; the line names three and counts the rest as "1 more columns", so
    // a badly damaged logbook still gives readable lines. B02 has no QSO at all, so its columns
    // have to be "*" and the "X" is named. The QSO missing from LOG14 is named by its id, 1 for
    // the first row of LOG.
    for (const char* expected :
         {"RUZ A01: T14 holds \"*\" where its QSOs give \"C\"; SSB14 holds \"*\" where its QSOs give \"C\"; "
          "SSB holds \"*\" where its QSOs give \"C\"; 1 more columns.",
          "RUZ B02: CW7 holds \"X\" where its QSOs give \"*\".", "LOG14 lacks A01, whose QSO 1 counts there."})
        EXPECT_TRUE(checked.output.contains(expected)) << expected << "\n" << qPrintable(checked.output);
}

TEST(Ruzdb, RefreshInAFolderThatCannotBeWrittenNamesTheFolder)
{
    Logbook logbook;
    // The file stays readable for other users and the folder can be entered but not written, so
    // that the missing right to write in the folder is what the command runs into.
    ASSERT_EQ(chmod(QFile::encodeName(logbookPath(logbook.folder())).constData(), 0644), 0);
    ASSERT_EQ(chmod(QFile::encodeName(logbook.folder()).constData(), 0555), 0);
    // The second argument is run in the child before the program starts. Giving up root matters
    // where the tests run as root, since root is not held back by permission bits and the refresh
    // would go through.
    const CommandResult refused = ruzdb({"refresh", logbook.folder()}, test::becomeOrdinaryUser);
    // The folder is made writable again before anything is expected, so that the temporary folder
    // can be removed whatever the outcome.
    chmod(QFile::encodeName(logbook.folder()).constData(), 0755);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output,
              "The logbook folder " + logbook.folder()
                  + " cannot be written: the folder or its drive is read-only, or you may not write there.\n");
}

TEST(Ruzdb, CheckNamesRowsWithTextTheRulesRefuse)
{
    Logbook logbook;
    {
        auto database = logbook.open();
        // Rows written by a logbook of version 1, which refused neither.
        database->exec("PRAGMA ignore_check_constraints = ON");
        db::Statement insert = database->prepare("INSERT INTO LOG (id, ruz, call) VALUES (?, ?, ?)");
        // A NUL as the first character followed by 5000 others: the report has to name U+0000 at
        // character 1 and must not treat the text as ending there. Positions in these messages
        // count from 1.
        insert.bindInt(1, 7).bindText(2, "A01").bindText(3, QString(QChar(0)) + QString(5000, 'x')).run();
        // SQLite refuses new bindings on a statement that has been run and not reset, so each row
        // needs a reset before the next one is bound.
        insert.reset();
        // The escape character follows the three characters of A01, hence "at character 4" below.
        insert.bindInt(1, 8).bindText(2, "A01\x1b").bindText(3, "DL1ABC").run();
        insert.reset();
        // One over the limit in length and nothing else: 25 characters where 20 are allowed. The
        // message quotes the first 20, sets an ellipsis and gives the true length.
        insert.bindInt(1, 9).bindText(2, "A01").bindText(3, QString(25, 'y')).run();
    }
    const CommandResult checked = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(checked.exitCode, 1);
    // The expected texts go through fromUtf8 because the ellipsis takes more than one byte in the
    // source. The rows are looked for one by one, so the order of the report is left open.
    for (const char* problem :
         {"PROBLEM: Table LOG, row 8: LOG.ruz takes no control characters; the text holds U+001B at character 4.\n",
          "PROBLEM: Table LOG, row 7: LOG.call takes no control characters; the text holds U+0000 at character 1.\n",
          "PROBLEM: Table LOG, row 9: LOG.call takes at most 20 characters; \"yyyyyyyyyyyyyyyyyyyy…\" has 25.\n"})
        EXPECT_TRUE(checked.output.contains(QString::fromUtf8(problem))) << problem << qPrintable(checked.output);
}

TEST(Ruzdb, WritesApplicationsIntoOnePdf)
{
    Logbook logbook;
    {
        auto database = logbook.open();
        database->exec("UPDATE INFO SET CALL = 'DL9XYZ'");
        // The column "3" is the one for 3.5 MHz and has to be quoted, since an SQL name cannot
        // start with a digit. Two awards are made ready to be applied for, and CW is set to
        // claimed for the refusal further down.
        database->exec("UPDATE Diplome SET \"3\" = 'To claim', RTTY = 'To claim', CW = 'Claimed' WHERE class = 100");
        // The counters are set by hand so that both awards have more than 100 DOKs without that
        // many QSOs being stored: 120 confirmed and 20 accredited on 3.5 MHz, 101 and 1 in RTTY.
        database->exec("UPDATE RIEP SET CT3 = 120, AT3 = 20, CRTTY = 101, ARTTY = 1");
    }
    logbook.addQso("A01", "3.5", "CW", "C", "DL1AAA", QDate(2010, 2, 1));
    const QString pdf = logbook.filePath("applications.pdf");
    // Without a session Qt would note that it has no runtime folder: not on our output.
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    // The child inherits this environment, so the variable has to go before ruzdb is started. It
    // is put back right after the run, because the tests that follow share this process.
    qunsetenv("XDG_RUNTIME_DIR");
    // The third part of an award is optional: "3.5:100" asks for a new application,
    // "TTY:100:endorsement" for an endorsement. Both go into the same file.
    const CommandResult written = ruzdb(
        {"application", logbook.folder(), "--award", "3.5:100", "--award", "TTY:100:endorsement", "--pdf", pdf});
    if (!runtimeFolder.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtimeFolder);
    ASSERT_EQ(written.exitCode, 0) << qPrintable(written.output);
    EXPECT_EQ(written.output, "Wrote 2 applications (3 pages) to " + pdf + "\n");

    QProcess text;
    // The "-" makes pdftotext write the text to its standard output. The program has to be
    // installed; if it cannot be started, waitForFinished returns false and the test stops there.
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains("Application for DLD Award")) << qPrintable(words);
    EXPECT_TRUE(words.contains("3.5 MHz"));
    EXPECT_TRUE(words.contains("DL1AAA"));
    EXPECT_TRUE(words.contains("Endorsement"));

    // Refused as in the award window, and nothing written.
    const QString other = logbook.filePath("other.pdf");
    // The mode is given in lower case on purpose: "cw" has to find the same award as "CW".
    const CommandResult claimed = ruzdb({"application", logbook.folder(), "--award", "cw:100", "--pdf", other});
    EXPECT_EQ(claimed.exitCode, 1);
    EXPECT_TRUE(claimed.output.endsWith("DLD_100 , CW mod - New Application: This Award has been already claimed\n"));
    const CommandResult tooFew = ruzdb({"application", logbook.folder(), "--award", "14:100", "--pdf", other});
    EXPECT_TRUE(tooFew.output.endsWith(": You have not enough DOKs confirmed in order to claim this Award\n"));
    // The four awards are set to be claimed first, or the run of six would be refused for a lack
    // of DOKs and never reach the limit on their number.
    logbook.exec("UPDATE Diplome SET \"14\" = 'To claim', \"7\" = 'To claim', \"21\" = 'To claim', "
                 "\"28\" = 'To claim' WHERE class = 100");
    QStringList six;
    // Six awards, one more than an application may hold. The array is the short form; each entry
    // becomes an --award option with its value.
    for (const char* award : {"3.5:100", "TTY:100", "14:100", "7:100", "21:100", "28:100"})
        six << "--award" << award;
    const CommandResult tooMany = ruzdb(QStringList{"application", logbook.folder()} + six
                                        + QStringList{"--pdf", other});
    EXPECT_TRUE(tooMany.output.endsWith(": You can claim 5 awards max each time!\n")) << qPrintable(tooMany.output);
    const CommandResult unknown = ruzdb({"application", logbook.folder(), "--award", "15:100", "--pdf", other});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.output.contains("\"15:100\" names no award")) << qPrintable(unknown.output);
    EXPECT_EQ(ruzdb({"application", logbook.folder(), "--award", "14:100"}).exitCode, 2);  // no --pdf
    // Five refusals were given this path or no path at all, and none of them may have left a file,
    // not even an empty one.
    EXPECT_FALSE(QFile::exists(other));
}

// Marking an award granted: refused as applying is, a dated backup first,
// then the class and the lower ones claimed and the listed QSOs accredited;
// restoring the dated copy undoes it.
TEST(Ruzdb, GrantClaimsTheAwardAfterADatedBackupWhichUndoesIt)
{
    Logbook logbook;
    const QString dir = logbook.folder();
    // The logbook has no QSO yet, so the award cannot be claimed. The folder check after it shows
    // that the refusal comes before the backup: a grant that does nothing leaves no dated copy
    // either.
    const CommandResult tooFew = ruzdb({"grant", dir, "--award", "14:100"});
    EXPECT_EQ(tooFew.exitCode, 1);
    EXPECT_EQ(tooFew.output, "DLD 100 on 14 MHz: You have not enough DOKs confirmed in order to claim this Award\n"
                             "The logbook is as it was.\n");
    EXPECT_FALSE(QFileInfo::exists(backupFolder(dir)));
    {
        auto database = logbook.open();
        // 130 different DOKs from the RUZ list itself, since a DOK the list lacks would be skipped
        // when the scores are counted.
        const QStringList doks = test::allRows(*database, "SELECT RUZ FROM RUZ ORDER BY id LIMIT 130");
        db::Transaction transaction(*database);
        // The store is told that many QSOs follow, and the derived data are brought up to date
        // once by settleTouched after the loop. The transaction is begun before the store is made,
        // so all of its writes belong to it.
        QsoStore store(*database, QsoStore::Writes::Many);
        // QSO number i goes to DOK number i, the first 110 in CW and the last 20 in SSB. CW
        // therefore has 110 confirmed DOKs, enough for the class of 100, and the grant has to
        // accredit 110 QSOs and leave the 20 others alone.
        for (int i = 0; i < 130; ++i)
            store.append({QStringLiteral("DL%1AA").arg(i), doks[i], "14", i < 110 ? "CW" : "SSB", "05", "03", "2009",
                          "BONN"},
                         "C");
        // This has to come before the commit, so that the QSOs and the data derived from them
        // reach the file together.
        store.settleTouched();
        transaction.commit();
    }
    const CommandResult granted = ruzdb({"grant", dir, "--award", "cw:100"});
    ASSERT_EQ(granted.exitCode, 0) << qPrintable(granted.output);
    // The name of the dated copy carries the time it was made, so it cannot be written into the
    // test. It is read from the folder and then used for the expected text and for the restore.
    const QList<DatedBackup> dated = datedBackups(dir);
    ASSERT_EQ(dated.size(), 1);
    EXPECT_EQ(granted.output, "Kept the dated copy " + QDir(backupFolder(dir)).filePath(dated[0].fileName)
                                  + "\n"
                                    "Marked DLD 100 in CW as claimed (1 class) and accredited 110 QSOs.\n"
                                    "Restoring the dated copy undoes it: ruzdb restore "
                                  + dir + " " + dated[0].fileName + "\n");
    // The award cell, the accredited QSOs and their counter.
    const auto cwState = [&] {
        // Three facts in one text: the award cell, the number of accredited QSOs in LOG and the
        // counter in RIEP. The logbook is opened anew on each call, so the answer is what the last
        // child wrote; the temporary connection lives until the end of the expression and is
        // closed before the next command.
        return test::allRows(*logbook.open(), "SELECT CW || ' ' || (SELECT count(*) FROM LOG WHERE conf = 'A') || ' ' "
                                              "|| (SELECT ACW FROM RIEP) FROM Diplome WHERE class = 100")
            .join(',');
    };
    EXPECT_EQ(cwState(), "Claimed 110 110");
    // The grant writes the award cell, the letters of the QSOs and the counters. The check
    // compares them with one another, so it would name any part the grant forgot.
    EXPECT_EQ(ruzdb({"check", dir}).exitCode, 0);
    // The refusal keeps the second grant from making another dated copy and running over an award
    // already claimed. The command line takes "CW" here and "cw" above for the same award.
    const CommandResult again = ruzdb({"grant", dir, "--award", "CW:100"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.output.startsWith("DLD 100 in CW: This Award has been already claimed\n"));
    const CommandResult applied = ruzdb({"application", dir, "--award", "CW:100", "--pdf", logbook.filePath("a.pdf")});
    EXPECT_TRUE(applied.output.endsWith("DLD_100 , CW mod - New Application: This Award has been already claimed\n"));

    // A mark made by mistake: the dated copy puts the logbook back as it was before it.
    ASSERT_EQ(ruzdb({"restore", dir, dated[0].fileName}).exitCode, 0);
    // The copy was made before the mark, so the award can be claimed again and no QSO is
    // accredited.
    EXPECT_EQ(cwState(), "To claim 0 0");
    EXPECT_EQ(ruzdb({"check", dir}).exitCode, 0);

    // A class that does not exist, a band that does not exist, and a third part that grant does
    // not take. Each is well formed as an argument and fails as an award, so the code is 1;
    // leaving out --award altogether is the usage fault after the loop.
    for (const char* award : {"14:150", "15:100", "14:100:new"}) {
        const CommandResult wrong = ruzdb({"grant", dir, "--award", award});
        EXPECT_EQ(wrong.exitCode, 1) << award;
        EXPECT_TRUE(wrong.output.contains("names no award")) << qPrintable(wrong.output);
    }
    EXPECT_EQ(ruzdb({"grant", dir}).exitCode, 2);
}

// A backup whose counters an earlier version left (conf and nconf 0) is
// restored with its counters counted again from its status columns.
// A backup made before the counters were kept by every writer: restored as
// it was made, it gets its counters from its status columns when it is next
// opened (the upgrade), and the check is clean.
TEST(Ruzdb, ARestoredEarlierLogbookGetsItsCountersFromItsStatusColumns)
{
    Logbook logbook;
    logbook.addQsos(3);  // one DOK confirmed
    {
        auto database = logbook.open();
        // Takes the logbook back to version 5, so that the backup made next is one of an earlier
        // version. The counters are then set to zero, while the status columns they are counted
        // from stay right.
        test::makeVersionFive(*database);
        database->exec("UPDATE RIEP SET conf = 0, nconf = 0, CT14 = 0");  // as an earlier refresh left them
    }
    ASSERT_EQ(ruzdb({"backup", logbook.folder()}).exitCode, 0);
    // The refresh brings the live logbook to the current version and the backup keeps version 5.
    // The restore then really has to put an older file in place of a newer one.
    ASSERT_EQ(ruzdb({"refresh", logbook.folder()}).exitCode, 0);
    ASSERT_EQ(ruzdb({"restore", logbook.folder()}).exitCode, 0);
    ASSERT_EQ(logbook.open()->userVersion(), 5);  // as it was made
    // Called directly, in the place of the next program that opens the logbook. Restoring itself
    // leaves the version alone, as the line before shows.
    ASSERT_TRUE(upgradeLogbook(logbookPath(logbook.folder()), Settings::defaultPassword));
    const QString doks = test::allRows(*logbook.open(), "SELECT count(*) FROM RUZ").join("");
    // One DOK is confirmed, and it is worked on 14 MHz. The counters therefore have to be conf 1,
    // nconf the number of rows in RUZ less one, and CT14 1. The number of rows is read from the
    // table, so the test does not depend on the length of the list.
    EXPECT_EQ(test::allRows(*logbook.open(), "SELECT conf || ' ' || nconf || ' ' || CT14 FROM RIEP"),
              QStringList{"1 " + QString::number(doks.toInt() - 1) + " 1"});
    const CommandResult checked = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.output);
}

TEST(Ruzdb, RebuildCompactBackupAndRestore)
{
    Logbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.addQso("A01", "14", "CW");
    const CommandResult rebuilt = ruzdb({"rebuild", logbook.folder()});
    EXPECT_EQ(rebuilt.exitCode, 0) << qPrintable(rebuilt.output);
    // The two QSOs are of one DOK on one band in two modes. The table of 14 MHz has one row for
    // A01, those of SSB and CW one each: 3 tables and 3 rows from 2 QSOs.
    EXPECT_EQ(rebuilt.output, "Rebuilt 3 band and mode tables from 2 QSOs: 3 rows.\n");

    const CommandResult compacted = ruzdb({"compact", logbook.folder()});
    EXPECT_EQ(compacted.exitCode, 0) << qPrintable(compacted.output);
    EXPECT_EQ(compacted.output, "Compacted " + logbookPath(logbook.folder()) + "\n");

    const CommandResult backedUp = ruzdb({"backup", logbook.folder()});
    EXPECT_EQ(backedUp.exitCode, 0) << qPrintable(backedUp.output);
    EXPECT_EQ(backedUp.output, "Backed up 2 QSOs to " + backupPath(logbook.folder()) + "\n");
    // The QSOs are taken out behind the back of the program, after the backup. The count of 2 at
    // the end can then come from nothing but the restored file.
    logbook.exec("DELETE FROM LOG");  // as lost
    const CommandResult restored = ruzdb({"restore", logbook.folder()});
    EXPECT_EQ(restored.exitCode, 0) << qPrintable(restored.output);
    // The message names two files: the one restored from, and the one the replaced logbook was
    // kept in, so that a restore made by mistake can itself be undone.
    EXPECT_EQ(restored.output, "Restored 2 QSOs from " + backupPath(logbook.folder()) + "; the replaced logbook is "
                                   + beforeRestorePath(logbook.folder()) + "\n");
    auto database = logbook.open();
    db::Statement count = database->prepare("SELECT count(*) FROM LOG");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.intAt(0), 2);
}

// A backup made by an earlier version restores as it was made, and the
// next program to open it brings it to the current tables.
TEST(Ruzdb, ABackupOfAnEarlierVersionRestoresAndIsUpgraded)
{
    Logbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.addQso("A02", "7", "CW");
    {
        auto database = logbook.open();
        // Takes the tables back to version 4 before the backup is made. The text set next is how
        // such a logbook marks a DOK that is no longer issued: by words at the end of its name.
        test::makeVersionFour(*database);
        database->exec("UPDATE RUZ SET DESCR = 'Bruchsal (no longer issued)' WHERE RUZ = 'A02'");
    }
    ASSERT_EQ(ruzdb({"backup", logbook.folder()}).exitCode, 0);
    // The backup has to stay as it was made. If making it had upgraded the file, the restore below
    // would no longer test an older version.
    ASSERT_EQ(test::openWithDefaultPassword(backupPath(logbook.folder()))->userVersion(), 4);
    ASSERT_EQ(ruzdb({"refresh", logbook.folder()}).exitCode, 0);
    ASSERT_EQ(logbook.open()->userVersion(), logbookSchemaVersion);

    const CommandResult restored = ruzdb({"restore", logbook.folder()});
    EXPECT_EQ(restored.exitCode, 0) << qPrintable(restored.output);
    // This refresh is the program that opens the restored logbook next and so upgrades it. The
    // version is read only after it.
    EXPECT_EQ(ruzdb({"refresh", logbook.folder()}).exitCode, 0);
    auto database = logbook.open();
    EXPECT_EQ(database->userVersion(), logbookSchemaVersion);
    EXPECT_EQ(database->prepare("SELECT count(*) FROM LOG").firstInt(), 2);
    // The upgrade has to split what version 4 kept in one text: "Bruchsal (no longer issued)"
    // becomes the name "Bruchsal" and RETIRED = 1. Asking for both in one query makes sure they
    // are in the same row.
    EXPECT_EQ(database->prepare("SELECT count(*) FROM RUZ WHERE RUZ = 'A02' AND DESCR = 'Bruchsal' AND RETIRED = 1")
                  .firstInt(),
              1);
    EXPECT_EQ(database->prepare("SELECT count(*) FROM LOG WHERE confby = 0").firstInt(), 2);
    // The same check the command runs, called in this process on the open connection: the upgraded
    // logbook may have no problem left.
    EXPECT_TRUE(checkLogbook(*database).problems.isEmpty());
}

// A dated copy made by version 5 restores by its name and is upgraded too.
TEST(Ruzdb, ADatedCopyOfVersionFiveRestoresAndIsUpgraded)
{
    Logbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.addQso("A01", "7", "CW");
    {
        auto database = logbook.open();
        test::makeVersionFive(*database);
        database->exec("UPDATE RUZ SET DESCR = 'Bruchsal (no longer issued)' WHERE RUZ = 'A02'");
    }
    // With --keep the backup also makes a dated copy. That copy is made while the logbook is still
    // of version 5, which is what this test restores.
    const CommandResult backup = ruzdb({"backup", logbook.folder(), "--keep", "2"});
    ASSERT_EQ(backup.exitCode, 0) << qPrintable(backup.output);
    const QList<DatedBackup> copies = datedBackups(logbook.folder());
    ASSERT_EQ(copies.size(), 1);
    ASSERT_EQ(ruzdb({"refresh", logbook.folder()}).exitCode, 0);
    // A third QSO that the copy lacks. After the restore the count has to be back at 2, which
    // tells the copy from the logbook it replaced.
    logbook.addQso("A03", "7", "CW");
    const CommandResult restored = ruzdb({"restore", logbook.folder(), copies[0].fileName});
    EXPECT_EQ(restored.exitCode, 0) << qPrintable(restored.output);
    // The check comes before the refresh, so the restored copy has to pass before anything has
    // recounted its scores.
    EXPECT_EQ(ruzdb({"check", logbook.folder()}).exitCode, 0);
    EXPECT_EQ(ruzdb({"refresh", logbook.folder()}).exitCode, 0);
    auto database = logbook.open();
    EXPECT_EQ(database->userVersion(), logbookSchemaVersion);
    EXPECT_EQ(database->prepare("SELECT count(*) FROM LOG").firstInt(), 2);
    EXPECT_EQ(database->prepare("SELECT count(*) FROM RUZ WHERE RUZ = 'A02' AND DESCR = 'Bruchsal' AND RETIRED = 1")
                  .firstInt(),
              1);
    // A logbook of version 5 knows nothing of the periods of special DOKs, so after the upgrade
    // the table is there and empty.
    EXPECT_EQ(database->prepare("SELECT count(*) FROM PERIODS").firstInt(), 0);
    // How its QSOs were confirmed is not known: 0, and their letters stand.
    EXPECT_EQ(database->prepare("SELECT count(*) FROM LOG WHERE confby = 0 AND conf = 'C'").firstInt(), 2);
}

TEST(Ruzdb, WritingCommandsRespectTheLockAndReportFailures)
{
    Logbook logbook;
    {
        // The lock ends with the block; the commands after it have to get past the lock to reach
        // the failures they are there for.
        LogbookLock held(logbook.folder());
        ASSERT_EQ(held.tryLock(), LogbookLock::Outcome::Taken);
        // There is no QSO and no backup yet, so backup and restore would also fail for other
        // reasons. That they speak of the lock shows that it is tried first.
        for (const char* command : {"rebuild", "compact", "backup", "restore"}) {
            const CommandResult refused = ruzdb({command, logbook.folder()});
            EXPECT_EQ(refused.exitCode, 1) << command;
            EXPECT_TRUE(refused.output.contains("Another program is working with the logbook"))
                << qPrintable(refused.output);
        }
    }
    // The same empty logbook without the lock: nothing to back up, and no backup to restore. The
    // texts are compared by their beginning, since a path follows.
    const std::pair<const char*, const char*> failures[] = {
        {"backup", "Not enough data to backup!\n"},
        {"restore", "There is no backup "},
    };
    for (const auto& [command, message] : failures) {
        const CommandResult failed = ruzdb({command, logbook.folder()});
        EXPECT_EQ(failed.exitCode, 1) << command;
        EXPECT_TRUE(failed.output.startsWith(message)) << qPrintable(failed.output);
    }
    EXPECT_EQ(ruzdb({"rebuild", logbook.filePath("nowhere")}).exitCode, 1);

    logbook.addQso("A01", "14", "FM");
    // Stands in for a disk error in the middle of a rebuild. The trigger makes every insert into
    // LOGFM fail, and the FM QSO is there so that the rebuild has a row to put into that table. It
    // is created after the QSO was added, so that it stops the rebuild and nothing before it.
    logbook.exec("CREATE TRIGGER refuse BEFORE INSERT ON LOGFM BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;");
    const CommandResult failed = ruzdb({"rebuild", logbook.folder()});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.output.startsWith("The band and mode tables could not be rebuilt; none of them was changed.\n"))
        << qPrintable(failed.output);
}

TEST(Ruzdb, ImportsAndExportsAdif)
{
    Logbook logbook;
    const QString adi = logbook.filePath("in.adi");
    {
        QFile file(adi);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first record is confirmed by QSL card, the second is not. The number in each ADIF
        // tag is the length of its value and has to be changed along with it, as in
        // <CALL:6>DL1ABC.
        file.write("<CALL:6>DL1ABC <QSO_DATE:8>20090305 <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>A01 <QSL_RCVD:1>Y <EOR>\n"
                   "<CALL:6>DL2XYZ <QSO_DATE:8>20090305 <BAND:3>40m <MODE:2>CW <DARC_DOK:3>B02 <QSL_RCVD:1>N <EOR>\n");
    }
    // Without --all the import takes confirmed QSOs alone: 2 records are read, 1 is imported.
    const CommandResult confirmed = ruzdb({"import", logbook.folder(), adi});
    EXPECT_EQ(confirmed.exitCode, 0) << qPrintable(confirmed.output);
    EXPECT_TRUE(confirmed.output.startsWith("Imported from " + adi + "\nRecords in the file: 2\nImported: 1\n"))
        << qPrintable(confirmed.output);
    // The same file again, now with --all: the confirmed SSB QSO is found in the logbook and the
    // unconfirmed CW one is new. This gives 1 imported and 1 already there, and shows that
    // importing a file twice does not double its QSOs.
    const CommandResult all = ruzdb({"import", logbook.folder(), adi, "--all"});
    EXPECT_TRUE(all.output.contains("Imported: 1\n  CW: 1\nAlready in the logbook: 1\n")) << qPrintable(all.output);

    const QString adx = logbook.filePath("out.adx");
    const CommandResult exported = ruzdb({"export", logbook.folder(), adx});
    EXPECT_EQ(exported.exitCode, 0) << qPrintable(exported.output);
    EXPECT_EQ(exported.output, "Exported to " + adx + "\nExported: 2 QSOs\n");

    // An option nobody knows, a confirmation that is not among the accepted ones, and an option
    // that belongs to another command: all three are usage faults with exit code 2. A file that
    // does not exist, tried next, is a failure with exit code 1.
    EXPECT_EQ(ruzdb({"import", logbook.folder(), adi, "--everything"}).exitCode, 2);
    EXPECT_EQ(ruzdb({"import", logbook.folder(), adi, "--confirmed-by", "eqsl"}).exitCode, 2);
    EXPECT_EQ(ruzdb({"export", logbook.folder(), adx, "--all"}).exitCode, 2);
    const CommandResult missing = ruzdb({"import", logbook.folder(), logbook.filePath("none.adi")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output, "The file " + logbook.filePath("none.adi")
                                  + " cannot be read: No such file or directory\nThe logbook is as it was.\n");
    {
        LogbookLock held(logbook.folder());
        ASSERT_EQ(held.tryLock(), LogbookLock::Outcome::Taken);
        EXPECT_TRUE(
            ruzdb({"import", logbook.folder(), adi}).output.contains("Another program is working with the logbook"));
    }
}

// --confirmed-by chooses the confirmations that count for one run; ruz.ini's
// adif/confirmedBy (paper QSL and DCL unless set) for the others.
TEST(Ruzdb, ImportsWithTheConfirmationsThatCount)
{
    Logbook logbook;
    const QString adi = logbook.filePath("lotw.adi");
    {
        QFile file(adi);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QSO is refused on paper and confirmed by LoTW alone, so whether it is imported
        // depends on which confirmations count.
        file.write("<CALL:6>DL1ABC <QSO_DATE:8>20090305 <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>A01 <QSL_RCVD:1>N "
                   "<LOTW_QSL_RCVD:1>Y <EOR>\n");
    }
    // Kept as bytes, so that any rewriting of ruz.ini would show, even one that leaves the values
    // the same.
    const QByteArray settingsBefore = test::fileBytes(settingsPath(logbook.folder()));
    EXPECT_TRUE(ruzdb({"import", logbook.folder(), adi}).output.contains("Imported: 0\n"));
    const CommandResult lotw = ruzdb({"import", logbook.folder(), adi, "--confirmed-by", "qsl,lotw"});
    EXPECT_EQ(lotw.exitCode, 0) << qPrintable(lotw.output);
    EXPECT_TRUE(lotw.output.contains("Imported: 1\n")) << qPrintable(lotw.output);
    EXPECT_EQ(test::fileBytes(settingsPath(logbook.folder())), settingsBefore);  // the setting stays

    // The QSettings object is a temporary: its destructor at the end of the statement writes the
    // file, so the value is on disk before the next child reads it.
    QSettings(settingsPath(logbook.folder()), QSettings::IniFormat).setValue("adif/confirmedBy", "lotw");
    // Without the QSO in LOG the next import has to take it as new. The refresh then brings the
    // scores in line with the empty table.
    logbook.exec("DELETE FROM LOG");
    EXPECT_EQ(ruzdb({"refresh", logbook.folder()}).exitCode, 0);
    EXPECT_TRUE(ruzdb({"import", logbook.folder(), adi}).output.contains("Imported: 1\n"));
}

// The DCL's export through ruzdb: it confirms and corrects the QSOs of the
// own log, the check finds the logbook right, and the export says the DCL.
TEST(Ruzdb, ImportsTheDclsExportOverTheOwnLog)
{
    Logbook logbook;
    const QString own = logbook.filePath("own.adi");
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two QSOs without any confirmation, hence the --all of the import below. For DL5EEE the
        // own log has A07, where the DCL's export has A08.
        file.write("<CALL:6>DL3CCC <QSO_DATE:8>20200101 <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>C03 <EOR>\n"
                   "<CALL:6>DL5EEE <QSO_DATE:8>20200101 <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>A07 <EOR>\n");
    }
    ASSERT_EQ(ruzdb({"import", logbook.folder(), own, "--all"}).exitCode, 0);
    const CommandResult dcl = ruzdb({"import", logbook.folder(), RUZ_ADIF_FIXTURES "/dcl-export.adi"});
    EXPECT_EQ(dcl.exitCode, 0) << qPrintable(dcl.output);
    // One record agrees with the own log and confirms it; the other has a different DOK, which is
    // corrected and confirmed at once. The corrected QSO is listed with its old and new DOK, so
    // that the user can see what was changed.
    EXPECT_TRUE(dcl.output.contains("Already in the logbook: 1 (1 of them confirmed now)\n"
                                    "DOKs corrected: 1 (1 of them confirmed now)\n"
                                    "  DL5EEE 01/01/2020 14 MHz SSB: A07 -> A08\n"))
        << qPrintable(dcl.output);
    EXPECT_EQ(ruzdb({"check", logbook.folder()}).exitCode, 0);
    const QString out = logbook.filePath("out.adi");
    ASSERT_EQ(ruzdb({"export", logbook.folder(), out}).exitCode, 0);
    const QByteArray exported = test::fileBytes(out);
    // The export has to carry the corrected DOK and say where the confirmation comes from: no QSL
    // card (N), the DCL (Y), and the logbook's own letter C in a field of the program.
    EXPECT_TRUE(exported.contains("<CALL:6>DL5EEE <QSO_DATE:8>20200101 <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>A08 "
                                  "<QSL_RCVD:1>N <DCL_QSL_RCVD:1>Y <APP_RUZ_CONF:1>C"))
        << exported.constData();
}

namespace {

// Every file and folder below folder, hidden ones too, as relative paths.
QStringList contentsOf(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    // Hidden and system entries are asked for by name, as entryList leaves them out otherwise, and
    // a lock or scratch file left behind might be one. The default sort is by name, and each
    // folder is followed by what is in it: "backup", then "backup/log.mdb". The tests compare with
    // lists in that order.
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        names << name;
        if (QFileInfo(dir.filePath(name)).isDir())
            for (const QString& inner : contentsOf(dir.filePath(name)))
                names << name + "/" + inner;
    }
    return names;
}

// For the child of a QProcess: no file may grow past bytes, as on a full disk.
std::function<void()> fileSizeLimit(rlim_t bytes)
{
    // The returned function runs in the child before the program is started. An ignored signal and
    // a resource limit both outlast the exec, so ruzdb works under them while the test process
    // stays free of them. The number is captured by value, since the function is called after this
    // one has returned.
    return [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the program
        // Soft and hard limit are the same, so the child cannot raise its own limit again unless
        // it is privileged.
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
}

}  // namespace

TEST(Ruzdb, EveryCommandSaysWhatIsWrongWithTheFolder)
{
    QTemporaryDir parent;
    const QDir there(parent.path());
    const QString missing = there.filePath("nowhere");
    const QString file = there.filePath("a file");
    test::writeFileBytes(file, "not a folder");
    const QString empty = there.filePath("empty");
    ASSERT_TRUE(there.mkdir("empty"));
    const QString adi = there.filePath("in.adi");
    test::writeFileBytes(adi, "<CALL:6>DL1ABC <EOR>");
    // Each entry is a command followed by what comes after the folder; the folder is put in
    // between when the command is run. The list holds the commands that need a logbook to be
    // there, and create is tried separately at the end.
    const QList<QStringList> commands{{"check"},
                                      {"refresh"},
                                      {"rebuild"},
                                      {"compact"},
                                      {"backup"},
                                      {"restore"},
                                      {"import", adi},
                                      {"export", there.filePath("out.adi")},
                                      {"application", "--award", "3.5:100", "--pdf", there.filePath("out.pdf")}};
    // Three ways for a folder to be wrong: it is not there, it is a file, or it holds no logbook.
    // Each command has to give the same words for them, which makes 9 times 3 runs.
    const std::pair<QString, QString> cases[] = {
        {missing, "The folder " + missing + " does not exist.\n"},
        {file, file + " is not a folder.\n"},
        {empty, "The folder " + empty + " holds no logbook (log.mdb).\n"},
    };
    for (const QStringList& command : commands) {
        for (const auto& [folder, message] : cases) {
            // For a command without further arguments mid(1) is an empty list, so the folder is
            // simply the last word.
            const CommandResult result = ruzdb(QStringList{command[0], folder} + command.mid(1));
            EXPECT_EQ(result.exitCode, 1) << qPrintable(command[0] + " " + folder);
            EXPECT_EQ(result.output, message) << qPrintable(command[0]);
        }
    }
    // Nothing was written anywhere.
    EXPECT_EQ(contentsOf(parent.path()), QStringList({"a file", "empty", "in.adi"}));
    EXPECT_EQ(test::fileBytes(file), "not a folder");
    const CommandResult created = ruzdb({"create", file});
    EXPECT_EQ(created.exitCode, 1);
    EXPECT_EQ(created.output, file + " is not a folder.\n");
}

TEST(Ruzdb, ACommandOnAFileThatIsNoLogbookFailsAndWritesNothing)
{
    QTemporaryDir folder;
    const QString logbook = logbookPath(folder.path());
    // 8192 bytes that are no database: the file is there, so the commands get past the folder and
    // fail on opening it.
    test::writeFileBytes(logbook, QByteArray(8192, 'x'));
    ASSERT_EQ(::chmod(QFile::encodeName(logbook).constData(), 0600), 0);  // nothing to say about its rights
    const QString adi = QDir(folder.path()).filePath("in.adi");
    test::writeFileBytes(adi, "<CALL:6>DL1ABC <EOR>");
    const QString cannotOpen =
        "The logbook " + logbook
        + " cannot be opened: the password is wrong, or the file is not a logbook or is damaged.\n";
    // The first sentence is shared, and each command adds what became of the files it might have
    // changed. The check adds nothing because it changes nothing. The restore looks for its backup
    // before it opens anything, so it says that there is none.
    const std::pair<QStringList, QString> commands[] = {
        {{"check"}, cannotOpen},
        {{"refresh"}, cannotOpen + "The logbook is as it was.\n"},
        {{"rebuild"}, cannotOpen + "The logbook is as it was.\n"},
        {{"compact"}, cannotOpen + "The logbook is as it was.\n"},
        {{"backup"}, cannotOpen + "The logbook and its backup are as they were.\n"},
        {{"restore"}, "There is no backup " + backupPath(folder.path()) + ".\nThe logbook is as it was.\n"},
        {{"import", adi}, cannotOpen + "The logbook is as it was.\n"},
        {{"export", QDir(folder.path()).filePath("out.adi")},
         cannotOpen + "Nothing was written; the logbook is as it was.\n"},
        {{"application", "--award", "3.5:100", "--pdf", QDir(folder.path()).filePath("out.pdf")},
         cannotOpen + "Nothing was written; the logbook is as it was.\n"},
    };
    // The commands run one after the other in the same folder, so a file left behind by one would
    // show in the listing right after it, with the name of the command in the message.
    for (const auto& [command, message] : commands) {
        const CommandResult result = ruzdb(QStringList{command[0], folder.path()} + command.mid(1));
        EXPECT_EQ(result.exitCode, 1) << qPrintable(command[0]);
        EXPECT_EQ(result.output, message) << qPrintable(command[0]);
        // No ruz.ini with the default password, no lock, no scratch file.
        EXPECT_EQ(contentsOf(folder.path()), QStringList({"in.adi", "log.mdb"})) << qPrintable(command[0]);
    }
    EXPECT_EQ(test::fileBytes(logbook), QByteArray(8192, 'x'));
}

TEST(Ruzdb, CommandsThatOnlyReadWorkOnAReadOnlyLogbook)
{
    Logbook logbook;
    logbook.addQso("A01", "3.5", "CW", "C", "DL1AAA", QDate(2010, 2, 1));
    logbook.addQsos(1);
    // The exports need a place outside the logbook, whose folder cannot be written. A
    // QTemporaryDir belongs to its maker alone, so it is opened to all for the ordinary user the
    // commands run as.
    QTemporaryDir output;
    ASSERT_EQ(chmod(QFile::encodeName(output.path()).constData(), 0777), 0);
    // As on read-only media: neither the file nor its folder can be written.
    const auto readOnly = [&](bool only) {
        ASSERT_EQ(chmod(QFile::encodeName(logbookPath(logbook.folder())).constData(), only ? 0444 : 0644), 0);
        ASSERT_EQ(chmod(QFile::encodeName(logbook.folder()).constData(), only ? 0555 : 0755), 0);
    };
    readOnly(true);
    const QString adi = QDir(output.path()).filePath("out.adi");
    const QString pdf = QDir(output.path()).filePath("out.pdf");
    // The check runs before the award cell is changed by hand, as it would name that cell as
    // differing and no longer end with "ok".
    const CommandResult checked = ruzdb({"check", logbook.folder()}, test::becomeOrdinaryUser);
    // An award cell set by hand, which the check would name, lets the application be printed.
    readOnly(false);
    // The test needs the logbook writable for this one statement and closes it again right after,
    // so the export and the application still meet a read-only folder.
    logbook.exec("UPDATE Diplome SET \"3\" = 'To claim' WHERE class = 100");
    readOnly(true);
    const CommandResult exported = ruzdb({"export", logbook.folder(), adi}, test::becomeOrdinaryUser);
    const CommandResult printed = ruzdb({"application", logbook.folder(), "--award", "3.5:100", "--pdf", pdf},
                                        test::becomeOrdinaryUser);
    const CommandResult refreshed = ruzdb({"refresh", logbook.folder()}, test::becomeOrdinaryUser);
    // It is enough to open the folder: removing a file needs the right to write in its folder, not
    // in the file.
    chmod(QFile::encodeName(logbook.folder()).constData(), 0755);
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.output);
    EXPECT_TRUE(checked.output.endsWith("ok\n")) << qPrintable(checked.output);
    EXPECT_EQ(exported.exitCode, 0) << qPrintable(exported.output);
    // Two QSOs: the one added by name and the one from addQsos.
    EXPECT_EQ(exported.output, "Exported to " + adi + "\nExported: 2 QSOs\n");
    EXPECT_EQ(printed.exitCode, 0) << qPrintable(printed.output);
    EXPECT_EQ(printed.output, "Wrote 1 application (2 pages) to " + pdf + "\n");
    // A command that writes says why it cannot.
    EXPECT_EQ(refreshed.exitCode, 1);
    EXPECT_EQ(refreshed.output,
              "The logbook folder " + logbook.folder()
                  + " cannot be written: the folder or its drive is read-only, or you may not write there.\n");
}

TEST(Ruzdb, AFullDiskIsToldInWordsWithWhatBecameOfTheLogbook)
{
    Logbook logbook;
    const QString adi = logbook.filePath("in.adi");
    QByteArray records;
    // 3000 QSOs with different calls from DL10000 to DL12999, all seven characters long as the tag
    // says. With their QTH texts they are far too many for the free space of a fresh logbook, so
    // the file has to grow.
    for (int i = 0; i < 3000; ++i)
        records += QStringLiteral("<CALL:7>DL%1 <QSO_DATE:8>20090305 <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>A01 "
                                  "<QTH:20>Somewhere far away. <QSL_RCVD:1>Y <EOR>\n")
                       .arg(10000 + i)
                       .toLatin1();
    test::writeFileBytes(adi, records);
    const QByteArray before = test::fileBytes(logbookPath(logbook.folder()));
    // The limit is the present size, so pages within the file can still be written and the first
    // one beyond it fails. That lets the import begin and stops it in the middle.
    const rlim_t full = rlim_t(before.size());  // the logbook cannot grow

    const CommandResult failed = ruzdb({"import", logbook.folder(), adi}, fileSizeLimit(full));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.output, "The disk of the logbook " + logbookPath(logbook.folder())
                                 + " is full; nothing more could be written.\nThe logbook is as it was.\n");
    // The import is all or nothing: records that were taken before the disk was full may not stay.
    EXPECT_EQ(logbook.qsoCount(), 0);

    // What the database said is there for whoever asks.
    const CommandResult verbose = ruzdb({"import", logbook.folder(), adi, "--verbose"}, fileSizeLimit(full));
    EXPECT_EQ(verbose.exitCode, 1);
    EXPECT_TRUE(verbose.output.contains("\nThe logbook is as it was.\nThe database said: Cannot run \""))
        << qPrintable(verbose.output);
    EXPECT_EQ(logbook.qsoCount(), 0);
    // The same import without the limit: the two failures may leave nothing that stands in its
    // way.
    EXPECT_EQ(ruzdb({"import", logbook.folder(), adi}).exitCode, 0);
    EXPECT_EQ(logbook.qsoCount(), 3000);
}

TEST(Ruzdb, EveryCommandRemovesTheLeftoversOfKilledRuns)
{
    Logbook logbook;
    logbook.addQsos(2);
    // No backup has been made yet, so the folder for the last two leftovers has to be made by
    // hand.
    ASSERT_TRUE(QDir(logbook.folder()).mkdir("backup"));
    const QStringList leftovers{"temp.mdb",        "temp.mdb-journal",   "log.mdb.new",
                                "log.mdb.restore", "backup/log.mdb.new", "backup/log-before-restore.mdb.new"};
    // Commands that merely read the QSOs, such as check and export, have to clean up as well. The
    // leftovers are written again before each run, so each command is tested by itself.
    const QList<QStringList> commands{{"check"},   {"export", logbook.filePath("out.adi")},
                                      {"refresh"}, {"rebuild"},
                                      {"backup"},  {"compact"}};
    for (const QStringList& command : commands) {
        for (const QString& leftover : leftovers)
            test::writeFileBytes(logbook.filePath(leftover), "left by a killed run");
        const CommandResult result = ruzdb(QStringList{command[0], logbook.folder()} + command.mid(1));
        EXPECT_EQ(result.exitCode, 0) << qPrintable(result.output);
        for (const QString& leftover : leftovers)
            EXPECT_FALSE(QFileInfo::exists(logbook.filePath(leftover))) << qPrintable(command[0] + ": " + leftover);
    }
    // The cleaning and the six commands leave the logbook's own QSOs alone, although the leftovers
    // bear names close to log.mdb.
    EXPECT_EQ(logbook.qsoCount(), 2);
}

TEST(Ruzdb, AFailedRestoreKeepsTheLogbookItWouldHaveReplaced)
{
    Logbook logbook;
    logbook.addQsos(2);
    ASSERT_EQ(ruzdb({"backup", logbook.folder()}).exitCode, 0);
    logbook.addQsos(1);

    // With 4096 bytes at most, copying the backup next to the logbook fails. The copy is made
    // under the name with ".restore" first, so at this point log.mdb has not been touched.
    const CommandResult failed = ruzdb({"restore", logbook.folder()}, fileSizeLimit(4096));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.output, backupPath(logbook.folder()) + " could not be copied to " + logbookPath(logbook.folder())
                                 + ".restore: File too large.\nThe logbook is as it was.\n");
    // The logbook is put aside only after the copy has succeeded, so a failure this early leaves
    // no replaced logbook in the backup folder.
    EXPECT_FALSE(QFileInfo::exists(beforeRestorePath(logbook.folder())));
    EXPECT_EQ(logbook.qsoCount(), 3);

    ASSERT_EQ(ruzdb({"restore", logbook.folder()}).exitCode, 0);  // keeps the logbook of 3 QSOs
    logbook.addQsos(4);
    const QByteArray kept = test::fileBytes(beforeRestorePath(logbook.folder()));
    // Now there is an earlier replaced logbook, with 3 QSOs. A restore that fails must not
    // overwrite it, or the user would lose it without getting anything back.
    EXPECT_EQ(ruzdb({"restore", logbook.folder()}, fileSizeLimit(4096)).exitCode, 1);
    EXPECT_EQ(test::fileBytes(beforeRestorePath(logbook.folder())), kept);
    // The restore that worked gave 2 QSOs and 4 were added, so 6 are left after the one that
    // failed.
    EXPECT_EQ(logbook.qsoCount(), 6);
    // The whole folder is listed to show that the unfinished ".restore" copy was removed too.
    EXPECT_EQ(contentsOf(logbook.folder()), QStringList({"backup", "backup/log-before-restore.mdb", "backup/log.mdb",
                                                         "backup/log.mdb.digest", "log.mdb", "ruz.ini"}));
}

TEST(Ruzdb, AnAwardGivenTwiceIsRefused)
{
    Logbook logbook;
    logbook.exec("UPDATE Diplome SET \"3\" = 'To claim', \"14\" = 'To claim' WHERE class = 100");
    const QString pdf = logbook.filePath("out.pdf");
    // The second case gives the same award once as a new application and once as an endorsement.
    // It counts as the same award, even with another one in between, and the message names the
    // later entry.
    const std::pair<QStringList, QString> cases[] = {
        {{"3.5:100", "3.5:100"}, "DLD_100 , 3.5 mhz - New Application: This Award is already in the list\n"},
        {{"3.5:100", "14:100", "3.5:100:endorsement"},
         "DLD_100 , 3.5 mhz - Endorsement: This Award is already in the list\n"},
    };
    for (const auto& [awards, message] : cases) {
        QStringList arguments{"application", logbook.folder()};
        for (const QString& award : awards)
            arguments << "--award" << award;
        const CommandResult refused = ruzdb(arguments + QStringList{"--pdf", pdf});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.output, message);
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // Another class on the same band is a different award: it passes the test for duplicates and
    // is refused for its lack of DOKs instead.
    EXPECT_EQ(ruzdb({"application", logbook.folder(), "--award", "3.5:100", "--award", "3.5:200", "--pdf", pdf}).output,
              "DLD_200 , 3.5 mhz - New Application: You have not enough DOKs confirmed in order to claim this Award\n");
}

TEST(Ruzdb, ImportTellsAQsoGivenTwiceInTheFileFromOneInTheLogbook)
{
    Logbook logbook;
    const QString file = QStringLiteral(RUZ_ADIF_FIXTURES "/repeated-qso.adi");  // unconfirmed, then confirmed
    const CommandResult first = ruzdb({"import", logbook.folder(), file, "--all"});
    EXPECT_EQ(first.exitCode, 0);
    // The second record finds the QSO the first one has just stored. It has to be counted as a
    // duplicate within the file, not as one already in the logbook, and its confirmation is still
    // taken over.
    EXPECT_EQ(first.output, "Imported from " + file
                                + "\n"
                                  "Records in the file: 2\n"
                                  "Imported: 1\n"
                                  "  SSB: 1\n"
                                  "Already in the logbook: 0\n"
                                  "Duplicates within the file: 1 (1 of them confirmed the QSO)\n"
                                  "Skipped: 0\n");
    const CommandResult again = ruzdb({"import", logbook.folder(), file, "--all"});
    // On the second run the QSO was there before the file was opened, so both records count as
    // already in the logbook and the line on duplicates is left out.
    EXPECT_EQ(again.output, "Imported from " + file
                                + "\n"
                                  "Records in the file: 2\n"
                                  "Imported: 0\n"
                                  "Already in the logbook: 2\n"
                                  "Skipped: 0\n");
}

TEST(Ruzdb, DokListDryRunWritesNothingAndTheUpdateThenWritesThePlan)
{
    Logbook logbook;
    const QString list = logbook.filePath("doks.txt");
    // One DOK the logbook has, with another name, and one it lacks, without a name: this gives the
    // plan one change of each kind.
    test::writeFileBytes(list, "A01 Konstanz am See\nZ99\n");
    const CommandResult dry = ruzdb({"doklist", logbook.folder(), list, "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0);
    EXPECT_TRUE(dry.output.contains("To be added: 1\n  Z99\n")) << qPrintable(dry.output);
    EXPECT_TRUE(dry.output.endsWith("Nothing was written (--dry-run).\n"));
    // Opens the logbook for each question and closes it on return, so that it sees what the last
    // child wrote and is not in the way of the next.
    auto count = [&](const QString& sql) {
        auto database = logbook.open();
        db::Statement statement = database->prepare(sql);
        statement.step();
        return statement.intAt(0);
    };
    EXPECT_EQ(count("SELECT count(*) FROM RUZ WHERE RUZ = 'Z99'"), 0);
    // The list lacks all other DOKs: without --retire nothing is written.
    const CommandResult refused = ruzdb({"doklist", logbook.folder(), list});
    EXPECT_EQ(refused.exitCode, 1);
    // Of the 1192 DOKs in the logbook the file names only A01, so 1191 would be retired, far
    // beyond the tenth at which the warning starts. This guards against a partial list being taken
    // for the whole.
    EXPECT_TRUE(refused.output.contains("Warning: 1191 of the 1192 DOKs this list speaks for would be noted as no "
                                        "longer issued, more than a tenth."))
        << qPrintable(refused.output);
    EXPECT_TRUE(refused.output.contains("1191 DOKs would be noted as no longer issued; nothing was written. Give "
                                        "--retire to write the plan with them.\n"));
    // The refusal holds for the whole plan: Z99 is not added either, although adding it needs no
    // --retire.
    EXPECT_EQ(count("SELECT count(*) FROM RUZ WHERE RUZ = 'Z99'"), 0);
    const CommandResult update = ruzdb({"doklist", logbook.folder(), list, "--retire"});
    EXPECT_EQ(update.exitCode, 0);
    EXPECT_TRUE(update.output.contains("The RUZ list was updated: 1 DOKs added, 1 names brought up to date"))
        << qPrintable(update.output);
    // Z99 came without a name, which is stored as NULL and not as an empty text.
    EXPECT_EQ(count("SELECT count(*) FROM RUZ WHERE RUZ = 'Z99' AND DESCR IS NULL AND SPEC IS NULL"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RUZ WHERE RUZ = 'A01' AND DESCR = 'Konstanz am See'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RUZ WHERE RETIRED = 1"), 1191);
}

// The special-DOK list keeps the periods; the check names a QSO outside them.
TEST(Ruzdb, TheSpecialListKeepsPeriodsAndTheCheckNamesAQsoOutsideThem)
{
    Logbook logbook;
    const QString list = logbook.filePath("sonder.txt");
    // The text is turned into Latin-1, so the "Ö" is a single byte in the file and the reader
    // cannot count on UTF-8. The years have two digits and have to end up in the right century: 04
    // as 2004, 83 as 1983.
    test::writeFileBytes(list, QString::fromUtf8("01ALT;OV-Feierlichkeit und Öffentlichkeitsarbeit;DK0AI;16.05.04;"
                                                 "15.06.04;H56\nWCY;World Communication Year 1983;D....W;01.01.83;"
                                                 "31.12.83;\n")
                                   .toLatin1());
    // No --retire is given and the update goes through: the ordinary DOKs that this list does not
    // name are not to be noted as no longer issued.
    const CommandResult update = ruzdb({"doklist", logbook.folder(), list});
    EXPECT_EQ(update.exitCode, 0) << qPrintable(update.output);
    EXPECT_TRUE(update.output.startsWith("Special DOKs in the file: 2\nTo be added: 2\n")) << qPrintable(update.output);
    // The first QSO is about two weeks after the end of its DOK's period, the second one lies
    // within the year of its own. Only the first may be named.
    logbook.addQso("01ALT", "14", "SSB", "C", "DK0AI", QDate(2004, 7, 1));
    logbook.addQso("WCY", "14", "SSB", "C", "DL0WCY", QDate(1983, 5, 1));
    const CommandResult check = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.output);
    // A note and not a problem, so the exit code stays 0 and the QSO counts. The range is joined
    // by an en dash, hence fromUtf8.
    EXPECT_TRUE(check.output.contains(QString::fromUtf8("NOTE: QSO 1 (DK0AI, 01/07/2004): 01ALT was valid "
                                                        "16.05.2004–15.06.2004; it counts all the same.\n")))
        << qPrintable(check.output);
    EXPECT_FALSE(check.output.contains("WCY was valid"));
}

TEST(Ruzdb, DokListRefusesAFileThatIsNoDokList)
{
    Logbook logbook;
    const QString list = logbook.filePath("picture.png");
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    // Fills up the file with bytes like those of a picture: a line end at each 13th place, else a
    // value from 1 to 250, such as 8 for i = 1. There is no zero byte, so the file has to be known
    // by its lines and not by a NUL.
    for (int i = 0; i < 600; ++i)
        bytes += char(i % 13 == 0 ? '\n' : 1 + (i * 7) % 250);
    test::writeFileBytes(list, bytes);
    // With --retire given, the guard against retiring too many DOKs is out of the way. The refusal
    // has to come from the content of the file, before any plan is shown.
    const CommandResult result = ruzdb({"doklist", logbook.folder(), list, "--retire"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.output.startsWith("Most lines of the file are no DOK (")) << qPrintable(result.output);
    EXPECT_FALSE(result.output.contains("DOKs in the file"));
}

TEST(Ruzdb, BackupKeepsDatedCopiesOnlyWhenToldAndRestoresTheOneNamed)
{
    Logbook logbook;
    logbook.addQsos(2);
    ASSERT_EQ(ruzdb({"backup", logbook.folder(), "--keep", "1"}).exitCode, 0);
    const QList<DatedBackup> copies = datedBackups(logbook.folder());
    ASSERT_EQ(copies.size(), 1);
    // This QSO is in the logbook but not in the dated copy, so "Restored 2 QSOs" shows which of
    // them was read.
    logbook.addQsos(1);
    const CommandResult restored = ruzdb({"restore", logbook.folder(), copies[0].fileName});
    EXPECT_EQ(restored.exitCode, 0) << qPrintable(restored.output);
    EXPECT_TRUE(restored.output.startsWith("Restored 2 QSOs from "
                                           + QDir(backupFolder(logbook.folder())).filePath(copies[0].fileName)));
    EXPECT_EQ(ruzdb({"backup", logbook.folder(), "--keep", "many"}).exitCode, 2);
}

TEST(Ruzdb, ChartDrawsTheBandsAndModesGivenIntoAValidSvgAndAPng)
{
    Logbook logbook;
    // On 14 MHz A01 is confirmed from 2003 on, by its CW QSO, and A02 from 2006, its accredited
    // QSO counting as confirmed: 2 DOKs. In CW there is A01 alone, as the QSO with B01 is
    // unconfirmed ("*"). The two QSOs with A01 count once on the band.
    logbook.addQso("A01", "14", "SSB", "C", "DL1AA", QDate(2005, 5, 10));
    logbook.addQso("A01", "14", "CW", "C", "DL1AA", QDate(2003, 2, 1));
    logbook.addQso("A02", "14", "SSB", "A", "DL2BB", QDate(2006, 6, 15));
    logbook.addQso("B01", "7", "CW", "*", "DL3CC", QDate(2004, 3, 20));
    QTemporaryDir elsewhere;
    const QString svgPath = elsewhere.filePath("chart.svg");
    const QString pngPath = elsewhere.filePath("chart.png");
    const CommandResult drawn = ruzdb(
        {"chart", logbook.folder(), "--band", "14", "--mode", "cw", "--svg", svgPath, "--png", pngPath});
    ASSERT_EQ(drawn.exitCode, 0) << qPrintable(drawn.output);
    EXPECT_TRUE(drawn.output.startsWith("14 MHz: 2 DOKs confirmed\nCW: 1 DOKs confirmed\n"))
        << qPrintable(drawn.output);

    // Valid XML, with the legend of both lines and a step line for each:
    // 14 MHz rises twice (start, 2 × 2 corners, end), CW once.
    QFile file(svgPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    QStringList texts;
    QList<int> corners;
    // Walks through the elements and collects the texts of the legend and the number of points of
    // each line. Points are separated by spaces, so the parts of the split are the corners.
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (svg.name() == QLatin1String("text"))
            texts << svg.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (svg.name() == QLatin1String("polyline"))
            corners << int(svg.attributes().value("points").trimmed().split(' ', Qt::SkipEmptyParts).size());
    }
    // The loop also ends at the first XML error, since atEnd is then true. Without this test a
    // broken file would look like a short one.
    ASSERT_FALSE(svg.hasError()) << qPrintable(svg.errorString());
    EXPECT_TRUE(texts.contains("14 MHz: 2")) << qPrintable(texts.join('|'));
    EXPECT_TRUE(texts.contains("CW: 1")) << qPrintable(texts.join('|'));
    // A line has one point at the start, two for each step up and one at the end: 1 + 2 × 2 + 1 =
    // 6 for 14 MHz and 1 + 2 + 1 = 4 for CW.
    EXPECT_TRUE(corners.contains(6)) << corners.size();
    EXPECT_TRUE(corners.contains(4)) << corners.size();
    EXPECT_TRUE(test::fileBytes(pngPath).startsWith("\x89PNG"));

    const CommandResult noBand = ruzdb({"chart", logbook.folder(), "--band", "11", "--svg", svgPath});
    EXPECT_EQ(noBand.exitCode, 1);
    EXPECT_EQ(noBand.output, "\"11\" is neither one of our bands (1.8 ... 433) nor one of our modes.\n");
    EXPECT_EQ(ruzdb({"chart", logbook.folder(), "--band", "14"}).exitCode, 2);  // nothing to write
    EXPECT_EQ(ruzdb({"chart", logbook.folder(), "--band", "14", "--svg", svgPath, "--svg", pngPath}).exitCode, 2);
}

// The system gives a folder's name as bytes, not always UTF-8: such a folder
// is found all the same, and named with what is no UTF-8 as %XX.
TEST(Ruzdb, AFolderWhoseNameIsNoUtf8IsFoundAndNamedAsTheSystemGivesIt)
{
    QTemporaryDir parent;
    // The bytes FF and FE occur nowhere in UTF-8, while C3 A4 is a proper "ä". In the name shown
    // the first two become %FF%FE and the "ä" stays a letter.
    const QByteArray folder = QFile::encodeName(parent.path()) + "/Logbuch-\xFF\xFE-\xC3\xA4";
    const QString shown = parent.path() + "/Logbuch-%FF%FE-ä";
    // QProcess takes only texts: the bytes go to the program as they are.
    const auto run = [](std::vector<QByteArray> words) {
        words.insert(words.begin(), QByteArray(RUZDB_PATH));
        // The pointers lead into the byte arrays of words, so words may not be changed once they
        // are taken. Each QByteArray ends in a NUL, as execv needs it, and the list ends in a null
        // pointer.
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        int pipeEnds[2];
        EXPECT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        // The child sends both of its outputs into the pipe and becomes ruzdb. If that fails it
        // leaves with _exit, so that it does not go on running the tests as a second process or
        // run the parent's clean-up.
        if (child == 0) {
            ::dup2(pipeEnds[1], 1);
            ::dup2(pipeEnds[1], 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        // The parent has closed its own writing end by now; with it open, read would wait for ever
        // instead of returning 0 when the child ends. Everything is read before waitpid, since a
        // child with a full pipe could not finish.
        QByteArray output;
        char buffer[4096];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, got);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal has no exit code and gives -1, which no expectation here takes
        // for a result.
        return CommandResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(output)};
    };
    const CommandResult missing = run({"check", folder});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output, "The folder " + shown + " does not exist.\n");

    const CommandResult created = run({"create", folder});
    EXPECT_EQ(created.exitCode, 0) << qPrintable(created.output);
    EXPECT_EQ(created.output, "Created " + shown + "/log.mdb\n");
    struct stat status {};
    // Asks with the raw bytes whether the folder was made under its true name. The name with %XX
    // is for reading and must not reach the disk.
    EXPECT_EQ(::stat((folder + "/log.mdb").constData(), &status), 0);
    const CommandResult checked = run({"check", folder});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.output);
    EXPECT_TRUE(checked.output.endsWith("ok\n")) << qPrintable(checked.output);
}

namespace {

mode_t modeOf(const QString& path)
{
    // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type.
    // A file that is not there gives 0, which matches none of the modes expected.
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The modes of the logbook folder and of every file in it and in its backup folder.
QStringList modesIn(const QString& folder)
{
    // Each entry is a path relative to the folder, a space and the mode in octal, such as ". 700"
    // or "backup/log.mdb 600". The tests take the path back out of it at the first space.
    QStringList modes{QStringLiteral(". %1").arg(modeOf(folder), 0, 8)};
    // If there is no backup folder its listing is empty and adds nothing. Hidden files are listed
    // too, so that one with loose rights cannot be missed.
    for (const QString& where : {folder, backupFolder(folder)}) {
        const QDir dir(where);
        for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            modes << QStringLiteral("%1 %2")
                         .arg(QDir(folder).relativeFilePath(dir.filePath(entry)))
                         .arg(modeOf(dir.filePath(entry)), 0, 8);
    }
    return modes;
}

// Runs in the child before ruzdb starts. A mask of 022 leaves reading to everybody, so rights of
// 0600 have to come from ruzdb itself and not from a strict mask of whoever runs the tests.
const auto usualUmask = [] { ::umask(022); };

}  // namespace

// Under the usual umask every file the logbook keeps is made for its owner alone.
TEST(Ruzdb, TheLogbookAndEverythingKeptWithItIsForItsOwnerAlone)
{
    QTemporaryDir parent;
    const QString folder = QDir(parent.path()).filePath("logbook");
    ASSERT_EQ(ruzdb({"create", folder}, usualUmask).exitCode, 0);
    {
        ::umask(022);
        // The logbook is opened within the test, because the journal can only be looked at while a
        // transaction is under way. The password is taken from the ruz.ini that create wrote.
        auto database = db::Database::open(logbookPath(folder),
                                           Settings(folder, Settings::Missing::LeaveAlone).password());
        // SQLite makes the journal with the logbook's rights.
        database->exec("BEGIN IMMEDIATE");
        // The change is what makes SQLite write the journal; its rights are read before the
        // rollback removes it again.
        database->exec("UPDATE INFO SET CALL = 'DL9XYZ'");
        EXPECT_EQ(modeOf(logbookPath(folder) + "-journal"), 0600u);
        database->exec("ROLLBACK");
    }
    // The file to import lies beside the logbook folder, so it does not turn up among the files
    // whose modes are compared.
    const QString adi = QDir(parent.path()).filePath("in.adi");
    test::writeFileBytes(
        adi, "<CALL:4>DL1A <QSO_DATE:8>20090305 <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>A01 <QSL_RCVD:1>Y <EOR>\n"
             "<CALL:4>DL2B <QSO_DATE:8>20090305 <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>A01 <QSL_RCVD:1>Y <EOR>\n");
    // Import, backup, compact and restore each write or replace files in another way, and every
    // new file has to get the strict rights again.
    ASSERT_EQ(ruzdb({"import", folder, adi}, usualUmask).exitCode, 0);
    ASSERT_EQ(ruzdb({"backup", folder, "--keep", "2"}, usualUmask).exitCode, 0);
    ASSERT_EQ(ruzdb({"compact", folder}, usualUmask).exitCode, 0);
    const CommandResult restored = ruzdb({"restore", folder}, usualUmask);
    ASSERT_EQ(restored.exitCode, 0) << qPrintable(restored.output);
    const QStringList modes = modesIn(folder);
    // The folder itself, the logbook, ruz.ini and the backup folder are 4; in the backup folder
    // are the backup, its digest, the dated copy, the record of the dated copies and the logbook
    // the restore replaced, which makes 9. The number makes sure the loop below has seen them all.
    EXPECT_EQ(modes.size(), 9) << qPrintable(modes.join('|'));  // the dated copies' record too
    for (const QString& mode : modes)
        EXPECT_TRUE(mode.endsWith(QFileInfo(QDir(folder).filePath(mode.section(' ', 0, 0))).isDir() ? " 700" : " 600"))
            << qPrintable(modes.join('|'));
}

// A logbook others could read is made the owner's alone when it is opened, and the user is told once.
TEST(Ruzdb, ALogbookOthersCouldReadIsTightenedOnOpenAndToldOnce)
{
    Logbook logbook;
    logbook.addQsos(2);
    ASSERT_EQ(ruzdb({"backup", logbook.folder(), "--keep", "1"}).exitCode, 0);
    // Opens up every file and folder that is there, each with the rights the usual umask would
    // have given it.
    for (const QString& mode : modesIn(logbook.folder())) {
        const QString path = QDir(logbook.folder()).filePath(mode.section(' ', 0, 0));
        ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
    }
    const CommandResult first = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.output.startsWith("Other users of this computer could read the logbook in " + logbook.folder()
                                        + ". Its folder and files are now kept for you alone.\n"))
        << qPrintable(first.output);
    for (const QString& mode : modesIn(logbook.folder()))
        EXPECT_TRUE(mode.endsWith(" 700") || mode.endsWith(" 600")) << qPrintable(mode);
    // The rights were put right by the first run, so there is nothing to tell in the second.
    const CommandResult second = ruzdb({"check", logbook.folder()});
    EXPECT_FALSE(second.output.contains("Other users")) << qPrintable(second.output);

    // A folder others could read becomes the owner's when a logbook is created in it; nothing to tell after.
    QTemporaryDir parent;
    // Here the folder was there before the logbook, with rights for everybody. Create has to
    // tighten a folder it did not make, and the check after it has nothing to report.
    const QString folder = QDir(parent.path()).filePath("there before");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(ruzdb({"create", folder}).exitCode, 0);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_FALSE(ruzdb({"check", folder}).output.contains("Other users"));
}

// --keyring where no desktop keyring answers (no session bus here) changes
// nothing and says so; --keyring and --ini together are a usage fault.
TEST(Ruzdb, PasswordToAKeyringThatDoesNotAnswerChangesNothing)
{
    Logbook logbook;
    const QString folder = logbook.folder();
    QFile ini(settingsPath(folder));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The content of ruz.ini before the runs; at the end it has to be the same byte for byte.
    const QByteArray before = ini.readAll();
    ini.close();
    const auto run = [&](const QStringList& flags) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The bus address names a socket that does not exist, and the variables of the display are
        // taken out. Whatever desktop the tests run on, the keyring cannot be reached.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS",
                           "unix:path=" + folder + "/no-bus");  // never the tester's own keyring
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(RUZDB_PATH), QStringList{"password", folder} + flags);
        // The old and the new password, one a line. Closing the channel tells the program that no
        // more input comes, so it cannot wait for another line.
        process.write("kzr61TW\nNeu im Bund\n");
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return CommandResult{process.exitCode(), QString::fromUtf8(process.readAll())};
    };
    const CommandResult refused = run({"--keyring"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, "The desktop keyring does not answer; the password was not changed.\n");
    const CommandResult both = run({"--keyring", "--ini"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_TRUE(both.output.startsWith("The password is kept in one place: give --keyring or --ini, not both.\n"))
        << qPrintable(both.output);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), before);
    // The key of the logbook has to be the old one too: a logbook with a new key and a ruz.ini
    // with the old password could no longer be opened.
    EXPECT_NO_THROW(db::Database::open(logbookPath(folder), Settings::defaultPassword, db::Database::Access::Read));
}

// The password of the logbook and of every copy kept of it is changed from the
// old and the new password on standard input; neither is ever printed.
TEST(Ruzdb, PasswordChangesTheKeyOfTheLogbookAndItsBackupsAndKeepsItInRuzIni)
{
    Logbook logbook;
    logbook.addQsos(3);
    ASSERT_EQ(ruzdb({"backup", logbook.folder(), "--keep", "2"}).exitCode, 0);
    // The restore is there for its side effect: it leaves the replaced logbook in the backup
    // folder, so that all four kinds of file exist that have to get the new key.
    ASSERT_EQ(ruzdb({"restore", logbook.folder()}).exitCode, 0);
    const QString folder = logbook.folder();
    // The order counts: files[1] is the backup and files[3] its dated copy, and both are compared
    // by these numbers below.
    const QStringList files{logbookPath(folder), backupPath(folder), beforeRestorePath(folder),
                            QDir(backupFolder(folder)).filePath(datedBackups(folder).value(0).fileName)};
    // Chosen for its characters: quotes of both kinds, a semicolon, a space and an umlaut. They
    // have to survive SQL, the ini file and standard input without being cut or changed.
    const QString newPassword = QStringLiteral("Neu geheim'\"; 7ä");
    const auto run = [&](const QByteArray& input) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(RUZDB_PATH), {"password", folder});
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return CommandResult{process.exitCode(), QString::fromUtf8(process.readAll())};
    };
    // A wrong password shows as a DbError from opening. The file is opened for reading, so the
    // trial leaves it as it is.
    const auto opensWith = [](const QString& file, const QString& password) {
        try {
            return db::Database::open(file, password, db::Database::Access::Read) != nullptr;
        } catch (const db::DbError&) {
            return false;
        }
    };
    // A wrong old password, an empty new one, a new one equal to the old, and a line missing. The
    // last is an incomplete input and not a wrong argument, so its exit code is 1 like that of the
    // others.
    const struct {
        QByteArray input;
        const char* output;
    } refused[] = {
        {"wrong\n" + newPassword.toUtf8() + "\n",
         "The old password is not the logbook's; the password was not changed.\n"},
        {"kzr61TW\n\n", "The new password is empty; the password was not changed.\n"},
        {"kzr61TW\nkzr61TW\n", "The new password is the old one; the password was not changed.\n"},
        {"kzr61TW\n", "The command password reads the old and the new password from standard input, one a line; "
                      "the password was not changed.\n"},
    };
    for (const auto& c : refused) {
        const CommandResult result = run(c.input);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.output, c.output);
        // After each refusal the password in the settings and the keys of all four files are
        // tried, because a change that stopped half way would lock the user out of some of them.
        EXPECT_EQ(Settings(folder, Settings::Missing::LeaveAlone).password(), Settings::defaultPassword);
        for (const QString& file : files)
            EXPECT_TRUE(opensWith(file, Settings::defaultPassword)) << qPrintable(file);
    }

    const auto inodeOf = [](const QString& file) {
        struct stat status {};
        ::stat(QFile::encodeName(file).constData(), &status);
        return status.st_ino;
    };
    // The dated copy can be a hard link to the backup, which shows in the same inode number. The
    // comparison after the change demands the same state as before: two names of one file stay
    // that, and two files stay two.
    const bool datedIsBackup = inodeOf(files[3]) == inodeOf(files[1]);  // its second name, where there are links
    const CommandResult changed = run("kzr61TW\n" + newPassword.toUtf8() + "\n");
    EXPECT_EQ(inodeOf(files[3]) == inodeOf(files[1]), datedIsBackup);
    EXPECT_EQ(changed.exitCode, 0);
    EXPECT_EQ(changed.output,
              "The password of the logbook " + logbookPath(folder) + " was changed; its backups have it too.\n");
    EXPECT_EQ(Settings(folder, Settings::Missing::LeaveAlone).password(), newPassword);
    // The settings also have a place for a new password; once the change is complete it has to be
    // empty.
    EXPECT_EQ(Settings(folder, Settings::Missing::LeaveAlone).newPassword(), QString());
    for (const QString& file : files) {
        EXPECT_TRUE(opensWith(file, newPassword)) << qPrintable(file);
        // It is not enough that the new password opens the files: the old one may no longer do so,
        // or an unchanged copy would lie about.
        EXPECT_FALSE(opensWith(file, Settings::defaultPassword)) << qPrintable(file);
        EXPECT_EQ(modeOf(file), 0600u) << qPrintable(file);
    }
    // Everything works on with the new password: the check, a restore (its digest is the re-keyed backup's).
    EXPECT_EQ(ruzdb({"check", folder}).exitCode, 0);
    const CommandResult restored = ruzdb({"restore", folder});
    EXPECT_EQ(restored.exitCode, 0) << qPrintable(restored.output);
    // Neither the message on the change nor a later one may give the password away.
    for (const CommandResult& result : {changed, restored})
        EXPECT_FALSE(result.output.contains(newPassword));
}

TEST(Ruzdb, ArgumentsThatMakeNoSenseAreNamedAboveTheUsage)
{
    Logbook logbook;
    const QString dir = logbook.folder();
    const QString list = logbook.filePath("doks.txt");
    // A valid DOK list, also used as the file for import. The faults below lie in the arguments
    // alone, so none of them can come from the file.
    test::writeFileBytes(list, "Z99\n");
    const QString pdf = logbook.filePath("out.pdf");
    // Each case has the words that have to stand above the usage. They name the command, the
    // option or the word at fault, since the usage text alone would leave the user searching.
    const std::pair<QStringList, QString> cases[] = {
        {{"import", dir, list, "--everything"}, "The command import has no option --everything."},
        {{"export", dir, logbook.filePath("out.adi"), "--all"}, "The command export has no option --all."},
        {{"import", dir}, "The command import needs FILE after DIR."},
        {{"check", dir, "extra"}, "The command check does not know what to do with \"extra\"."},
        {{"backup", dir, "--keep"}, "The option --keep needs a value."},
        {{"backup", dir, "--keep", "many"}, "The option --keep takes the number of dated copies to keep, 0 or more."},
        // Given twice, --dry-run once let the update write.
        {{"doklist", dir, list, "--dry-run", "--dry-run"}, "The option --dry-run can be given only once."},
        {{"import", dir, list, "--all", "--all"}, "The option --all can be given only once."},
        {{"application", dir, "--award", "14:100"}, "The command application needs --pdf FILE."},
        {{"application", dir, "--pdf", pdf}, "The command application needs at least one --award."},
        {{"chart", dir, "--band", "14"}, "The command chart needs --svg FILE, --png FILE or --pdf FILE."},
        {{"chart", dir, "--svg", logbook.filePath("c.svg")}, "The command chart needs at least one --band or --mode."},
        {{"needed", dir, "--band", "14", "--mode", "CW"}, "The command needed takes one --band or --mode."},
    };
    for (const auto& [arguments, why] : cases) {
        const CommandResult result = ruzdb(arguments);
        EXPECT_EQ(result.exitCode, 2) << qPrintable(arguments.join(' '));
        // The reason comes first and the usage follows, compared at its first line here and at its
        // last line below, so the text in between may change without the test.
        EXPECT_TRUE(result.output.startsWith(why + "\nusage: ruzdb create DIR   write a fresh logbook into DIR\n"))
            << qPrintable(result.output);
        EXPECT_TRUE(result.output.endsWith(
            "       --verbose          also what the database said when a command fails, and Qt's own notes\n"));
    }
    // Some of these calls were a step away from writing: the doklist case would have added Z99,
    // the application would have made the file. None of it may have happened.
    auto database = logbook.open();
    db::Statement added = database->prepare("SELECT count(*) FROM RUZ WHERE RUZ = 'Z99'");
    ASSERT_TRUE(added.step());
    EXPECT_EQ(added.intAt(0), 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(logbook.qsoCount(), 0);
}

namespace {

// Gives folder and everything in it to nobody, for commands run as nobody.
void giveToNobody(const QString& folder)
{
    // Changing the owner of a file to somebody else needs root, so the test that uses this has to
    // run as root. A failed ASSERT leaves this function alone; the test that called it goes on.
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // The paths are collected before the first owner is changed, with the folder itself among
    // them, as its owner is the one who can create and remove files in it.
    QStringList paths{folder};
    for (const QString& inner : contentsOf(folder))
        paths << QDir(folder).filePath(inner);
    for (const QString& path : paths)
        ASSERT_EQ(lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0) << qPrintable(path);
}

}  // namespace

// Restoring only reads the backup; the logbook it replaces needs the backup folder.
TEST(Ruzdb, AReadOnlyBackupRestoresAndItsMessagesCallItTheBackup)
{
    Logbook logbook;
    logbook.addQsos(2);
    ASSERT_EQ(ruzdb({"backup", logbook.folder()}).exitCode, 0);
    logbook.addQsos(1);
    // Done after the QSOs and the backup were written by this process, whose new files would
    // otherwise belong to the wrong user.
    giveToNobody(logbook.folder());
    const QByteArray backup = QFile::encodeName(backupPath(logbook.folder()));
    const QByteArray backups = QFile::encodeName(backupFolder(logbook.folder()));
    ASSERT_EQ(chmod(backup.constData(), 0400), 0);  // read-only, and for its owner alone

    const CommandResult restored = ruzdb({"restore", logbook.folder()}, test::becomeOrdinaryUser);
    EXPECT_EQ(restored.exitCode, 0) << qPrintable(restored.output);
    EXPECT_EQ(logbook.qsoCount(), 2);
    struct stat restoredFile {};
    ASSERT_EQ(stat(QFile::encodeName(logbookPath(logbook.folder())).constData(), &restoredFile), 0);
    // The restored logbook starts as a copy of a file with mode 0400. If it took over these
    // rights, the user could no longer add a QSO.
    EXPECT_TRUE(restoredFile.st_mode & S_IWUSR);  // the logbook stays writable

    // A backup folder that cannot be written cannot keep the logbook the restore replaces.
    ASSERT_EQ(chmod(backups.constData(), 0500), 0);
    // The folder can be read but not written. Restoring needs it for the logbook that gets
    // replaced, and without a place for that one it has to refuse rather than drop it.
    const CommandResult refused = ruzdb({"restore", logbook.folder()}, test::becomeOrdinaryUser);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, "The backup folder " + backupFolder(logbook.folder())
                                  + " is read-only: the logbook the restore would replace cannot be kept there as "
                                    "log-before-restore.mdb, so nothing was restored.\nThe logbook is as it was.\n");
    // A lost logbook is put back from it all the same.
    ASSERT_TRUE(QFile::remove(logbookPath(logbook.folder())));
    const CommandResult putBack = ruzdb({"restore", logbook.folder()}, test::becomeOrdinaryUser);
    EXPECT_EQ(putBack.exitCode, 0) << qPrintable(putBack.output);
    EXPECT_EQ(putBack.output,
              "Restored 2 QSOs from " + backupPath(logbook.folder()) + "\n");  // no logbook was replaced
    EXPECT_EQ(logbook.qsoCount(), 2);

    // What is wrong with the backup is said of the backup.
    ASSERT_EQ(chmod(backups.constData(), 0700), 0);
    ASSERT_EQ(chmod(backup.constData(), 0600), 0);
    // The digest belongs to the backup that is about to be overwritten. With it gone, what goes
    // wrong is the opening of the file, and the message tested is the one about that.
    ASSERT_TRUE(QFile::remove(backupDigestPath(logbook.folder())));
    test::writeFileBytes(backupPath(logbook.folder()), QByteArray(8192, 'x'));
    const CommandResult damaged = ruzdb({"restore", logbook.folder()}, test::becomeOrdinaryUser);
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.output,
              "The backup " + backupPath(logbook.folder())
                  + " cannot be opened: the password is wrong, or the file is not a logbook or is damaged.\n"
                    "The logbook is as it was.\n");
}

TEST(Ruzdb, RestoreTakesTheCopyByPathAndSumsUpItsDamageInOneLine)
{
    Logbook logbook;
    logbook.addQsos(2);
    ASSERT_EQ(ruzdb({"backup", logbook.folder(), "--keep", "3"}).exitCode, 0);
    // With an empty list value(0) gives an entry without a name instead of reading past the end,
    // and the first restore below would then fail with a message.
    const QString dated = datedBackups(logbook.folder()).value(0).fileName;
    const QDir backups(backupFolder(logbook.folder()));
    logbook.addQsos(1);
    // Three spellings of the same file: the full path, one relative to the logbook folder, and one
    // with a detour through "..". The message has to give the same tidy path for all three.
    for (const QString& given :
         {backups.filePath(dated), "backup/" + dated, QDir(logbook.folder()).filePath("backup/../backup/" + dated)}) {
        const CommandResult restored = ruzdb({"restore", logbook.folder(), given});
        EXPECT_EQ(restored.exitCode, 0) << qPrintable(restored.output);
        EXPECT_TRUE(restored.output.startsWith("Restored 2 QSOs from " + backups.filePath(dated) + ";"))
            << qPrintable(restored.output);
    }
    QTemporaryDir elsewhere;
    const QString stray = QDir(elsewhere.path()).filePath(dated);
    // The content is a good backup; it is refused for where it lies. Copies are taken from the
    // backup folder alone.
    ASSERT_TRUE(QFile::copy(backups.filePath(dated), stray));
    const CommandResult refused = ruzdb({"restore", logbook.folder(), stray});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, stray + " is not in the backup folder " + backupFolder(logbook.folder())
                                  + ".\nThe logbook is as it was.\n");
    const CommandResult missing = ruzdb({"restore", logbook.folder(), "backup/log-2026-01-01-120000.mdb"});
    EXPECT_EQ(missing.output,
              "There is no backup " + backups.filePath("log-2026-01-01-120000.mdb") + ".\nThe logbook is as it was.\n");

    // A copy whose index lost a row: one line, naming the copy; the check's words with --verbose.
    const QString damaged = backups.filePath("log-2026-12-01-200500.mdb");
    ASSERT_TRUE(QFile::copy(backups.filePath(dated), damaged));
    // Takes one row out of an index and leaves the table as it is. Such a file still opens and
    // counts its QSOs, so it takes the check before a restore to find the damage.
    test::leaveOutOfIndex(damaged, "ix_log_call", 1);
    const CommandResult told = ruzdb({"restore", logbook.folder(), damaged});
    EXPECT_EQ(told.exitCode, 1);
    EXPECT_EQ(told.output,
              "The backup " + damaged + " is damaged: its check found 2 problems.\nThe logbook is as it was.\n");
    // The option is given before the command this time and has to work there as well. The problems
    // named must speak of the backup, not of the ".restore" copy the program works with.
    const CommandResult detailed = ruzdb({"--verbose", "restore", logbook.folder(), damaged});
    EXPECT_TRUE(detailed.output.contains("row 1 missing from index ix_log_call")) << qPrintable(detailed.output);
    EXPECT_FALSE(detailed.output.contains(".restore")) << qPrintable(detailed.output);
}

TEST(Ruzdb, BackupNamesTheDatedCopyItKeptAndTheOnesItRemoved)
{
    Logbook logbook;
    logbook.addQsos(2);
    ASSERT_EQ(ruzdb({"backup", logbook.folder()}).exitCode, 0);
    // Copies a clock set to 2028 made.
    const QDir backups(backupFolder(logbook.folder()));
    for (const char* future : {"log-2028-04-01-120000.mdb", "log-2028-04-02-120000.mdb"})
        ASSERT_TRUE(QFile::copy(backupPath(logbook.folder()), backups.filePath(future)));
    // There are now three dated copies and two may stay. By its name the new one is the oldest,
    // yet it is the one just asked for: it stays with the later of the other two, and the earlier
    // one goes.
    const CommandResult backedUp = ruzdb({"backup", logbook.folder(), "--keep", "2"});
    EXPECT_EQ(backedUp.exitCode, 0) << qPrintable(backedUp.output);
    // The pattern leaves out log.mdb and log-before-restore.mdb. Taking away the later of the two
    // future copies has to leave a single name, the one made just now.
    QStringList today = backups.entryList({"log-20*.mdb"}, QDir::Files);
    today.removeAll("log-2028-04-02-120000.mdb");
    ASSERT_EQ(today.size(), 1) << qPrintable(backups.entryList().join(' '));
    EXPECT_EQ(backedUp.output, "Backed up 2 QSOs to " + backupPath(logbook.folder())
                                   + "\n"
                                     "Kept the dated copy "
                                   + backups.filePath(today[0])
                                   + "\n"
                                     "Removed the older dated copy "
                                   + backups.filePath("log-2028-04-01-120000.mdb") + "\n");

    // The dated copy fails once the backup is replaced: said as it is.
    ASSERT_TRUE(QDir().mkpath(datedCopiesRecordStagingPath(logbook.folder()) + "/occupied"));
    logbook.addQsos(1);
    const CommandResult failed = ruzdb({"backup", logbook.folder(), "--keep", "2"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.output,
              "The backup " + backupPath(logbook.folder())
                  + " was made, but its dated copy could not be kept: " + datedCopiesRecordStagingPath(logbook.folder())
                  + " cannot be written.\n"
                    "The logbook is as it was; the backup was replaced, and the dated copies are as they were.\n");
    // The failure came after the backup was replaced, and the message says so. The backup
    // therefore has to hold the new state with 3 QSOs.
    auto database = test::openWithDefaultPassword(backupPath(logbook.folder()));
    EXPECT_EQ(database->prepare("SELECT count(*) FROM LOG").firstInt(), 3);
}

// A WSJT-X log through ruzdb: its FT8 and FT4 QSOs are imported, counted by
// mode, pass the check, and go out again as ADIF spells them.
TEST(Ruzdb, AWsjtxLogIsImportedCheckedAndExportedWithItsModes)
{
    Logbook logbook;
    const CommandResult imported = ruzdb(
        {"import", logbook.folder(), QStringLiteral(RUZ_ADIF_FIXTURES "/wsjtx-ft8-ft4.adi")});
    EXPECT_EQ(imported.exitCode, 0) << qPrintable(imported.output);
    // The log is imported without --all, so both QSOs have to be taken as confirmed, and each is
    // counted under its own mode.
    EXPECT_TRUE(imported.output.contains("Imported: 2\n  FT8: 1\n  FT4: 1\n")) << qPrintable(imported.output);
    const CommandResult checked = ruzdb({"check", logbook.folder()});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.output);
    EXPECT_TRUE(checked.output.endsWith("ok\n")) << qPrintable(checked.output);
    const QString adi = logbook.filePath("out.adi");
    EXPECT_EQ(ruzdb({"export", logbook.folder(), adi}).exitCode, 0);
    // ADIF has FT4 as a submode of MFSK and not as a mode of its own, so the logbook's FT4 has to
    // be split into the two fields again on the way out.
    EXPECT_TRUE(test::fileBytes(adi).contains("<MODE:4>MFSK <SUBMODE:3>FT4 ")) << test::fileBytes(adi).constData();
}
