// create, check, refresh, rebuild, compact, backup, restore.

#include "commands.h"

#include "backup.h"
#include "bandtables.h"
#include "compaction.h"
#include "db/database.h"
#include "freshlogbook.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "refresh.h"
#include "settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace ruzdb::commands {

namespace {

// A logbook whose derived data follow an earlier rule gets them all anew,
// the band and mode tables and the scores, once; true when that was done.
bool upgradedDerivedData(ruz::db::Database& database, Console& console)
{
    // Current data are left alone, and the caller goes on with its own work.
    if (ruz::derivedDataAreCurrent(database))
        return false;
    // Covers both the tables and the scores, which is why refresh and rebuild stop after a true:
    // their own step would only repeat part of it.
    ruz::upgradeDerivedData(database);
    console.out << "The logbook's status columns and band and mode tables followed an earlier rule: "
                   "the band and mode tables were rebuilt and the scores refreshed.\n";
    return true;
}

}  // namespace

Request create(const Arguments&)
{
    return Job{.work = [](Logbook& logbook, Console& console) {
        // Asked before anything is made, so the answer is about the folder as it was found. An
        // existing ruz.ini is then left as it is.
        const bool hadSettings = QFileInfo::exists(ruz::settingsPath(logbook.folder()));
        ruz::createFreshLogbook(logbook.folder(), logbook.settings().password());
        if (!hadSettings)
            ruz::Settings written(logbook.folder());  // the new logbook's ruz.ini, with the password it was made with
        console.out << "Created " << ruz::logbookPath(logbook.folder()) << "\n";
        return 0;
    }};
}

// Prints the row counts, then the notes, then the problems. Only problems decide the last line and
// the status; a logbook with notes alone is "ok" and gives 0.
Request check(const Arguments&)
{
    return Job{.work = [](Logbook& logbook, Console& console) {
        const ruz::LogbookReport report = ruz::checkLogbook(logbook.database());
        // The field width stays set on the stream until it is changed, so it goes back to 0 before
        // the number. LOG with 812 rows is padded to ten characters and the 812 follows directly;
        // a longer table name isn't cut.
        for (const auto& [table, rows] : report.rowCounts)
            console.out << qSetFieldWidth(10) << Qt::left << table << qSetFieldWidth(0) << rows << "\n";
        for (const QString& note : report.notes)
            console.out << "NOTE: " << note << "\n";
        for (const QString& problem : report.problems)
            console.out << "PROBLEM: " << problem << "\n";
        console.out << (report.problems.isEmpty() ? "ok" : "problems found") << "\n";
        return report.problems.isEmpty() ? 0 : 1;
    }};
}

Request refresh(const Arguments&)
{
    return Job{.work = [](Logbook& logbook, Console& console) {
        // After an upgrade the scores are fresh already, and the upgrade's own message takes the
        // place of the counts below.
        if (upgradedDerivedData(logbook.database(), console))
            return 0;
        const ruz::RefreshResult result = ruz::refreshScores(logbook.database());
        console.out << "Refreshed " << result.qsos << " QSOs: " << result.confirmedDoks << " DOKs confirmed";
        if (result.skipped > 0)
            console.out << ", " << result.skipped << " QSOs skipped (their RUZ is not in the RUZ list)";
        console.out << ".\n";
        return 0;
    }};
}

Request rebuild(const Arguments&)
{
    return Job{.work = [](Logbook& logbook, Console& console) {
        // As in refresh: an upgrade has just rebuilt these tables, so a second pass is left out.
        if (upgradedDerivedData(logbook.database(), console))
            return 0;
        const ruz::RebuildResult result = ruz::rebuildBandAndModeTables(logbook.database());
        console.out << "Rebuilt " << result.tablesRebuilt << " band and mode tables from " << result.qsos
                    << " QSOs: " << result.rows << " rows.\n";
        return 0;
    }};
}

Request compact(const Arguments&)
{
    // Goes by folder and password and doesn't ask for logbook.database(), as create, backup and
    // restore do too: these commands handle the file as a whole, not its rows.
    return Job{.work = [](Logbook& logbook, Console& console) {
        ruz::compactLogbook(logbook.folder(), logbook.settings().password());
        console.out << "Compacted " << ruz::logbookPath(logbook.folder()) << "\n";
        return 0;
    }};
}

// backup DIR [--keep N]: without --keep, the one backup as ever.
Request backup(const Arguments& arguments)
{
    // 0 means no dated copies, so "--keep 0" and no --keep at all come to the same call.
    int datedCopiesToKeep = 0;
    if (arguments.has(QStringLiteral("--keep"))) {
        bool isNumber = false;
        datedCopiesToKeep = arguments.valueOf(QStringLiteral("--keep")).toInt(&isNumber);
        // toInt gives 0 for a text it can't read, so without isNumber "--keep five" would pass as
        // 0. A number too large for an int fails the same way.
        if (!isNumber || datedCopiesToKeep < 0)
            return usageError(QStringLiteral("The option --keep takes the number of dated copies to keep, 0 or more."));
    }
    return Job{.work = [datedCopiesToKeep](Logbook& logbook, Console& console) {
        const QDir backups(ruz::backupFolder(logbook.folder()));
        ruz::DatedCopies dated;
        // Only the failure of the dated copy is caught, because by then the main backup has been
        // replaced and the user must hear that. Any other exception passes on to the caller.
        try {
            const qint64 qsos = ruz::backupLogbook(logbook.folder(), logbook.settings().password(), datedCopiesToKeep,
                                                   QDateTime::currentDateTime(), &dated);
            console.out << "Backed up " << qsos << " QSOs to " << ruz::backupPath(logbook.folder()) << "\n";
        } catch (const ruz::DatedCopyFailed& failed) {
            console.err
                << failed.message() << "\n"
                << "The logbook is as it was; the backup was replaced, and the dated copies are as they were.\n";
            // The database's own words are shown only with --verbose, and only if there are any.
            if (console.verbose && !failed.detail().isEmpty())
                console.err << "The database said: " << failed.detail() << "\n";
            return 1;
        }
        // dated holds bare file names, which are completed with the backup folder for the message.
        // kept is empty when no dated copy was made.
        if (!dated.kept.isEmpty())
            console.out << "Kept the dated copy " << backups.filePath(dated.kept) << "\n";
        for (const QString& removed : dated.removed)
            console.out << "Removed the older dated copy " << backups.filePath(removed) << "\n";
        return 0;
    }};
}

namespace {

// The copy named after DIR: a file name in DIR/backup, or a path to a file
// there (as the shell completes it, from here or from DIR; a file not there
// is then told as no backup by the restore). Empty when the path leads
// to another folder.
QString copyInBackupFolder(const QString& folder, const QString& given)
{
    // A bare name needs no check of its folder. An empty text also comes back unchanged, which
    // restore takes as the main backup.
    if (!given.contains(QLatin1Char('/')))
        return given;
    // The canonical path is empty when the backup folder doesn't exist. The test for that in the
    // loop is needed, since a candidate in another missing folder gives an empty path as well and
    // the two would compare equal.
    const QString backups = QFileInfo(ruz::backupFolder(folder)).canonicalFilePath();
    QStringList candidates{given};
    // A relative path is tried from the current folder first, then from DIR. For "restore logs
    // backup/a.mdb" given beside logs, ./backup doesn't match, but logs/backup does.
    if (QDir::isRelativePath(given))
        candidates << QDir(folder).filePath(given);
    for (const QString& candidate : candidates) {
        const QFileInfo file(candidate);
        // Compares the canonical folders, so links and ".." don't matter. The file itself isn't
        // resolved, so one that doesn't exist still gets its name returned.
        if (!backups.isEmpty() && QFileInfo(file.absolutePath()).canonicalFilePath() == backups)
            return file.fileName();
    }
    return {};
}

}  // namespace

// restore DIR [COPY]: the backup, or the dated copy named.
Request restore(const Arguments& arguments)
{
    return Job{.work = [given = arguments.positional(0)](Logbook& logbook, Console& console) {
        const QString folder = logbook.folder();
        const QString copy = copyInBackupFolder(folder, given);
        // An empty copy has two meanings: nothing was given, which restores the main backup, or
        // the given path leads elsewhere. Only the second is refused, before any file is touched.
        if (!given.isEmpty() && copy.isEmpty()) {
            console.err << given << " is not in the backup folder " << ruz::backupFolder(folder) << ".\n"
                        << ruzdb::logbookAsItWas << "\n";
            return 1;
        }
        QStringList notes;
        // Must be asked before the restore, since afterwards a logbook is there in either case. It
        // decides whether the message names the file with the replaced logbook.
        const bool replaces = QFileInfo::exists(ruz::logbookPath(folder));
        const qint64 qsos = ruz::restoreLogbook(folder, logbook.settings().password(), copy, &notes);
        const QString source = copy.isEmpty() ? ruz::backupPath(folder)
                                              : QDir(ruz::backupFolder(folder)).filePath(copy);
        console.out << "Restored " << qsos << " QSOs from " << source;
        if (replaces)
            console.out << "; the replaced logbook is " << ruz::beforeRestorePath(folder);
        console.out << "\n";
        for (const QString& note : notes)
            console.out << note << "\n";
        return 0;
    }};
}

}  // namespace ruzdb::commands
