/*
 * Loads a logbook's settings from its INI file into members once, at construction. The setters
 * write a change to the file first and update the member only when that worked, so a failed write
 * leaves the old value in memory. Window places are the exception: they go to and from the file on
 * each call. The database password lives either in the file or in the desktop keyring. Changing it
 * takes two steps, noteNewPassword() and then takeNewPassword() or dropNewPassword(), and the note
 * stays on disk in between, so a Settings object built later finds the unfinished change.
 */
#include "settings.h"

#include "backup.h"
#include "db/dberror.h"
#include "logbookfiles.h"

#include <QCoreApplication>
#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace ruz {

namespace {
const QString passwordKey = QStringLiteral("database/password");
const QString newPasswordKey = QStringLiteral("database/newPassword");
const QString passwordStoreKey = QStringLiteral("database/passwordStore");
const QString newPasswordStoreKey = QStringLiteral("database/newPasswordStore");
const QString keyringWord = QStringLiteral("keyring");
const QString iniWord = QStringLiteral("ini");
const QString contactMailKey = QStringLiteral("links/contactMail");
const QString makerWebPageKey = QStringLiteral("links/makerWebPage");
const QString awardWebPageKey = QStringLiteral("links/awardWebPage");
const QString awardManagerKey = QStringLiteral("application/awardManagerAddress");
const QString backupKeepKey = QStringLiteral("backup/keep");
const QString backupAtExitKey = QStringLiteral("backup/atExit");
const QString lastBackupQsosKey = QStringLiteral("backup/lastQsos");
// Ends in the slash because a window's name is appended to it: with "main" the key becomes
// windows/main.
const QString windowsGroup = QStringLiteral("windows/");
const QString maximisedWord = QStringLiteral("maximised");
const QString languageKey = QStringLiteral("language");
const QString confirmedByKey = QStringLiteral("adif/confirmedBy");

// Addresses earlier versions wrote as defaults: examples, never a real place to write to.
QString withoutPlaceholder(const QString& address)
{
    const QString host = QUrl::fromUserInput(address.contains('@') ? address.section('@', 1) : address).host();
    return host == QLatin1String("example.org") || host.endsWith(QLatin1String(".example.org")) ? QString() : address;
}

PasswordPlace placeNamed(const QString& word)
{
    // Only the keyring word, in any case and with blanks around it, selects the keyring. A
    // missing, empty or unknown word means ruz.ini.
    return word.trimmed().compare(keyringWord, Qt::CaseInsensitive) == 0 ? PasswordPlace::Keyring : PasswordPlace::Ini;
}

QString nameOf(PasswordPlace place)
{
    return place == PasswordPlace::Keyring ? keyringWord : iniWord;
}

// A secret of the logbook from the keyring; never from anywhere else.
QString fromKeyring(const QString& folder, const QString& key)
{
    const QString shownFolder = QDir::toNativeSeparators(folder);
    PasswordStore* keyring = desktopKeyring();
    if (!keyring)
        throw db::DbError(db::DbError::Kind::Io,
                          QCoreApplication::translate(
                              "ruz::Settings", "The password of the logbook in %1 is kept in the desktop keyring, "
                                               "but this program was built without one. The logbook is not opened.")
                              .arg(shownFolder));
    // A reading can fail in two ways that need different advice: the keyring was not reached, or
    // it answered but holds nothing under this key. Both throw instead of falling back to
    // defaultPassword or to the file.
    const PasswordStore::Reading reading = keyring->read(key);
    if (!reading.reached)
        throw db::DbError(db::DbError::Kind::Io,
                          QCoreApplication::translate(
                              "ruz::Settings", "The password of the logbook in %1 is kept in the desktop keyring, "
                                               "which does not answer (%2). The logbook is not opened: "
                                               "unlock the keyring and try again, or keep the password in "
                                               "ruz.ini with: ruzdb password %1 --ini")
                              .arg(shownFolder, reading.why));
    if (!reading.password)
        throw db::DbError(db::DbError::Kind::Io,
                          QCoreApplication::translate("ruz::Settings",
                                                      "The desktop keyring holds no password for the logbook in %1. "
                                                      "The logbook is not opened.")
                              .arg(shownFolder));
    return *reading.password;
}
}

Settings::Settings(const QString& folder, Missing missing)
{
    const QString path = settingsPath(folder);
    m_folder = folder;
    m_path = path;
    // Remembered before the file is created below; asked again later, QFile::exists() would say
    // yes and the defaults would not be written.
    const bool existed = QFile::exists(path);
    if (!existed && missing == Missing::WriteDefaults && QFileInfo(folder).isWritable()) {
        // Made readable by its owner only before anything is written into it.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QSettings file(path, QSettings::IniFormat);
    m_passwordPlace = placeNamed(file.value(passwordStoreKey).toString());
    // With the keyring chosen, m_password stays unset, and password() fetches it on first use.
    // Constructing Settings therefore never asks the keyring and cannot fail because of it.
    if (m_passwordPlace == PasswordPlace::Ini)
        m_password = file.value(passwordKey, defaultPassword).toString();
    m_newPassword = file.value(newPasswordKey).toString();
    // The store key decides whether a change is noted and where. A non-empty new password without
    // that key still counts as a note in ruz.ini; with neither, m_newPasswordPlace stays unset.
    if (file.contains(newPasswordStoreKey))
        m_newPasswordPlace = placeNamed(file.value(newPasswordStoreKey).toString());
    else if (!m_newPassword.isEmpty())
        m_newPasswordPlace = PasswordPlace::Ini;
    m_contactMail = withoutPlaceholder(file.value(contactMailKey, defaultContactMail).toString().trimmed());
    m_makerWebPage = withoutPlaceholder(file.value(makerWebPageKey, defaultMakerWebPage).toString().trimmed());
    m_awardWebPage = file.value(awardWebPageKey, defaultAwardWebPage).toString();
    m_awardManagerAddress = file.value(awardManagerKey).toString();
    bool keepRead = false;
    const int keep = file.value(backupKeepKey, defaultDatedBackups).toInt(&keepRead);
    // Zero is a valid count and is kept; a negative number or a text that is no number, such as
    // "-3" or "many", gives defaultDatedBackups.
    m_backupKeep = keepRead && keep >= 0 ? keep : defaultDatedBackups;
    m_backupAtExit = file.value(backupAtExitKey, true).toBool();
    m_lastBackupQsos = file.value(lastBackupQsosKey).toString();
    m_language = file.value(languageKey).toString().trimmed();
    // QSettings reads a text with commas as a list.
    const QVariant confirmedBy = file.value(confirmedByKey);
    // An unquoted "qsl, dcl" arrives as a list of two and a quoted one as a single text; joining
    // with commas brings both to the same form before it is parsed.
    m_countedConfirmations =
        confirmationSourcesOf(confirmedBy.toStringList().join(u',')).value_or(defaultCountedConfirmations);
    if (!existed && missing == Missing::WriteDefaults && QFileInfo(folder).isWritable()) {
        // m_password is certain to be set here: with no file there was no store key, so the place
        // is Ini and the default password was taken above.
        file.setValue(passwordKey, *m_password);
        file.setValue(contactMailKey, m_contactMail);
        file.setValue(makerWebPageKey, m_makerWebPage);
        file.setValue(awardWebPageKey, m_awardWebPage);
        file.setValue(awardManagerKey, m_awardManagerAddress);
        file.setValue(backupKeepKey, m_backupKeep);
        file.setValue(backupAtExitKey, m_backupAtExit);
        file.setValue(languageKey, m_language);
        file.sync();
        // Set once more after the sync, because QSettings may put a newly written file in the
        // place of the one prepared above.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

bool Settings::write(const QString& key, const QVariant& value)
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(key, value);
    // QSettings holds changes back, so a file that cannot be written shows in status() only after
    // the sync.
    file.sync();
    if (file.status() != QSettings::NoError)
        return false;
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);  // it holds the database password
    return true;
}

const QString& Settings::password() const
{
    // Asks the keyring once and keeps the answer. If fromKeyring() throws, m_password stays unset
    // and the next call tries again.
    if (!m_password)
        m_password = fromKeyring(m_folder, keyringPasswordKey(m_folder));
    return *m_password;
}

QString Settings::newPassword() const
{
    if (!m_newPasswordPlace)
        return {};
    // Unlike password(), this does not keep what the keyring returns: each call reads it again and
    // may throw.
    return *m_newPasswordPlace == PasswordPlace::Keyring ? fromKeyring(m_folder, keyringNewPasswordKey(m_folder))
                                                         : m_newPassword;
}

bool Settings::noteNewPassword(const QString& password, std::optional<PasswordPlace> place)
{
    // Without an explicit place the new password goes where the current one is. Naming the other
    // place is how a password moves between ruz.ini and the keyring.
    const PasswordPlace target = place.value_or(m_passwordPlace);
    QSettings file(m_path, QSettings::IniFormat);
    if (target == PasswordPlace::Keyring) {
        // The note goes where the password goes: never in the clear.
        QString why;
        // The keyring comes before ruz.ini, so when it refuses, the file has not been touched and
        // names no note that does not exist.
        if (!desktopKeyring() || !desktopKeyring()->write(keyringNewPasswordKey(m_folder), password, why))
            return false;
        // Clears a new password that an earlier note may have left in the file.
        file.remove(newPasswordKey);
    } else {
        file.setValue(newPasswordKey, password);
    }
    file.setValue(newPasswordStoreKey, nameOf(target));
    file.sync();
    if (file.status() != QSettings::NoError)
        return false;
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    m_newPasswordPlace = target;
    // The member mirrors only what ruz.ini holds; for a keyring note it stays empty, and
    // newPassword() reads the keyring instead.
    m_newPassword = target == PasswordPlace::Ini ? password : QString();
    return true;
}

bool Settings::takeNewPassword()
{
    const PasswordPlace target = m_newPasswordPlace.value_or(m_passwordPlace);
    // Expects a noted change, since the text is stored as it comes and is empty when nothing is
    // noted. It is read before anything is written, so a keyring that throws here leaves both
    // places as they were.
    const QString password = newPassword();
    PasswordStore* keyring = desktopKeyring();
    QString why;
    // The password must be in the keyring before ruz.ini names the keyring as its place. Otherwise
    // a stop between the two steps would leave the file pointing at a password that is not there.
    if (target == PasswordPlace::Keyring && (!keyring || !keyring->write(keyringPasswordKey(m_folder), password, why)))
        return false;
    QSettings file(m_path, QSettings::IniFormat);
    if (target == PasswordPlace::Keyring) {
        file.setValue(passwordStoreKey, keyringWord);
        file.remove(passwordKey);
    } else {
        file.remove(passwordStoreKey);  // ruz.ini, as ever
        file.setValue(passwordKey, password);
    }
    file.remove(newPasswordKey);
    file.remove(newPasswordStoreKey);
    file.sync();  // one rewrite of the file: never the one without the other
    if (file.status() != QSettings::NoError)
        return false;
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    // Secrets no longer needed leave the keyring; one that stays behind there is
    // no password in the clear, and a later change writes over it.
    if (keyring && target == PasswordPlace::Keyring)
        keyring->remove(keyringNewPasswordKey(m_folder), why);
    else if (keyring && m_passwordPlace == PasswordPlace::Keyring) {
        // The password moved from the keyring to ruz.ini, so the old entry goes. This waits until
        // the file is synced, because until then that entry may be the only copy of the password
        // in use.
        keyring->remove(keyringPasswordKey(m_folder), why);
        keyring->remove(keyringNewPasswordKey(m_folder), why);  // a note an earlier try left there
    }
    m_passwordPlace = target;
    m_password = password;
    m_newPasswordPlace.reset();
    m_newPassword.clear();
    return true;
}

bool Settings::dropNewPassword()
{
    QSettings file(m_path, QSettings::IniFormat);
    file.remove(newPasswordKey);
    file.remove(newPasswordStoreKey);
    file.sync();
    if (file.status() != QSettings::NoError)
        return false;
    QString why;
    // Runs after ruz.ini has dropped the note, so the file never names a removed entry. The place
    // must be read before the reset below, and the outcome of the removal does not change the
    // result.
    if (m_newPasswordPlace == PasswordPlace::Keyring && desktopKeyring())
        desktopKeyring()->remove(keyringNewPasswordKey(m_folder), why);
    m_newPasswordPlace.reset();
    m_newPassword.clear();
    return true;
}

bool Settings::setAwardManagerAddress(const QString& address)
{
    if (!write(awardManagerKey, address))
        return false;
    m_awardManagerAddress = address;
    return true;
}

bool Settings::setBackupAtExit(bool on)
{
    if (!write(backupAtExitKey, on))
        return false;
    m_backupAtExit = on;
    return true;
}

bool Settings::setLastBackupQsos(const QString& digest)
{
    if (!write(lastBackupQsosKey, digest))
        return false;
    m_lastBackupQsos = digest;
    return true;
}

Settings::WindowPlace Settings::windowPlace(const QString& window) const
{
    const QStringList words =
        QSettings(m_path, QSettings::IniFormat).value(windowsGroup + window).toString().split(' ', Qt::SkipEmptyParts);
    // Fewer than four words, or one of the first four that is no number, gives an empty rect and
    // not maximised. "10 20 800 600 maximised" gives a rect at 10, 20 of size 800 by 600 with the
    // flag set.
    if (words.size() < 4)
        return {};
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool read = false;
        numbers[i] = words[i].toInt(&read);
        if (!read)
            return {};
    }
    return {QRect(numbers[0], numbers[1], numbers[2], numbers[3]), words.size() > 4 && words[4] == maximisedWord};
}

bool Settings::setWindowPlace(const QString& window, const WindowPlace& place)
{
    const QRect& r = place.rect;
    // The order must match windowPlace(): left, top, width, height, then the optional word.
    QString text = QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    if (place.maximised)
        text += ' ' + maximisedWord;
    return write(windowsGroup + window, text);
}

bool Settings::setCountedConfirmations(ConfirmationSources sources)
{
    // Stored as a list, the form in which QSettings returns an unquoted text with commas; the
    // constructor joins it again with the same comma.
    if (!write(confirmedByKey, confirmationSourcesText(sources).split(u',')))
        return false;
    m_countedConfirmations = sources;
    return true;
}

bool Settings::setLanguage(const QString& code)
{
    if (!write(languageKey, code))
        return false;
    m_language = code;
    return true;
}

}  // namespace ruz
