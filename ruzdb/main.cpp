// ruzdb: the logbook's command-line companion, for maintenance and scripts.
//
//   ruzdb create DIR   write a fresh logbook into DIR
//   ruzdb check DIR    check the logbook in DIR; exit status 1 on any problem
//   ruzdb refresh DIR  compute every status column, score counter and award cell again from LOG
//   ruzdb application DIR --award BAND_OR_MODE:CLASS[:new|endorsement] ... --pdf FILE
//                      write the award applications (at most five) into one PDF
//   ruzdb rebuild DIR  rebuild the band and mode tables from LOG
//   ruzdb compact DIR  compact log.mdb
//   ruzdb backup DIR   copy log.mdb to DIR/backup/log.mdb
//   ruzdb restore DIR  put DIR/backup/log.mdb back in place of log.mdb
//   ruzdb import DIR FILE [--all]
//                      import the QSOs of an ADIF file (ADI or ADX); only confirmed ones without --all
//   ruzdb export DIR FILE
//                      write every QSO to an ADIF file (ADX when FILE ends in .adx, else ADI)
//
// The commands that write take the logbook's lock and ask no questions: any
// failure is told on stderr with exit status 1.

#include "adifexchange.h"
#include "awards.h"
#include "backup.h"
#include "bandtables.h"
#include "db/compaction.h"
#include "db/database.h"
#include "freshlogbook.h"
#include "kit/desktop.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "logbooklock.h"
#include "refresh.h"
#include "report/applicationprintout.h"
#include "schema.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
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
             "       ruzdb backup DIR   copy log.mdb to DIR/backup/log.mdb\n"
             "       ruzdb restore DIR  put DIR/backup/log.mdb back in place of log.mdb\n"
             "       ruzdb import DIR FILE [--all]\n"
             "                          import the QSOs of an ADIF file (ADI or ADX); without --all only\n"
             "                          confirmed ones (QSL_RCVD or DCL_QSL_RCVD Y or V)\n"
             "       ruzdb export DIR FILE\n"
             "                          write every QSO to an ADIF file (ADX when FILE ends in .adx, else ADI)\n";
    return 2;
}

int create(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        err() << "The folder " << folder << " cannot be created.\n";
        return 1;
    }
    const ruz::Settings settings(folder);
    ruz::createFreshLogbook(folder, settings.password());
    out() << "Created " << ruz::logbookPath(folder) << "\n";
    return 0;
}

int check(const QString& folder)
{
    const ruz::Settings settings(folder, ruz::Settings::Missing::LeaveAlone);  // a check changes nothing
    auto database = ruz::db::Database::open(ruz::logbookPath(folder), settings.password());
    const ruz::LogbookReport report = ruz::checkLogbook(*database);
    for (const auto& [table, rows] : report.rowCounts)
        out() << qSetFieldWidth(10) << Qt::left << table << qSetFieldWidth(0) << rows << "\n";
    for (const QString& note : report.notes)
        out() << "NOTE: " << note << "\n";
    for (const QString& problem : report.problems)
        out() << "PROBLEM: " << problem << "\n";
    out() << (report.problems.isEmpty() ? "ok" : "problems found") << "\n";
    return report.problems.isEmpty() ? 0 : 1;
}

// Runs work on the logbook in folder while holding its lock; 1 when another
// program works with it or the lock cannot be written.
int withLock(const QString& folder, const std::function<int(const ruz::Settings&)>& work)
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
    const ruz::Settings settings(folder);
    return work(settings);
}

// The logbook opened as ruz opens it: one of an earlier version is upgraded.
std::unique_ptr<ruz::db::Database> openLogbook(const QString& folder, const ruz::Settings& settings)
{
    return ruz::openCurrentLogbook(ruz::logbookPath(folder), settings.password());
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

int refresh(const QString& folder, const ruz::Settings& settings)
{
    auto database = openLogbook(folder, settings);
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

    const ruz::Settings settings(folder, ruz::Settings::Missing::LeaveAlone);  // reads only
    auto database = ruz::db::Database::open(ruz::logbookPath(folder), settings.password());
    // The same refusals as in the award window.
    const QList<QStringList> states = ruz::readAwardStates(*database);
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
    QList<ruz::Application> applications = ruz::readApplications(*database, entries);
    for (ruz::Application& one : applications)
        one.awardManager = settings.awardManagerAddress();
    const QString dateText = ruz::ui::shortDate(QDate::currentDate());
    const QString failure = ruz::report::writeApplicationsPdf(applications, dateText, pdf);
    if (!failure.isEmpty()) {
        err() << failure << "\n";
        return 1;
    }
    int pages = 0;
    for (const ruz::Application& one : applications)
        pages += ruz::report::applicationReport(one, dateText).pageCount();
    out() << "Wrote " << applications.size() << (applications.size() == 1 ? " application" : " applications")
          << " (" << pages << (pages == 1 ? " page" : " pages") << ") to " << pdf << "\n";
    return 0;
}

int rebuild(const QString& folder, const ruz::Settings& settings)
{
    auto database = openLogbook(folder, settings);
    if (upgradedDerivedData(*database))
        return 0;
    const ruz::RebuildResult result = ruz::rebuildBandAndModeTables(*database);
    out() << "Rebuilt " << result.tablesRebuilt << " band and mode tables from " << result.qsos << " QSOs: "
          << result.rows << " rows.\n";
    return 0;
}

int compact(const QString& folder, const ruz::Settings& settings)
{
    ruz::db::compactLogbook(folder, settings.password());
    out() << "Compacted " << ruz::logbookPath(folder) << "\n";
    return 0;
}

int backup(const QString& folder, const ruz::Settings& settings)
{
    const qint64 qsos = ruz::backupLogbook(folder, settings.password());
    out() << "Backed up " << qsos << " QSOs to " << ruz::backupPath(folder) << "\n";
    return 0;
}

int restore(const QString& folder, const ruz::Settings& settings)
{
    const qint64 qsos = ruz::restoreLogbook(folder, settings.password());
    out() << "Restored " << qsos << " QSOs from " << ruz::backupPath(folder) << "; the replaced logbook is "
          << ruz::beforeRestorePath(folder) << "\n";
    return 0;
}

int importFile(const QString& folder, const ruz::Settings& settings, const QString& file, const ruz::ImportOptions& options)
{
    auto database = openLogbook(folder, settings);
    const ruz::ImportReport report = ruz::importAdifFile(*database, file, options);
    out() << "Imported from " << file << "\n" << report.text() << "\n";
    return 0;
}

int exportFile(const QString& folder, const ruz::Settings& settings, const QString& file)
{
    auto database = openLogbook(folder, settings);
    const ruz::ExportReport report = ruz::exportAdifFile(*database, file);
    out() << "Exported to " << file << "\n" << report.text() << "\n";
    return 0;
}

// import DIR FILE [--all], export DIR FILE
int exchange(const QStringList& args)
{
    const bool importing = args[1] == QLatin1String("import");
    const QStringList options = args.mid(4);
    const bool all = options == QStringList{QStringLiteral("--all")};
    if (!(options.isEmpty() || (importing && all)))
        return usage();
    const QString folder = QDir(args[2]).absolutePath();
    const QString file = QFileInfo(args[3]).absoluteFilePath();
    return withLock(folder, [&](const ruz::Settings& settings) {
        return importing ? importFile(folder, settings, file, {all}) : exportFile(folder, settings, file);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // Applications are drawn with fonts, which need a GUI application; no display is used.
    const bool drawing = argc > 1 && qstrcmp(argv[1], "application") == 0;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = drawing ? std::make_unique<QGuiApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (drawing && args.size() >= 3) {
        try {
            return application(QDir(args[2]).absolutePath(), args.mid(3));
        } catch (const ruz::db::DbError& error) {
            err() << error.message() << "\n";
            return 1;
        }
    }
    if (args.size() >= 4 && (args[1] == QLatin1String("import") || args[1] == QLatin1String("export"))) {
        try {
            return exchange(args);
        } catch (const ruz::db::DbError& error) {
            err() << error.message() << "\n";
            return 1;
        }
    }
    if (args.size() != 3)
        return usage();
    const QString& command = args[1];
    const QString folder = QDir(args[2]).absolutePath();
    try {
        if (command == QLatin1String("create"))
            return create(folder);
        if (command == QLatin1String("check"))
            return check(folder);
        const std::map<QString, int (*)(const QString&, const ruz::Settings&)> writers{
            {QStringLiteral("refresh"), refresh}, {QStringLiteral("rebuild"), rebuild},
            {QStringLiteral("compact"), compact}, {QStringLiteral("backup"), backup},
            {QStringLiteral("restore"), restore}};
        if (const auto writer = writers.find(command); writer != writers.end())
            return withLock(folder, [&](const ruz::Settings& settings) { return writer->second(folder, settings); });
    } catch (const ruz::db::DbError& error) {
        err() << error.message() << "\n";
        return 1;
    }
    return usage();
}
