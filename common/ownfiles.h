#pragma once
// The files a logbook folder owns: the logbook and its journals, the
// settings, the lock, the backup folder and its files, and the scratch copies
// the file commands write beside their targets. A file the user chooses to
// write (an ADIF export, an application as PDF, anything later) never takes
// the place of one of them: every such writer asks ownFileRefusal first.
// Scratch copies a killed run left behind are removed by the next program
// that takes the logbook's lock.

#include <QString>
#include <QStringList>

namespace ruz {

// path made absolute from the current folder but not cleaned: "link/../x"
// names the file the system finds there (through the link), not the one the
// text suggests. Every name of a file the user gives is taken so.
QString absoluteAsGiven(const QString& path);

// Whether writing path would write over a file the logbook in folder owns,
// however the path is spelt: through links (also a link to a file that does
// not exist yet, or a folder reached through a link), "..", another name of
// the folder, a second hard link of the file, or other letter case.
bool isOwnFileOfLogbook(const QString& path, const QString& folder);

// Whether a and b name one file (the same inode on the same device), links
// followed; false when either leads nowhere.
bool isSameFile(const QString& a, const QString& b);

// Where writing path lands: an absolute path whose last part is no link,
// links followed as the system follows them when it opens a file for
// writing, also one that leads to a file that does not exist yet.
QString whereWrittenPath(const QString& path);

// The refusal of a user's file that belongs to the logbook in folder, or an
// empty text when path may be written. kind names the file for the user
// ("ADIF file", "PDF file").
QString ownFileRefusal(const QString& path, const QString& folder, const QString& kind);

// Removes the scratch copies and the compaction's scratch file that a killed
// run left in folder, full-size files that nothing else needs, and the
// second name of the logbook a restore killed before its last rename left
// (settleKilledRestore). Only for the
// holder of the logbook's lock; a file that cannot be removed stays (the
// command that writes it removes it again first, and says so if it cannot).
void removeLeftovers(const QString& folder);

// The logbook and everything kept with it are for its owner alone: the
// folders 0700, the files 0600, whatever the umask. Makes folder (and any
// missing parent) so; false when it cannot be made.
bool makeOwnerOnlyFolder(const QString& folder);

// Takes the group's and others' rights off the logbook folder, its backup
// folder and every file they own (the logbook, its journals, ruz.ini, the
// backups and dated copies). Returns the paths it changed, none when all was
// kept for the owner already (or cannot be changed, as on read-only media).
QStringList keepOwnFilesForOwner(const QString& folder);

// What the user is told once the files were changed.
QString ownFilesTightenedMessage(const QString& folder);

}  // namespace ruz
