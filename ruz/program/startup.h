#pragma once
// What happens before the first window: finding the logbook's folder,
// making sure no other program works on it, creating a logbook on request.

#include <QStringList>
#include <optional>

namespace ruz {

class LogbookLock;

// The folder given with --data-dir, or the program's own folder.
QString logbookFolder(const QStringList& arguments, const QString& programFolder);

// When log.mdb is missing, asks whether to create one (nothing is written
// before Yes); takes the lock. Returns an exit code when the program must end
// (the user has been told why), nothing when it may go on.
std::optional<int> prepareLogbook(const QString& folder, LogbookLock& lock);

}  // namespace ruz
