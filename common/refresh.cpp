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
#include <QCoreApplication>

namespace ruz {

namespace {

constexpr int countedColumns = countedColumnCount;

// A row of the RUZ list with what its QSOs make of it (nothing: no QSO).
struct DokStatus {
    qint64 id = 0;
    const DokStanding* standing = nullptr;
    QByteArray held;  // the row's status columns as they are, one letter each (statusColumns())
};

// The status columns, quoted and joined for a SELECT.
QString statusColumnList()
{
    static const QString list = [] {
        QStringList quoted;
        for (const QString& column : statusColumns())
            quoted << quoteName(column);
        return quoted.join(QStringLiteral(", "));
    }();
    return list;
}

// The status columns of a row read from first on, one letter each; a value
// that is not one letter reads as '?', which no rule gives.
QByteArray heldLetters(db::Statement& row, int first)
{
    QByteArray letters(countedColumnCount + 1, '?');
    for (int column = 0; column <= countedColumnCount; ++column) {
        const QByteArray value = row.bytesAt(first + column);
        if (value.size() == 1)
            letters[column] = value.at(0);
    }
    return letters;
}

class Reporter {
public:
    Reporter(const RefreshProgress& progress, qint64 total) : m_progress(progress), m_total(std::max<qint64>(total, 1))
    {
    }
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
                      QCoreApplication::translate(
                          "ruz::Refresh", "The QSO %1 with RUZ %2 %3. The refresh stopped; nothing was changed.")
                          .arg(qso)
                          .arg(ruz, what));
}

qint64 countOf(db::Database& database, const QString& sql)
{
    db::Statement count = database.prepare(sql);
    count.step();
    return count.intAt(0);
}

using Counts = std::array<qint64, countedColumns>;

// RIEP's score counters from the counts, with the refresh date; first are
// further assignments of the same statement.
void writeCounters(db::Database& database, QStringList assignments, const Counts& confirmedCount,
                   const Counts& accreditedCount, const QDateTime& now)
{
    const QStringList& counted = countedStatusColumns();
    assignments << QStringLiteral("dataagg = ?");
    for (int column = 0; column < countedColumns; ++column) {
        assignments << QStringLiteral("%1 = %2")
                           .arg(quoteName(scoreCounter(status::confirmed, counted[column])))
                           .arg(confirmedCount[size_t(column)]);
        assignments << QStringLiteral("%1 = %2")
                           .arg(quoteName(scoreCounter(status::accredited, counted[column])))
                           .arg(accreditedCount[size_t(column)]);
    }
    db::Statement riep = database.prepare(QStringLiteral("UPDATE RIEP SET %1").arg(assignments.join(", ")));
    riep.bindText(1, now.toString(storedDateTimeFormat)).run();
}

// Diplome: row k is the class of k × 100 DOKs; "Claimed" is never touched.
// perRow is called once for each row written.
void writeAwardClasses(db::Database& database, const Counts& confirmedCount, const std::function<void()>& perRow)
{
    const QStringList& counted = countedStatusColumns();
    const QStringList& awards = awardColumns();
    QStringList cells;
    for (const QString& award : awards)
        cells << QStringLiteral("%1 = CASE WHEN %1 = 'Claimed' THEN %1 WHEN ? THEN 'To claim' ELSE '*' END")
                     .arg(quoteName(award));
    db::Statement classes = database.prepare(QStringLiteral("SELECT id FROM Diplome ORDER BY id"));
    db::Statement award = database.prepare(QStringLiteral("UPDATE Diplome SET %1 WHERE id = ?").arg(cells.join(", ")));
    for (int row = 1; classes.step(); ++row) {
        perRow();
        for (int i = 0; i < awards.size(); ++i) {
            // Bands count by their band summary ("CT14"), modes by their mode summary ("CSSB").
            const bool isBand = i < int(bandsColumnOrder().size());
            const QString summary = isBand ? bandSummaryColumn(awards[i]) : modeSummaryColumn(awards[i]);
            award.bindInt(i + 1, confirmedCount[size_t(counted.indexOf(summary))] >= qint64(row) * awardClassStep);
        }
        award.bindInt(int(awards.size()) + 1, classes.intAt(0));
        award.run();
        award.reset();
    }
}

}  // namespace

RefreshResult refreshScores(db::Database& database, const RefreshProgress& progress, const QDateTime& now)
{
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
        db::Statement rows = database.prepare(
            QStringLiteral("SELECT id, RUZ, %1 FROM RUZ ORDER BY id").arg(statusColumnList()));
        while (rows.step()) {
            // ASCII letters only, as the database's own case-blind compare folds them.
            // A deep copy first: the row's bytes are the database's, valid only until the next step.
            const QByteArray ruz = QByteArray(rows.bytesAt(1).constData(), rows.bytesAt(1).size()).toUpper();
            listed.insert(ruz);
            const auto found = tally.doks.constFind(ruz);
            doks.push_back({rows.intAt(0), found == tally.doks.cend() ? nullptr : &*found, heldLetters(rows, 2)});
        }
    }
    for (auto dok = tally.doks.cbegin(); dok != tally.doks.cend(); ++dok)
        if (!listed.contains(dok.key()))
            result.skipped += dok->qsos();  // a QSO whose RUZ the list lacks is not counted

    // The counters: "C" + X counts the DOKs whose X holds "C" or "A",
    // "A" + X those whose X holds "A".
    Counts confirmedCount{};
    Counts accreditedCount{};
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

    // RUZ: the rows whose letters differ from what their QSOs give ("*"
    // throughout for a DOK without any) are written; the others are left alone.
    QStringList assignments;
    for (const QString& column : statusColumns())
        assignments << quoteName(column) + QStringLiteral(" = ?");
    db::Statement write = database.prepare(
        QStringLiteral("UPDATE RUZ SET %1 WHERE id = ?").arg(assignments.join(", ")));
    const DokStanding none;
    for (const DokStatus& dok : doks) {
        reporter.advance(RefreshStep::Counting);
        const DokStanding& standing = dok.standing ? *dok.standing : none;
        QByteArray wanted(countedColumns + 1, '*');
        for (int column = 0; column < countedColumns; ++column)
            wanted[column] = standing.column(column);
        wanted[countedColumns] = standing.conf();
        if (wanted == dok.held)
            continue;
        for (int column = 0; column <= countedColumns; ++column)
            write.bindText(column + 1, QString(QLatin1Char(wanted.at(column))));
        write.bindInt(countedColumns + 2, dok.id);
        write.run();
        write.reset();
    }

    // RIEP: every integer column from zero, the counters from what was counted.
    writeCounters(database, QStringList{QStringLiteral("conf = 0"), QStringLiteral("nconf = 0")}, confirmedCount,
                  accreditedCount, now);
    writeAwardClasses(database, confirmedCount, [&] { reporter.advance(RefreshStep::Counting); });

    transaction.commit();
    result.refreshedAt = now;
    return result;
}

ScoreShift::ScoreShift(db::Database& database, const QSet<QString>& ruzs) : m_database(database), m_ruzs(ruzs.values())
{
    m_before = readLetters();
}

QHash<QString, QByteArray> ScoreShift::readLetters()
{
    QHash<QString, QByteArray> letters;
    db::Statement& row = m_database.cached(
        QStringLiteral("SELECT %1 FROM RUZ WHERE RUZ = ? COLLATE NOCASE").arg(statusColumnList()));
    for (const QString& ruz : std::as_const(m_ruzs)) {
        row.bindText(1, ruz);
        if (row.step())  // a DOK the RUZ list lacks counts nowhere
            letters.insert(ruz, heldLetters(row, 0));
        row.reset();
    }
    return letters;
}

void ScoreShift::apply(const QDateTime& now)
{
    db::Transaction transaction(m_database);
    const QHash<QString, QByteArray> after = readLetters();
    Counts confirmedShift{};
    Counts accreditedShift{};
    const auto count = [&](const QByteArray& letters, int sign) {
        for (int column = 0; column < countedColumns; ++column) {
            const char letter = letters.at(column);
            if (letter == 'C' || letter == 'A')
                confirmedShift[size_t(column)] += sign;
            if (letter == 'A')
                accreditedShift[size_t(column)] += sign;
        }
    };
    for (const QByteArray& letters : m_before)
        count(letters, -1);
    for (const QByteArray& letters : after)
        count(letters, +1);

    // RIEP's counters as they are, moved by the shift.
    const QStringList& counted = countedStatusColumns();
    QStringList names;
    for (const QString& column : counted)
        names << quoteName(scoreCounter(status::confirmed, column))
              << quoteName(scoreCounter(status::accredited, column));
    Counts confirmedCount{};
    Counts accreditedCount{};
    {
        db::Statement riep = m_database.prepare(QStringLiteral("SELECT %1 FROM RIEP").arg(names.join(", ")));
        if (riep.step())
            for (int column = 0; column < countedColumns; ++column) {
                confirmedCount[size_t(column)] = riep.intAt(2 * column) + confirmedShift[size_t(column)];
                accreditedCount[size_t(column)] = riep.intAt(2 * column + 1) + accreditedShift[size_t(column)];
            }
    }
    writeCounters(m_database, {}, confirmedCount, accreditedCount, now);
    writeAwardClasses(m_database, confirmedCount, [] {});
    transaction.commit();
    m_before = after;
}

bool derivedDataAreCurrent(db::Database& database)
{
    return database.userVersion() >= derivedRuleVersion;
}

void upgradeDerivedData(db::Database& database, const UpgradeProgress& progress)
{
    db::Transaction transaction(database);
    rebuildBandAndModeTables(database, [&](const RebuildStatus& status) {
        if (progress)
            progress(QCoreApplication::translate("ruz::Refresh", "Rebuilding the band and mode tables"), status.jobDone,
                     status.jobTotal);
    });
    refreshScores(database, [&](RefreshStep, qint64 done, qint64 total) {
        if (progress)
            progress(QCoreApplication::translate("ruz::Refresh", "Refreshing the scores"), done, total);
    });
    database.setUserVersion(logbookSchemaVersion);
    transaction.commit();
}

}  // namespace ruz
