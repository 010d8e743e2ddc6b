#include "backup.h"

#include "db/database.h"
#include "db/filedigest.h"
#include "db/filesync.h"
#include "logbookfiles.h"
#include "ownfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <unistd.h>
#include <QCoreApplication>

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

// The full check of a copy: every page is read and the structure checked.
// Seconds at a million QSOs; for a backup without its digest.
void verifyCopyThoroughly(const QString& copy, const QString& password)
{
    auto database = db::Database::open(copy, password);
    database->exec(QStringLiteral("PRAGMA cache_size = -65536"));  // the check walks every page
    db::Statement check = database->prepare(QStringLiteral("PRAGMA integrity_check"));
    const QString verdict = check.step() ? check.textAt(0) : QString();
    if (verdict != QLatin1String("ok"))
        throw DbError(DbError::Kind::NotADatabase, QCoreApplication::translate("ruz::Backup", "The copy %1 failed its check: %2").arg(shown(copy), verdict));
}

// The quick check of a copy whose bytes are proven equal to its source's
// (writeVerifiedCopy): the key opens it, its header names the schema version
// its source has, and its QSOs can be counted. Returns them.
qint64 qsosOfProvenCopy(const QString& copy, const QString& password, int version)
{
    auto database = db::Database::open(copy, password);
    if (database->userVersion() != version)
        throw DbError(DbError::Kind::Io, QCoreApplication::translate("ruz::Backup", "The copy %1 is not the logbook it was copied from.").arg(shown(copy)));
    return countQsos(*database);
}

std::optional<db::FileDigest> readBackupDigest(const QString& folder)
{
    QFile file(backupDigestPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return db::FileDigest::parse(QString::fromLatin1(file.read(64)));
}

// Writes the digest beside the backup through a scratch file renamed into place.
void writeBackupDigest(const QString& folder, const db::FileDigest& digest)
{
    const QString staging = backupDigestStagingPath(folder);
    QFile::remove(staging);
    try {
        QFile file(staging);
        const QByteArray line = digest.text().toLatin1() + '\n';
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
            || file.write(line) != line.size() || !file.flush())
            throw DbError(DbError::Kind::Io, QCoreApplication::translate("ruz::Backup", "%1 cannot be written.").arg(shown(staging)));
        file.close();
        db::syncFile(staging);
    } catch (...) {
        QFile::remove(staging);
        throw;
    }
    if (::rename(QFile::encodeName(staging).constData(), QFile::encodeName(backupDigestPath(folder)).constData()) != 0) {
        QFile::remove(staging);
        throw DbError(DbError::Kind::Io, QCoreApplication::translate("ruz::Backup", "%1 cannot be put in place.").arg(shown(backupDigestPath(folder))));
    }
}

void removeIfThere(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw DbError(DbError::Kind::Io, QCoreApplication::translate("ruz::Backup", "The leftover %1 of an earlier run cannot be removed.").arg(shown(path)));
}

void renameInto(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw DbError(DbError::Kind::Io, QCoreApplication::translate("ruz::Backup", "%1 cannot replace %2.").arg(shown(from), shown(to)));
}

// Writes a copy of source at staging, proves it equal byte for byte
// (writeVerifiedCopy), lets check look at it and renames it over target;
// whatever fails, target is as it was and staging is gone. beforeRename runs
// once the copy is whole and checked, when only the rename is left to do.
void replaceByCheckedCopy(const QString& source, const QString& staging, const QString& target,
                          const std::function<void(const db::FileDigest&)>& check,
                          const std::function<void()>& beforeRename = {})
{
    removeIfThere(staging);
    try {
        check(db::writeVerifiedCopy(source, staging));
        if (beforeRename)
            beforeRename();
        renameInto(staging, target);
    } catch (...) {
        QFile::remove(staging);
        throw;
    }
    db::syncFolder(QFileInfo(target).absolutePath());
}

// Gives source the name target as well: a second name of the same file where
// the file system allows it, else a durable copy; made under the scratch name
// staging and renamed into place.
void keepUnderName(const QString& source, const QString& staging, const QString& target)
{
    removeIfThere(staging);
    try {
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(staging).constData()) != 0)
            db::writeDurableCopy(source, staging);
        renameInto(staging, target);
    } catch (...) {
        QFile::remove(staging);
        throw;
    }
    db::syncFolder(QFileInfo(target).absolutePath());
}

// Keeps the logbook a restore is about to replace as backup/log-before-restore.mdb.
void keepBeforeRestore(const QString& folder)
{
    keepUnderName(logbookPath(folder), beforeRestoreStagingPath(folder), beforeRestorePath(folder));
}

// The date in the name of a dated copy: "YYYY-MM-DD-HHMM", the seconds (not in
// names made before they were), and the number of a name already taken in
// that second.
const QString stampPattern = QStringLiteral("(\\d{4}-\\d{2}-\\d{2}-\\d{4})(\\d{2})?(?:-(\\d+))?\\.mdb");

struct Stamp {
    QDateTime when;
    int number = 1;
};

std::optional<Stamp> stampOf(const QString& fileName, const QString& prefix)
{
    // Letter case is ignored, as for every file of the logbook (ownfiles.h).
    static const QRegularExpression backups(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(datedBackupPrefix) + stampPattern),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression replaced(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(earlierReplacedLogbookPrefix) + stampPattern),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = (prefix == datedBackupPrefix ? backups : replaced).match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    Stamp stamp;
    stamp.when = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd-HHmm")).addSecs(match.captured(2).toInt());
    if (match.hasCaptured(3))
        stamp.number = match.captured(3).toInt();
    return stamp;
}

// The first name of prefix and now, to the second, that no file in backup/ has.
QString freeDatedName(const QString& folder, const QString& prefix, const QDateTime& now)
{
    const QDir backups(backupFolder(folder));
    const QString stamped = prefix + now.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    for (int number = 1;; ++number) {
        const QString name = stamped + (number > 1 ? QStringLiteral("-%1").arg(number) : QString()) + QStringLiteral(".mdb");
        if (!QFileInfo::exists(backups.filePath(name)))
            return name;
    }
}

}  // namespace

bool isDatedBackupName(const QString& fileName)
{
    return stampOf(fileName, datedBackupPrefix).has_value();
}

bool isEarlierReplacedLogbookName(const QString& fileName)
{
    return stampOf(fileName, earlierReplacedLogbookPrefix).has_value();
}

bool isRestorableCopyName(const QString& fileName)
{
    return isDatedBackupName(fileName) || isEarlierReplacedLogbookName(fileName)
           || fileName.compare(beforeRestoreFileName, Qt::CaseInsensitive) == 0;
}

QList<DatedBackup> datedBackups(const QString& folder)
{
    struct Found {
        DatedBackup copy;
        int number;
    };
    QList<Found> found;
    const QStringList names = QDir(backupFolder(folder)).entryList(QDir::Files);
    for (const QString& name : names)
        if (const std::optional<Stamp> stamp = stampOf(name, datedBackupPrefix))
            found.append({{name, stamp->when}, stamp->number});
    // Newest first; in one second the later numbers are the later copies.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.copy.when != b.copy.when)
            return a.copy.when > b.copy.when;
        if (a.number != b.number)
            return a.number > b.number;
        return a.copy.fileName > b.copy.fileName;
    });
    QList<DatedBackup> copies;
    for (const Found& one : found)
        copies.append(one.copy);
    return copies;
}

namespace {

// The backup just made, kept under its date as well: a second name of the
// same verified file where the file system allows it, else a durable copy;
// then the oldest dated copies beyond keep go.
void keepDatedCopy(const QString& folder, int keep, const QDateTime& now)
{
    const QString target = QDir(backupFolder(folder)).filePath(freeDatedName(folder, datedBackupPrefix, now));
    keepUnderName(backupPath(folder), target + datedBackupStagingSuffix(), target);
    const QList<DatedBackup> copies = datedBackups(folder);
    for (qsizetype i = keep; i < copies.size(); ++i)
        QFile::remove(QDir(backupFolder(folder)).filePath(copies[i].fileName));
    db::syncFolder(backupFolder(folder));
}

}  // namespace

qint64 backupLogbook(const QString& folder, const QString& password, int keep, const QDateTime& now)
{
    // Opening the logbook plays back a killed writer's journal; the read
    // transaction then holds off any writer until the bytes are copied.
    auto logbook = db::Database::open(logbookPath(folder), password);
    const int version = logbook->userVersion();
    logbook->exec(QStringLiteral("BEGIN"));
    {
        db::Statement enough = logbook->prepare(
            QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM LOG LIMIT %1)").arg(minimumQsosForBackup));
        enough.step();
        if (enough.intAt(0) < minimumQsosForBackup)
            throw DbError(DbError::Kind::BadValue, QCoreApplication::translate("ruz::Backup", "Not enough data to backup!"));
    }
    if (!makeOwnerOnlyFolder(backupFolder(folder)))
        throw DbError(DbError::Kind::Io, QCoreApplication::translate("ruz::Backup", "The backup folder %1 cannot be created.").arg(shown(backupFolder(folder))));
    // The digest of the earlier backup goes before the new backup takes its
    // place, and the new digest comes after it: a kill in between leaves a
    // backup without a digest, which a restore checks in full, never a backup
    // beside a digest that is not its own.
    db::FileDigest digest;
    qint64 qsos = 0;
    const auto check = [&](const db::FileDigest& copied) {
        qsos = qsosOfProvenCopy(backupStagingPath(folder), password, version);
        digest = copied;
    };
    const auto dropOldDigest = [&] {
        if (QFileInfo::exists(backupDigestPath(folder))) {
            if (!QFile::remove(backupDigestPath(folder)))
                throw DbError(DbError::Kind::Io, QCoreApplication::translate("ruz::Backup", "%1 cannot be replaced.").arg(shown(backupDigestPath(folder))));
            db::syncFolder(backupFolder(folder));
        }
    };
    replaceByCheckedCopy(logbookPath(folder), backupStagingPath(folder), backupPath(folder), check, dropOldDigest);
    logbook.reset();
    writeBackupDigest(folder, digest);
    db::syncFolder(backupFolder(folder));
    if (keep > 0)
        keepDatedCopy(folder, keep, now);
    return qsos;
}

void writeDigestOfBackup(const QString& folder)
{
    writeBackupDigest(folder, db::digestOfFile(backupPath(folder)));
}

qint64 restoreLogbook(const QString& folder, const QString& password, const QString& copy)
{
    if (!copy.isEmpty() && !isRestorableCopyName(copy))
        throw DbError(DbError::Kind::MissingFile,
                      QCoreApplication::translate("ruz::Backup", "%1 is no copy in the backup folder that can be restored "
                                                                 "(log-YYYY-MM-DD-HHMMSS.mdb, log-before-restore.mdb).")
                          .arg(copy));
    const bool undoesLastRestore = copy.compare(beforeRestoreFileName, Qt::CaseInsensitive) == 0;
    const QString source = copy.isEmpty() ? backupPath(folder) : QDir(backupFolder(folder)).filePath(copy);
    if (!QFileInfo::exists(source))
        throw DbError(DbError::Kind::MissingFile, QCoreApplication::translate("ruz::Backup", "There is no backup %1.").arg(shown(source)));
    // Only backup/log.mdb has its digest; a dated copy is checked in full.
    const std::optional<db::FileDigest> backedUp = copy.isEmpty() ? readBackupDigest(folder) : std::nullopt;
    // Opening the backup plays back a journal it may have; its bytes are copied after.
    const int version = db::Database::open(source, password)->userVersion();
    // A journal of log.mdb must not be played back onto the restored file.
    // It is played back now, or, when log.mdb does not open (the reason to
    // restore, perhaps), it goes with the file it belongs to.
    const bool hasLogbook = QFileInfo::exists(logbookPath(folder));
    bool settled = true;
    if (hasLogbook) {
        try {
            db::Database::open(logbookPath(folder), password);
        } catch (const DbError&) {
            settled = false;
        }
    }
    qint64 qsos = 0;
    // A backup with its digest must be the very bytes that were backed up;
    // one without (written before digests were kept, or its digest lost to a
    // kill) is checked page by page.
    const auto check = [&](const db::FileDigest& copied) {
        if (backedUp && copied != *backedUp)
            throw DbError(DbError::Kind::NotADatabase,
                          QCoreApplication::translate("ruz::Backup", "The backup %1 is damaged: it is no longer the file that was backed up.")
                              .arg(shown(source)));
        if (!backedUp)
            verifyCopyThoroughly(restoreStagingPath(folder), password);
        qsos = qsosOfProvenCopy(restoreStagingPath(folder), password, version);
    };
    // The logbook is kept only once the restored copy is whole and checked:
    // a restore that fails leaves the earlier kept logbook as it was. A lost
    // log.mdb is simply put back.
    // The logbook kept by the restore before is set aside under a dated name
    // first, so that no restore ever drops one.
    QString setAside;
    const auto keepReplacedLogbook = [&] {
        if (!hasLogbook)
            return;
        if (QFileInfo::exists(beforeRestorePath(folder))) {
            setAside = QDir(backupFolder(folder))
                           .filePath(freeDatedName(folder, earlierReplacedLogbookPrefix, QDateTime::currentDateTime()));
            keepUnderName(beforeRestorePath(folder), setAside + datedBackupStagingSuffix(), setAside);
            const QString itsJournal = beforeRestorePath(folder) + QStringLiteral("-journal");
            if (QFileInfo::exists(itsJournal))
                renameInto(itsJournal, setAside + QStringLiteral("-journal"));
        }
        keepBeforeRestore(folder);
        const QString journal = logbookPath(folder) + QStringLiteral("-journal");
        if (!settled && QFileInfo::exists(journal))
            renameInto(journal, beforeRestorePath(folder) + QStringLiteral("-journal"));
    };
    replaceByCheckedCopy(source, restoreStagingPath(folder), logbookPath(folder), check,
                         keepReplacedLogbook);
    // An undo put the logbook set aside back in place: the two logbooks have
    // changed places, and the copy set aside is one too many.
    if (undoesLastRestore && !setAside.isEmpty() && !QFileInfo::exists(setAside + QStringLiteral("-journal"))) {
        QFile::remove(setAside);
        db::syncFolder(backupFolder(folder));
    }
    return qsos;
}

}  // namespace ruz

namespace ruz {

QString qsoDigest(db::Database& database)
{
    db::Statement rows = database.prepare(QStringLiteral("SELECT * FROM LOG ORDER BY id"));
    db::ContentHash hash;
    qint64 count = 0;
    qint64 maxId = 0;
    while (rows.step()) {
        ++count;
        maxId = std::max(maxId, rows.intAt(0));
        for (int column = 0; column < rows.columnCount(); ++column) {
            const QByteArray bytes = rows.bytesAt(column);
            // The length before the bytes keeps "AB"+"C" apart from "A"+"BC"; -1 marks NULL.
            const qint64 length = rows.isNull(column) ? -1 : bytes.size();
            hash.add(&length, sizeof length);
            hash.add(bytes.constData(), std::size_t(bytes.size()));
        }
    }
    return QStringLiteral("%1 %2 %3").arg(count).arg(maxId).arg(hash.value(), 16, 16, QLatin1Char('0'));
}

}  // namespace ruz
