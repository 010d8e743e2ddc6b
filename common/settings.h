#pragma once
// The settings shared by ruz, tablemend and ruzdb: an INI file beside log.mdb.

#include <QString>

namespace ruz {

class Settings {
public:
    static inline const QString defaultPassword = QStringLiteral("kzr61TW");

    // Reads the settings of the logbook in folder; writes a file with the
    // defaults when there is none yet (readable by its owner only, since it
    // holds the database password).
    explicit Settings(const QString& folder);

    const QString& password() const { return m_password; }

private:
    QString m_password;
};

}  // namespace ruz
