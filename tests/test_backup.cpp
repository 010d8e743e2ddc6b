#include "backup.h"
#include "db/database.h"
#include "logbookfiles.h"
#include "settings.h"
#include "syncrecorder.h"
#include "testlogbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::DbError;
using ruz::test::TestLogbook;
using ruz::test::fileBytes;

namespace {

qint64 qsosIn(const QString& path)
{
    auto database = db::Database::open(path, Settings::defaultPassword);
    db::Statement count = database->prepare("SELECT count(*) FROM LOG");
    count.step();
    return count.intAt(0);
}

QString refusal(const std::function<void()>& run)
{
    try {
        run();
    } catch (const DbError& error) {
        return error.message();
    }
    return QStringLiteral("no refusal");
}


// A closed logbook with two QSOs: enough for a backup.
class TwoQsos : public ::testing::Test {
protected:
    TestLogbook logbook;

    void SetUp() override
    {
        logbook.addQso("A01", "14", "SSB");
        logbook.addQso("B02", "14", "SSB");
        logbook.closeDatabase();
    }

    // One QSO more in the closed logbook.
    void addQso()
    {
        logbook.reopen();
        logbook.addQso("C03", "7", "CW");
        logbook.closeDatabase();
    }
};

}  // namespace

TEST(Backup, OneQsoIsRefusedTwoAreBackedUpAndTheNextBackupReplacesIt)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.closeDatabase();
    EXPECT_EQ(refusal([&] { backupLogbook(logbook.folder(), Settings::defaultPassword); }), "Not enough data to backup!");
    EXPECT_FALSE(QFileInfo::exists(backupFolder(logbook.folder())));

    logbook.reopen();
    logbook.addQso("B02", "7", "CW");
    logbook.closeDatabase();
    EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword), 2);
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), fileBytes(logbook.path()));

    logbook.reopen();
    logbook.addQso("C03", "7", "CW");
    logbook.closeDatabase();
    EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword), 3);
    EXPECT_EQ(qsosIn(backupPath(logbook.folder())), 3);
    EXPECT_EQ(QDir(backupFolder(logbook.folder())).entryList(QDir::Files), QStringList("log.mdb"));
}

TEST_F(TwoQsos, AFailedBackupKeepsTheEarlierOne)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QByteArray earlier = fileBytes(backupPath(logbook.folder()));
    addQso();

    // A leftover that cannot be cleared stops the backup before it writes anything.
    ASSERT_TRUE(QDir().mkpath(backupPath(logbook.folder()) + ".new/occupied"));
    EXPECT_TRUE(refusal([&] { backupLogbook(logbook.folder(), Settings::defaultPassword); }).contains("cannot be removed"));
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), earlier);
    ASSERT_TRUE(QDir(backupPath(logbook.folder()) + ".new").removeRecursively());

    EXPECT_TRUE(refusal([&] { backupLogbook(logbook.folder(), "wrong"); }).contains("password"));
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), earlier);

    // A stale copy of an earlier run is removed and the backup goes on.
    test::writeFileBytes(backupPath(logbook.folder()) + ".new", "stale");
    EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword), 3);
    EXPECT_FALSE(QFileInfo::exists(backupPath(logbook.folder()) + ".new"));
}

TEST_F(TwoQsos, TheBackupIsOnDiskBeforeItsRenameAndTheFolderAfter)
{
    ASSERT_TRUE(QDir().mkpath(backupFolder(logbook.folder())));
    const QString backups = QFileInfo(backupFolder(logbook.folder())).canonicalFilePath();
    test::SyncRecorder recorder;
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QStringList& events = recorder.events();
    const int rename = int(events.indexOf("rename " + backups + "/log.mdb.new " + backups + "/log.mdb"));
    ASSERT_GE(rename, 0) << qPrintable(events.join('\n'));
    EXPECT_GE(events.lastIndexOf("fsync " + backups + "/log.mdb.new", rename), 0) << qPrintable(events.join('\n'));
    EXPECT_GT(events.indexOf("fsync " + backups, rename), rename) << qPrintable(events.join('\n'));
}

TEST_F(TwoQsos, RestoringTwiceGivesTheSameLogbookAndKeepsTheOneItReplaced)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QByteArray backup = fileBytes(backupPath(logbook.folder()));
    addQso();
    const QByteArray replaced = fileBytes(logbook.path());

    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);
    EXPECT_EQ(fileBytes(logbook.path()), backup);
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), replaced);
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);
    EXPECT_EQ(fileBytes(logbook.path()), backup);
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), backup);  // the backup stays for the next restore
    EXPECT_EQ(qsosIn(logbook.path()), 2);
    EXPECT_EQ(QDir(logbook.folder()).entryList({"log.mdb*"}, QDir::Files), QStringList("log.mdb"));
}

TEST_F(TwoQsos, RestoringADamagedOrMissingBackupLeavesTheLogbookAsItWas)
{
    EXPECT_TRUE(refusal([&] { restoreLogbook(logbook.folder(), Settings::defaultPassword); }).contains("There is no backup"));

    backupLogbook(logbook.folder(), Settings::defaultPassword);
    QByteArray damaged = fileBytes(backupPath(logbook.folder()));
    for (qsizetype i = 8192; i < damaged.size(); i += 4096)
        damaged[i] = char(damaged[i] ^ 0x5a);  // every page but the first no longer decrypts
    test::writeFileBytes(backupPath(logbook.folder()), damaged);
    const QByteArray before = fileBytes(logbook.path());

    EXPECT_NE(refusal([&] { restoreLogbook(logbook.folder(), Settings::defaultPassword); }), "no refusal");
    EXPECT_EQ(fileBytes(logbook.path()), before);
    EXPECT_FALSE(QFileInfo::exists(logbook.path() + ".restore"));
}

TEST_F(TwoQsos, RestoreReplacesALogbookThatNoLongerOpensOrIsLost)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    test::writeFileBytes(logbook.path(), "not a logbook any more");
    test::writeFileBytes(logbook.path() + "-journal", "its journal");  // never to be played back onto the restored file

    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);
    EXPECT_EQ(qsosIn(logbook.path()), 2);
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), "not a logbook any more");
    EXPECT_FALSE(QFileInfo::exists(logbook.path() + "-journal"));

    // A lost logbook is put back too.
    ASSERT_TRUE(QFile::remove(logbook.path()));
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);
    EXPECT_EQ(qsosIn(logbook.path()), 2);
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), "not a logbook any more");
}
