#pragma once
// What happens before the first window: finding the logbook's folder,
// making sure no other program works on it, creating a logbook on request.

#include <QStringList>
#include <optional>

namespace ruz {

class LogbookLock;

// What the process environment says about where the logbook lives; tests
// give their own.
struct FolderEnvironment {
    QString ruzDataDir;  // RUZ_DATA_DIR
    QString xdgDataHome;  // XDG_DATA_HOME
    QString home;  // the user's home folder

    static FolderEnvironment current();
};

// The logbook's folder, absolute and clean, the first of:
//   --data-dir DIR (a relative DIR is taken from the current folder);
//   RUZ_DATA_DIR when set and not empty;
//   the program's own folder when log.mdb lies beside the program (a portable copy);
//   "ruz" in the user's data folder: $XDG_DATA_HOME when that is an absolute
//   path, else ~/.local/share.
// Nothing is created here: a missing folder is offered by prepareLogbook.
QString logbookFolder(const QStringList& arguments, const FolderEnvironment& environment, const QString& programFolder);
// The same in the process's own environment.
QString logbookFolder(const QStringList& arguments, const QString& programFolder);

// When log.mdb is missing, asks whether to create one (nothing is written
// before Yes); takes the lock. Returns an exit code when the program must end
// (the user has been told why), nothing when it may go on.
std::optional<int> prepareLogbook(const QString& folder, LogbookLock& lock);

}  // namespace ruz
