#include "refresh.h"

#include "bandtables.h"
#include "db/database.h"
#include "derivedrule.h"
#include "schema.h"
#include "vocabulary.h"

#include <QHash>
#include <QSet>
#include <array>
#include <vector>

namespace ruz {

namespace {

constexpr int countedColumns = countedColumnCount;

// A row of the RUZ list with what its QSOs make of it (nothing: no QSO).
struct DokStatus {
    qint64 id = 0;
    const DokStanding* standing = nullptr;
};

class Reporter {
public:
    Reporter(const RefreshProgress& progress, qint64 total) : m_progress(progress), m_total(std::max<qint64>(total, 1)) {}
    void advance(RefreshStep step)
    {
        ++m_done;
        // About two hundred reports a run, however long it is, and one at each new step.
        if (m_progress && (m_done >= m_next || m_done >= m_total || step != m_step)) {
            m_progress(step, std::min(m_done, m_total), m_total);
            m_next = m_done + m_total / 200 + 1;
            m_step = step;
        }
    }
    void start()
    {
        if (m_progress)
            m_progress(RefreshStep::Clearing, 0, m_total);
    }

private:
    const RefreshProgress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    qint64 m_next = 0;
    RefreshStep m_step = RefreshStep::Clearing;
};

[[noreturn]] void refuse(qint64 qso, const QString& ruz, const QString& what)
{
    throw db::DbError(db::DbError::Kind::BadValue,
                      QStringLiteral("The QSO %1 with RUZ %2 %3. The refresh stopped; nothing was changed.")
                          .arg(qso)
                          .arg(ruz, what));
}

qint64 countOf(db::Database& database, const QString& sql)
{
    db::Statement count = database.prepare(sql);
    count.step();
    return count.intAt(0);
}

}  // namespace

RefreshResult refreshScores(db::Database& database, const RefreshProgress& progress, const QDateTime& now)
{
    const QStringList& counted = countedStatusColumns();
    QHash<QString, int> columnOf;
    for (int i = 0; i < counted.size(); ++i)
        columnOf.insert(counted[i], i);

    db::Transaction transaction(database);
    // The highest id stands for the number of QSOs: counting them would cost a scan of its own.
    const qint64 qsoCount = countOf(database, QStringLiteral("SELECT ifnull(max(id), 0) FROM LOG"));
    const qint64 dokCount = countOf(database, QStringLiteral("SELECT count(*) FROM RUZ"));
    Reporter reporter(progress, qsoCount + dokCount + awardClassCount);
    reporter.start();
    RefreshResult result;

    // Every QSO once, worked out by the one rule; a QSO naming no band, mode
    // or status letter of ours stops the run.
    const LogTally tally = tallyLog(
        database, [&] { reporter.advance(RefreshStep::Applying); },
        [](const StrangeQso& qso) { refuse(qso.id, qso.ruz, qso.what); });
    result.qsos = tally.qsos;

    // The RUZ list, found by its text without regard to letter case.
    std::vector<DokStatus> doks;
    QSet<QByteArray> listed;
    {
        db::Statement rows = database.prepare(QStringLiteral("SELECT id, RUZ FROM RUZ ORDER BY id"));
        while (rows.step()) {
            // ASCII letters only, as the database's own case-blind compare folds them.
            // A deep copy first: the row's bytes are the database's, valid only until the next step.
            const QByteArray ruz = QByteArray(rows.bytesAt(1).constData(), rows.bytesAt(1).size()).toUpper();
            listed.insert(ruz);
            const auto found = tally.doks.constFind(ruz);
            doks.push_back({rows.intAt(0), found == tally.doks.cend() ? nullptr : &*found});
        }
    }
    for (auto dok = tally.doks.cbegin(); dok != tally.doks.cend(); ++dok)
        if (!listed.contains(dok.key()))
            result.skipped += dok->qsos();  // a QSO whose RUZ the list lacks is not counted

    // The counters: "C" + X counts the DOKs whose X holds "C" or "A",
    // "A" + X those whose X holds "A".
    std::array<qint64, countedColumns> confirmedCount{};
    std::array<qint64, countedColumns> accreditedCount{};
    for (const DokStatus& dok : doks) {
        if (!dok.standing)
            continue;
        if (dok.standing->conf() == 'C')
            ++result.confirmedDoks;
        for (int column = 0; column < countedColumns; ++column) {
            const char letter = dok.standing->column(column);
            if (letter == 'C' || letter == 'A')
                ++confirmedCount[size_t(column)];
            if (letter == 'A')
                ++accreditedCount[size_t(column)];
        }
    }

    // RUZ: every row back to "*", then those with QSOs get their letters.
    QStringList reset;
    for (const QString& column : statusColumns())
        reset << quoteName(column) + QStringLiteral(" = '*'");
    database.exec(QStringLiteral("UPDATE RUZ SET %1 WHERE id > 0").arg(reset.join(", ")));
    QStringList assignments;
    for (const QString& column : statusColumns())
        assignments << quoteName(column) + QStringLiteral(" = ?");
    db::Statement write = database.prepare(QStringLiteral("UPDATE RUZ SET %1 WHERE id = ?").arg(assignments.join(", ")));
    for (const DokStatus& dok : doks) {
        reporter.advance(RefreshStep::Counting);
        if (!dok.standing)
            continue;
        for (int column = 0; column < countedColumns; ++column)
            write.bindText(column + 1, QString(QLatin1Char(dok.standing->column(column))));
        write.bindText(countedColumns + 1, QString(QLatin1Char(dok.standing->conf())));
        write.bindInt(countedColumns + 2, dok.id);
        write.run();
        write.reset();
    }

    // RIEP: every integer column from zero, the counters from what was counted.
    QStringList counters{QStringLiteral("conf = 0"), QStringLiteral("nconf = 0"), QStringLiteral("dataagg = ?")};
    for (int column = 0; column < countedColumns; ++column) {
        counters << QStringLiteral("%1 = %2").arg(quoteName(scoreCounter(status::confirmed, counted[column])))
                        .arg(confirmedCount[size_t(column)]);
        counters << QStringLiteral("%1 = %2").arg(quoteName(scoreCounter(status::accredited, counted[column])))
                        .arg(accreditedCount[size_t(column)]);
    }
    db::Statement riep = database.prepare(QStringLiteral("UPDATE RIEP SET %1").arg(counters.join(", ")));
    riep.bindText(1, now.toString(storedDateTimeFormat)).run();

    // Diplome: row k is the class of k × 100 DOKs; "Claimed" is never touched.
    const QStringList& awards = awardColumns();
    QStringList cells;
    for (const QString& award : awards)
        cells << QStringLiteral("%1 = CASE WHEN %1 = 'Claimed' THEN %1 WHEN ? THEN 'To claim' ELSE '*' END").arg(quoteName(award));
    db::Statement classes = database.prepare(QStringLiteral("SELECT id FROM Diplome ORDER BY id"));
    db::Statement award = database.prepare(QStringLiteral("UPDATE Diplome SET %1 WHERE id = ?").arg(cells.join(", ")));
    for (int row = 1; classes.step(); ++row) {
        reporter.advance(RefreshStep::Counting);
        for (int i = 0; i < awards.size(); ++i) {
            // Bands count by their band summary ("CT14"), modes by their mode summary ("CSSB").
            const bool isBand = i < int(bandsColumnOrder().size());
            const QString summary = isBand ? bandSummaryColumn(awards[i]) : modeSummaryColumn(awards[i]);
            award.bindInt(i + 1, confirmedCount[size_t(columnOf.value(summary))] >= qint64(row) * awardClassStep);
        }
        award.bindInt(int(awards.size()) + 1, classes.intAt(0));
        award.run();
        award.reset();
    }

    transaction.commit();
    result.refreshedAt = now;
    return result;
}

bool derivedDataAreCurrent(db::Database& database)
{
    return database.userVersion() >= logbookSchemaVersion;
}

void upgradeDerivedData(db::Database& database, const UpgradeProgress& progress)
{
    db::Transaction transaction(database);
    rebuildBandAndModeTables(database, [&](const RebuildStatus& status) {
        if (progress)
            progress(QStringLiteral("Rebuilding the band and mode tables"), status.jobDone, status.jobTotal);
    });
    refreshScores(database, [&](RefreshStep, qint64 done, qint64 total) {
        if (progress)
            progress(QStringLiteral("Refreshing the scores"), done, total);
    });
    database.setUserVersion(logbookSchemaVersion);
    transaction.commit();
}

}  // namespace ruz
