// Draws the pictures the windows show and writes them as JPEG files:
//   drawpictures RESOURCES_DIR
// reads RESOURCES_DIR/data/germany-regions.geojson and writes into
// RESOURCES_DIR/pictures. The results are committed; run it again only to
// change them.

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTextStream>
#include <cmath>

namespace {

// A quiet paper-like texture: a soft gradient with fine grain and faint fibres.
QImage texture(int width, int height, QColor top, QColor bottom, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width * 0.3, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(seed);
    for (int i = 0; i < width * height / 6; ++i) {
        const int shade = random.bounded(2) ? 255 : 0;
        painter.setPen(QColor(shade, shade, shade, 10 + random.bounded(12)));
        painter.drawPoint(random.bounded(width), random.bounded(height));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        painter.setPen(QPen(QColor(255, 255, 255, 18), 1));
        const QPointF start(random.bounded(width), random.bounded(height));
        painter.drawLine(start, start + QPointF(random.bounded(80) - 40, random.bounded(30) - 15));
    }
    return image;
}

QPolygonF ring(const QJsonArray& coordinates)
{
    QPolygonF polygon;
    for (const QJsonValue& point : coordinates) {
        const QJsonArray pair = point.toArray();
        polygon << QPointF(pair[0].toDouble(), pair[1].toDouble());
    }
    return polygon;
}

QPainterPath countryOutline(const QString& geojsonPath)
{
    QFile file(geojsonPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QPainterPath path;
    const QJsonArray features = QJsonDocument::fromJson(file.readAll()).object()["features"].toArray();
    for (const QJsonValue& feature : features) {
        const QJsonObject object = feature.toObject();
        if (object["properties"].toObject()["kind"].toString() != "country")
            continue;
        const QJsonObject geometry = object["geometry"].toObject();
        for (const QJsonValue& polygon : geometry["coordinates"].toArray())
            path.addPolygon(ring(polygon.toArray()[0].toArray()));
    }
    return path;
}

// Germany in its own frame: longitude shrunk by the cosine of 51° north.
QImage mapPicture(const QPainterPath& outline, int width, int height)
{
    QImage image = texture(width, height, QColor(0xf4, 0xf1, 0xe6), QColor(0xe2, 0xdc, 0xc8), 7);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = outline.boundingRect();
    const double xScale = std::cos(51.0 * M_PI / 180.0);
    const double scale = std::min((width - 20) / (bounds.width() * xScale), (height - 20) / bounds.height());
    QTransform transform;
    transform.translate(width / 2.0, height / 2.0);
    transform.scale(scale * xScale, -scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath shape = transform.map(outline);
    painter.fillPath(shape, QColor(0xc9, 0xd8, 0xc0));
    painter.setPen(QPen(QColor(0x4a, 0x5d, 0x44), 1.4));
    painter.drawPath(shape);
    return image;
}

// A mast with a three-element beam and the waves it sends.
QImage antennaPicture(int width, int height)
{
    QImage image = texture(width, height, QColor(0xe8, 0xee, 0xf6), QColor(0xcf, 0xda, 0xea), 11);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF top(width * 0.40, height * 0.30);
    painter.setPen(QPen(QColor(0x33, 0x3d, 0x52), 3));
    painter.drawLine(top, QPointF(width * 0.40, height * 0.95));
    painter.setPen(QPen(QColor(0x33, 0x3d, 0x52), 2));
    painter.drawLine(QPointF(width * 0.12, height * 0.30), QPointF(width * 0.68, height * 0.30));
    for (double x : {0.18, 0.40, 0.62})
        painter.drawLine(QPointF(width * x, height * 0.22), QPointF(width * x, height * 0.38));
    painter.setPen(QPen(QColor(0xb0, 0x20, 0x20, 160), 2));
    for (int i = 1; i <= 3; ++i) {
        const double r = 14.0 * i;
        painter.drawArc(QRectF(width * 0.72 - r, height * 0.30 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    }
    return image;
}

bool save(const QImage& image, const QString& path)
{
    if (image.save(path, "JPG", 88))
        return true;
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: drawpictures RESOURCES_DIR\n";
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QPainterPath outline = countryOutline(resources + "/data/germany-regions.geojson");
    if (outline.isEmpty()) {
        QTextStream(stderr) << "no outline of Germany in the resources\n";
        return 1;
    }
    const bool ok = save(texture(640, 520, QColor(0xdd, 0xe6, 0xef), QColor(0xb9, 0xc8, 0xd8), 3),
                         resources + "/pictures/background.jpg")
                    && save(mapPicture(outline, 170, 220), resources + "/pictures/splash-map.jpg")
                    && save(antennaPicture(170, 220), resources + "/pictures/splash-antenna.jpg");
    return ok ? 0 : 1;
}
