// ruzdb's commands that rewrite or replace files, killed (SIGKILL) at varied
// moments: after every kill the logbook and the backup open, pass the check
// and hold every QSO they held, and the next command removes what the killed
// one left.

#include "backup.h"
#include "qsomodification.h"
#include "compaction.h"
#include "earlierversions.h"
#include "schema.h"
#include "ownfiles.h"
#include "db/database.h"
#include "db/filedigest.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "qsostore.h"
#include "settings.h"
#include "testlogbook.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ruz;

namespace {

constexpr int qsoCount = 4000;
constexpr int killsPerCommand = 12;

enum class Run { Succeeded, Failed, Killed };

// Runs ruzdb; killAfterMs >= 0: kills it when it still runs after that long.
Run runRuzdb(const QString& command, const QString& folder, int killAfterMs, const QStringList& more = {},
             const QByteArray& input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(RUZDB_PATH), QStringList{command, folder} + more);
    if (!process.waitForStarted())
        return Run::Failed;
    process.write(input);
    process.closeWriteChannel();
    if (killAfterMs >= 0 && !process.waitForFinished(killAfterMs)) {
        process.kill();
        process.waitForFinished();
        return Run::Killed;
    }
    process.waitForFinished();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? Run::Succeeded : Run::Failed;
}

// The QSOs of a logbook file that must open and pass the check.
qint64 checkedQsos(const QString& path)
{
    auto database = test::openWithDefaultPassword(path);
    const LogbookReport report = checkLogbook(*database);
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(path + ": " + report.problems.join('\n'));
    db::Statement count = database->prepare("SELECT count(*) FROM LOG");
    count.step();
    return count.intAt(0);
}

// A backup and its digest never disagree: the digest, where there is one,
// is that of the backup's bytes, so a restore never refuses a good backup.
void expectDigestOfBackup(const QString& folder)
{
    QFile file(backupDigestPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto digest = db::FileDigest::parse(QString::fromLatin1(file.readAll()));
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(*digest, db::digestOfFile(backupPath(folder)));
}

// The scratch copies the commands write beside the files they replace.
QStringList scratchFiles(const QString& folder)
{
    QStringList found;
    for (const char* name :
         {"temp.mdb", "temp.mdb-journal", "log.mdb.restore", "log.mdb.new", "backup/log.mdb.new",
          "backup/log.mdb.digest.new", "backup/log-before-restore.mdb.new", "backup/log.mdb.dated.new"})
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            found << name;
    // Dated copies of the backup and logbooks a restore set aside, each made under a scratch name.
    for (const QString& name :
         QDir(backupFolder(folder)).entryList({"log-*.mdb.new", "log-*.mdb.new-journal"}, QDir::Files))
        found << "backup/" + name;
    return found;
}

void addQsos(const QString& folder, int count)
{
    auto database = db::Database::open(logbookPath(folder), Settings::defaultPassword);
    db::Transaction transaction(*database);
    QStringList doks;
    db::Statement list = database->prepare("SELECT RUZ FROM RUZ ORDER BY id LIMIT 90");
    while (list.step())
        doks << list.textAt(0);
    QsoStore store(*database, QsoStore::Writes::Many);
    for (int i = 0; i < count; ++i)
        store.append({QStringLiteral("DL%1").arg(i), doks[i % doks.size()], i % 3 ? "14" : "7", "SSB", "01", "02",
                      "2010", "Somewhere"},
                     "C");
    store.settleTouched();
    transaction.commit();
}

// Runs work in a child process and kills it (SIGKILL) killAfterMs after the
// child called ready(): a moment in its run, not before it got going. The
// child ends with exit status 2 when work throws, 0 when it returns.
void killAChildAfter(int killAfterMs, const std::function<void(const std::function<void()>& ready)>& work)
{
    int opened[2];
    ASSERT_EQ(::pipe(opened), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(opened[0]);
        try {
            work([&] {
                const char ready = 1;
                if (::write(opened[1], &ready, 1) != 1)
                    _exit(2);
            });
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    ::close(opened[1]);
    char ready = 0;
    const bool childStarted = ::read(opened[0], &ready, 1) == 1;
    ::close(opened[0]);
    if (childStarted)
        QThread::msleep(killAfterMs);  // a moment in the child's run, not a wait for a condition
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(childStarted);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace

TEST(CrashSafety, KilledCommandsLeaveWholeFiles)
{
    QTemporaryDir folder;
    ASSERT_EQ(runRuzdb("create", folder.path(), -1), Run::Succeeded);
    addQsos(folder.path(), qsoCount);
    ASSERT_EQ(runRuzdb("backup", folder.path(), -1), Run::Succeeded);
    addQsos(folder.path(), 1);  // the logbook holds one QSO more than its backup
    const qint64 live = qsoCount + 1;

    const std::pair<const char*, QStringList> commands[] = {
        {"rebuild", {}}, {"compact", {}}, {"restore", {}}, {"backup", {}}, {"backup", {"--keep", "3"}}};
    for (const auto& [command, more] : commands) {
        // How long an undisturbed run takes at best, to spread the kills over it.
        const qint64 backupBefore = checkedQsos(backupPath(folder.path()));
        qint64 runMs = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 2; ++run) {
            QElapsedTimer clock;
            clock.start();
            ASSERT_EQ(runRuzdb(command, folder.path(), -1, more), Run::Succeeded) << command;
            runMs = std::min(runMs, std::max<qint64>(clock.elapsed(), 10));
        }
        if (QLatin1String(command) == QLatin1String("restore")) {
            addQsos(folder.path(), 1);  // again one more than the backup
        }
        int killed = 0;
        for (int kill = 1; kill <= killsPerCommand; ++kill) {
            const int killAfterMs = int(runMs * kill / killsPerCommand);
            SCOPED_TRACE(QStringLiteral("%1 killed after %2 ms").arg(command).arg(killAfterMs).toStdString());
            killed += runRuzdb(command, folder.path(), killAfterMs, more) == Run::Killed ? 1 : 0;
            // The next command to hold the lock removes the killed run's scratch
            // files, and the second name of the logbook a restore killed before
            // its last rename leaves.
            ASSERT_EQ(runRuzdb("check", folder.path(), -1), Run::Succeeded);
            EXPECT_EQ(scratchFiles(folder.path()), QStringList());
            EXPECT_FALSE(isSameFile(beforeRestorePath(folder.path()), logbookPath(folder.path())));
            expectDigestOfBackup(folder.path());
            const qint64 qsos = checkedQsos(logbookPath(folder.path()));
            const qint64 backedUp = checkedQsos(backupPath(folder.path()));
            if (QLatin1String(command) != QLatin1String("restore")) {
                EXPECT_EQ(qsos, live);
                EXPECT_TRUE(backedUp == live || backedUp == backupBefore) << backedUp;
                // Every dated copy is a whole backup; a kill before the oldest went leaves one more.
                const QList<DatedBackup> dated = datedBackups(folder.path());
                EXPECT_LE(dated.size(), 4);
                for (const DatedBackup& copy : dated) {
                    const qint64 held = checkedQsos(QDir(backupFolder(folder.path())).filePath(copy.fileName));
                    EXPECT_TRUE(held == live || held == backupBefore) << held;
                }
                continue;
            }
            // A restore happened whole or not at all; the logbook it replaced is kept.
            EXPECT_EQ(backedUp, qsoCount);
            if (qsos == qsoCount) {
                EXPECT_EQ(checkedQsos(beforeRestorePath(folder.path())), live);
                addQsos(folder.path(), 1);
            } else {
                EXPECT_EQ(qsos, live);
            }
        }
        EXPECT_GE(killed, 1) << command;  // the early kills cut the runs short
    }
}

// A change of the password killed at any moment: each file is whole under the
// old key or the new one, and once the next program took the lock (which
// finishes the change), ruz.ini says the key that opens log.mdb and every
// copy kept of it, and the backup's digest is that of its bytes.
TEST(CrashSafety, AKilledPasswordChangeLeavesEveryFileWholeUnderTheKeyRuzIniSays)
{
    QTemporaryDir folder;
    ASSERT_EQ(runRuzdb("create", folder.path(), -1), Run::Succeeded);
    addQsos(folder.path(), qsoCount);
    ASSERT_EQ(runRuzdb("backup", folder.path(), -1, {"--keep", "2"}), Run::Succeeded);
    ASSERT_EQ(runRuzdb("restore", folder.path(), -1), Run::Succeeded);  // log-before-restore.mdb as well
    const QStringList files{logbookPath(folder.path()), backupPath(folder.path()), beforeRestorePath(folder.path()),
                            QDir(backupFolder(folder.path())).filePath(datedBackups(folder.path()).value(0).fileName)};
    const QString passwords[] = {Settings::defaultPassword, QStringLiteral("Zweites-Pass'wort 7")};
    const auto keyOf = [&] { return Settings(folder.path(), Settings::Missing::LeaveAlone).password(); };
    const auto change = [&](int killAfterMs) {
        const QString from = keyOf();
        const QString to = from == passwords[0] ? passwords[1] : passwords[0];
        return runRuzdb("password", folder.path(), killAfterMs, {}, (from + "\n" + to + "\n").toUtf8());
    };
    qint64 runMs = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(change(-1), Run::Succeeded);
        runMs = std::min(runMs, std::max<qint64>(clock.elapsed(), 10));
    }
    int killed = 0;
    for (int kill = 1; kill <= killsPerCommand; ++kill) {
        const int killAfterMs = int(runMs * kill / killsPerCommand);
        SCOPED_TRACE(QStringLiteral("password killed after %1 ms").arg(killAfterMs).toStdString());
        killed += change(killAfterMs) == Run::Killed ? 1 : 0;
        ASSERT_EQ(runRuzdb("check", folder.path(), -1), Run::Succeeded);
        EXPECT_EQ(Settings(folder.path(), Settings::Missing::LeaveAlone).newPassword(), QString());
        const QString key = keyOf();
        for (const QString& file : files) {
            EXPECT_FALSE(QFileInfo::exists(file + ".rekey")) << qPrintable(file);
            auto database = db::Database::open(file, key, db::Database::Access::Read);
            const LogbookReport report = checkLogbook(*database);
            EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(file + ": " + report.problems.join('\n'));
            db::Statement count = database->prepare("SELECT count(*) FROM LOG");
            count.step();
            EXPECT_EQ(count.intAt(0), qsoCount) << qPrintable(file);
        }
        expectDigestOfBackup(folder.path());
    }
    EXPECT_GE(killed, 1);
}

// An export killed at any moment leaves the file it replaces whole, or the
// new one whole: never a part of one.
TEST(CrashSafety, AKilledExportLeavesTheOldFileOrTheNewOneWhole)
{
    QTemporaryDir folder;
    ASSERT_EQ(runRuzdb("create", folder.path(), -1), Run::Succeeded);
    addQsos(folder.path(), qsoCount);
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath("export.adi");
    const QByteArray old = "the export before\n";
    qint64 runMs = std::numeric_limits<qint64>::max();
    QByteArray whole;
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(runRuzdb("export", folder.path(), -1, {target}), Run::Succeeded);
        runMs = std::min(runMs, std::max<qint64>(clock.elapsed(), 10));
        whole = test::fileBytes(target);
    }
    const auto withoutHeader = [](const QByteArray& bytes) { return bytes.mid(bytes.indexOf("<EOH>")); };
    int killed = 0;
    for (int kill = 1; kill <= killsPerCommand; ++kill) {
        const int killAfterMs = int(runMs * kill / killsPerCommand);
        SCOPED_TRACE(QStringLiteral("export killed after %1 ms").arg(killAfterMs).toStdString());
        test::writeFileBytes(target, old);
        killed += runRuzdb("export", folder.path(), killAfterMs, {target}) == Run::Killed ? 1 : 0;
        const QByteArray now = test::fileBytes(target);
        if (now != old) {  // the header holds the time of the export
            EXPECT_EQ(withoutHeader(now), withoutHeader(whole));
        }
    }
    EXPECT_GE(killed, 1);
}

// Undoing the last restore (ruzdb restore DIR log-before-restore.mdb) makes
// log.mdb and backup/log-before-restore.mdb change places. Killed at any
// moment, the logbook is one of the two whole, and each of the two logbooks
// is still in log.mdb, log-before-restore.mdb or a copy set aside beside it.
TEST(CrashSafety, AKilledUndoOfTheLastRestoreLosesNeitherLogbook)
{
    QTemporaryDir folder;
    ASSERT_EQ(runRuzdb("create", folder.path(), -1), Run::Succeeded);
    addQsos(folder.path(), qsoCount);
    ASSERT_EQ(runRuzdb("backup", folder.path(), -1), Run::Succeeded);
    addQsos(folder.path(), 1);
    ASSERT_EQ(runRuzdb("restore", folder.path(), -1), Run::Succeeded);  // the logbook of qsoCount + 1 is kept
    const QStringList undo{beforeRestoreFileName};
    const QList<qint64> both{qsoCount, qsoCount + 1};

    qint64 runMs = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(runRuzdb("restore", folder.path(), -1, undo), Run::Succeeded);
        runMs = std::min(runMs, std::max<qint64>(clock.elapsed(), 10));
    }
    int killed = 0;
    for (int kill = 1; kill <= killsPerCommand; ++kill) {
        const int killAfterMs = int(runMs * kill / killsPerCommand);
        SCOPED_TRACE(QStringLiteral("undo killed after %1 ms").arg(killAfterMs).toStdString());
        killed += runRuzdb("restore", folder.path(), killAfterMs, undo) == Run::Killed ? 1 : 0;
        ASSERT_EQ(runRuzdb("check", folder.path(), -1), Run::Succeeded);
        EXPECT_EQ(scratchFiles(folder.path()), QStringList());
        const qint64 qsos = checkedQsos(logbookPath(folder.path()));
        EXPECT_TRUE(both.contains(qsos)) << qsos;
        QList<qint64> kept{qsos, checkedQsos(beforeRestorePath(folder.path()))};
        const QDir backups(backupFolder(folder.path()));
        for (const QString& name : backups.entryList({"log-before-restore-*.mdb"}, QDir::Files))
            kept << checkedQsos(backups.filePath(name));
        for (const qint64 logbook : both)
            EXPECT_TRUE(kept.contains(logbook)) << logbook;
        EXPECT_EQ(checkedQsos(backupPath(folder.path())), qsoCount);
    }
    EXPECT_GE(killed, 1);
}

// Delete as the main window runs it: each QSO out of LOG with its DOK
// settled in one transaction, and a compaction only when one is due. A
// child process deletes QSO after QSO and is killed at varied moments: the
// logbook opens, passes the check (the derived data follow its QSOs) and
// has lost only QSOs whose deletion committed.
TEST(CrashSafety, KilledDeletionsLeaveASettledLogbook)
{
    QTemporaryDir folder;
    ASSERT_EQ(runRuzdb("create", folder.path(), -1), Run::Succeeded);
    addQsos(folder.path(), qsoCount);
    qint64 left = qsoCount;
    for (int kill = 1; kill <= killsPerCommand; ++kill) {
        const int killAfterMs = 5 * kill;
        SCOPED_TRACE(QStringLiteral("deleting killed after %1 ms").arg(killAfterMs).toStdString());
        // The child says when its logbook is open, so that every kill falls
        // among the deletions and none in the key derivation before them.
        ASSERT_NO_FATAL_FAILURE(killAChildAfter(killAfterMs, [&](const std::function<void()>& ready) {
            // Deletes the first QSO of LOG14 again and again.
            auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
            ready();
            for (;;) {
                const auto row =
                    database->prepare("SELECT id FROM LOG14 WHERE ruz <> '*' ORDER BY id LIMIT 1").firstInt();
                if (!row)
                    break;
                deleteQso(*database, "LOG14", *row);
                if (compactionIsDue(*database))
                    break;  // the compaction's own kills are the compact command's
            }
        }));
        ASSERT_EQ(runRuzdb("check", folder.path(), -1), Run::Succeeded);
        const qint64 qsos = checkedQsos(logbookPath(folder.path()));
        EXPECT_LE(qsos, left);
        left = qsos;
    }
    EXPECT_LT(left, qsoCount);  // the children did delete
}

// The upgrade of an earlier logbook on open, killed at varied moments: the
// logbook is whole at its old version or at the new one, never between, and
// holds every QSO; the next program to open it finishes the upgrade.
TEST(CrashSafety, AKilledUpgradeLeavesTheOldLogbookOrTheNewOne)
{
    QTemporaryDir folder;
    ASSERT_EQ(runRuzdb("create", folder.path(), -1), Run::Succeeded);
    addQsos(folder.path(), qsoCount);
    const auto makeEarlier = [&] {
        auto database = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
        db::Transaction transaction(*database);
        test::makeVersionFour(*database);
        // A mark the DOK list update used to write into the name.
        database->exec("UPDATE RUZ SET DESCR = 'Bruchsal (no longer issued)' WHERE RUZ = 'A02'");
        transaction.commit();
    };
    // How long one upgrade takes, to spread the kills over it.
    makeEarlier();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(upgradeLogbook(logbookPath(folder.path()), Settings::defaultPassword));
    const qint64 upgradeMs = std::max<qint64>(clock.elapsed(), killsPerCommand);
    for (int kill = 1; kill <= killsPerCommand; ++kill) {
        const int killAfterMs = int(upgradeMs * kill / killsPerCommand);
        SCOPED_TRACE(QStringLiteral("upgrade killed after %1 ms").arg(killAfterMs).toStdString());
        ASSERT_NO_FATAL_FAILURE(killAChildAfter(killAfterMs, [&](const std::function<void()>& ready) {
            // Upgrades the logbook and makes it earlier again, again and again.
            ready();
            for (;;) {
                if (!upgradeLogbook(logbookPath(folder.path()), Settings::defaultPassword))
                    _exit(2);
                makeEarlier();
            }
        }));
        {
            // Read as it was left, without the upgrade an open by the programs makes.
            auto database = test::openWithDefaultPassword(logbookPath(folder.path()));
            const int version = database->userVersion();
            auto defined = database->prepare(
                "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND sql LIKE '%length(\"modo\") <= 4)%'");
            const qint64 earlierDefinitions = defined.firstInt().value_or(-1);
            ASSERT_TRUE(version == 4 || version == logbookSchemaVersion) << version;
            EXPECT_EQ(earlierDefinitions, version == 4 ? 18 : 0);
            const bool current = version == logbookSchemaVersion;
            EXPECT_EQ(database->prepare("SELECT count(*) FROM sqlite_master WHERE name = 'PERIODS'").firstInt(),
                      current ? 1 : 0);
            EXPECT_EQ(database
                          ->prepare("SELECT count(*) FROM sqlite_master WHERE name = 'RUZ' AND sql LIKE "
                                    "'%\"RETIRED\"%'")
                          .firstInt(),
                      current ? 1 : 0);
            db::Statement name = database->prepare("SELECT DESCR FROM RUZ WHERE RUZ = 'A02'");
            ASSERT_TRUE(name.step());
            EXPECT_EQ(name.textAt(0), current ? "Bruchsal" : "Bruchsal (no longer issued)");
        }
        // ruzdb check only reads; a command that writes opens the logbook as the programs do.
        ASSERT_EQ(runRuzdb("refresh", folder.path(), -1), Run::Succeeded);
        EXPECT_EQ(checkedQsos(logbookPath(folder.path())), qsoCount);
        auto database = test::openWithDefaultPassword(logbookPath(folder.path()));
        EXPECT_EQ(database->userVersion(), logbookSchemaVersion);
        makeEarlier();
    }
}
