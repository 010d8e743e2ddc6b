// Draws the pictures the windows show and writes them as JPEG files, and the
// tool-bar icons and the language flags as PNG files:
//   drawpictures RESOURCES_DIR
// reads RESOURCES_DIR/data/germany-regions.geojson and writes into
// RESOURCES_DIR/pictures, RESOURCES_DIR/pictures/icons and
// RESOURCES_DIR/pictures/flags. The results are committed; run it again only
// to change them.

#include "geojson.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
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

// The program's icon: Germany's outline on a blue tile, with the waves of a station.
QImage programIcon(const QPainterPath& outline, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, 0, size);
    tile.setColorAt(0, QColor(0x2f, 0x5d, 0x9a));
    tile.setColorAt(1, QColor(0x1b, 0x3a, 0x66));
    painter.setBrush(tile);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    const QRectF bounds = outline.boundingRect();
    const double xScale = std::cos(51.0 * M_PI / 180.0);
    const double scale = (size * 0.78) / bounds.height();
    QTransform transform;
    transform.translate(size * 0.44, size / 2.0);
    transform.scale(scale * xScale, -scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    painter.fillPath(transform.map(outline), QColor(0xf2, 0xf5, 0xea));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xff, 0xce, 0x00), size / 22.0, Qt::SolidLine, Qt::RoundCap));
    const QPointF source(size * 0.62, size * 0.36);
    for (int wave = 1; wave <= 3; ++wave) {
        const double radius = size * 0.08 * wave;
        painter.drawArc(QRectF(source.x() - radius, source.y() - radius, 2 * radius, 2 * radius), -40 * 16, 80 * 16);
    }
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

// ---- Tool-bar icons ------------------------------------------------------
// Drawn on a 48x48 grid with a transparent background. They are shown at
// about 20x20, so every shape is bold, outlined in one dark slate and
// coloured with one accent per family of commands.

namespace icon {

constexpr int Size = 48;
constexpr double Line = 3.0;  // the outline width, about 1.25 px at 20x20

const QColor Slate(0x2b, 0x35, 0x44);
const QColor Paper(0xfb, 0xfc, 0xfd);
const QColor Mist(0xc9, 0xd3, 0xdf);  // grey surfaces: shutters, drives
const QColor Green(0x2f, 0x9e, 0x44);  // adding
const QColor Red(0xd9, 0x34, 0x2b);  // removing, leaving
const QColor Blue(0x2f, 0x72, 0xd6);  // editing and files
const QColor Teal(0x17, 0x9a, 0x8c);  // the DOK tables and figures
const QColor Gold(0xe8, 0xa3, 0x17);  // the award
const QColor Violet(0x7b, 0x52, 0xc7);  // the operator
const QColor Wood(0xb9, 0x75, 0x3c);  // the door

QPen outline(double width = Line)
{
    return QPen(Slate, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills a shape with a colour and draws its slate outline.
void filled(QPainter& p, const QPainterPath& shape, const QColor& fill)
{
    p.setPen(outline());
    p.setBrush(fill);
    p.drawPath(shape);
}

void filledRect(QPainter& p, const QRectF& rect, const QColor& fill, double radius = 2.0)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    filled(p, path, fill);
}

// A thick line of colour with a slate rim, united with an extra shape: the
// shaft of an arrow together with its head.
void ribbon(QPainter& p, const QPainterPath& centre, double width, const QColor& fill, const QPainterPath& extra = {})
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    filled(p, stroker.createStroke(centre).united(extra).simplified(), fill);
}

// Slate lines of text on a page.
void textLines(QPainter& p, double left, double top, const QList<double>& widths, double step = 6.0)
{
    p.setPen(QPen(Slate, 2.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < widths.size(); ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(left + widths[i], top + i * step));
}

// A sheet of paper with a dog-ear in its upper right corner.
void sheet(QPainter& p, const QRectF& r)
{
    const double ear = r.width() * 0.34;
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - ear, r.top());
    page.lineTo(r.right(), r.top() + ear);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    filled(p, page, Paper);
    QPainterPath fold;
    fold.moveTo(r.right() - ear, r.top());
    fold.lineTo(r.right() - ear, r.top() + ear);
    fold.lineTo(r.right(), r.top() + ear);
    p.setBrush(Qt::NoBrush);
    p.drawPath(fold);
}

// The sheet the QSO commands share, with room for a badge at the lower right.
void qsoSheet(QPainter& p)
{
    sheet(p, QRectF(6, 3, 28, 40));
    textLines(p, 11, 18, {10, 14, 8});
}

// A round badge with a white sign in it: a plus, or a cross when turned.
void badge(QPainter& p, const QColor& colour, double turn)
{
    const QPointF centre(34.5, 34.5);
    QPainterPath disc;
    disc.addEllipse(centre, 11.5, 11.5);
    filled(p, disc, colour);
    p.save();
    p.translate(centre);
    p.rotate(turn);
    p.setPen(QPen(Qt::white, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-5.5, 0), QPointF(5.5, 0));
    p.drawLine(QPointF(0, -5.5), QPointF(0, 5.5));
    p.restore();
}

// A triangular arrow head with its tip at 'tip', pointing along 'direction'.
QPainterPath arrowHead(QPointF tip, QPointF direction, double length, double halfWidth)
{
    const double norm = std::hypot(direction.x(), direction.y());
    const QPointF d = direction / norm;
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * length;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + n * halfWidth);
    head.lineTo(base - n * halfWidth);
    head.closeSubpath();
    return head;
}

// A straight arrow from 'from' to 'to', the head at 'to'.
void straightArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    const double head = 11.0;
    const QPointF d = to - from;
    const QPointF shaftEnd = to - d / std::hypot(d.x(), d.y()) * (head - 1);
    QPainterPath shaft;
    shaft.moveTo(from);
    shaft.lineTo(shaftEnd);
    ribbon(p, shaft, 7.0, colour, arrowHead(to, d, head, 9.0));
}

// A drive: a flat box with a slot and a lamp. An arrow goes in or comes out.
void drive(QPainter& p, bool in)
{
    if (!in)
        straightArrow(p, QPointF(24, 32), QPointF(24, 3), Blue);
    QPainterPath box;
    box.addRoundedRect(QRectF(4, 28, 40, 16), 3, 3);
    filled(p, box, Mist);
    p.setPen(QPen(Slate, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 36), QPointF(26, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(in ? Green : Blue);
    p.drawEllipse(QPointF(36, 36), 3, 3);
    if (in)
        straightArrow(p, QPointF(24, 3), QPointF(24, 32), Blue);
}

}  // namespace icon

// ---- The commands --------------------------------------------------------

void drawNew(QPainter& p)
{
    icon::qsoSheet(p);
    icon::badge(p, icon::Green, 0);
}

void drawDelete(QPainter& p)
{
    icon::qsoSheet(p);
    icon::badge(p, icon::Red, 45);
}

void drawModify(QPainter& p)
{
    using namespace icon;
    sheet(p, QRectF(6, 3, 28, 40));
    textLines(p, 11, 18, {10, 14, 8, 12});
    // A pencil lying from the upper right down to the lower left, tip down.
    p.save();
    p.translate(27, 27);
    p.rotate(45);
    QPainterPath body;
    body.addRect(QRectF(-4.5, -20, 9, 21));
    filled(p, body, Blue);
    QPainterPath wood;
    wood.moveTo(-4.5, 1);
    wood.lineTo(4.5, 1);
    wood.lineTo(0, 13);
    wood.closeSubpath();
    filled(p, wood, Paper);
    QPainterPath lead;
    lead.moveTo(-1.7, 8.5);
    lead.lineTo(1.7, 8.5);
    lead.lineTo(0, 13);
    lead.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Slate);
    p.drawPath(lead);
    p.restore();
}

void drawSave(QPainter& p)
{
    using namespace icon;
    // A floppy disk: blue shell, grey shutter at the top, white label below.
    QPainterPath shell;
    shell.moveTo(5, 7);
    shell.quadTo(5, 5, 7, 5);
    shell.lineTo(36, 5);
    shell.lineTo(43, 12);
    shell.lineTo(43, 41);
    shell.quadTo(43, 43, 41, 43);
    shell.lineTo(7, 43);
    shell.quadTo(5, 43, 5, 41);
    shell.closeSubpath();
    filled(p, shell, Blue);
    filledRect(p, QRectF(14, 5, 19, 12), Mist, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(Slate);
    p.drawRect(QRectF(26, 8, 4, 6));
    filledRect(p, QRectF(11, 25, 26, 18), Paper, 1.5);
    textLines(p, 15, 31, {18, 12});
}

void drawManagement(QPainter& p)
{
    using namespace icon;
    // A table of DOKs: a coloured head row, a narrow key column, three rows.
    QPainterPath table;
    table.addRoundedRect(QRectF(4, 7, 40, 34), 3, 3);
    filled(p, table, Paper);
    p.save();
    p.setClipPath(table);
    p.fillRect(QRectF(4, 7, 40, 10), Teal);
    p.restore();
    p.setPen(QPen(Slate, 2.4, Qt::SolidLine, Qt::FlatCap));
    for (double y : {17.0, 25.0, 33.0})
        p.drawLine(QPointF(4, y), QPointF(44, y));
    p.drawLine(QPointF(17, 17), QPointF(17, 41));
    p.setPen(outline());
    p.setBrush(Qt::NoBrush);
    p.drawPath(table);
}

void drawRequest(QPainter& p)
{
    using namespace icon;
    // A certificate with a seal and two ribbon ends hanging from it.
    filledRect(p, QRectF(3, 5, 42, 29), Paper, 1.5);
    textLines(p, 9, 13, {30});
    textLines(p, 9, 21, {14});
    const QPointF seal(34, 30);
    for (double side : {-1.0, 1.0}) {
        QPainterPath tail;
        tail.moveTo(seal + QPointF(side * 1.5, 0));
        tail.lineTo(seal + QPointF(side * 9, 0));
        tail.lineTo(seal + QPointF(side * 9, 16));
        tail.lineTo(seal + QPointF(side * 5.25, 12.5));
        tail.lineTo(seal + QPointF(side * 1.5, 16));
        tail.closeSubpath();
        filled(p, tail, Red);
    }
    QPainterPath disc;
    disc.addEllipse(seal, 10.5, 10.5);
    filled(p, disc, Gold);
    p.setPen(QPen(Paper, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(seal, 5, 5);
}

void drawRules(QPainter& p)
{
    using namespace icon;
    // An open book: a gold cover showing under two curved pages.
    QPainterPath cover;
    cover.moveTo(3, 12);
    cover.lineTo(3, 42);
    cover.lineTo(21, 42);
    cover.quadTo(24, 45, 27, 42);
    cover.lineTo(45, 42);
    cover.lineTo(45, 12);
    cover.closeSubpath();
    filled(p, cover, Gold);
    for (double side : {-1.0, 1.0}) {
        QPainterPath page;
        page.moveTo(24, 12);
        page.quadTo(24 + side * 10, 5, 24 + side * 18, 8);
        page.lineTo(24 + side * 18, 38);
        page.quadTo(24 + side * 10, 35, 24, 41);
        page.closeSubpath();
        filled(p, page, Paper);
        p.setPen(QPen(Slate, 2.6, Qt::SolidLine, Qt::RoundCap));
        for (double y : {18.0, 27.0})
            p.drawLine(QPointF(24 + side * 5, y), QPointF(24 + side * 14, y - 2));
    }
}

void drawRefresh(QPainter& p)
{
    using namespace icon;
    // Two arrows chasing each other round a circle.
    const QPointF c(24, 24);
    const double r = 16;
    for (double start : {20.0, 200.0}) {
        const double sweep = 125;
        QPainterPath arc;
        arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start);
        arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, sweep);
        const double end = (start + sweep) * M_PI / 180;
        const QPointF at = c + QPointF(r * std::cos(end), -r * std::sin(end));
        // The head follows the curve a little: it points along the tangent
        // of the circle halfway along its own length.
        const double bend = end + 20 * M_PI / 180;
        const QPointF tangent(-std::sin(bend), -std::cos(bend));
        ribbon(p, arc, 6.5, Teal, arrowHead(at + tangent * 10, tangent, 10, 8.5));
    }
}

void drawSummary(QPainter& p)
{
    using namespace icon;
    // Three bars over a base line.
    const double base = 42;
    const double heights[] = {14, 30, 21};
    for (int i = 0; i < 3; ++i)
        filledRect(p, QRectF(8 + i * 12, base - heights[i], 9, heights[i]), Teal, 1);
    p.setPen(outline(3.4));
    p.drawLine(QPointF(4, base), QPointF(44, base));
    p.drawLine(QPointF(4, base), QPointF(4, 5));
}

void drawUserData(QPainter& p)
{
    using namespace icon;
    // Head and shoulders.
    QPainterPath shoulders;
    shoulders.moveTo(6, 44);
    shoulders.cubicTo(6, 30, 14, 26, 24, 26);
    shoulders.cubicTo(34, 26, 42, 30, 42, 44);
    shoulders.closeSubpath();
    filled(p, shoulders, Violet);
    QPainterPath head;
    head.addEllipse(QPointF(24, 15), 10, 10);
    filled(p, head, Violet.lighter(150));
}

void drawBackup(QPainter& p)
{
    icon::drive(p, true);
}

void drawRestore(QPainter& p)
{
    icon::drive(p, false);
}

void drawExit(QPainter& p)
{
    using namespace icon;
    // A door frame, the door swung open into the room, an arrow leaving.
    filledRect(p, QRectF(5, 3, 24, 40), Slate, 1);
    QPainterPath door;
    door.moveTo(5, 3);
    door.lineTo(18, 7);
    door.lineTo(18, 45.5);
    door.lineTo(5, 43);
    door.closeSubpath();
    filled(p, door, Wood);
    p.setPen(Qt::NoPen);
    p.setBrush(Slate);
    p.drawEllipse(QPointF(14.5, 25), 1.8, 1.8);
    straightArrow(p, QPointF(22, 24), QPointF(45.5, 24), Red);
}

struct Icon {
    const char* file;
    void (*draw)(QPainter&);
};

const Icon icons[] = {
    {"new.png", drawNew},           {"modify.png", drawModify},         {"delete.png", drawDelete},
    {"save.png", drawSave},         {"management.png", drawManagement}, {"request.png", drawRequest},
    {"rules.png", drawRules},       {"refresh.png", drawRefresh},       {"summary.png", drawSummary},
    {"userdata.png", drawUserData}, {"backup.png", drawBackup},         {"restore.png", drawRestore},
    {"exit.png", drawExit},
};

bool saveIcons(const QString& directory)
{
    QDir().mkpath(directory);
    for (const Icon& entry : icons) {
        QImage image(icon::Size, icon::Size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        entry.draw(painter);
        painter.end();
        const QString path = directory + "/" + entry.file;
        if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return false;
        }
    }
    return true;
}

// ------------------------------------------------------------------ flags
// The national flags of the rules window's five languages, in their official
// colours; the Spanish one is the civil flag, without the coat of arms.
namespace flag {

void stripes(QPainter& painter, const QRectF& area, Qt::Orientation direction, const QList<QColor>& colours,
             const QList<double>& shares)
{
    double total = 0;
    for (double share : shares)
        total += share;
    double at = 0;
    for (int i = 0; i < colours.size(); ++i) {
        const double size = shares[i] / total;
        const QRectF part = direction == Qt::Vertical ? QRectF(area.left() + at * area.width(), area.top(),
                                                               size * area.width(), area.height())
                                                      : QRectF(area.left(), area.top() + at * area.height(),
                                                               area.width(), size * area.height());
        painter.fillRect(part, colours[i]);
        at += size;
    }
}

void italy(QPainter& p, const QRectF& r)
{
    stripes(p, r, Qt::Vertical, {QColor(0x00, 0x92, 0x46), Qt::white, QColor(0xce, 0x2b, 0x37)}, {1, 1, 1});
}

void france(QPainter& p, const QRectF& r)
{
    stripes(p, r, Qt::Vertical, {QColor(0x00, 0x55, 0xa4), Qt::white, QColor(0xef, 0x41, 0x35)}, {1, 1, 1});
}

void germany(QPainter& p, const QRectF& r)
{
    stripes(p, r, Qt::Horizontal, {Qt::black, QColor(0xdd, 0x00, 0x00), QColor(0xff, 0xce, 0x00)}, {1, 1, 1});
}

void spain(QPainter& p, const QRectF& r)
{
    const QColor red(0xaa, 0x15, 0x1b);
    stripes(p, r, Qt::Horizontal, {red, QColor(0xf1, 0xbf, 0x00), red}, {1, 2, 1});
}

// The Union Flag, drawn on a 60 x 30 grid and stretched to the picture.
void unitedKingdom(QPainter& p, const QRectF& r)
{
    const QColor blue(0x01, 0x21, 0x69), red(0xc8, 0x10, 0x2e);
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width() / 60.0, r.height() / 30.0);
    p.setClipRect(QRectF(0, 0, 60, 30));
    p.fillRect(QRectF(0, 0, 60, 30), blue);
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(0, 0), QPointF(60, 30));
    p.drawLine(QPointF(60, 0), QPointF(0, 30));
    // The red saltire is counterchanged: in each quarter it lies on the side
    // of the diagonal away from the hoist's top, clockwise.
    p.setPen(QPen(red, 2));
    const double shift = 1.0;  // half the red band's width, across the diagonal
    p.drawLine(QPointF(0, shift), QPointF(30, 15 + shift));  // top left, below the diagonal
    p.drawLine(QPointF(30, 15 - shift), QPointF(60, 0 - shift));  // top right, above
    p.drawLine(QPointF(60, 30 - shift), QPointF(30, 15 - shift));  // bottom right, above
    p.drawLine(QPointF(30, 15 + shift), QPointF(0, 30 + shift));  // bottom left, below
    p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
    p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
    p.fillRect(QRectF(27, 0, 6, 30), red);
    p.fillRect(QRectF(0, 12, 60, 6), red);
    p.restore();
}

struct Flag {
    const char* file;
    int height;
    void (*draw)(QPainter&, const QRectF&);
};

const Flag flags[] = {
    {"it.png", 41, italy},  {"en.png", 40, unitedKingdom}, {"de.png", 40, germany},
    {"fr.png", 40, france}, {"es.png", 40, spain},
};

}  // namespace flag

bool saveFlags(const QString& directory)
{
    QDir().mkpath(directory);
    for (const flag::Flag& entry : flag::flags) {
        QImage image(60, entry.height, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        entry.draw(painter, QRectF(image.rect()));
        painter.setPen(QColor(0x60, 0x60, 0x60));  // a thin edge, so white stripes end on the picture
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        painter.end();
        const QString path = directory + "/" + entry.file;
        if (!image.save(path, "PNG")) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return false;
        }
    }
    return true;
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
                    && save(antennaPicture(170, 220), resources + "/pictures/splash-antenna.jpg")
                    && saveIcons(resources + "/pictures/icons") && saveFlags(resources + "/pictures/flags")
                    && programIcon(outline, 128).save(resources + "/pictures/ruz.png", "PNG");
    return ok ? 0 : 1;
}
