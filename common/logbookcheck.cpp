#include "logbookcheck.h"

#include "db/database.h"
#include "derivedrule.h"
#include "doklist.h"
#include "refresh.h"
#include "schema.h"

#include <map>

namespace ruz {

namespace {

// Single-row tables and the award table must hold exactly this many rows.
int requiredRows(const QString& table)
{
    if (table == table::info || table == table::riep)
        return 1;
    if (table == table::diplome)
        return awardClassCount;
    // No count can be -1, so the caller reads it as "any number of rows will do".
    return -1;
}

// Rows holding text that the current rules refuse: a NUL or another control
// character, or more characters than the column takes. Written before those
// rules existed, or by a statement that got round them.
QStringList refusedTexts(db::Database& database, const TableDef& table)
{
    constexpr int shownRows = 20;
    QStringList problems;
    qint64 more = 0;
    for (const Column& column : table.columns) {
        if (column.type != ColumnType::Text)
            continue;
        db::Statement rows = database.prepare(
            QStringLiteral("SELECT id, %1 FROM %2 WHERE NOT (%3) ORDER BY id")
                .arg(quoteName(column.name), quoteName(table.name), storedTextRuleSql(column)));
        while (rows.step()) {
            if (problems.size() == shownRows) {
                ++more;
                continue;
            }
            problems << QStringLiteral("Table %1, row %2: %3")
                            .arg(table.name, QString::number(rows.intAt(0)),
                                 storedTextRefusal(table, column, rows.textAt(1)));
        }
    }
    if (more > 0)
        problems
            << QStringLiteral("Table %1: %2 more rows hold text of that kind.").arg(table.name, QString::number(more));
    return problems;
}

// Where the status columns and the band and mode tables differ from what the
// rule makes of LOG, and the QSOs it cannot count.
QStringList derivedDataProblems(db::Database& database)
{
    constexpr int shown = 20;
    QStringList problems;
    LogTally tally;
    const DerivedDifferences differences = derivedDifferences(database, shown, &tally);
    for (const QString& difference : differences.first)
        problems << QStringLiteral("Derived data: %1").arg(difference);
    if (differences.count > differences.first.size())
        problems << QStringLiteral(
                        "Derived data: %1 more differences; a rebuild and a refresh compute them again from the QSOs.")
                        .arg(differences.count - differences.first.size());
    // The scores only where the status columns are right: else those are the fault.
    if (differences.count == 0) {
        const QStringList scores = scoreDifferences(database, tally);
        for (const QString& difference : scores.mid(0, shown))
            problems << QStringLiteral("Scores: %1").arg(difference);
        if (scores.size() > shown)
            problems << QStringLiteral("Scores: %1 more differences.").arg(scores.size() - shown);
        if (!scores.isEmpty())
            problems << QStringLiteral("Scores: a refresh computes the counters and award cells again.");
    }
    return problems;
}

}  // namespace

LogbookReport checkLogbook(db::Database& database)
{
    LogbookReport report;
    db::Statement integrity = database.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (integrity.step())
        if (integrity.textAt(0) != QLatin1String("ok"))
            report.problems << QStringLiteral("Integrity: %1").arg(integrity.textAt(0));

    const int version = database.userVersion();
    // A version-2 logbook has the tables of the program that last opened it:
    // today's, or those of version 2 when no program of the schema steps did.
    if (version != textRulesVersion || !schemaProblems(database).isEmpty())
        report.problems << schemaProblems(database, version < 1 ? logbookSchemaVersion : version);
    if (version == 1)
        report.notes << QStringLiteral("The logbook has schema version 1; ruz brings it to version %1 when it opens "
                                       "it, unless the logbook holds text that version %1 refuses.")
                            .arg(textRulesVersion);
    if (version == 1 || version == textRulesVersion)
        report.notes << QStringLiteral(
            "The logbook's status columns and band and mode tables were computed by an earlier "
            "rule: ruz offers to bring them up to date when it opens the logbook, or run "
            "\"ruzdb rebuild DIR\" and then \"ruzdb refresh DIR\".");
    else if (version >= derivedRuleVersion && version < logbookSchemaVersion)
        report.notes << QStringLiteral(
                            "The logbook has schema version %1; ruz brings it to version %2 when it opens it.")
                            .arg(version)
                            .arg(logbookSchemaVersion);
    else if (version != logbookSchemaVersion)
        report.problems << QStringLiteral("The logbook says it has schema version %1; this program writes %2.")
                               .arg(version)
                               .arg(logbookSchemaVersion);

    for (const TableDef& table : logbookTables()) {
        qint64 rows = -1;
        try {
            db::Statement count = database.prepare(
                QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(table.name)));
            count.step();
            rows = count.intAt(0);
        } catch (const db::DbError&) {
            continue;  // a missing table is reported by the schema check
        }
        report.rowCounts.emplace_back(table.name, rows);
        const int required = requiredRows(table.name);
        if (required >= 0 && rows != required)
            report.problems << QStringLiteral("Table %1 has %2 rows instead of %3.")
                                   .arg(table.name, QString::number(rows), QString::number(required));
        report.problems << refusedTexts(database, table);
    }
    if (version >= derivedRuleVersion && version <= logbookSchemaVersion && report.problems.isEmpty())
        report.problems << derivedDataProblems(database);
    if (version == logbookSchemaVersion && report.problems.isEmpty()) {
        // QSOs of special DOKs dated outside the DOK's periods count as any other; the check names them.
        const DokValidity validity(database);
        db::Statement qsos = database.prepare(
            QStringLiteral("SELECT id, ruz, call, data FROM LOG WHERE ruz IN (SELECT RUZ FROM PERIODS) ORDER BY id"));
        while (qsos.step()) {
            const QString notice = validity.notice(qsos.textAt(1), DokValidity::qsoDate(qsos.textAt(3)));
            if (!notice.isEmpty())
                report.notes << QStringLiteral("QSO %1 (%2, %3): %4; it counts all the same.")
                                    .arg(QString::number(qsos.intAt(0)), qsos.textAt(2), qsos.textAt(3), notice);
        }
    }
    return report;
}

qint64 tableRows(db::Database& database, const QString& table)
{
    // Any condition keeps count(*) from being read off the smallest index,
    // NOT INDEXED from scanning an index for it.
    db::Statement count = database.prepare(
        QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED WHERE +rowid IS NOT NULL").arg(quoteName(table)));
    return count.firstInt().value_or(0);
}

std::vector<IndexCount> indexCounts(db::Database& database)
{
    std::vector<IndexCount> counts;
    QStringList tables;
    {
        db::Statement list = database.prepare(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (list.step())
            tables << list.textAt(0);
    }
    for (const QString& table : tables) {
        // seq, name, unique, origin, partial
        db::Statement indexes = database.prepare(QStringLiteral("PRAGMA index_list(%1)").arg(quoteName(table)));
        while (indexes.step())
            if (indexes.columnCount() < 5 || indexes.intAt(4) == 0)
                counts.push_back({indexes.textAt(1), table});
    }
    std::map<QString, qint64> rows;
    for (IndexCount& count : counts) {
        // A bare count(*) would be read from whichever index is smallest,
        // INDEXED BY notwithstanding; the condition on the rowid (which every
        // index holds) makes it a scan of this one.
        db::Statement entries = database.prepare(
            QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2 WHERE +rowid IS NOT NULL")
                .arg(quoteName(count.table), quoteName(count.index)));
        count.entries = entries.firstInt().value_or(0);
        if (!rows.contains(count.table)) {
            rows[count.table] = tableRows(database, count.table);
        }
        count.rows = rows[count.table];
    }
    return counts;
}

}  // namespace ruz
