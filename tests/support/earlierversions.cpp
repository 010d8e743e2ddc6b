/*
 * Takes a current logbook back to an older format, one version at a time: each function first
 * calls the one for the next later version, undoes one more step and stamps the number. A column
 * is removed by rebuilding its table with the rows copied, while a changed length limit is undone
 * by editing the stored table definitions in place.
 */
#include "earlierversions.h"

#include "db/dberror.h"

#include <QStringList>

namespace ruz::test {

void rewriteTableDefinitions(db::Database& database, const QList<std::pair<QString, QString>>& tables, int version)
{
    db::Statement cookie = database.prepare("PRAGMA schema_version");
    cookie.step();
    // SQLite compares this number to notice that the schema changed; it is needed below to write
    // back the next one.
    const qint64 schemaCookie = cookie.intAt(0);
    cookie.reset();
    // SQLite refuses updates of sqlite_master unless this is on. Only the definitions' text
    // changes: the rows stay as they are and are not checked against the new rules.
    database.exec("PRAGMA writable_schema = ON");
    db::Statement replace = database.prepare("UPDATE sqlite_master SET sql = ? WHERE name = ?");
    for (const auto& [name, sql] : tables) {
        replace.bindText(1, sql).bindText(2, name).run();
        replace.reset();
    }
    // The raised number makes SQLite read the definitions again instead of keeping the ones it has
    // loaded: 41 becomes 42.
    database.exec(QStringLiteral("PRAGMA schema_version = %1; PRAGMA writable_schema = OFF; PRAGMA user_version = %2;")
                      .arg(schemaCookie + 1)
                      .arg(version));
}

namespace {

// The table without its last column, as it was before a step added it: its
// rows copied, its indexes made again. The table keeps its id counter.
void dropLastColumn(db::Database& database, const QString& table, const QString& column, const QString& more = {})
{
    db::Statement definition = database.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
    definition.bindText(1, table);
    definition.step();
    QString sql = definition.textAt(0);
    definition.reset();
    // Relies on the column standing on its own line, indented by two spaces, as the last entry:
    // everything from the comma before it is cut and the bracket closed again. If it is not found,
    // the throw comes before anything has changed.
    const qsizetype at = sql.lastIndexOf(QStringLiteral(",\n  \"%1\"").arg(column));
    if (at < 0)
        throw db::DbError(db::DbError::Kind::BadValue, QStringLiteral("%1 without %2").arg(table, column));
    sql = sql.left(at) + QStringLiteral("\n)");
    QStringList columns;
    db::Statement info = database.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info.step())
        if (info.textAt(1) != column)
            columns << '"' + info.textAt(1) + '"';
    info.reset();
    db::Statement indexes = database.prepare("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?");
    indexes.bindText(1, table);
    QStringList indexSql;
    // Indexes that SQLite makes by itself for a UNIQUE or PRIMARY KEY rule have no SQL; the new
    // table brings them along.
    while (indexes.step())
        if (!indexes.isNull(0))
            indexSql << indexes.textAt(0);
    indexes.reset();
    // Dropping the table also drops its counter, and the copied rows would only bring it back to
    // the highest id still present. If 50 was given out and deleted, 50 would be given again.
    db::Statement counter = database.prepare("SELECT seq FROM sqlite_sequence WHERE name = ?");
    counter.bindText(1, table);
    const bool counted = counter.step();
    const qint64 lastId = counted ? counter.intAt(0) : 0;
    counter.reset();
    // The rename frees the name for the stored definition. The old indexes move with the renamed
    // table and keep their names, so they can be made again only after it is dropped.
    database.exec(QStringLiteral("ALTER TABLE %1 RENAME TO before_step; %2; INSERT INTO %1 SELECT %3 FROM before_step; "
                                 "DROP TABLE before_step; %4 %5;")
                      .arg(table, sql, columns.join(", "), more, indexSql.join("; ")));
    if (counted)
        database.prepare("UPDATE sqlite_sequence SET seq = ? WHERE name = ?")
            .bindInt(1, lastId)
            .bindText(2, table)
            .run();
}

}  // namespace

void makeVersionSix(db::Database& database)
{
    dropLastColumn(database, QStringLiteral("LOG"), QStringLiteral("confby"));
    database.setUserVersion(6);
}

void makeVersionFive(db::Database& database)
{
    // Needs a current logbook: on one already at version 6, the search for confby fails and
    // throws.
    makeVersionSix(database);
    dropLastColumn(database, QStringLiteral("RUZ"), QStringLiteral("RETIRED"), QStringLiteral("DROP TABLE PERIODS;"));
    database.setUserVersion(5);
}

void makeVersionFour(db::Database& database)
{
    makeVersionFive(database);
    QList<std::pair<QString, QString>> tables;
    db::Statement list = database.prepare(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE '%modo%'");
    while (list.step()) {
        QString sql = list.textAt(1);
        // The limit stands in the rule's name and in its condition, so both are changed from 20 to
        // 4.
        sql.replace(QStringLiteral(".modo takes at most 20 characters\""),
                    QStringLiteral(".modo takes at most 4 characters\""));
        sql.replace(QStringLiteral("length(\"modo\") <= 20"), QStringLiteral("length(\"modo\") <= 4"));
        tables.append({list.textAt(0), sql});
    }
    // Runs after the list has been read to its end, so sqlite_master is not changed while it is
    // being read.
    rewriteTableDefinitions(database, tables, 4);
}

}  // namespace ruz::test
