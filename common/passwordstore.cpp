#include "passwordstore.h"

#include <QDir>
#include <QFileInfo>

namespace ruz {

namespace {
PasswordStore* theKeyring = nullptr;
// A key no logbook has: reading it tells whether the keyring answers.
const QString probeKey = QStringLiteral("probe:");
}

PasswordStore* desktopKeyring()
{
    return theKeyring;
}

void setDesktopKeyring(PasswordStore* keyring)
{
    theKeyring = keyring;
}

bool desktopKeyringAnswers()
{
    return theKeyring && theKeyring->read(probeKey).reached;
}

QString keyringPasswordKey(const QString& folder)
{
    // The folder as the system resolves it, links followed: the same logbook
    // reached by another way (a link, ruzdb's /proc/self/fd for a name that is
    // no UTF-8) finds the same entry.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

QString keyringNewPasswordKey(const QString& folder)
{
    return QStringLiteral("new:") + keyringPasswordKey(folder);
}

}  // namespace ruz
