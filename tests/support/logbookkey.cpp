/*
 * Turns a salt and the default password into the text of a raw key with one PBKDF2 call.
 */
#include "logbookkey.h"

#include "settings.h"

#include <openssl/evp.h>

namespace ruz::test {

QString keyOfDefaultPassword(const QByteArray& salt)
{
    // The buffer's size sets how much is derived: 32 bytes, written as 64 hex digits.
    QByteArray key(32, '\0');
    const QByteArray password = Settings::defaultPassword.toUtf8();
    PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), 64000,
                           int(key.size()), reinterpret_cast<unsigned char*>(key.data()));
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(key.toHex()));
}

}  // namespace ruz::test
