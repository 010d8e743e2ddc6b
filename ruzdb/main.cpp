// ruzdb: the logbook's command-line companion, for maintenance and scripts.
//
//   ruzdb create DIR   write a fresh logbook into DIR
//   ruzdb check DIR    check the logbook in DIR; exit status 1 on any problem
//   ruzdb refresh DIR  compute every status column, score counter and award cell again from LOG
//   ruzdb application DIR --award BAND_OR_MODE:CLASS[:new|endorsement] ... --pdf FILE
//                      write the award applications (at most five) into one PDF
//   ruzdb rebuild DIR  rebuild the band and mode tables from LOG
//   ruzdb compact DIR  compact log.mdb
//   ruzdb backup DIR [--keep N]
//                      copy log.mdb to DIR/backup/log.mdb; with --keep, also as a dated copy
//                      backup/log-YYYY-MM-DD-HHMM.mdb, keeping the last N of them
//   ruzdb restore DIR [COPY]
//                      put DIR/backup/log.mdb (or the dated copy COPY) back in place of log.mdb
//   ruzdb import DIR FILE [--all] [--add-doks]
//                      import the QSOs of an ADIF file (ADI or ADX); only confirmed ones without --all;
//                      --add-doks adds the DOKs the RUZ list lacks and imports their QSOs
//   ruzdb doklist DIR FILE [--dry-run]
//                      bring the RUZ list up to date from a DOK list file (text or CSV); the plan is
//                      printed first, and with --dry-run nothing is written
//   ruzdb needed DIR --band 14|--mode CW [--csv FILE]
//                      the DOKs not confirmed on the band or in the mode, worked or not, by district
//   ruzdb chart DIR --band 14|--mode CW ... --svg FILE|--png FILE|--pdf FILE
//                      draw the confirmed DOKs over time on the bands and in the modes given,
//                      with the award classes, as the Progress window draws them
//   ruzdb export DIR FILE
//                      write every QSO to an ADIF file (ADX when FILE ends in .adx, else ADI)
//   --verbose, anywhere: also what the database said and Qt's own notes, on stderr
//
// The commands ask no questions: any failure is told on stderr with exit
// status 1, with what became of the logbook. The commands that write take the
// logbook's lock; those that only read (check, export, application) read
// beside another program and on read-only media. Whoever holds the lock
// first removes the scratch files of runs that were killed.

#include "adifexport.h"
#include "adifimport.h"
#include "awards.h"
#include "backup.h"
#include "bandtables.h"
#include "compaction.h"
#include "db/database.h"
#include "doklist.h"
#include "freshlogbook.h"
#include "kit/desktop.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "neededdoks.h"
#include "dokprogress.h"
#include "logbooklock.h"
#include "ownfiles.h"
#include "refresh.h"
#include "report/applicationprintout.h"
#include "report/progresschart.h"
#include "schema.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage()
{
    err() << "usage: ruzdb create DIR   write a fresh logbook into DIR\n"
             "       ruzdb check DIR    check the logbook in DIR (exit status 1 on any problem)\n"
             "       ruzdb refresh DIR  compute the status columns, score counters and award cells again\n"
             "       ruzdb application DIR --award BAND_OR_MODE:CLASS[:new|endorsement] ... --pdf FILE\n"
             "                          write award applications into one PDF (BAND_OR_MODE: 14, 3.5, SSB, TTY ...;\n"
             "                          CLASS: 100 ... 1000; at most five awards)\n"

             "       ruzdb rebuild DIR  rebuild the band and mode tables from LOG\n"
             "       ruzdb compact DIR  compact log.mdb\n"
             "       ruzdb backup DIR [--keep N]\n"
             "                          copy log.mdb to DIR/backup/log.mdb; with --keep also as a dated copy\n"
             "                          (backup/log-YYYY-MM-DD-HHMM.mdb), keeping the last N of them\n"
             "       ruzdb restore DIR [COPY]\n"
             "                          put DIR/backup/log.mdb, or the dated copy COPY, back in place of log.mdb\n"
             "       ruzdb import DIR FILE [--all] [--add-doks]\n"
             "                          import the QSOs of an ADIF file (ADI or ADX); without --all only\n"
             "                          confirmed ones (QSL_RCVD or DCL_QSL_RCVD Y or V); --add-doks adds the\n"
             "                          DOKs the RUZ list lacks (named by the QSO's QTH) and imports their QSOs\n"
             "       ruzdb doklist DIR FILE [--dry-run]\n"
             "                          bring the RUZ list up to date from a DOK list (one DOK a line, or CSV\n"
             "                          with ; , or tab): prints the plan, then writes it unless --dry-run\n"
             "       ruzdb needed DIR --band 14|--mode CW [--csv FILE]\n"
             "                          the DOKs not confirmed on the band or in the mode, worked or not,\n"
             "                          by district; --csv also writes them to FILE\n"
             "       ruzdb chart DIR --band 14|--mode CW ... --svg FILE|--png FILE|--pdf FILE\n"
             "                          draw the confirmed DOKs over time on the bands and in the modes given\n"
             "                          (each option may be repeated), with the dates the award classes were reached\n"
             "       ruzdb export DIR FILE\n"
             "                          write every QSO to an ADIF file (ADX when FILE ends in .adx, else ADI)\n"
             "       --verbose          also what the database said when a command fails, and Qt's own notes\n";
    return 2;
}

bool verbose = false;  // --verbose: what the database said, and Qt's own notes

// Qt's notes about the platform ("QStandardPaths: XDG_RUNTIME_DIR not set",
// fonts) are no business of a command line's user: only --verbose shows them.
// ruzdb's own messages go to its streams, not through here.
void platformNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (verbose || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// What became of the logbook when a command fails, told after the reason.
QString outcomeOfFailure(const QString& command)
{
    if (command == QLatin1String("create"))
        return QStringLiteral("No logbook was created.");
    if (command == QLatin1String("check"))
        return {};  // the check reads, and tells what it found
    if (command == QLatin1String("backup"))
        return QStringLiteral("The logbook and its backup are as they were.");
    if (command == QLatin1String("export") || command == QLatin1String("application") || command == QLatin1String("chart"))
        return QStringLiteral("Nothing was written; the logbook is as it was.");
    return QStringLiteral("The logbook is as it was.");
}

void tellFailure(const ruz::db::DbError& error, const QString& command)
{
    err() << error.message() << "\n";
    if (const QString outcome = outcomeOfFailure(command); !outcome.isEmpty())
        err() << outcome << "\n";
    if (verbose && !error.detail().isEmpty())
        err() << "The database said: " << error.detail() << "\n";
}

// What keeps a command from the logbook in folder, said as it is; empty when
// nothing does.
QString folderProblem(const QString& folder, bool logbookNeeded = true)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("The folder %1 does not exist.").arg(folder);
    if (!info.isDir())
        return QStringLiteral("%1 is not a folder.").arg(folder);
    if (logbookNeeded && !QFileInfo::exists(ruz::logbookPath(folder)))
        return QStringLiteral("The folder %1 holds no logbook (%2).").arg(folder, ruz::logbookFileName);
    return {};
}

// The settings of the logbook in folder. Only `create` writes ruz.ini: a
// command on a folder without one reads the defaults and leaves it so.
ruz::Settings settingsOf(const QString& folder)
{
    return ruz::Settings(folder, ruz::Settings::Missing::LeaveAlone);
}

// Runs work on the logbook in folder while holding its lock, once the
// leftovers of killed runs are gone; 1 when another program works with it or
// the lock cannot be written.
int withLock(const QString& folder, const std::function<int()>& work)
{
    ruz::LogbookLock lock(folder);
    switch (lock.tryLock()) {
    case ruz::LogbookLock::Outcome::Taken:
        break;
    case ruz::LogbookLock::Outcome::HeldByAnother:
        err() << "Another program is working with the logbook in " << folder << ".\n";
        return 1;
    case ruz::LogbookLock::Outcome::CannotWrite:
        err() << lock.cannotWriteMessage() << "\n";
        return 1;
    }
    ruz::removeLeftovers(folder);
    return work();
}

// Runs work that only reads the logbook in folder: under the lock when it is
// free (and the leftovers go), else beside the program that holds it or on
// read-only media, where no lock can be written.
int reading(const QString& folder, const std::function<int(ruz::db::Database&)>& work)
{
    ruz::LogbookLock lock(folder);
    if (lock.tryLock() == ruz::LogbookLock::Outcome::Taken)
        ruz::removeLeftovers(folder);
    auto database = ruz::db::Database::open(ruz::logbookPath(folder), settingsOf(folder).password(),
                                            ruz::db::Database::Access::Read);
    return work(*database);
}

int create(const QString& folder)
{
    if (QFileInfo::exists(folder) && !QFileInfo(folder).isDir()) {
        err() << folder << " is not a folder.\n";
        return 1;
    }
    if (!QDir().mkpath(folder)) {
        err() << "The folder " << folder << " cannot be created.\n";
        return 1;
    }
    return withLock(folder, [&] {
        const bool hadSettings = QFileInfo::exists(ruz::settingsPath(folder));
        ruz::createFreshLogbook(folder, settingsOf(folder).password());
        if (!hadSettings)
            ruz::Settings written(folder);  // the new logbook's ruz.ini, with the password it was made with
        out() << "Created " << ruz::logbookPath(folder) << "\n";
        return 0;
    });
}

int check(const QString& folder)
{
    return reading(folder, [](ruz::db::Database& database) {
        const ruz::LogbookReport report = ruz::checkLogbook(database);
        for (const auto& [table, rows] : report.rowCounts)
            out() << qSetFieldWidth(10) << Qt::left << table << qSetFieldWidth(0) << rows << "\n";
        for (const QString& note : report.notes)
            out() << "NOTE: " << note << "\n";
        for (const QString& problem : report.problems)
            out() << "PROBLEM: " << problem << "\n";
        out() << (report.problems.isEmpty() ? "ok" : "problems found") << "\n";
        return report.problems.isEmpty() ? 0 : 1;
    });
}

// The logbook opened as ruz opens it: one of an earlier version is upgraded.
std::unique_ptr<ruz::db::Database> openLogbook(const QString& folder)
{
    return ruz::openCurrentLogbook(ruz::logbookPath(folder), settingsOf(folder).password());
}

// A logbook whose derived data follow an earlier rule gets them all anew,
// the band and mode tables and the scores, once; true when that was done.
bool upgradedDerivedData(ruz::db::Database& database)
{
    if (ruz::derivedDataAreCurrent(database))
        return false;
    ruz::upgradeDerivedData(database);
    out() << "The logbook's status columns and band and mode tables followed an earlier rule: "
             "the band and mode tables were rebuilt and the scores refreshed.\n";
    return true;
}

int refresh(const QString& folder)
{
    auto database = openLogbook(folder);
    if (upgradedDerivedData(*database))
        return 0;
    const ruz::RefreshResult result = ruz::refreshScores(*database);
    out() << "Refreshed " << result.qsos << " QSOs: " << result.confirmedDoks << " DOKs confirmed";
    if (result.skipped > 0)
        out() << ", " << result.skipped << " QSOs skipped (their RUZ is not in the RUZ list)";
    out() << ".\n";
    return 0;
}

// One award as given on the command line: 14:300, ssb:100:endorsement.
std::optional<QString> entryFromArgument(const QString& argument)
{
    const QStringList parts = argument.split(':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    bool isNumber = false;
    const int awardClass = parts[1].toInt(&isNumber);
    const auto award = ruz::awardFromKey(parts[0], isNumber ? awardClass : 0);
    if (!award)
        return std::nullopt;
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
    return one.awardClass == other.awardClass && one.band == other.band
           && one.codeOrMode.compare(other.codeOrMode, Qt::CaseInsensitive) == 0;
}

int application(const QString& folder, const QStringList& options)
{
    QStringList entries;
    QString pdf;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString& option = options[i];
        if (i + 1 >= options.size())
            return usage();
        const QString& value = options[++i];
        if (option == QLatin1String("--pdf")) {
            pdf = value;
        } else if (option == QLatin1String("--award")) {
            const auto entry = entryFromArgument(value);
            if (!entry) {
                err() << "\"" << value << "\" names no award: give a band (14, 3.5 ...) or a mode (SSB, TTY ...), "
                      << "a class of 100 to 1000 and optionally new or endorsement, as in 14:300:new.\n";
                return 1;
            }
            entries << *entry;
        } else {
            return usage();
        }
    }
    if (entries.isEmpty() || pdf.isEmpty())
        return usage();
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const ruz::Award award = *ruz::awardOfEntry(entries[i]);
        for (qsizetype before = 0; before < i; ++before)
            if (sameAward(*ruz::awardOfEntry(entries[before]), award)) {
                err() << entries[i] << ": " << ruz::repeatedAwardRefusal << "\n";
                return 1;
            }
    }
    if (const QString problem = folderProblem(folder); !problem.isEmpty()) {
        err() << problem << "\n";
        return 1;
    }
    if (const QString refusal = ruz::ownFileRefusal(pdf, folder, QStringLiteral("PDF file")); !refusal.isEmpty()) {
        err() << refusal << "\n";
        return 1;
    }
    return reading(folder, [&](ruz::db::Database& database) {
        // The same refusals as in the award window.
        const QList<QStringList> states = ruz::readAwardStates(database);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const ruz::Award award = *ruz::awardOfEntry(entries[i]);
            const int row = award.awardClass / ruz::awardClassStep - 1;
            const int column = int(ruz::awardColumns().indexOf(award.awardColumn()));
            const QString state = row < states.size() ? states[row].value(column) : QString();
            const QString refusal = ruz::awardRefusal(int(i), state);
            if (!refusal.isEmpty()) {
                err() << entries[i] << ": " << refusal << "\n";
                return 1;
            }
        }
        QList<ruz::Application> applications = ruz::readApplications(database, entries);
        const QString awardManager = settingsOf(folder).awardManagerAddress();
        for (ruz::Application& one : applications)
            one.awardManager = awardManager;
        const QString dateText = ruz::ui::shortDate(QDate::currentDate());
        const QString failure = ruz::report::writeApplicationsPdf(applications, dateText, pdf);
        if (!failure.isEmpty()) {
            err() << failure << "\n" << outcomeOfFailure(QStringLiteral("application")) << "\n";
            return 1;
        }
        int pages = 0;
        for (const ruz::Application& one : applications)
            pages += ruz::report::applicationReport(one, dateText).pageCount();
        out() << "Wrote " << applications.size() << (applications.size() == 1 ? " application" : " applications")
              << " (" << pages << (pages == 1 ? " page" : " pages") << ") to " << pdf << "\n";
        return 0;
    });
}

int rebuild(const QString& folder)
{
    auto database = openLogbook(folder);
    if (upgradedDerivedData(*database))
        return 0;
    const ruz::RebuildResult result = ruz::rebuildBandAndModeTables(*database);
    out() << "Rebuilt " << result.tablesRebuilt << " band and mode tables from " << result.qsos << " QSOs: "
          << result.rows << " rows.\n";
    return 0;
}

int compact(const QString& folder)
{
    ruz::compactLogbook(folder, settingsOf(folder).password());
    out() << "Compacted " << ruz::logbookPath(folder) << "\n";
    return 0;
}

int datedCopiesToKeep = 0;  // backup --keep N; without it, the one backup as ever
QString copyToRestore;                             // restore DIR COPY

int backup(const QString& folder)
{
    const qint64 qsos = ruz::backupLogbook(folder, settingsOf(folder).password(), datedCopiesToKeep);
    out() << "Backed up " << qsos << " QSOs to " << ruz::backupPath(folder) << "\n";
    return 0;
}

int restore(const QString& folder)
{
    const qint64 qsos = ruz::restoreLogbook(folder, settingsOf(folder).password(), copyToRestore);
    const QString source = copyToRestore.isEmpty() ? ruz::backupPath(folder) : QDir(ruz::backupFolder(folder)).filePath(copyToRestore);
    out() << "Restored " << qsos << " QSOs from " << source << "; the replaced logbook is "
          << ruz::beforeRestorePath(folder) << "\n";
    return 0;
}

// import DIR FILE [--all], export DIR FILE
int exchange(const QString& command, const QString& folder, const QStringList& arguments)
{
    const bool importing = command == QLatin1String("import");
    if (arguments.isEmpty())
        return usage();
    QStringList options = arguments.mid(1);
    const bool all = options.removeAll(QStringLiteral("--all")) == 1;
    const bool addDoks = options.removeAll(QStringLiteral("--add-doks")) == 1;
    if (!options.isEmpty() || (!importing && (all || addDoks)))
        return usage();
    // Made absolute but not cleaned: "link/../x" names the file the system finds there.
    const QString file = QDir::isAbsolutePath(arguments[0]) ? arguments[0] : QDir::currentPath() + '/' + arguments[0];
    if (const QString problem = folderProblem(folder); !problem.isEmpty()) {
        err() << problem << "\n";
        return 1;
    }
    if (!importing) {
        return reading(folder, [&](ruz::db::Database& database) {
            const ruz::ExportReport report = ruz::exportAdifFile(database, file);
            out() << "Exported to " << file << "\n" << report.text() << "\n";
            return 0;
        });
    }
    return withLock(folder, [&] {
        auto database = openLogbook(folder);
        const ruz::ImportReport report = ruz::importAdifFile(*database, file, {all, addDoks});
        out() << "Imported from " << file << "\n" << report.text() << "\n";
        return 0;
    });
}

// doklist DIR FILE [--dry-run]: the plan on stdout, then the update in one
// transaction unless --dry-run.
int dokList(const QString& folder, const QStringList& arguments)
{
    QStringList options = arguments.mid(1);
    const bool dryRun = options.removeAll(QStringLiteral("--dry-run")) == 1;
    if (arguments.isEmpty() || !options.isEmpty())
        return usage();
    const QString file = arguments[0];
    if (const QString problem = folderProblem(folder); !problem.isEmpty()) {
        err() << problem << "\n";
        return 1;
    }
    const ruz::DokListFile list = ruz::readDokListFileAt(file);
    return withLock(folder, [&] {
        auto database = openLogbook(folder);
        const ruz::DokListPlan plan = ruz::planDokListUpdate(*database, list);
        out() << plan.text() << "\n";
        if (dryRun) {
            out() << "Nothing was written (--dry-run).\n";
            return 0;
        }
        if (plan.doksInFile == 0)
            return 0;
        out() << ruz::applyDokListUpdate(*database, plan) << "\n";
        return 0;
    });
}

// needed DIR --band 14|--mode CW [--csv FILE]
int needed(const QString& folder, const QStringList& arguments)
{
    QString bandOrMode;
    QString csv;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        if ((arguments[i] == QLatin1String("--band") || arguments[i] == QLatin1String("--mode")) && bandOrMode.isEmpty())
            bandOrMode = arguments[i + 1];
        else if (arguments[i] == QLatin1String("--csv") && csv.isEmpty())
            csv = QDir::isAbsolutePath(arguments[i + 1]) ? arguments[i + 1] : QDir::currentPath() + '/' + arguments[i + 1];
        else
            return usage();
    }
    if (bandOrMode.isEmpty() || arguments.size() % 2 != 0)
        return usage();
    if (const QString problem = folderProblem(folder); !problem.isEmpty()) {
        err() << problem << "\n";
        return 1;
    }
    if (!csv.isEmpty()) {
        if (const QString refusal = ruz::ownFileRefusal(csv, folder, QStringLiteral("CSV file")); !refusal.isEmpty()) {
            err() << refusal << "\n";
            return 1;
        }
    }
    return reading(folder, [&](ruz::db::Database& database) {
        const auto list = ruz::neededDoks(database, bandOrMode);
        if (!list) {
            err() << "\"" << bandOrMode << "\" is neither one of our bands (1.8 ... 433) nor one of our modes.\n";
            return 1;
        }
        out() << list->text() << "\n";
        if (!csv.isEmpty()) {
            QSaveFile file(csv);
            const QByteArray bytes = list->csv().toUtf8();
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
                err() << "The file " << csv << " cannot be written: " << file.errorString() << "\n";
                return 1;
            }
        }
        return 0;
    });
}

// chart DIR --band 14|--mode CW ... --svg FILE|--png FILE|--pdf FILE
int chart(const QString& folder, const QStringList& arguments)
{
    QStringList bandsOrModes;
    std::map<ruz::report::ChartFormat, QString> files;
    const std::map<QString, ruz::report::ChartFormat> formats{{QStringLiteral("--svg"), ruz::report::ChartFormat::Svg},
                                                              {QStringLiteral("--png"), ruz::report::ChartFormat::Png},
                                                              {QStringLiteral("--pdf"), ruz::report::ChartFormat::Pdf}};
    if (arguments.size() % 2 != 0)
        return usage();
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        const QString& value = arguments[i + 1];
        if (arguments[i] == QLatin1String("--band") || arguments[i] == QLatin1String("--mode")) {
            bandsOrModes << value;
        } else if (const auto format = formats.find(arguments[i]); format != formats.end() && !files.count(format->second)) {
            // Made absolute but not cleaned: "link/../x" names the file the system finds there.
            files[format->second] = QDir::isAbsolutePath(value) ? value : QDir::currentPath() + '/' + value;
        } else {
            return usage();
        }
    }
    if (bandsOrModes.isEmpty() || files.empty())
        return usage();
    if (const QString problem = folderProblem(folder); !problem.isEmpty()) {
        err() << problem << "\n";
        return 1;
    }
    for (const auto& [format, file] : files) {
        const QString kind = format == ruz::report::ChartFormat::Svg   ? QStringLiteral("SVG file")
                             : format == ruz::report::ChartFormat::Png ? QStringLiteral("PNG file")
                                                                       : QStringLiteral("PDF file");
        if (const QString refusal = ruz::ownFileRefusal(file, folder, kind); !refusal.isEmpty()) {
            err() << refusal << "\n";
            return 1;
        }
    }
    return reading(folder, [&](ruz::db::Database& database) {
        QList<ruz::ProgressSeries> series;
        for (const QString& bandOrMode : bandsOrModes) {
            const auto one = ruz::dokProgress(database, bandOrMode);
            if (!one) {
                err() << "\"" << bandOrMode << "\" is neither one of our bands (1.8 ... 433) nor one of our modes.\n";
                return 1;
            }
            series << *one;
        }
        for (const ruz::ProgressSeries& one : series) {
            out() << one.caption << ": " << one.doks() << " DOKs confirmed";
            for (const ruz::ClassReached& reached : one.classes)
                out() << "; " << reached.awardClass << " on " << ruz::ui::shortDate(reached.date);
            if (one.undatedDoks > 0)
                out() << "; " << one.undatedDoks << " more without a readable QSO date, not drawn";
            out() << "\n";
        }
        const ruz::report::ProgressChart drawn(series);
        for (const auto& [format, file] : files) {
            if (const QString failure = ruz::report::writeChart(drawn, file, format); !failure.isEmpty()) {
                err() << failure << "\n" << outcomeOfFailure(QStringLiteral("chart")) << "\n";
                return 1;
            }
            out() << "Wrote the chart to " << file << "\n";
        }
        return 0;
    });
}

int run(const QString& command, const QString& folder, const QStringList& arguments)
{
    if (command == QLatin1String("chart"))
        return chart(folder, arguments);
    if (command == QLatin1String("needed"))
        return needed(folder, arguments);
    if (command == QLatin1String("doklist"))
        return dokList(folder, arguments);
    if (command == QLatin1String("application"))
        return application(folder, arguments);
    if (command == QLatin1String("import") || command == QLatin1String("export"))
        return exchange(command, folder, arguments);
    if (command == QLatin1String("backup") && arguments.size() == 2 && arguments[0] == QLatin1String("--keep")) {
        bool isNumber = false;
        datedCopiesToKeep = arguments[1].toInt(&isNumber);
        if (!isNumber || datedCopiesToKeep < 0)
            return usage();
    } else if (command == QLatin1String("restore") && arguments.size() == 1) {
        copyToRestore = arguments[0];
    } else if (!arguments.isEmpty()) {
        return usage();
    }
    if (command == QLatin1String("create"))
        return create(folder);
    const std::map<QString, int (*)(const QString&)> writers{
        {QStringLiteral("refresh"), refresh}, {QStringLiteral("rebuild"), rebuild}, {QStringLiteral("compact"), compact},
        {QStringLiteral("backup"), backup},   {QStringLiteral("restore"), restore}};
    const auto writer = writers.find(command);
    if (writer == writers.end() && command != QLatin1String("check"))
        return usage();
    // A restore puts a lost logbook back: a backup will do.
    const bool logbookNeeded = command != QLatin1String("restore") || !QFileInfo::exists(ruz::backupPath(folder));
    if (const QString problem = folderProblem(folder, logbookNeeded); !problem.isEmpty()) {
        err() << problem << "\n";
        return 1;
    }
    if (writer == writers.end())
        return check(folder);
    return withLock(folder, [&] { return writer->second(folder); });
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        verbose = verbose || qstrcmp(argv[i], "--verbose") == 0;
    qInstallMessageHandler(platformNotes);
    // Applications and charts are drawn with fonts, which need a GUI application; no display is used.
    bool drawing = false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--verbose") != 0) {
            drawing = qstrcmp(argv[i], "application") == 0 || qstrcmp(argv[i], "chart") == 0;
            break;
        }
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = drawing ? std::make_unique<QGuiApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeAll(QStringLiteral("--verbose"));
    if (args.size() < 3)
        return usage();
    const QString& command = args[1];
    try {
        return run(command, QDir(args[2]).absolutePath(), args.mid(3));
    } catch (const ruz::db::DbError& error) {
        tellFailure(error, command);
        return 1;
    }
}
