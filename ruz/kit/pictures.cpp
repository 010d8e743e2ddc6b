#include "pictures.h"

#include <QFile>
#include <QPainter>
#include <QWidget>
#include <QPixmapCache>

namespace ruz::ui {

QPixmap picture(Picture which)
{
    QString path;
    switch (which) {
    case Picture::Background: path = QStringLiteral(":/pictures/background.jpg"); break;
    case Picture::SplashMap: path = QStringLiteral(":/pictures/splash-map.jpg"); break;
    case Picture::SplashAntenna: path = QStringLiteral(":/pictures/splash-antenna.jpg"); break;
    }
    QPixmap pixmap;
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
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace ruz::ui
