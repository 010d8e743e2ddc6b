// ruzbench-adif [N] [SEED]: measures the ADIF exchange and the DOK list update. adif_export writes the
// N QSOs of the synthetic logbook to an ADI file; adif_import reads N
// confirmed records of DOKs of the RUZ list into an empty logbook, commit and
// refresh included; import_small reads 2 new records into a copy of the
// logbook of N QSOs; needed_doks lists the DOKs needed on 14 MHz; doklist_update brings the RUZ list of a copy of that
// logbook up to date from a DOK list of 2,000 lines (every DOK it holds, a
// hundred of them renamed, and new ones), reading the file included; special_list_update does the same from a
// special-DOK list of 6,000 lines (3,000 special DOKs, two callsigns and periods each, Latin-1), which it
// then reads again over the DOKs it added. Figures on stdout, "name value unit"; progress on stderr.

#include "adifexport.h"
#include "adifimport.h"
#include "benchsupport.h"
#include "db/database.h"
#include "doklist.h"
#include "neededdoks.h"
#include "freshlogbook.h"
#include "logbookfiles.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <random>
#include <vector>

namespace {

using namespace ruzbench;

constexpr int repetitions = 3;

// N confirmed records, each a different QSO, in a file of bench/out/.
QString importFile(qint64 count, quint32 seed, const QStringList& doks)
{
    const QString path = outPath(QStringLiteral("import-%1.adi").arg(count));
    if (QFile::exists(path))
        return path;
    static const char* bands[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m", "70cm"};
    static const char* modes[] = {"SSB", "CW", "RTTY", "PSK", "FM"};
    std::mt19937 random(seed);
    QByteArray text = "benchmark records\n<EOH>\n";
    const auto field = [&text](const char* name, const QByteArray& value) {
        text += '<' + QByteArray(name) + ':' + QByteArray::number(value.size()) + '>' + value + ' ';
    };
    for (qint64 i = 0; i < count; ++i) {
        field("CALL", "DL" + QByteArray::number(i));  // a call of its own: no record repeats another
        field("QSO_DATE",
              QByteArray::number(19900101 + 10000 * (random() % 30) + 100 * (random() % 12) + random() % 28));
        field("BAND", bands[random() % std::size(bands)]);
        field("MODE", modes[random() % std::size(modes)]);
        field("DARC_DOK", doks[qsizetype(random() % doks.size())].toUtf8());
        field("QTH", "Somewhere near " + QByteArray::number(int(random() % 1000)));
        field("QSL_RCVD", "Y");
        text += "<EOR>\n";
    }
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(text) == text.size(), "the import file cannot be written");
    return path;
}

QStringList ruzList(ruz::db::Database& database)
{
    QStringList doks;
    ruz::db::Statement rows = database.prepare(QStringLiteral("SELECT RUZ FROM RUZ WHERE id > 0"));
    while (rows.step())
        doks << rows.textAt(0);
    return doks;
}

// Two new confirmed QSOs imported into a copy of the synthetic logbook,
// commit included: what a user waits for after a contest weekend's handful.
void measureSmallImport(const QString& folder, const QString& password)
{
    const QString scratch = outPath(QStringLiteral("import-small-scratch"));
    QDir(scratch).removeRecursively();
    require(QDir().mkpath(scratch), "the scratch folder cannot be made");
    require(QFile::copy(ruz::logbookPath(folder), ruz::logbookPath(scratch)), "the logbook cannot be copied");
    auto database = ruz::db::Database::open(ruz::logbookPath(scratch), password);
    const QStringList doks = ruzList(*database);
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QByteArray text = "two records\n<EOH>\n";
        for (int k = 0; k < 2; ++k) {
            const QByteArray call = "DK" + QByteArray::number(i * 2 + k) + "NEW";
            const QByteArray dok = doks[(i * 7 + k * 13) % doks.size()].toUtf8();
            text += "<CALL:" + QByteArray::number(call.size()) + '>' + call
                    + " <QSO_DATE:8>20240512 <BAND:3>20m <MODE:2>CW "
                      "<DARC_DOK:"
                    + QByteArray::number(dok.size()) + '>' + dok + " <QSL_RCVD:1>Y <EOR>\n";
        }
        const Clock::time_point start = Clock::now();
        const ruz::ImportReport report = ruz::importAdif(*database, text);
        times.push_back(millisecondsSince(start));
        require(report.imported == 2, "the small import took a wrong number of QSOs");
    }
    database.reset();
    QDir(scratch).removeRecursively();
    print("import_small", median(times), "ms");
}

// A DOK list of 2,000 lines into a copy of the logbook: reading, planning and
// writing, one transaction.
void measureDokListUpdate(const QString& folder, const QString& password)
{
    const QString scratch = outPath(QStringLiteral("doklist-scratch"));
    QByteArray list = "DOK;Name\n";
    int lines = 0;
    {
        auto database = ruz::db::Database::open(ruz::logbookPath(folder), password);
        for (const QString& dok : ruzList(*database)) {
            list += dok.toUtf8() + ';'
                    + (lines % 12 == 0 ? "Renamed " + QByteArray::number(lines) : QByteArray("Name ") + dok.toUtf8())
                    + '\n';
            ++lines;
        }
    }
    for (int i = 0; lines < 2000; ++i, ++lines)
        list += "N" + QByteArray::number(1000 + i) + ";New special DOK " + QByteArray::number(i) + '\n';
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QDir(scratch).removeRecursively();
        require(QDir().mkpath(scratch), "the scratch folder cannot be made");
        require(QFile::copy(ruz::logbookPath(folder), ruz::logbookPath(scratch)), "the logbook cannot be copied");
        auto database = ruz::db::Database::open(ruz::logbookPath(scratch), password);
        const Clock::time_point start = Clock::now();
        const ruz::DokListPlan plan = ruz::planDokListUpdate(*database, ruz::readDokListFile(list));
        ruz::applyDokListUpdate(*database, plan);
        times.push_back(millisecondsSince(start));
        require(plan.doksInFile == 2000 && !plan.added.isEmpty() && !plan.renamed.isEmpty(),
                "the DOK list plan is wrong");
    }
    QDir(scratch).removeRecursively();
    print("doklist_update", median(times), "ms");
}

// A special-DOK list of the DARC's shape: code;occasion;callsign;from;to;club, Latin-1.
QByteArray specialDokList(int lines)
{
    QByteArray list;
    for (int i = 0; i < lines; ++i) {
        const int event = i / 2;
        const int year = (61 + event) % 100;
        list += QStringLiteral("%1S\u00c4%2;Jubil\u00e4um %3;DL%4X;01.07.%5;31.07.%5;%6\r\n")
                    .arg(QChar(u'A' + event % 26))
                    .arg(event, 4, 10, QChar(u'0'))
                    .arg(event)
                    .arg(i % 10)
                    .arg(year, 2, 10, QChar(u'0'))
                    .arg(i % 3 == 0 ? QStringLiteral("?") : QStringLiteral("F%1").arg(i % 90 + 10))
                    .toLatin1();
    }
    return list;
}

// The special-DOK list of 6,000 lines into a copy of the logbook: the first
// update adds the DOKs and their periods, the second finds them all there.
void measureSpecialListUpdate(const QString& folder, const QString& password)
{
    const QString scratch = outPath(QStringLiteral("speciallist-scratch"));
    const QByteArray list = specialDokList(6000);
    std::vector<double> first;
    std::vector<double> again;
    for (int i = 0; i < repetitions; ++i) {
        QDir(scratch).removeRecursively();
        require(QDir().mkpath(scratch), "the scratch folder cannot be made");
        require(QFile::copy(ruz::logbookPath(folder), ruz::logbookPath(scratch)), "the logbook cannot be copied");
        auto database = ruz::db::Database::open(ruz::logbookPath(scratch), password);
        for (std::vector<double>* times : {&first, &again}) {
            const Clock::time_point start = Clock::now();
            const ruz::DokListPlan plan = ruz::planDokListUpdate(*database, ruz::readDokListFile(list));
            ruz::applyDokListUpdate(*database, plan);
            times->push_back(millisecondsSince(start));
            require(plan.kind == ruz::DokListKind::Special && plan.doksInFile == 3000 && plan.retired.isEmpty(),
                    "the special-DOK list plan is wrong");
            require(times == &again || plan.added.size() == 3000, "the special DOKs were not all added");
        }
    }
    QDir(scratch).removeRecursively();
    print("special_list_update", median(first), "ms");
    print("special_list_again", median(again), "ms");
}

int run(qint64 count, quint32 seed)
{
    const QString folder = syntheticLogbook(count, seed);
    const QString password = ruz::Settings(folder).password();
    if (wanted("import_small")) {
        progress(QStringLiteral("Importing 2 records into %1 QSOs").arg(count));
        measureSmallImport(folder, password);
    }
    if (wanted("needed")) {
        progress(QStringLiteral("Listing the DOKs needed on 14 MHz among %1 QSOs").arg(count));
        auto database = ruz::db::Database::open(ruz::logbookPath(folder), password);
        std::vector<double> times;
        for (int i = 0; i < repetitions; ++i) {
            const Clock::time_point start = Clock::now();
            const auto list = ruz::neededDoks(*database, QStringLiteral("14"));
            times.push_back(millisecondsSince(start));
            require(list.has_value(), "no needed list");
        }
        print("needed_doks", median(times), "ms");
    }
    if (wanted("doklist")) {
        progress(QStringLiteral("Updating the RUZ list of %1 QSOs from 2,000 lines").arg(count));
        measureDokListUpdate(folder, password);
    }
    if (wanted("speciallist")) {
        progress(QStringLiteral("Updating the RUZ list of %1 QSOs from a special-DOK list of 6,000 lines").arg(count));
        measureSpecialListUpdate(folder, password);
    }
    if (!wanted("adif"))
        return 0;
    const QString exported = outPath(QStringLiteral("export-%1.adi").arg(count));
    {
        auto database = ruz::db::Database::open(ruz::logbookPath(folder), password);
        progress(QStringLiteral("Exporting %1 QSOs").arg(count));
        std::vector<double> times;
        for (int i = 0; i < repetitions; ++i) {
            const Clock::time_point start = Clock::now();
            const ruz::ExportReport report = ruz::exportAdifFile(*database, exported);
            times.push_back(millisecondsSince(start));
            require(report.written == count, "the export wrote a wrong number of QSOs");
        }
        print("adif_export", median(times), "ms");
        print("adif_export_size", double(QFile(exported).size()) / (1024 * 1024), "MB");
    }

    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const QString empty = outPath(QStringLiteral("import-target"));
        QDir(empty).removeRecursively();
        require(QDir().mkpath(empty), "the import folder cannot be made");
        ruz::createFreshLogbook(empty, ruz::Settings::defaultPassword);
        auto database = ruz::db::Database::open(ruz::logbookPath(empty), ruz::Settings::defaultPassword);
        const QString records = importFile(count, seed, ruzList(*database));
        progress(QStringLiteral("Importing %1 records into an empty logbook").arg(count));
        const Clock::time_point start = Clock::now();
        const ruz::ImportReport report = ruz::importAdifFile(*database, records);
        times.push_back(millisecondsSince(start));
        require(report.imported == count, "the import took a wrong number of QSOs");
    }
    print("adif_import", median(times), "ms");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return ruzbench::runFigures(app.arguments(), QStringLiteral("ruzbench-adif"), run);
}
