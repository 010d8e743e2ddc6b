#include "bandtables.h"

#include "db/database.h"
#include "schema.h"
#include "vocabulary.h"

#include <QByteArray>
#include <sqlite3.h>
#include <vector>

namespace ruz {

namespace {

// A table of the rebuild: which QSOs of LOG feed it.
struct Target {
    QString table;
    QByteArray key;        // the band text or the mode as LOG stores it
    bool isMode = false;
    std::vector<qint64> firstQsos;  // the first QSO of each RUZ, in LOG's order
};

// 433 ... 1.8 MHz, then the modes in list order.
std::vector<Target> rebuildTargets()
{
    std::vector<Target> targets;
    const std::vector<Band>& bands = bandsAscending();
    for (auto band = bands.rbegin(); band != bands.rend(); ++band)
        targets.push_back({bandTable(band->code), band->text.toUtf8(), false, {}});
    for (const QString& mode : modes())
        targets.push_back({modeTable(mode), mode.toUtf8(), true, {}});
    return targets;
}

// Which target a band text or mode names; -1 for none. Modes compare without
// regard to (ASCII) letter case, as the column's collation does.
int targetOf(const std::vector<Target>& targets, const QByteArray& text, bool isMode)
{
    for (int i = 0; i < int(targets.size()); ++i)
        if (targets[i].isMode == isMode && sqlite3_stricmp(targets[i].key.constData(), text.constData()) == 0)
            return i;
    return -1;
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

// Reads LOG once along its order index (ruz, id, banda, modo) and notes, for
// every table, the first QSO of each RUZ.
qint64 findFirstQsos(db::Database& database, std::vector<Target>& targets, Reporter& reporter, qint64 expected)
{
    db::Statement scan = database.prepare(QStringLiteral("SELECT id, ruz, banda, modo FROM LOG ORDER BY ruz, id"));
    QByteArray ruz;
    std::vector<bool> taken(targets.size(), false);
    qint64 read = 0;
    while (scan.step()) {
        const QByteArray rowRuz = scan.bytesAt(1);
        // LOG's order compares RUZ texts without regard to letter case.
        if (read == 0 || sqlite3_stricmp(rowRuz.constData(), ruz.constData()) != 0) {
            ruz = QByteArray(rowRuz.constData(), rowRuz.size());
            std::fill(taken.begin(), taken.end(), false);
        }
        const qint64 id = scan.intAt(0);
        for (const int target : {targetOf(targets, scan.bytesAt(2), false), targetOf(targets, scan.bytesAt(3), true)}) {
            if (target >= 0 && !taken[target]) {
                taken[target] = true;
                targets[target].firstQsos.push_back(id);
            }
        }
        ++read;
        reporter.report({QString(), 0, 0, read, std::max(expected, read)}, false);
    }
    return read;
}

void writeTable(db::Database& database, const Target& target, Reporter& reporter, RebuildStatus& status)
{
    status.table = target.table;
    status.tableDone = 0;
    status.tableTotal = qint64(target.firstQsos.size());
    reporter.report(status, true);
    if (target.firstQsos.empty())
        return;  // no QSO on this band or in this mode: the table keeps its rows
    const QString table = quoteName(target.table);
    database.exec(QStringLiteral("DELETE FROM %1").arg(table));
    // Set-based: one statement copies a batch of QSOs, in LOG's order. A
    // statement per row would cost eight times as much (each one opens and
    // closes its own statement journal). The ids are our own integers.
    const std::vector<qint64>& ids = target.firstQsos;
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
        db::Statement count = database.prepare(QStringLiteral("SELECT count(*) FROM LOG"));
        count.step();
        const qint64 expected = count.intAt(0);
        reporter.report({QString(), 0, 0, 0, expected}, true);

        std::vector<Target> targets = rebuildTargets();
        RebuildResult result;
        result.qsos = findFirstQsos(database, targets, reporter, expected);
        for (const Target& target : targets)
            result.rows += qint64(target.firstQsos.size());

        RebuildStatus status{QString(), 0, 0, result.qsos, result.qsos + result.rows};
        for (const Target& target : targets) {
            writeTable(database, target, reporter, status);
            result.tablesRebuilt += target.firstQsos.empty() ? 0 : 1;
        }
        transaction.commit();
        return result;
    } catch (const db::DbError& error) {
        throw db::DbError(error.kind(), QStringLiteral("The band and mode tables could not be rebuilt; "
                                                       "none of them was changed.\n%1")
                                            .arg(error.message()));
    }
}

QString rebuildStepText(const QString& table)
{
    for (const Band& band : bandsAscending())
        if (table.compare(bandTable(band.code), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Updating %1 MHz").arg(band.text);
    for (const QString& mode : modes())
        if (table.compare(modeTable(mode), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Updating %1 Mode").arg(mode);
    return QString();
}

namespace {

// Deletes one row of a band or mode table, or turns it into the placeholder
// when it is the table's only row.
void removeTableRow(db::Database& database, const QString& table, qint64 rowId)
{
    const QString name = quoteName(table);
    db::Statement rows = database.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(name));
    rows.step();
    db::Statement change = database.prepare(
        rows.intAt(0) == 1 ? QStringLiteral("UPDATE %1 SET ruz = '*', call = NULL, loc = NULL, data = NULL, banda = NULL, "
                                            "modo = NULL, conf = NULL, num = NULL WHERE id = ?")
                                 .arg(name)
                           : QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(name));
    change.bindInt(1, rowId).run();
}

}  // namespace

DeletedQso deleteQso(db::Database& database, const QString& bandTable, qint64 bandRowId)
{
    db::Transaction transaction(database);
    db::Statement qso = database.prepare(
        QStringLiteral("SELECT LOG.id, LOG.modo FROM %1 JOIN LOG ON LOG.id = %1.num WHERE %1.id = ?").arg(quoteName(bandTable)));
    qso.bindInt(1, bandRowId);
    if (!qso.step())
        return {};
    const qint64 qsoId = qso.intAt(0);
    DeletedQso deleted{true, qso.textAt(1)};

    removeTableRow(database, bandTable, bandRowId);
    if (isMode(deleted.mode.toUpper())) {
        const QString modeTableName = modeTable(deleted.mode.toUpper());
        db::Statement modeRow = database.prepare(
            QStringLiteral("SELECT id FROM %1 WHERE num = ? LIMIT 1").arg(quoteName(modeTableName)));
        modeRow.bindInt(1, qsoId);
        if (modeRow.step())
            removeTableRow(database, modeTableName, modeRow.intAt(0));
    }
    db::Statement remove = database.prepare(QStringLiteral("DELETE FROM LOG WHERE id = ?"));
    remove.bindInt(1, qsoId).run();
    transaction.commit();
    return deleted;
}

}  // namespace ruz
