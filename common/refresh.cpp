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
    void advance(RefreshStep step, qint64 steps = 1)
    {
        m_done += steps;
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

// What RIEP counts, as worked out from the RUZ list's status columns.
struct Scores {
    Counts confirmed{};  // "C" + X
    Counts accredited{};  // "A" + X
    qint64 confirmedDoks = 0;  // conf: CONF not "*"
    qint64 otherDoks = 0;  // nconf
};

// A row's letters (statusColumns(), CONF last) counted in, or (sign -1) out.
void countLetters(Scores& scores, const QByteArray& letters, int sign)
{
    for (int column = 0; column < countedColumns; ++column) {
        const char letter = letters.at(column);
        if (letter == 'C' || letter == 'A')
            scores.confirmed[size_t(column)] += sign;
        if (letter == 'A')
            scores.accredited[size_t(column)] += sign;
    }
    // As the confirmed list filters: "conf<>'*'".
    (letters.at(countedColumns) != '*' ? scores.confirmedDoks : scores.otherDoks) += sign;
}

// The letters the rule gives a RUZ row (statusColumns(), CONF last).
QByteArray lettersOf(const DokStanding& standing)
{
    QByteArray letters(countedColumns + 1, '*');
    for (int column = 0; column < countedColumns; ++column)
        letters[column] = standing.column(column);
    letters[countedColumns] = standing.conf();
    return letters;
}

// RIEP's counters in column order: each C + X then A + X, then conf, nconf.
QStringList counterNames()
{
    QStringList names;
    for (const QString& column : countedStatusColumns())
        names << scoreCounter(status::confirmed, column) << scoreCounter(status::accredited, column);
    names << QStringLiteral("conf") << QStringLiteral("nconf");
    return names;
}

std::vector<qint64> counterValues(const Scores& scores)
{
    std::vector<qint64> values;
    for (int column = 0; column < countedColumns; ++column)
        values.insert(values.end(), {scores.confirmed[size_t(column)], scores.accredited[size_t(column)]});
    values.insert(values.end(), {scores.confirmedDoks, scores.otherDoks});
    return values;
}

Scores readScores(db::Database& database)
{
    static const QString select = [] {
        QStringList quoted;
        for (const QString& name : counterNames())
            quoted << quoteName(name);
        return QStringLiteral("SELECT %1 FROM RIEP").arg(quoted.join(", "));
    }();
    Scores scores;
    db::Statement& riep = database.cached(select);
    if (riep.step()) {
        for (int column = 0; column < countedColumns; ++column) {
            scores.confirmed[size_t(column)] = riep.intAt(2 * column);
            scores.accredited[size_t(column)] = riep.intAt(2 * column + 1);
        }
        scores.confirmedDoks = riep.intAt(2 * countedColumns);
        scores.otherDoks = riep.intAt(2 * countedColumns + 1);
    }
    riep.reset();
    return scores;
}

// RIEP's counters, and the refresh date when given. The statements are
// kept: every save writes them.
void writeCounters(db::Database& database, const Scores& scores, const std::optional<QDateTime>& refreshedAt)
{
    static const QString assignments = [] {
        QStringList list;
        for (const QString& name : counterNames())
            list << quoteName(name) + QStringLiteral(" = ?");
        return list.join(QStringLiteral(", "));
    }();
    db::Statement& riep = database.cached(refreshedAt
                                              ? QStringLiteral("UPDATE RIEP SET %1, dataagg = ?").arg(assignments)
                                              : QStringLiteral("UPDATE RIEP SET %1").arg(assignments));
    const std::vector<qint64> values = counterValues(scores);
    for (size_t i = 0; i < values.size(); ++i)
        riep.bindInt(int(i) + 1, values[i]);
    if (refreshedAt)
        riep.bindText(int(values.size()) + 1, refreshedAt->toString(storedDateTimeFormat));
    riep.run();
}

// The counter an award column of Diplome counts by: bands their band
// summary ("CT14"), modes their mode summary ("CSSB"); a position in
// countedStatusColumns().
int awardCounter(int award)
{
    const QString& name = awardColumns()[award];
    const bool isBand = award < int(bandsColumnOrder().size());
    return int(countedStatusColumns().indexOf(isBand ? bandSummaryColumn(name) : modeSummaryColumn(name)));
}

// Diplome: row k is the class of k × 100 DOKs; "Claimed" is never touched.
// perRow is called once for each row written.
void writeAwardClasses(db::Database& database, const Counts& confirmedCount, const std::function<void()>& perRow)
{
    const QStringList& awards = awardColumns();
    static const QString update = [] {
        QStringList cells;
        for (const QString& award : awardColumns())
            cells << QStringLiteral("%1 = CASE WHEN %1 = 'Claimed' THEN %1 WHEN ? THEN 'To claim' ELSE '*' END")
                         .arg(quoteName(award));
        return QStringLiteral("UPDATE Diplome SET %1 WHERE id = ?").arg(cells.join(", "));
    }();
    std::vector<qint64> classes;
    {
        db::Statement& rows = database.cached(QStringLiteral("SELECT id FROM Diplome ORDER BY id"));
        while (rows.step())
            classes.push_back(rows.intAt(0));
    }
    db::Statement& award = database.cached(update);
    for (int row = 1; row <= int(classes.size()); ++row) {
        perRow();
        for (int i = 0; i < awards.size(); ++i)
            award.bindInt(i + 1, confirmedCount[size_t(awardCounter(i))] >= qint64(row) * awardClassStep);
        award.bindInt(int(awards.size()) + 1, classes[size_t(row - 1)]);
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
    qint64 read = 0;
    const LogTally tally = tallyLog(
        database,
        [&](qint64 nowRead) {
            reporter.advance(RefreshStep::Applying, nowRead - read);
            read = nowRead;
        },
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

    // The counters, from the letters every row of the RUZ list gets.
    Scores scores;
    const DokStanding none;
    for (const DokStatus& dok : doks)
        countLetters(scores, lettersOf(dok.standing ? *dok.standing : none), +1);
    result.confirmedDoks = scores.confirmedDoks;

    // RUZ: the rows whose letters differ from what their QSOs give ("*"
    // throughout for a DOK without any) are written; the others are left alone.
    QStringList assignments;
    for (const QString& column : statusColumns())
        assignments << quoteName(column) + QStringLiteral(" = ?");
    db::Statement write = database.prepare(
        QStringLiteral("UPDATE RUZ SET %1 WHERE id = ?").arg(assignments.join(", ")));
    for (const DokStatus& dok : doks) {
        reporter.advance(RefreshStep::Counting);
        const QByteArray wanted = lettersOf(dok.standing ? *dok.standing : none);
        if (wanted == dok.held)
            continue;
        for (int column = 0; column <= countedColumns; ++column)
            write.bindText(column + 1, QString(QLatin1Char(wanted.at(column))));
        write.bindInt(countedColumns + 2, dok.id);
        write.run();
        write.reset();
    }

    writeCounters(database, scores, now);
    writeAwardClasses(database, scores.confirmed, [&] { reporter.advance(RefreshStep::Counting); });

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

void ScoreShift::apply(const std::optional<QDateTime>& refreshedAt)
{
    db::Transaction transaction(m_database);
    const QHash<QString, QByteArray> after = readLetters();
    // RIEP's counters as they are, moved by what changed.
    Scores scores = readScores(m_database);
    for (const QByteArray& letters : std::as_const(m_before))
        countLetters(scores, letters, -1);
    for (const QByteArray& letters : after)
        countLetters(scores, letters, +1);
    writeCounters(m_database, scores, refreshedAt);
    writeAwardClasses(m_database, scores.confirmed, [] {});
    transaction.commit();
    m_before = after;
}

void settleDoks(db::Database& database, const QSet<QString>& ruzs)
{
    db::Transaction transaction(database);
    ScoreShift scores(database, ruzs);
    for (const QString& ruz : ruzs)
        settleDok(database, ruz);
    scores.apply();
    transaction.commit();
}

void recountScores(db::Database& database)
{
    db::Transaction transaction(database);
    Scores scores;
    {
        db::Statement rows = database.prepare(QStringLiteral("SELECT %1 FROM RUZ").arg(statusColumnList()));
        while (rows.step())
            countLetters(scores, heldLetters(rows, 0), +1);
    }
    writeCounters(database, scores, std::nullopt);
    writeAwardClasses(database, scores.confirmed, [] {});
    transaction.commit();
}

QStringList scoreDifferences(db::Database& database, const LogTally& tally)
{
    Scores wanted;
    {
        const DokStanding none;
        db::Statement rows = database.prepare(QStringLiteral("SELECT RUZ FROM RUZ"));
        while (rows.step()) {
            const auto found = tally.doks.constFind(rows.textAt(0).toUpper().toUtf8());
            countLetters(wanted, lettersOf(found == tally.doks.cend() ? none : *found), +1);
        }
    }
    QStringList differences;
    const Scores held = readScores(database);
    const QStringList names = counterNames();
    const std::vector<qint64> heldValues = counterValues(held);
    const std::vector<qint64> wantedValues = counterValues(wanted);
    for (qsizetype i = 0; i < names.size(); ++i)
        if (heldValues[size_t(i)] != wantedValues[size_t(i)])
            differences << QStringLiteral("RIEP's %1 holds %2 where the RUZ list gives %3.")
                               .arg(names[i], QString::number(heldValues[size_t(i)]),
                                    QString::number(wantedValues[size_t(i)]));

    const QStringList& awards = awardColumns();
    QStringList quoted;
    for (const QString& award : awards)
        quoted << quoteName(award);
    db::Statement cells = database.prepare(
        QStringLiteral("SELECT class, %1 FROM Diplome ORDER BY id").arg(quoted.join(", ")));
    for (int row = 1; cells.step(); ++row)
        for (int i = 0; i < awards.size(); ++i) {
            const QString cell = cells.textAt(i + 1);
            if (cell == QLatin1String("Claimed"))
                continue;
            const QString due = wanted.confirmed[size_t(awardCounter(i))] >= qint64(row) * awardClassStep
                                    ? QStringLiteral("To claim")
                                    : QStringLiteral("*");
            if (cell != due)
                differences << QStringLiteral("Diplome's %1 of class %2 holds \"%3\" where the counters give \"%4\".")
                                   .arg(awards[i], cells.textAt(0), cell, due);
        }
    return differences;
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
