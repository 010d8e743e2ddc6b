#include "runner.h"

#include "commandtable.h"
#include "db/database.h"
#include "logbookfiles.h"
#include "logbooklock.h"
#include "ownfiles.h"
#include "passwordchange.h"
#include "settings.h"
#include "userfile.h"

#include <QDir>
#include <QFileInfo>

namespace ruzdb {

namespace {

int usage(Console& console, const QString& why = {})
{
    if (!why.isEmpty())
        console.err << why << "\n";
    console.err << usageText();
    return 2;
}

// What keeps the command from the folder, said as it is; empty when nothing
// does. A folder for a new logbook is made here.
QString folderProblem(Command::Folder kind, const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists() && kind == Command::Folder::MadeWhenMissing)
        return ruz::makeOwnerOnlyFolder(folder) ? QString()
                                                : QStringLiteral("The folder %1 cannot be created.").arg(folder);
    if (!info.exists())
        return QStringLiteral("The folder %1 does not exist.").arg(folder);
    if (!info.isDir())
        return QStringLiteral("%1 is not a folder.").arg(folder);
    const bool logbookNeeded = kind == Command::Folder::HoldsLogbook
                               || (kind == Command::Folder::HoldsLogbookOrBackup
                                   && !QFileInfo::exists(ruz::backupPath(folder)));
    if (logbookNeeded && !QFileInfo::exists(ruz::logbookPath(folder)))
        return QStringLiteral("The folder %1 holds no logbook (%2).").arg(folder, ruz::logbookFileName);
    return {};
}

// A command that writes: its work under the logbook's lock, once the
// leftovers of killed runs are gone; 1 when another program works with the
// logbook or the lock cannot be written.
int writing(const QString& folder, const Job& job, Console& console)
{
    ruz::LogbookLock lock(folder);
    switch (lock.tryLock()) {
    case ruz::LogbookLock::Outcome::Taken: break;
    case ruz::LogbookLock::Outcome::HeldByAnother:
        console.err << "Another program is working with the logbook in " << folder << ".\n";
        return 1;
    case ruz::LogbookLock::Outcome::CannotWrite: console.err << lock.cannotWriteMessage() << "\n"; return 1;
    }
    ruz::removeLeftovers(folder);
    ruz::finishPasswordChange(folder);  // one a kill ended, before the logbook is opened
    Logbook logbook(folder, nullptr);
    return job.work(logbook, console);
}

// A command that only reads: under the lock when it is free (and the
// leftovers go), else beside the program that holds it or on read-only
// media, where no lock can be written.
int reading(const QString& folder, const Job& job, Console& console)
{
    ruz::LogbookLock lock(folder);
    if (lock.tryLock() == ruz::LogbookLock::Outcome::Taken) {
        ruz::removeLeftovers(folder);
        ruz::finishPasswordChange(folder);
    }
    const QString password = ruz::Settings(folder, ruz::Settings::Missing::LeaveAlone).password();
    Logbook logbook(folder,
                    ruz::db::Database::open(ruz::logbookPath(folder), password, ruz::db::Database::Access::Read));
    return job.work(logbook, console);
}

int runCommand(const Command& command, const QString& folder, const QStringList& words, Console& console)
{
    const auto [arguments, why] = Arguments::parse(command.name, command.arguments, words);
    if (!arguments)
        return usage(console, why);
    const Request request = command.request(*arguments);
    if (const auto* refused = std::get_if<Refusal>(&request)) {
        if (refused->exitCode == 2)
            return usage(console, refused->why);
        console.err << refused->why << "\n";
        return refused->exitCode;
    }
    const Job& job = std::get<Job>(request);
    if (const QString problem = folderProblem(command.folder, folder); !problem.isEmpty()) {
        console.err << problem << "\n";
        return 1;
    }
    for (const OutputFile& output : job.outputs) {
        QString refused = ruz::ownFileRefusal(output.path, folder, output.kind);
        if (refused.isEmpty())
            refused = ruz::UserFileWriter::targetRefusal(output.path);
        if (!refused.isEmpty()) {
            console.err << refused << "\n";
            return 1;
        }
    }
    const bool holdsLogbook = QFileInfo::exists(ruz::logbookPath(folder)) || QFileInfo::exists(ruz::backupPath(folder));
    if (holdsLogbook && !ruz::keepOwnFilesForOwner(folder).isEmpty())
        console.err << ruz::ownFilesTightenedMessage(folder) << "\n";
    if (job.beforeLock)
        job.beforeLock();
    return command.access == Command::Access::Writes ? writing(folder, job, console) : reading(folder, job, console);
}

}  // namespace

int run(const QStringList& words, Console& console)
{
    if (words.size() < 2)
        return usage(console);
    const Command* command = commandNamed(words[0]);
    if (!command)
        return usage(console);
    try {
        return runCommand(*command, QDir(words[1]).absolutePath(), words.mid(2), console);
    } catch (const ruz::db::DbError& error) {
        console.err << error.message() << "\n";
        if (!command->afterFailure.isEmpty())
            console.err << command->afterFailure << "\n";
        if (console.verbose && !error.detail().isEmpty())
            console.err << "The database said: " << error.detail() << "\n";
        return 1;
    }
}

}  // namespace ruzdb
