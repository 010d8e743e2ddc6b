#include "compaction.h"

#include "database.h"
#include "logbookfiles.h"
#include "schema.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <map>
#include <unistd.h>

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

void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw DbError(DbError::Kind::Io, QStringLiteral("%1 could not be written to disk.").arg(path));
    }
    ::close(fd);
}

// Writes the compacted copy and returns the connection to the logbook, which
// keeps it locked against every other connection until it is closed: nothing
// can be written to the old file, and no journal left by another writer can
// later be played back onto the new one.
std::unique_ptr<Database> writeCompactedCopy(const QString& source, const QString& target, const QString& password,
                                             std::map<QString, qint64>& figures, int& version)
{
    // ATTACH cannot create files on a connection opened without the right to:
    // make the empty scratch file first.
    Database::create(target, password);
    auto database = Database::open(source, password);
    database->exec(QStringLiteral("PRAGMA main.locking_mode = EXCLUSIVE"));
    Statement attach = database->prepare(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
    attach.bindText(1, target).bindText(2, password).run();
    Database::applyCipherFormat(database->handle(), "compacted");
    database->exec(QStringLiteral("BEGIN EXCLUSIVE"));  // the lock on the logbook stays after the commit
    figures = tableFigures(*database);
    version = database->userVersion();
    Statement exportAll = database->prepare(QStringLiteral("SELECT sqlcipher_export('compacted')"));
    exportAll.run();
    database->exec(QStringLiteral("PRAGMA compacted.user_version = %1").arg(version));
    database->exec(QStringLiteral("COMMIT"));
    database->exec(QStringLiteral("DETACH DATABASE compacted"));
    return database;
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
    if (!QFileInfo::exists(source))
        throw DbError(DbError::Kind::MissingFile, QStringLiteral("The logbook %1 does not exist.").arg(source));
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw DbError(DbError::Kind::Io, QStringLiteral("The old scratch copy %1 cannot be removed.").arg(target));
    try {
        std::map<QString, qint64> figures;
        int version = 0;
        const auto lockedLogbook = writeCompactedCopy(source, target, password, figures, version);
        verifyCopy(target, password, figures, version);
        syncPath(target, O_RDONLY);
        if (::rename(QFile::encodeName(target).constData(), QFile::encodeName(source).constData()) != 0)
            throw DbError(DbError::Kind::Io, QStringLiteral("%1 cannot replace %2.").arg(target, source));
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    // The new log.mdb is in place; making the rename itself durable is all that is left.
    try {
        syncPath(QFileInfo(source).absolutePath(), O_RDONLY | O_DIRECTORY);
    } catch (const DbError&) {
        // The compaction has happened; a folder that cannot be synced changes nothing of that.
    }
}

}  // namespace ruz::db
