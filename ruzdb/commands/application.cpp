// application DIR --award BAND_OR_MODE:CLASS[:new|endorsement] ... --pdf FILE
// grant DIR --award BAND_OR_MODE:CLASS

#include "commands.h"

#include "awards.h"
#include "backup.h"
#include "logbookfiles.h"
#include "displayformat.h"
#include "report/applicationprintout.h"
#include "schema.h"
#include "settings.h"

#include <QDate>
#include <QDir>
#include <optional>

namespace ruzdb::commands {

namespace {

// The award of BAND_OR_MODE:CLASS (14:300, TTY:100); parts: the argument split at ':'.
std::optional<ruz::Award> awardOfParts(const QStringList& parts)
{
    // Both parts are read below, so a word without a colon has to stop here.
    if (parts.size() < 2)
        return std::nullopt;
    bool isNumber = false;
    const int awardClass = parts[1].toInt(&isNumber);
    // A class that is not a number goes on as 0, which leaves the verdict on the class to
    // awardFromKey() in both cases.
    return ruz::awardFromKey(parts[0], isNumber ? awardClass : 0);
}

// One award as given on the command line: 14:300, ssb:100:endorsement.
std::optional<QString> entryFromArgument(const QString& argument)
{
    // 14:300 gives two parts and ssb:100:endorsement three. More than three are refused here,
    // fewer than two by awardOfParts().
    const QStringList parts = argument.split(':');
    if (parts.size() > 3)
        return std::nullopt;
    const auto award = awardOfParts(parts);
    if (!award)
        return std::nullopt;
    // A missing third part means a new application, the same as an explicit "new"; any other word
    // than these two names no award.
    QString kind = ruz::newApplication;
    if (parts.size() == 3) {
        if (parts[2].compare(QLatin1String("endorsement"), Qt::CaseInsensitive) == 0)
            kind = ruz::endorsement;
        else if (parts[2].compare(QLatin1String("new"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    return ruz::awardEntry(*award, kind);
}

bool sameAward(const ruz::Award& one, const ruz::Award& other)
{
    // The kind of application plays no part, so 14:300:new and 14:300:endorsement count as the
    // same award, and so do ssb:100 and SSB:100.
    return one.awardClass == other.awardClass && one.band == other.band
           && one.codeOrMode.compare(other.codeOrMode, Qt::CaseInsensitive) == 0;
}

// The same refusals as in the award window; empty when every entry may be applied for.
QString refusalOfEntries(ruz::db::Database& database, const QStringList& entries)
{
    const QList<QStringList> states = ruz::readAwardStates(database);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Taken without a check, because the entries come from awardEntry() by way of
        // entryFromArgument(). Entries from elsewhere would need one.
        const ruz::Award award = *ruz::awardOfEntry(entries[i]);
        // Rows count from 0 in steps of the class: a class of one step is row 0, a class of three
        // steps row 2.
        const int row = award.awardClass / ruz::awardClassStep - 1;
        const int column = int(ruz::awardColumns().indexOf(award.awardColumn()));
        // A row past the end gives an empty state, and so does a column not found: indexOf() then
        // gives -1, for which value() returns an empty string.
        const QString state = row < states.size() ? states[row].value(column) : QString();
        if (const QString refusal = ruz::awardRefusal(int(i), state); !refusal.isEmpty())
            return entries[i] + ": " + refusal;
    }
    return {};
}

}  // namespace

Request application(const Arguments& arguments)
{
    QStringList entries;
    // The first word that names no award refuses the whole command, so no application is made from
    // only some of the awards.
    for (const QString& given : arguments.valuesOf({QStringLiteral("--award")})) {
        const auto entry = entryFromArgument(given);
        if (!entry)
            return refusal("\"" + given
                           + "\" names no award: give a band (14, 3.5 ...) or a mode (SSB, TTY ...), "
                             "a class of 100 to 1000 and optionally new or endorsement, as in 14:300:new.");
        entries << *entry;
    }
    // The PDF's name is kept as given: the report names it so.
    const QString pdf = arguments.valueOf(QStringLiteral("--pdf"));
    if (entries.isEmpty())
        return usageError(QStringLiteral("The command application needs at least one --award."));
    if (pdf.isEmpty())
        return usageError(QStringLiteral("The command application needs --pdf FILE."));
    // Each entry is compared with those before it, so every pair is seen once: with three entries,
    // 1 with 0, then 2 with 0 and 2 with 1.
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const ruz::Award award = *ruz::awardOfEntry(entries[i]);
        for (qsizetype before = 0; before < i; ++before)
            if (sameAward(*ruz::awardOfEntry(entries[before]), award))
                return refusal(entries[i] + ": " + ruz::repeatedAwardRefusal);
    }
    return Job{.outputs = {{pdf, QStringLiteral("PDF file")}},
               .work = [entries, pdf](Logbook& logbook, Console& console) {
                   // What the logbook says about an award can only be asked once it is open, so
                   // this check waits for the work. It comes before the PDF, so a refused entry
                   // leaves no file written.
                   if (const QString refused = refusalOfEntries(logbook.database(), entries); !refused.isEmpty()) {
                       console.err << refused << "\n";
                       return 1;
                   }
                   QList<ruz::Application> applications = ruz::readApplications(logbook.database(), entries);
                   const QString awardManager = logbook.settings().awardManagerAddress();
                   for (ruz::Application& one : applications)
                       one.awardManager = awardManager;
                   // Made once and used for both the PDF and the page count, so that the two agree
                   // even when the run passes midnight.
                   const QString dateText = ruz::display::date(QDate::currentDate());
                   if (const QString failure = ruz::report::writeApplicationsPdf(applications, dateText, pdf);
                       !failure.isEmpty()) {
                       console.err << failure << "\n" << nothingWritten << "\n";
                       return 1;
                   }
                   int pages = 0;
                   // The writer returns only a failure text, so the pages are counted by building
                   // each report again from the same application and date.
                   for (const ruz::Application& one : applications)
                       pages += ruz::report::applicationReport(one, dateText).pageCount();
                   console.out << "Wrote " << applications.size()
                               << (applications.size() == 1 ? " application" : " applications") << " (" << pages
                               << (pages == 1 ? " page" : " pages") << ") to " << pdf << "\n";
                   return 0;
               }};
}

Request grant(const Arguments& arguments)
{
    const QStringList given = arguments.valuesOf({QStringLiteral("--award")});
    // The option is read as a list so that a repeated --award is noticed, instead of the first one
    // being marked without a word.
    if (given.size() != 1)
        return usageError(QStringLiteral("The command grant needs one --award."));
    const QStringList parts = given[0].split(':');
    // Exactly two parts: a third one such as new or endorsement belongs to an application and is
    // refused here.
    const auto award = parts.size() == 2 ? awardOfParts(parts) : std::nullopt;
    if (!award)
        return refusal("\"" + given[0]
                       + "\" names no award: give a band (14, 3.5 ...) or a mode (SSB, TTY ...) and a class "
                         "of 100 to 1000, as in 14:300.");
    return Job{.work = [award = *award](Logbook& logbook, Console& console) {
        const QString name = ruz::awardName(award);
        // Asked before any copy is made, so a refused grant returns without replacing the backup
        // or adding a dated copy.
        if (const QString refused = ruz::grantRefusal(logbook.database(), award); !refused.isEmpty()) {
            console.err << name << ": " << refused << "\n" << logbookAsItWas << "\n";
            return 1;
        }
        const QString folder = logbook.folder();
        const QDir backups(ruz::backupFolder(folder));
        // Declared outside the try block because the messages after it still need the result.
        ruz::Grant grant;
        try {
            grant = ruz::grantAfterDatedBackup(folder, logbook.settings().password(), logbook.settings().backupKeep(),
                                               award);
        } catch (const ruz::DatedCopyFailed& failed) {
            // The backup has already been replaced by this point, so the message says so instead
            // of using backupAsItWas. Only this kind of failure is caught here; any other
            // exception goes on to the caller.
            console.err << failed.message() << "\n"
                        << "Nothing was marked: the mark is undone only by a dated copy. The logbook is as it was; "
                           "the backup was replaced.\n";
            return 1;
        }
        // The result holds names within the backup folder, so the full path is put together for
        // display, while the restore hint below gives the name alone.
        console.out << "Kept the dated copy " << backups.filePath(grant.dated.kept) << "\n";
        for (const QString& removed : grant.dated.removed)
            console.out << "Removed the older dated copy " << backups.filePath(removed) << "\n";
        const ruz::GrantResult& result = grant.result;
        console.out << "Marked " << name << " as claimed (" << result.classesClaimed
                    << (result.classesClaimed == 1 ? " class" : " classes") << ") and accredited " << result.accredited
                    << (result.accredited == 1 ? " QSO" : " QSOs") << ".\n"
                    << "Restoring the dated copy undoes it: ruzdb restore " << folder << " " << grant.dated.kept
                    << "\n";
        return 0;
    }};
}

}  // namespace ruzdb::commands
