// chart DIR --band 14|--mode CW ... --svg FILE|--png FILE|--pdf FILE

#include "commands.h"
#include "ownfiles.h"

#include "displayformat.h"
#include "dokprogress.h"
#include "report/progresschart.h"

#include <map>

namespace ruzdb::commands {

// Gives back a usage error before any work when the arguments don't add up, else a Job. The lambda
// holds its own copies of the names and the file map, because it runs after this function has
// returned.
Request chart(const Arguments& arguments)
{
    // Both options go into one list and nothing below asks which one a text came with: dokProgress
    // decides from the text alone, so "--band CW" works like "--mode CW".
    const QStringList bandsOrModes = arguments.valuesOf({QStringLiteral("--band"), QStringLiteral("--mode")});
    const std::pair<QString, ruz::report::ChartFormat> formats[] = {
        {QStringLiteral("--svg"), ruz::report::ChartFormat::Svg},
        {QStringLiteral("--png"), ruz::report::ChartFormat::Png},
        {QStringLiteral("--pdf"), ruz::report::ChartFormat::Pdf}};
    std::map<ruz::report::ChartFormat, QString> files;  // each format once, written in the order of ChartFormat
    for (const auto& [option, format] : formats)
        if (arguments.has(option))
            files[format] = ruz::absoluteAsGiven(arguments.valueOf(option));
    if (bandsOrModes.isEmpty())
        return usageError(QStringLiteral("The command chart needs at least one --band or --mode."));
    if (files.empty())
        return usageError(QStringLiteral("The command chart needs --svg FILE, --png FILE or --pdf FILE."));
    // The same files the work writes, declared here with the Job and each with the name of its
    // kind for messages.
    QList<OutputFile> outputs;
    for (const auto& [format, file] : files)
        outputs.append({file, format == ruz::report::ChartFormat::Svg   ? QStringLiteral("SVG file")
                              : format == ruz::report::ChartFormat::Png ? QStringLiteral("PNG file")
                                                                        : QStringLiteral("PDF file")});
    return Job{.outputs = outputs, .work = [bandsOrModes, files](Logbook& logbook, Console& console) {
                   // Every series is computed before the first line of output. With "--band 14
                   // --mode XY" the unknown XY ends the command with status 1, and neither a line
                   // about 14 nor a file appears.
                   QList<ruz::ProgressSeries> series;
                   for (const QString& bandOrMode : bandsOrModes) {
                       const auto one = ruz::dokProgress(logbook.database(), bandOrMode);
                       if (!one) {
                           console.err << notABandOrMode(bandOrMode) << "\n";
                           return 1;
                       }
                       series << *one;
                   }
                   for (const ruz::ProgressSeries& one : series) {
                       console.out << one.caption << ": " << one.doks() << " DOKs confirmed";
                       for (const ruz::ClassReached& reached : one.classes)
                           console.out << "; " << reached.awardClass << " on " << ruz::display::date(reached.date);
                       if (one.undatedDoks > 0)
                           console.out << "; " << one.undatedDoks << " more without a readable QSO date, not drawn";
                       console.out << "\n";
                   }
                   // One drawing serves all the formats, so the files of one run show the same
                   // data.
                   const ruz::report::ProgressChart drawn(series);
                   // Chooses the closing line of a failure. If the second of two files fails, the
                   // first is already there and nothingWritten would be untrue, so logbookAsItWas
                   // is told instead.
                   bool wroteOne = false;
                   for (const auto& [format, file] : files) {
                       // writeChart reports by text: empty means written, anything else is the
                       // message to show.
                       if (const QString failure = ruz::report::writeChart(drawn, file, format); !failure.isEmpty()) {
                           // The files written before it stay; this one is as it was.
                           console.err << failure << "\n" << (wroteOne ? logbookAsItWas : nothingWritten) << "\n";
                           return 1;
                       }
                       console.out << "Wrote the chart to " << file << "\n";
                       wroteOne = true;
                   }
                   return 0;
               }};
}

}  // namespace ruzdb::commands
