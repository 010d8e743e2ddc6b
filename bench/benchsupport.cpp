/*
 * Runs a benchmark from its command line to its exit code and gives it the helpers it calls on the
 * way. runFigures parses the arguments and hands count and seed to the caller's function; a failed
 * require throws, which unwinds to runFigures and ends as exit code 1. Figures go to stdout and
 * progress to stderr, so the two can be separated.
 */
#include "benchsupport.h"

#include "synthetic.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace ruzbench {

void print(const char* name, double value, const char* unit, int decimals)
{
    std::printf("%s %.*f %s\n", name, decimals, value, unit);
    std::fflush(stdout);
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy because it sorts. The list must not be empty, as middle - 1 would wrap round; {4,
// 1, 2, 3} gives 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// Where generated logbooks and scratch copies live: bench/out/ of the source tree.
QString outPath(const QString& name)
{
    return QDir(QStringLiteral(RUZ_BENCH_OUT)).filePath(name);
}

// The synthetic logbook of count QSOs, made now unless bench/out/ has it.
QString syntheticLogbook(qint64 count, quint32 seed, int otherModesPercent)
{
    QString folder = outPath(QStringLiteral("logbook-n%1-s%2").arg(count).arg(seed));
    QStringList arguments{folder, QString::number(count), QString::number(seed)};
    if (otherModesPercent > 0) {
        folder += QStringLiteral("-o%1").arg(otherModesPercent);
        // Rebuilt because the first list holds a copy of the folder name without the -o suffix.
        arguments = QStringList{folder, QString::number(count), QString::number(seed),
                                QString::number(otherModesPercent)};
    }
    const QString generator =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ruzbench-generate"));
    QProcess process;
    // Only the generator's stderr is passed through; its stdout stays out of the figures.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(generator, arguments);
    // -1 waits without a time limit; a generator that cannot be started also fails here.
    require(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            "ruzbench-generate failed");
    return folder;
}

std::optional<Arguments> parseArguments(const QStringList& arguments)
{
    // True from the start, so that an argument left out counts as valid.
    bool countOk = true;
    bool seedOk = true;
    const qint64 count = arguments.size() > 1 ? arguments[1].toLongLong(&countOk) : 100000;
    const quint32 seed = arguments.size() > 2 ? arguments[2].toUInt(&seedOk) : defaultSeed;
    if (arguments.size() > 3 || !countOk || count <= 0 || !seedOk)
        return std::nullopt;
    return Arguments{count, seed};
}

void progress(const QString& text)
{
    QTextStream(stderr) << text << "\n" << Qt::flush;
}

int runFigures(const QStringList& arguments, const QString& program,
               const std::function<int(qint64 count, quint32 seed)>& run)
{
    const auto parsed = parseArguments(arguments);
    if (!parsed) {
        QTextStream(stderr) << "usage: " << program
                            << " [N] [SEED]   figures for a synthetic logbook of N QSOs (default 100000)\n";
        return 2;
    }
    try {
        return run(parsed->count, parsed->seed);
    } catch (const std::exception& error) {
        QTextStream(stderr) << error.what() << "\n";
        return 1;
    }
}

bool wanted(const char* group)
{
    // Comma-separated group names, matched exactly and without trimming: "dcl,needed" selects
    // those two, unset or empty selects every group.
    const QString only = qEnvironmentVariable("RUZBENCH_ONLY");
    return only.isEmpty() || only.split(QLatin1Char(',')).contains(QLatin1String(group));
}

}  // namespace ruzbench
