// ruzbench-qtcharts [N] [SEED]: the progress chart drawn with Qt Charts instead
// of our painter, to compare (a throwaway: the painter was kept).
//   qtcharts_14_png   14 MHz read and drawn into a PNG of 960 × 600
//   qtcharts_14_svg   the same into an SVG
//   qtcharts_draw_14  building the chart and drawing it onto a picture in memory
//   qtcharts_all_png  every band and mode read and drawn into one PNG

#include "benchsupport.h"
#include "db/database.h"
#include "dokprogress.h"
#include "logbookfiles.h"
#include "report/progresschart.h"
#include "schema.h"
#include "settings.h"
#include "vocabulary.h"

#include <QApplication>
#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

namespace {

using namespace ruzbench;

// The median is taken over these runs; timed() adds one more in front that isn't counted.
constexpr int repetitions = 7;

// Runs work eight times, numbered 0 to 7, and drops the time of run 0, which only warms up caches
// and fonts. The result is the median of the other seven, in milliseconds.
double timed(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run <= repetitions; ++run) {
        const Clock::time_point start = Clock::now();
        work();
        if (run > 0)
            times.push_back(millisecondsSince(start));
    }
    return median(times);
}

// Midnight in UTC, the same zone the axis range is given in, so points and axis agree whatever the
// machine's time zone.
qreal msecs(const QDate& date)
{
    return qreal(date.startOfDay(Qt::UTC).toMSecsSinceEpoch());
}

// The same picture as ProgressChart::paint, as far as Qt Charts draws it:
// step lines, class lines, class dots with their dates, legend, axes.
void paintWithQtCharts(const QList<ruz::ProgressSeries>& all, QPainter& painter, const QRectF& area)
{
    // Has no parent yet; the scene further down takes it over, and with it the axes and series
    // added to it.
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Confirmed DOKs"));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("yyyy"));
    auto* counts = new QValueAxis;
    counts->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    // The range over all series. Only the first and last point of each are looked at, which relies
    // on points being in ascending order of date.
    QDate first, last;
    int highest = 0;
    for (const ruz::ProgressSeries& one : all) {
        if (one.points.isEmpty())
            continue;
        first = !first.isValid() || one.points.first().date < first ? one.points.first().date : first;
        last = !last.isValid() || one.points.last().date > last ? one.points.last().date : last;
        highest = std::max(highest, one.doks());
    }
    // Whole years: QSOs from March 2009 to July 2012 give an axis from 1/01/2009 to 1/01/2013.
    const QDate start(first.year(), 1, 1);
    const QDate end(last.year() + 1, 1, 1);
    // The next class strictly above the highest count, so that a line never runs along the upper
    // edge. With a step of 100, 250 gives 300 and 300 gives 400.
    const int top = (highest / ruz::awardClassStep + 1) * ruz::awardClassStep;
    dates->setRange(start.startOfDay(Qt::UTC), end.startOfDay(Qt::UTC));
    // Both ends count as ticks, so four years need five. From 15 years on it stays at 16 ticks,
    // spread evenly over the range.
    dates->setTickCount(std::min(end.year() - start.year(), 15) + 1);
    counts->setRange(0, top);
    counts->setTickCount(top / ruz::awardClassStep + 1);
    for (int doks = ruz::awardClassStep; doks <= std::min(top, 1000); doks += ruz::awardClassStep) {
        auto* line = new QLineSeries;
        line->append(msecs(start), doks);
        line->append(msecs(end), doks);
        line->setPen(QPen(QColor(150, 150, 150), 1.2));
        // A series has to be in the chart before axes can be attached to it, and its legend marker
        // exists only from then on.
        chart->addSeries(line);
        line->attachAxis(dates);
        line->attachAxis(counts);
        chart->legend()->markers(line).first()->setVisible(false);
    }
    for (const ruz::ProgressSeries& one : all) {
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("%1: %2").arg(one.caption).arg(one.doks()));
        QList<QPointF> points;
        // Two points for each step, plus the start on the zero line and the end at the right.
        points.reserve(2 * one.points.size() + 2);
        points << QPointF(msecs(start), 0);
        int y = 0;
        for (const ruz::ProgressPoint& point : one.points) {
            // The old count at the new date, then the new count there, makes a step instead of a
            // slope. Counts 1 and 3 on dates A and B give (A,0), (A,1), (B,1), (B,3).
            points << QPointF(msecs(point.date), y);
            y = point.doks;
            points << QPointF(msecs(point.date), y);
        }
        // Every line runs on to the same day, one past the last date of all series, so a rise on
        // that date still shows a flat end. Even 31 December stays within the axis, which ends on
        // 1 January.
        points << QPointF(msecs(last.addDays(1)), y);
        // Hands over all points in one call, so the chart is told of one change and not of one for
        // each point.
        line->replace(points);
        QPen pen(ruz::report::seriesColour(one.bandOrMode), 2.2);
        // Modes are dashed to tell them from bands. The lengths are in pen widths: 8.8 drawn and
        // 4.4 left free at a width of 2.2.
        if (!one.band)
            pen.setDashPattern({4, 2});
        line->setPen(pen);
        chart->addSeries(line);
        line->attachAxis(dates);
        line->attachAxis(counts);
        auto* dots = new QScatterSeries;
        dots->setMarkerSize(9);
        dots->setColor(ruz::report::seriesColour(one.bandOrMode));
        for (const ruz::ClassReached& reached : one.classes)
            dots->append(msecs(reached.date), reached.awardClass);
        chart->addSeries(dots);
        dots->attachAxis(dates);
        dots->attachAxis(counts);
        chart->legend()->markers(dots).first()->setVisible(false);
    }
    // Owns the chart once it is added and deletes it, with its text items, at the end of this
    // function.
    QGraphicsScene scene;
    scene.addItem(chart);
    // Must come before the dates are placed, as mapToPosition depends on the chart's size.
    chart->setGeometry(area);
    // The class dates as text items beside their dots.
    for (const ruz::ProgressSeries& one : all)
        for (const ruz::ClassReached& reached : one.classes) {
            auto* text = new QGraphicsSimpleTextItem(reached.date.toString(QStringLiteral("d/MM/yyyy")), chart);
            // No series is named for the mapping, which is enough because all of them share the
            // same two axes.
            text->setPos(chart->mapToPosition(QPointF(msecs(reached.date), reached.awardClass)) + QPointF(-70, -18));
        }
    // Source and target are the same rectangle, so nothing is scaled.
    scene.render(&painter, area, area);
}

void writeWithQtCharts(const QList<ruz::ProgressSeries>& all, const QString& path, bool svg)
{
    const QSize size = ruz::report::defaultChartSize;
    // Writes to a temporary file that takes the place of path only at commit(), so a failed run
    // leaves an earlier picture as it was.
    QSaveFile file(path);
    require(file.open(QIODevice::WriteOnly), "cannot write");
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        // Declared after the generator and so destroyed before it; the SVG is complete when this
        // block ends, ahead of the commit.
        QPainter painter(&generator);
        paintWithQtCharts(all, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    } else {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage has undefined contents.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paintWithQtCharts(all, painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        require(image.save(&file, "PNG"), "not saved");
    }
    require(file.commit(), "not committed");
}

int measure(qint64 count, quint32 seed)
{
    const QString folder = syntheticLogbook(count, seed);
    auto database = ruz::db::Database::open(ruz::logbookPath(folder), ruz::Settings::defaultPassword,
                                            ruz::db::Database::Access::Read);
    // Deleted with its pictures when measure() returns, unless RUZBENCH_KEEP names another folder.
    QTemporaryDir scratch;
    const QString keep = qEnvironmentVariable("RUZBENCH_KEEP");  // a folder to keep the pictures in, to look at
    const QString out = keep.isEmpty() ? scratch.path() : keep;
    QStringList everything = ruz::bandTextsAscending();
    everything << ruz::modes();
    progress(QStringLiteral("The progress chart with Qt Charts among %1 QSOs").arg(count));
    // Reading the progress from the database is inside the timed work, as are drawing, encoding
    // and the commit of the file.
    print("qtcharts_14_png", timed([&] { writeWithQtCharts(ruz::dokProgress(*database, QStringList{"14"}), out + "/qtcharts-14.png", false); }), "ms");
    print("qtcharts_14_svg", timed([&] { writeWithQtCharts(ruz::dokProgress(*database, QStringList{"14"}), out + "/qtcharts-14.svg", true); }), "ms");
    // Read once outside the timing, so that qtcharts_draw_14 holds the chart alone.
    const QList<ruz::ProgressSeries> series14 = ruz::dokProgress(*database, QStringList{"14"});
    QImage screen(ruz::report::defaultChartSize, QImage::Format_RGB32);
    print("qtcharts_draw_14", timed([&] {
              QPainter painter(&screen);
              paintWithQtCharts(series14, painter, screen.rect());
          }),
          "ms");
    print("qtcharts_all_png", timed([&] { writeWithQtCharts(ruz::dokProgress(*database, everything), out + "/qtcharts-all.png", false); }), "ms");
    // Ours, into the same folder, to compare the pictures.
    require(ruz::report::writeChart(ruz::report::ProgressChart(series14), out + "/painter-14.png", ruz::report::ChartFormat::Png).isEmpty(), "x");
    // Not timed. An empty string from writeChart means success.
    require(ruz::report::writeChart(ruz::report::ProgressChart(ruz::dokProgress(*database, everything)), out + "/painter-all.png", ruz::report::ChartFormat::Png).isEmpty(), "x");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which loads the platform plugin. A value
    // set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // Qt Charts' items are widgets of the graphics view
    return runFigures(app.arguments(), QStringLiteral("ruzbench-qtcharts"), measure);
}
