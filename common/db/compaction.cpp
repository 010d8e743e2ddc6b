#include "compaction.h"

#include "database.h"
#include "filesync.h"
#include "logbookfiles.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <sqlite3.h>
#include <cstdio>

namespace ruz::db {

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
    for (const QString& table : tables) {
        Statement count = database.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(table)));
        count.step();
        figures[table] = count.intAt(0);
    }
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
    for (const QString& name :
         logbook.dir().entryList({logbook.fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::System | QDir::Hidden))
        leftovers << logbook.dir().filePath(name);
    for (const QString& path : leftovers)
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw DbError(DbError::Kind::Io, QStringLiteral("The leftover %1 of an earlier compaction cannot be removed.").arg(path));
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

// Writes the compacted copy through the held logbook's connection. Only the
// copy is written, one statement at a time: a transaction over both files
// would leave a master journal of the logbook behind when killed. The copy
// keeps no journal of its own; a failure makes it scratch, removed anyway.
void writeCompactedCopy(Database& logbook, const QString& target, const QString& password)
{
    Statement attach = logbook.prepare(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
    attach.bindText(1, target).bindText(2, password).run();
    Database::applyCipherFormat(logbook.handle(), "compacted");
    try {
        logbook.exec(QStringLiteral("PRAGMA compacted.journal_mode = OFF; PRAGMA compacted.synchronous = OFF;"));
        Statement exportAll = logbook.prepare(QStringLiteral("SELECT sqlcipher_export('compacted')"));
        exportAll.run();
        logbook.exec(QStringLiteral("PRAGMA compacted.user_version = %1").arg(logbook.userVersion()));
    } catch (...) {
        sqlite3_exec(logbook.handle(), "DETACH DATABASE compacted", nullptr, nullptr, nullptr);
        throw;
    }
    logbook.exec(QStringLiteral("DETACH DATABASE compacted"));
}

void verifyCopy(const QString& target, const QString& password, const std::map<QString, qint64>& figures,
                int version)
{
    auto copy = Database::open(target, password);
    // The check walks every page: with the default 2 MB cache it takes five
    // times as long on a large logbook. The memory goes with the connection.
    copy->exec(QStringLiteral("PRAGMA cache_size = -65536"));
    Statement check = copy->prepare(QStringLiteral("PRAGMA integrity_check"));
    const QString verdict = check.step() ? check.textAt(0) : QString();
    if (verdict != QLatin1String("ok"))
        throw DbError(DbError::Kind::NotADatabase,
                      QStringLiteral("The compacted copy %1 failed its check: %2").arg(target, verdict));
    if (tableFigures(*copy) != figures || copy->userVersion() != version)
        throw DbError(DbError::Kind::Io,
                      QStringLiteral("The compacted copy %1 does not hold the same rows as the logbook.").arg(target));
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
        verifyCopy(target, password, figures, heldLogbook->userVersion());
        syncFile(target);
        if (::rename(QFile::encodeName(target).constData(), QFile::encodeName(source).constData()) != 0)
            throw DbError(DbError::Kind::Io, QStringLiteral("%1 cannot replace %2.").arg(target, source));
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

}  // namespace ruz::db
