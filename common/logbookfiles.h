#pragma once
// Where the files of a logbook lie: everything sits in one folder.

#include <QDir>
#include <QString>

namespace ruz {

inline const QString logbookFileName = QStringLiteral("log.mdb");
// The scratch copy written by compaction before it replaces log.mdb.
inline const QString compactionFileName = QStringLiteral("temp.mdb");
inline const QString settingsFileName = QStringLiteral("ruz.ini");
// Held by the one program that works with the logbook (logbooklock.*).
inline const QString lockFileName = QStringLiteral("ruz.lock");
// The one backup generation lies in this folder beside log.mdb, under the
// logbook's own name, with the logbook a restore replaced beside it.
inline const QString backupFolderName = QStringLiteral("backup");
inline const QString beforeRestoreFileName = QStringLiteral("log-before-restore.mdb");

inline QString logbookPath(const QString& folder)
{
    return QDir(folder).filePath(logbookFileName);
}
inline QString compactionPath(const QString& folder)
{
    return QDir(folder).filePath(compactionFileName);
}
inline QString settingsPath(const QString& folder)
{
    return QDir(folder).filePath(settingsFileName);
}
inline QString backupFolder(const QString& folder)
{
    return QDir(folder).filePath(backupFolderName);
}
inline QString backupPath(const QString& folder)
{
    return QDir(backupFolder(folder)).filePath(logbookFileName);
}
inline QString beforeRestorePath(const QString& folder)
{
    return QDir(backupFolder(folder)).filePath(beforeRestoreFileName);
}
// The digest of the backup's bytes taken when it was written (db/filedigest.h):
// a restore compares the backup with it instead of checking every page.
inline QString backupDigestPath(const QString& folder)
{
    return backupPath(folder) + QStringLiteral(".digest");
}

// The scratch copies the file commands write beside the file they replace,
// renamed over it once whole: a fresh logbook, a backup and its digest, a
// dated copy, the record of dated copies and the logbook a restore keeps are
// each written as their name with stagingSuffix; a restore as log.mdb.restore.
// A run killed before the rename leaves them behind (ownfiles.h removes them).
inline const QString stagingSuffix = QStringLiteral(".new");
inline QString stagingPathOf(const QString& file)
{
    return file + stagingSuffix;
}
inline QString freshLogbookStagingPath(const QString& folder)
{
    return stagingPathOf(logbookPath(folder));
}
inline QString backupStagingPath(const QString& folder)
{
    return stagingPathOf(backupPath(folder));
}
inline QString backupDigestStagingPath(const QString& folder)
{
    return stagingPathOf(backupDigestPath(folder));
}
inline QString restoreStagingPath(const QString& folder)
{
    return logbookPath(folder) + QStringLiteral(".restore");
}
// Dated copies in backup/: of the backup, log-YYYY-MM-DD-HHMMSS.mdb, and of
// the logbook a restore replaced, set aside when a later restore replaces it
// in turn, log-before-restore-YYYY-MM-DD-HHMMSS.mdb. A name already taken in
// that second gets "-2", "-3"... Backups made before the names carried
// seconds are named to the minute, log-YYYY-MM-DD-HHMM.mdb. Each copy is
// made under its name with stagingSuffix.
inline const QString datedBackupPrefix = QStringLiteral("log-");
inline const QString earlierReplacedLogbookPrefix = QStringLiteral("log-before-restore-");
// The scratch copy of any of them while its key is changed (passwordchange.h).
inline QString rekeyStagingPath(const QString& file)
{
    return file + QStringLiteral(".rekey");
}
inline QString beforeRestoreStagingPath(const QString& folder)
{
    return stagingPathOf(beforeRestorePath(folder));
}
// The dated copies in the order they were made, one line each,
// "<time made, ISO 8601> <file name>", the last made last; written whole
// through its scratch name before the copy it adds is made.
inline QString datedCopiesRecordPath(const QString& folder)
{
    return backupPath(folder) + QStringLiteral(".dated");
}
inline QString datedCopiesRecordStagingPath(const QString& folder)
{
    return stagingPathOf(datedCopiesRecordPath(folder));
}

}  // namespace ruz
