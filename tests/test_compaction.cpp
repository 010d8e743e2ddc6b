/*
 * Exercises compactLogbook, which copies a closed logbook to the scratch file temp.mdb and renames
 * the copy over log.mdb. The tests therefore close the database first, then compare bytes, file
 * lists and modes, or reopen the logbook and run checkLogbook on it. Some provoke a failure and
 * expect the old file untouched and no scratch file left. Others damage an index beforehand: a
 * compaction mends what can be built again from the rows and refuses a table whose rows break its
 * own rules.
 */
#include "bandtables.h"
#include "compaction.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "refresh.h"
#include "schema.h"
#include "settings.h"
#include "faultyvfs.h"
#include "syncrecorder.h"
#include "testlogbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ruz;
using ruz::db::DbError;
using ruz::test::TestLogbook;

TEST(Compaction, KeepsRowsIdsCountersAndPasswordAndShrinksTheFile)
{
    TestLogbook logbook;
    {
        db::Transaction transaction(logbook.db());
        // These rows are deleted again below. SQLite keeps the freed pages in the file, which
        // gives the compaction something to shrink.
        for (int i = 0; i < 3000; ++i)
            logbook.addQso("A01", "14", "SSB", QStringLiteral("DL%1").arg(i));
        transaction.commit();
    }
    const qint64 kept = logbook.addQso("B02", "7", "CW", "DL1KEPT");
    // This QSO gets the highest id and is then deleted, so only the stored id counter still knows
    // of it. With a copy that lost the counter, the next QSO would get this id again, and the last
    // check of the test would fail.
    const qint64 lastDeleted = logbook.addQso("C03", "7", "CW", "DL1GONE");
    logbook.db().exec("DELETE FROM LOG WHERE ruz = 'A01'");
    logbook.db().exec(QStringLiteral("DELETE FROM LOG WHERE id = %1").arg(lastDeleted));
    // The QSOs went into LOG straight: their derived data follow, as the check wants them.
    rebuildBandAndModeTables(logbook.db());
    refreshScores(logbook.db());
    logbook.closeDatabase();
    const qint64 sizeBefore = QFileInfo(logbook.path()).size();
    // A scratch copy left behind by an earlier run is removed first.
    QFile leftover(compactionPath(logbook.folder()));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("stale");
    leftover.close();

    compactLogbook(logbook.folder(), Settings::defaultPassword);

    EXPECT_FALSE(QFile::exists(compactionPath(logbook.folder())));
    EXPECT_LT(QFileInfo(logbook.path()).size(), sizeBefore);
    // The copy has to be encrypted like the original; a plain copy would open whatever the
    // password.
    EXPECT_THROW(db::Database::open(logbook.path(), "other"), DbError);
    logbook.reopen();
    EXPECT_EQ(logbook.countRows(
                  QStringLiteral("SELECT count(*) FROM LOG WHERE id = %1 AND call = 'DL1KEPT'").arg(kept)),
              1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
    // The DOK list is copied whole, though a single QSO is left in LOG.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), 1192);
    const LogbookReport report = checkLogbook(logbook.db());
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join('\n'));
    EXPECT_GT(logbook.addQso("D04", "14", "SSB"), lastDeleted);  // ids are never handed out twice
}

TEST(Compaction, FailureLeavesTheLogbookAsItWas)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.closeDatabase();
    const QByteArray before = test::fileBytes(logbook.path());

    // The password is found to be wrong before anything is replaced, and the attempt leaves no
    // scratch file.
    EXPECT_THROW(compactLogbook(logbook.folder(), "wrong password"), DbError);
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
    EXPECT_FALSE(QFile::exists(compactionPath(logbook.folder())));

    // A scratch path that cannot be cleared stops the compaction before it begins.
    ASSERT_TRUE(QDir(logbook.folder()).mkpath("temp.mdb/occupied"));
    EXPECT_THROW(compactLogbook(logbook.folder(), Settings::defaultPassword), DbError);
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
    ASSERT_TRUE(QDir(compactionPath(logbook.folder())).removeRecursively());

    QTemporaryDir empty;
    EXPECT_THROW(compactLogbook(empty.path(), Settings::defaultPassword), DbError);
    // SQLite by default creates a database that is not there; a compaction in the wrong folder
    // must not leave a new, empty logbook behind.
    EXPECT_FALSE(QFile::exists(logbookPath(empty.path())));
}

namespace {

QStringList filesIn(const QString& folder)
{
    // Hidden and system files are listed too, so that no leftover escapes the comparison. Sorting
    // by name lets two lists be compared directly.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

TEST(Compaction, FullDiskInTheMiddleOfTheExportLeavesNoFilesBehind)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.closeDatabase();
    const QByteArray before = test::fileBytes(logbook.path());
    const QStringList files = filesIn(logbook.folder());
    // The disk is made to fill up at 100 KB of the copy. A logbook of more than twice that size
    // makes sure the limit is met while copying.
    ASSERT_GT(before.size(), 200 * 1024);

    test::FaultyVfs vfs;
    vfs.fillDiskOf("temp.mdb", 100 * 1024);  // half-way through the copy
    try {
        compactLogbook(logbook.folder(), Settings::defaultPassword);
        ADD_FAILURE() << "compacted";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("full")) << qPrintable(error.message());
    }
    EXPECT_TRUE(vfs.openedFiles().contains("temp.mdb"));  // the failure came during the copy
    // The list was taken before the compaction, so both the half-written copy and its journal have
    // to be gone.
    EXPECT_EQ(filesIn(logbook.folder()), files);
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
}

TEST(Compaction, WritesNoMasterJournalAndClearsLeftoversOfEarlierRuns)
{
    TestLogbook logbook;
    logbook.closeDatabase();
    const QStringList files = filesIn(logbook.folder());
    // What a compaction killed during its commit or failing on a full disk left.
    for (const char* leftover : {"log.mdb-mj1A2B3C4D", "log.mdb-mj00FF00FF", "temp.mdb", "temp.mdb-journal"})
        test::writeFileBytes(QDir(logbook.folder()).filePath(leftover), "left over");
    // A file the compaction does not know has to survive the clearing of leftovers.
    test::writeFileBytes(QDir(logbook.folder()).filePath("notes.txt"), "the user's");

    test::FaultyVfs vfs;
    compactLogbook(logbook.folder(), Settings::defaultPassword);

    EXPECT_EQ(filesIn(logbook.folder()), QStringList(files) << "notes.txt");
    // SQLite writes a master journal, with -mj in its name, when one transaction changes several
    // attached database files. Opening none shows that the copy is committed without the logbook
    // taking part in the write.
    for (const QString& opened : vfs.openedFiles())
        EXPECT_FALSE(opened.contains("-mj")) << qPrintable(opened);  // one file written at a time
}

// The owner's rights are kept; the group and others get none.
TEST(Compaction, KeepsTheModeOfTheLogbookForItsOwner)
{
    // The modes are octal, and each of them comes out as 0600: 0640 & 0700 drops the group's right
    // to read, and 0664 & 0700 the rights of the group and the others. A failure prints the mode
    // in decimal, 0640 as 416.
    for (const mode_t mode : {0600, 0640, 0664}) {
        SCOPED_TRACE(mode);
        TestLogbook logbook;
        logbook.closeDatabase();
        ASSERT_EQ(chmod(QFile::encodeName(logbook.path()).constData(), mode), 0);
        compactLogbook(logbook.folder(), Settings::defaultPassword);
        // The word struct is needed because the function stat, called below, has the same name and
        // would hide the type.
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(logbook.path()).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode & 0700);
    }
}

TEST(Compaction, CopyIsOnDiskBeforeItsRenameAndTheFolderAfter)
{
    TestLogbook logbook;
    logbook.closeDatabase();
    // The expected events are built from the path without symbolic links, since the temporary
    // folder may be reached through one.
    const QString folder = QFileInfo(logbook.folder()).canonicalFilePath();
    test::SyncRecorder recorder;
    compactLogbook(logbook.folder(), Settings::defaultPassword);
    const QStringList& events = recorder.events();
    const int rename = int(events.indexOf("rename " + folder + "/temp.mdb " + folder + "/log.mdb"));
    // Has to hold before the searches below: with a start of -1 they would begin at the last event
    // and could match by accident.
    ASSERT_GE(rename, 0) << qPrintable(events.join('\n'));
    // Searches backwards from the rename. If the new name reached the disk before the data, a
    // power failure could leave log.mdb incomplete with the old file already gone.
    EXPECT_GE(events.lastIndexOf("fsync " + folder + "/temp.mdb", rename), 0) << qPrintable(events.join('\n'));
    // Searches forwards from the rename. The new name is an entry of the folder, so it is sure to
    // last only once the folder itself is synced.
    EXPECT_GT(events.indexOf("fsync " + folder, rename), rename) << qPrintable(events.join('\n'));
}

namespace {

// A closed logbook of 300 QSOs whose derived data follow, the calls DL0 ... DL299.
qint64 threeHundredQsos(TestLogbook& logbook, qint64 remembered)
{
    // The parameter remembered is the number in the call, not an id: 123 returns the id of the QSO
    // with DL123, which belongs to A01 because 123 is odd.
    qint64 id = 0;
    logbook.inOneTransaction([&] {
        for (int i = 0; i < 300; ++i) {
            const qint64 added = logbook.addQso(i % 2 ? "A01" : "B02", "14", "SSB", QStringLiteral("DL%1").arg(i));
            if (i == remembered)
                id = added;
        }
    });
    rebuildBandAndModeTables(logbook.db());
    refreshScores(logbook.db());
    logbook.closeDatabase();
    return id;
}

QString compactionRefusal(const QString& folder)
{
    // Returns the message so that a test can compare its whole text. A compaction that succeeds
    // gives a text that matches no refusal, and exceptions of other types pass through to the
    // test.
    try {
        compactLogbook(folder, Settings::defaultPassword);
    } catch (const DbError& error) {
        return error.message();
    }
    return QStringLiteral("no refusal");
}

}  // namespace

TEST(Compaction, AnIndexThatLostARowIsMended)
{
    TestLogbook logbook;
    const qint64 damaged = threeHundredQsos(logbook, 123);
    test::leaveOutOfIndex(logbook.path(), "ix_log_call", damaged);
    logbook.reopen();
    const QString missing = QStringLiteral("Integrity: row %1 missing from index ix_log_call").arg(damaged);
    EXPECT_TRUE(checkLogbook(logbook.db()).problems.contains(missing))
        << qPrintable(checkLogbook(logbook.db()).problems.join('\n'));
    // Looked up by its call, the QSO is not found: an import would store it again.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL123'"), 0);
    // Without this flag the test would also pass if ix_log_call were not among the counts at all.
    bool counted = false;
    for (const IndexCount& index : indexCounts(logbook.db()))
        if (index.index == "ix_log_call") {
            counted = true;
            // One entry fewer than rows gives this damage away; all the other indexes have to be
            // complete.
            EXPECT_EQ(index.entries, 299);
            EXPECT_EQ(index.rows, 300);
        } else {
            EXPECT_EQ(index.entries, index.rows) << qPrintable(index.index);
        }
    EXPECT_TRUE(counted);
    logbook.closeDatabase();

    compactLogbook(logbook.folder(), Settings::defaultPassword);

    logbook.reopen();
    const LogbookReport report = checkLogbook(logbook.db());
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join('\n'));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL123'"), 1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 300);
}

TEST(Compaction, ADamageItCannotMendIsToldAndTheLogbookStaysAsItWas)
{
    // The unique index of the RUZ list lost a DOK, and the DOK got in a second time.
    TestLogbook logbook;
    threeHundredQsos(logbook, 0);
    logbook.reopen();
    const qint64 a01 = logbook.countRows("SELECT id FROM RUZ WHERE RUZ = 'A01'");
    logbook.closeDatabase();
    // SQLite checks uniqueness by looking into the index. With the entry of A01 gone, the second
    // A01 inserted below is accepted.
    test::leaveOutOfIndex(logbook.path(), "ix_ruz_ruz", a01);
    logbook.reopen();
    logbook.db().exec("INSERT INTO RUZ (RUZ) VALUES ('A01')");
    logbook.closeDatabase();
    const QByteArray before = test::fileBytes(logbook.path());

    // Building the unique index from the rows would meet A01 twice, and nothing says which of the
    // two rows should go, so the compaction refuses and names the table.
    EXPECT_EQ(compactionRefusal(logbook.folder()),
              "The logbook " + logbook.path()
                  + " is damaged in a way compacting cannot mend: its table RUZ holds rows that its rules refuse.");
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
    EXPECT_FALSE(QFile::exists(compactionPath(logbook.folder())));
}

// The entries of an index may be as many as the rows and still be wrong: the
// compaction proves each copied index before it trusts it.
TEST(Compaction, AnIndexWithTheOldCallOfAQsoIsBuiltAfresh)
{
    TestLogbook logbook;
    const qint64 changed = threeHundredQsos(logbook, 77);
    // While the index is defined with this WHERE, SQLite does not maintain it for the changed row.
    // The update thus leaves the entry DL77 in place and adds none for DL9NEW, and the 300 entries
    // still match the 300 rows.
    test::writeUnderIndexDefinition(
        [&] { return test::openWithDefaultPassword(logbook.path()); }, "ix_log_call",
        QStringLiteral("CREATE INDEX ix_log_call ON LOG (call, id) WHERE rowid <> %1").arg(changed),
        QStringLiteral("UPDATE LOG SET call = 'DL9NEW' WHERE id = %1").arg(changed));
    logbook.reopen();
    for (const IndexCount& index : indexCounts(logbook.db()))
        EXPECT_EQ(index.entries, index.rows) << qPrintable(index.index);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL9NEW'"), 0);  // found by its index
    logbook.closeDatabase();

    compactLogbook(logbook.folder(), Settings::defaultPassword);

    logbook.reopen();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL9NEW'"), 1);
    // The old entry must be gone too, or a search for DL77 would still lead to the changed QSO.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL77'"), 0);
    const LogbookReport report = checkLogbook(logbook.db());
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join('\n'));
}

TEST(Compaction, AnIndexThatCannotBeReadAtAllIsBuiltFromTheRows)
{
    TestLogbook logbook;
    threeHundredQsos(logbook, 0);
    logbook.reopen();
    // The schema sends the index to the pages of the QSO table.
    logbook.db().exec("PRAGMA writable_schema = ON;"
                      "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = 'LOG')"
                      " WHERE name = 'ix_log_call';"
                      "PRAGMA writable_schema = OFF");
    // SQLite works from the schema it has already read, so the changed root page takes effect only
    // in a new connection.
    logbook.reopen();
    // Shows that the damage is real: where the index should be, the search meets pages of a table
    // and fails, instead of quietly finding nothing as in the tests above.
    EXPECT_THROW(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL12'"), DbError);
    logbook.closeDatabase();

    compactLogbook(logbook.folder(), Settings::defaultPassword);

    logbook.reopen();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL12'"), 1);
    // The rows of LOG were never damaged, so all 300 are kept and the index can be built from
    // them.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 300);
    const LogbookReport report = checkLogbook(logbook.db());
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join('\n'));
}
