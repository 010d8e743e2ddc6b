#pragma once
// Changing the password of a logbook: log.mdb and every copy kept of it
// (backup/log.mdb, the dated copies, the logbooks a restore replaced) get the
// new key, and ruz.ini says it.
//
// Each file is re-keyed as every file is rewritten: a byte copy beside it
// gets the new key, is opened with it and must hold the same rows, is flushed
// and renamed over the file. A kill leaves each file whole under the old key
// or the new one. Before the first file, ruz.ini notes the new password
// beside the old one (database/newPassword); after log.mdb, the last file,
// the new one is the password and the note goes. Where the password goes to
// the desktop keyring, the note is kept there too. A program that takes the
// logbook's lock and finds the note finishes the change first
// (finishPasswordChange), so ruz.ini says the key that opens log.mdb before
// anything opens it. docs/architecture.md tells the whole of it.

#include "passwordstore.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ruz {

// Under the logbook's lock. Throws DbError: BadValue, WrongPassword (the old
// password does not open log.mdb), Io; whatever was re-keyed then stays, and
// the note in ruz.ini has the next program finish the change.
// Returns the files re-keyed, log.mdb last; copies that open with neither
// password are left as they are and named in skipped.
struct PasswordChange {
    QStringList rekeyed;
    QStringList skipped;
    std::optional<PasswordPlace> movedTo;  // where the password went, when it moved
};
// place: where the password is kept from now on (ruz.ini or the desktop
// keyring); none keeps it where it is. The same password may move.
PasswordChange changePassword(const QString& folder, const QString& oldPassword, const QString& newPassword,
                              std::optional<PasswordPlace> place = std::nullopt);

// Finishes a change a kill interrupted, when ruz.ini notes one; nothing
// otherwise. Under the logbook's lock, before the logbook is opened. Throws
// DbError when it cannot finish: then the note stays for the next try.
void finishPasswordChange(const QString& folder);

// The user's report of a change.
QString passwordChangeReport(const QString& folder, const PasswordChange& change);

// After a change that failed: the key that opens log.mdb now. The change may
// have re-keyed log.mdb before it failed, or finished an earlier try first;
// ruz.ini (or the keyring) says the key once a change is taken in, else one of
// tried (new, then old) does. The last of tried when none opens it.
QString keyThatOpensLogbook(const QString& folder, const QStringList& tried);

}  // namespace ruz
