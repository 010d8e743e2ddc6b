#include "settings.h"

#include "backup.h"
#include "logbookfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace ruz {

namespace {
const QString passwordKey = QStringLiteral("database/password");
const QString newPasswordKey = QStringLiteral("database/newPassword");
const QString contactMailKey = QStringLiteral("links/contactMail");
const QString makerWebPageKey = QStringLiteral("links/makerWebPage");
const QString awardWebPageKey = QStringLiteral("links/awardWebPage");
const QString awardManagerKey = QStringLiteral("application/awardManagerAddress");
const QString backupKeepKey = QStringLiteral("backup/keep");
const QString backupAtExitKey = QStringLiteral("backup/atExit");
const QString lastBackupQsosKey = QStringLiteral("backup/lastQsos");
const QString windowsGroup = QStringLiteral("windows/");
const QString maximisedWord = QStringLiteral("maximised");
const QString languageKey = QStringLiteral("language");

// Addresses earlier versions wrote as defaults: examples, never a real place to write to.
QString withoutPlaceholder(const QString& address)
{
    const QString host = QUrl::fromUserInput(address.contains('@') ? address.section('@', 1) : address).host();
    return host == QLatin1String("example.org") || host.endsWith(QLatin1String(".example.org")) ? QString() : address;
}
}

Settings::Settings(const QString& folder, Missing missing)
{
    const QString path = settingsPath(folder);
    m_path = path;
    const bool existed = QFile::exists(path);
    if (!existed && missing == Missing::WriteDefaults && QFileInfo(folder).isWritable()) {
        // Made readable by its owner only before anything is written into it.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QSettings file(path, QSettings::IniFormat);
    m_password = file.value(passwordKey, defaultPassword).toString();
    m_newPassword = file.value(newPasswordKey).toString();
    m_contactMail = withoutPlaceholder(file.value(contactMailKey, defaultContactMail).toString().trimmed());
    m_makerWebPage = withoutPlaceholder(file.value(makerWebPageKey, defaultMakerWebPage).toString().trimmed());
    m_awardWebPage = file.value(awardWebPageKey, defaultAwardWebPage).toString();
    m_awardManagerAddress = file.value(awardManagerKey).toString();
    bool keepRead = false;
    const int keep = file.value(backupKeepKey, defaultDatedBackups).toInt(&keepRead);
    m_backupKeep = keepRead && keep >= 0 ? keep : defaultDatedBackups;
    m_backupAtExit = file.value(backupAtExitKey, true).toBool();
    m_lastBackupQsos = file.value(lastBackupQsosKey).toString();
    m_language = file.value(languageKey).toString().trimmed();
    if (!existed && missing == Missing::WriteDefaults && QFileInfo(folder).isWritable()) {
        file.setValue(passwordKey, m_password);
        file.setValue(contactMailKey, m_contactMail);
        file.setValue(makerWebPageKey, m_makerWebPage);
        file.setValue(awardWebPageKey, m_awardWebPage);
        file.setValue(awardManagerKey, m_awardManagerAddress);
        file.setValue(backupKeepKey, m_backupKeep);
        file.setValue(backupAtExitKey, m_backupAtExit);
        file.setValue(languageKey, m_language);
        file.sync();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

bool Settings::write(const QString& key, const QVariant& value)
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(key, value);
    file.sync();
    if (file.status() != QSettings::NoError)
        return false;
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);  // it holds the database password
    return true;
}

bool Settings::noteNewPassword(const QString& password)
{
    if (!write(newPasswordKey, password))
        return false;
    m_newPassword = password;
    return true;
}

bool Settings::takeNewPassword()
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(passwordKey, m_newPassword);
    file.remove(newPasswordKey);
    file.sync();  // one rewrite of the file: never the one without the other
    if (file.status() != QSettings::NoError)
        return false;
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    m_password = m_newPassword;
    m_newPassword.clear();
    return true;
}

bool Settings::dropNewPassword()
{
    QSettings file(m_path, QSettings::IniFormat);
    file.remove(newPasswordKey);
    file.sync();
    if (file.status() != QSettings::NoError)
        return false;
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
    QString text = QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    if (place.maximised)
        text += ' ' + maximisedWord;
    return write(windowsGroup + window, text);
}

bool Settings::setLanguage(const QString& code)
{
    if (!write(languageKey, code))
        return false;
    m_language = code;
    return true;
}

}  // namespace ruz
