#include "refresh.h"

#include "db/database.h"
#include "schema.h"
#include "vocabulary.h"

#include <QHash>
#include <array>
#include <cctype>
#include <vector>

namespace ruz {

namespace {

constexpr int countedColumns = 77;

// Where a QSO's letter goes: its band summary, band-and-mode and mode summary columns.
struct Targets {
    int bandSummary;
    int bandMode;
    int modeSummary;
};

struct DokStatus {
    qint64 id = 0;
    bool worked = false;  // CONF "C"
    std::array<char, countedColumns> letters;
    DokStatus() { letters.fill('*'); }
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

    // The RUZ list, found by its text without regard to letter case.
    std::vector<DokStatus> doks;
    QHash<QByteArray, int> dokOf;  // by the upper-case UTF-8 text
    {
        db::Statement rows = database.prepare(QStringLiteral("SELECT id, RUZ FROM RUZ ORDER BY id"));
        while (rows.step()) {
            // ASCII letters only, as the database's own case-blind compare folds them.
            const QByteArray ruz = rows.bytesAt(1);
            dokOf.insert(QByteArray(ruz.constData(), ruz.size()).toUpper(), int(doks.size()));  // a copy: it outlives the row
            doks.emplace_back();
            doks.back().id = rows.intAt(0);
        }
    }

    // Every QSO in the order of its id, which within one RUZ is the order of
    // the LOG dataset: an "A" once written stays; otherwise the last letter
    // that reaches a column stands.
    // A million QSOs pass here: the texts are looked at in place, not copied.
    QHash<QByteArray, QHash<QByteArray, Targets>> targetsOf;  // by band text, then mode: formed once
    db::Statement qsos = database.prepare(QStringLiteral("SELECT id, ruz, banda, modo, conf FROM LOG ORDER BY id"));
    while (qsos.step()) {
        ++result.qsos;
        reporter.advance(RefreshStep::Applying);
        auto dok = dokOf.constFind(qsos.bytesAt(1));
        if (dok == dokOf.cend())
            dok = dokOf.constFind(qsos.bytesAt(1).toUpper());
        if (dok == dokOf.cend()) {
            ++result.skipped;  // a QSO whose RUZ the list lacks is not counted
            continue;
        }
        const QByteArray band = qsos.bytesAt(2);
        const QByteArray mode = qsos.bytesAt(3);
        const QByteArray letter = qsos.bytesAt(4);
        auto bandEntry = targetsOf.find(band);
        if (bandEntry == targetsOf.end())  // a copy: the key outlives the row
            bandEntry = targetsOf.insert(QByteArray(band.constData(), band.size()), {});
        QHash<QByteArray, Targets>& ofBand = *bandEntry;
        auto targets = ofBand.constFind(mode);
        if (targets == ofBand.cend()) {
            const QString bandText = QString::fromUtf8(band);
            const QString modeText = QString::fromUtf8(mode).toUpper();
            const auto code = bandCode(bandText);
            if (!code)
                refuse(qsos.intAt(0), qsos.textAt(1), QStringLiteral("has the band \"%1\", which is no band").arg(bandText));
            if (!isMode(modeText))
                refuse(qsos.intAt(0), qsos.textAt(1), QStringLiteral("has the mode \"%1\", which is no mode").arg(modeText));
            targets = ofBand.insert(QByteArray(mode.constData(), mode.size()),
                                    {columnOf.value(bandSummaryColumn(*code)),
                                     columnOf.value(bandModeColumn(modeText, *code)),
                                     columnOf.value(modeSummaryColumn(modeText))});
        }
        // Column names ignore case: "c" counts as "C".
        const char written = letter.size() == 1 ? char(std::toupper(static_cast<unsigned char>(letter.at(0)))) : '\0';
        if (written != '*' && written != 'C' && written != 'A')
            refuse(qsos.intAt(0), qsos.textAt(1),
                   QStringLiteral("has the status \"%1\", which is no status letter").arg(QString::fromUtf8(letter)));
        DokStatus& status = doks[size_t(*dok)];
        status.worked = true;
        for (const int column : {targets->bandSummary, targets->bandMode, targets->modeSummary})
            status.letters[size_t(column)] = statusAfterWrite(status.letters[size_t(column)], written);
    }

    // The counters: "C" + X counts the worked DOKs whose X holds "C" or "A",
    // "A" + X those whose X holds "A".
    std::array<qint64, countedColumns> confirmedCount{};
    std::array<qint64, countedColumns> accreditedCount{};
    for (const DokStatus& dok : doks) {
        if (!dok.worked)
            continue;
        ++result.confirmedDoks;
        for (int column = 0; column < countedColumns; ++column) {
            const char letter = dok.letters[size_t(column)];
            if (letter == 'C' || letter == 'A')
                ++confirmedCount[size_t(column)];
            if (letter == 'A')
                ++accreditedCount[size_t(column)];
        }
    }

    // RUZ: every row back to "*", then the worked ones get their letters.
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
        if (!dok.worked)
            continue;
        for (int column = 0; column < countedColumns; ++column)
            write.bindText(column + 1, QString(QLatin1Char(dok.letters[size_t(column)])));
        write.bindText(countedColumns + 1, status::confirmed);  // CONF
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

}  // namespace ruz
