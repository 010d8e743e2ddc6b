#include "bandtables.h"

#include "db/database.h"
#include "derivedrule.h"
#include "schema.h"
#include "vocabulary.h"

#include <QByteArray>
#include <vector>
#include <QCoreApplication>

namespace ruz {

namespace {

// A table of the rebuild: which QSOs of LOG feed it.
struct Target {
    QString table;
    int position = 0;  // in bandAndModeTables(), as the rule counts tables
    std::vector<qint64> countingQsos;  // the counting QSO of each RUZ with a QSO there
};

// 433 ... 1.8 MHz, then the modes in list order.
std::vector<Target> rebuildTargets()
{
    std::vector<Target> targets;
    const std::vector<Band>& bands = bandsAscending();
    for (auto band = bands.rbegin(); band != bands.rend(); ++band)
        targets.push_back({bandTable(band->code), int(bandAndModeTables().indexOf(bandTable(band->code))), {}});
    for (const QString& mode : modes())
        targets.push_back({modeTable(mode), int(bandAndModeTables().indexOf(modeTable(mode))), {}});
    return targets;
}

// QSOs copied by one statement: far below SQLite's limit on the length of a statement.
constexpr size_t copyBatch = 4096;

class Reporter {
public:
    Reporter(const RebuildProgress& progress) : m_progress(progress) {}
    void report(RebuildStatus status, bool always)
    {
        if (!m_progress || (!always && status.jobDone < m_next))
            return;
        m_next = status.jobDone + status.jobTotal / 200 + 1;
        m_progress(status);
    }

private:
    const RebuildProgress& m_progress;
    qint64 m_next = 0;
};

// Reads LOG once and notes, for every table, the counting QSO of each RUZ.
qint64 findCountingQsos(db::Database& database, std::vector<Target>& targets, Reporter& reporter, qint64 expected)
{
    const LogTally tally = tallyLog(database, [&](qint64 read) {
        reporter.report({QString(), 0, 0, read, std::max(expected, read)}, false);
    });
    for (Target& target : targets)
        for (const DokStanding& dok : tally.doks)
            if (const qint64 counting = dok.countingQso(target.position))
                target.countingQsos.push_back(counting);
    return tally.qsos;
}

// A table without QSOs keeps at most one row, the placeholder: a row left
// from an earlier QSO would stand for a DOK that has none there.
void leavePlaceholder(db::Database& database, const QString& table)
{
    const QString name = quoteName(table);
    db::Statement first = database.prepare(
        QStringLiteral("SELECT id FROM %1 ORDER BY ruz = '*' DESC, id LIMIT 1").arg(name));
    if (!first.step())
        return;  // an empty table, as a fresh logbook has them
    const qint64 kept = first.intAt(0);
    first.reset();
    database.prepare(QStringLiteral("DELETE FROM %1 WHERE id <> ?").arg(name)).bindInt(1, kept).run();
    database
        .prepare(
            QStringLiteral("UPDATE %1 SET ruz = '*', call = NULL, loc = NULL, data = NULL, banda = NULL, modo = NULL, "
                           "conf = NULL, num = NULL WHERE id = ? AND ruz <> '*'")
                .arg(name))
        .bindInt(1, kept)
        .run();
}

void writeTable(db::Database& database, const Target& target, Reporter& reporter, RebuildStatus& status)
{
    status.table = target.table;
    status.tableDone = 0;
    status.tableTotal = qint64(target.countingQsos.size());
    reporter.report(status, true);
    if (target.countingQsos.empty()) {
        leavePlaceholder(database, target.table);
        return;
    }
    const QString table = quoteName(target.table);
    database.exec(QStringLiteral("DELETE FROM %1").arg(table));
    // Set-based: one statement copies a batch of QSOs, in LOG's order. A
    // statement per row would cost eight times as much (each one opens and
    // closes its own statement journal). The ids are our own integers.
    const std::vector<qint64>& ids = target.countingQsos;
    for (size_t first = 0; first < ids.size(); first += copyBatch) {
        const size_t end = std::min(ids.size(), first + copyBatch);
        QStringList batch;
        for (size_t i = first; i < end; ++i)
            batch << QString::number(ids[i]);
        database.exec(QStringLiteral("INSERT INTO %1 (call, data, banda, modo, ruz, spec, loc, conf, num) "
                                     "SELECT call, data, banda, modo, ruz, spec, loc, conf, id FROM LOG "
                                     "WHERE id IN (%2) ORDER BY ruz, id")
                          .arg(table, batch.join(QLatin1Char(','))));
        status.tableDone += qint64(end - first);
        status.jobDone += qint64(end - first);
        reporter.report(status, end == ids.size());
    }
}

}  // namespace

RebuildResult rebuildBandAndModeTables(db::Database& database, const RebuildProgress& progress)
{
    try {
        db::Transaction transaction(database);
        Reporter reporter(progress);
        // The highest id stands for the number of QSOs until they are read: counting them would cost a scan.
        db::Statement count = database.prepare(QStringLiteral("SELECT ifnull(max(id), 0) FROM LOG"));
        count.step();
        const qint64 expected = count.intAt(0);
        reporter.report({QString(), 0, 0, 0, expected}, true);

        std::vector<Target> targets = rebuildTargets();
        RebuildResult result;
        result.qsos = findCountingQsos(database, targets, reporter, expected);
        for (const Target& target : targets)
            result.rows += qint64(target.countingQsos.size());

        RebuildStatus status{QString(), 0, 0, result.qsos, result.qsos + result.rows};
        for (const Target& target : targets) {
            writeTable(database, target, reporter, status);
            result.tablesRebuilt += target.countingQsos.empty() ? 0 : 1;
        }
        transaction.commit();
        return result;
    } catch (const db::DbError& error) {
        throw db::DbError(error.kind(), QCoreApplication::translate("ruz::BandTables",
                                                                    "The band and mode tables could not be rebuilt; "
                                                                    "none of them was changed.\n%1")
                                            .arg(error.message()));
    }
}

QString rebuildStepText(const QString& table)
{
    for (const Band& band : bandsAscending())
        if (table.compare(bandTable(band.code), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("ruz::BandTables", "Updating %1 MHz").arg(band.text);
    for (const QString& mode : modes())
        if (table.compare(modeTable(mode), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("ruz::BandTables", "Updating %1 Mode").arg(mode);
    return QString();
}

}  // namespace ruz
