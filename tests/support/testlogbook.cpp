/*
 * Gives each test its own copy of a prebuilt logbook and the means to fill, query and damage it.
 * Opening goes through openWithDefaultPassword, which reads the salt at the start of the file and
 * looks up a cached key, so that the costly derivation is done at most once per salt. Rows are
 * inserted with plain SQL, past the program's own store, so derived data are not updated. The
 * damaging helpers work on closed files and open their own connections.
 */
#include "testlogbook.h"

#include "logbookfiles.h"
#include "logbookkey.h"
#include "settings.h"
#include "vocabulary.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace ruz::test {

TestLogbook::TestLogbook()
{
    m_folderPath = m_folder.path();
    // A copy of the fresh logbook the build wrote (makefreshlogbook.cpp): the
    // logbook createFreshLogbook writes, without its key derivation and syncs.
    // Only log.mdb: no ruz.ini, no backup, as in a folder just created.
    const QString fresh = QStringLiteral(RUZ_FRESH_LOGBOOK);
    // Copying fails rather than overwrites when the target exists; the folder is new, so failure
    // points to the source.
    if (!QFile::copy(fresh, path()))
        throw std::runtime_error(qPrintable(
            QStringLiteral("The fresh test logbook %1 cannot be copied; build the target freshlogbook.").arg(fresh)));
    reopen();
}

QString TestLogbook::path() const
{
    return logbookPath(m_folderPath);
}

namespace {

// Gives fewer bytes for a shorter file and none for one that cannot be opened, so callers check
// the size.
QByteArray fileStart(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// Derived once per salt in this program, the fresh logbook's by the build
// (makefreshlogbook.cpp), instead of once per open.
QString keyForSalt(const QByteArray& salt)
{
    // Filled on first use with the key the build wrote beside the fresh logbook. If that key file
    // is missing or empty the map starts empty, and the key is derived at the first open instead.
    static std::map<QByteArray, QString> keys = [] {
        std::map<QByteArray, QString> fresh;
        const QByteArray key = fileStart(QStringLiteral(RUZ_FRESH_LOGBOOK) + QStringLiteral(".key"), 100);
        if (!key.isEmpty())
            fresh[fileStart(QStringLiteral(RUZ_FRESH_LOGBOOK), 16)] = QString::fromLatin1(key);
        return fresh;
    }();
    auto known = keys.find(salt);
    if (known == keys.end())
        known = keys.emplace(salt, keyOfDefaultPassword(salt)).first;
    return known->second;
}

}  // namespace

// Tries the cached key first and the password second. A file too short to hold a 16-byte salt, or
// one that is missing, goes straight to the password, so the error thrown is the one an ordinary
// open gives.
std::unique_ptr<db::Database> openWithDefaultPassword(const QString& path, db::Database::Access access)
{
    const QByteArray salt = fileStart(path, 16);
    if (salt.size() == 16) {
        try {
            return db::Database::open(path, keyForSalt(salt), access);
        } catch (const db::DbError& error) {
            // Only a wrong key leads on to the password; any other error would come again and is
            // passed on at once.
            if (error.kind() != db::DbError::Kind::WrongPassword)
                throw;
            // no logbook of the default password: the password itself says so
        }
    }
    return db::Database::open(path, Settings::defaultPassword, access);
}

void TestLogbook::reopen()
{
    // The old connection is closed first; the assignment alone would open the new one while the
    // old still held the file.
    m_database.reset();
    m_database = openWithDefaultPassword(path());
}

qint64 TestLogbook::addQso(const QString& ruz, const QString& band, const QString& mode, const QString& call,
                           const QString& conf, const QString& loc)
{
    db::Statement insert = m_database->prepare(QStringLiteral(
        "INSERT INTO LOG (ruz, call, loc, data, banda, modo, conf, mhz) VALUES (?, ?, ?, '01/02/2010', ?, ?, ?, ?)"));
    insert.bindText(1, ruz).bindText(2, call).bindText(3, loc).bindText(4, band).bindText(5, mode).bindText(6, conf);
    // A band that bandCode does not know is stored with mhz 0 instead of failing.
    insert.bindInt(7, bandCode(band).value_or("0").toInt());
    insert.run();
    return m_database->lastInsertId();
}

// The writes must go through db(), the connection that holds the transaction. If they throw, the
// commit is not reached.
void TestLogbook::inOneTransaction(const std::function<void()>& writes)
{
    db::Transaction transaction(*m_database);
    writes();
    transaction.commit();
}

qint64 TestLogbook::addTableRow(const QString& table, const QString& ruz, const QString& call, const QString& conf,
                                const QString& spec)
{
    // SQL cannot bind a table name as a parameter, so it is put into the text in quotes; the
    // values are bound.
    db::Statement insert = m_database->prepare(
        QStringLiteral("INSERT INTO \"%1\" (ruz, call, loc, data, banda, modo, conf, num, spec) "
                       "VALUES (?, ?, 'Somewhere', '01/02/2010', '14', 'SSB', ?, 1, ?)")
            .arg(table));
    insert.bindText(1, ruz).bindText(2, call).bindText(3, conf).bindText(4, spec);
    insert.run();
    return m_database->lastInsertId();
}

qint64 TestLogbook::countRows(const QString& sql)
{
    // Meant for a query that yields a row with a number first, such as SELECT count(*).
    db::Statement statement = m_database->prepare(sql);
    statement.step();
    return statement.intAt(0);
}

namespace {

// The current row as "value value ...", "-" for no value.
QString rowText(const db::Statement& statement)
{
    QStringList values;
    for (int i = 0; i < statement.columnCount(); ++i)
        values << (statement.isNull(i) ? QStringLiteral("-") : statement.textAt(i));
    return values.join(' ');
}

}  // namespace

QString TestLogbook::firstRow(const QString& sql)
{
    db::Statement statement = m_database->prepare(sql);
    return statement.step() ? rowText(statement) : QStringLiteral("none");
}

QStringList allRows(db::Database& database, const QString& sql)
{
    QStringList rows;
    db::Statement statement = database.prepare(sql);
    while (statement.step())
        rows << rowText(statement);
    return rows;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Void because ASSERT needs it. A failure ends only this function, so the calling test runs on
// unless it checks HasFatalFailure.
void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size()) << qPrintable(path);
}

// Swaps the index's SQL in sqlite_master, runs the writes on a new connection and puts the real
// SQL back. The index's content stays as the writes left it, no longer matching its definition.
void writeUnderIndexDefinition(const std::function<std::unique_ptr<db::Database>()>& open, const QString& index,
                               const QString& definition, const QString& writes)
{
    const auto define = [&](db::Database& database, const QString& sql) {
        // SQLite refuses to update sqlite_master unless writable_schema is on.
        database.exec(QStringLiteral("PRAGMA writable_schema = ON"));
        db::Statement update = database.prepare(
            QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'index' AND name = ?"));
        update.bindText(1, sql).bindText(2, index).run();
        database.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
    };
    QString real;
    {
        auto database = open();
        db::Statement sql = database->prepare(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"));
        sql.bindText(1, index);
        ASSERT_TRUE(sql.step()) << qPrintable(index);
        real = sql.textAt(0);
        // Ends the read of sqlite_master before define updates that table.
        sql.reset();
        define(*database, definition);
    }
    // A new connection is needed because SQLite keeps the schema it has parsed; the first one
    // would go on using the real definition.
    auto database = open();  // with the other definition read
    database->exec(writes);
    define(*database, real);
}

// Adds a WHERE to the index's own SQL: for rowid 7, "CREATE INDEX ..." gains " WHERE rowid <> 7",
// and REINDEX then builds it without that row. The index must have been made by CREATE INDEX, as
// automatic ones have no SQL stored, and must have no WHERE yet.
void leaveOutOfIndex(const QString& path, const QString& index, qint64 rowid)
{
    QString definition;
    {
        auto database = openWithDefaultPassword(path);
        db::Statement sql = database->prepare(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"));
        sql.bindText(1, index);
        ASSERT_TRUE(sql.step()) << qPrintable(index);
        definition = sql.textAt(0);
    }
    writeUnderIndexDefinition([&] { return openWithDefaultPassword(path); }, index,
                              definition + QStringLiteral(" WHERE rowid <> %1").arg(rowid),
                              QStringLiteral("REINDEX %1").arg(index));
}

void leaveJournalOfKilledWriter(const QString& path)
{
    // The child opens its own connection after the fork, since SQLite connections must not be
    // carried across one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            auto database = openWithDefaultPassword(path);
            // SIGKILL cannot be caught, so no destructor rolls the transaction back and the
            // journal stays. The _exit(2) below is reached only if opening or writing threw; it
            // keeps the child from running on into the test program.
            database->exec(QStringLiteral("BEGIN IMMEDIATE; UPDATE LOG SET call = 'DL0KILL';"));
            ::raise(SIGKILL);  // with the connection open, inside its transaction
        } catch (...) {
        }
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Being killed proves that the child got past its writes; an exit code of 2 would mean that it
    // did not.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // An empty or missing journal would leave nothing to roll back, and tests built on it would
    // prove nothing.
    ASSERT_GT(QFileInfo(path + QStringLiteral("-journal")).size(), 0);
}

}  // namespace ruz::test
