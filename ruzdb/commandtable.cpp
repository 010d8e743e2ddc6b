/*
 * Holds one record for each command of ruzdb and answers from it both what a typed name means and
 * what the usage prints. A record joins the usage lines, the arguments taken, what the folder must
 * hold, whether the logbook is read or written, and the text to tell after a failure with the
 * function that turns the arguments into a Request. The lookup and the usage text both go through
 * the one table, so a new command needs its record here and its function in the commands
 * namespace, and no other list in this code.
 */
#include "commandtable.h"

#include "commands/commands.h"

#include <algorithm>

namespace ruzdb {

namespace {

using Folder = Command::Folder;
using Access = Command::Access;

// The usage's line for --verbose, which every command takes (main.cpp).
const QString verboseSynopsis = QStringLiteral("--verbose");
// Kept apart from the table because --verbose is an option and no command: the lookup by name
// can't find it, and usageText adds it by itself.
const QString verboseDescription = QStringLiteral(
    "also what the database said when a command fails, and Qt's own notes");

}  // namespace

// The list is built on the first call and is the same object on every later one. It is const and
// lives until the program ends, so references and pointers to its records stay valid.
const QList<Command>& commandTable()
{
    // The order of the records is the order in the usage. Within a record the fields must stand in
    // the order Command declares them, and a field left out, such as arguments for create, takes
    // its default. An option is spelled twice, here and in the command's own function: "--keep" is
    // listed for backup and looked up there by the same text, so both must change together.
    // values() marks options that may be repeated, as --award of application, where value() marks
    // those given once. An empty afterFailure leaves the telling to the command itself.
    static const QList<Command> table{
        {.name = "create",
         .synopsis = "ruzdb create DIR",
         .description = {"write a fresh logbook into DIR"},
         .folder = Folder::MadeWhenMissing,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = nothingCreated,
         .request = commands::create},
        {.name = "check",
         .synopsis = "ruzdb check DIR",
         .description = {"check the logbook in DIR (exit status 1 on any problem)"},
         .folder = Folder::HoldsLogbook,
         .access = Access::Reads,
         .draws = false,
         .afterFailure = {},  // the check reads, and tells what it found
         .request = commands::check},
        {.name = "refresh",
         .synopsis = "ruzdb refresh DIR",
         .description = {"compute the status columns, score counters and award cells again"},
         .folder = Folder::HoldsLogbook,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = logbookAsItWas,
         .request = commands::refresh},
        {.name = "application",
         .synopsis = "ruzdb application DIR --award BAND_OR_MODE:CLASS[:new|endorsement] ... --pdf FILE",
         .description = {"write award applications into one PDF (BAND_OR_MODE: 14, 3.5, SSB, TTY ...;",
                         "CLASS: 100 ... 1000; at most five awards)"},
         .arguments = {.options = {values("--award"), value("--pdf")}},
         .folder = Folder::HoldsLogbook,
         .access = Access::Reads,
         .draws = true,
         .afterFailure = nothingWritten,
         .request = commands::application},
        {.name = "grant",
         .synopsis = "ruzdb grant DIR --award BAND_OR_MODE:CLASS",
         .description = {"mark an award the award manager granted: its class and the lower ones",
                         "become Claimed and the QSOs its application lists accredited (A); a dated",
                         "backup is kept first, and restoring it undoes the mark"},
         .arguments = {.options = {value("--award")}},
         .folder = Folder::HoldsLogbook,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = logbookAsItWas,
         .request = commands::grant},
        {.name = "rebuild",
         .synopsis = "ruzdb rebuild DIR",
         .description = {"rebuild the band and mode tables from LOG"},
         .folder = Folder::HoldsLogbook,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = logbookAsItWas,
         .request = commands::rebuild},
        {.name = "compact",
         .synopsis = "ruzdb compact DIR",
         .description = {"compact log.mdb"},
         .folder = Folder::HoldsLogbook,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = logbookAsItWas,
         .request = commands::compact},
        {.name = "backup",
         .synopsis = "ruzdb backup DIR [--keep N]",
         .description = {"copy log.mdb to DIR/backup/log.mdb; with --keep also as a dated copy",
                         "(backup/log-YYYY-MM-DD-HHMMSS.mdb), keeping the last N of them"},
         .arguments = {.options = {value("--keep")}},
         .folder = Folder::HoldsLogbook,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = backupAsItWas,
         .request = commands::backup},
        {.name = "restore",
         .synopsis = "ruzdb restore DIR [COPY]",
         .description = {"put DIR/backup/log.mdb, or the dated copy COPY (its name or a path to it),",
                         "back in place of log.mdb"},
         .arguments = {.optional = {"COPY"}},
         .folder = Folder::HoldsLogbookOrBackup,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = logbookAsItWas,
         .request = commands::restore},
        {.name = "import",
         .synopsis = "ruzdb import DIR FILE [--all] [--add-doks] [--confirmed-by qsl,dcl,lotw,eqsl-ag]",
         .description = {"import the QSOs of an ADIF file (ADI or ADX); without --all only",
                         "confirmed ones, by the confirmations that count (ruz.ini's adif/confirmedBy,",
                         "paper QSL and DCL unless set; --confirmed-by for this run); a record of a",
                         "stored QSO confirms it or corrects its DOK; --add-doks adds the DOKs the",
                         "RUZ list lacks (named by the QSO's QTH) and imports their QSOs"},
         .arguments = {.needed = {"FILE"},
                       .options = {flag("--all"), flag("--add-doks"), value("--confirmed-by")}},
         .folder = Folder::HoldsLogbook,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = logbookAsItWas,
         .request = commands::importAdif},
        {.name = "doklist",
         .synopsis = "ruzdb doklist DIR FILE [--dry-run] [--retire] [--special|--regular]",
         .description = {"bring the RUZ list up to date from a DOK list (one DOK a line, CSV with",
                         "; , or tab, or the DARC's special-DOK list, found by its shape or named",
                         "by --special or --regular): prints the plan, then writes it unless",
                         "--dry-run; DOKs are noted as no longer issued only with --retire"},
         .arguments = {.needed = {"FILE"},
                       .options = {flag("--dry-run"), flag("--retire"), flag("--special"), flag("--regular")}},
         .folder = Folder::HoldsLogbook,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = logbookAsItWas,
         .request = commands::dokList},
        {.name = "needed",
         .synopsis = "ruzdb needed DIR --band 14|--mode CW [--csv FILE]",
         .description = {"the DOKs not confirmed on the band or in the mode, worked or not,",
                         "by district; --csv also writes them to FILE"},
         .arguments = {.options = {value("--band"), value("--mode"), value("--csv")}},
         .folder = Folder::HoldsLogbook,
         .access = Access::Reads,
         .draws = false,
         .afterFailure = logbookAsItWas,
         .request = commands::needed},
        {.name = "chart",
         .synopsis = "ruzdb chart DIR --band 14|--mode CW ... --svg FILE|--png FILE|--pdf FILE",
         .description = {"draw the confirmed DOKs over time on the bands and in the modes given",
                         "(each option may be repeated), with the dates the award classes were reached"},
         .arguments = {.options = {values("--band"), values("--mode"), value("--svg"), value("--png"), value("--pdf")}},
         .folder = Folder::HoldsLogbook,
         .access = Access::Reads,
         .draws = true,
         .afterFailure = nothingWritten,
         .request = commands::chart},
        {.name = "export",
         .synopsis = "ruzdb export DIR FILE",
         .description = {"write every QSO to an ADIF file (ADX when FILE ends in .adx, else ADI)"},
         .arguments = {.needed = {"FILE"}},
         .folder = Folder::HoldsLogbook,
         .access = Access::Reads,
         .draws = false,
         .afterFailure = nothingWritten,
         .request = commands::exportAdif},
        {.name = "password",
         .synopsis = "ruzdb password DIR [--keyring|--ini]",
         .description = {"change the password of the logbook and its backups: the old and the new",
                         "password from standard input, one a line; --keyring keeps it in the desktop",
                         "keyring from now on, --ini in ruz.ini (the same password twice only moves it)"},
         .arguments = {.options = {flag("--keyring"), flag("--ini")}},
         .folder = Folder::HoldsLogbook,
         .access = Access::Writes,
         .draws = false,
         .afterFailure = {},  // the command tells what became of the password
         .request = commands::password},
    };
    return table;
}

// Finds the record for a name as typed, or gives nullptr when there is none, so callers must test
// the result. The comparison is exact: "Backup" doesn't find backup.
const Command* commandNamed(const QString& name)
{
    // Must stay a reference. With a copy, the pointer returned below would point into a list that
    // is gone when the function ends.
    const QList<Command>& table = commandTable();
    // The first match wins, so a second record of the same name would never be reached; names must
    // be unique.
    const auto found = std::find_if(table.begin(), table.end(), [&](const Command& one) { return one.name == name; });
    return found == table.end() ? nullptr : &*found;
}

// Builds the whole usage anew from the table on each call, one entry for each command and
// --verbose at the end.
QString usageText()
{
    // A synopsis short enough has its first line of description beside it;
    // the description's other lines stand below, in the same column.
    constexpr qsizetype column = 19;
    // 7 is the width of "usage: " and of the blanks that replace it on later entries. With the
    // column of 19, the descriptions start after 26 characters.
    const QString indent(7 + column, ' ');
    QString text;
    const auto add = [&](const QString& synopsis, const QStringList& description) {
        // The text is empty only for the first entry, so "usage: " appears once and the other
        // synopses line up under the first.
        text += text.isEmpty() ? QStringLiteral("usage: ") : QStringLiteral("       ");
        // A copy, because a line shown beside the synopsis is taken out of it; what remains is
        // printed below.
        QStringList below = description;
        // At least two blanks must separate the synopsis from its description. "ruzdb refresh DIR"
        // has 17 characters, and 17 + 2 just fits into 19; "ruzdb export DIR FILE" has 21, so it
        // stands alone and its whole description goes below. The test for an empty list guards
        // takeFirst, which needs a line to take.
        if (synopsis.size() + 2 <= column && !below.isEmpty())
            text += synopsis.leftJustified(column) + below.takeFirst();
        else
            text += synopsis;
        text += '\n';
        for (const QString& line : below)
            text += indent + line + '\n';
    };
    for (const Command& command : commandTable())
        add(command.synopsis, command.description);
    add(verboseSynopsis, {verboseDescription});
    return text;
}

}  // namespace ruzdb
