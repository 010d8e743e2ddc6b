#include "earlierversions.h"

#include "db/dberror.h"

#include <QStringList>

namespace ruz::test {

void rewriteTableDefinitions(db::Database& database, const QList<std::pair<QString, QString>>& tables, int version)
{
    db::Statement cookie = database.prepare("PRAGMA schema_version");
    cookie.step();
    const qint64 schemaCookie = cookie.intAt(0);
    cookie.reset();
    database.exec("PRAGMA writable_schema = ON");
    db::Statement replace = database.prepare("UPDATE sqlite_master SET sql = ? WHERE name = ?");
    for (const auto& [name, sql] : tables) {
        replace.bindText(1, sql).bindText(2, name).run();
        replace.reset();
    }
    database.exec(QStringLiteral("PRAGMA schema_version = %1; PRAGMA writable_schema = OFF; PRAGMA user_version = %2;")
                      .arg(schemaCookie + 1)
                      .arg(version));
}

void makeVersionFive(db::Database& database)
{
    db::Statement definition = database.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'RUZ'");
    definition.step();
    QString sql = definition.textAt(0);
    definition.reset();
    const qsizetype retired = sql.lastIndexOf(QStringLiteral(",\n  \"RETIRED\""));
    if (retired < 0)
        throw db::DbError(db::DbError::Kind::BadValue, QStringLiteral("RUZ without RETIRED"));
    sql = sql.left(retired) + QStringLiteral("\n)");
    QStringList columns;
    db::Statement info = database.prepare("PRAGMA table_info(RUZ)");
    while (info.step())
        if (info.textAt(1) != QLatin1String("RETIRED"))
            columns << '"' + info.textAt(1) + '"';
    info.reset();
    db::Statement indexes = database.prepare("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'RUZ'");
    QStringList indexSql;
    while (indexes.step())
        indexSql << indexes.textAt(0);
    indexes.reset();
    database.exec(QStringLiteral("ALTER TABLE RUZ RENAME TO RUZ_before; %1; INSERT INTO RUZ SELECT %2 FROM RUZ_before; "
                                 "DROP TABLE RUZ_before; DROP TABLE PERIODS; %3;")
                      .arg(sql, columns.join(", "), indexSql.join("; ")));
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
        sql.replace(QStringLiteral(".modo takes at most 20 characters\""),
                    QStringLiteral(".modo takes at most 4 characters\""));
        sql.replace(QStringLiteral("length(\"modo\") <= 20"), QStringLiteral("length(\"modo\") <= 4"));
        tables.append({list.textAt(0), sql});
    }
    rewriteTableDefinitions(database, tables, 4);
}

}  // namespace ruz::test
