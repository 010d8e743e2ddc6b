// ruzbench-adif [N] [SEED]: measures the ADIF exchange and the DOK list update. adif_export writes the
// N QSOs of the synthetic logbook to an ADI file; adif_import reads N
// confirmed records of DOKs of the RUZ list into an empty logbook, commit and
// refresh included; import_small reads 2 new records into a copy of the
// logbook of N QSOs; needed_doks lists the DOKs needed on 14 MHz; doklist_update brings the RUZ list of a copy of that
// logbook up to date from a DOK list of 2,000 lines (every DOK it holds, a
// hundred of them renamed, and new ones), reading the file included; special_list_update does the same from a
// special-DOK list of 6,000 lines (3,000 special DOKs, two callsigns and periods each, Latin-1), which it
// then reads again over the DOKs it added. Figures on stdout, "name value unit"; progress on stderr.

#include "adif.h"
#include "adifexport.h"
#include "adifimport.h"
#include "adifrule.h"
#include "benchsupport.h"
#include "db/database.h"
#include "doklist.h"
#include "neededdoks.h"
#include "freshlogbook.h"
#include "logbookfiles.h"
#include "settings.h"
#include "vocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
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

// The ADIF band of each of our band texts, as the export writes it.
QHash<QByteArray, QByteArray> adifBands()
{
    QHash<QByteArray, QByteArray> bands;
    for (const ruz::Band& band : ruz::bandsAscending())
        bands.insert(band.text.toLatin1(), ruz::adifrule::adifBandOf(band.text.toLatin1()));
    return bands;
}

// The export's floor: the same records written by a plain loop straight from
// the sqlite3 API into a buffer, the date turned round in place, then the
// file flushed. It checks nothing and reports nothing; the header is the
// export's own (header), so that the whole file must come out the same.
double exportFloor(ruz::db::Database& database, const QString& path, const QByteArray& header)
{
    const QHash<QByteArray, QByteArray> bands = adifBands();
    const Clock::time_point start = Clock::now();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    require(fd >= 0, "the floor's file cannot be written");
    std::string out(header.constData(), size_t(header.size()));
    out.reserve(2 << 20);
    const auto flush = [&] {
        require(::write(fd, out.data(), out.size()) == ssize_t(out.size()), "the floor's file cannot be written");
        out.clear();
    };
    const auto field = [&out](const char* name, const char* value, int size) {
        if (size <= 0)
            return;
        char tag[64];
        const int length = std::snprintf(tag, sizeof tag, "<%s:%d>", name, size);
        out.append(tag, size_t(length));
        out.append(value, size_t(size));
        out += ' ';
    };
    sqlite3_stmt* rows = nullptr;
    require(sqlite3_prepare_v2(database.handle(),
                               "SELECT id, call, data, banda, modo, ruz, loc, conf FROM LOG ORDER BY id", -1, &rows,
                               nullptr)
                == SQLITE_OK,
            "the floor's query cannot be prepared");
    const auto text = [rows](int column) { return reinterpret_cast<const char*>(sqlite3_column_text(rows, column)); };
    while (sqlite3_step(rows) == SQLITE_ROW) {
        field("CALL", text(1), sqlite3_column_bytes(rows, 1));
        const char* stored = text(2);
        if (sqlite3_column_bytes(rows, 2) == 10) {
            const char date[8] = {stored[6], stored[7], stored[8], stored[9],
                                  stored[3], stored[4], stored[0], stored[1]};
            field("QSO_DATE", date, 8);
        }
        const QByteArray band = bands.value(QByteArray::fromRawData(text(3), sqlite3_column_bytes(rows, 3)));
        field("BAND", band.constData(), int(band.size()));
        field("MODE", text(4), sqlite3_column_bytes(rows, 4));
        field("DARC_DOK", text(5), sqlite3_column_bytes(rows, 5));
        field("QTH", text(6), sqlite3_column_bytes(rows, 6));
        const char* conf = text(7);
        const bool confirmed = conf && (conf[0] == 'C' || conf[0] == 'A');
        field("QSL_RCVD", confirmed ? "Y" : "N", 1);
        field("APP_RUZ_CONF", conf, sqlite3_column_bytes(rows, 7));
        out += "<EOR>\n";
        if (out.size() > (1 << 20))
            flush();
    }
    sqlite3_finalize(rows);
    flush();
    require(::fsync(fd) == 0 && ::close(fd) == 0, "the floor's file cannot be flushed");
    return millisecondsSince(start);
}

// A row the import would insert, as LOG stores it.
struct ImportRow {
    std::string call, loc, date, band, mode, ruz, spec;
    int mhz = 0;
};

// The records of the import file as the rows the import makes of them, read
// beforehand: the floor times only the writing.
std::vector<ImportRow> importRows(const QString& path, ruz::db::Database& database)
{
    QHash<QString, QString> ours;  // ADIF band -> our band text
    for (const ruz::Band& band : ruz::bandsAscending())
        ours.insert(QString::fromLatin1(ruz::adifrule::adifBandOf(band.text.toLatin1())), band.text);
    QHash<QString, bool> special;
    ruz::db::Statement doks = database.prepare(QStringLiteral("SELECT RUZ, SPEC FROM RUZ"));
    while (doks.step())
        special.insert(doks.textAt(0).toUpper(), doks.textAt(1) == ruz::specialMarker);
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "the import file cannot be read");
    std::vector<ImportRow> rows;
    for (const ruz::adif::Record& record : ruz::adif::read(file.readAll()).records) {
        const QString date = record.value("QSO_DATE");
        const QString band = ours.value(record.value("BAND").toLower());
        const QString dok = record.value("DARC_DOK").toUpper();
        rows.push_back({record.value("CALL").toStdString(), record.value("QTH").toStdString(),
                        QStringLiteral("%1/%2/%3").arg(date.mid(6, 2), date.mid(4, 2), date.left(4)).toStdString(),
                        band.toStdString(), record.value("MODE").toStdString(), record.value("DARC_DOK").toStdString(),
                        special.value(dok) ? ruz::specialMarker.toStdString() : std::string(),
                        ruz::bandCode(band).value_or(QString()).toInt()});
    }
    return rows;
}

// The import's floor: the same rows inserted in one transaction, each after
// the import's own look-up for the same QSO; no rule, no DOK settled, no refresh.
double importFloor(ruz::db::Database& database, const std::vector<ImportRow>& rows)
{
    sqlite3* handle = database.handle();
    const Clock::time_point start = Clock::now();
    sqlite3_stmt* known = nullptr;
    sqlite3_stmt* insert = nullptr;
    require(sqlite3_prepare_v2(handle,
                               "SELECT id, conf FROM LOG WHERE call = ? COLLATE NOCASE AND ruz = ? COLLATE NOCASE AND "
                               "banda = ? COLLATE NOCASE AND modo = ? COLLATE NOCASE AND data = ? COLLATE NOCASE "
                               "ORDER BY id LIMIT 1",
                               -1, &known, nullptr)
                    == SQLITE_OK
                && sqlite3_prepare_v2(handle,
                                      "INSERT INTO LOG (call, loc, data, banda, modo, ruz, conf, spec, mhz) "
                                      "VALUES (?, ?, ?, ?, ?, ?, 'C', ?, ?)",
                                      -1, &insert, nullptr)
                       == SQLITE_OK,
            "the floor's statements cannot be prepared");
    const auto bind = [](sqlite3_stmt* statement, int index, const std::string& text) {
        if (text.empty())
            sqlite3_bind_null(statement, index);
        else
            sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
    };
    require(sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK, "BEGIN failed");
    for (const ImportRow& row : rows) {
        bind(known, 1, row.call);
        bind(known, 2, row.ruz);
        bind(known, 3, row.band);
        bind(known, 4, row.mode);
        bind(known, 5, row.date);
        require(sqlite3_step(known) == SQLITE_DONE, "the floor found a QSO twice");
        sqlite3_reset(known);
        bind(insert, 1, row.call);
        bind(insert, 2, row.loc);
        bind(insert, 3, row.date);
        bind(insert, 4, row.band);
        bind(insert, 5, row.mode);
        bind(insert, 6, row.ruz);
        bind(insert, 7, row.spec);
        sqlite3_bind_int(insert, 8, row.mhz);
        require(sqlite3_step(insert) == SQLITE_DONE, "the floor's insert failed");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(known);
    sqlite3_finalize(insert);
    require(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "COMMIT failed");
    return millisecondsSince(start);
}

// An empty logbook in bench/out/import-target, opened.
std::unique_ptr<ruz::db::Database> emptyLogbook()
{
    const QString empty = outPath(QStringLiteral("import-target"));
    QDir(empty).removeRecursively();
    require(QDir().mkpath(empty), "the import folder cannot be made");
    ruz::createFreshLogbook(empty, ruz::Settings::defaultPassword);
    return ruz::db::Database::open(ruz::logbookPath(empty), ruz::Settings::defaultPassword);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "a file written cannot be read back");
    return file.readAll();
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
    const QString plain = outPath(QStringLiteral("export-floor-%1.adi").arg(count));
    {
        progress(QStringLiteral("Exporting %1 QSOs").arg(count));
        // Each run on a connection of its own, the export and its floor in turns.
        std::vector<double> times, floors;
        QByteArray header;
        for (int i = 0; i < repetitions; ++i) {
            auto database = ruz::db::Database::open(ruz::logbookPath(folder), password);
            const Clock::time_point start = Clock::now();
            const ruz::ExportReport report = ruz::exportAdifFile(*database, exported);
            times.push_back(millisecondsSince(start));
            require(report.written == count, "the export wrote a wrong number of QSOs");
            database.reset();
            if (header.isEmpty()) {
                const QByteArray bytes = fileBytes(exported);
                header = bytes.left(bytes.indexOf("<EOH>\n") + 6);
            }
            auto own = ruz::db::Database::open(ruz::logbookPath(folder), password);
            floors.push_back(exportFloor(*own, plain, header));
            if (i == 0)
                require(fileBytes(plain) == fileBytes(exported), "the export's floor wrote other bytes");
        }
        QFile::remove(plain);
        print("adif_export", median(times), "ms");
        print("adif_export_size", double(QFile(exported).size()) / (1024 * 1024), "MB");
        print("adif_export_floor", median(floors), "ms");
        print("adif_export_true_ratio", median(times) / median(floors), "x", 2);
    }

    QString records;
    {
        auto database = emptyLogbook();
        records = importFile(count, seed, ruzList(*database));
    }
    {
        progress(QStringLiteral("Reading %1 records").arg(count));
        const QByteArray bytes = fileBytes(records);
        std::vector<double> parses;
        for (int i = 0; i < repetitions; ++i) {
            qint64 read = 0;
            const Clock::time_point start = Clock::now();
            ruz::adif::read(bytes,
                            {[&](ruz::adif::Record&&, qsizetype) { return ++read > 0; }, [](ruz::adif::Problem&&) {}});
            parses.push_back(millisecondsSince(start));
            require(read == count, "the reading found a wrong number of records");
        }
        print("adif_parse", median(parses), "ms");
    }
    std::vector<double> times, floors;
    std::vector<ImportRow> rows;
    for (int i = 0; i < repetitions; ++i) {
        {
            auto database = emptyLogbook();
            if (rows.empty())
                rows = importRows(records, *database);
            progress(QStringLiteral("Inserting %1 rows into an empty logbook").arg(count));
            floors.push_back(importFloor(*database, rows));
            require(database->prepare(QStringLiteral("SELECT count(*) FROM LOG")).firstInt() == count,
                    "the floor inserted a wrong number of rows");
        }
        auto database = emptyLogbook();
        progress(QStringLiteral("Importing %1 records into an empty logbook").arg(count));
        const Clock::time_point start = Clock::now();
        const ruz::ImportReport report = ruz::importAdifFile(*database, records);
        times.push_back(millisecondsSince(start));
        require(report.imported == count, "the import took a wrong number of QSOs");
    }
    print("adif_import", median(times), "ms");
    print("adif_import_floor", median(floors), "ms");
    print("adif_import_true_ratio", median(times) / median(floors), "x", 2);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return ruzbench::runFigures(app.arguments(), QStringLiteral("ruzbench-adif"), run);
}
