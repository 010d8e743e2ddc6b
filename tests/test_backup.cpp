/*
 * Checks how a logbook is backed up, restored, undone and cleaned up after, on real files in a
 * scratch folder, mostly by comparing bytes before and after. A backup is written under a scratch
 * name, synced, renamed into place and then given a digest; a restore checks the chosen copy, sets
 * the current logbook aside as log-before-restore.mdb and puts the copy in its place. Dated copies
 * and earlier replaced logbooks lie in the same backup folder and are told from the user's files
 * by their names. The tests close the logbook before such a step and reopen it to add QSOs.
 * Several rebuild the state a killed program leaves and expect the next run to put it right.
 */
#include "backup.h"
#include "db/database.h"
#include "db/filedigest.h"
#include "logbookfiles.h"
#include "ownfiles.h"
#include "passwordchange.h"
#include "settings.h"
#include "syncrecorder.h"
#include "testlogbook.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ruz;
using ruz::db::DbError;
using ruz::test::fileBytes;
using ruz::test::TestLogbook;

namespace {

// Opens the file for real with the default password, so a count also shows that the file decrypts
// and has its LOG table.
qint64 qsosIn(const QString& path)
{
    auto database = db::Database::open(path, Settings::defaultPassword);
    db::Statement count = database->prepare("SELECT count(*) FROM LOG");
    // A count gives exactly one row, even for an empty table, so a single step is enough.
    count.step();
    return count.intAt(0);
}

// Gives the message of the DbError that was thrown, or "no refusal" if nothing was. That text
// makes a check for part of a message fail and can be compared with directly. Other exceptions are
// not caught and fail the test.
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

    // The logbook is left closed, so its file is complete on disk and can be compared byte by
    // byte.
    void SetUp() override
    {
        logbook.addQso("A01", "14", "SSB");
        logbook.addQso("B02", "14", "SSB");
        logbook.closeDatabase();
    }

    // One QSO more in the closed logbook.
    void addQso()
    {
        // The same QSO is added each time, without replacing an earlier one: two calls after the
        // setup give 4 QSOs.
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
    EXPECT_EQ(refusal([&] { backupLogbook(logbook.folder(), Settings::defaultPassword); }),
              "Not enough data to backup!");
    // The refusal comes before anything is created, the folder included.
    EXPECT_FALSE(QFileInfo::exists(backupFolder(logbook.folder())));

    logbook.reopen();
    logbook.addQso("B02", "7", "CW");
    logbook.closeDatabase();
    EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword), 2);
    // The backup is the same file byte for byte, not a new database with the same rows.
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), fileBytes(logbook.path()));

    logbook.reopen();
    logbook.addQso("C03", "7", "CW");
    logbook.closeDatabase();
    EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword), 3);
    EXPECT_EQ(qsosIn(backupPath(logbook.folder())), 3);
    // Just the backup and its digest: no scratch file is left, and without a number of copies to
    // keep no dated one is made.
    EXPECT_EQ(QDir(backupFolder(logbook.folder())).entryList(QDir::Files), QStringList({"log.mdb", "log.mdb.digest"}));
}

TEST_F(TwoQsos, AFailedBackupKeepsTheEarlierOne)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QByteArray earlier = fileBytes(backupPath(logbook.folder()));
    // Makes the logbook differ from its backup. Without the third QSO a backup wrongly replaced
    // would have the same bytes and go unnoticed.
    addQso();

    // A leftover that cannot be cleared stops the backup before it writes anything.
    ASSERT_TRUE(QDir().mkpath(backupPath(logbook.folder()) + ".new/occupied"));
    // A folder with something in it stands where the scratch file should go, and it cannot be
    // removed the way a file is.
    EXPECT_TRUE(
        refusal([&] { backupLogbook(logbook.folder(), Settings::defaultPassword); }).contains("cannot be removed"));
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
    // The folder must exist before its path is resolved, because canonicalFilePath() gives an
    // empty text for a path that does not exist. The resolved path is the one compared with the
    // recorded events.
    ASSERT_TRUE(QDir().mkpath(backupFolder(logbook.folder())));
    const QString backups = QFileInfo(backupFolder(logbook.folder())).canonicalFilePath();
    test::SyncRecorder recorder;
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QStringList& events = recorder.events();
    // Finds the rename that puts the backup in place. The two checks below search backwards and
    // forwards from it; a result of -1 means the event is missing and fails them.
    const int rename = int(events.indexOf("rename " + backups + "/log.mdb.new " + backups + "/log.mdb"));
    ASSERT_GE(rename, 0) << qPrintable(events.join('\n'));
    // The contents must be on disk before the name points to them, or a power cut could leave
    // log.mdb with only part of its data.
    EXPECT_GE(events.lastIndexOf("fsync " + backups + "/log.mdb.new", rename), 0) << qPrintable(events.join('\n'));
    // The folder is synced after the rename, so that the new name itself outlasts a power cut. The
    // list is searched for the whole text, so a sync of a file in the folder does not match.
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
    // The logbook with three QSOs that the restore replaced is kept whole, so a restore can be
    // taken back.
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), replaced);
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);
    EXPECT_EQ(fileBytes(logbook.path()), backup);
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), backup);  // the backup stays for the next restore
    EXPECT_EQ(qsosIn(logbook.path()), 2);
    // No scratch file and no journal is left beside the logbook.
    EXPECT_EQ(QDir(logbook.folder()).entryList({"log.mdb*"}, QDir::Files), QStringList("log.mdb"));
}

TEST_F(TwoQsos, RestoringADamagedOrMissingBackupLeavesTheLogbookAsItWas)
{
    EXPECT_TRUE(
        refusal([&] { restoreLogbook(logbook.folder(), Settings::defaultPassword); }).contains("There is no backup"));

    backupLogbook(logbook.folder(), Settings::defaultPassword);
    QByteArray damaged = fileBytes(backupPath(logbook.folder()));
    for (qsizetype i = 8192; i < damaged.size(); i += 4096)
        damaged[i] = char(damaged[i] ^ 0x5a);  // every page but the first no longer decrypts
    test::writeFileBytes(backupPath(logbook.folder()), damaged);
    const QByteArray before = fileBytes(logbook.path());

    // Only that there is a refusal is checked, not its words: the lines after it hold the rule, an
    // untouched logbook and no scratch file.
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
    // The replaced file is set aside as it was, although it can no longer be opened as a logbook.
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), "not a logbook any more");
    EXPECT_FALSE(QFileInfo::exists(logbook.path() + "-journal"));

    // A lost logbook is put back too.
    ASSERT_TRUE(QFile::remove(logbook.path()));
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);
    EXPECT_EQ(qsosIn(logbook.path()), 2);
    // With no logbook there is nothing to set aside, so the one kept by the restore before stays
    // and is not lost.
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), "not a logbook any more");
}

// The one opening of the backup a restore makes proves the password opens it,
// whether a digest vouches for its bytes or it is checked in full.
TEST_F(TwoQsos, ARestoreUnderAPasswordThatDoesNotOpenTheBackupChangesNothing)
{
    for (const bool withDigest : {true, false}) {
        SCOPED_TRACE(withDigest ? "with its digest" : "without a digest");
        // Made anew in each round, which also writes the digest again; the second round then has
        // to remove it.
        backupLogbook(logbook.folder(), Settings::defaultPassword);
        if (!withDigest) {
            ASSERT_TRUE(QFile::remove(backupDigestPath(logbook.folder())));
        }
        const QByteArray before = fileBytes(logbook.path());
        EXPECT_TRUE(refusal([&] { restoreLogbook(logbook.folder(), "wrong"); }).contains("password is wrong"));
        EXPECT_EQ(fileBytes(logbook.path()), before);
        EXPECT_FALSE(QFileInfo::exists(logbook.path() + ".restore"));
        // The password is tried before the current logbook is set aside, so a wrong one leaves no
        // trace in the folder.
        EXPECT_FALSE(QFileInfo::exists(beforeRestorePath(logbook.folder())));
        // The same backup opens with the right password, so the refusal above came from the
        // password and not from the file.
        EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);
        // Cleared for the second round, whose check that nothing was set aside would otherwise
        // find this round's file.
        ASSERT_TRUE(QFile::remove(beforeRestorePath(logbook.folder())));
    }
}

TEST(ContentHash, GivesTheKnownXxh64ValuesHoweverTheBytesArriveInPieces)
{
    // Fixed values to compare with. A change in the hash would make digests written earlier
    // disagree with backups that are whole.
    const struct {
        QByteArray bytes;
        quint64 hash;
    } cases[] = {
        {"", 0xEF46DB3751D8E999ULL},
        {"a", 0xD24EC4F1A98C6E5BULL},
        {"abc", 0x44BC2CF5AD770999ULL},
        {"Nobody inspects the spammish repetition", 0xFBCEA83C8A378BF1ULL},  // over one 32-byte stripe
    };
    for (const auto& known : cases) {
        SCOPED_TRACE(known.bytes.toStdString());
        // The last text has 39 bytes, one stripe of 32 and 7 more. Pieces of 32 end exactly on the
        // stripe, the eleventh piece of 3 runs across its end, and 1000 takes the text in one go.
        for (const int piece : {1, 3, 32, 1000}) {
            db::ContentHash hash;
            // The last piece is cut to what is left: 39 bytes in pieces of 32 are added as 32 and
            // 7. For an empty text the loop does not run, and the value of an untouched hash is
            // compared.
            for (qsizetype at = 0; at < known.bytes.size(); at += piece)
                hash.add(known.bytes.constData() + at, size_t(std::min<qsizetype>(piece, known.bytes.size() - at)));
            EXPECT_EQ(hash.value(), known.hash) << "in pieces of " << piece;
        }
    }
}

TEST_F(TwoQsos, TheBackupsDigestIsWrittenBesideItAfterTheBackupIsInPlace)
{
    ASSERT_TRUE(QDir().mkpath(backupFolder(logbook.folder())));
    const QString backups = QFileInfo(backupFolder(logbook.folder())).canonicalFilePath();
    test::SyncRecorder recorder;
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QStringList& events = recorder.events();
    const int backupRename = int(events.indexOf("rename " + backups + "/log.mdb.new " + backups + "/log.mdb"));
    const int digestRename = int(
        events.indexOf("rename " + backups + "/log.mdb.digest.new " + backups + "/log.mdb.digest"));
    ASSERT_GE(backupRename, 0) << qPrintable(events.join('\n'));
    // The digest gets its name only after the backup it describes has taken its own.
    EXPECT_GT(digestRename, backupRename) << qPrintable(events.join('\n'));
    EXPECT_GE(events.lastIndexOf("fsync " + backups + "/log.mdb.digest.new", digestRename), 0)
        << qPrintable(events.join('\n'));
    // The folder is synced once more after the digest's rename; the search starts there, so the
    // sync that followed the backup's rename does not count.
    EXPECT_GT(events.indexOf("fsync " + backups, digestRename), digestRename) << qPrintable(events.join('\n'));

    const auto digest = db::FileDigest::parse(QString::fromLatin1(fileBytes(backupDigestPath(logbook.folder()))));
    ASSERT_TRUE(digest.has_value());
    // The digest holds the size as well, which must be that of the backup now in place.
    EXPECT_EQ(digest->size, fileBytes(backupPath(logbook.folder())).size());
}

// One flipped byte anywhere in a backup is found: by its digest, or without
// one by the full check, unless the byte lies where no check reads.
TEST_F(TwoQsos, ABackupWithOneFlippedByteIsRefusedAndTheLogbookStaysAsItWas)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QByteArray good = fileBytes(backupPath(logbook.folder()));
    const QByteArray digest = fileBytes(backupDigestPath(logbook.folder()));
    // The logbook has three QSOs now and the backup two, so a restore that went through by mistake
    // would show in the bytes.
    addQso();
    const QByteArray before = fileBytes(logbook.path());
    // The places range from the first byte to the last, with one in the second block of 4096 bytes
    // and one in the middle.
    for (const qsizetype at :
         {qsizetype(0), qsizetype(20), qsizetype(100), qsizetype(4096 + 7), good.size() / 2, good.size() - 1}) {
        SCOPED_TRACE(at);
        QByteArray damaged = good;
        // Turns over the lowest bit of one byte, so the size stays the same and only the contents
        // can give the damage away.
        damaged[at] = char(damaged[at] ^ 0x01);
        test::writeFileBytes(backupPath(logbook.folder()), damaged);
        EXPECT_NE(refusal([&] { restoreLogbook(logbook.folder(), Settings::defaultPassword); }), "no refusal");
        EXPECT_EQ(fileBytes(logbook.path()), before);
        EXPECT_FALSE(QFileInfo::exists(logbook.path() + ".restore"));
        // The copy is checked before the current logbook is touched, so nothing has been set
        // aside.
        EXPECT_FALSE(QFileInfo::exists(beforeRestorePath(logbook.folder())));
    }
    // The digest is what tells a damaged backup whose pages still decrypt.
    QByteArray damaged = good;
    damaged[good.size() / 2] = char(damaged[good.size() / 2] ^ 0x01);
    test::writeFileBytes(backupPath(logbook.folder()), damaged);
    EXPECT_TRUE(refusal([&] { restoreLogbook(logbook.folder(), Settings::defaultPassword); }).contains("is damaged"));

    // Put back whole, the backup is restored again.
    test::writeFileBytes(backupPath(logbook.folder()), good);
    // The refused restores left the digest alone, so it fits again as soon as the backup's bytes
    // are back.
    EXPECT_EQ(fileBytes(backupDigestPath(logbook.folder())), digest);
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);
    EXPECT_EQ(fileBytes(logbook.path()), good);
}

TEST_F(TwoQsos, ABackupWithoutItsDigestIsCheckedInFull)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QByteArray good = fileBytes(backupPath(logbook.folder()));
    addQso();
    // Two cases with one outcome: the digest is missing, or its text cannot be read as one. Either
    // way the backup itself has to be checked.
    for (const char* sidecar : {"", "not a digest"}) {
        SCOPED_TRACE(sidecar);
        if (*sidecar)
            test::writeFileBytes(backupDigestPath(logbook.folder()), sidecar);
        else
            ASSERT_TRUE(QFile::remove(backupDigestPath(logbook.folder())));
        QByteArray damaged = good;
        for (qsizetype i = 8192; i < damaged.size(); i += 4096)
            damaged[i] = char(damaged[i] ^ 0x5a);
        test::writeFileBytes(backupPath(logbook.folder()), damaged);
        // Taken anew in each round: in the first it is the logbook of three QSOs, in the second
        // the one restored at the end of the first.
        const QByteArray before = fileBytes(logbook.path());
        EXPECT_NE(refusal([&] { restoreLogbook(logbook.folder(), Settings::defaultPassword); }), "no refusal");
        EXPECT_EQ(fileBytes(logbook.path()), before);

        test::writeFileBytes(backupPath(logbook.folder()), good);
        // A missing or unreadable digest is no reason to refuse: the same backup, whole again,
        // passes the full check.
        EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);
        EXPECT_EQ(fileBytes(logbook.path()), good);
    }
}

TEST_F(TwoQsos, DatedCopiesKeepTheLastOnesOldestGoFirstAndAnyCanBeRestored)
{
    const QDateTime first(QDate(2026, 12, 1), QTime(20, 5));
    // Four copies on four days with three to keep: the one of 1 December goes when that of 4
    // December is made.
    for (int day = 0; day < 4; ++day)
        EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword, 3, first.addDays(day)), 2);
    QStringList names;
    for (const DatedBackup& copy : datedBackups(logbook.folder()))
        names << copy.fileName + " " + copy.when.toString("dd.MM. HH:mm");
    // The newest comes first, and the names carry the time down to the second.
    EXPECT_EQ(names, QStringList({"log-2026-12-04-200500.mdb 04.12. 20:05", "log-2026-12-03-200500.mdb 03.12. 20:05",
                                  "log-2026-12-02-200500.mdb 02.12. 20:05"}));
    EXPECT_TRUE(
        isOwnFileOfLogbook(QDir(backupFolder(logbook.folder())).filePath("log-2026-12-03-2005.mdb"), logbook.folder()));

    // A dated copy killed while being made leaves its scratch file; the
    // earlier copies stay whole and the scratch file goes with the leftovers.
    const QString scratch = QDir(backupFolder(logbook.folder())).filePath("log-2026-12-05-2005.mdb.new");
    test::writeFileBytes(scratch, "half a copy");
    removeLeftovers(logbook.folder());
    EXPECT_FALSE(QFileInfo::exists(scratch));
    // The scratch file was not one of the copies, so clearing it away leaves their number at
    // three.
    EXPECT_EQ(datedBackups(logbook.folder()).size(), 3);

    addQso();  // three QSOs now; the dated copies hold two
    // The oldest copy still there, chosen by name: two QSOs take the place of three.
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword, "log-2026-12-02-200500.mdb"), 2);
    EXPECT_EQ(qsosIn(logbook.path()), 2);
    // Only the name of a copy is accepted; one that carries a path is refused.
    EXPECT_THROW(restoreLogbook(logbook.folder(), Settings::defaultPassword, "../log.mdb"), DbError);
}

namespace {

// Sorted by name and not by age, so an expected list here may differ in order from that of
// datedBackups().
QStringList backupFolderFiles(const QString& folder, const QString& pattern)
{
    return QDir(backupFolder(folder)).entryList({pattern}, QDir::Files, QDir::Name);
}

}  // namespace

TEST_F(TwoQsos, BackupsInTheSameMinuteOrSecondKeepADatedCopyEach)
{
    const QDateTime minute(QDate(2026, 12, 1), QTime(20, 5));
    // Four backups: one at 10 seconds past the minute and three at 40. Each holds one QSO more
    // than the one before, so the counts show which logbook a copy was made from.
    EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword, 10, minute.addSecs(10)), 2);
    addQso();
    EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword, 10, minute.addSecs(40)), 3);
    addQso();
    EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword, 10, minute.addSecs(40)), 4);
    addQso();
    EXPECT_EQ(backupLogbook(logbook.folder(), Settings::defaultPassword, 10, minute.addSecs(40)), 5);
    QStringList copies;
    for (const DatedBackup& copy : datedBackups(logbook.folder()))
        copies << copy.fileName + " " + copy.when.toString("HH:mm:ss") + " "
                      + QString::number(qsosIn(QDir(backupFolder(logbook.folder())).filePath(copy.fileName)));
    // A second copy in the same second gets "-2", the third "-3", and the higher number is the
    // newer. The counts 5, 4, 3 and 2 show that no copy was written over another.
    EXPECT_EQ(copies, QStringList({"log-2026-12-01-200540-3.mdb 20:05:40 5", "log-2026-12-01-200540-2.mdb 20:05:40 4",
                                   "log-2026-12-01-200540.mdb 20:05:40 3", "log-2026-12-01-200510.mdb 20:05:10 2"}));
}

// Backups made before the names carried seconds: log-YYYY-MM-DD-HHMM.mdb.
TEST_F(TwoQsos, DatedCopiesNamedToTheMinuteAreListedRestoredAndPrunedAmongTheNewOnes)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QDir backups(backupFolder(logbook.folder()));
    // Copies of a real backup, so that they can be restored under the older names.
    for (const char* old : {"log-2026-11-30-2000.mdb", "log-2026-12-01-2005.mdb"})
        ASSERT_TRUE(QFile::copy(backupPath(logbook.folder()), backups.filePath(old)));
    addQso();
    backupLogbook(logbook.folder(), Settings::defaultPassword, 10, QDateTime(QDate(2026, 12, 1), QTime(20, 5, 30)));
    QStringList names;
    for (const DatedBackup& copy : datedBackups(logbook.folder()))
        names << copy.fileName + " " + copy.when.toString("dd.MM. HH:mm:ss");
    // A name without seconds counts as second 00, so 20:05:00 comes after 20:05:30 in a list with
    // the newest first.
    EXPECT_EQ(names,
              QStringList({"log-2026-12-01-200530.mdb 01.12. 20:05:30", "log-2026-12-01-2005.mdb 01.12. 20:05:00",
                           "log-2026-11-30-2000.mdb 30.11. 20:00:00"}));
    // Both forms of the name belong to the logbook, and so do a scratch file or a journal made
    // from them.
    for (const char* name : {"log-2026-12-01-2005.mdb", "log-2026-12-01-200530.mdb", "log-2026-12-01-200530-2.mdb",
                             "log-2026-12-01-200530-2.mdb.new", "log-2026-12-01-2005.mdb-journal"})
        EXPECT_TRUE(isOwnFileOfLogbook(backups.filePath(name), logbook.folder())) << name;
    // A time of five digits, no time at all, and something before "log": these are the user's
    // files, which cleaning up must leave alone.
    for (const char* name : {"log-2026-12-01-20053.mdb", "log-2026-12-01.mdb", "mylog-2026-12-01-2005.mdb"})
        EXPECT_FALSE(isOwnFileOfLogbook(backups.filePath(name), logbook.folder())) << name;

    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword, "log-2026-12-01-2005.mdb"), 2);
    EXPECT_EQ(qsosIn(logbook.path()), 2);

    // The oldest go first, whichever way they are named.
    addQso();
    // Three copies are there and a fourth is made with two to keep, so the two named to the minute
    // go.
    backupLogbook(logbook.folder(), Settings::defaultPassword, 2, QDateTime(QDate(2026, 12, 2), QTime(8, 0, 1)));
    EXPECT_EQ(backupFolderFiles(logbook.folder(), "log-20*"),
              QStringList({"log-2026-12-01-200530.mdb", "log-2026-12-02-080001.mdb"}));
}

TEST_F(TwoQsos, ASecondRestoreKeepsTheLogbookTheFirstReplacedUnderADatedName)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    addQso();
    // Three QSOs. After the first restore the logbook is back at two, and two more make the second
    // replaced one four, so the files differ.
    const QByteArray firstReplaced = fileBytes(logbook.path());
    restoreLogbook(logbook.folder(), Settings::defaultPassword);
    addQso();
    addQso();
    const QByteArray secondReplaced = fileBytes(logbook.path());
    restoreLogbook(logbook.folder(), Settings::defaultPassword);
    // log-before-restore.mdb holds what the latest restore replaced; the one it held before has
    // moved to a dated name.
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), secondReplaced);
    const QStringList kept = backupFolderFiles(logbook.folder(), "log-before-restore-*");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(isEarlierReplacedLogbookName(kept[0])) << qPrintable(kept[0]);
    EXPECT_EQ(fileBytes(QDir(backupFolder(logbook.folder())).filePath(kept[0])), firstReplaced);
    EXPECT_TRUE(isOwnFileOfLogbook(QDir(backupFolder(logbook.folder())).filePath(kept[0]), logbook.folder()));
    // ruzdb restore takes it by its name.
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword, kept[0]), 3);
    EXPECT_EQ(fileBytes(logbook.path()), firstReplaced);
}

TEST_F(TwoQsos, UndoingTheLastRestorePutsBackTheLogbookItReplacedAndCanItselfBeUndone)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QByteArray backup = fileBytes(backupPath(logbook.folder()));
    addQso();
    const QByteArray replaced = fileBytes(logbook.path());
    restoreLogbook(logbook.folder(), Settings::defaultPassword);
    ASSERT_EQ(fileBytes(logbook.path()), backup);

    // Restoring the file set aside swaps the two: it becomes log.mdb, and the logbook it replaces
    // takes its name.
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword, beforeRestoreFileName), 3);
    EXPECT_EQ(fileBytes(logbook.path()), replaced);
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), backup);  // the restored one, kept for the next undo
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword, beforeRestoreFileName), 2);
    EXPECT_EQ(fileBytes(logbook.path()), backup);
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), replaced);
    // Each undo's logbook is in log.mdb or log-before-restore.mdb: no copy of it is left beside them.
    EXPECT_EQ(backupFolderFiles(logbook.folder(), "log-before-restore*"), QStringList("log-before-restore.mdb"));
    // Going back and forth uses only the two swapped files; the backup itself stays unchanged.
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), backup);
    EXPECT_EQ(QDir(logbook.folder()).entryList({"log.mdb*"}, QDir::Files), QStringList("log.mdb"));
}

TEST_F(TwoQsos, TheScratchCopiesOfKilledCommandsGoWithTheLeftoversAndNothingElse)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QDir backups(backupFolder(logbook.folder()));
    const QString scratches[] = {
        backups.filePath("log-before-restore-2026-12-01-200510.mdb.new"),  // keeping an earlier replaced logbook
        logbook.path() + ".rekey",  // a change of the password
        backupPath(logbook.folder()) + ".rekey",
        backups.filePath("log-2026-12-01-200510.mdb.rekey"),
        backups.filePath("log-before-restore-2026-12-01-200510.mdb.rekey"),
    };
    // The ending is that of a scratch file, but "mine" is no date, so cleaning up must pass it by.
    const QString users = backups.filePath("log-mine.mdb.rekey");  // no name of ours
    for (const QString& scratch : scratches) {
        test::writeFileBytes(scratch, "half a copy");
        EXPECT_TRUE(isOwnFileOfLogbook(scratch, logbook.folder())) << qPrintable(scratch);
    }
    test::writeFileBytes(users, "the user's");
    removeLeftovers(logbook.folder());
    for (const QString& scratch : scratches)
        EXPECT_FALSE(QFileInfo::exists(scratch)) << qPrintable(scratch);
    EXPECT_TRUE(QFileInfo::exists(users));
    EXPECT_EQ(qsosIn(backupPath(logbook.folder())), 2);
}

// A file the user names is taken where the system finds it: made absolute,
// "link/.." left for the system to resolve through the link.
TEST(AbsoluteAsGiven, ARelativeNameStartsAtTheCurrentFolderAndKeepsItsDots)
{
    // Tidying the text would fold "link/.." away, but if link leads to another folder, ".." means
    // the parent of that one and the path would name a different file.
    EXPECT_EQ(absoluteAsGiven(QStringLiteral("link/../x.adi")), QDir::currentPath() + QStringLiteral("/link/../x.adi"));
    EXPECT_EQ(absoluteAsGiven(QStringLiteral("/tmp/link/../x.adi")), QStringLiteral("/tmp/link/../x.adi"));
}

// The journal of a writer killed on the backup must not make a good backup
// look damaged for ever: the backup is never opened, so it is never played back.
TEST_F(TwoQsos, AJournalBesideTheBackupIsToldAndNeverPlayedIntoIt)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QByteArray good = fileBytes(backupPath(logbook.folder()));
    const QString journal = backupPath(logbook.folder()) + "-journal";
    addQso();
    test::leaveJournalOfKilledWriter(backupPath(logbook.folder()));
    // The test needs a backup whose own bytes are still good with only the journal beside it, so
    // this is made sure of first.
    ASSERT_EQ(fileBytes(backupPath(logbook.folder())), good);
    // Read as it is (the backup chooser's counts), the journal stays unplayed.
    EXPECT_EQ(test::openWithDefaultPassword(backupPath(logbook.folder()), db::Database::Access::AsItIs)
                  ->prepare("SELECT count(*) FROM LOG WHERE call = 'DL1ABC'")
                  .firstInt(),
              2);
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), good);
    EXPECT_TRUE(QFileInfo::exists(journal));

    // With its digest: the backup restored as it was made.
    QStringList notes;
    // An empty name takes the plain backup, not a dated copy; the notes come back through the last
    // argument.
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword, {}, &notes), 2);
    EXPECT_EQ(fileBytes(logbook.path()), good);
    EXPECT_EQ(notes,
              QStringList(
                  "The journal " + journal
                  + " beside the backup was left by a program that was writing to the backup "
                    "when it stopped. It was not played back: the backup is the very file that was backed up, and it "
                    "was restored as it was made."));
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), good);
    EXPECT_TRUE(QFileInfo::exists(journal));
    // Again, as often as it is asked.
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword), 2);

    // Without its digest: checked in full, the cut-short change undone in the copy alone.
    ASSERT_TRUE(QFile::remove(backupDigestPath(logbook.folder())));
    // Makes the logbook differ from the backup again, so the second way through has something to
    // restore.
    addQso();
    notes.clear();
    EXPECT_EQ(restoreLogbook(logbook.folder(), Settings::defaultPassword, {}, &notes), 2);
    EXPECT_EQ(notes,
              QStringList(
                  "The journal " + journal
                  + " beside the backup was left by a program that was writing to the backup "
                    "when it stopped. The change it cut short was undone in the restored logbook; the backup and its "
                    "journal were left as they are."));
    EXPECT_EQ(fileBytes(backupPath(logbook.folder())), good);
    EXPECT_TRUE(QFileInfo::exists(journal));
    logbook.reopen();
    // DL0KILL belongs to the change that was cut short. If the copy were used without undoing that
    // change, its row could show up here.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL0KILL'"), 0);
    logbook.closeDatabase();
    EXPECT_EQ(QDir(logbook.folder()).entryList({"log.mdb*"}, QDir::Files), QStringList("log.mdb"));

    // The next backup does not leave the old backup's journal beside the new one.
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    // A journal belongs to the exact file it was written for. Left beside a backup with other
    // contents, it could be rolled back into it at the next opening and spoil it.
    EXPECT_FALSE(QFileInfo::exists(journal));
}

TEST_F(TwoQsos, ADamagedCopyIsSummedUpInOneLineNamingTheCopyWithTheDetailsApart)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QString copy = QDir(backupFolder(logbook.folder())).filePath("log-2026-12-01-200500.mdb");
    // The dated copy has no digest beside it, so the restore goes by the full check.
    ASSERT_TRUE(QFile::copy(backupPath(logbook.folder()), copy));
    // Leaves one row out of an index. The file still opens and decrypts, so only a check of its
    // contents finds it.
    test::leaveOutOfIndex(copy, "ix_log_call", 1);
    // Written out instead of using refusal(), because the details are wanted too and not only the
    // message.
    try {
        restoreLogbook(logbook.folder(), Settings::defaultPassword, "log-2026-12-01-200500.mdb");
        FAIL() << "restored";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), "The backup " + copy + " is damaged: its check found 2 problems.");
        EXPECT_TRUE(error.detail().contains("row 1 missing from index ix_log_call")) << qPrintable(error.detail());
    }
}

// Copies dated 2028 by a clock that was wrong, the clock now right again.
TEST_F(TwoQsos, DatedCopiesGoInTheOrderTheyWereMadeAndTheOneJustMadeStays)
{
    const QDateTime wrong(QDate(2028, 5, 1), QTime(12, 0));
    const QDateTime today(QDate(2026, 12, 1), QTime(20, 5));
    // Made before the order was recorded: by the dates in their names.
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QDir backups(backupFolder(logbook.folder()));
    // These two copies are not in the record of the order, so their age goes by the dates in their
    // names.
    ASSERT_TRUE(QFile::copy(backupPath(logbook.folder()), backups.filePath("log-2028-04-01-120000.mdb")));
    ASSERT_TRUE(QFile::copy(backupPath(logbook.folder()), backups.filePath("log-2028-04-02-120000.mdb")));
    DatedCopies dated;
    backupLogbook(logbook.folder(), Settings::defaultPassword, 2, today, &dated);
    // By its date the new copy is the oldest of the three, yet it stays. Judged by names alone,
    // the backup just made would have been the one removed.
    EXPECT_EQ(dated.kept, "log-2026-12-01-200500.mdb");
    EXPECT_EQ(dated.removed, QStringList("log-2028-04-01-120000.mdb"));
    EXPECT_EQ(backupFolderFiles(logbook.folder(), "log-20*"),
              QStringList({"log-2026-12-01-200500.mdb", "log-2028-04-02-120000.mdb"}));

    // Made with the clock in 2028, then in 2026 again: the last made is the newest.
    backupLogbook(logbook.folder(), Settings::defaultPassword, 10, wrong, &dated);
    // Ten may be kept, so the two backups dated May 2028 remove nothing and five copies are there
    // once the next is made.
    backupLogbook(logbook.folder(), Settings::defaultPassword, 10, wrong.addDays(1), &dated);
    backupLogbook(logbook.folder(), Settings::defaultPassword, 3, today.addDays(1), &dated);
    EXPECT_EQ(dated.kept, "log-2026-12-02-200500.mdb");
    QStringList names;
    for (const DatedBackup& copy : datedBackups(logbook.folder()))
        names << copy.fileName;
    // In the order they were made, the last first: December 2026 stands before May 2028.
    EXPECT_EQ(names,
              QStringList({"log-2026-12-02-200500.mdb", "log-2028-05-02-120000.mdb", "log-2028-05-01-120000.mdb"}));
    // Five copies with three to keep: the earlier copy of December 2026 goes although two kept
    // ones were made after it under later dates, and so does the last one from before the record.
    EXPECT_EQ(dated.removed, QStringList({"log-2026-12-01-200500.mdb", "log-2028-04-02-120000.mdb"}));
    EXPECT_TRUE(isOwnFileOfLogbook(datedCopiesRecordPath(logbook.folder()), logbook.folder()));
    backupLogbook(logbook.folder(), Settings::defaultPassword, 1, today.addDays(2), &dated);
    // With one to keep, the copy just made is the one that stays, although its date is earlier
    // than those of 2028.
    EXPECT_EQ(backupFolderFiles(logbook.folder(), "log-20*"), QStringList("log-2026-12-03-200500.mdb"));
}

TEST_F(TwoQsos, ARestoreKilledBeforeItsLastRenameLeavesNoSecondNameOfTheLogbook)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    addQso();
    restoreLogbook(logbook.folder(), Settings::defaultPassword);  // keeps the logbook of 3 QSOs
    addQso();
    addQso();
    const QByteArray current = fileBytes(logbook.path());
    // What a second restore killed just before its last rename leaves.
    const QDir backups(backupFolder(logbook.folder()));
    const QString setAside = backups.filePath("log-before-restore-2026-12-01-200510.mdb");
    // The logbook that the first restore kept has already moved to its dated name.
    ASSERT_EQ(::rename(QFile::encodeName(beforeRestorePath(logbook.folder())).constData(),
                       QFile::encodeName(setAside).constData()),
              0);
    // A hard link: log.mdb and log-before-restore.mdb are now two names of one file. The missing
    // last step would have given log.mdb to the restored copy and left the old file only its
    // second name.
    ASSERT_EQ(::link(QFile::encodeName(logbook.path()).constData(),
                     QFile::encodeName(beforeRestorePath(logbook.folder())).constData()),
              0);

    restoreLogbook(logbook.folder(), Settings::defaultPassword);
    EXPECT_EQ(backupFolderFiles(logbook.folder(), "*.new"), QStringList());
    // Had they stayed one file, each change to the logbook would also change the copy kept for
    // undoing.
    EXPECT_FALSE(isSameFile(logbook.path(), beforeRestorePath(logbook.folder())));
    // The four QSOs from before the restore are kept under the usual name, and the earlier logbook
    // of three stays under its dated one.
    EXPECT_EQ(fileBytes(beforeRestorePath(logbook.folder())), current);
    EXPECT_EQ(qsosIn(logbook.path()), 2);
    EXPECT_EQ(qsosIn(setAside), 3);

    // Left so, the program that takes the lock next removes the second name.
    ASSERT_TRUE(QFile::remove(beforeRestorePath(logbook.folder())));
    ASSERT_EQ(::link(QFile::encodeName(logbook.path()).constData(),
                     QFile::encodeName(beforeRestorePath(logbook.folder())).constData()),
              0);
    // Taking away one of two names leaves the file itself under the other, so log.mdb loses
    // nothing.
    removeLeftovers(logbook.folder());
    EXPECT_FALSE(QFileInfo::exists(beforeRestorePath(logbook.folder())));
    EXPECT_EQ(qsosIn(logbook.path()), 2);

    // The journal of log.mdb that the restore had moved beside the second name goes back to log.mdb.
    test::leaveJournalOfKilledWriter(logbook.path());
    const QString journal = logbook.path() + "-journal";
    ASSERT_TRUE(QFileInfo::exists(journal));
    // The journal now lies beside the second name, where opening log.mdb would not find it and the
    // cut-short change would not be undone.
    ASSERT_TRUE(QFile::rename(journal, beforeRestorePath(logbook.folder()) + "-journal"));
    ASSERT_EQ(::link(QFile::encodeName(logbook.path()).constData(),
                     QFile::encodeName(beforeRestorePath(logbook.folder())).constData()),
              0);
    removeLeftovers(logbook.folder());
    EXPECT_FALSE(QFileInfo::exists(beforeRestorePath(logbook.folder())));
    EXPECT_FALSE(QFileInfo::exists(beforeRestorePath(logbook.folder()) + "-journal"));
    EXPECT_TRUE(QFileInfo::exists(journal));
    // The count opens log.mdb with its journal back in place and finds the two QSOs it had before
    // the writer was killed.
    EXPECT_EQ(qsosIn(logbook.path()), 2);
}

// A change of the password takes a journal left beside a backup into the
// re-keyed copy, never leaves it beside the file that now has the new key.
TEST_F(TwoQsos, APasswordChangeTakesAJournalBesideABackupAlong)
{
    backupLogbook(logbook.folder(), Settings::defaultPassword);
    const QString journal = backupPath(logbook.folder()) + "-journal";
    test::leaveJournalOfKilledWriter(backupPath(logbook.folder()));
    ASSERT_TRUE(QFileInfo::exists(journal));
    const QString newPassword = QStringLiteral("Neu und lang 7");
    changePassword(logbook.folder(), Settings::defaultPassword, newPassword);
    EXPECT_FALSE(QFileInfo::exists(journal));
    // Opened under the new password, the backup still has its two QSOs: the change of key reached
    // the backup too, and the journal's cut-short change is not in it.
    EXPECT_EQ(db::Database::open(backupPath(logbook.folder()), newPassword, db::Database::Access::Read)
                  ->prepare("SELECT count(*) FROM LOG")
                  .firstInt(),
              2);
    // The restore needs the new password for the backup as well, and it still finds nothing
    // damaged after the re-keying.
    EXPECT_EQ(restoreLogbook(logbook.folder(), newPassword), 2);
}
