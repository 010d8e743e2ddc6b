#include "db/compaction.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "schema.h"
#include "settings.h"
#include "testlogbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::DbError;
using ruz::test::TestLogbook;

TEST(Compaction, KeepsRowsIdsCountersAndPasswordAndShrinksTheFile)
{
    TestLogbook logbook;
    {
        db::Transaction transaction(logbook.db());
        for (int i = 0; i < 3000; ++i)
            logbook.addQso("A01", "14", "SSB", QStringLiteral("DL%1").arg(i));
        transaction.commit();
    }
    const qint64 kept = logbook.addQso("B02", "7", "CW", "DL1KEPT");
    const qint64 lastDeleted = logbook.addQso("C03", "7", "CW", "DL1GONE");
    logbook.db().exec("DELETE FROM LOG WHERE ruz = 'A01'");
    logbook.db().exec(QStringLiteral("DELETE FROM LOG WHERE id = %1").arg(lastDeleted));
    logbook.closeDatabase();
    const qint64 sizeBefore = QFileInfo(logbook.path()).size();
    // A scratch copy left behind by an earlier run is removed first.
    QFile leftover(compactionPath(logbook.folder()));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("stale");
    leftover.close();

    db::compactLogbook(logbook.folder(), Settings::defaultPassword);

    EXPECT_FALSE(QFile::exists(compactionPath(logbook.folder())));
    EXPECT_LT(QFileInfo(logbook.path()).size(), sizeBefore);
    EXPECT_THROW(db::Database::open(logbook.path(), "other"), DbError);
    logbook.reopen();
    EXPECT_EQ(logbook.countRows(QStringLiteral("SELECT count(*) FROM LOG WHERE id = %1 AND call = 'DL1KEPT'").arg(kept)), 1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), 1192);
    EXPECT_GT(logbook.addQso("D04", "14", "SSB"), lastDeleted);  // ids are never handed out twice
    const LogbookReport report = checkLogbook(logbook.db());
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join('\n'));
}

TEST(Compaction, FailureLeavesTheLogbookAsItWas)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.closeDatabase();
    const QByteArray before = test::fileBytes(logbook.path());

    EXPECT_THROW(db::compactLogbook(logbook.folder(), "wrong password"), DbError);
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
    EXPECT_FALSE(QFile::exists(compactionPath(logbook.folder())));

    // A scratch path that cannot be cleared stops the compaction before it begins.
    ASSERT_TRUE(QDir(logbook.folder()).mkpath("temp.mdb/occupied"));
    EXPECT_THROW(db::compactLogbook(logbook.folder(), Settings::defaultPassword), DbError);
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
    ASSERT_TRUE(QDir(compactionPath(logbook.folder())).removeRecursively());

    QTemporaryDir empty;
    EXPECT_THROW(db::compactLogbook(empty.path(), Settings::defaultPassword), DbError);
    EXPECT_FALSE(QFile::exists(logbookPath(empty.path())));
}
