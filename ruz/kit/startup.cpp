/*
 * Finds the logbook's folder and makes it ready before the program opens it. logbookFolder only
 * works out a path and creates nothing; prepareLogbook then asks, locks, tidies up and, where
 * there is no logbook, creates one. Its steps depend on their order: leftovers are removed and a
 * password change is finished only under the lock. Problems are told through the shared Dialogs
 * instance.
 */
#include "startup.h"

#include "db/dberror.h"
#include "freshlogbook.h"
#include "kit/dialogs.h"
#include "logbookfiles.h"
#include "logbooklock.h"
#include "ownfiles.h"
#include "passwordchange.h"
#include "settings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace ruz {

namespace {

// Works for a folder that does not exist yet, and leaves symbolic links unresolved. A relative
// path counts from the working directory: "logs/../ruz" in /srv becomes /srv/ruz.
QString absoluteClean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

FolderEnvironment FolderEnvironment::current()
{
    return {qEnvironmentVariable("RUZ_DATA_DIR"), qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()};
}

// The first hit wins: --data-dir, RUZ_DATA_DIR, the program's folder, then the user's data folder.
QString logbookFolder(const QStringList& arguments, const FolderEnvironment& environment, const QString& programFolder)
{
    QCommandLineParser parser;
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("The folder of the logbook."),
                                     QStringLiteral("DIR"));
    parser.addOption(dataDir);
    // parse() only reports unknown options through its result, where process() would end the
    // program.
    parser.parse(arguments);  // other arguments are not ours to judge
    const QString given = parser.value(dataDir);
    if (!given.isEmpty())
        return absoluteClean(given);
    if (!environment.ruzDataDir.isEmpty())
        return absoluteClean(environment.ruzDataDir);
    // The program's folder counts only when a logbook already lies in it, so a new one is not
    // proposed there by default.
    if (!programFolder.isEmpty() && QFileInfo::exists(logbookPath(programFolder)))
        return absoluteClean(programFolder);
    // The XDG base directory rule: a relative XDG_DATA_HOME is ignored.
    const QString dataHome = QDir::isAbsolutePath(environment.xdgDataHome)
                                 ? environment.xdgDataHome
                                 : QDir(environment.home).filePath(QStringLiteral(".local/share"));
    // With XDG_DATA_HOME unset or relative and a home of /home/user, this is
    // /home/user/.local/share/ruz.
    return absoluteClean(QDir(dataHome).filePath(QStringLiteral("ruz")));
}

QString logbookFolder(const QStringList& arguments, const QString& programFolder)
{
    return logbookFolder(arguments, FolderEnvironment::current(), programFolder);
}

// No value means go on; otherwise the number is the exit code: 0 when the user declines a new
// logbook, 1 after an error that has been shown. The lock is the caller's and is not released
// here, so it outlasts this call.
std::optional<int> prepareLogbook(const QString& folder, LogbookLock& lock)
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    // Asked once, before anything is created: the later steps use this answer to tell an old
    // logbook from a new one.
    const bool exists = QFileInfo::exists(logbookPath(folder));
    if (!exists) {
        const ui::Answer answer = dialogs.ask(ui::MessageKind::Confirmation,
                                              QCoreApplication::translate("ruz::Startup",
                                                                          "There is no logbook %1.\n"
                                                                          "Do you want to create a new logbook there?")
                                                  .arg(QDir::toNativeSeparators(logbookPath(folder))),
                                              ui::Buttons::YesNo);
        if (answer != ui::Answer::Yes)
            return 0;
        if (!makeOwnerOnlyFolder(folder)) {
            dialogs.error(QCoreApplication::translate("ruz::Startup", "The folder %1 cannot be created.")
                              .arg(QDir::toNativeSeparators(folder)));
            return 1;
        }
    }
    switch (lock.tryLock()) {
    case LogbookLock::Outcome::Taken: break;
    case LogbookLock::Outcome::HeldByAnother:
        dialogs.error(QCoreApplication::translate("ruz::Startup", "RUZ is already working with the logbook in %1.\n"
                                                                  "Only one program may work on a logbook at a time.")
                          .arg(QDir::toNativeSeparators(folder)));
        return 1;
    case LogbookLock::Outcome::CannotWrite: dialogs.error(lock.cannotWriteMessage()); return 1;
    }
    removeLeftovers(folder);  // of runs that were killed, now that nobody else works here
    // For a new logbook the check is skipped altogether, since && stops at exists. The message
    // appears only when the call reports something.
    if (exists && !keepOwnFilesForOwner(folder).isEmpty())
        dialogs.message(ownFilesTightenedMessage(folder));
    try {
        finishPasswordChange(folder);  // one a kill ended, before the logbook is opened
        // The password itself is dropped; the call is made for the error it may throw. LeaveAlone
        // is passed here but not for the new logbook below.
        if (exists)
            Settings(folder, Settings::Missing::LeaveAlone).password();  // a keyring that does not answer is told here
    } catch (const db::DbError& error) {
        dialogs.error(error.message());
        return 1;
    }
    // Reached only with the lock held and the user's Yes. Only DbError is caught; other exceptions
    // pass to the caller.
    if (!exists) {
        try {
            createFreshLogbook(folder, Settings(folder).password());
        } catch (const db::DbError& error) {
            dialogs.error(error.message());
            return 1;
        }
    }
    return std::nullopt;
}

}  // namespace ruz
