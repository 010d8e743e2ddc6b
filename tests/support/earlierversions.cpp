#include "earlierversions.h"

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

void makeVersionFour(db::Database& database)
{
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
