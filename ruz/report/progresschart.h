#pragma once
// The progress chart: confirmed DOKs against the QSO date, one step line per
// band or mode (modes dashed), the award classes as horizontal lines and a
// mark with the date where each line reached a class. Drawn with QPainter
// onto any device, so the window, the saved PNG, SVG and PDF files and
// `ruzdb chart` show the same picture. No widgets.

#include "dokprogress.h"

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

class QPainter;

namespace ruz::report {

// The colour of a band's or a mode's line: the same whatever else is shown.
QColor seriesColour(const QString& bandOrMode);

class ProgressChart {
    Q_DECLARE_TR_FUNCTIONS(ProgressChart)

public:
    explicit ProgressChart(QList<ProgressSeries> series = {});

    const QList<ProgressSeries>& series() const { return m_series; }
    // Whether any line has a point.
    bool hasPoints() const { return m_first.isValid(); }

    // The whole chart drawn into area (device units; texts are sized to it).
    void paint(QPainter& painter, const QRectF& area) const;
    // The reading at date: a vertical line and a box with the date and the
    // count of every line there.
    void paintReading(QPainter& painter, const QRectF& area, const QDate& date) const;

    // Where the lines are drawn inside area.
    QRectF plotArea(const QRectF& area) const;
    // The date under x, held to the chart's dates; invalid without points.
    QDate dateAt(const QRectF& area, qreal x) const;
    // The date and the count of every line there, as the reading shows them:
    // "5/03/2009: 14 MHz 120, CW 80".
    QString readingText(const QDate& date) const;

    QDate firstDate() const { return m_first; }
    QDate lastDate() const { return m_last; }

private:
    qreal xOf(const QRectF& plot, const QDate& date) const;
    qreal yOf(const QRectF& plot, int doks) const;

    QList<ProgressSeries> m_series;
    QDate m_first;  // the first date of any point, and the last of any point or confirmation
    QDate m_last;
    QDate m_start;  // the axis: 1 January of the first year to 1 January after the last
    QDate m_end;
    int m_top = 0;  // the count at the top of the axis: a class above the highest count
};

// What a file's name asks for, by its ending (any letter case).
enum class ChartFormat { Png, Svg, Pdf };
std::optional<ChartFormat> chartFormatOf(const QString& path);

inline constexpr QSize defaultChartSize{960, 600};

// Writes the chart to path in format: a picture of size pixels, or a PDF
// page of that size at 96 dpi. The file is replaced only when complete.
// Returns the failure told in words, or an empty text.
QString writeChart(const ProgressChart& chart, const QString& path, ChartFormat format, QSize size = defaultChartSize);

}  // namespace ruz::report
