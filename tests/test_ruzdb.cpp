#include "db/database.h"
#include "logbookfiles.h"
#include "logbooklock.h"
#include "ordinaryuser.h"
#include "settings.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ruz;

namespace {

struct CommandResult {
    int exitCode;
    QString output;
};

CommandResult ruzdb(const QStringList& arguments, const std::function<void()>& inChild = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(RUZDB_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

}  // namespace

TEST(Ruzdb, CreatesAndChecksALogbook)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath("new/logbook");
    const CommandResult created = ruzdb({"create", folder});
    ASSERT_EQ(created.exitCode, 0) << qPrintable(created.output);
    EXPECT_TRUE(QFile::exists(logbookPath(folder)));
    EXPECT_TRUE(QFile::exists(settingsPath(folder)));

    const CommandResult checked = ruzdb({"check", folder});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.output);
    EXPECT_TRUE(checked.output.contains(QRegularExpression("RUZ\\s+1192\\n"))) << qPrintable(checked.output);
    EXPECT_TRUE(checked.output.contains(QRegularExpression("Diplome\\s+10\\n")));
    EXPECT_TRUE(checked.output.endsWith("ok\n"));

    const CommandResult again = ruzdb({"create", folder});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.output.contains("exists already"));
}

TEST(Ruzdb, CheckFailsOnEveryKindOfProblem)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        database->exec("DROP TABLE LOG433; INSERT INTO RIEP DEFAULT VALUES;");
    }
    const CommandResult damaged = ruzdb({"check", folder.path()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(damaged.output.contains("Table LOG433 is missing.")) << qPrintable(damaged.output);
    EXPECT_TRUE(damaged.output.contains("Table RIEP has 2 rows instead of 1."));

    QFile settings(settingsPath(folder.path()));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[database]\npassword=other\n");
    settings.close();
    const CommandResult locked = ruzdb({"check", folder.path()});
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_TRUE(locked.output.contains("the password is wrong")) << qPrintable(locked.output);

    EXPECT_EQ(ruzdb({"check", folder.filePath("nowhere")}).exitCode, 1);
    EXPECT_EQ(ruzdb({"frobnicate", folder.path()}).exitCode, 2);
}

TEST(Ruzdb, RefreshComputesTheScoresAndRespectsTheLock)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        database->exec("INSERT INTO LOG (ruz, banda, modo, conf, mhz) VALUES ('A01', '14', 'SSB', 'C', 14), "
                       "('ZZ99', '14', 'SSB', 'C', 14)");
    }
    const CommandResult refreshed = ruzdb({"refresh", folder.path()});
    EXPECT_EQ(refreshed.exitCode, 0) << qPrintable(refreshed.output);
    EXPECT_EQ(refreshed.output, "Refreshed 2 QSOs: 1 DOKs confirmed, 1 QSOs skipped (their RUZ is not in the RUZ list).\n");
    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        db::Statement counter = database->prepare("SELECT CSSB14 FROM RIEP");
        ASSERT_TRUE(counter.step());
        EXPECT_EQ(counter.intAt(0), 1);
    }
    LogbookLock held(folder.path());
    ASSERT_EQ(held.tryLock(), LogbookLock::Outcome::Taken);
    const CommandResult refused = ruzdb({"refresh", folder.path()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.output.contains("Another program is working with the logbook")) << qPrintable(refused.output);
}

TEST(Ruzdb, ALogbookOfTheEarlierRuleIsNamedByTheCheckAndBroughtUpByTheRefresh)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        database->exec("INSERT INTO LOG (ruz, banda, modo, conf, mhz) VALUES ('A01', '14', 'SSB', '*', 14), "
                       "('A01', '14', 'CW', 'C', 14); PRAGMA user_version = 2");
    }
    const CommandResult checked = ruzdb({"check", folder.path()});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.output);
    EXPECT_TRUE(checked.output.contains("\"ruzdb rebuild DIR\" and then \"ruzdb refresh DIR\"")) << qPrintable(checked.output);

    const CommandResult refreshed = ruzdb({"refresh", folder.path()});
    EXPECT_EQ(refreshed.exitCode, 0) << qPrintable(refreshed.output);
    EXPECT_EQ(refreshed.output, "The logbook's status columns and band and mode tables followed an earlier rule: the band and "
                                "mode tables were rebuilt and the scores refreshed.\n");
    const CommandResult again = ruzdb({"check", folder.path()});
    EXPECT_EQ(again.exitCode, 0) << qPrintable(again.output);
    EXPECT_FALSE(again.output.contains("earlier rule"));
    auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
    EXPECT_EQ(database->userVersion(), 3);
    db::Statement row = database->prepare("SELECT LOG14.modo, LOG14.conf, T14, RUZ.CONF, CCW14 FROM LOG14, RUZ, RIEP WHERE RUZ.RUZ = 'A01'");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(QStringList({row.textAt(0), row.textAt(1), row.textAt(2), row.textAt(3), row.textAt(4)}).join(' '), "CW C C C 1");
}

TEST(Ruzdb, CheckNamesDerivedDataThatDifferFromTheQsos)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        database->exec("INSERT INTO LOG (ruz, banda, modo, conf, mhz) VALUES ('A01', '14', 'SSB', 'C', 14); "
                       "UPDATE RUZ SET CW7 = 'X' WHERE RUZ = 'B02'");
    }
    const CommandResult checked = ruzdb({"check", folder.path()});
    EXPECT_EQ(checked.exitCode, 1);
    for (const char* expected :
         {"RUZ A01: T14 holds \"*\" where its QSOs give \"C\"; SSB14 holds \"*\" where its QSOs give \"C\"; "
          "SSB holds \"*\" where its QSOs give \"C\"; 1 more columns.",
          "RUZ B02: CW7 holds \"X\" where its QSOs give \"*\".", "LOG14 lacks A01, whose QSO 1 counts there."})
        EXPECT_TRUE(checked.output.contains(expected)) << expected << "\n" << qPrintable(checked.output);
}

TEST(Ruzdb, RefreshInAFolderThatCannotBeWrittenNamesTheFolder)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    ASSERT_EQ(chmod(QFile::encodeName(logbookPath(folder.path())).constData(), 0644), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    const CommandResult refused = ruzdb({"refresh", folder.path()}, test::becomeOrdinaryUser);
    chmod(QFile::encodeName(folder.path()).constData(), 0755);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, "The logbook folder " + folder.path()
                                  + " cannot be written: the folder or its drive is read-only, or you may not write there.\n");
}

TEST(Ruzdb, CheckNamesRowsWithTextTheRulesRefuse)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        // Rows written by a logbook of version 1, which refused neither.
        database->exec("PRAGMA ignore_check_constraints = ON");
        db::Statement insert = database->prepare("INSERT INTO LOG (id, ruz, call) VALUES (?, ?, ?)");
        insert.bindInt(1, 7).bindText(2, "A01").bindText(3, QString(QChar(0)) + QString(5000, 'x')).run();
        insert.reset();
        insert.bindInt(1, 8).bindText(2, "A01\x1b").bindText(3, "DL1ABC").run();
        insert.reset();
        insert.bindInt(1, 9).bindText(2, "A01").bindText(3, QString(25, 'y')).run();
    }
    const CommandResult checked = ruzdb({"check", folder.path()});
    EXPECT_EQ(checked.exitCode, 1);
    for (const char* problem : {"PROBLEM: Table LOG, row 8: LOG.ruz takes no control characters; the text holds U+001B at character 4.\n",
                                "PROBLEM: Table LOG, row 7: LOG.call takes no control characters; the text holds U+0000 at character 1.\n",
                                "PROBLEM: Table LOG, row 9: LOG.call takes at most 20 characters; \"yyyyyyyyyyyyyyyyyyyy…\" has 25.\n"})
        EXPECT_TRUE(checked.output.contains(QString::fromUtf8(problem))) << problem << qPrintable(checked.output);
}

TEST(Ruzdb, WritesApplicationsIntoOnePdf)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        database->exec("UPDATE INFO SET CALL = 'DL9XYZ'");
        database->exec("UPDATE Diplome SET \"3\" = 'To claim', RTTY = 'To claim', CW = 'Claimed' WHERE class = 100");
        database->exec("UPDATE RIEP SET CT3 = 120, AT3 = 20, CRTTY = 101, ARTTY = 1");
        database->exec("INSERT INTO LOG3 (ruz, call, data, banda, modo, conf, num) "
                       "VALUES ('A01', 'DL1AAA', '01/02/2010', '3.5', 'CW', 'C', 1)");
    }
    const QString pdf = folder.filePath("applications.pdf");
    const CommandResult written =
        ruzdb({"application", folder.path(), "--award", "3.5:100", "--award", "TTY:100:endorsement", "--pdf", pdf});
    ASSERT_EQ(written.exitCode, 0) << qPrintable(written.output);
    // (Qt may say first that it has no runtime folder: tests run without a session.)
    EXPECT_TRUE(written.output.endsWith("Wrote 2 applications (3 pages) to " + pdf + "\n")) << qPrintable(written.output);

    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains("Application for DLD Award")) << qPrintable(words);
    EXPECT_TRUE(words.contains("3.5 MHz"));
    EXPECT_TRUE(words.contains("DL1AAA"));
    EXPECT_TRUE(words.contains("Endorsement"));

    // Refused as in the award window, and nothing written.
    const QString other = folder.filePath("other.pdf");
    const CommandResult claimed = ruzdb({"application", folder.path(), "--award", "cw:100", "--pdf", other});
    EXPECT_EQ(claimed.exitCode, 1);
    EXPECT_TRUE(claimed.output.endsWith("DLD_100 , CW mod - New Application: This Award has been already claimed\n"));
    const CommandResult tooFew = ruzdb({"application", folder.path(), "--award", "14:100", "--pdf", other});
    EXPECT_TRUE(tooFew.output.endsWith(
        ": You have not enough DOKs confirmed in order to claim this Award\n"));
    QStringList six;
    for (int i = 0; i < 6; ++i)
        six << "--award" << "3.5:100";
    const CommandResult tooMany = ruzdb(QStringList{"application", folder.path()} + six + QStringList{"--pdf", other});
    EXPECT_TRUE(tooMany.output.endsWith(": You can claim 5 awards max each time!\n")) << qPrintable(tooMany.output);
    const CommandResult unknown = ruzdb({"application", folder.path(), "--award", "15:100", "--pdf", other});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.output.contains("\"15:100\" names no award")) << qPrintable(unknown.output);
    EXPECT_EQ(ruzdb({"application", folder.path(), "--award", "14:100"}).exitCode, 2);  // no --pdf
    EXPECT_FALSE(QFile::exists(other));
}

TEST(Ruzdb, RebuildCompactBackupAndRestore)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        database->exec("INSERT INTO LOG (ruz, banda, modo, conf, mhz) VALUES ('A01', '14', 'SSB', 'C', 14), "
                       "('A01', '14', 'CW', 'C', 14)");
    }
    const CommandResult rebuilt = ruzdb({"rebuild", folder.path()});
    EXPECT_EQ(rebuilt.exitCode, 0) << qPrintable(rebuilt.output);
    EXPECT_EQ(rebuilt.output, "Rebuilt 3 band and mode tables from 2 QSOs: 3 rows.\n");

    const CommandResult compacted = ruzdb({"compact", folder.path()});
    EXPECT_EQ(compacted.exitCode, 0) << qPrintable(compacted.output);
    EXPECT_EQ(compacted.output, "Compacted " + logbookPath(folder.path()) + "\n");

    const CommandResult backedUp = ruzdb({"backup", folder.path()});
    EXPECT_EQ(backedUp.exitCode, 0) << qPrintable(backedUp.output);
    EXPECT_EQ(backedUp.output, "Backed up 2 QSOs to " + backupPath(folder.path()) + "\n");
    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        database->exec("DELETE FROM LOG");
    }
    const CommandResult restored = ruzdb({"restore", folder.path()});
    EXPECT_EQ(restored.exitCode, 0) << qPrintable(restored.output);
    EXPECT_EQ(restored.output, "Restored 2 QSOs from " + backupPath(folder.path()) + "; the replaced logbook is "
                                   + beforeRestorePath(folder.path()) + "\n");
    auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
    db::Statement count = database->prepare("SELECT count(*) FROM LOG");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.intAt(0), 2);
}

TEST(Ruzdb, WritingCommandsRespectTheLockAndReportFailures)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    {
        LogbookLock held(folder.path());
        ASSERT_EQ(held.tryLock(), LogbookLock::Outcome::Taken);
        for (const char* command : {"rebuild", "compact", "backup", "restore"}) {
            const CommandResult refused = ruzdb({command, folder.path()});
            EXPECT_EQ(refused.exitCode, 1) << command;
            EXPECT_TRUE(refused.output.contains("Another program is working with the logbook")) << qPrintable(refused.output);
        }
    }
    const std::pair<const char*, const char*> failures[] = {
        {"backup", "Not enough data to backup!\n"},
        {"restore", "There is no backup "},
    };
    for (const auto& [command, message] : failures) {
        const CommandResult failed = ruzdb({command, folder.path()});
        EXPECT_EQ(failed.exitCode, 1) << command;
        EXPECT_TRUE(failed.output.startsWith(message)) << qPrintable(failed.output);
    }
    EXPECT_EQ(ruzdb({"rebuild", folder.filePath("nowhere")}).exitCode, 1);

    {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        database->exec("INSERT INTO LOG (ruz, banda, modo, conf, mhz) VALUES ('A01', '14', 'FM', 'C', 14); "
                       "CREATE TRIGGER refuse BEFORE INSERT ON LOGFM BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;");
    }
    const CommandResult failed = ruzdb({"rebuild", folder.path()});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.output.startsWith("The band and mode tables could not be rebuilt; none of them was changed.\n"))
        << qPrintable(failed.output);
}

TEST(Ruzdb, ImportsAndExportsAdif)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    const QString adi = folder.filePath("in.adi");
    {
        QFile file(adi);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<CALL:6>DL1ABC <QSO_DATE:8>20090305 <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>A01 <QSL_RCVD:1>Y <EOR>\n"
                   "<CALL:6>DL2XYZ <QSO_DATE:8>20090305 <BAND:3>40m <MODE:2>CW <DARC_DOK:3>B02 <QSL_RCVD:1>N <EOR>\n");
    }
    const CommandResult confirmed = ruzdb({"import", folder.path(), adi});
    EXPECT_EQ(confirmed.exitCode, 0) << qPrintable(confirmed.output);
    EXPECT_TRUE(confirmed.output.startsWith("Imported from " + adi + "\nRecords in the file: 2\nImported: 1\n"))
        << qPrintable(confirmed.output);
    const CommandResult all = ruzdb({"import", folder.path(), adi, "--all"});
    EXPECT_TRUE(all.output.contains("Imported: 1\nAlready in the logbook: 1\n")) << qPrintable(all.output);

    const QString adx = folder.filePath("out.adx");
    const CommandResult exported = ruzdb({"export", folder.path(), adx});
    EXPECT_EQ(exported.exitCode, 0) << qPrintable(exported.output);
    EXPECT_EQ(exported.output, "Exported to " + adx + "\nExported: 2 QSOs\n");

    EXPECT_EQ(ruzdb({"import", folder.path(), adi, "--everything"}).exitCode, 2);
    EXPECT_EQ(ruzdb({"export", folder.path(), adx, "--all"}).exitCode, 2);
    const CommandResult missing = ruzdb({"import", folder.path(), folder.filePath("none.adi")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output, "The file " + folder.filePath("none.adi") + " cannot be read: No such file or directory\n");
    {
        LogbookLock held(folder.path());
        ASSERT_EQ(held.tryLock(), LogbookLock::Outcome::Taken);
        EXPECT_TRUE(ruzdb({"import", folder.path(), adi}).output.contains("Another program is working with the logbook"));
    }
}

TEST(Ruzdb, ImportTellsAQsoGivenTwiceInTheFileFromOneInTheLogbook)
{
    QTemporaryDir folder;
    ASSERT_EQ(ruzdb({"create", folder.path()}).exitCode, 0);
    const QString file = QStringLiteral(RUZ_ADIF_FIXTURES "/repeated-qso.adi");  // unconfirmed, then confirmed
    const CommandResult first = ruzdb({"import", folder.path(), file, "--all"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.output, "Imported from " + file + "\n"
                            "Records in the file: 2\n"
                            "Imported: 1\n"
                            "Already in the logbook: 0\n"
                            "Duplicates within the file: 1 (1 of them confirmed the QSO)\n"
                            "Skipped: 0\n");
    const CommandResult again = ruzdb({"import", folder.path(), file, "--all"});
    EXPECT_EQ(again.output, "Imported from " + file + "\n"
                            "Records in the file: 2\n"
                            "Imported: 0\n"
                            "Already in the logbook: 2\n"
                            "Skipped: 0\n");
}
