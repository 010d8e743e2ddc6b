#include "passwordchange.h"

#include "backup.h"
#include "db/database.h"
#include "db/filesync.h"
#include "logbookfiles.h"
#include "ownfiles.h"
#include "passwordstore.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <optional>
#include <unistd.h>

namespace ruz {

using db::Database;
using db::DbError;

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Whether password opens the file; other faults than a wrong key are thrown.
bool opensWith(const QString& path, const QString& password)
{
    try {
        Database::open(path, password, Database::Access::Read);
        return true;
    } catch (const DbError& error) {
        if (error.kind() == DbError::Kind::WrongPassword || error.kind() == DbError::Kind::NotADatabase)
            return false;
        throw;
    }
}

// What a copy must hold alike: the rows of every table and the schema version.
std::map<QString, qint64> figuresOf(Database& database)
{
    std::map<QString, qint64> figures;
    QStringList tables;
    db::Statement names = database.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (names.step())
        tables << names.textAt(0);
    for (const QString& table : tables) {
        db::Statement count = database.prepare(
            QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QString(table).replace('"', QStringLiteral("\"\""))));
        count.step();
        figures[table] = count.intAt(0);
    }
    figures[QStringLiteral(" user_version")] = database.userVersion();
    return figures;
}

void removeStaging(const QString& staging)
{
    QFile::remove(staging);
    QFile::remove(staging + QStringLiteral("-journal"));
}

enum class Rekeyed { Now, Already, Neither };

// Gives the file the new key through a checked copy renamed over it.
// beforeRename runs once the copy is whole and checked.
Rekeyed rekeyFile(const QString& path, const QString& oldPassword, const QString& newPassword,
                  const std::function<void()>& beforeRename = {})
{
    if (opensWith(path, newPassword))
        return Rekeyed::Already;  // done by the run a kill ended
    if (!opensWith(path, oldPassword))
        return Rekeyed::Neither;
    std::map<QString, qint64> figures;
    const QString staging = rekeyStagingPath(path);
    // A journal a killed writer left beside the file goes with the copy and is
    // played back there; the file keeps it until the copy is renamed over it.
    const QString journal = path + QStringLiteral("-journal");
    const bool hasJournal = QFileInfo::exists(journal);
    removeStaging(staging);
    try {
        db::writeDurableCopy(path, staging);
        if (hasJournal)
            db::writeDurableCopy(journal, staging + QStringLiteral("-journal"));
        {
            auto copy = Database::open(staging, oldPassword);
            figures = figuresOf(*copy);
            copy->rekey(newPassword);
        }
        QFile::remove(staging + QStringLiteral("-journal"));  // played back by now
        {
            auto copy = Database::open(staging, newPassword, Database::Access::Read);
            if (figuresOf(*copy) != figures)
                throw DbError(DbError::Kind::Io,
                              QCoreApplication::translate(
                                  "ruz::PasswordChange",
                                  "The copy of %1 with the new password does not hold the same rows; %1 is as it was.")
                                  .arg(shown(path)));
        }
        db::syncFile(staging);
        if (beforeRename)
            beforeRename();
        if (::rename(QFile::encodeName(staging).constData(), QFile::encodeName(path).constData()) != 0)
            throw DbError(DbError::Kind::Io, QCoreApplication::translate("ruz::PasswordChange", "%1 cannot replace %2.")
                                                 .arg(shown(staging), shown(path)));
        if (hasJournal)
            QFile::remove(journal);  // its transaction is undone in the file now in place
        db::syncFolder(QFileInfo(path).absolutePath());
    } catch (...) {
        removeStaging(staging);
        throw;
    }
    return Rekeyed::Now;
}

// Every copy kept of the logbook, the backup first.
QStringList copiesOf(const QString& folder)
{
    QStringList copies;
    if (QFileInfo::exists(backupPath(folder)))
        copies << backupPath(folder);
    const QDir backups(backupFolder(folder));
    for (const QString& name : backups.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name))
        if (name == beforeRestoreFileName || isDatedBackupName(name) || isEarlierReplacedLogbookName(name))
            copies << backups.filePath(name);
    return copies;
}

// A dated copy that is a second name of the backup stays one: it becomes a
// second name of the re-keyed backup (a link put in place by a rename). False
// where the file system has no links; then it is re-keyed as a file of its own.
bool relinkToBackup(const QString& folder, const QString& copy)
{
    if (isSameFile(copy, backupPath(folder)))
        return true;  // one already (a rename of one name onto another of the same file would do nothing)
    const QString staging = rekeyStagingPath(copy);
    removeStaging(staging);
    if (::link(QFile::encodeName(backupPath(folder)).constData(), QFile::encodeName(staging).constData()) != 0)
        return false;
    if (::rename(QFile::encodeName(staging).constData(), QFile::encodeName(copy).constData()) != 0) {
        removeStaging(staging);
        return false;
    }
    db::syncFolder(backupFolder(folder));
    return true;
}

void takeNewPassword(const QString& folder, Settings& settings)
{
    if (!settings.takeNewPassword())
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::PasswordChange",
                                                  "The logbook has the new password, but %1 cannot be written; "
                                                  "the next start of RUZ writes it.")
                          .arg(shown(settingsPath(folder))));
}

// Re-keys the copies, then log.mdb, then lets ruz.ini (or the keyring) say the new password.
PasswordChange finish(const QString& folder, Settings& settings, const QString& oldPassword)
{
    const QString newPassword = settings.newPassword();
    PasswordChange change;
    const QStringList copies = copiesOf(folder);
    // The dated copies that are second names of the backup, before the backup changes.
    QStringList backupsOtherNames;
    for (const QString& copy : copies)
        if (copy != backupPath(folder) && isSameFile(copy, backupPath(folder)))
            backupsOtherNames << copy;
    bool backupHasNewKey = false;
    for (const QString& copy : copies) {
        const bool isBackup = copy == backupPath(folder);
        if (!isBackup && backupHasNewKey && backupsOtherNames.contains(copy) && relinkToBackup(folder, copy)) {
            change.rekeyed << copy;
            continue;
        }
        // A backup without its digest is checked in full by a restore: the
        // digest goes before the backup changes, and comes back after.
        const Rekeyed done = rekeyFile(copy, oldPassword, newPassword, [&] {
            if (isBackup)
                QFile::remove(backupDigestPath(folder));
        });
        if (isBackup && !QFileInfo::exists(backupDigestPath(folder)) && done != Rekeyed::Neither)
            writeDigestOfBackup(folder);
        if (isBackup)
            backupHasNewKey = done != Rekeyed::Neither;
        if (done == Rekeyed::Now)
            change.rekeyed << copy;
        else if (done == Rekeyed::Neither)
            change.skipped << copy;
    }
    const Rekeyed logbook = rekeyFile(logbookPath(folder), oldPassword, newPassword);
    if (logbook == Rekeyed::Neither)
        throw DbError(DbError::Kind::WrongPassword,
                      QCoreApplication::translate("ruz::PasswordChange",
                                                  "Neither the old nor the new password opens the logbook %1.")
                          .arg(shown(logbookPath(folder))));
    if (logbook == Rekeyed::Now)
        change.rekeyed << logbookPath(folder);
    takeNewPassword(folder, settings);
    return change;
}

}  // namespace

PasswordChange changePassword(const QString& folder, const QString& oldPassword, const QString& newPassword,
                              std::optional<PasswordPlace> place)
{
    if (newPassword.isEmpty())
        throw DbError(DbError::Kind::BadValue,
                      QCoreApplication::translate("ruz::PasswordChange",
                                                  "The new password is empty; the password was not changed."));
    finishPasswordChange(folder);
    Settings settings(folder, Settings::Missing::LeaveAlone);
    const PasswordPlace target = place.value_or(settings.passwordPlace());
    // The same password may move to another place.
    if (newPassword == oldPassword && target == settings.passwordPlace())
        throw DbError(DbError::Kind::BadValue,
                      QCoreApplication::translate("ruz::PasswordChange",
                                                  "The new password is the old one; the password was not changed."));
    const bool keyringAnswers = desktopKeyringAnswers();
    if (target == PasswordPlace::Keyring && !keyringAnswers)
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate(
                          "ruz::PasswordChange", "The desktop keyring does not answer; the password was not changed."));
    // Where the keyring that keeps the password does not answer, the old
    // password typed is checked by log.mdb alone: the way back to ruz.ini.
    const bool storedKnown = settings.passwordPlace() == PasswordPlace::Ini || keyringAnswers;
    if ((storedKnown && oldPassword != settings.password()) || !opensWith(logbookPath(folder), oldPassword))
        throw DbError(
            DbError::Kind::WrongPassword,
            QCoreApplication::translate("ruz::PasswordChange",
                                        "The old password is not the logbook's; the password was not changed."));
    if (!settings.noteNewPassword(newPassword, target)) {
        if (target == PasswordPlace::Keyring)
            throw DbError(DbError::Kind::Io,
                          QCoreApplication::translate(
                              "ruz::PasswordChange",
                              "The desktop keyring or %1 cannot be written; the password was not changed.")
                              .arg(shown(settingsPath(folder))));
        throw DbError(DbError::Kind::Io,
                      QCoreApplication::translate("ruz::PasswordChange",
                                                  "%1 cannot be written; the password was not changed.")
                          .arg(shown(settingsPath(folder))));
    }
    const PasswordPlace before = settings.passwordPlace();
    PasswordChange change = finish(folder, settings, oldPassword);
    if (target != before)
        change.movedTo = target;
    return change;
}

void finishPasswordChange(const QString& folder)
{
    Settings settings(folder, Settings::Missing::LeaveAlone);
    if (!settings.passwordChangeNoted())
        return;
    const QString oldPassword = settings.password();
    if (settings.newPassword() == oldPassword) {
        takeNewPassword(folder, settings);  // all it has left to do, a move of the password included
        return;
    }
    finish(folder, settings, oldPassword);
}

QString passwordChangeReport(const QString& folder, const PasswordChange& change)
{
    QStringList lines;
    if (!change.rekeyed.isEmpty() || !change.movedTo)
        lines << QCoreApplication::translate("ruz::PasswordChange",
                                             "The password of the logbook %1 was changed; its backups have it too.")
                     .arg(shown(logbookPath(folder)));
    if (change.movedTo == PasswordPlace::Keyring)
        lines << QCoreApplication::translate("ruz::PasswordChange",
                                             "The password is kept in the desktop keyring now; ruz.ini holds none.");
    else if (change.movedTo == PasswordPlace::Ini)
        lines << QCoreApplication::translate("ruz::PasswordChange", "The password is kept in %1 now.")
                     .arg(shown(settingsPath(folder)));
    for (const QString& skipped : change.skipped)
        lines << QCoreApplication::translate("ruz::PasswordChange",
                                             "%1 opens with neither password and was left as it is.")
                     .arg(shown(skipped));
    return lines.join('\n');
}

QString keyThatOpensLogbook(const QString& folder, const QStringList& tried)
{
    QStringList candidates;
    try {
        candidates << Settings(folder, Settings::Missing::LeaveAlone).password();
    } catch (const DbError&) {
        // Where the password lives cannot be read: the typed ones are all there is.
    }
    candidates << tried;
    for (const QString& key : candidates) {
        try {
            if (opensWith(logbookPath(folder), key))
                return key;
        } catch (const DbError&) {
            break;  // not a question of the key
        }
    }
    return tried.isEmpty() ? QString() : tried.last();
}

}  // namespace ruz
