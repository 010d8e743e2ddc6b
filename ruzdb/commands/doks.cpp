// doklist DIR FILE [--dry-run] [--retire] [--special|--regular], needed DIR --band 14|--mode CW [--csv FILE].

#include "commands.h"
#include "ownfiles.h"

#include "doklist.h"
#include "neededdoks.h"

#include "userfile.h"
#include <memory>

namespace ruzdb::commands {

// The plan on stdout, then the update in one transaction unless --dry-run;
// a plan that notes DOKs as no longer issued is written only with --retire.
// The file is read before the lock is taken.
Request dokList(const Arguments& arguments)
{
    // Positions are counted after DIR, so 0 is FILE.
    const QString file = arguments.positional(0);
    const bool dryRun = arguments.has(QStringLiteral("--dry-run"));
    const bool retire = arguments.has(QStringLiteral("--retire"));
    // Refused here because the choice below tests --special first and would silently drop
    // --regular.
    if (arguments.has(QStringLiteral("--special")) && arguments.has(QStringLiteral("--regular")))
        return usageError(QStringLiteral("The command doklist takes --special or --regular, not both."));
    const ruz::DokListKind kind = arguments.has(QStringLiteral("--special"))   ? ruz::DokListKind::Special
                                  : arguments.has(QStringLiteral("--regular")) ? ruz::DokListKind::Regular
                                                                               : ruz::DokListKind::FoundByShape;
    // Shared between the two lambdas: beforeLock fills the list, work reads it. Both hold the
    // pointer, so the list lives as long as either of them. The work relies on beforeLock having
    // run; otherwise it would see an empty, default-made list.
    auto list = std::make_shared<ruz::DokListFile>();
    return Job{.beforeLock = [file, list, kind] { *list = ruz::readDokListFileAt(file, kind); },
               .work =
                   [list, dryRun, retire](Logbook& logbook, Console& console) {
                       // beforeLock has neither a console nor a status to return, so a file that
                       // was refused while reading is told only here.
                       if (!list->refusal.isEmpty()) {
                           console.err << list->refusal << "\n";
                           return 1;
                       }
                       // The plan is printed ahead of every decision below, so it is seen even
                       // when the update is then declined.
                       const ruz::DokListPlan plan = ruz::planDokListUpdate(logbook.database(), *list);
                       console.out << plan.text() << "\n";
                       // Comes before the test for --retire: a dry run ends with 0 even if writing
                       // the same plan would need that option.
                       if (dryRun) {
                           console.out << "Nothing was written (--dry-run).\n";
                           return 0;
                       }
                       // A file without any DOK changes nothing and isn't counted as a failure;
                       // the plan's text is then all the output.
                       if (plan.doksInFile == 0)
                           return 0;
                       // All or nothing: with 3 DOKs to retire and no --retire, the plan's other
                       // changes aren't written either, and the status is 1.
                       if (!plan.retired.isEmpty() && !retire) {
                           console.err << QStringLiteral("%1 DOKs would be noted as no longer issued; nothing was "
                                                         "written. Give --retire to write the plan with them.")
                                              .arg(plan.retired.size())
                                       << "\n";
                           return 1;
                       }
                       console.out << ruz::applyDokListUpdate(logbook.database(), plan) << "\n";
                       return 0;
                   }};
}

Request needed(const Arguments& arguments)
{
    const QStringList bandsOrModes = arguments.valuesOf({QStringLiteral("--band"), QStringLiteral("--mode")});
    // The values of both options are counted together, so "--band 14 --mode CW" is refused just
    // like two bands. An empty text is refused too.
    if (bandsOrModes.size() != 1 || bandsOrModes.first().isEmpty())
        return usageError(QStringLiteral("The command needed takes one --band or --mode."));
    const QString bandOrMode = bandsOrModes.first();
    // An empty path stands for "no CSV wanted", here and in the work below.
    const QString csv = arguments.has(QStringLiteral("--csv"))
                            ? ruz::absoluteAsGiven(arguments.valueOf(QStringLiteral("--csv")))
                            : QString();
    QList<OutputFile> outputs;
    if (!csv.isEmpty())
        outputs.append({csv, QStringLiteral("CSV file")});
    return Job{.outputs = outputs, .work = [bandOrMode, csv](Logbook& logbook, Console& console) {
                   const auto list = ruz::neededDoks(logbook.database(), bandOrMode);
                   if (!list) {
                       console.err << notABandOrMode(bandOrMode) << "\n";
                       return 1;
                   }
                   // Printed before the CSV is tried, so the list is still on stdout when the file
                   // fails and the status is 1.
                   console.out << list->text() << "\n";
                   if (!csv.isEmpty()) {
                       ruz::UserFileWriter file(csv);
                       const QByteArray bytes = list->csv().toUtf8();
                       // The order matters: commit is reached only after the file opened and took
                       // every byte. A short write counts as a failure like the other two, and
                       // failure() has the text for whichever step it was.
                       if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
                           console.err << file.failure() << "\n";
                           return 1;
                       }
                   }
                   return 0;
               }};
}

}  // namespace ruzdb::commands
