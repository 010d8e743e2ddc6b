#include "dokprogress.h"

#include "db/database.h"
#include "derivedrule.h"
#include "qsodate.h"
#include "schema.h"
#include "vocabulary.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace ruz {

namespace {

QDate dateOf(const QString& text)
{
    const auto date = readQsoDate(text);
    if (!date)
        return {};
    bool isYear = false;
    const int year = date->year.toInt(&isYear);
    return isYear ? QDate(year, date->month, date->day) : QDate();
}

// A series without points, or nullopt when bandOrMode is neither band nor mode.
std::optional<ProgressSeries> emptySeries(const QString& bandOrMode)
{
    ProgressSeries series;
    const QString given = bandOrMode.trimmed();
    if (bandCode(given)) {
        series.bandOrMode = given;
        series.caption = QStringLiteral("%1 MHz").arg(given);
    } else if (isMode(given.toUpper())) {
        series.bandOrMode = given.toUpper();
        series.caption = modeCaption(series.bandOrMode);
        series.band = false;
    } else {
        return std::nullopt;
    }
    return series;
}

// The day of a DOK confirmed only by QSOs without a readable date (other
// days are Julian days; 0 stands for a DOK not confirmed there).
constexpr qint64 undatedDay = -1;

// The points and classes of a series from the day each DOK counts from.
void fillSeries(ProgressSeries& series, const std::vector<qint64>& dayOfDok)
{
    std::vector<qint64> days;
    for (const qint64 day : dayOfDok) {
        if (day == undatedDay)
            ++series.undatedDoks;
        else if (day != 0)
            days.push_back(day);
    }
    std::sort(days.begin(), days.end());
    for (size_t i = 0; i < days.size(); ++i) {
        const QDate date = QDate::fromJulianDay(days[i]);
        const int reached = int(i) + 1;
        if (!series.points.isEmpty() && series.points.last().date == date)
            series.points.last().doks = reached;
        else
            series.points.append({date, reached});
        if (reached % awardClassStep == 0 && reached / awardClassStep <= awardClassCount)
            series.classes.append({reached, date});
    }
}

// ASCII upper case, as the database's case-blind comparison folds letters.
QByteArray upperCopy(const QByteArray& text)
{
    return QByteArray(text.constData(), text.size()).toUpper();
}

}  // namespace

int ProgressSeries::doksOn(const QDate& date) const
{
    // The last point on or before date.
    const auto after = std::upper_bound(points.cbegin(), points.cend(), date,
                                        [](const QDate& day, const ProgressPoint& point) { return day < point.date; });
    return after == points.cbegin() ? 0 : std::prev(after)->doks;
}

std::optional<ProgressSeries> dokProgress(db::Database& database, const QString& bandOrMode)
{
    const QList<ProgressSeries> one = dokProgress(database, QStringList{bandOrMode});
    return one.isEmpty() ? std::nullopt : std::optional<ProgressSeries>(one.first());
}

QList<ProgressSeries> dokProgress(db::Database& database, const QStringList& bandsOrModes)
{
    QList<ProgressSeries> all;
    QHash<QByteArray, QList<int>> seriesOfBand;  // band text -> the series drawn for it
    QHash<QByteArray, QList<int>> seriesOfMode;  // mode, upper case
    for (const QString& bandOrMode : bandsOrModes) {
        if (auto series = emptySeries(bandOrMode)) {
            (series->band ? seriesOfBand : seriesOfMode)[series->bandOrMode.toUtf8()].append(int(all.size()));
            all.append(*series);
        }
    }
    if (all.isEmpty())
        return all;

    // The DOKs of the RUZ list, by their text in upper case.
    QHash<QByteArray, int> dokIndex;
    {
        db::Statement doks = database.prepare(QStringLiteral("SELECT RUZ FROM RUZ"));
        while (doks.step())
            dokIndex.insert(upperCopy(doks.bytesAt(0)), int(dokIndex.size()));
    }

    // One reading of LOG for every series: the QSOs that confirm their DOK
    // (derivedrule.h), on the bands and in the modes asked for. No index
    // holds the date, so the rows are read whatever the plan; a join with
    // RUZ in SQL read them in LOG's order too and took twice as long as
    // looking the DOK and the date up here.
    const QStringList& letters = confirmingLetters();
    const auto placeholders = [](qsizetype count) {
        QStringList marks;
        for (qsizetype i = 0; i < count; ++i)
            marks << QStringLiteral("?");
        return marks.join(QStringLiteral(", "));
    };
    // SQLite's test of a list of bands and modes costs more per row than
    // the look-up below: with many series asked it pays to read every
    // confirming QSO and leave the choice to that look-up (at 1M QSOs all 17
    // series took 335 ms with the test in SQL, 279 ms without; 14 MHz alone
    // 112 ms with it, 215 ms without).
    constexpr qsizetype mostSeriesTestedInSql = 4;
    const bool testedInSql = seriesOfBand.size() + seriesOfMode.size() <= mostSeriesTestedInSql;
    QStringList where;
    if (testedInSql && !seriesOfBand.isEmpty())
        where << QStringLiteral("banda IN (%1)").arg(placeholders(seriesOfBand.size()));
    if (testedInSql && !seriesOfMode.isEmpty())
        where << QStringLiteral("modo IN (%1)").arg(placeholders(seriesOfMode.size()));
    QString query =
        QStringLiteral("SELECT ruz, banda, modo, data FROM LOG WHERE conf IN (%1)").arg(placeholders(letters.size()));
    if (testedInSql)
        query += QStringLiteral(" AND (%1)").arg(where.join(QStringLiteral(" OR ")));
    db::Statement qsos = database.prepare(query);
    int parameter = 1;
    for (const QString& letter : letters)
        qsos.bindText(parameter++, letter);
    if (testedInSql) {
        for (const QByteArray& band : seriesOfBand.keys())
            qsos.bindText(parameter++, QString::fromUtf8(band));
        for (const QByteArray& mode : seriesOfMode.keys())
            qsos.bindText(parameter++, QString::fromUtf8(mode));
    }

    std::vector<std::vector<qint64>> dayOfDok(size_t(all.size()), std::vector<qint64>(size_t(dokIndex.size()), 0));
    std::vector<qint64> lastDay(size_t(all.size()), 0);
    QHash<QByteArray, qint64> dayOfText;  // a logbook has a few thousand dates, read once each
    const auto reach = [](const QHash<QByteArray, QList<int>>& table, const QByteArray& text) -> const QList<int>* {
        if (table.isEmpty())
            return nullptr;
        auto found = table.constFind(text);
        if (found == table.cend() && !text.isUpper())
            found = table.constFind(text.toUpper());
        return found == table.cend() ? nullptr : &*found;
    };
    while (qsos.step()) {
        const QByteArray ruz = qsos.bytesAt(0);
        auto dok = dokIndex.constFind(ruz);
        if (dok == dokIndex.cend() && !ruz.isUpper())
            dok = dokIndex.constFind(upperCopy(ruz));
        if (dok == dokIndex.cend())
            continue;  // a DOK the RUZ list lacks counts nowhere
        const QByteArray text = qsos.bytesAt(3);
        auto day = dayOfText.constFind(text);
        if (day == dayOfText.cend()) {
            const QDate date = dateOf(QString::fromUtf8(text));
            day = dayOfText.insert(QByteArray(text.constData(), text.size()),
                                   date.isValid() ? date.toJulianDay() : undatedDay);
        }
        for (const QList<int>* series : {reach(seriesOfBand, qsos.bytesAt(1)), reach(seriesOfMode, qsos.bytesAt(2))}) {
            if (!series)
                continue;
            for (const int index : *series) {
                qint64& earliest = dayOfDok[size_t(index)][size_t(*dok)];
                if (earliest == 0 || earliest == undatedDay || (*day != undatedDay && *day < earliest))
                    earliest = *day;
                lastDay[size_t(index)] = std::max(lastDay[size_t(index)], *day);
            }
        }
    }
    for (qsizetype i = 0; i < all.size(); ++i) {
        fillSeries(all[i], dayOfDok[size_t(i)]);
        if (lastDay[size_t(i)] > 0)
            all[i].lastConfirmed = QDate::fromJulianDay(lastDay[size_t(i)]);
    }
    return all;
}

}  // namespace ruz
