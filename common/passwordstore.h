#pragma once
// Where a logbook's password is kept: in ruz.ini beside log.mdb (the default)
// or in the desktop keyring. The keyring is reached through PasswordStore, so
// that common/ needs no keyring library: the programs give theirs at start
// (ruz/keyring/desktopkeyring.h), the tests a store of their own. Without one
// there is no keyring, and ruz.ini keeps the password.

#include <QString>
#include <optional>

namespace ruz {

enum class PasswordPlace { Ini, Keyring };

// A keeper of secrets by key. Every call answers within a short time, also
// when the keeper is not there.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    struct Reading {
        bool reached = false;  // the keeper answered
        std::optional<QString> password;  // none kept under the key (when reached)
        QString why;  // why it was not reached, in words
    };
    virtual Reading read(const QString& key) = 0;
    // False with why when the keeper refused or did not answer.
    virtual bool write(const QString& key, const QString& password, QString& why) = 0;
    virtual bool remove(const QString& key, QString& why) = 0;
};

// The desktop keyring of this program; nullptr when it was built without one.
PasswordStore* desktopKeyring();
// Given once at start (and by the tests); nullptr takes it away again.
void setDesktopKeyring(PasswordStore* keyring);
// Whether a keyring is there and answers now.
bool desktopKeyringAnswers();

// The keys of a logbook's secrets under the service "RUZ": its password under
// the folder's path with links followed (as the system resolves it), and a new
// one noted during a change of the password under "new:" and the path (which
// no absolute path begins with).
QString keyringPasswordKey(const QString& folder);
QString keyringNewPasswordKey(const QString& folder);

}  // namespace ruz
