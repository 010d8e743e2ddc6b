// ruzbench-chart [N] [SEED]: the progress chart over the synthetic logbook of N QSOs.
//   chart_query_14     the confirmed DOKs over time on 14 MHz, read from the logbook
//   chart_14_png       the same read and drawn into a PNG of 960 × 600 (what `ruzdb chart
//                      --band 14 --png` and the window's Save do); chart_14_svg, chart_14_pdf likewise
//   chart_all_png      every band and every mode read and drawn into one PNG
//   chart_draw_14      drawing alone, onto a picture in memory (what the window repaints)
// One figure a line, "name value unit", on stdout; progress on stderr.

#include "benchsupport.h"
#include "db/database.h"
#include "dokprogress.h"
#include "logbookfiles.h"
#include "report/progresschart.h"
#include "settings.h"
#include "vocabulary.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using namespace ruzbench;

constexpr int repetitions = 7;

// The median of the runs after a first that warms the caches up.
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

int measure(qint64 count, quint32 seed)
{
    const QString folder = syntheticLogbook(count, seed);
    auto database = ruz::db::Database::open(ruz::logbookPath(folder), ruz::Settings::defaultPassword,
                                            ruz::db::Database::Access::Read);
    QTemporaryDir scratch;
    QStringList everything = ruz::bandTextsAscending();
    everything << ruz::modes();

    progress(QStringLiteral("The progress chart of 14 MHz among %1 QSOs").arg(count));
    print("chart_query_14",
          timed([&] { require(ruz::dokProgress(*database, QStringLiteral("14")).has_value(), "no series"); }), "ms");
    const struct {
        const char* name;
        ruz::report::ChartFormat format;
        const char* file;
    } files[] = {{"chart_14_png", ruz::report::ChartFormat::Png, "chart.png"},
                 {"chart_14_svg", ruz::report::ChartFormat::Svg, "chart.svg"},
                 {"chart_14_pdf", ruz::report::ChartFormat::Pdf, "chart.pdf"}};
    for (const auto& file : files) {
        print(file.name, timed([&] {
                  const ruz::report::ProgressChart chart(
                      ruz::dokProgress(*database, QStringList{QStringLiteral("14")}));
                  require(ruz::report::writeChart(chart, scratch.filePath(file.file), file.format).isEmpty(),
                          "not written");
              }),
              "ms");
    }
    const ruz::report::ProgressChart chart14(ruz::dokProgress(*database, QStringList{QStringLiteral("14")}));
    QImage screen(ruz::report::defaultChartSize, QImage::Format_RGB32);
    print("chart_draw_14", timed([&] {
              QPainter painter(&screen);
              chart14.paint(painter, screen.rect());
          }),
          "ms");

    progress(QStringLiteral("The progress chart of every band and mode among %1 QSOs").arg(count));
    print("chart_all_png", timed([&] {
              const ruz::report::ProgressChart chart(ruz::dokProgress(*database, everything));
              require(
                  ruz::report::writeChart(chart, scratch.filePath("all.png"), ruz::report::ChartFormat::Png).isEmpty(),
                  "not written");
          }),
          "ms");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the chart's texts need fonts
    return runFigures(app.arguments(), QStringLiteral("ruzbench-chart"), measure);
}
