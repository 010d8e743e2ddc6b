/*
 * Turns a name or enum value into a Qt resource path and returns what is stored there as a pixmap,
 * icon or string; a missing resource gives a null or empty result. shippedText asks for the
 * current language at each call, so a text fetched earlier does not follow a later change.
 */
#include "pictures.h"

#include "language.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

namespace ruz::ui {

QPixmap picture(Picture which)
{
    QString path;
    switch (which) {
    case Picture::Background: path = QStringLiteral(":/pictures/background.jpg"); break;
    case Picture::SplashMap: path = QStringLiteral(":/pictures/splash-map.jpg"); break;
    case Picture::SplashAntenna: path = QStringLiteral(":/pictures/splash-antenna.jpg"); break;
    case Picture::ProgramIcon: path = QStringLiteral(":/pictures/ruz.png"); break;
    }
    QPixmap pixmap;
    // The path is the cache key: repaints need not decode the file again while the entry stays
    // cached.
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

void paintBackground(QWidget& widget)
{
    QPainter painter(&widget);
    painter.drawPixmap(widget.rect(), picture(Picture::Background));
}

QIcon toolIcon(const QString& name)
{
    const QString path = QStringLiteral(":/pictures/icons/%1.png").arg(name);
    // A QIcon made from the name of a missing file is not null, so the file is looked for first.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QPixmap flagPicture(const QString& language)
{
    return QPixmap(QStringLiteral(":/pictures/flags/%1.png").arg(language));
}

QString shippedText(const QString& name)
{
    // A text shipped in German as well is shown in German when the windows speak it.
    const QString german = QStringLiteral(":/texts/%1.de.txt").arg(name);
    const bool inGerman = currentLanguage() == Language::German && QFile::exists(german);
    QFile file(inGerman ? german : QStringLiteral(":/texts/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace ruz::ui
