#pragma once
// The settings shared by ruz, tablemend and ruzdb: an INI file beside log.mdb.

#include <QRect>
#include <QString>
#include <QVariant>

namespace ruz {

class Settings {
public:
    static inline const QString defaultPassword = QStringLiteral("kzr61TW");
    // The program has no contact address or web page of its own yet: empty
    // until the user's ruz.ini names them, and the windows leave them out.
    static inline const QString defaultContactMail;
    static inline const QString defaultMakerWebPage;
    static inline const QString defaultAwardWebPage = QStringLiteral("https://www.darc.de/");

    // Reads the settings of the logbook in folder; writes a file with the
    // defaults when there is none yet (readable by its owner only, since it
    // holds the database password), unless told to leave the folder alone.
    enum class Missing { WriteDefaults, LeaveAlone };
    explicit Settings(const QString& folder, Missing missing = Missing::WriteDefaults);

    const QString& password() const { return m_password; }
    // A change of the password under way (passwordchange.h): the new password
    // noted beside the old one (database/newPassword), empty when none.
    const QString& newPassword() const { return m_newPassword; }
    bool noteNewPassword(const QString& password);
    // The noted password becomes the password and the note goes, in one write of ruz.ini.
    bool takeNewPassword();
    // The note goes, the password stays.
    bool dropNewPassword();
    // Where the Help menu's links lead.
    const QString& contactMail() const { return m_contactMail; }
    const QString& makerWebPage() const { return m_makerWebPage; }
    const QString& awardWebPage() const { return m_awardWebPage; }

    // The award manager's postal address, printed on the head of every award
    // application; empty (the default) leaves its lines for handwriting.
    const QString& awardManagerAddress() const { return m_awardManagerAddress; }
    // Keeps a new address in ruz.ini; false when the file cannot be written.
    bool setAwardManagerAddress(const QString& address);

    // Backups: how many dated copies are kept (backup/keep), whether one is
    // made when the program ends and the QSOs changed (backup/atExit), and
    // what the last backup held (backup/lastQsos, a qsoDigest text).
    int backupKeep() const { return m_backupKeep; }
    bool backupAtExit() const { return m_backupAtExit; }
    bool setBackupAtExit(bool on);
    const QString& lastBackupQsos() const { return m_lastBackupQsos; }
    bool setLastBackupQsos(const QString& digest);

    // Where a window was last left (windows/<its object name>, "left top width
    // height", followed by "maximised" when it was): the top left corner of its
    // frame and its inner size, before it was maximised. Read from the file
    // each time, so that every window finds what another wrote; an empty rect
    // when nothing (readable) is kept.
    struct WindowPlace {
        QRect rect;
        bool maximised = false;
    };
    WindowPlace windowPlace(const QString& window) const;
    bool setWindowPlace(const QString& window, const WindowPlace& place);
    // The windows' language (language): "de", "en", or empty to follow the
    // system's; --lang on the command line goes before it.
    const QString& language() const { return m_language; }
    bool setLanguage(const QString& code);

private:
    QString m_path;
    QString m_password;
    QString m_newPassword;
    QString m_contactMail;
    QString m_makerWebPage;
    QString m_awardWebPage;
    QString m_awardManagerAddress;
    int m_backupKeep = 0;
    bool m_backupAtExit = true;
    QString m_lastBackupQsos;
    QString m_language;

    // Writes one value to ruz.ini, keeping the file readable by its owner only.
    bool write(const QString& key, const QVariant& value);
};

}  // namespace ruz
