#include "settings.h"

#include "logbookfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace ruz {

namespace {
const QString passwordKey = QStringLiteral("database/password");
}

Settings::Settings(const QString& folder)
{
    const QString path = settingsPath(folder);
    const bool existed = QFile::exists(path);
    QSettings file(path, QSettings::IniFormat);
    m_password = file.value(passwordKey, defaultPassword).toString();
    if (!existed && QFileInfo(folder).isWritable()) {
        file.setValue(passwordKey, m_password);
        file.sync();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

}  // namespace ruz
