/*
 * Answers the district maps' two questions from the RUZ and LOG tables: what to show for one DOK,
 * and which status each DOK of a district has. The hover lookup reads one RUZ row, then walks the
 * label table with one LOG query per label. The status lookup marks worked DOKs from LOG first and
 * then lets the RUZ rows confirm them or add the rest.
 */
#include "maps/doklookup.h"

#include "db/database.h"
#include "db/filter.h"
#include "schema.h"
#include "vocabulary.h"

namespace ruz::maps {

const std::array<ValueLabelKey, valueLabelCount>& valueLabelKeys()
{
    // The order is fixed: the district window puts entries 1 to 5 in its mode box and the rest in
    // its band box. The column is pasted into the SQL, so it must name a LOG column.
    static const std::array<ValueLabelKey, valueLabelCount> keys = {{
        {"modo", "SSB", "SSB"},
        {"modo", "CW", "CW"},
        {"modo", "RTTY", "RTTY"},
        {"modo", "FM", "FM"},
        {"modo", "PSK", "PSK"},
        {"banda", "1.8", "160"},
        {"banda", "3.5", "80"},
        {"banda", "7", "40"},
        {"banda", "10", "30"},
        {"banda", "14", "20"},
        {"banda", "18", "17"},
        {"banda", "21", "15"},
        {"banda", "24", "12"},
        {"banda", "28", "10"},
        {"banda", "50", "6"},
        {"banda", "144", "2"},
        {"banda", "433", "70cm"},
    }};
    return keys;
}

DokHover lookUpDok(db::Database& database, const QString& ruzFilter, const QString& hotSpot)
{
    DokHover hover;
    const db::SqlCondition condition = db::compileFilter(ruzFilter, *findTable(table::ruz));
    // NOCASE is needed because the click areas pass their object names, such as "m01".
    QString sql = QStringLiteral("SELECT RUZ, DESCR FROM RUZ WHERE RUZ = ? COLLATE NOCASE");
    if (!condition.sql.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(condition.sql);
    db::Statement ruzRow = database.prepare(sql + QStringLiteral(" ORDER BY RUZ, id LIMIT 1"));
    ruzRow.bindText(1, hotSpot);
    // Placeholder 1 is the DOK, so two filter values go to 2 and 3.
    for (int i = 0; i < condition.values.size(); ++i)
        ruzRow.bind(i + 2, condition.values[i]);
    if (ruzRow.step())
        hover.description = ruzRow.textAt(0) + QStringLiteral("  -  ") + ruzRow.textAt(1);

    for (int n = 0; n < valueLabelCount; ++n) {
        const ValueLabelKey& key = valueLabelKeys()[n];
        // Within one RUZ the QSO list's order is the id order; the index on
        // (ruz, id, banda, modo) gives it without a sort.
        db::Statement& first = database.cached(
            QStringLiteral("SELECT call FROM LOG WHERE ruz = ? COLLATE NOCASE AND %1 = ? COLLATE NOCASE "
                           "ORDER BY ruz, id LIMIT 1")
                .arg(key.column));
        // Labels of one column share the SQL text, so the statement is rewound before new values
        // are bound.
        first.reset();
        first.bindText(1, hotSpot).bindText(2, key.value);
        if (first.step())
            hover.calls[n] = first.textAt(0);
        first.reset();
    }
    return hover;
}

QHash<QString, DokStatus> dokStatuses(db::Database& database, QChar district)
{
    // The district's DOKs sort from its letter up to the next letter.
    const QString from = QString(district.toUpper());
    // For M the range runs from "M" up to, but without, "N": M01 is in, N01 is out.
    const QString to = QString(QChar(district.toUpper().unicode() + 1));
    QHash<QString, DokStatus> statuses;
    db::Statement worked = database.prepare(
        QStringLiteral("SELECT DISTINCT upper(ruz) FROM LOG WHERE ruz >= ? AND ruz < ?"));
    worked.bindText(1, from).bindText(2, to);
    while (worked.step())
        statuses.insert(worked.textAt(0), DokStatus::Worked);
    db::Statement rows = database.prepare(
        QStringLiteral("SELECT upper(RUZ), %1 FROM RUZ WHERE RUZ >= ? AND RUZ < ?").arg(confColumn));
    rows.bindText(1, from).bindText(2, to);
    // A worked DOK whose CONF is empty stays Worked, and a repeated row cannot undo Confirmed.
    while (rows.step()) {
        // CONF is "C" or "*"; any other letter confirms nothing.
        if (rows.textAt(1).compare(status::confirmed, Qt::CaseInsensitive) == 0)
            statuses.insert(rows.textAt(0), DokStatus::Confirmed);
        else if (!statuses.contains(rows.textAt(0)))
            statuses.insert(rows.textAt(0), DokStatus::NotWorked);
    }
    return statuses;
}

}  // namespace ruz::maps
