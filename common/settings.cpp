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

Settings::Settings(const QString& folder, Missing missing)
{
    const QString path = settingsPath(folder);
    const bool existed = QFile::exists(path);
    if (!existed && missing == Missing::WriteDefaults && QFileInfo(folder).isWritable()) {
        // Made readable by its owner only before anything is written into it.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QSettings file(path, QSettings::IniFormat);
    m_password = file.value(passwordKey, defaultPassword).toString();
    m_contactMail = file.value(contactMailKey, defaultContactMail).toString();
    m_makerWebPage = file.value(makerWebPageKey, defaultMakerWebPage).toString();
    m_awardWebPage = file.value(awardWebPageKey, defaultAwardWebPage).toString();
    if (!existed && missing == Missing::WriteDefaults && QFileInfo(folder).isWritable()) {
        file.setValue(passwordKey, m_password);
        file.setValue(contactMailKey, m_contactMail);
        file.setValue(makerWebPageKey, m_makerWebPage);
        file.setValue(awardWebPageKey, m_awardWebPage);
        file.sync();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

}  // namespace ruz
