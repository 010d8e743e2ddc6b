#pragma once
// What the benchmark programs share: timing, printing a figure, and the
// synthetic logbooks kept in bench/out/.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <chrono>
#include <vector>

namespace ruzbench {

using Clock = std::chrono::steady_clock;

// One figure on stdout: "name value unit".
void print(const char* name, double value, const char* unit, int decimals = 1);
double millisecondsSince(Clock::time_point start);
double median(std::vector<double> values);
// Throws std::runtime_error(what) unless condition holds.
void require(bool condition, const char* what);
// Where generated logbooks and scratch copies live: bench/out/ of the source tree.
QString outPath(const QString& name);
// "[N] [SEED]" from the command line; nullopt when they are not numbers.
struct Arguments {
    qint64 count;
    quint32 seed;
};
std::optional<Arguments> parseArguments(const QStringList& arguments);
// A line on stderr saying what runs now.
void progress(const QString& text);
// A benchmark program's main: runs the figures for the command line's "[N] [SEED]",
// printing the usage (program: "ruzbench-map") or the error on stderr; the exit code.
int runFigures(const QStringList& arguments, const QString& program,
               const std::function<int(qint64 count, quint32 seed)>& run);

// Whether the figures of group are wanted: all are, unless RUZBENCH_ONLY
// names some groups ("delete,import_small"), to measure a few figures alone.
bool wanted(const char* group);

// The folder of the synthetic logbook of count QSOs, made now unless bench/out/ has it.
// otherModesPercent: that share of the QSOs in band-only modes (FT8, FT4, AM, ...), the
// rest the same QSOs as in the logbook without them.
QString syntheticLogbook(qint64 count, quint32 seed, int otherModesPercent = 0);

}  // namespace ruzbench
