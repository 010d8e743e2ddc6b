// ruzbench-report [PDF]: the printed award application.
//   application_pdf_1000  an application of 1000 QSOs with its cover, read from
//                         the logbook, laid out and written as PDF
// One figure a line, "name value unit", on stdout. With PDF, the file written
// is kept there, to be looked at.

#include "awards.h"
#include "benchsupport.h"
#include "db/database.h"
#include "freshlogbook.h"
#include "logbookfiles.h"
#include "report/applicationprintout.h"
#include "settings.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

using namespace ruzbench;

constexpr int qsoCount = 1000;

// A logbook whose 14 MHz table holds 1000 confirmed QSOs, with the user's data and counters.
void fillLogbook(ruz::db::Database& database)
{
    database.exec("UPDATE INFO SET CALL='DL9XYZ', NOME='ANNA', COGN='MEIER', INDIR='HAUPTSTRASSE 12', CITTA='KASSEL', "
                  "ZIP='34117', PROV='HE', stato='GERMANY', EMAIL='anna@example.org', OM='YL';"
                  "UPDATE RIEP SET CT14 = 1000, AT14 = 300, CSSB = 420, ASSB = 0;");
    ruz::db::Transaction transaction(database);
    ruz::db::Statement insert = database.prepare(
        "INSERT INTO LOG14 (ruz, call, loc, data, banda, modo, conf, num) VALUES (?, ?, ?, ?, '14', 'SSB', 'C', 1)");
    for (int i = 0; i < qsoCount; ++i) {
        insert.bindText(1, QStringLiteral("%1%2").arg(QChar('A' + i / 100)).arg(i % 100, 2, 10, QLatin1Char('0')));
        insert.bindText(2, QStringLiteral("DL%1ABC").arg(i % 10));
        insert.bindText(3, QStringLiteral("JO%1").arg(40 + i % 20));
        insert.bindText(4, QStringLiteral("%1/%2/2010")
                               .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                               .arg(1 + i % 12, 2, 10, QLatin1Char('0')));
        insert.run();
        insert.reset();
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        QTemporaryDir folder;
        ruz::createFreshLogbook(folder.path(), ruz::Settings::defaultPassword);
        auto database = ruz::db::Database::open(ruz::logbookPath(folder.path()), ruz::Settings::defaultPassword);
        fillLogbook(*database);
        const QStringList entries{"DLD_1000 , 14 mhz - New Application", "DLD_400 , SSB mod - Endorsement"};
        const QString pdf = app.arguments().size() > 1 ? app.arguments()[1] : folder.filePath("application.pdf");

        std::vector<double> times;
        for (int run = 0; run < 8; ++run) {
            const Clock::time_point start = Clock::now();
            // The first application of the batch: the cover and the 1000 QSOs.
            const QList<ruz::Application> applications = ruz::readApplications(*database, entries);
            const QString failure = ruz::report::writeApplicationsPdf(applications.mid(0, 1), "5/03/2009", pdf);
            require(failure.isEmpty(), "the PDF could not be written");
            if (run > 0)  // the first run warms up
                times.push_back(millisecondsSince(start));
        }
        print("application_pdf_1000", median(times), "ms");
    } catch (const std::exception& error) {
        QTextStream(stderr) << error.what() << "\n";
        return 1;
    }
    return 0;
}
