/*
 * Drives Database against real logbook files: opening with right and wrong passwords,
 * transactions, prepared statements, error texts and the statement cache. Failures arrive as
 * DbError, and the tests check its kind for the program, its message for the user and its detail
 * for the technical cause. Tests that compare a file byte for byte close the logbook first, then
 * open the path again themselves, so the comparison shows what the failed open alone did. Row
 * counts are read back through the logbook's own connection.
 */
#include "db/database.h"
#include "freshlogbook.h"
#include "logbookfiles.h"
#include "settings.h"
#include "ordinaryuser.h"
#include "testlogbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ruz;
using ruz::db::Database;
using ruz::db::DbError;
using ruz::test::TestLogbook;

namespace {

// Returns the kind of the error that opening raises, after checking that the message names the
// path. ADD_FAILURE is used because gtest's fatal assertions cannot stand in a function that
// returns a value. The Sql returned after an unexpected success is a kind no caller here expects,
// so the caller's comparison fails as well.
DbError::Kind openFailure(const QString& path, const QString& password)
{
    try {
        Database::open(path, password);
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(path)) << qPrintable(error.message());
        return error.kind();
    }
    ADD_FAILURE() << "opened " << qPrintable(path);
    return DbError::Kind::Sql;
}

}  // namespace

TEST(Database, FailedOpensNameTheFileAndLeaveItUntouched)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.closeDatabase();
    const QByteArray logbookBefore = test::fileBytes(logbook.path());

    EXPECT_EQ(openFailure(logbook.path(), "wrong"), DbError::Kind::WrongPassword);
    EXPECT_EQ(test::fileBytes(logbook.path()), logbookBefore);
    // SQLite keeps its rollback journal under this name, so one left behind would show that the
    // refused open had begun to write.
    EXPECT_FALSE(QFile::exists(logbook.path() + "-journal"));

    const QString missing = QDir(logbook.folder()).filePath("missing.mdb");
    EXPECT_EQ(openFailure(missing, Settings::defaultPassword), DbError::Kind::MissingFile);
    // SQLite can create a file that is missing when asked to open it; a mistyped path must not
    // leave a new one behind.
    EXPECT_FALSE(QFile::exists(missing));

    const QString text = QDir(logbook.folder()).filePath("notes.mdb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An encrypted file has no readable header, so 5000 bytes of 'x' cannot be told from a logbook
    // keyed differently. WrongPassword is therefore the expected kind here, although the default
    // password is given.
    file.write(QByteArray(5000, 'x'));
    file.close();
    const QByteArray textBefore = test::fileBytes(text);
    EXPECT_EQ(openFailure(text, Settings::defaultPassword), DbError::Kind::WrongPassword);
    EXPECT_EQ(test::fileBytes(text), textBefore);

    EXPECT_EQ(openFailure(logbook.folder(), Settings::defaultPassword), DbError::Kind::NotADatabase);

    const QString empty = QDir(logbook.folder()).filePath("empty.mdb");
    // The temporary QFile closes at the end of the statement and leaves a file of zero bytes.
    // SQLite takes such a file for a new, empty database, so it has to be refused explicitly, and
    // it must still have size 0 afterwards.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_EQ(openFailure(empty, Settings::defaultPassword), DbError::Kind::NotADatabase);
    EXPECT_EQ(QFileInfo(empty).size(), 0);

    // And the right password still opens what the failures left.
    logbook.reopen();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
}

TEST(Database, ReadOnlyFolderIsReportedAtOpen)
{
    TestLogbook logbook;
    logbook.closeDatabase();
    // SQLite creates its journal beside the database, so a folder without write permission
    // prevents writing whatever the file's own mode is. Mode 0555 still lets the folder be entered
    // and 0644 lets the file be read, so the open gets as far as the file.
    ASSERT_EQ(chmod(QFile::encodeName(logbook.folder()).constData(), 0555), 0);
    ASSERT_EQ(chmod(QFile::encodeName(logbook.path()).constData(), 0644), 0);
    const QByteArray before = test::fileBytes(logbook.path());
    // Permission bits do not stop root, so the open runs as an ordinary user. The lambda returns a
    // number instead of using EXPECT because only an exit code comes back.
    const int outcome = test::exitCodeAsOrdinaryUser([&] {
        try {
            Database::open(logbook.path(), Settings::defaultPassword);
        } catch (const DbError& error) {
            return error.kind() == DbError::Kind::ReadOnly && error.message().contains(logbook.path()) ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(outcome, 0) << "1: another error, 2: opened, 100: no user to become";
    // Files in a folder can be deleted only while it is writable, so the mode is restored before
    // the logbook is cleaned up.
    chmod(QFile::encodeName(logbook.folder()).constData(), 0755);
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
}

TEST(Database, PasswordIsTakenAsDataAndComesFromTheSettings)
{
    QTemporaryDir folder;
    // Both kinds of quote, a semicolon and a comment mark: pasted into a statement between either
    // quotes, this text would end the literal early.
    const QString hostile = "it's\"; --DROP TABLE LOG;";
    {
        // The block closes the file, which flushes it, before Settings reads it.
        QFile ini(settingsPath(folder.path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[database]\npassword=\"it's\\\"; --DROP TABLE LOG;\"\n");
    }
    const Settings settings(folder.path());
    ASSERT_EQ(settings.password(), hostile);
    createFreshLogbook(folder.path(), settings.password());
    // The default password has to fail; otherwise the logbook could have been keyed without regard
    // to the settings.
    EXPECT_EQ(openFailure(logbookPath(folder.path()), Settings::defaultPassword), DbError::Kind::WrongPassword);
    auto database = Database::open(logbookPath(folder.path()), hostile);
    db::Statement count = database->prepare("SELECT count(*) FROM LOG");
    // count(*) yields one row even for an empty table, so a successful step shows that LOG exists
    // and can be decrypted.
    EXPECT_TRUE(count.step());
}

TEST(Database, SettingsFileIsWrittenWithTheDefaultForItsOwnerOnly)
{
    QTemporaryDir folder;
    const Settings settings(folder.path());
    EXPECT_EQ(settings.password(), "kzr61TW");
    const QString path = settingsPath(folder.path());
    ASSERT_TRUE(QFile::exists(path));
    // The mask keeps just the read bits of group and others; nothing may remain, since the file
    // holds the password.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // A second object finds the file already there, so this checks that the written default reads
    // back unchanged.
    EXPECT_EQ(Settings(folder.path()).password(), "kzr61TW");
}

TEST(Database, TransactionLeftWithoutCommitWritesNothing)
{
    TestLogbook logbook;
    {
        db::Transaction transaction(logbook.db());
        logbook.addQso("A01", "14", "SSB");
        // The text has 13 characters and the column takes 10. The refusal is caught inside the
        // block, so the valid A01 row before it disappears only because the transaction ends
        // without commit.
        EXPECT_THROW(logbook.db().exec("INSERT INTO LOG (ruz) VALUES ('MUCH TOO LONG')"), DbError);
    }
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 0);
    {
        db::Transaction transaction(logbook.db());
        logbook.addQso("A01", "14", "SSB");
        transaction.commit();
    }
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
}

TEST(Database, InnerTransactionBelongsToTheOuterOne)
{
    TestLogbook logbook;
    {
        db::Transaction outer(logbook.db());
        logbook.addQso("A01", "14", "SSB");
        {
            db::Transaction inner(logbook.db());
            logbook.addQso("C03", "14", "SSB");
            inner.commit();
        }
        // The same connection sees its own uncommitted rows, hence 2 here and 0 once the outer
        // transaction has ended.
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 2);
        // The outer transaction ends without commit: the committed inner work goes with it.
    }
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 0);
    {
        // An inner transaction left without commit, its failure caught: the outer one cannot commit.
        db::Transaction outer(logbook.db());
        logbook.addQso("A01", "14", "SSB");
        {
            db::Transaction failed(logbook.db());
            logbook.addQso("B02", "14", "SSB");
        }
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 0);
    {
        db::Transaction next(logbook.db());  // a new transaction starts clean
        logbook.addQso("A01", "14", "SSB");
        next.commit();
    }
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
}

TEST(Database, EmptyTextIsStoredAsNull)
{
    TestLogbook logbook;
    db::Statement insert = logbook.db().prepare("INSERT INTO LOG (ruz, call) VALUES (?, ?)");
    insert.bindText(1, "A01").bindText(2, "").run();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call IS NULL"), 1);
    db::Statement read = logbook.db().prepare("SELECT call FROM LOG");
    ASSERT_TRUE(read.step());
    // NULL reads as empty text through textAt; only valueAt tells the two apart.
    EXPECT_EQ(read.textAt(0), "");
    EXPECT_TRUE(read.valueAt(0).isNull());
}

TEST(Database, RefusalsAreToldInWordsWithoutTheStatement)
{
    TestLogbook logbook;
    Database& db = logbook.db();
    struct Case {
        const char* sql;
        DbError::Kind kind;
        QString message;  // what the user reads; a leading "..." means "ends with"
    };
    const QString unique =
        "The table RUZ already has a row with this RUZ, and each row needs its own; nothing was written.";
    // Each statement fails under a freshly made logbook: A01 and B02 both exist already, and 'CC'
    // is not accepted in T14.
    const Case cases[] = {
        {"INSERT INTO RUZ (RUZ) VALUES ('A01')", DbError::Kind::Constraint, unique},
        {"UPDATE RUZ SET RUZ = 'B02' WHERE RUZ = 'A01'", DbError::Kind::Constraint, unique},
        {"UPDATE RUZ SET T14 = 'CC' WHERE RUZ = 'A01'", DbError::Kind::Constraint,
         "The logbook refused a value: RUZ.T14 "},
        {"SELEC nothing", DbError::Kind::Sql,
         QStringLiteral("The logbook %1 could not do the work asked of it (database error 1).").arg(logbook.path())},
        {"SELECT 1 FROM LOG WHERE id = (SELECT", DbError::Kind::Sql,
         QStringLiteral("The logbook %1 could not do the work asked of it (database error 1).").arg(logbook.path())},
        {"DELETE FROM LOGXX", DbError::Kind::Sql,
         QStringLiteral("The logbook %1 has no table LOGXX.").arg(logbook.path())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // A prepared statement and a command run whole are told alike.
        for (const bool prepared : {true, false}) {
            try {
                // A syntax error already surfaces in prepare, a broken constraint only in run;
                // both lie inside the try.
                if (prepared)
                    db.prepare(c.sql).run();
                else
                    db.exec(c.sql);
                ADD_FAILURE() << "ran";
            } catch (const DbError& error) {
                EXPECT_EQ(error.kind(), c.kind);
                EXPECT_TRUE(error.message().startsWith(c.message)) << qPrintable(error.message());
                for (const char* technical : {"Cannot", "INSERT", "UPDATE", "SELEC", "DELETE", "constraint", "syntax"})
                    EXPECT_FALSE(error.message().contains(technical))
                        << technical << ": " << qPrintable(error.message());
                // What the database said stays with the error for whoever looks into it.
                EXPECT_TRUE(error.detail().contains(c.sql)) << qPrintable(error.detail());
            }
        }
    }
    // The NULL test is needed because NULL <> 'CC' is not true in SQL, and an untouched empty T14
    // would then not be counted.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'A01' AND (T14 IS NULL OR T14 <> 'CC')"), 1);
}

TEST(Database, EveryStepOfKeyingIsCheckedAndToldAsWhatFailed)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.closeDatabase();
    const QByteArray before = test::fileBytes(logbook.path());

    // An empty password is refused by the cipher; the file must not be opened unencrypted.
    try {
        Database::open(logbook.path(), QString());
        ADD_FAILURE() << "opened with an empty password";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::WrongPassword);
        EXPECT_EQ(error.message(),
                  QStringLiteral("The logbook %1 cannot be opened: the password is empty.").arg(logbook.path()));
    }
    const QString fresh = QDir(logbook.folder()).filePath("fresh.mdb");
    EXPECT_THROW(Database::create(fresh, QString()), DbError);
    EXPECT_FALSE(QFile::exists(fresh)) << "a refused create leaves no file";

    // The cipher format of a schema the connection does not have is refused, not passed over.
    logbook.reopen();
    try {
        // Only the raw handle is passed, yet the message must still name the logbook's path.
        Database::applyCipherFormat(logbook.db().handle(), "nosuchschema");
        ADD_FAILURE() << "cipher format set on a missing schema";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(logbook.path())) << qPrintable(error.message());
        EXPECT_TRUE(error.detail().contains("nosuchschema")) << qPrintable(error.detail());
    }
    logbook.closeDatabase();
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
}

TEST(Database, LogbookLockedByAnotherConnectionIsInUseNotNoLogbook)
{
    TestLogbook logbook;
    logbook.closeDatabase();
    auto holder = Database::open(logbook.path(), Settings::defaultPassword);
    holder->exec("BEGIN EXCLUSIVE");  // no other connection may read now
    try {
        Database::open(logbook.path(), Settings::defaultPassword);
        ADD_FAILURE() << "opened beside an exclusive lock";
    } catch (const DbError& error) {
        // A locked file cannot be read, so the password cannot be checked either; the refusal must
        // not be mistaken for a bad password or a foreign file.
        EXPECT_NE(error.kind(), DbError::Kind::NotADatabase);
        EXPECT_NE(error.kind(), DbError::Kind::WrongPassword);
        EXPECT_EQ(error.message(), QStringLiteral("The logbook %1 is in use by another program; try again in a moment.")
                                       .arg(logbook.path()));
    }
    holder->exec("ROLLBACK");
    EXPECT_NO_THROW(Database::open(logbook.path(), Settings::defaultPassword));
}

TEST(Database, StatementCacheKeepsAtMostItsLimitAndTheStatementsInUse)
{
    TestLogbook logbook;
    Database& db = logbook.db();
    db::Statement& kept = db.cached("SELECT count(*) FROM LOG");
    // Twice as many distinct texts as the cache holds, so statements must be dropped along the
    // way.
    const size_t texts = Database::statementCacheLimit * 2;
    for (size_t i = 0; i < texts; ++i) {
        db::Statement& other = db.cached(QStringLiteral("SELECT %1 FROM LOG").arg(i));
        // A statement just asked for stays usable while others are asked for.
        db::Statement& again = db.cached("SELECT count(*) FROM LOG");
        // Equal addresses show that the reference taken before the loop still points at the cached
        // statement.
        EXPECT_EQ(&again, &kept) << "the statement in use was dropped at " << i;
        EXPECT_EQ(again.firstInt(), 0);
        // Run after the other text was asked for, so asking for one statement must not drop the
        // one handed out just before.
        other.run();
        ASSERT_LE(db.cachedStatementCount(), Database::statementCacheLimit);
    }
    EXPECT_EQ(db.cachedStatementCount(), Database::statementCacheLimit);
    // The oldest texts went and are prepared again when asked for.
    EXPECT_EQ(db.cached("SELECT 0 FROM LOG").firstInt(), std::nullopt);
}
