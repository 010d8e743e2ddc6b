#pragma once
// The key of a logbook file, derived from the default password as the cipher derives it.

#include <QByteArray>
#include <QString>

namespace ruz::test {

// The key the default password gives with a logbook file's salt (its first 16
// bytes), as the logbook's cipher format derives it (PBKDF2-HMAC-SHA1, 64000
// rounds), written as the cipher takes a key itself: x'hex'.
QString keyOfDefaultPassword(const QByteArray& salt);

}  // namespace ruz::test
