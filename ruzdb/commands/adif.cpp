// import DIR FILE [--all] [--add-doks], export DIR FILE.

#include "commands.h"
#include "ownfiles.h"

#include "adifexport.h"
#include "adifimport.h"

namespace ruzdb::commands {

Request importAdif(const Arguments& arguments)
{
    const QString file = ruz::absoluteAsGiven(arguments.positional(0));
    const ruz::ImportOptions options{arguments.has(QStringLiteral("--all")),
                                     arguments.has(QStringLiteral("--add-doks"))};
    return Job{.work = [file, options](Logbook& logbook, Console& console) {
        const ruz::ImportReport report = ruz::importAdifFile(logbook.database(), file, options);
        console.out << "Imported from " << file << "\n" << report.text() << "\n";
        return 0;
    }};
}

Request exportAdif(const Arguments& arguments)
{
    const QString file = ruz::absoluteAsGiven(arguments.positional(0));
    return Job{.outputs = {{file, QStringLiteral("ADIF file")}}, .work = [file](Logbook& logbook, Console& console) {
                   const ruz::ExportReport report = ruz::exportAdifFile(logbook.database(), file);
                   console.out << "Exported to " << file << "\n" << report.text() << "\n";
                   return 0;
               }};
}

}  // namespace ruzdb::commands
