/*
 * Draws confirmed DOK counts over time as one step line per band or mode, and writes the same
 * drawing to PNG, SVG or PDF. The constructor settles the date and count ranges once from the
 * series; xOf and yOf then map dates and counts into the rectangle that plotArea derives from the
 * area. paint, paintReading and dateAt each work that rectangle out anew, so they agree only when
 * given the same area. paintReading adds the marker and value box for one date over a chart
 * already painted. writeChart opens the file, runs paint on the device for the format, and commits
 * only if drawing succeeded.
 */
#include "progresschart.h"

#include "displayformat.h"
#include "report/report.h"
#include "schema.h"
#include "userfile.h"
#include "vocabulary.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace ruz::report {

namespace {

// Measured against a chart of 960 × 600: every length scales with the area.
constexpr qreal designWidth = 960;
constexpr qreal designHeight = 600;

// The smaller ratio wins, so the design fits in both directions: an area of 1920 × 600 gives
// min(2, 1) = 1, and the spare width goes to the plot, not to larger text.
qreal unitOf(const QRectF& area)
{
    return std::min(area.width() / designWidth, area.height() / designHeight);
}

// Sizes are whole pixels, rounded: 17 at a unit of 0.5 is 8.5 and becomes 9. The floor of 1
// matters for tiny areas, because Qt refuses a pixel size of zero.
QFont chartFont(qreal unit, qreal pixels, bool bold = false)
{
    QFont font = reportFont(10, bold);
    font.setPixelSize(std::max(1, int(std::lround(pixels * unit))));
    return font;
}

const QColor axisColour(90, 90, 90);
const QColor classColour(150, 150, 150);
const QColor gridColour(225, 225, 225);
const QColor textColour(40, 40, 40);

// The years between labels on the date axis, so that they do not crowd.
int yearStep(int years)
{
    // The argument is the span of the axis in years. A span of 30 gives a step of 5, so labels
    // stand at years 0, 5, 10, 15, 20 and 25 of the chart.
    return years <= 12 ? 1 : years <= 24 ? 2 : years <= 60 ? 5 : 10;
}

// Where the legend's entries go: as many a row as fit, then the next row.
struct LegendEntry {
    QString text;
    QColor colour;
    // Set for modes, clear for bands, so the two kinds can be told apart without relying on
    // colour.
    bool dashed;
    // Covers the swatch, the gap and the text; paint places both parts from its left edge and its
    // vertical centre.
    QRectF box;
};

// Pure layout, nothing is drawn. plotArea calls it to learn how tall the legend is and paint calls
// it to draw the entries; both must pass the same top, or the plot would overlap the legend.
QList<LegendEntry> legendOf(const QList<ProgressSeries>& series, const QRectF& area, qreal unit, qreal top)
{
    const QFontMetricsF metrics(chartFont(unit, 13));
    const qreal swatch = 22 * unit;
    const qreal left = area.left() + 16 * unit;
    const qreal right = area.right() - 16 * unit;
    const qreal rowHeight = metrics.height() + 4 * unit;
    QList<LegendEntry> entries;
    qreal x = left;
    qreal y = top;
    for (const ProgressSeries& one : series) {
        const QString text = QStringLiteral("%1: %2").arg(one.caption).arg(one.doks());
        const qreal width = swatch + 6 * unit + metrics.horizontalAdvance(text);
        // The check for x > left keeps an entry wider than the whole row where it is; without it
        // such an entry would leave an empty row above itself.
        if (x > left && x + width > right) {
            x = left;
            y += rowHeight;
        }
        entries.append({text, seriesColour(one.bandOrMode), !one.band, QRectF(x, y, width, rowHeight)});
        x += width + 18 * unit;
    }
    return entries;
}

// Entries run downwards in order, so the last one is on the lowest row. With no series the legend
// takes no height.
qreal legendBottom(const QList<LegendEntry>& legend, qreal top)
{
    return legend.isEmpty() ? top : legend.last().box.bottom();
}

// Dash lengths count in pen widths: {4, 2} at 2.2 units is a dash of 8.8 and a gap of 4.4. Flat
// caps keep the gaps at that length, and mitred joins keep the corners of the steps square.
QPen seriesPen(const QColor& colour, bool dashed, qreal unit)
{
    QPen pen(colour, 2.2 * unit);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (dashed)
        pen.setDashPattern({4, 2});
    return pen;
}

}  // namespace

// Colours go by position in the vocabulary lists, so inserting or reordering a band or mode there
// shifts the colours of those after it. Bands are looked up first and as written, modes in upper
// case; a text in neither list is drawn black.
QColor seriesColour(const QString& bandOrMode)
{
    // Twelve band colours in ascending band order, five mode colours in list order.
    static const QList<QColor> bandColours{QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e),
                                           QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
                                           QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                                           QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
                                           QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf),
                                           QColor(0x39, 0x3b, 0x79), QColor(0x63, 0x79, 0x39)};
    static const QList<QColor> modeColours{QColor(0x84, 0x3c, 0x39), QColor(0x7b, 0x41, 0x73), QColor(0x31, 0x82, 0xbd),
                                           QColor(0xe6, 0x55, 0x0d), QColor(0x31, 0xa3, 0x54)};
    const qsizetype band = bandTextsAscending().indexOf(bandOrMode);
    if (band >= 0)
        return bandColours.value(band);
    const qsizetype mode = modes().indexOf(bandOrMode.toUpper());
    return mode >= 0 ? modeColours.value(mode) : QColor(Qt::black);
}

// Relies on the points of a series being in ascending date order, since only the first and last
// are looked at. Series without points leave the ranges alone; if none has points, the axis covers
// the current year.
ProgressChart::ProgressChart(QList<ProgressSeries> series) : m_series(std::move(series))
{
    int highest = 0;
    for (const ProgressSeries& one : m_series) {
        if (one.points.isEmpty())
            continue;
        if (!m_first.isValid() || one.points.first().date < m_first)
            m_first = one.points.first().date;
        // A lastConfirmed later than the last rise widens the chart, so the lines run on level up
        // to that date.
        const QDate last = std::max(one.points.last().date, one.lastConfirmed);
        if (!m_last.isValid() || last > m_last)
            m_last = last;
        highest = std::max(highest, one.doks());
    }
    const int year = m_first.isValid() ? m_first.year() : QDate::currentDate().year();
    const int lastYear = m_last.isValid() ? m_last.year() : year;
    m_start = QDate(year, 1, 1);
    // The end is exclusive: the 1 January after the last year shown. The axis therefore spans at
    // least one full year, and xOf never divides by zero.
    m_end = QDate(lastYear + 1, 1, 1);
    // A class above the highest count, so that the next one to reach shows.
    m_top = (highest / awardClassStep + 1) * awardClassStep;
}

// Takes the title, legend and label heights off the area. The offsets down to legendTop repeat
// those in paint and must change together with them. The left margin is measured on m_top, the
// largest count that gets a label. The plot keeps a width and height of at least 1, which dateAt
// needs for its division.
QRectF ProgressChart::plotArea(const QRectF& area) const
{
    const qreal unit = unitOf(area);
    const QFontMetricsF title(chartFont(unit, 17, true));
    const qreal legendTop = area.top() + 12 * unit + title.height() + 6 * unit;
    const qreal top = legendBottom(legendOf(m_series, area, unit, legendTop), legendTop) + 14 * unit;
    const QFontMetricsF labels(chartFont(unit, 12));
    const qreal left = area.left() + 16 * unit + labels.horizontalAdvance(QString::number(m_top)) + 8 * unit;
    const qreal bottom = area.bottom() - 12 * unit - labels.height() - 6 * unit;
    const qreal right = area.right() - 24 * unit;
    return QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
}

// Gives the start of the day. In a chart of one 365-day year, 1 July is 181 days in and lands at
// 181/365 of the width; for the end of a day, callers pass the next date.
qreal ProgressChart::xOf(const QRectF& plot, const QDate& date) const
{
    const qreal span = qreal(m_start.daysTo(m_end));
    return plot.left() + plot.width() * qreal(m_start.daysTo(date)) / span;
}

// Zero lies on the bottom edge and m_top on the top edge, because y grows downwards on the
// painter.
qreal ProgressChart::yOf(const QRectF& plot, int doks) const
{
    return plot.bottom() - plot.height() * qreal(doks) / qreal(m_top);
}

// The inverse of xOf. Rounding down picks the day that contains x, so every position within a
// day's width gives the same date. Without points the result is an invalid date, which
// paintReading ignores.
QDate ProgressChart::dateAt(const QRectF& area, qreal x) const
{
    if (!hasPoints())
        return {};
    const QRectF plot = plotArea(area);
    const qint64 day = m_start.toJulianDay()
                       + qint64(std::floor((x - plot.left()) / plot.width() * qreal(m_start.daysTo(m_end))));
    // Positions beside the plot snap to its first or last day. The last is m_end less one, a 31
    // December, as m_end itself is already outside the chart.
    return QDate::fromJulianDay(std::clamp(day, m_start.toJulianDay(), m_end.toJulianDay() - 1));
}

QString ProgressChart::readingText(const QDate& date) const
{
    QStringList counts;
    for (const ProgressSeries& one : m_series)
        counts << QStringLiteral("%1 %2").arg(one.caption).arg(one.doksOn(date));
    return QStringLiteral("%1: %2").arg(display::date(date), counts.join(QStringLiteral(", ")));
}

// Later layers cover earlier ones: background, grid, axes, step lines, dots, then dates. The
// painter's state is saved at the start, so each way out has to restore it.
void ProgressChart::paint(QPainter& painter, const QRectF& area) const
{
    const qreal unit = unitOf(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);

    // The title and the legend.
    const QFont titleFont = chartFont(unit, 17, true);
    painter.setFont(titleFont);
    painter.setPen(textColour);
    const QFontMetricsF titleMetrics(titleFont);
    painter.drawText(QPointF(area.left() + 16 * unit, area.top() + 12 * unit + titleMetrics.ascent()),
                     tr("Confirmed DOKs"));
    const qreal legendTop = area.top() + 12 * unit + titleMetrics.height() + 6 * unit;
    const QFont legendFont = chartFont(unit, 13);
    painter.setFont(legendFont);
    const QFontMetricsF legendMetrics(legendFont);
    for (const LegendEntry& entry : legendOf(m_series, area, unit, legendTop)) {
        const qreal middle = entry.box.center().y();
        painter.setPen(seriesPen(entry.colour, entry.dashed, unit));
        painter.drawLine(QPointF(entry.box.left(), middle), QPointF(entry.box.left() + 22 * unit, middle));
        painter.setPen(textColour);
        // The 28 units are the swatch of 22 plus the gap of 6 that legendOf measured with.
        // drawText takes the baseline, so half of ascent less descent centres the text: with 12
        // and 4 the baseline is 4 below the middle and the text reaches 8 either way.
        painter.drawText(QPointF(entry.box.left() + 28 * unit,
                                 middle + legendMetrics.ascent() / 2 - legendMetrics.descent() / 2),
                         entry.text);
    }

    const QRectF plot = plotArea(area);
    const QFont labelFont = chartFont(unit, 12);
    const QFontMetricsF labelMetrics(labelFont);
    painter.setFont(labelFont);

    // The years: a faint line and a label at each 1 January shown.
    const int years = m_end.year() - m_start.year();
    const int step = yearStep(years);
    for (int year = m_start.year(); year <= m_end.year(); year += step) {
        const qreal x = xOf(plot, QDate(year, 1, 1));
        painter.setPen(QPen(gridColour, 1 * unit));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (year == m_end.year() && years > 1)
            continue;  // the axis ends there; its label would only crowd the last year's
        const QString label = QString::number(year);
        // A year's label stands under its middle when every year is shown, else at its start.
        const qreal at = step == 1 ? xOf(plot, QDate(year, 7, 1)) : x;
        painter.setPen(textColour);
        painter.drawText(QPointF(at - labelMetrics.horizontalAdvance(label) / 2,
                                 plot.bottom() + 6 * unit + labelMetrics.ascent()),
                         label);
    }

    // The counts: every 100; the award classes as solid lines, beyond them faint ones.
    for (int doks = 0; doks <= m_top; doks += awardClassStep) {
        const qreal y = yOf(plot, doks);
        // Zero is no class, and neither is a count above the last award class, though m_top can
        // lie beyond it.
        const bool awardClass = doks > 0 && doks <= awardClassCount * awardClassStep;
        painter.setPen(QPen(awardClass ? classColour : gridColour, (awardClass ? 1.2 : 1) * unit));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        const QString label = QString::number(doks);
        painter.setPen(textColour);
        painter.drawText(QPointF(plot.left() - 8 * unit - labelMetrics.horizontalAdvance(label),
                                 y + labelMetrics.ascent() / 2 - labelMetrics.descent() / 2),
                         label);
    }
    // Drawn after the grid so that the axes cover the faint lines at zero and at the first year.
    painter.setPen(QPen(axisColour, 1.2 * unit));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // The empty grid stays visible behind the message. The text tells apart having no series at
    // all from having series without a confirmed DOK.
    if (!hasPoints()) {
        painter.setPen(textColour);
        painter.setFont(chartFont(unit, 15));
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap,
                         m_series.isEmpty() ? tr("Tick a band or a mode to draw its line.")
                                            : tr("No confirmed DOKs on the bands and modes ticked."));
        painter.restore();
        return;
    }

    // One step line per band or mode: the count rises on the date a DOK was
    // first confirmed there, and holds to the last date of the chart.
    for (const ProgressSeries& one : m_series) {
        if (one.points.isEmpty())
            continue;
        QPolygonF line;
        // One starting corner, two corners for each point and one end point.
        line.reserve(2 * one.points.size() + 2);
        line << QPointF(plot.left(), plot.bottom());
        qreal y = plot.bottom();
        for (const ProgressPoint& point : one.points) {
            const qreal x = xOf(plot, point.date);
            // First level at the old count up to the date, then straight up to the new one. For
            // counts 1 and then 3, the line runs at 0, rises to 1, runs at 1 and rises to 3.
            line << QPointF(x, y);
            y = yOf(plot, point.doks);
            line << QPointF(x, y);
        }
        // One day further, so that a rise on the last date still shows a level piece after it. All
        // lines end at this same x.
        line << QPointF(xOf(plot, m_last.addDays(1)), y);
        painter.setPen(seriesPen(seriesColour(one.bandOrMode), !one.band, unit));
        painter.drawPolyline(line);
    }

    // Where each line reached a class: a dot; then its date beside it where
    // that covers no other dot or date.
    const qreal radius = 4.5 * unit;
    // Dots of all series are drawn and noted before the first date is placed; in a single pass, a
    // date could cover the dot of a series that comes later.
    QList<QRectF> taken;
    for (const ProgressSeries& one : m_series) {
        painter.setPen(QPen(Qt::white, 1.2 * unit));
        painter.setBrush(seriesColour(one.bandOrMode));
        for (const ClassReached& reached : one.classes) {
            const QPointF at(xOf(plot, reached.date), yOf(plot, reached.awardClass));
            painter.drawEllipse(at, radius, radius);
            taken << QRectF(at - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        }
    }
    painter.setBrush(Qt::NoBrush);
    const QFont dateFont = chartFont(unit, 11);
    const QFontMetricsF dateMetrics(dateFont);
    painter.setFont(dateFont);
    for (const ProgressSeries& one : m_series) {
        painter.setPen(seriesColour(one.bandOrMode).darker(130));
        for (const ClassReached& reached : one.classes) {
            const QPointF at(xOf(plot, reached.date), yOf(plot, reached.awardClass));
            const QString text = display::date(reached.date);
            const QSizeF size(dateMetrics.horizontalAdvance(text), dateMetrics.height());
            // Above and left of the dot, else below and right of it, else left out.
            const QRectF places[] = {
                QRectF(QPointF(at.x() - size.width() - 4 * unit, at.y() - size.height() - 2 * unit), size),
                QRectF(QPointF(at.x() + 5 * unit, at.y() + 2 * unit), size)};
            for (const QRectF& place : places) {
                if (!plot.contains(place) || std::any_of(taken.cbegin(), taken.cend(), [&](const QRectF& other) {
                        return other.intersects(place);
                    }))
                    continue;
                // A drawn date claims its space as well, so series earlier in the list go first
                // and later dates have to keep clear of it.
                taken << place;
                painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, text);
                break;
            }
        }
    }
    painter.restore();
}

// Meant to go over a chart painted with the same area; it clears nothing and does not draw the
// chart itself.
void ProgressChart::paintReading(QPainter& painter, const QRectF& area, const QDate& date) const
{
    if (!hasPoints() || !date.isValid())
        return;
    const qreal unit = unitOf(area);
    const QRectF plot = plotArea(area);
    const qreal x = xOf(plot, date.addDays(1));  // the end of the day: its own rises count
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1 * unit, Qt::DashLine));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));

    const QFont font = chartFont(unit, 12);
    const QFontMetricsF metrics(font);
    QStringList lines{display::date(date)};
    for (const ProgressSeries& one : m_series)
        lines << QStringLiteral("%1: %2").arg(one.caption).arg(one.doksOn(date));
    qreal width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const qreal swatch = 14 * unit;
    const QSizeF size(width + swatch + 16 * unit, lines.size() * metrics.height() + 10 * unit);
    // Beside the line, on the side with room.
    qreal left = x + 8 * unit;
    if (left + size.width() > plot.right())
        left = x - 8 * unit - size.width();
    // If the box has room on neither side, it starts at the plot's left edge and may cover the
    // marker line.
    const QRectF box(QPointF(std::max(plot.left(), left), plot.top() + 6 * unit), size);
    painter.setPen(QPen(axisColour, 1 * unit));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(box);
    painter.setFont(font);
    for (int i = 0; i < lines.size(); ++i) {
        const qreal baseline = box.top() + 5 * unit + i * metrics.height() + metrics.ascent();
        if (i > 0) {
            const ProgressSeries& one = m_series[i - 1];
            // The centring of the legend text turned round: from the baseline back to the middle
            // of the letters, where the swatch goes.
            const qreal middle = baseline - metrics.ascent() / 2 + metrics.descent() / 2;
            painter.setPen(seriesPen(seriesColour(one.bandOrMode), !one.band, unit));
            painter.drawLine(QPointF(box.left() + 6 * unit, middle),
                             QPointF(box.left() + 6 * unit + swatch - 4 * unit, middle));
        }
        painter.setPen(textColour);
        painter.drawText(QPointF(box.left() + 6 * unit + (i > 0 ? swatch : 0), baseline), lines[i]);
    }
    painter.restore();
}

// Only the part after the last dot counts, in either case: "chart.2024.PDF" is a PDF.
std::optional<ChartFormat> chartFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return ChartFormat::Png;
    if (suffix == QLatin1String("svg"))
        return ChartFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return ChartFormat::Pdf;
    return std::nullopt;
}

// Returns an empty text on success, else a message for the user. Each painter and device lives
// inside its case block, so it has finished its output before the commit below.
QString writeChart(const ProgressChart& chart, const QString& path, ChartFormat format, QSize size)
{
    UserFileWriter file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.failure();
    const QString cannot = ProgressChart::tr("The file %1 cannot be written.").arg(path);
    const QString title = ProgressChart::tr("Confirmed DOKs");
    bool drawn = true;
    switch (format) {
    case ChartFormat::Png: {
        // A new image holds undefined pixels; it is paint's white fill over the whole area that
        // sets them.
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        chart.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        // Encoded in memory first: the writer tells a failed write in words, the image writer would not.
        QByteArray png;
        QBuffer buffer(&png);
        // A short write counts as a failure too, hence the comparison with the full size.
        drawn = image.save(&buffer, "PNG") && file.write(png) == png.size();
        break;
    }
    case ChartFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(title);
        QPainter painter;
        drawn = painter.begin(&svg);
        if (drawn)
            chart.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        break;
    }
    case ChartFormat::Pdf: {
        QPdfWriter pdf(&file);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("RUZ"));
        pdf.setResolution(96);
        // Pixels at 96 to the inch become points at 72: a width of 960 gives 720 points, which at
        // the resolution set above is 960 device pixels again.
        pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        drawn = painter.begin(&pdf);
        if (drawn)
            chart.paint(painter, QRectF(0, 0, pdf.width(), pdf.height()));
        break;
    }
    }
    if (!drawn) {
        // The writer's own reason is preferred; the general text serves when drawing failed
        // without one, as when the painter could not start.
        const QString failure = file.failure();
        file.cancelWriting();
        return failure.isEmpty() ? cannot : failure;
    }
    if (!file.commit())
        return file.failure();
    return {};
}

}  // namespace ruz::report
