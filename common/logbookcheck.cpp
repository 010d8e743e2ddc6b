#include "logbookcheck.h"

#include "db/database.h"
#include "schema.h"

namespace ruz {

namespace {

// Single-row tables and the award table must hold exactly this many rows.
int requiredRows(const QString& table)
{
    if (table == table::info || table == table::riep)
        return 1;
    if (table == table::diplome)
        return awardClassCount;
    return -1;
}

}  // namespace

LogbookReport checkLogbook(db::Database& database)
{
    LogbookReport report;
    db::Statement integrity = database.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (integrity.step())
        if (integrity.textAt(0) != QLatin1String("ok"))
            report.problems << QStringLiteral("Integrity: %1").arg(integrity.textAt(0));

    report.problems << schemaProblems(database);
    if (database.userVersion() != logbookSchemaVersion)
        report.problems << QStringLiteral("The logbook says it has schema version %1; this program writes %2.")
                               .arg(database.userVersion())
                               .arg(logbookSchemaVersion);

    for (const TableDef& table : logbookTables()) {
        qint64 rows = -1;
        try {
            db::Statement count = database.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(table.name)));
            count.step();
            rows = count.intAt(0);
        } catch (const db::DbError&) {
            continue;  // a missing table is reported by the schema check
        }
        report.rowCounts.emplace_back(table.name, rows);
        const int required = requiredRows(table.name);
        if (required >= 0 && rows != required)
            report.problems << QStringLiteral("Table %1 has %2 rows instead of %3.").arg(table.name).arg(rows).arg(required);
    }
    return report;
}

}  // namespace ruz
