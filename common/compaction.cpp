#include "compaction.h"

#include "db/database.h"
#include "db/filesync.h"
#include "db/readerpool.h"
#include "indexproof.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <future>
#include <map>
#include <set>
#include <sqlite3.h>

namespace ruz {

using namespace db;  // the connection, statements and file syncs this works with

namespace {

// The most connections a compaction reads through side by side: closing
// more cost more than the reads they would share.
constexpr int mostReaders = 8;

// The counters that hand out new ids, which a faithful copy must repeat.
std::map<QString, qint64> idCounters(Database& database)
{
    std::map<QString, qint64> counters;
    if (!database.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'")).firstInt())
        return counters;
    Statement sequences = database.prepare(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    while (sequences.step())
        counters[sequences.textAt(0)] = sequences.intAt(1);
    return counters;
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

// Holds the logbook for the whole compaction: a write transaction that
// writes nothing. Its reserved lock lets no other connection begin writing,
// so nothing can be written to the old file meanwhile and no journal of
// another writer can later be played back onto the new one; other
// connections may read, as the copy and the proof of the indexes do. Taking
// the lock plays back any journal a killed writer left.
std::unique_ptr<Database> holdLogbook(const QString& source, const QString& password)
{
    auto database = Database::open(source, password);
    database->exec(QStringLiteral("BEGIN IMMEDIATE"));
    return database;
}

// Runs a statement that copies rows or builds an index. A row the
// logbook's rules refuse (a unique index that lost entries let a second one
// in) cannot go into the copy.
void copying(Database& database, const QString& logbook, const QString& table, const QString& sql)
{
    try {
        database.exec(sql);
    } catch (const DbError& error) {
        if (error.kind() != DbError::Kind::Constraint)
            throw;
        throw DbError(DbError::Kind::NotADatabase,
                      QCoreApplication::translate("ruz::Compaction",
                                                  "The logbook %1 is damaged in a way compacting cannot mend: "
                                                  "its table %2 holds rows that its rules refuse.")
                          .arg(logbook, table),
                      error.detail());
    }
}

// Writes the compacted copy through a connection to the held logbook, in
// one transaction that only reads the logbook and writes only the copy: the
// tables, their rows in id order and the indexes. The indexes named to be
// transferred exist before the rows come in, so SQLite's transfer
// optimisation copies them from the logbook's index b-trees entry by entry
// (a damaged one comes over damaged, to be found by the proof); the others
// are built from the copy's rows after them, each sorted anew (five times
// the time at a million QSOs). The copy keeps no journal and is not synced
// while it is written (a failure makes it scratch, removed anyway), and its
// page cache holds it whole, so each page is written once, at the commit.
// The logbook is only read, so no master journal is written. The copy stays
// attached as "compacted", its pages in the cache, for the check.
void writeCompactedCopy(Database& logbook, const QString& target, const QString& password,
                        const std::set<QString>& transferred)
{
    Statement attach = logbook.prepare(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
    attach.bindText(1, target).bindText(2, password).run();
    try {
        Database::applyCipherFormat(logbook.handle(), "compacted");
        // The logbook is read once, b-tree by b-tree: a small cache of it
        // keeps reusing its pages where a large one would allocate each.
        logbook.exec(QStringLiteral("PRAGMA compacted.journal_mode = OFF; PRAGMA compacted.synchronous = OFF;"
                                    "PRAGMA compacted.cache_size = -1048576; PRAGMA main.cache_size = 256;"));
        // The schema as it was made, each object under the copy's name.
        const QStringList tables = logbook.texts(
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND rootpage > 0"
                           " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        const QStringList createTables = logbook.texts(QStringLiteral(
            "SELECT 'CREATE TABLE compacted.' || substr(sql, 14) FROM main.sqlite_master WHERE type = 'table'"
            " AND rootpage > 0 AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        const QStringList createIndex = logbook.texts(QStringLiteral(
            "SELECT CASE WHEN sql LIKE 'CREATE UNIQUE INDEX %' THEN 'CREATE UNIQUE INDEX compacted.' || substr(sql, 21)"
            " ELSE 'CREATE INDEX compacted.' || substr(sql, 14) END"
            " FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"));
        const QStringList indexedTables = logbook.texts(QStringLiteral(
            "SELECT tbl_name FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"));
        const QStringList indexes = logbook.texts(QStringLiteral(
            "SELECT name FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"));
        const QStringList others = logbook.texts(
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type IN ('view', 'trigger')"));
        if (!others.isEmpty())
            throw DbError(DbError::Kind::Io,
                          QCoreApplication::translate(
                              "ruz::Compaction", "The logbook holds views or triggers the compaction does not copy: %1")
                              .arg(others.join(QStringLiteral(", "))));
        logbook.exec(QStringLiteral("BEGIN"));  // the held logbook's lock lets in readers only
        for (const QString& create : createTables)
            logbook.exec(create);
        const auto createIndexes = [&](bool transferring) {
            for (qsizetype i = 0; i < createIndex.size(); ++i)
                if (transferred.contains(indexes[i]) == transferring)
                    copying(logbook, logbook.path(), indexedTables[i], createIndex[i]);
        };
        createIndexes(true);
        for (const QString& table : tables)
            copying(logbook, logbook.path(), table,
                    QStringLiteral("INSERT INTO compacted.%1 SELECT * FROM main.%1").arg(quoteName(table)));
        createIndexes(false);
        const bool hasSequences =
            !logbook.texts(QStringLiteral("SELECT name FROM main.sqlite_master WHERE name = 'sqlite_sequence'"))
                 .isEmpty();
        if (hasSequences)
            logbook.exec(QStringLiteral("DELETE FROM compacted.sqlite_sequence;"
                                        "INSERT INTO compacted.sqlite_sequence SELECT * FROM main.sqlite_sequence"));
        logbook.exec(QStringLiteral("PRAGMA compacted.user_version = %1").arg(logbook.userVersion()));
        logbook.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(logbook.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(logbook.handle(), "DETACH DATABASE compacted", nullptr, nullptr, nullptr);
        throw;
    }
}

// What the logbook holds, as a faithful copy must repeat it.
struct LogbookFigures {
    std::map<QString, qint64> rows;  // of every table
    std::map<QString, qint64> idCounters;
    int version = 0;
    bool operator==(const LogbookFigures&) const = default;
};

// Checks the copy, all side by side while it is flushed: the structure of
// every page, on the pages the commit wrote, still in the writer's cache;
// what the copy holds, read back from the file on connections of its own
// (the codec refuses any page that is not as it was written): the figures
// of the logbook, and every index built afresh or proven in the logbook
// holding an entry for each row. Then every index transferred without proof
// is built afresh.
// verdicts: the proof's, read in the logbook.
void checkCopy(Database& writer, const QString& source, const QString& target, const QString& password,
               IndexProof& proof, const std::vector<IndexVerdict>& verdicts, const std::set<QString>& transferred,
               const LogbookFigures& figures)
{
    LogbookFigures copied;
    QString structure;
    {
        db::ReaderPool readers(target, password,
                               db::ReaderPool::connectionsFor(proof.connectionsWorthwhile(mostReaders)));
        std::vector<db::ReaderPool::Job> reads = proof.countReads(readers.size());
        reads.insert(reads.begin(), [&](Database&) {
            structure = writer.texts(QStringLiteral("PRAGMA compacted.quick_check")).value(0);
        });
        reads.push_back([&](Database& copy) {
            copied.idCounters = idCounters(copy);
            copied.version = copy.userVersion();
        });
        readers.run(std::move(reads), [&] { syncFile(target); });
    }
    const auto requireSoundPages = [&](const QString& verdict) {
        if (verdict != QLatin1String("ok"))
            throw DbError(DbError::Kind::NotADatabase,
                          QCoreApplication::translate("ruz::Compaction", "The compacted copy %1 failed its check: %2")
                              .arg(target, verdict));
    };
    requireSoundPages(structure);
    copied.rows = proof.tableRows();
    if (copied != figures)
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::Compaction",
                                                  "The compacted copy %1 does not hold the same rows as the logbook.")
                          .arg(target));
    const auto refuseShortIndex = [&](const QString& index, const QString& table, qint64 entries, qint64 rows) {
        if (entries != rows)
            throw DbError(
                DbError::Kind::NotADatabase,
                QCoreApplication::translate("ruz::Compaction",
                                            "The logbook %1 could not be compacted: in the compacted copy the index %2 "
                                            "holds %3 entries for the %4 rows of the table %5.")
                    .arg(source, index)
                    .arg(entries)
                    .arg(rows)
                    .arg(table));
    };
    QStringList unproven;
    for (const IndexVerdict& verdict : verdicts)
        if (transferred.contains(verdict.index) && !verdict.proven)
            unproven << verdict.index;
    for (const IndexVerdict& counted : proof.verdicts())
        if (!counted.partial && !unproven.contains(counted.index))
            refuseShortIndex(counted.index, counted.table, counted.entries, counted.rows);
    if (unproven.empty())
        return;
    // What the proof did not vouch for came over as it was in the logbook:
    // built afresh from the rows.
    {
        auto copy = Database::open(target, password);
        Transaction transaction(*copy);
        for (const IndexVerdict& index : verdicts)
            if (unproven.contains(index.index))
                copying(*copy, source, index.table, QStringLiteral("REINDEX %1").arg(quoteName(index.index)));
        requireSoundPages(copy->texts(QStringLiteral("PRAGMA quick_check")).value(0));
        transaction.commit();
        for (const IndexCount& index : indexCounts(*copy))
            refuseShortIndex(index.index, index.table, index.entries, index.rows);
    }
    syncFile(target);
}

}  // namespace

void compactLogbook(const QString& folder, const QString& password)
{
    const QString source = logbookPath(folder);
    const QString target = compactionPath(folder);
    // The writer of the copy opens (deriving its key) while the logbook is taken hold of.
    auto opening = std::async(std::launch::async, [&] { return Database::open(source, password); });
    const auto heldLogbook = holdLogbook(source, password);
    removeLeftovers(source, target);
    try {
        const std::unique_ptr<Database> copier = opening.get();
        IndexProof proof(*heldLogbook);
        // Indexes of constraints exist with their tables, before the rows: they are always transferred.
        const std::set<QString> madeWithTheirTables = proof.indexesMadeWithTheirTables();
        std::set<QString> transferred = proof.provableIndexes();
        transferred.insert(madeWithTheirTables.begin(), madeWithTheirTables.end());
        LogbookFigures figures{{}, idCounters(*heldLogbook), heldLogbook->userVersion()};
        const auto writeCopy = [&] {
            // ATTACH cannot create files on a connection opened without the
            // right to: the empty scratch file is made first.
            Database::create(target, password);
            copyPermissions(source, target);  // before the copy holds any data
            writeCompactedCopy(*copier, target, password, transferred);
        };
        {
            // The logbook's indexes are proven on connections of their own
            // while the copier writes the copy.
            db::ReaderPool readers(source, password,
                                   db::ReaderPool::connectionsFor(proof.connectionsWorthwhile(mostReaders)));
            readers.run(proof.proofReads(readers.size()), [&] {
                try {
                    writeCopy();
                } catch (const DbError& error) {
                    if (error.kind() != DbError::Kind::NotADatabase || transferred == madeWithTheirTables)
                        throw;
                    // An index of the logbook that cannot even be read: every one is built from the rows.
                    removeLeftovers(source, target);
                    transferred = madeWithTheirTables;
                    writeCopy();
                }
            });
        }
        figures.rows = proof.tableRows();
        const std::vector<IndexVerdict> verdicts = proof.verdicts();
        checkCopy(*copier, source, target, password, proof, verdicts, transferred, figures);
        copier->exec(QStringLiteral("DETACH DATABASE compacted"));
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
