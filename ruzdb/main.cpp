// ruzdb: the logbook's command-line companion, for maintenance and scripts.
//
//   ruzdb create DIR   write a fresh logbook into DIR
//   ruzdb check DIR    check the logbook in DIR; exit status 1 on any problem
//   ruzdb refresh DIR  compute every status column, score counter and award cell again from LOG
//   ruzdb rebuild DIR  rebuild the band and mode tables from LOG
//   ruzdb compact DIR  compact log.mdb
//   ruzdb backup DIR   copy log.mdb to DIR/backup/log.mdb
//   ruzdb restore DIR  put DIR/backup/log.mdb back in place of log.mdb
//
// The commands that write take the logbook's lock and ask no questions: any
// failure is told on stderr with exit status 1.

#include "backup.h"
#include "bandtables.h"
#include "db/compaction.h"
#include "db/database.h"
#include "freshlogbook.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "logbooklock.h"
#include "refresh.h"
#include "schema.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <functional>
#include <map>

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
             "       ruzdb rebuild DIR  rebuild the band and mode tables from LOG\n"
             "       ruzdb compact DIR  compact log.mdb\n"
             "       ruzdb backup DIR   copy log.mdb to DIR/backup/log.mdb\n"
             "       ruzdb restore DIR  put DIR/backup/log.mdb back in place of log.mdb\n";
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
    ruz::upgradeLogbook(ruz::logbookPath(folder), settings.password());
    return ruz::db::Database::open(ruz::logbookPath(folder), settings.password());
}

int refresh(const QString& folder, const ruz::Settings& settings)
{
    auto database = openLogbook(folder, settings);
    const ruz::RefreshResult result = ruz::refreshScores(*database);
    out() << "Refreshed " << result.qsos << " QSOs: " << result.confirmedDoks << " DOKs confirmed";
    if (result.skipped > 0)
        out() << ", " << result.skipped << " QSOs skipped (their RUZ is not in the RUZ list)";
    out() << ".\n";
    return 0;
}

int rebuild(const QString& folder, const ruz::Settings& settings)
{
    auto database = openLogbook(folder, settings);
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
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
