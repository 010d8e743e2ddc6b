#include "ownfiles.h"

#include "backup.h"

#include "logbookfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <climits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>

namespace ruz {

namespace {

struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
};

// The file a path leads to, links followed; none when there is none.
std::optional<FileId> idOf(const QByteArray& path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return FileId{status.st_dev, status.st_ino};
}

std::optional<FileId> idOf(const QString& path)
{
    return idOf(QFile::encodeName(path));
}

// A name a folder owns: the name itself, and where its files come with
// endings, the name followed by "-" or "." and anything (SQLite's journals
// "-journal", "-wal", "-mj…", the scratch copies ".new", ".restore").
struct OwnName {
    QString name;
    bool withEndings;
};

bool isOwnName(const QString& fileName, const QList<OwnName>& names)
{
    return std::any_of(names.begin(), names.end(), [&](const OwnName& own) {
        if (fileName.compare(own.name, Qt::CaseInsensitive) == 0)
            return true;
        if (!own.withEndings || fileName.size() <= own.name.size()
            || !fileName.startsWith(own.name, Qt::CaseInsensitive))
            return false;
        const QChar next = fileName[own.name.size()];
        return next == QLatin1Char('-') || next == QLatin1Char('.');
    });
}

// Letter case is ignored: a logbook on a USB stick lives on a file system
// that ignores it too.
const QList<OwnName>& logbookFolderNames()
{
    static const QList<OwnName> names{{logbookFileName, true},
                                      {compactionFileName, true},
                                      {settingsFileName, true},
                                      {lockFileName, true},
                                      {backupFolderName, false}};
    return names;
}

const QList<OwnName>& backupFolderNames()
{
    static const QList<OwnName> names{{logbookFileName, true}, {beforeRestoreFileName, true}};
    return names;
}

// A dated copy in the backup folder, or a name that continues one with "-"
// or "." (its journal, its scratch copy).
bool isDatedCopyName(const QString& fileName)
{
    const QString ending = QStringLiteral(".mdb");
    const qsizetype end = fileName.indexOf(ending, 0, Qt::CaseInsensitive) + ending.size();
    if (end < ending.size())
        return false;
    const QString copy = fileName.left(end);
    if (!isDatedBackupName(copy) && !isEarlierReplacedLogbookName(copy))
        return false;
    return end == fileName.size() || fileName[end] == QLatin1Char('-') || fileName[end] == QLatin1Char('.');
}

QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// Where writing path lands: an absolute path whose last part is no link.
// Links there are followed as the system follows them when it opens a file
// for writing, also one that leads to a file that does not exist yet. The
// path is not cleaned of ".." here: the system resolves "link/.." through
// the link, and so does the look-up of the folder below.
QByteArray whereWritten(const QString& path)
{
    QByteArray current = QFile::encodeName(absoluteAsGiven(path));
    for (int hop = 0; hop < 40; ++hop) {  // as many links as the system follows
        char target[PATH_MAX];
        const ssize_t size = ::readlink(current.constData(), target, sizeof target);
        if (size <= 0)
            break;
        QByteArray next(target, size);
        current = next.startsWith('/') ? next : parentOf(current) + '/' + next;
    }
    return current;
}

}  // namespace

bool isSameFile(const QString& a, const QString& b)
{
    const std::optional<FileId> first = idOf(a);
    return first && first == idOf(b);
}

QString absoluteAsGiven(const QString& path)
{
    return QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
}

bool isOwnFileOfLogbook(const QString& path, const QString& folder)
{
    const QByteArray target = whereWritten(path);
    const QString name = QFile::decodeName(target.mid(target.lastIndexOf('/') + 1));
    const QString backup = backupFolder(folder);
    const std::optional<FileId> folderId = idOf(folder);
    const std::optional<FileId> backupId = idOf(backup);
    // The folder compared as a file, so that every spelling of it and every
    // link to it is the same folder, whether or not the file exists yet.
    if (const std::optional<FileId> parentId = idOf(parentOf(target))) {
        if (parentId == folderId && isOwnName(name, logbookFolderNames()))
            return true;
        if (parentId == backupId && (isOwnName(name, backupFolderNames()) || isDatedCopyName(name)))
            return true;
    }
    // A second name of one of the files (a hard link) writes into it too.
    const std::optional<FileId> targetId = idOf(target);
    if (!targetId)
        return false;
    const auto anyOwnFileIs = [&](const QString& where, const QList<OwnName>& names) {
        const QDir dir(where);
        const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        return std::any_of(entries.begin(), entries.end(), [&](const QString& entry) {
            return (isOwnName(entry, names) || (&names == &backupFolderNames() && isDatedCopyName(entry)))
                   && idOf(dir.filePath(entry)) == targetId;
        });
    };
    return anyOwnFileIs(folder, logbookFolderNames()) || anyOwnFileIs(backup, backupFolderNames());
}

QString whereWrittenPath(const QString& path)
{
    return QFile::decodeName(whereWritten(path));
}

QString ownFileRefusal(const QString& path, const QString& folder, const QString& kind)
{
    if (!isOwnFileOfLogbook(path, folder))
        return {};
    return QCoreApplication::translate("ruz::OwnFiles",
                                       "The file %1 belongs to the logbook; choose another name for the %2.")
        .arg(path, kind);
}

bool makeOwnerOnlyFolder(const QString& folder)
{
    const bool existed = QFileInfo(folder).isDir();
    if (!QDir().mkpath(folder))
        return false;
    if (!existed)
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    return true;
}

namespace {

// Group's and others' bits off; true when the path was changed.
bool takeOthersRights(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode) || (status.st_mode & 077) == 0)
        return false;
    return ::chmod(name.constData(), status.st_mode & 07700) == 0;
}

}  // namespace

QStringList keepOwnFilesForOwner(const QString& folder)
{
    QStringList changed;
    const auto keep = [&](const QString& path) {
        if (takeOthersRights(path))
            changed << path;
    };
    keep(folder);
    const QDir logbookFolder(folder);
    // The lock holds no more than the number of a process, and comes and goes with it.
    for (const QString& entry : logbookFolder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isOwnName(entry, logbookFolderNames()) && !entry.startsWith(lockFileName, Qt::CaseInsensitive))
            keep(logbookFolder.filePath(entry));
    const QDir backups(backupFolder(folder));
    if (backups.exists()) {
        keep(backups.path());
        for (const QString& entry : backups.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (isOwnName(entry, backupFolderNames()) || isDatedCopyName(entry))
                keep(backups.filePath(entry));
    }
    return changed;
}

QString ownFilesTightenedMessage(const QString& folder)
{
    return QCoreApplication::translate("ruz::OwnFiles", "Other users of this computer could read the logbook in %1. "
                                                        "Its folder and files are now kept for you alone.")
        .arg(QDir::toNativeSeparators(folder));
}

void removeLeftovers(const QString& folder)
{
    const QString staged[] = {compactionPath(folder),
                              freshLogbookStagingPath(folder),
                              restoreStagingPath(folder),
                              backupStagingPath(folder),
                              backupDigestStagingPath(folder),
                              beforeRestoreStagingPath(folder),
                              datedCopiesRecordStagingPath(folder)};
    for (const QString& path : staged) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));  // one SQLite wrote while the copy was checked or made
    }
    // The scratch copies of a change of the password that was killed (passwordchange.h);
    // a change that is still noted starts each file again from the file itself.
    for (const QString& path : {logbookPath(folder), backupPath(folder), beforeRestorePath(folder)})
        QFile::remove(rekeyStagingPath(path));
    // The scratch name of a dated copy that was killed while being made or re-keyed.
    const QDir backups(backupFolder(folder));
    for (const QString& name :
         backups.entryList({QStringLiteral("log-*.mdb") + rekeyStagingPath(QString())}, QDir::Files)) {
        const QString copy = name.chopped(rekeyStagingPath(QString()).size());
        if (isDatedBackupName(copy) || isEarlierReplacedLogbookName(copy))
            QFile::remove(backups.filePath(name));
    }
    for (const QString& name : backups.entryList({QStringLiteral("log-*.mdb") + stagingSuffix}, QDir::Files)) {
        const QString copy = name.chopped(stagingSuffix.size());
        if (isDatedBackupName(copy) || isEarlierReplacedLogbookName(copy))
            QFile::remove(backups.filePath(name));
    }
    settleKilledRestore(folder);
}

}  // namespace ruz
