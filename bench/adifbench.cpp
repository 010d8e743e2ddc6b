// ruzbench-adif [N] [SEED]: measures the ADIF exchange and the DOK list update. adif_export writes the
// N QSOs of the synthetic logbook to an ADI file; adif_import reads N
// confirmed records of DOKs of the RUZ list into an empty logbook, commit and
// refresh included; import_small reads 2 new records into a copy of the
// logbook of N QSOs; needed_doks lists the DOKs needed on 14 MHz; doklist_update brings the RUZ list of a copy of that
// logbook up to date from a DOK list of 2,000 lines (every DOK it holds, a
// hundred of them renamed, and new ones), reading the file included; special_list_update does the same from a
// special-DOK list of 6,000 lines (3,000 special DOKs, two callsigns and periods each, Latin-1), which it
// then reads again over the DOKs it added. dcl_import reads a DCL export of N records into a copy of the
// logbook of N QSOs (nine in ten confirm a stored QSO, c, every tenth is x, every fiftieth corrects the DOK,
// every twentieth is a QSO the logbook lacks), commit and the settling included; dcl_floor does the least
// work with the same result: the same records, already read, matched, updated or inserted by plain SQL in
// one transaction and the DOKs they touched settled; dcl_ratio is the one over the other.
// Figures on stdout, "name value unit"; progress on stderr.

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
#include "backup.h"
#include "refresh.h"
#include "schema.h"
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

// One record of the DCL's export, as the floor takes it.
struct DclRecord {
    QString call, date, band, mode, dok;
    bool confirms = false;
};

// The DCL export for the QSOs of the logbook, and its records.
QByteArray dclExport(ruz::db::Database& database, std::vector<DclRecord>& records)
{
    const QStringList doks = ruzList(database);
    QByteArray text = "DCL - DARC Community Logbook\n<ADIF_VER:5>3.1.0 <PROGRAMID:3>DCL <EOH>\n";
    const auto field = [&text](const char* name, const QString& value) {
        const QByteArray bytes = value.toUtf8();
        text += '<' + QByteArray(name) + ':' + QByteArray::number(bytes.size()) + '>' + bytes + ' ';
    };
    ruz::db::Statement qsos = database.prepare(
        QStringLiteral("SELECT call, data, banda, modo, ruz FROM LOG ORDER BY id"));
    for (qint64 i = 0; qsos.step(); ++i) {
        DclRecord record{qsos.textAt(0), qsos.textAt(1), qsos.textAt(2), qsos.textAt(3), qsos.textAt(4)};
        if (i % 20 == 19)
            record.call = QStringLiteral("DK%1NEW").arg(i);
        else if (i % 50 == 7)
            record.dok = doks[qsizetype(i % doks.size())];
        record.confirms = i % 10 != 3;
        const QString date = record.date;  // dd/mm/yyyy
        field("CALL", record.call);
        field("QSO_DATE", date.mid(6, 4) + date.mid(3, 2) + date.left(2));
        field("BAND", QString::fromLatin1(ruz::adifrule::adifBandOf(record.band.toLatin1())));
        field("MODE", record.mode);
        field("DARC_DOK", record.dok);
        field("APP_DCL_STATUS", record.confirms ? QStringLiteral("c") : QStringLiteral("x"));
        text += "<EOR>\n";
        records.push_back(record);
    }
    return text;
}

// What the import does to the logbook, by plain SQL over records already read: the
// stored QSO of the same call, band, mode and date confirmed and its DOK corrected,
// or the QSO inserted, in one transaction, and the DOKs touched settled.
void dclFloor(ruz::db::Database& database, const std::vector<DclRecord>& records)
{
    ruz::db::Transaction transaction(database);
    ruz::db::Statement find = database.prepare(
        QStringLiteral("SELECT id, ruz, conf, confby FROM LOG WHERE call = ? COLLATE NOCASE AND banda = ? COLLATE "
                       "NOCASE AND modo = ? COLLATE NOCASE AND data = ? COLLATE NOCASE ORDER BY id"));
    ruz::db::Statement update = database.prepare(QStringLiteral(
        "UPDATE LOG SET ruz = ?1, spec = (SELECT CASE WHEN SPEC = 'S' THEN 'S' END FROM RUZ WHERE RUZ = ?1 COLLATE "
        "NOCASE), conf = CASE WHEN conf = '*' THEN 'C' ELSE conf END, confby = ?2 WHERE id = ?3"));
    // The same DOK: the columns of the DOK's indexes stay out of the SET, so that their entries stay.
    ruz::db::Statement confirm = database.prepare(
        QStringLiteral("UPDATE LOG SET conf = CASE WHEN conf = '*' THEN 'C' ELSE conf END, confby = ?1 WHERE id = ?2"));
    ruz::db::Statement insert = database.prepare(QStringLiteral(
        "INSERT INTO LOG (call, loc, data, banda, modo, ruz, conf, spec, mhz, confby) VALUES (?1, NULL, ?2, ?3, ?4, "
        "?5, 'C', (SELECT CASE WHEN SPEC = 'S' THEN 'S' END FROM RUZ WHERE RUZ = ?5 COLLATE NOCASE), ?6, 2)"));
    QSet<QString> touched;
    for (const DclRecord& record : records) {
        if (!record.confirms)
            continue;  // an x changes nothing, matched or not
        find.bindText(1, record.call).bindText(2, record.band).bindText(3, record.mode).bindText(4, record.date);
        qint64 id = 0;
        QString ruz, conf;
        qint64 confby = 0;
        int others = 0;
        bool same = false;
        while (!same && find.step()) {
            same = find.textAt(1).compare(record.dok, Qt::CaseInsensitive) == 0;
            if (same || ++others == 1) {
                id = find.intAt(0);
                ruz = find.textAt(1);
                conf = find.textAt(2);
                confby = find.intAt(3);
            }
        }
        find.reset();
        if (id == 0) {
            insert.bindText(1, record.call).bindText(2, record.date).bindText(3, record.band).bindText(4, record.mode);
            insert.bindText(5, record.dok).bindInt(6, ruz::bandCode(record.band).value_or(QString()).toInt()).run();
            insert.reset();
            touched << record.dok.toUpper();
            continue;
        }
        if (!same && (others > 1 || conf == QLatin1String("A")))
            continue;  // not guessed between two, an accredited QSO keeps its DOK
        const qint64 sources = ruz::mergedSources(ruz::ConfirmationSources(confby), conf, ruz::dclQsl);
        if (same && conf != QLatin1String("*") && sources == confby)
            continue;
        if (same) {
            confirm.bindInt(1, sources).bindInt(2, id).run();
            confirm.reset();
        } else {
            update.bindText(1, record.dok).bindInt(2, sources).bindInt(3, id).run();
            update.reset();
        }
        touched << ruz.toUpper() << record.dok.toUpper();
    }
    ruz::settleDoks(database, touched);
    transaction.commit();
}

// A DCL export of as many records as the logbook has QSOs, into copies of it:
// the import, and the floor that must give the same logbook.
void measureDclImport(const QString& folder, const QString& password)
{
    const QString scratch = outPath(QStringLiteral("dcl-scratch"));
    std::vector<DclRecord> records;
    QByteArray text;
    {
        auto database = ruz::db::Database::open(ruz::logbookPath(folder), password);
        text = dclExport(*database, records);
    }
    std::vector<double> imports;
    std::vector<double> floors;
    for (int i = 0; i < repetitions; ++i) {
        QString digests[2];
        for (int way = 0; way < 2; ++way) {
            QDir(scratch).removeRecursively();
            require(QDir().mkpath(scratch), "the scratch folder cannot be made");
            require(QFile::copy(ruz::logbookPath(folder), ruz::logbookPath(scratch)), "the logbook cannot be copied");
            // Upgraded (the synthetic logbook may be of an earlier version) before the clock starts.
            auto database = ruz::openCurrentLogbook(ruz::logbookPath(scratch), password);
            const Clock::time_point start = Clock::now();
            if (way == 0) {
                const ruz::ImportReport report = ruz::importAdif(*database, text);
                imports.push_back(millisecondsSince(start));
                require(report.imported > 0 && !report.corrections.isEmpty(), "the DCL import changed nothing");
            } else {
                dclFloor(*database, records);
                floors.push_back(millisecondsSince(start));
            }
            ruz::db::Statement statuses = database->prepare(
                QStringLiteral("SELECT group_concat(CONF || T14 || SSB14 || T7 || CW7, '') FROM RUZ"));
            statuses.step();
            digests[way] = ruz::qsoDigest(*database) + statuses.textAt(0);
        }
        require(digests[0] == digests[1], "the DCL import and its floor give different logbooks");
    }
    QDir(scratch).removeRecursively();
    print("dcl_import", median(imports), "ms");
    print("dcl_floor", median(floors), "ms");
    print("dcl_ratio", median(imports) / median(floors), "x", 2);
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
    if (wanted("dcl")) {
        progress(QStringLiteral("Importing a DCL export of %1 records into %1 QSOs").arg(count));
        measureDclImport(folder, password);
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
    if (!wanted("adif") && !wanted("export"))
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
    if (!wanted("adif"))
        return 0;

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
