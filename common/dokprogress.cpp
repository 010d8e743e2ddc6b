#include "dokprogress.h"

#include "db/database.h"
#include "derivedrule.h"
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
    ProgressSeries series;
    QString logColumn;
    const QString given = bandOrMode.trimmed();
    if (bandCode(given)) {
        series.bandOrMode = given;
        series.caption = QStringLiteral("%1 MHz").arg(given);
        logColumn = QStringLiteral("banda");
    } else if (isMode(given.toUpper())) {
        series.bandOrMode = given.toUpper();
        series.caption = modeCaption(series.bandOrMode);
        series.band = false;
        logColumn = QStringLiteral("modo");
    } else {
        return std::nullopt;
    }

    // Each DOK of the RUZ list with its QSOs there that confirm it, through
    // the index on (ruz, band or mode, conf, id); only their dates are read
    // from the rows. The earliest date of a DOK is when it counts from.
    const QStringList& letters = confirmingLetters();
    QStringList placeholders;
    for (qsizetype i = 0; i < letters.size(); ++i)
        placeholders << QStringLiteral("?");
    db::Statement qsos = database.prepare(
        QStringLiteral("SELECT r.id, l.data FROM RUZ AS r JOIN LOG AS l ON l.ruz = r.RUZ COLLATE NOCASE "
                       "AND l.%1 = ? COLLATE NOCASE AND l.conf IN (%2)")
            .arg(logColumn, placeholders.join(QStringLiteral(", "))));
    qsos.bindText(1, series.bandOrMode);
    for (qsizetype i = 0; i < letters.size(); ++i)
        qsos.bindText(int(i) + 2, letters[i]);
    QHash<qint64, qint64> earliest;  // RUZ row -> Julian day; 0 while only undated QSOs were seen
    while (qsos.step()) {
        const QDate date = dateOf(qsos.textAt(1));
        const qint64 day = date.isValid() ? date.toJulianDay() : 0;
        auto dok = earliest.find(qsos.intAt(0));
        if (dok == earliest.end())
            earliest.insert(qsos.intAt(0), day);
        else if (day != 0 && (*dok == 0 || day < *dok))
            *dok = day;
    }

    std::vector<qint64> days;
    days.reserve(size_t(earliest.size()));
    for (const qint64 day : std::as_const(earliest)) {
        if (day == 0)
            ++series.undatedDoks;
        else
            days.push_back(day);
    }
    std::sort(days.begin(), days.end());
    for (size_t i = 0; i < days.size(); ++i) {
        const QDate date = QDate::fromJulianDay(days[i]);
        if (!series.points.isEmpty() && series.points.last().date == date)
            ++series.points.last().doks;
        else
            series.points.append({date, int(i) + 1});
        const int reached = int(i) + 1;
        if (reached % awardClassStep == 0 && reached / awardClassStep <= awardClassCount)
            series.classes.append({reached, date});
    }
    return series;
}

QList<ProgressSeries> dokProgress(db::Database& database, const QStringList& bandsOrModes)
{
    QList<ProgressSeries> all;
    for (const QString& bandOrMode : bandsOrModes)
        if (auto series = dokProgress(database, bandOrMode))
            all.append(*series);
    return all;
}

}  // namespace ruz
