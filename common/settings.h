#pragma once
// The settings shared by ruz, tablemend and ruzdb: an INI file beside log.mdb.

#include <QString>

namespace ruz {

class Settings {
public:
    static inline const QString defaultPassword = QStringLiteral("kzr61TW");
    static inline const QString defaultContactMail = QStringLiteral("ruz-logbook@example.org");
    static inline const QString defaultMakerWebPage = QStringLiteral("https://ruz-logbook.example.org/");
    static inline const QString defaultAwardWebPage = QStringLiteral("https://www.darc.de/");

    // Reads the settings of the logbook in folder; writes a file with the
    // defaults when there is none yet (readable by its owner only, since it
    // holds the database password), unless told to leave the folder alone.
    enum class Missing { WriteDefaults, LeaveAlone };
    explicit Settings(const QString& folder, Missing missing = Missing::WriteDefaults);

    const QString& password() const { return m_password; }
    // Where the Help menu's links lead.
    const QString& contactMail() const { return m_contactMail; }
    const QString& makerWebPage() const { return m_makerWebPage; }
    const QString& awardWebPage() const { return m_awardWebPage; }

private:
    QString m_password;
    QString m_contactMail;
    QString m_makerWebPage;
    QString m_awardWebPage;
};

}  // namespace ruz
