// ruzbench [N] [SEED]: measures the database layer on a synthetic logbook of
// N QSOs (default 100000) and prints one figure a line, "name value unit", on
// stdout. Progress goes to stderr. The logbook is made by ruzbench-generate
// and kept in bench/out/ for the next run.

#include "backup.h"
#include "bandtables.h"
#include "qsomodification.h"
#include "compaction.h"
#include "db/database.h"
#include "db/filesync.h"
#include "db/tabledataset.h"
#include "derivedrule.h"
#include "logbookfiles.h"
#include "neededdoks.h"
#include "refresh.h"
#include "schema.h"
#include "settings.h"
#include "benchsupport.h"
#include "vocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using ruz::db::Database;
using ruz::db::TableDataset;
using namespace ruzbench;

// Repetitions of each fast figure; the median is printed.
constexpr int repetitions = 7;
// Filters or LOG locates per repetition of their figures.
constexpr int samples = 100;
// DOK codes typed per repetition of the locate figure.
constexpr int typedCodes = 300;

// VmRSS of this process in kB, read into a buffer on the stack so that the
// reading itself allocates nothing.
long residentKilobytes()
{
    char text[8192];
    const int fd = ::open("/proc/self/status", O_RDONLY);
    const ssize_t size = fd < 0 ? -1 : ::read(fd, text, sizeof text - 1);
    if (fd >= 0)
        ::close(fd);
    if (size <= 0)
        throw std::runtime_error("/proc/self/status cannot be read");
    text[size] = '\0';
    const char* line = std::strstr(text, "VmRSS:");
    if (!line)
        throw std::runtime_error("/proc/self/status has no VmRSS");
    return std::strtol(line + std::strlen("VmRSS:"), nullptr, 10);
}

// The least any read of LOG can cost: one statement straight on the sqlite3
// API, the four columns the windows sort and filter on, no conversions.
qint64 floorScan(Database& database)
{
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(database.handle(), "SELECT ruz, banda, modo, conf FROM LOG", -1, &statement, nullptr)
                == SQLITE_OK,
            "the floor scan cannot be prepared");
    qint64 bytes = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        for (int column = 0; column < 4; ++column) {
            sqlite3_column_text(statement, column);
            bytes += sqlite3_column_bytes(statement, column);
        }
    sqlite3_finalize(statement);
    require(rc == SQLITE_DONE, "the floor scan failed");
    return bytes;
}

// LOG opened as the logbook session opens it.
void openLog(TableDataset& log)
{
    log.setFiltered(true);
    log.setOrder(QStringLiteral("RUZ"));
    log.open();
}

double measureOpen(Database& database, qint64 count)
{
    std::vector<double> floor;
    std::vector<double> open;
    std::vector<double> openAll;
    for (int i = 0; i <= repetitions; ++i) {  // the first round only warms up
        Clock::time_point start = Clock::now();
        require(floorScan(database) > 0, "the floor scan read nothing");
        const double floorMs = millisecondsSince(start);

        TableDataset log(ruz::table::log);
        log.setDatabase(&database);
        start = Clock::now();
        openLog(log);
        const double openMs = millisecondsSince(start);
        require(log.count() == count, "LOG opened with a wrong row count");
        const double openAllMs = millisecondsSince(start);
        if (i > 0) {
            floor.push_back(floorMs);
            open.push_back(openMs);
            openAll.push_back(openAllMs);
        }
    }
    print("floor_scan", median(floor), "ms");
    // What a window waits for: the first rows; and every id, as count() reads them.
    print("log_open", median(open), "ms");
    print("log_open_all", median(openAll), "ms");
    print("log_open_all_ratio", median(openAll) / median(floor), "x", 2);
    return median(floor);
}

struct DokAndBand {
    QString ruz;
    QString band;
};

// QSOs picked at random: the DOKs and bands worked most come up most.
std::vector<DokAndBand> randomQsos(Database& database, std::mt19937& random, int count)
{
    auto range = database.prepare(QStringLiteral("SELECT min(id), max(id) FROM LOG"));
    range.step();
    std::uniform_int_distribution<qint64> id(range.intAt(0), range.intAt(1));
    auto qso = database.prepare(QStringLiteral("SELECT ruz, banda FROM LOG WHERE id = ?"));
    std::vector<DokAndBand> qsos;
    while (int(qsos.size()) < count) {
        qso.bindInt(1, id(random));
        if (qso.step())
            qsos.push_back({qso.textAt(0), qso.textAt(1)});
        qso.reset();
    }
    return qsos;
}

// Going to the first QSO of a DOK in LOG, as the QSO entry does when a DOK is
// typed in full. DOKs of random QSOs, a DOK never twice in a row, so that every
// call moves.
void measureLogLocate(TableDataset& log, const std::vector<DokAndBand>& qsos)
{
    std::vector<QVariantList> doks;
    for (const DokAndBand& qso : qsos)
        if (doks.empty() || doks.back().first() != qso.ruz)
            doks.push_back({qso.ruz});
    if (doks.size() > 1 && doks.back() == doks.front())
        doks.pop_back();

    std::vector<double> perCall;
    for (int i = 0; i <= repetitions; ++i) {
        int found = 0;
        const Clock::time_point start = Clock::now();
        for (const QVariantList& dok : doks)
            found += log.locate(QStringLiteral("RUZ"), dok);
        const double ms = millisecondsSince(start);
        require(found == int(doks.size()), "a DOK of a QSO was not found in LOG");
        if (i > 0)
            perCall.push_back(ms * 1000 / double(doks.size()));
    }
    print("log_locate_ruz", median(perCall), "us");
}

// One keystroke in the DOK field: the RUZ list jumps to the first DOK that
// begins with what has been typed so far.
void measurePartialLocate(Database& database, quint32 seed)
{
    TableDataset doks(ruz::table::ruz);
    doks.setDatabase(&database);
    doks.setFiltered(true);
    doks.setOrder(QStringLiteral("SPEC;RUZ"));
    doks.open();

    const int ruzColumn = doks.columnIndex(QStringLiteral("RUZ"));
    QStringList codes;
    for (int position = 0; position < doks.count(); ++position)
        codes << doks.valueAt(position, ruzColumn).toString();
    std::mt19937 random(seed);
    std::shuffle(codes.begin(), codes.end(), random);
    codes = codes.mid(0, typedCodes);

    // Every prefix of each code, as typed; a keystroke that would land on the
    // row already current is left out, so that every call moves.
    std::vector<QVariantList> keystrokes;
    std::vector<int> landings;
    for (const QString& code : codes)
        for (int length = 1; length <= code.size(); ++length) {
            const QVariantList typed{code.left(length)};
            require(doks.locate(QStringLiteral("RUZ"), typed, true), "a prefix of a real DOK was not found");
            if (landings.empty() || doks.position() != landings.back()) {
                keystrokes.push_back(typed);
                landings.push_back(doks.position());
            }
        }
    // The repetitions run the keystrokes round and round.
    if (landings.size() > 1 && landings.back() == landings.front())
        keystrokes.pop_back();

    std::vector<double> perCall;
    for (int i = 0; i <= repetitions; ++i) {
        int found = 0;
        const Clock::time_point start = Clock::now();
        for (const QVariantList& typed : keystrokes)
            found += doks.locate(QStringLiteral("RUZ"), typed, true);
        const double ms = millisecondsSince(start);
        require(found == int(keystrokes.size()), "a partial locate failed");
        if (i > 0)
            perCall.push_back(ms * 1000 / double(keystrokes.size()));
    }
    print("ruz_partial_locate", median(perCall), "us");
}

QString ruzBandFilter(const QString& ruz, const QString& band)
{
    auto quoted = [](QString text) { return text.replace('\'', QLatin1String("''")); };
    return QStringLiteral("ruz='%1' and banda='%2'").arg(quoted(ruz), quoted(band));
}

// Pairs the logbook really has, each as likely as the next: the band tables
// hold one row per DOK worked on their band.
QStringList distinctPairFilters(Database& database, std::mt19937& random)
{
    QStringList filters;
    for (const ruz::Band& band : ruz::bandsAscending()) {
        auto rows = database.prepare(
            QStringLiteral("SELECT ruz, banda FROM %1").arg(ruz::quoteName(ruz::bandTable(band.code))));
        while (rows.step())
            filters << ruzBandFilter(rows.textAt(0), rows.textAt(1));
    }
    std::shuffle(filters.begin(), filters.end(), random);
    return filters.mid(0, samples);
}

QStringList busyPairFilters(const std::vector<DokAndBand>& qsos)
{
    QStringList filters;
    for (const DokAndBand& qso : qsos)
        filters << ruzBandFilter(qso.ruz, qso.band);
    return filters;
}

// The pair with the most QSOs: the slowest filter a user can meet.
QString busiestPairFilter(Database& database)
{
    auto pair = database.prepare(
        QStringLiteral("SELECT ruz, banda FROM LOG GROUP BY ruz, banda ORDER BY count(*) DESC LIMIT 1"));
    require(pair.step(), "LOG has no QSO");
    return ruzBandFilter(pair.textAt(0), pair.textAt(1));
}

// Filter and count, as the award windows ask "which QSOs of this DOK on this band".
double filterAndCount(TableDataset& log, const QStringList& filters)
{
    std::vector<double> perCall;
    for (int i = 0; i <= repetitions; ++i) {
        int empty = 0;
        const Clock::time_point start = Clock::now();
        for (const QString& filter : filters) {
            log.setFilterText(filter);
            empty += log.count() == 0;
        }
        const double ms = millisecondsSince(start);
        require(empty == 0, "a filter on a real DOK and band found no QSO");
        if (i > 0)
            perCall.push_back(ms * 1000 / double(filters.size()));
    }
    log.setFilterText(QString());
    return median(perCall);
}

// A copy of the logbook for figures that write, so that the cached one stays as generated.
QString scratchCopy(const QString& folder, const QString& name)
{
    const QString scratch = outPath(name);
    QDir(scratch).removeRecursively();
    require(QDir().mkpath(scratch), "a scratch folder cannot be made");
    require(QFile::copy(ruz::logbookPath(folder), ruz::logbookPath(scratch)), "the logbook cannot be copied");
    // Flushed now, or the first flush of a figure would wait for these pages too.
    ruz::db::syncFile(ruz::logbookPath(scratch));
    return scratch;
}

// The least a compaction can do: sqlcipher_export of the logbook into a new
// file under the same key, in one transaction with the copy's page cache
// holding it whole, then the copy flushed. Its indexes come over through
// SQLite's transfer of the logbook's index b-trees, not built afresh.
double exportFloor(const QString& folder, const QString& password, const QString& copy)
{
    QFile::remove(copy);
    const Clock::time_point start = Clock::now();
    {
        Database::create(copy, password);  // ATTACH on this connection cannot make the file
        auto database = Database::open(ruz::logbookPath(folder), password);
        auto attach = database->prepare(QStringLiteral("ATTACH DATABASE ? AS exported KEY ?"));
        attach.bindText(1, copy).bindText(2, password).run();
        Database::applyCipherFormat(database->handle(), "exported");
        database->exec(QStringLiteral("PRAGMA exported.journal_mode = OFF; PRAGMA exported.synchronous = OFF;"
                                      "PRAGMA exported.cache_size = -1048576;"
                                      "BEGIN; SELECT sqlcipher_export('exported'); COMMIT;"
                                      "DETACH DATABASE exported"));
    }
    ruz::db::syncFile(copy);
    return millisecondsSince(start);
}

// The compaction beside its floors, taken in turns: a plain read and write of
// the file's bytes (flushed, as the compaction's copy is), and sqlcipher_export.
void measureCompaction(const QString& folder, const QString& password)
{
    const QString scratch = scratchCopy(folder, QStringLiteral("compaction-scratch"));
    const QString copy = QDir(scratch).filePath(QStringLiteral("copy.mdb"));
    std::vector<double> compactions, floors, exports;
    for (int i = 0; i < 3; ++i) {
        QFile::remove(copy);
        Clock::time_point start = Clock::now();
        ruz::db::writeDurableCopy(ruz::logbookPath(scratch), copy);
        floors.push_back(millisecondsSince(start));
        exports.push_back(exportFloor(scratch, password, copy));
        QFile::remove(copy);
        start = Clock::now();
        ruz::compactLogbook(scratch, password);
        compactions.push_back(millisecondsSince(start));
    }
    QDir(scratch).removeRecursively();
    print("compact", median(compactions), "ms");
    print("compact_floor", median(floors), "ms");
    print("compact_ratio", median(compactions) / median(floors), "x", 2);
    print("compact_export_floor", median(exports), "ms");
    print("compact_true_ratio", median(compactions) / median(exports), "x", 2);
}

// The least work that yields what the refresh reads out of LOG: one GROUP
// BY over the covering index of the status cells, on a connection of its own
// opened just before (its page cache cold, as the refresh's is).
double refreshFloor(const QString& folder, const QString& password)
{
    auto database = Database::open(ruz::logbookPath(folder), password);
    const Clock::time_point start = Clock::now();
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(database->handle(),
                               "SELECT ruz, banda, modo, max(CASE upper(conf) WHEN 'A' THEN 2 WHEN 'C' THEN 1 ELSE 0 "
                               "END) FROM LOG GROUP BY ruz, banda, modo",
                               -1, &statement, nullptr)
                == SQLITE_OK,
            "the refresh floor cannot be prepared");
    qint64 cells = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        sqlite3_column_text(statement, 0);
        cells += sqlite3_column_int(statement, 3) >= 0;
    }
    sqlite3_finalize(statement);
    require(rc == SQLITE_DONE && cells > 0, "the refresh floor failed");
    return millisecondsSince(start);
}

// The whole refresh, commit included, and the memory it takes on the way;
// beside it, in turns, its floor.
void measureRefresh(const QString& folder, const QString& password, double floorMs)
{
    const QString scratch = scratchCopy(folder, QStringLiteral("refresh-scratch"));
    std::vector<double> runs;
    std::vector<double> writes;  // from the first write to the commit: the RUZ rows, RIEP, Diplome
    std::vector<double> floors;
    long peakAdded = 0;
    for (int i = 0; i < 3; ++i) {
        floors.push_back(refreshFloor(scratch, password));
        auto database = Database::open(ruz::logbookPath(scratch), password);
        const long before = residentKilobytes();
        long peak = before;
        Clock::time_point writing{};
        const Clock::time_point start = Clock::now();
        ruz::refreshScores(*database, [&](ruz::RefreshStep step, qint64, qint64) {
            peak = std::max(peak, residentKilobytes());
            if (step == ruz::RefreshStep::Counting && writing == Clock::time_point{})
                writing = Clock::now();
        });
        runs.push_back(millisecondsSince(start));
        writes.push_back(millisecondsSince(writing));
        peakAdded = std::max(peakAdded, std::max(peak, residentKilobytes()) - before);
    }
    QDir(scratch).removeRecursively();
    print("refresh", median(runs), "ms");
    print("refresh_write", median(writes), "ms");
    // The goal: at most three floor scans plus writing the RUZ rows once.
    print("refresh_ratio", (median(runs) - median(writes)) / floorMs, "x", 2);
    print("refresh_floor", median(floors), "ms");
    print("refresh_true_ratio", median(runs) / median(floors), "x", 2);
    print("refresh_rss", double(peakAdded) / 1024, "MB");
}

// The seventeen tables written by SQL alone, in one transaction: the
// counting QSO of each DOK on each band and in each mode found by two GROUP
// BYs over the covering indexes (the highest letter, then the first id), its
// row copied in. Every band and mode of the synthetic logbook is ours, so the
// floor leaves out the rule's look at them; the rows must come out the same.
double rebuildFloor(Database& database)
{
    const QString rank = QStringLiteral(
        "(CASE upper(conf) WHEN 'A' THEN 0 WHEN 'C' THEN 1 ELSE 2 END) * 17592186044416 + id");
    QList<std::pair<QString, QString>> tables;  // table, its key in counting
    for (const ruz::Band& band : ruz::bandsAscending())
        tables.append({ruz::bandTable(band.code), band.text});
    for (const QString& mode : ruz::modes())
        tables.append({ruz::modeTable(mode), "mode " + mode});
    const Clock::time_point start = Clock::now();
    database.exec(QStringLiteral("BEGIN"));
    database.exec(QStringLiteral("CREATE TEMP TABLE counting (tbl TEXT, id INTEGER);"
                                 "INSERT INTO counting SELECT banda, min(%1) % 17592186044416 FROM LOG "
                                 "GROUP BY ruz, banda;"
                                 "INSERT INTO counting SELECT 'mode ' || modo, min(%1) % 17592186044416 FROM LOG "
                                 "GROUP BY ruz, modo;")
                      .arg(rank));
    for (const auto& [table, key] : tables)
        database.exec(QStringLiteral("DELETE FROM %1;"
                                     "INSERT INTO %1 (call, data, banda, modo, ruz, spec, loc, conf, num) "
                                     "SELECT call, data, banda, modo, ruz, spec, loc, conf, LOG.id FROM LOG "
                                     "WHERE LOG.id IN (SELECT id FROM counting WHERE tbl = '%2') ORDER BY ruz, LOG.id")
                          .arg(ruz::quoteName(table), key));
    database.exec(QStringLiteral("DROP TABLE counting; COMMIT"));
    return millisecondsSince(start);
}

// What the band and mode tables hold: their rows' QSOs, table by table.
QString bandAndModeRows(Database& database)
{
    QString rows;
    for (const QString& table : ruz::bandAndModeTables()) {
        auto nums = database.prepare(
            QStringLiteral(
                "SELECT ifnull(group_concat(num), '') FROM (SELECT num FROM %1 WHERE ruz <> '*' ORDER BY num)")
                .arg(ruz::quoteName(table)));
        nums.step();
        rows += table + ':' + nums.textAt(0) + ';';
    }
    return rows;
}

// All seventeen band and mode tables rebuilt, commit included; beside it, in
// turns, the same tables by SQL, which must come out equal.
void measureRebuild(const QString& folder, const QString& password, double floorMs)
{
    const QString scratch = scratchCopy(folder, QStringLiteral("rebuild-scratch"));
    std::vector<double> runs, floors;
    for (int i = 0; i < 3; ++i) {
        QString bySql;
        {
            auto database = Database::open(ruz::logbookPath(scratch), password);
            floors.push_back(rebuildFloor(*database));
            if (i == 0)
                bySql = bandAndModeRows(*database);
        }
        auto database = Database::open(ruz::logbookPath(scratch), password);
        const Clock::time_point start = Clock::now();
        ruz::rebuildBandAndModeTables(*database);
        runs.push_back(millisecondsSince(start));
        if (i == 0)
            require(bandAndModeRows(*database) == bySql, "the rebuild by SQL differs from the rebuild");
    }
    QDir(scratch).removeRecursively();
    print("rebuild", median(runs), "ms");
    print("rebuild_ratio", median(runs) / floorMs, "x", 2);
    print("rebuild_floor", median(floors), "ms");
    print("rebuild_true_ratio", median(runs) / median(floors), "x", 2);
}

// The refresh and the rebuild, taken in turns on the logbook and on one whose
// QSOs are the same but for 30 % of them in band-only modes (FT8, FT4, AM, ...).
void measureOtherModes(qint64 count, quint32 seed, const QString& password)
{
    const QString plain = scratchCopy(syntheticLogbook(count, seed), QStringLiteral("modes-plain-scratch"));
    const QString others = scratchCopy(syntheticLogbook(count, seed, 30), QStringLiteral("modes-other-scratch"));
    {
        auto database = Database::open(ruz::logbookPath(others), password);
        const qint64 bandOnly =
            database
                ->prepare(
                    QStringLiteral("SELECT count(*) FROM LOG WHERE modo NOT IN ('SSB', 'CW', 'RTTY', 'PSK', 'FM')"))
                .firstInt()
                .value_or(0);
        require(bandOnly * 100 > count * 27 && bandOnly * 100 < count * 33, "the share of band-only modes is not 30 %");
    }
    std::vector<double> refreshPlain, refreshOthers, rebuildPlain, rebuildOthers;
    for (int i = 0; i < 3; ++i)
        for (const auto& [folder, refreshes, rebuilds] :
             {std::tuple{plain, &refreshPlain, &rebuildPlain}, std::tuple{others, &refreshOthers, &rebuildOthers}}) {
            auto database = Database::open(ruz::logbookPath(folder), password);
            Clock::time_point start = Clock::now();
            ruz::refreshScores(*database);
            refreshes->push_back(millisecondsSince(start));
            start = Clock::now();
            ruz::rebuildBandAndModeTables(*database);
            rebuilds->push_back(millisecondsSince(start));
        }
    QDir(plain).removeRecursively();
    QDir(others).removeRecursively();
    print("refresh_five_modes", median(refreshPlain), "ms");
    print("refresh_other_modes", median(refreshOthers), "ms");
    print("refresh_other_modes_ratio", median(refreshOthers) / median(refreshPlain), "x", 2);
    print("rebuild_five_modes", median(rebuildPlain), "ms");
    print("rebuild_other_modes", median(rebuildOthers), "ms");
    print("rebuild_other_modes_ratio", median(rebuildOthers) / median(rebuildPlain), "x", 2);
}

// Deleting one QSO, its own transaction: the QSO out of LOG and its DOK
// settled (its next counting QSOs found through the indexes). The
// compaction after it is measured apart ("compact"). delete_one is the
// Delete command's wait when no compaction is due, delete_one_compacting
// when one is.
void measureDelete(const QString& folder, const QString& password)
{
    const QString scratch = scratchCopy(folder, QStringLiteral("delete-scratch"));
    auto database = Database::open(ruz::logbookPath(scratch), password);
    ruz::rebuildBandAndModeTables(*database);
    std::vector<qint64> rows;  // band-table rows of LOG14, the busiest DOKs among them
    {
        ruz::db::Statement ids = database->prepare(
            QStringLiteral("SELECT id FROM LOG14 WHERE ruz <> '*' ORDER BY id LIMIT 40"));
        while (ids.step())
            rows.push_back(ids.intAt(0));
    }
    std::vector<double> times;
    for (const qint64 row : rows) {
        const Clock::time_point start = Clock::now();
        ruz::deleteQso(*database, QStringLiteral("LOG14"), row);
        times.push_back(millisecondsSince(start));
    }
    // The Delete command's wait when no compaction is due: the deletion and
    // the look at the free pages that finds it is not.
    std::vector<double> commands;
    for (size_t i = 0; i < 7; ++i) {
        const qint64 row = database
                               ->prepare(
                                   QStringLiteral("SELECT id FROM LOG14 WHERE ruz <> '*' ORDER BY id DESC LIMIT 1"))
                               .firstInt()
                               .value_or(0);
        const Clock::time_point start = Clock::now();
        ruz::deleteQso(*database, QStringLiteral("LOG14"), row);
        require(!ruz::compactionIsDue(*database), "a compaction is due after one deletion");
        commands.push_back(millisecondsSince(start));
    }
    // ... and when one is: free pages of a fifth of the file, left by a dropped table.
    database->exec(QStringLiteral("CREATE TABLE filler (x BLOB)"));
    const qint64 fileBytes = QFileInfo(ruz::logbookPath(scratch)).size();
    database->exec(QStringLiteral("INSERT INTO filler VALUES (zeroblob(%1)); DROP TABLE filler").arg(fileBytes / 5));
    const qint64 row = database
                           ->prepare(QStringLiteral("SELECT id FROM LOG14 WHERE ruz <> '*' ORDER BY id DESC LIMIT 1"))
                           .firstInt()
                           .value_or(0);
    const Clock::time_point start = Clock::now();
    ruz::deleteQso(*database, QStringLiteral("LOG14"), row);
    require(ruz::compactionIsDue(*database), "no compaction is due with a fifth of the file free");
    database.reset();
    ruz::compactLogbook(scratch, password);
    const double compacting = millisecondsSince(start);
    QDir(scratch).removeRecursively();
    print("qso_delete", median(times), "ms", 2);
    print("qso_delete_max", *std::max_element(times.begin(), times.end()), "ms", 2);
    print("delete_one", median(commands), "ms", 2);
    print("delete_one_compacting", compacting, "ms");
}

// Backup and restore beside copying log.mdb with cp (the page cache warm for
// all) and beside their floor, the verified plain copy: the bytes hashed as
// they are copied, flushed, dropped from the page cache, read back and
// hashed again. Taken in turns.
void measureBackupAndRestore(const QString& folder, const QString& password)
{
    const QString scratch = scratchCopy(folder, QStringLiteral("backup-scratch"));
    std::vector<double> copies, verified, backups, restores;
    const QString copy = QDir(scratch).filePath(QStringLiteral("copy.mdb"));
    const auto verifiedCopy = [&] {
        QFile::remove(copy);
        const Clock::time_point start = Clock::now();
        ruz::db::writeVerifiedCopy(ruz::logbookPath(scratch), copy);
        verified.push_back(millisecondsSince(start));
        QFile::remove(copy);
    };
    for (int i = 0; i < 5; ++i) {
        verifiedCopy();
        Clock::time_point start = Clock::now();
        ruz::backupLogbook(scratch, password);
        backups.push_back(millisecondsSince(start));
        verifiedCopy();
        start = Clock::now();
        ruz::restoreLogbook(scratch, password);
        restores.push_back(millisecondsSince(start));
    }
    // Apart, after them: cp leaves its copy's pages unwritten, which the next
    // flush would wait for (a verified copy after it took three times as long).
    for (int i = 0; i < 3; ++i) {
        const Clock::time_point start = Clock::now();
        require(QProcess::execute(QStringLiteral("cp"), {ruz::logbookPath(scratch), copy}) == 0, "cp failed");
        copies.push_back(millisecondsSince(start));
        ruz::db::syncFile(copy);
        QFile::remove(copy);
    }
    QDir(scratch).removeRecursively();
    print("cp_logbook", median(copies), "ms");
    print("backup", median(backups), "ms");
    print("backup_ratio", median(backups) / median(copies), "x", 2);
    print("restore", median(restores), "ms");
    print("restore_ratio", median(restores) / median(copies), "x", 2);
    print("verified_copy", median(verified), "ms");
    print("backup_true_ratio", median(backups) / median(verified), "x", 2);
    print("restore_true_ratio", median(restores) / median(verified), "x", 2);
}

// What each of LOG's indexes costs and what it serves: its size, the time to
// build it (as the compaction and an import into an empty logbook build it,
// from the rows), and the statements that read LOG, each timed with every
// index there and with that one dropped (in a transaction rolled back), its
// query plan then on stderr.
void measureIndexes(const QString& folder, const QString& password)
{
    const QString scratch = scratchCopy(folder, QStringLiteral("index-scratch"));
    auto database = Database::open(ruz::logbookPath(scratch), password);
    database->exec(QStringLiteral("PRAGMA cache_size = -65536"));
    const auto column = [&](const QString& sql) {
        QStringList values;
        auto statement = database->prepare(sql);
        while (statement.step())
            values << statement.textAt(0);
        return values;
    };
    const QStringList indexes = column(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'LOG' AND sql IS NOT NULL ORDER BY name"));
    const QStringList busiest = column(
        QStringLiteral("SELECT ruz FROM LOG GROUP BY ruz ORDER BY count(*) DESC LIMIT 50"));
    QStringList calls = column(QStringLiteral("SELECT call FROM LOG WHERE id % 997 = 0 LIMIT 200"));
    struct Probe {
        QString name;
        QString sql;
        std::function<void()> run;
    };
    // Binds and steps sql for each set of values, reading every row.
    const auto stepAll = [&](const QString& sql, const QList<QStringList>& binds) {
        return [&, sql, binds] {
            auto statement = database->prepare(sql);
            for (const QStringList& values : binds) {
                for (int i = 0; i < values.size(); ++i)
                    statement.bindText(i + 1, values[i]);
                while (statement.step()) {}
                statement.reset();
            }
        };
    };
    QList<QStringList> dokModes, dokBands, dokOnly, callPrefixes, duplicates;
    for (const QString& dok : busiest) {
        dokOnly << QStringList{dok};
        for (const QString& mode : ruz::modes())
            dokModes << QStringList{dok, mode};
        for (const ruz::Band& band : ruz::bandsAscending())
            dokBands << QStringList{dok, band.text};
    }
    for (const QString& call : calls)
        callPrefixes << QStringList{call.left(4), call.left(4) + QChar(0x10FFFF)};
    {
        auto rows = database->prepare(
            QStringLiteral("SELECT call, ruz, banda, modo, data FROM LOG WHERE id % 997 = 1"));
        while (rows.step())
            duplicates << QStringList{rows.textAt(0), rows.textAt(1), rows.textAt(2), rows.textAt(3), rows.textAt(4)};
    }
    const QString entrySql = QStringLiteral(
        "SELECT 1 FROM LOG WHERE ruz = ? COLLATE NOCASE AND %1 = ? COLLATE NOCASE AND conf IN ('C', 'A') LIMIT 1");
    const QString mapSql = QStringLiteral(
        "SELECT call FROM LOG WHERE ruz = ? COLLATE NOCASE AND %1 = ? COLLATE NOCASE ORDER BY ruz, id LIMIT 1");
    const QString neededSql = QStringLiteral(
        "SELECT call, data FROM LOG WHERE ruz = ? COLLATE NOCASE AND %1 = ? COLLATE NOCASE ORDER BY conf, id LIMIT 1");
    const std::vector<Probe> probes{
        {"settle_busiest", QString(), [&] { ruz::settleDok(*database, busiest.first()); }},
        {"settle_50", QString(),
         [&] {
             for (const QString& dok : busiest)
                 ruz::settleDok(*database, dok);
         }},
        {"refresh", QString(), [&] { ruz::refreshScores(*database); }},
        {"entry_mode", entrySql.arg("modo"), stepAll(entrySql.arg("modo"), dokModes)},
        {"entry_band", entrySql.arg("banda"), stepAll(entrySql.arg("banda"), dokBands)},
        {"map_mode", mapSql.arg("modo"), stepAll(mapSql.arg("modo"), dokModes)},
        {"map_band", mapSql.arg("banda"), stepAll(mapSql.arg("banda"), dokBands)},
        {"needed_first_mode", neededSql.arg("modo"), stepAll(neededSql.arg("modo"), dokModes)},
        {"needed_first_band", neededSql.arg("banda"), stepAll(neededSql.arg("banda"), dokBands)},
        {"needed_cw", QString(), [&] { ruz::neededDoks(*database, QStringLiteral("CW")); }},
        {"needed_14", QString(), [&] { ruz::neededDoks(*database, QStringLiteral("14")); }},
        {"detail_busiest", "SELECT id FROM LOG WHERE ruz = ? COLLATE NOCASE ORDER BY mhz, modo, id",
         stepAll("SELECT id FROM LOG WHERE ruz = ? COLLATE NOCASE ORDER BY mhz, modo, id", {{busiest.first()}})},
        {"call_search", "SELECT id FROM LOG WHERE call >= ? AND call < ? ORDER BY call, id LIMIT 1",
         stepAll("SELECT id FROM LOG WHERE call >= ? AND call < ? ORDER BY call, id LIMIT 1", callPrefixes)},
        {"import_lookup",
         "SELECT id, conf FROM LOG WHERE call = ? COLLATE NOCASE AND ruz = ? COLLATE NOCASE AND banda = ? COLLATE "
         "NOCASE AND modo = ? COLLATE NOCASE AND data = ? COLLATE NOCASE ORDER BY id LIMIT 1",
         stepAll("SELECT id, conf FROM LOG WHERE call = ? COLLATE NOCASE AND ruz = ? COLLATE NOCASE AND banda = ? "
                 "COLLATE NOCASE AND modo = ? COLLATE NOCASE AND data = ? COLLATE NOCASE ORDER BY id LIMIT 1",
                 duplicates)},
        {"log_order", "SELECT id FROM LOG ORDER BY ruz, id", stepAll("SELECT id FROM LOG ORDER BY ruz, id", {{}})},
    };
    const auto plan = [&](const QString& sql) {
        QStringList steps;
        auto explain = database->prepare("EXPLAIN QUERY PLAN " + sql);
        while (explain.step())
            steps << explain.textAt(3);
        return steps.join(QStringLiteral("; "));
    };
    const auto timeProbes = [&](const QString& without) {
        for (const Probe& probe : probes) {
            std::vector<double> times;
            for (int i = 0; i < 3; ++i) {
                const Clock::time_point start = Clock::now();
                probe.run();
                times.push_back(millisecondsSince(start));
            }
            print(QStringLiteral("index_%1_%2").arg(probe.name, without).toUtf8().constData(), median(times), "ms", 2);
            if (!probe.sql.isEmpty())
                progress(QStringLiteral("  plan %1 %2: %3").arg(probe.name, without, plan(probe.sql)));
        }
    };
    database->exec(QStringLiteral("BEGIN"));
    timeProbes(QStringLiteral("all"));
    database->exec(QStringLiteral("ROLLBACK"));
    for (const QString& index : indexes) {
        const QString sql =
            column(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(index)).value(0);
        database->exec(QStringLiteral("BEGIN"));
        const qint64 pagesWith = database->prepare(QStringLiteral("PRAGMA page_count")).firstInt().value_or(0);
        database->exec(QStringLiteral("DROP INDEX %1").arg(index));
        timeProbes(QStringLiteral("without_") + index);
        const qint64 freeBefore = database->prepare(QStringLiteral("PRAGMA freelist_count")).firstInt().value_or(0);
        const Clock::time_point start = Clock::now();
        database->exec(sql);
        print(QStringLiteral("index_create_%1").arg(index).toUtf8().constData(), millisecondsSince(start), "ms");
        const qint64 freeAfter = database->prepare(QStringLiteral("PRAGMA freelist_count")).firstInt().value_or(0);
        const qint64 pagesAfter = database->prepare(QStringLiteral("PRAGMA page_count")).firstInt().value_or(0);
        const qint64 pageSize = database->prepare(QStringLiteral("PRAGMA page_size")).firstInt().value_or(0);
        print(QStringLiteral("index_size_%1").arg(index).toUtf8().constData(),
              double(pagesAfter - pagesWith + freeBefore - freeAfter) * double(pageSize) / 1048576.0, "MB", 1);
        database->exec(QStringLiteral("ROLLBACK"));
    }
    database.reset();
    QDir(scratch).removeRecursively();
}

int run(qint64 count, quint32 seed)
{
    const QString folder = syntheticLogbook(count, seed);
    const QString password = ruz::Settings(folder).password();
    double floorMs = 0;
    if (wanted("open")) {
        auto database = Database::open(ruz::logbookPath(folder), password);

        // First, before anything else has grown the heap or the page cache.
        progress(QStringLiteral("Opening LOG for its memory"));
        TableDataset log(ruz::table::log);
        log.setDatabase(database.get());
        const long before = residentKilobytes();
        openLog(log);
        require(log.count() == count, "LOG opened with a wrong row count");  // every id read
        const long after = residentKilobytes();

        progress(QStringLiteral("Scanning and opening LOG"));
        floorMs = measureOpen(*database, count);
        print("log_open_rss", double(after - before) / 1024, "MB");

        progress(QStringLiteral("Locating DOKs in RUZ"));
        measurePartialLocate(*database, seed);

        std::mt19937 random(seed);
        const std::vector<DokAndBand> qsos = randomQsos(*database, random, samples);
        progress(QStringLiteral("Locating DOKs in LOG"));
        measureLogLocate(log, qsos);

        progress(QStringLiteral("Filtering LOG"));
        print("log_filter_ruz_band", filterAndCount(log, distinctPairFilters(*database, random)), "us");
        print("log_filter_ruz_band_busy", filterAndCount(log, busyPairFilters(qsos)), "us");
        print("log_filter_ruz_band_max", filterAndCount(log, {busiestPairFilter(*database)}), "us");
    }
    if (wanted("refresh")) {
        progress(QStringLiteral("Refreshing a copy"));
        measureRefresh(folder, password, floorMs);
    }
    if (wanted("rebuild")) {
        progress(QStringLiteral("Rebuilding the band and mode tables of a copy"));
        measureRebuild(folder, password, floorMs);
    }
    if (wanted("othermodes")) {
        progress(QStringLiteral("Refreshing and rebuilding with and without band-only modes"));
        measureOtherModes(count, seed, password);
    }
    if (wanted("delete")) {
        progress(QStringLiteral("Deleting QSOs of a copy"));
        measureDelete(folder, password);
    }
    if (wanted("backup")) {
        progress(QStringLiteral("Backing up and restoring a copy"));
        measureBackupAndRestore(folder, password);
    }
    if (wanted("indexes")) {
        progress(QStringLiteral("Reading LOG with and without each of its indexes"));
        measureIndexes(folder, password);
    }
    if (wanted("compact")) {
        progress(QStringLiteral("Compacting a copy"));
        measureCompaction(folder, password);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return ruzbench::runFigures(app.arguments(), QStringLiteral("ruzbench"), run);
}
