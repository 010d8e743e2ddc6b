// Fuzz target: the filter parser. The input is a filter text, read once as
// UTF-8 and once byte for byte (Latin-1), compiled against every table of the
// logbook. A DbError is the parser's answer to a bad text; what it accepts must
// be SQL that SQLite prepares with exactly one ? per value. Anything else (a
// crash, a sanitizer report, another exception, a broken rule below) is a fault.

#include "db/filter.h"
#include "schema.h"

#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

[[noreturn]] void fault(const char* what, const QString& text, const QString& detail = QString())
{
    // The input itself is in the file libFuzzer writes; the first characters say enough here.
    std::fprintf(stderr, "filter fault: %s\n  text (%lld characters): %s\n  %s\n", what,
                 static_cast<long long>(text.size()), qUtf8Printable(text.left(200)),
                 qUtf8Printable(detail.right(300)));
    std::abort();
}

// Every table of the logbook, empty, in memory: the columns are all a
// condition's SQL may name.
sqlite3* tables()
{
    static sqlite3* database = [] {
        sqlite3* handle = nullptr;
        if (sqlite3_open(":memory:", &handle) != SQLITE_OK)
            std::abort();
        for (const ruz::TableDef& table : ruz::logbookTables()) {
            QStringList columns;
            for (const ruz::Column& column : table.columns)
                columns << ruz::quoteName(column.name);
            const QByteArray sql =
                QStringLiteral("CREATE TABLE %1 (%2)").arg(ruz::quoteName(table.name), columns.join(", ")).toUtf8();
            if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                std::abort();
        }
        return handle;
    }();
    return database;
}

void checkCondition(const QString& text, const ruz::TableDef& table, const ruz::db::SqlCondition& condition)
{
    if (condition.sql.isEmpty()) {
        if (!condition.values.isEmpty() || !text.trimmed().isEmpty())
            fault("a text with content passes everything", text, table.name);
        return;
    }
    const QByteArray sql =
        QStringLiteral("SELECT * FROM %1 WHERE %2").arg(ruz::quoteName(table.name), condition.sql).toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(tables(), sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        fault("the condition does not prepare", text, QString::fromUtf8(sql) + " | " + sqlite3_errmsg(tables()));
    if (sqlite3_bind_parameter_count(statement) != condition.values.size())
        fault("the values do not match the placeholders", text, QString::fromUtf8(sql));
    int index = 1;
    for (const QVariant& value : condition.values) {
        const QString text = value.toString();
        const int bound = value.typeId() == QMetaType::QString
                              ? sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2),
                                                    SQLITE_TRANSIENT)
                              : sqlite3_bind_int64(statement, index, value.toLongLong());
        if (bound != SQLITE_OK)
            fault("a value cannot be bound", text, value.toString());
        ++index;
    }
    if (sqlite3_step(statement) != SQLITE_DONE)
        fault("the condition does not run", text, sqlite3_errmsg(tables()));
    sqlite3_finalize(statement);
}

void compileEverywhere(const QString& text)
{
    for (const ruz::TableDef& table : ruz::logbookTables()) {
        try {
            checkCondition(text, table, ruz::db::compileFilter(text, table));
        } catch (const ruz::db::DbError&) {
            // a refusal with a message: the parser's answer to a bad text
        }
    }
}

// A value written by quotedValue reads back as itself.
void checkQuotedValue(const QString& value)
{
    const QString text = QStringLiteral("ruz=") + ruz::db::quotedValue(value);
    ruz::db::SqlCondition condition;
    try {
        condition = ruz::db::compileFilter(text, *ruz::findTable(ruz::table::ruz));
    } catch (const ruz::db::DbError& error) {
        fault("a quoted value is refused", text, error.message());
    }
    const QVariantList expected = value.isEmpty() ? QVariantList() : QVariantList{value};
    if (condition.values != expected)
        fault("a quoted value reads back otherwise", text, condition.values.value(0).toString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    const QString utf8 = QString::fromUtf8(bytes, qsizetype(size));
    compileEverywhere(utf8);
    compileEverywhere(QString::fromLatin1(bytes, qsizetype(size)));
    checkQuotedValue(utf8);
    return 0;
}
