#pragma once
// The settings shared by ruz, tablemend and ruzdb: an INI file beside log.mdb.

#include "confirmations.h"
#include "passwordstore.h"

#include <QRect>
#include <QString>
#include <QVariant>
#include <optional>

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

    // Where the password is kept (database/passwordStore: "ini", the
    // default, or "keyring"). In the keyring, ruz.ini holds no password.
    PasswordPlace passwordPlace() const { return m_passwordPlace; }
    // The database password. From the keyring it is read when first asked
    // for; a keyring that does not answer or holds none throws DbError (Io)
    // saying so: the password is then read from nowhere else.
    const QString& password() const;
    // A change of the password under way (passwordchange.h): the new password
    // noted beside the old one, in ruz.ini (database/newPassword) or, when it
    // goes to the keyring, there (database/newPasswordStore says which).
    bool passwordChangeNoted() const { return m_newPasswordPlace.has_value(); }
    // Empty when none is noted; throws DbError like password().
    QString newPassword() const;
    // False when ruz.ini or the keyring cannot be written.
    bool noteNewPassword(const QString& password, std::optional<PasswordPlace> place = std::nullopt);
    // The noted password becomes the password in the noted place, and the
    // note goes, in one write of ruz.ini (the keyring is written before it);
    // then the place left lets the password go.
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

    // Which confirmations make an imported QSO confirmed (adif/confirmedBy:
    // "qsl, dcl, lotw, eqsl-ag"; paper cards and the DCL unless set; a text
    // that names none of them counts as not set).
    ConfirmationSources countedConfirmations() const { return m_countedConfirmations; }
    bool setCountedConfirmations(ConfirmationSources sources);

private:
    QString m_folder;
    QString m_path;
    PasswordPlace m_passwordPlace = PasswordPlace::Ini;
    mutable std::optional<QString> m_password;  // from the keyring once read
    std::optional<PasswordPlace> m_newPasswordPlace;
    QString m_newPassword;  // noted in ruz.ini
    QString m_contactMail;
    QString m_makerWebPage;
    QString m_awardWebPage;
    QString m_awardManagerAddress;
    int m_backupKeep = 0;
    bool m_backupAtExit = true;
    QString m_lastBackupQsos;
    QString m_language;
    ConfirmationSources m_countedConfirmations = defaultCountedConfirmations;

    // Writes one value to ruz.ini, keeping the file readable by its owner only.
    bool write(const QString& key, const QVariant& value);
};

}  // namespace ruz
