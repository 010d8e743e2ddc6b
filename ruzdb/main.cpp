// ruzdb: the logbook's command-line companion, for maintenance and scripts.
//
//   ruzdb create DIR   write a fresh logbook into DIR
//   ruzdb check DIR    check the logbook in DIR; exit status 1 on any problem
//   ruzdb refresh DIR  compute every status column, score counter and award cell again from LOG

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
             "       ruzdb refresh DIR  compute the status columns, score counters and award cells again\n";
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

int refresh(const QString& folder)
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
    ruz::upgradeLogbook(ruz::logbookPath(folder), settings.password());  // as ruz does when it opens the logbook
    auto database = ruz::db::Database::open(ruz::logbookPath(folder), settings.password());
    const ruz::RefreshResult result = ruz::refreshScores(*database);
    out() << "Refreshed " << result.qsos << " QSOs: " << result.confirmedDoks << " DOKs confirmed";
    if (result.skipped > 0)
        out() << ", " << result.skipped << " QSOs skipped (their RUZ is not in the RUZ list)";
    out() << ".\n";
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
        if (command == QLatin1String("refresh"))
            return refresh(folder);
    } catch (const ruz::db::DbError& error) {
        err() << error.message() << "\n";
        return 1;
    }
    return usage();
}
