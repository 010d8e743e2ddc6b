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
#include <future>
#include <optional>
#include <sys/stat.h>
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

// Opens the scratch copy of a backup a restore checks (or, as it is, the
// backup itself: opened, when given); what fails is told of the backup itself
// (shownAs), the file the user chose, not of the scratch copy.
std::unique_ptr<db::Database> openCopyOfBackup(const QString& copy, const QString& password, const QString& shownAs,
                                               const QString& opened = {})
{
    try {
        return opened.isEmpty() ? db::Database::open(copy, password)
                                : db::Database::open(opened, password, db::Database::Access::AsItIs);
    } catch (const DbError& error) {
        QString message;
        switch (error.kind()) {
        case DbError::Kind::WrongPassword:
            message = QCoreApplication::translate("ruz::Backup",
                                                  "The backup %1 cannot be opened: the password is wrong, or the file "
                                                  "is not a logbook or is damaged.")
                          .arg(shown(shownAs));
            break;
        case DbError::Kind::NotADatabase:
            message = QCoreApplication::translate("ruz::Backup", "The backup %1 is damaged or is not a logbook.")
                          .arg(shown(shownAs));
            break;
        default:
            message = QCoreApplication::translate("ruz::Backup",
                                                  "The backup %1 could not be checked: its copy %2 could not be read.")
                          .arg(shown(shownAs), shown(copy));
        }
        throw DbError(error.kind(), message,
                      error.message() + (error.detail().isEmpty() ? QString() : QStringLiteral("; ") + error.detail()));
    }
}

// The full check of the copy of a backup: every page is read and the
// structure checked, every row looked up in its indexes. Seconds at a million
// QSOs; for a backup without its digest. The damage is summed up in one line;
// the check's own words go to the detail (ruzdb --verbose).
void verifyCopyThoroughly(db::Database& database, const QString& shownAs)
{
    database.exec(QStringLiteral("PRAGMA cache_size = -65536"));  // the check walks every page
    db::Statement check = database.prepare(QStringLiteral("PRAGMA integrity_check"));
    QStringList problems;
    while (check.step())
        if (const QString verdict = check.textAt(0); verdict != QLatin1String("ok"))
            problems << verdict.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!problems.isEmpty())
        throw DbError(
            DbError::Kind::NotADatabase,
            (problems.size() == 1
                 ? QCoreApplication::translate("ruz::Backup", "The backup %1 is damaged: its check found a problem.")
                       .arg(shown(shownAs))
                 : QCoreApplication::translate("ruz::Backup", "The backup %1 is damaged: its check found %2 problems.")
                       .arg(shown(shownAs))
                       .arg(problems.size())),
            problems.join(QLatin1Char('\n')));
}

std::optional<db::FileDigest> readBackupDigest(const QString& folder)
{
    QFile file(backupDigestPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return db::FileDigest::parse(QString::fromLatin1(file.read(64)));
}

// Writes a small file whole through a scratch file flushed and renamed into
// place: the digest beside the backup, the record of the dated copies.
void writeSmallFile(const QString& path, const QString& staging, const QByteArray& bytes)
{
    QFile::remove(staging);
    try {
        QFile file(staging);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || file.write(bytes) != bytes.size()
            || !file.flush())
            throw DbError(DbError::Kind::Io,
                          QCoreApplication::translate("ruz::Backup", "%1 cannot be written.").arg(shown(staging)));
        file.close();
        db::syncFile(staging);
    } catch (...) {
        QFile::remove(staging);
        throw;
    }
    if (::rename(QFile::encodeName(staging).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(staging);
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::Backup", "%1 cannot be put in place.").arg(shown(path)));
    }
}

void writeBackupDigest(const QString& folder, const db::FileDigest& digest)
{
    writeSmallFile(backupDigestPath(folder), backupDigestStagingPath(folder), digest.text().toLatin1() + '\n');
}

void removeIfThere(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::Backup", "The leftover %1 of an earlier run cannot be removed.")
                          .arg(shown(path)));
}

void renameInto(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::Backup", "%1 cannot replace %2.").arg(shown(from), shown(to)));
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
    // Renaming a second name of a file over its first does nothing and would
    // leave the scratch name behind.
    if (isSameFile(source, target))
        return;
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
    static const QRegularExpression backups(QRegularExpression::anchoredPattern(
                                                QRegularExpression::escape(datedBackupPrefix) + stampPattern),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression replaced(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(earlierReplacedLogbookPrefix) + stampPattern),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = (prefix == datedBackupPrefix ? backups : replaced).match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    Stamp stamp;
    stamp.when =
        QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd-HHmm")).addSecs(match.captured(2).toInt());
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
        const QString name = stamped + (number > 1 ? QStringLiteral("-%1").arg(number) : QString())
                             + QStringLiteral(".mdb");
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

namespace {

struct RecordedCopy {
    QDateTime made;
    QString fileName;
};

// backup/log.mdb.dated, the last made last; an unreadable line is skipped.
QList<RecordedCopy> recordedCopies(const QString& folder)
{
    QList<RecordedCopy> copies;
    QFile file(datedCopiesRecordPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return copies;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space <= 0)
            continue;
        const QString name = QString::fromUtf8(line.mid(space + 1)).trimmed();
        if (isDatedBackupName(name))
            copies.append({QDateTime::fromString(QString::fromLatin1(line.left(space)), Qt::ISODate), name});
    }
    return copies;
}

void writeRecordedCopies(const QString& folder, const QList<RecordedCopy>& copies)
{
    QByteArray text;
    for (const RecordedCopy& copy : copies)
        text += copy.made.toString(Qt::ISODate).toLatin1() + ' ' + copy.fileName.toUtf8() + '\n';
    writeSmallFile(datedCopiesRecordPath(folder), datedCopiesRecordStagingPath(folder), text);
}

}  // namespace

QList<DatedBackup> datedBackups(const QString& folder)
{
    struct Found {
        DatedBackup copy;
        int number;
        qsizetype made;  // the place in the record; -1 for a copy it does not know
    };
    const QList<RecordedCopy> recorded = recordedCopies(folder);
    const auto placeInRecord = [&](const QString& name) {
        for (qsizetype i = recorded.size() - 1; i >= 0; --i)
            if (recorded[i].fileName.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return qsizetype(-1);
    };
    QList<Found> found;
    const QStringList names = QDir(backupFolder(folder)).entryList(QDir::Files);
    for (const QString& name : names)
        if (const std::optional<Stamp> stamp = stampOf(name, datedBackupPrefix))
            found.append({{name, stamp->when}, stamp->number, placeInRecord(name)});
    // The last made first; of copies the record does not know (all made
    // before it), the newest name first, and in one second the later numbers.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.made != b.made)
            return a.made > b.made;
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
// then the oldest dated copies beyond keep go, never the one just made. The
// copy is recorded as the last made before it is made: a kill in between
// leaves a line without its file, which the next record leaves out.
DatedCopies keepDatedCopy(const QString& folder, int keep, const QDateTime& now)
{
    const QDir backups(backupFolder(folder));
    DatedCopies dated;
    dated.kept = freeDatedName(folder, datedBackupPrefix, now);
    QList<RecordedCopy> recorded;
    for (const RecordedCopy& copy : recordedCopies(folder))
        if (QFileInfo::exists(backups.filePath(copy.fileName))
            && copy.fileName.compare(dated.kept, Qt::CaseInsensitive) != 0)
            recorded.append(copy);
    recorded.append({now, dated.kept});
    writeRecordedCopies(folder, recorded);
    const QString target = backups.filePath(dated.kept);
    keepUnderName(backupPath(folder), stagingPathOf(target), target);
    qsizetype kept = 0;
    for (const DatedBackup& copy : datedBackups(folder)) {
        if (copy.fileName == dated.kept || kept < keep - 1) {
            kept += copy.fileName == dated.kept ? 0 : 1;
            continue;
        }
        if (QFile::remove(backups.filePath(copy.fileName)))
            dated.removed << copy.fileName;
    }
    db::syncFolder(backupFolder(folder));
    return dated;
}

}  // namespace

qint64 backupLogbook(const QString& folder, const QString& password, int keep, const QDateTime& now, DatedCopies* dated)
{
    // The caller holds the logbook's lock: nothing writes it meanwhile. A
    // killed writer's journal beside it is played back first, by opening it.
    // Otherwise its QSOs are counted on a connection of its own to the file as
    // it is, beside the copy of its bytes, so that deriving its key and
    // counting take no time of their own; the copy's digest proves it holds
    // those bytes.
    const QString logbookJournal = logbookPath(folder) + QStringLiteral("-journal");
    std::future<qint64> counted;
    if (QFileInfo::exists(logbookJournal)) {
        std::promise<qint64> count;
        count.set_value(countQsos(*db::Database::open(logbookPath(folder), password)));
        counted = count.get_future();
    } else {
        counted = std::async(std::launch::async, [&] {
            return countQsos(*db::Database::open(logbookPath(folder), password, db::Database::Access::AsItIs));
        });
    }
    qint64 qsos = -1;
    const auto enough = [&] {
        if (qsos < 0)
            qsos = counted.get();
        if (qsos < minimumQsosForBackup)
            throw DbError(DbError::Kind::BadValue,
                          QCoreApplication::translate("ruz::Backup", "Not enough data to backup!"));
    };
    // A first backup makes the folder only for a logbook it will back up.
    if (!QFileInfo::exists(backupFolder(folder)))
        enough();
    if (!makeOwnerOnlyFolder(backupFolder(folder)))
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::Backup", "The backup folder %1 cannot be created.")
                          .arg(shown(backupFolder(folder))));
    // The digest of the earlier backup goes before the new backup takes its
    // place, and the new digest comes after it: a kill in between leaves a
    // backup without a digest, which a restore checks in full, never a backup
    // beside a digest that is not its own.
    db::FileDigest digest;
    const auto check = [&](const db::FileDigest& copied) {
        enough();
        digest = copied;
    };
    const auto dropOldDigest = [&] {
        // A journal a killed writer left beside the earlier backup would be
        // taken for one of the new backup by whatever opened it next.
        removeIfThere(backupPath(folder) + QStringLiteral("-journal"));
        if (QFileInfo::exists(backupDigestPath(folder))) {
            if (!QFile::remove(backupDigestPath(folder)))
                throw DbError(DbError::Kind::Io, QCoreApplication::translate("ruz::Backup", "%1 cannot be replaced.")
                                                     .arg(shown(backupDigestPath(folder))));
            db::syncFolder(backupFolder(folder));
        }
    };
    replaceByCheckedCopy(logbookPath(folder), backupStagingPath(folder), backupPath(folder), check, dropOldDigest);
    writeBackupDigest(folder, digest);
    db::syncFolder(backupFolder(folder));
    if (keep > 0) {
        try {
            const DatedCopies made = keepDatedCopy(folder, keep, now);
            if (dated)
                *dated = made;
        } catch (const DbError& error) {
            throw DatedCopyFailed(error.kind(),
                                  QCoreApplication::translate(
                                      "ruz::Backup", "The backup %1 was made, but its dated copy could not be kept: %2")
                                      .arg(shown(backupPath(folder)), error.message()),
                                  error.detail());
        }
    }
    return qsos;
}

void writeDigestOfBackup(const QString& folder)
{
    writeBackupDigest(folder, db::digestOfFile(backupPath(folder)));
}

void settleKilledRestore(const QString& folder)
{
    if (!QFileInfo::exists(beforeRestorePath(folder)) || !isSameFile(beforeRestorePath(folder), logbookPath(folder)))
        return;
    // A journal the restore moved beside the name belongs to log.mdb: it goes back first,
    // so that the transaction it undoes is undone in log.mdb.
    const QString journal = beforeRestorePath(folder) + QStringLiteral("-journal");
    const QString logbookJournal = logbookPath(folder) + QStringLiteral("-journal");
    if (QFileInfo::exists(journal) && !QFileInfo::exists(logbookJournal))
        renameInto(journal, logbookJournal);
    if (QFile::remove(beforeRestorePath(folder)))
        db::syncFolder(backupFolder(folder));
}

qint64 restoreLogbook(const QString& folder, const QString& password, const QString& copy, QStringList* notes)
{
    if (!copy.isEmpty() && !isRestorableCopyName(copy))
        throw DbError(DbError::Kind::MissingFile,
                      QCoreApplication::translate("ruz::Backup",
                                                  "%1 is no copy in the backup folder that can be restored "
                                                  "(log-YYYY-MM-DD-HHMMSS.mdb, log-before-restore.mdb).")
                          .arg(copy));
    const bool undoesLastRestore = copy.compare(beforeRestoreFileName, Qt::CaseInsensitive) == 0;
    const QString source = copy.isEmpty() ? backupPath(folder) : QDir(backupFolder(folder)).filePath(copy);
    if (!QFileInfo::exists(source))
        throw DbError(DbError::Kind::MissingFile,
                      QCoreApplication::translate("ruz::Backup", "There is no backup %1.").arg(shown(source)));
    if (::access(QFile::encodeName(source).constData(), R_OK) != 0)
        throw DbError(DbError::Kind::ReadOnly,
                      QCoreApplication::translate("ruz::Backup", "The backup %1 cannot be read: you may not read it.")
                          .arg(shown(source)));
    settleKilledRestore(folder);
    const bool hasLogbook = QFileInfo::exists(logbookPath(folder));
    // The logbook a restore replaces is kept in the backup folder; without
    // the right to write there it would be lost.
    if (hasLogbook && ::access(QFile::encodeName(backupFolder(folder)).constData(), W_OK | X_OK) != 0)
        throw DbError(DbError::Kind::ReadOnly,
                      QCoreApplication::translate(
                          "ruz::Backup", "The backup folder %1 is read-only: the logbook the restore would replace "
                                         "cannot be kept there as %2, so nothing was restored.")
                          .arg(shown(backupFolder(folder)), beforeRestoreFileName));
    // Only backup/log.mdb has its digest; a dated copy is checked in full.
    const std::optional<db::FileDigest> backedUp = copy.isEmpty() ? readBackupDigest(folder) : std::nullopt;
    // A journal beside the backup: a program was writing to it when it was
    // killed. The backup is never opened, so it is never played back there.
    const QString backupJournal = source + QStringLiteral("-journal");
    const bool hasJournal = QFileInfo::exists(backupJournal);
    // A journal of log.mdb must not be played back onto the restored file.
    // It is played back now, or, when log.mdb does not open (the reason to
    // restore, perhaps), it goes with the file it belongs to.
    // Without a journal beside it there is nothing to play back, and opening
    // it would only derive its key.
    bool settled = true;
    if (hasLogbook && QFileInfo::exists(logbookPath(folder) + QStringLiteral("-journal"))) {
        try {
            db::Database::open(logbookPath(folder), password);
        } catch (const DbError&) {
            settled = false;
        }
    }
    const QString staging = restoreStagingPath(folder);
    const QString stagingJournal = staging + QStringLiteral("-journal");
    removeIfThere(stagingJournal);
    qint64 qsos = 0;
    // A backup with its digest is opened as it is, beside the copy of its
    // bytes, on a connection of its own: the one derivation of its key proves
    // the password opens it, and its QSOs are counted there, taking no time of
    // their own. The digest then proves the copy holds those very bytes.
    std::future<qint64> counted;
    if (backedUp)
        counted = std::async(std::launch::async,
                             [&] { return countQsos(*openCopyOfBackup(staging, password, source, source)); });
    // A backup with its digest must be the very bytes that were backed up;
    // one without (written before digests were kept, or its digest lost to a
    // kill) is checked page by page.
    const auto check = [&](const db::FileDigest& copied) {
        // The restored logbook keeps the modes of the one it replaces, not
        // those of a backup kept read-only.
        if (hasLogbook)
            db::copyPermissions(logbookPath(folder), staging);
        else
            QFile::setPermissions(staging, QFile::permissions(staging) | QFile::ReadOwner | QFile::WriteOwner);
        if (backedUp && copied != *backedUp)
            throw DbError(
                DbError::Kind::NotADatabase,
                QCoreApplication::translate("ruz::Backup",
                                            "The backup %1 is damaged: it is no longer the file that was backed up.")
                        .arg(shown(source))
                    + (hasJournal
                           ? QCoreApplication::translate("ruz::Backup", " A program was writing to it when it stopped: "
                                                                        "its journal %1 lies beside it.")
                                 .arg(shown(backupJournal))
                           : QString()));
        if (backedUp) {
            qsos = counted.get();
            return;
        }
        // The change the killed writer cut short is undone in the copy alone.
        if (hasJournal)
            db::writeDurableCopy(backupJournal, stagingJournal);
        try {
            // One opening, one derivation of the key: it proves the password
            // opens the copy, checks it in full and counts its QSOs.
            const auto copy = openCopyOfBackup(staging, password, source);
            verifyCopyThoroughly(*copy, source);
            qsos = countQsos(*copy);
        } catch (...) {
            QFile::remove(stagingJournal);
            throw;
        }
        removeIfThere(stagingJournal);  // played back by now, unless it was no journal of this file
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
            keepUnderName(beforeRestorePath(folder), stagingPathOf(setAside), setAside);
            const QString itsJournal = beforeRestorePath(folder) + QStringLiteral("-journal");
            if (QFileInfo::exists(itsJournal))
                renameInto(itsJournal, setAside + QStringLiteral("-journal"));
        }
        keepBeforeRestore(folder);
        const QString journal = logbookPath(folder) + QStringLiteral("-journal");
        if (!settled && QFileInfo::exists(journal))
            renameInto(journal, beforeRestorePath(folder) + QStringLiteral("-journal"));
    };
    try {
        replaceByCheckedCopy(source, staging, logbookPath(folder), check, keepReplacedLogbook);
    } catch (...) {
        QFile::remove(stagingJournal);
        throw;
    }
    // An undo put the logbook set aside back in place: the two logbooks have
    // changed places, and the copy set aside is one too many.
    if (undoesLastRestore && !setAside.isEmpty() && !QFileInfo::exists(setAside + QStringLiteral("-journal"))) {
        QFile::remove(setAside);
        db::syncFolder(backupFolder(folder));
    }
    if (hasJournal && notes) {
        if (backedUp)
            *notes << QCoreApplication::translate(
                          "ruz::Backup", "The journal %1 beside the backup was left by a program that was writing to "
                                         "the backup when it stopped. It was not played back: the backup is the "
                                         "very file that was backed up, and it was restored as it was made.")
                          .arg(shown(backupJournal));
        else
            *notes << QCoreApplication::translate(
                          "ruz::Backup", "The journal %1 beside the backup was left by a program that was writing to "
                                         "the backup when it stopped. The change it cut short was undone in the "
                                         "restored logbook; the backup and its journal were left as they are.")
                          .arg(shown(backupJournal));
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
