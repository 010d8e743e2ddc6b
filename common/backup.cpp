#include "backup.h"

#include "db/database.h"
#include "db/filesync.h"
#include "logbookfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace ruz {

namespace {

using db::DbError;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

qint64 countQsos(db::Database& database)
{
    db::Statement count = database.prepare(QStringLiteral("SELECT count(*) FROM LOG"));
    count.step();
    return count.intAt(0);
}

// Opens a logbook file and counts its QSOs. The read first plays back the
// journal a writer killed half-way left, so the file holds only whole
// transactions afterwards and may be copied as it is.
qint64 settledQsoCount(const QString& path, const QString& password)
{
    auto database = db::Database::open(path, password);
    return countQsos(*database);
}

// A copy is good when it opens with the password, passes the integrity check
// and holds the QSOs it should.
void verifyCopy(const QString& copy, const QString& password, qint64 qsos)
{
    auto database = db::Database::open(copy, password);
    database->exec(QStringLiteral("PRAGMA cache_size = -65536"));  // the check walks every page
    db::Statement check = database->prepare(QStringLiteral("PRAGMA integrity_check"));
    const QString verdict = check.step() ? check.textAt(0) : QString();
    if (verdict != QLatin1String("ok"))
        throw DbError(DbError::Kind::NotADatabase, QStringLiteral("The copy %1 failed its check: %2").arg(shown(copy), verdict));
    if (countQsos(*database) != qsos)
        throw DbError(DbError::Kind::Io, QStringLiteral("The copy %1 does not hold the same QSOs.").arg(shown(copy)));
}

void removeIfThere(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw DbError(DbError::Kind::Io, QStringLiteral("The leftover %1 of an earlier run cannot be removed.").arg(shown(path)));
}

void renameInto(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw DbError(DbError::Kind::Io, QStringLiteral("%1 cannot replace %2.").arg(shown(from), shown(to)));
}

// Writes a checked copy of source at staging and renames it over target;
// whatever fails, target is as it was and staging is gone. beforeRename runs
// once the copy is whole and checked, when only the rename is left to do.
void replaceByCheckedCopy(const QString& source, const QString& staging, const QString& target,
                          const QString& password, qint64 qsos, const std::function<void()>& beforeRename = {})
{
    removeIfThere(staging);
    try {
        db::writeDurableCopy(source, staging);
        verifyCopy(staging, password, qsos);
        if (beforeRename)
            beforeRename();
        renameInto(staging, target);
    } catch (...) {
        QFile::remove(staging);
        throw;
    }
    db::syncFolder(QFileInfo(target).absolutePath());
}

// Keeps the logbook a restore is about to replace as backup/log-before-restore.mdb:
// a second name for the same file where the file system allows it, a copy otherwise.
void keepBeforeRestore(const QString& folder)
{
    const QString target = beforeRestorePath(folder);
    const QString staging = beforeRestoreStagingPath(folder);
    removeIfThere(staging);
    try {
        if (::link(QFile::encodeName(logbookPath(folder)).constData(), QFile::encodeName(staging).constData()) != 0)
            db::writeDurableCopy(logbookPath(folder), staging);
        renameInto(staging, target);
    } catch (...) {
        QFile::remove(staging);
        throw;
    }
    db::syncFolder(backupFolder(folder));
}

}  // namespace

qint64 backupLogbook(const QString& folder, const QString& password)
{
    const qint64 qsos = settledQsoCount(logbookPath(folder), password);
    if (qsos < minimumQsosForBackup)
        throw DbError(DbError::Kind::BadValue, QStringLiteral("Not enough data to backup!"));
    if (!QDir().mkpath(backupFolder(folder)))
        throw DbError(DbError::Kind::Io, QStringLiteral("The backup folder %1 cannot be created.").arg(shown(backupFolder(folder))));
    replaceByCheckedCopy(logbookPath(folder), backupStagingPath(folder), backupPath(folder), password, qsos);
    return qsos;
}

qint64 restoreLogbook(const QString& folder, const QString& password)
{
    if (!QFileInfo::exists(backupPath(folder)))
        throw DbError(DbError::Kind::MissingFile, QStringLiteral("There is no backup %1.").arg(shown(backupPath(folder))));
    const qint64 qsos = settledQsoCount(backupPath(folder), password);
    // A journal of log.mdb must not be played back onto the restored file.
    // It is played back now, or, when log.mdb does not open (the reason to
    // restore, perhaps), it goes with the file it belongs to.
    const bool hasLogbook = QFileInfo::exists(logbookPath(folder));
    bool settled = true;
    if (hasLogbook) {
        try {
            settledQsoCount(logbookPath(folder), password);
        } catch (const DbError&) {
            settled = false;
        }
    }
    // The logbook is kept only once the restored copy is whole and checked:
    // a restore that fails leaves the earlier kept logbook as it was. A lost
    // log.mdb is simply put back.
    const auto keepReplacedLogbook = [&] {
        if (!hasLogbook)
            return;
        keepBeforeRestore(folder);
        const QString journal = logbookPath(folder) + QStringLiteral("-journal");
        if (!settled && QFileInfo::exists(journal))
            renameInto(journal, beforeRestorePath(folder) + QStringLiteral("-journal"));
    };
    replaceByCheckedCopy(backupPath(folder), restoreStagingPath(folder), logbookPath(folder), password, qsos,
                         keepReplacedLogbook);
    return qsos;
}

}  // namespace ruz
