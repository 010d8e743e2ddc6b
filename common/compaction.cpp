#include "compaction.h"

#include "db/database.h"
#include "db/filesync.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <sqlite3.h>
#include <cstdio>
#include <QCoreApplication>

namespace ruz {

using namespace db;  // the connection, statements and file syncs this works with

namespace {

// Row counts of every table (the id counters of sqlite_sequence included),
// the figures a faithful copy must repeat.
std::map<QString, qint64> tableFigures(Database& database)
{
    std::map<QString, qint64> figures;
    QStringList tables;
    Statement list = database.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (list.step())
        tables << list.textAt(0);
    for (const QString& table : tables)
        figures[table] = tableRows(database, table);
    Statement sequences = database.prepare(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    while (sequences.step())
        figures["sequence " + sequences.textAt(0)] = sequences.intAt(1);
    return figures;
}

// Files an earlier compaction may have left when it was killed or failed: the
// scratch copy, its journal, and master journals of the logbook (written when
// one transaction spanned the logbook and the copy). Called while the logbook
// is held, after SQLite has played back any journal of it, so none of them is
// still needed.
void removeLeftovers(const QString& source, const QString& target)
{
    const QFileInfo logbook(source);
    QStringList leftovers{target, target + QStringLiteral("-journal")};
    for (const QString& name : logbook.dir().entryList({logbook.fileName() + QStringLiteral("-mj*")},
                                                       QDir::Files | QDir::System | QDir::Hidden))
        leftovers << logbook.dir().filePath(name);
    for (const QString& path : leftovers)
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw DbError(DbError::Kind::Io,
                          QCoreApplication::translate("ruz::Compaction",
                                                      "The leftover %1 of an earlier compaction cannot be removed.")
                              .arg(path));
}

// Holds the logbook for the whole compaction: in exclusive locking mode the
// lock of a write transaction outlives it, until the connection closes.
// Nothing can be written to the old file meanwhile, and no journal left by
// another writer can later be played back onto the new one.
std::unique_ptr<Database> holdLogbook(const QString& source, const QString& password)
{
    auto database = Database::open(source, password);
    database->exec(QStringLiteral("PRAGMA main.locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"));
    return database;
}

QStringList column(Database& database, const QString& sql)
{
    QStringList values;
    Statement statement = database.prepare(sql);
    while (statement.step())
        values << statement.textAt(0);
    return values;
}

// Writes the compacted copy through the held logbook's connection, in one
// transaction that writes only the copy: the tables, the rows of every table
// in id order, then the indexes. Each index is built from the rows of the
// copy: created before the rows, an INSERT ... SELECT * lets SQLite copy the
// logbook's index b-trees entry by entry (its transfer optimisation), and an
// index damaged in the logbook would come over damaged. (Filling the indexes
// row by row instead, with an ORDER BY to rule the transfer out, took 11.5 s
// at a million QSOs where CREATE INDEX after the rows takes 6.9 s.) The copy
// keeps no journal and is not synced while it is written (a failure makes it
// scratch, removed anyway), and its page cache holds it whole, so each page
// is written once, at the commit. The logbook is only read, so no master
// journal is written.
void writeCompactedCopy(Database& logbook, const QString& target, const QString& password)
{
    Statement attach = logbook.prepare(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
    attach.bindText(1, target).bindText(2, password).run();
    try {
        Database::applyCipherFormat(logbook.handle(), "compacted");
        logbook.exec(QStringLiteral("PRAGMA compacted.journal_mode = OFF; PRAGMA compacted.synchronous = OFF;"
                                    "PRAGMA compacted.cache_size = -1048576; PRAGMA main.cache_size = -65536;"));
        // The schema as it was made, each object under the copy's name.
        const QStringList tables =
            column(logbook, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND rootpage > 0"
                                           " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        const QStringList createTables = column(
            logbook,
            QStringLiteral(
                "SELECT 'CREATE TABLE compacted.' || substr(sql, 14) FROM main.sqlite_master WHERE type = 'table'"
                " AND rootpage > 0 AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        const QStringList createIndexes = column(
            logbook,
            QStringLiteral(
                "SELECT CASE WHEN sql LIKE 'CREATE UNIQUE INDEX %' THEN 'CREATE UNIQUE INDEX compacted.' || substr(sql, 21)"
                " ELSE 'CREATE INDEX compacted.' || substr(sql, 14) END"
                " FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"));
        const QStringList indexedTables = column(
            logbook,
            QStringLiteral(
                "SELECT tbl_name FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"));
        const QStringList others =
            column(logbook, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type IN ('view', 'trigger')"));
        if (!others.isEmpty())
            throw DbError(DbError::Kind::Io,
                          QCoreApplication::translate(
                              "ruz::Compaction", "The logbook holds views or triggers the compaction does not copy: %1")
                              .arg(others.join(QStringLiteral(", "))));
        Transaction transaction(logbook);
        for (const QString& create : createTables)
            logbook.exec(create);
        // A row the logbook's rules refuse (a unique index that lost entries
        // let a second one in) cannot go into the copy.
        const auto copying = [&](const QString& table, const QString& sql) {
            try {
                logbook.exec(sql);
            } catch (const DbError& error) {
                if (error.kind() != DbError::Kind::Constraint)
                    throw;
                throw DbError(DbError::Kind::NotADatabase,
                              QCoreApplication::translate("ruz::Compaction",
                                                          "The logbook %1 is damaged in a way compacting cannot mend: "
                                                          "its table %2 holds rows that its rules refuse.")
                                  .arg(logbook.path(), table),
                              error.detail());
            }
        };
        for (const QString& table : tables)
            copying(table, QStringLiteral("INSERT INTO compacted.%1 SELECT * FROM main.%1").arg(quoteName(table)));
        for (qsizetype i = 0; i < createIndexes.size(); ++i)
            copying(indexedTables[i], createIndexes[i]);
        const bool hasSequences =
            !column(logbook, QStringLiteral("SELECT name FROM main.sqlite_master WHERE name = 'sqlite_sequence'"))
                 .isEmpty();
        if (hasSequences)
            logbook.exec(QStringLiteral("DELETE FROM compacted.sqlite_sequence;"
                                        "INSERT INTO compacted.sqlite_sequence SELECT * FROM main.sqlite_sequence"));
        logbook.exec(QStringLiteral("PRAGMA compacted.user_version = %1").arg(logbook.userVersion()));
        transaction.commit();
    } catch (...) {
        sqlite3_exec(logbook.handle(), "DETACH DATABASE compacted", nullptr, nullptr, nullptr);
        throw;
    }
    logbook.exec(QStringLiteral("DETACH DATABASE compacted"));
}

// The copy opens, is whole page by page, holds the rows of the original and
// every row in each of its indexes.
void verifyCopy(const QString& source, const QString& target, const QString& password,
                const std::map<QString, qint64>& figures, int version)
{
    auto copy = Database::open(target, password);
    // Every page is read, decrypted and its structure checked. The full
    // integrity check also looks up every row in each of its indexes: 18 s
    // of a compaction at a million QSOs. Counting the entries of each index
    // costs a scan of it and finds an index that lacks rows or has too many.
    copy->exec(QStringLiteral("PRAGMA cache_size = -65536"));
    Statement check = copy->prepare(QStringLiteral("PRAGMA quick_check"));
    const QString verdict = check.step() ? check.textAt(0) : QString();
    if (verdict != QLatin1String("ok"))
        throw DbError(DbError::Kind::NotADatabase,
                      QCoreApplication::translate("ruz::Compaction", "The compacted copy %1 failed its check: %2")
                          .arg(target, verdict));
    if (tableFigures(*copy) != figures || copy->userVersion() != version)
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::Compaction",
                                                  "The compacted copy %1 does not hold the same rows as the logbook.")
                          .arg(target));
    for (const IndexCount& index : indexCounts(*copy))
        if (index.entries != index.rows)
            throw DbError(
                DbError::Kind::NotADatabase,
                QCoreApplication::translate("ruz::Compaction",
                                            "The logbook %1 could not be compacted: in the compacted copy the index %2 "
                                            "holds %3 entries for the %4 rows of the table %5.")
                    .arg(source, index.index)
                    .arg(index.entries)
                    .arg(index.rows)
                    .arg(index.table));
}

}  // namespace

void compactLogbook(const QString& folder, const QString& password)
{
    const QString source = logbookPath(folder);
    const QString target = compactionPath(folder);
    const auto heldLogbook = holdLogbook(source, password);
    removeLeftovers(source, target);
    try {
        const std::map<QString, qint64> figures = tableFigures(*heldLogbook);
        // ATTACH cannot create files on a connection opened without the right
        // to: make the empty scratch file first.
        Database::create(target, password);
        copyPermissions(source, target);  // before the copy holds any data
        writeCompactedCopy(*heldLogbook, target, password);
        verifyCopy(source, target, password, figures, heldLogbook->userVersion());
        syncFile(target);
        if (::rename(QFile::encodeName(target).constData(), QFile::encodeName(source).constData()) != 0)
            throw DbError(DbError::Kind::Io,
                          QCoreApplication::translate("ruz::Compaction", "%1 cannot replace %2.").arg(target, source));
    } catch (...) {
        try {
            removeLeftovers(source, target);
        } catch (const DbError&) {
            // The failure that stopped the compaction is the one to report.
        }
        throw;
    }
    syncFolder(QFileInfo(source).absolutePath());  // makes the rename itself durable
}

bool compactionIsDue(Database& database)
{
    const auto pragma = [&](const char* name) {
        return database.prepare(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))).firstInt().value_or(0);
    };
    const qint64 freePages = pragma("freelist_count");
    const qint64 pages = pragma("page_count");
    const qint64 pageSize = pragma("page_size");
    return freePages * 10 > pages || freePages * pageSize > 8 * 1024 * 1024;
}

}  // namespace ruz
