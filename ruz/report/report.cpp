/*
 * Places a report's bands on pages in millimetres and then draws them or only lists their texts.
 * layout() gives each band and row a page and a top, and run() walks that list, makes a Canvas for
 * each placement and calls the band's draw function or drawDetail. Canvas turns millimetres into
 * device units only when it draws, and adds its texts to one list shared by the whole run. The
 * same walk therefore works without a painter, which is how texts() gets its list.
 */
#include "report.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>

namespace ruz::report {

QFont reportFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

Canvas::Canvas(QPainter* painter, double unitsPerMm, int page, const QString& band, QPointF originMm,
               QList<PlacedText>* record)
    : m_painter(painter), m_unitsPerMm(unitsPerMm), m_page(page), m_band(band), m_origin(originMm), m_record(record)
{
}

QPointF Canvas::toDevice(double x, double y) const
{
    // The band's origin is added in millimetres before scaling. At 600 dpi a millimetre is 23.62
    // units, so x 10, y 5 in a band at top 50 lands at about 236, 1299.
    return (m_origin + QPointF(x, y)) * m_unitsPerMm;
}

void Canvas::text(double x, double y, const QString& text, const QFont& font, const QString& name, const QColor& colour)
{
    // Recorded before the check for a painter, so texts() gets the entry too, and an empty text is
    // listed though nothing is drawn.
    if (m_record)
        m_record->append(
            {m_page, m_band, name, m_origin + QPointF(x, y), text, textWidth(text, font), font.pointSizeF()});
    if (!m_painter || text.isEmpty())
        return;
    m_painter->setFont(font);
    m_painter->setPen(colour);
    const QPointF at = toDevice(x, y);
    // The rectangle only fixes the top-left corner: with TextDontClip the text runs on beyond its
    // one unit.
    m_painter->drawText(QRectF(at, QSizeF(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

FittedText Canvas::fitted(const QString& text, const QFont& font, double width, double floor) const
{
    FittedText result{font, text};
    // Half a point at a time: 9 with a floor of 7 tries 8.5, 8, 7.5 and 7. The 1e-9 keeps rounding
    // from skipping the floor itself. A font already below the floor keeps its size.
    while (textWidth(text, result.font) > width && result.font.pointSizeF() - 0.5 >= floor - 1e-9)
        result.font.setPointSizeF(result.font.pointSizeF() - 0.5);
    const QChar ellipsis(0x2026);
    // The first cut drops one character for the ellipsis, later ones drop the ellipsis and the
    // character before it: "ABCDE", "ABCD…", "ABC…". It stops at a single character, even if that
    // is still too wide.
    while (result.text.size() > 1 && textWidth(result.text, result.font) > width)
        result.text = result.text.left(result.text.size() - (result.text.endsWith(ellipsis) ? 2 : 1)) + ellipsis;
    return result;
}

void Canvas::textWithin(double x, double y, double width, const QString& text, const QFont& font, const QString& name,
                        double floor)
{
    const FittedText shown = fitted(text, font, width, floor);
    this->text(x, y, shown.text, shown.font, name);
}

void Canvas::textWithinRight(double x, double y, double width, const QString& text, const QFont& font,
                             const QString& name, double floor)
{
    const FittedText shown = fitted(text, font, width, floor);
    // Measured from the text and font as fitted, not as given, or a shrunk text would end short of
    // the right edge.
    this->text(x + width - textWidth(shown.text, shown.font), y, shown.text, shown.font, name);
}

void Canvas::centredText(double x, double y, double width, double height, const QString& text, const QFont& font)
{
    // The position is the corner of the box, not of the text, and width and points stay 0.
    if (m_record)
        m_record->append({m_page, m_band, {}, m_origin + QPointF(x, y), text});
    if (!m_painter)
        return;
    m_painter->setFont(font);
    m_painter->setPen(Qt::black);
    m_painter->drawText(QRectF(toDevice(x, y), QSizeF(width, height) * m_unitsPerMm),
                        Qt::AlignCenter | Qt::TextWordWrap, text);
}

void Canvas::line(double x1, double y1, double x2, double y2, double widthMm)
{
    if (!m_painter)
        return;
    m_painter->setPen(QPen(Qt::black, widthMm * m_unitsPerMm));
    m_painter->drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void Canvas::rect(double x, double y, double width, double height, double widthMm)
{
    if (!m_painter)
        return;
    m_painter->setPen(QPen(Qt::black, widthMm * m_unitsPerMm));
    // The painter is shared by all bands, so a brush left by an earlier drawing would fill the
    // frame.
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRectF(toDevice(x, y), QSizeF(width, height) * m_unitsPerMm));
}

void Canvas::fill(double x, double y, double width, double height, const QColor& colour)
{
    if (!m_painter)
        return;
    m_painter->fillRect(QRectF(toDevice(x, y), QSizeF(width, height) * m_unitsPerMm), colour);
}

void Canvas::circle(double centreX, double centreY, double radius, double widthMm)
{
    if (!m_painter)
        return;
    m_painter->setPen(QPen(Qt::black, widthMm * m_unitsPerMm));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawEllipse(toDevice(centreX, centreY), radius * m_unitsPerMm, radius * m_unitsPerMm);
}

double Canvas::textWidth(const QString& text, const QFont& font) const
{
    if (m_painter)
        return QFontMetricsF(font, m_painter->device()).horizontalAdvance(text) / m_unitsPerMm;
    // Without a device: the font at the screen's resolution.
    const QFontMetricsF metrics(font);
    // Metrics are in pixels here: 96 pixels at 96 dpi are 25.4 mm. Widths can differ slightly from
    // those on a device, and so can where a text is shrunk or cut.
    const double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX()
                                                        : 96.0;
    return metrics.horizontalAdvance(text) * 25.4 / dpi;
}

QList<Report::Placement> Report::layout() const
{
    QList<Placement> placements;
    const double footerTop = contentHeightMm - (pageFooter.present() ? pageFooter.height : 0);
    int page = 1;
    double top = 0;
    const auto place = [&](const Band& band) {
        if (!band.present())
            return;
        placements.append({page, band.name, top, -1});
        top += band.height;
    };
    const auto beginPage = [&] {
        top = 0;
        // Asked anew for each page, so pages can differ in their header bands; without a rule no
        // header band prints.
        const HeaderBands rule = headerRule ? headerRule(page) : HeaderBands{};
        if (rule.header)
            place(pageHeader);
        if (rule.child)
            place(headerChild);
    };
    const auto endPage = [&] {
        if (pageFooter.present())
            placements.append({page, pageFooter.name, footerTop, -1});
    };

    beginPage();
    place(title);
    for (int row = 0; row < detailRows; ++row) {
        // With a 10 mm footer the rows end at 277 - 10 = 267 mm: a 6 mm row fits at 261 but not at
        // 262. The small tolerance keeps a row that fits exactly from moving on because of summed
        // rounding errors.
        if (top + detailHeight > footerTop + 1e-6) {
            endPage();
            ++page;
            beginPage();
        }
        placements.append({page, detailName, top, row});
        top += detailHeight;
    }
    endPage();
    return placements;
}

int Report::pageCount() const
{
    const QList<Placement> placements = layout();
    // Pages only go up in the list, so the last placement is on the last page.
    return placements.isEmpty() ? 1 : placements.last().page;
}

QList<PlacedText> Report::run(QPainter* painter, QPagedPaintDevice* device, bool startOnNewPage) const
{
    QList<PlacedText> record;
    const double unitsPerMm = device ? device->logicalDpiX() / 25.4 : 1.0;
    int pageOnDevice = 0;
    for (const Placement& placement : layout()) {
        if (device && placement.page != pageOnDevice) {
            // The device starts with a page already open, so three pages need two calls of
            // newPage, or three when this report follows another.
            if (pageOnDevice > 0 || startOnNewPage)
                device->newPage();
            pageOnDevice = placement.page;
        }
        Canvas canvas(painter, unitsPerMm, placement.page, placement.band, QPointF(0, placement.top), &record);
        if (placement.row >= 0) {
            if (drawDetail)
                drawDetail(canvas, placement.row);
            continue;
        }
        // Bands are found again by name and the first match is drawn, so the four names must
        // differ. draw is set here, as layout() leaves out bands that are not present.
        for (const Band* band : {&pageHeader, &headerChild, &title, &pageFooter})
            if (band->name == placement.band) {
                band->draw(canvas);
                break;
            }
    }
    return record;
}

QList<PlacedText> Report::paint(QPainter& painter, QPagedPaintDevice& device, bool startOnNewPage) const
{
    return run(&painter, &device, startOnNewPage);
}

QList<PlacedText> Report::texts() const
{
    return run(nullptr, nullptr, false);
}

void setReportPageLayout(QPagedPaintDevice& device)
{
    // With the margins set on the device, the painter's origin is their inner corner, so Canvas
    // adds no margin itself.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter));
}

}  // namespace ruz::report
