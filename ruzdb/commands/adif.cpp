// import DIR FILE [--all] [--add-doks] [--confirmed-by qsl,dcl,lotw,eqsl-ag], export DIR FILE.

#include "commands.h"
#include "ownfiles.h"

#include "adifexport.h"
#include "adifimport.h"
#include "settings.h"

#include <optional>

namespace ruzdb::commands {

Request importAdif(const Arguments& arguments)
{
    const QString file = ruz::absoluteAsGiven(arguments.positional(0));
    ruz::ImportOptions options{arguments.has(QStringLiteral("--all")), arguments.has(QStringLiteral("--add-doks"))};
    // For this run only; the setting stays as it is.
    std::optional<ruz::ConfirmationSources> confirmedBy;
    if (arguments.has(QStringLiteral("--confirmed-by"))) {
        // Read before the job exists, so a bad list ends in a usage error without any logbook
        // being opened. An empty optional means the option was not given, and the choice is then
        // left to the settings.
        confirmedBy = ruz::confirmationSourcesOf(arguments.valueOf(QStringLiteral("--confirmed-by")));
        if (!confirmedBy)
            return usageError(QStringLiteral(
                "The option --confirmed-by takes the confirmations that count, one or more of qsl, dcl, lotw and "
                "eqsl-ag, separated by commas."));
    }
    return Job{.work = [file, options, confirmedBy](Logbook& logbook, Console& console) mutable {
        // The settings need the logbook, so this choice waits until the work runs. The lambda is
        // mutable because it completes its own copy of options here, before the import reads them.
        options.countedConfirmations = confirmedBy.value_or(logbook.settings().countedConfirmations());
        const ruz::ImportReport report = ruz::importAdifFile(logbook.database(), file, options);
        console.out << "Imported from " << file << "\n" << report.text() << "\n";
        return 0;
    }};
}

Request exportAdif(const Arguments& arguments)
{
    const QString file = ruz::absoluteAsGiven(arguments.positional(0));
    // The file is also named among the outputs, since the runner guards the logbook folder's own
    // files by that list before the work writes anything.
    return Job{.outputs = {{file, QStringLiteral("ADIF file")}}, .work = [file](Logbook& logbook, Console& console) {
                   const ruz::ExportReport report = ruz::exportAdifFile(logbook.database(), file);
                   console.out << "Exported to " << file << "\n" << report.text() << "\n";
                   return 0;
               }};
}

}  // namespace ruzdb::commands
