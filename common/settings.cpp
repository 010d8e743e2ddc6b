#include "settings.h"

#include "logbookfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace ruz {

namespace {
const QString passwordKey = QStringLiteral("database/password");
const QString contactMailKey = QStringLiteral("links/contactMail");
const QString makerWebPageKey = QStringLiteral("links/makerWebPage");
const QString awardWebPageKey = QStringLiteral("links/awardWebPage");
}

Settings::Settings(const QString& folder)
{
    const QString path = settingsPath(folder);
    const bool existed = QFile::exists(path);
    QSettings file(path, QSettings::IniFormat);
    m_password = file.value(passwordKey, defaultPassword).toString();
    m_contactMail = file.value(contactMailKey, defaultContactMail).toString();
    m_makerWebPage = file.value(makerWebPageKey, defaultMakerWebPage).toString();
    m_awardWebPage = file.value(awardWebPageKey, defaultAwardWebPage).toString();
    if (!existed && QFileInfo(folder).isWritable()) {
        file.setValue(passwordKey, m_password);
        file.setValue(contactMailKey, m_contactMail);
        file.setValue(makerWebPageKey, m_makerWebPage);
        file.setValue(awardWebPageKey, m_awardWebPage);
        file.sync();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

}  // namespace ruz
