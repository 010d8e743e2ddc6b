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
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QString keyringNewPasswordKey(const QString& folder)
{
    return QStringLiteral("new:") + keyringPasswordKey(folder);
}

}  // namespace ruz
