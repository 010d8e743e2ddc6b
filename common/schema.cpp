#include "schema.h"

#include "db/database.h"
#include "refresh.h"
#include "vocabulary.h"

#include <QCoreApplication>
#include <algorithm>

namespace ruz {

namespace {

Column counter(const QString& name)
{
    return {name, ColumnType::Counter, 0, {}};
}
Column integer(const QString& name, const QString& defaultValue = {})
{
    return {name, ColumnType::Integer, 0, defaultValue};
}
Column text(const QString& name, int maxLength, const QString& defaultValue = {})
{
    return {name, ColumnType::Text, maxLength, defaultValue};
}

// A QSO as LOG and the band and mode tables keep it.
constexpr int ruzLength = maxRuzLength;
constexpr int callLength = 20;  // the entry panel takes 10; room for portable suffixes
constexpr int locLength = 30;
constexpr int dateLength = 10;
constexpr int bandLength = 3;
constexpr int modeLength = 20;  // ADIF modes and submodes: FT8, FT4, DIGITALVOICE, ...
constexpr int freeTextLength = 255;

TableDef logTable()
{
    return {table::log,
            {counter("id"), text("ruz", ruzLength), text("call", callLength), text("loc", locLength),
             text("data", dateLength), text("banda", bandLength), text("modo", modeLength), text("conf", 1),
             text("spec", 1), integer("mhz"),
             // How the QSO was confirmed: flags of confirmations.h, 0 when not known (stored before version 7).
             integer("confby", "0")}};
}

// A band or mode table's row is a copy of its DOK's counting QSO for the
// award's views and applications, which ask what counts, not how it was
// confirmed; so it has no confby (the export and the re-decision read LOG).
TableDef bandOrModeTable(const QString& name)
{
    return {name,
            {counter("id"), text("ruz", ruzLength), text("call", callLength), text("loc", locLength),
             text("data", dateLength), text("banda", bandLength), text("modo", modeLength), text("conf", 1),
             integer("num"), text("spec", 1)}};
}

TableDef ruzTable()
{
    TableDef def{table::ruz, {counter("id"), text("RUZ", ruzLength)}};
    for (const QString& column : statusColumns())
        def.columns.push_back(text(column, 1, "'*'"));
    def.columns.push_back(text("DESCR", 30));
    def.columns.push_back(text("SPEC", 1));
    // 1 when the DOK is no longer issued (the DOK list update); its QSOs still count.
    def.columns.push_back({"RETIRED", ColumnType::YesNo, 0, "0"});
    return def;
}

// The periods in which special DOKs were valid, one row per callsign and
// period as the DARC's special-DOK list gives them; dates as yyyy-MM-dd,
// VALIDTO empty when open-ended.
TableDef periodsTable()
{
    return {table::periods,
            {counter("id"), text("RUZ", ruzLength), text("CALL", periodCallLength), text("VALIDFROM", 10),
             text("VALIDTO", 10)}};
}

TableDef infoTable()
{
    return {table::info,
            {counter("id"),
             text("CALL", 15),
             text("NOME", 15),
             text("COGN", 20),
             text("INDIR", 60),
             text("CITTA", 50),
             text("ZIP", 8),
             text("PROV", 2),
             text("stato", 40),
             text("LOCATOR", freeTextLength),
             text("OM", 3),
             text("EMAIL", freeTextLength),
             {"sound", ColumnType::YesNo, 0, "1"}}};
}

TableDef riepTable()
{
    TableDef def{
        table::riep,
        {counter("id"), {"dataagg", ColumnType::DateTime, 0, {}}, integer("conf", "0"), integer("nconf", "0")}};
    for (const QString& name : scoreCounters())
        def.columns.push_back(integer(name, "0"));
    return def;
}

TableDef diplomeTable()
{
    TableDef def{table::diplome, {counter("id"), integer("class")}};
    for (const QString& name : awardColumns())
        def.columns.push_back(text(name, 8, "'*'"));
    return def;
}

TableDef dxccTable()
{
    return {table::dxcc, {counter("id"), text("coun", 40)}};
}

QString qualifiedName(const TableDef& table, const Column& column)
{
    return table.name + '.' + column.name;
}

QString lengthRuleSql(const Column& column)
{
    return QStringLiteral("length(%1) <= %2").arg(quoteName(column.name), QString::number(column.maxLength));
}

// The control characters of isRefusedControl. GLOB stops at a NUL, instr() does not.
// The class is written out as the characters themselves: a pattern built by
// char() and || would be built again for every value checked.
QString controlRuleSql(const Column& column)
{
    static const QString pattern = [] {
        const auto range = [](char32_t first, char32_t last) {
            return QString::fromUcs4(&first, 1) + '-' + QString::fromUcs4(&last, 1);
        };
        const char32_t vt = 11, ff = 12;
        return "'*[" + range(1, 8) + QString::fromUcs4(&vt, 1) + QString::fromUcs4(&ff, 1) + range(14, 31)
               + range(127, 159) + "]*'";
    }();
    return QStringLiteral("instr(%1, char(0)) = 0 AND %1 NOT GLOB %2").arg(quoteName(column.name), pattern);
}

QString columnSql(const TableDef& table, const Column& column)
{
    const QString name = quoteName(column.name);
    QString sql = name;
    switch (column.type) {
    case ColumnType::Counter: return sql + " INTEGER PRIMARY KEY AUTOINCREMENT";
    case ColumnType::Integer:
    case ColumnType::YesNo: sql += " INTEGER"; break;
    case ColumnType::DateTime: sql += " TEXT"; break;
    case ColumnType::Text:
        // Text compares, orders and indexes ignore letter case throughout the
        // logbook. The constraints are named so that a refusal says which rule.
        sql += QStringLiteral(" TEXT COLLATE NOCASE CONSTRAINT %1 CHECK (%2) CONSTRAINT %3 CHECK (%4)")
                   .arg(quoteName(qualifiedName(table, column) + " takes at most " + characterCount(column.maxLength)),
                        lengthRuleSql(column), quoteName(qualifiedName(table, column) + " takes no control characters"),
                        controlRuleSql(column));
        break;
    }
    if (!column.defaultValue.isEmpty())
        sql += " DEFAULT " + column.defaultValue;
    return sql;
}

// The statement as sqlite_master keeps it: without the closing semicolon.
QString createTableSql(const TableDef& table)
{
    QStringList columns;
    for (const Column& column : table.columns)
        columns << columnSql(table, column);
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(quoteName(table.name), columns.join(",\n  "));
}

QString indexSql()
{
    // LOG in its own order (ruz, id) with band and mode at hand: the QSO list
    // of a DOK on a band or in a mode is read from the index alone.
    QString sql = QStringLiteral("CREATE INDEX ix_log_ruz ON LOG (ruz, id, banda, modo);\n"
                                 // A DOK's QSOs on a band and mode by status letter, with their ids
                                 // (every index ends in the row's id): a DOK's statuses and counting
                                 // QSOs come from a few dozen look-ups however many QSOs it has, and
                                 // the refresh reads LOG as its groups (derivedrule.cpp).
                                 "CREATE INDEX ix_log_ruz_cell_conf ON LOG (ruz, banda, modo, conf);\n"
                                 // A DOK's QSOs in a mode by letter: the entry panel's verdict, the
                                 // needed DOKs and the maps by mode (a band has the index above).
                                 "CREATE INDEX ix_log_ruz_modo_conf ON LOG (ruz, modo, conf, id);\n"
                                 // The modification window searches LOG by callsign as the user types.
                                 "CREATE INDEX ix_log_call ON LOG (call, id);\n"
                                 // The detail window lists a DOK's QSOs by band and mode.
                                 "CREATE INDEX ix_log_ruz_mhz ON LOG (ruz, mhz, modo, id);\n"
                                 "CREATE UNIQUE INDEX ix_ruz_ruz ON RUZ (RUZ);\n"
                                 "CREATE INDEX ix_ruz_spec_ruz ON RUZ (SPEC, RUZ);\n"
                                 "CREATE INDEX ix_periods_ruz ON PERIODS (RUZ, id);\n");
    // At most one row per RUZ in a band or mode table; the database keeps it so.
    for (const QString& name : bandAndModeTables())
        sql += QStringLiteral("CREATE UNIQUE INDEX ix_%1_ruz ON %2 (ruz);\n"
                              "CREATE INDEX ix_%1_spec_ruz ON %2 (spec, ruz);\n")
                   .arg(name.toLower(), quoteName(name));
    return sql;
}

}  // namespace

int TableDef::columnIndex(const QString& column) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const Column& column : columns)
        names << column.name;
    return names;
}

const QStringList& awardColumns()
{
    static const QStringList columns = [] {
        QStringList list;
        for (const Band& band : bandsColumnOrder())
            list << awardColumn(band.code);
        for (const QString& mode : modes())
            list << awardColumn(mode);
        return list;
    }();
    return columns;
}

const QStringList& scoreCounters()
{
    static const QStringList counters = [] {
        QStringList list;
        for (const QString& column : countedStatusColumns())
            list << scoreCounter(status::confirmed, column) << scoreCounter(status::accredited, column);
        return list;
    }();
    return counters;
}

const std::vector<TableDef>& logbookTables()
{
    static const std::vector<TableDef> tables = [] {
        std::vector<TableDef> list{logTable(), ruzTable()};
        for (const QString& name : bandAndModeTables())
            list.push_back(bandOrModeTable(name));
        list.push_back(infoTable());
        list.push_back(riepTable());
        list.push_back(diplomeTable());
        list.push_back(dxccTable());
        list.push_back(periodsTable());
        return list;
    }();
    return tables;
}

const TableDef* findTable(const QString& name)
{
    for (const TableDef& table : logbookTables())
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

QString comparisonCollation(const Column& column)
{
    return column.type == ColumnType::Text ? QStringLiteral(" COLLATE NOCASE") : QString();
}

QString quoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace('"', QLatin1String("\"\""));
    return '"' + quoted + '"';
}

void createSchema(db::Database& database)
{
    QString sql;
    for (const TableDef& table : logbookTables())
        sql += createTableSql(table) + ";\n";
    sql += indexSql();
    db::Transaction transaction(database);
    database.exec(sql);
    database.setUserVersion(logbookSchemaVersion);
    transaction.commit();
}

QString characterCount(qint64 count)
{
    return count == 1 ? QStringLiteral("1 character") : QString::number(count) + QStringLiteral(" characters");
}

QString storedTextRuleSql(const Column& column)
{
    return lengthRuleSql(column) + " AND " + controlRuleSql(column);
}

bool isRefusedControl(char32_t c)
{
    return QChar::category(c) == QChar::Other_Control && c != '\t' && c != '\n' && c != '\r';
}

QString storedTextRefusal(const TableDef& table, const Column& column, const QString& text)
{
    // Characters as SQLite's length() counts them: code points, not UTF-16 units.
    // Read in place: an import puts every text of a million records through here.
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        ++count;
        if (isRefusedControl(c))
            return QCoreApplication::translate("ruz::Schema",
                                               "%1 takes no control characters; the text holds U+%2 at character %3.")
                .arg(qualifiedName(table, column), QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(),
                     QString::number(count));
    }
    if (column.maxLength > 0 && count > column.maxLength) {
        constexpr int shown = 20;  // enough to recognise the text
        const QList<uint> characters = text.toUcs4();
        const QString start = characters.size() > shown
                                  ? QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), shown)
                                        + QStringLiteral("…")
                                  : text;
        // The count said in words of the interface; the CHECK's own name keeps characterCount's English.
        const QString limit = column.maxLength == 1
                                  ? QCoreApplication::translate("ruz::Schema", "1 character")
                                  : QCoreApplication::translate("ruz::Schema", "%1 characters").arg(column.maxLength);
        return QCoreApplication::translate("ruz::Schema", "%1 takes at most %2; \"%3\" has %4.")
            .arg(qualifiedName(table, column), limit, start, QString::number(count));
    }
    return {};
}

namespace {

// Indexes added since the logbook was made; nothing is written when all are there.
void addMissingIndexes(db::Database& database)
{
    QString missing = indexSql();
    missing.replace(QStringLiteral(" INDEX "), QStringLiteral(" INDEX IF NOT EXISTS "));
    // (ruz, banda) and (ruz, modo) are the beginnings of the indexes by status letter that replaced them;
    // (ruz, banda, conf, id) gave way to the index of the cells, which begins with (ruz, banda).
    missing += QStringLiteral("DROP INDEX IF EXISTS ix_log_ruz_banda;\nDROP INDEX IF EXISTS ix_log_ruz_modo;\n"
                              "DROP INDEX IF EXISTS ix_log_ruz_banda_conf;\n");
    database.exec(missing);
}

// Puts the current table definitions in place of those the logbook has and
// stamps the version, in the caller's transaction. The rows on disk are the
// same under both: only the CHECK constraints differ, so the definitions are
// replaced where SQLite keeps them, and the schema cookie is raised so that
// every connection reads them again.
void replaceTableDefinitions(db::Database& database, int version)
{
    db::Statement cookie = database.prepare(QStringLiteral("PRAGMA schema_version"));
    cookie.step();
    const qint64 schemaCookie = cookie.intAt(0);
    cookie.reset();
    database.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        db::Statement replace = database.prepare(
            QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        for (const TableDef& table : logbookTables()) {
            replace.bindText(1, createTableSql(table)).bindText(2, table.name).run();
            replace.reset();
        }
        database.exec(QStringLiteral("PRAGMA schema_version = %1").arg(QString::number(schemaCookie + 1)));
    } catch (...) {
        database.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
        throw;
    }
    database.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
    database.setUserVersion(version);
}

// Whether the logbook holds, in some text column, a text the current rules
// refuse (version 1 let a NUL get round the length limit).
bool holdsRefusedText(db::Database& database)
{
    for (const TableDef& table : logbookTables())
        for (const Column& column : table.columns)
            if (column.type == ColumnType::Text) {
                db::Statement refused = database.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE NOT (%2) LIMIT 1")
                                                             .arg(quoteName(table.name), storedTextRuleSql(column)));
                if (refused.step())
                    return true;
            }
    return false;
}

// Whether the logbook's tables are defined as createTableSql() defines them now.
bool hasCurrentDefinitions(db::Database& database)
{
    db::Statement definition = database.prepare(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    for (const TableDef& table : logbookTables()) {
        definition.bindText(1, table.name);
        const bool same = definition.step() && definition.textAt(0) == createTableSql(table);
        definition.reset();
        if (!same)
            return false;
    }
    return true;
}

// A table or a column a step adds to the logbook, as logbookTables() defines it.
struct AddedByStep {
    QString table;
    QString column;  // empty: the whole table
};

// One change of the tables since version 4: what brings a logbook of
// version - 1 to version. The tables and columns it adds are added first,
// then apply makes the other changes the new definitions alone cannot (data
// moved); both run in the upgrade's transaction, before the definitions are
// replaced, and the check of a logbook that has not met the step yet knows
// from adds what it lacks. A logbook of version 2 keeps that number until its
// derived data are brought up, so it may meet a step again: what is added is
// added only when missing, and apply leaves alone what is already done.
struct SchemaStep {
    int version;
    std::vector<AddedByStep> adds;
    void (*apply)(db::Database&);  // nullptr: nothing more
};

// Versions 1 to 4 have the same columns; their differences are in the
// definitions alone.
constexpr int lastVersionOfTheFirstColumns = 4;

// Version 6: the periods of special DOKs (PERIODS) and "no longer issued"
// as a flag of its own (RUZ.RETIRED), taken out of the names the DOK list
// update used to write it into; and the score counters, conf and nconf among
// them, counted from the RUZ list as every writer now keeps them (earlier
// versions left conf and nconf at 0 after a refresh).
void moveRetiredMarksAndRecountScores(db::Database& database)
{
    const QString mark = QStringLiteral("(no longer issued)");
    db::Statement move = database.prepare(
        QStringLiteral("UPDATE RUZ SET RETIRED = 1, DESCR = nullif(rtrim(substr(DESCR, 1, length(DESCR) - ?)), '') "
                       "WHERE substr(DESCR, -?) = ?"));
    move.bindInt(1, mark.size()).bindInt(2, mark.size()).bindText(3, mark).run();
    recountScores(database);
}

const std::vector<SchemaStep>& schemaSteps()
{
    static const std::vector<SchemaStep> steps{
        {5, {}, nullptr},  // modes of up to 20 characters (FT8, FT4, DIGITALVOICE, ...)
        {6, {{table::periods, {}}, {table::ruz, QStringLiteral("RETIRED")}}, moveRetiredMarksAndRecountScores},
        // How each QSO was confirmed (LOG.confby); the QSOs stored before keep 0, not known, and their letters stand.
        {7, {{table::log, QStringLiteral("confby")}}, nullptr},
    };
    return steps;
}

// Brings an earlier logbook's tables to the current ones in one transaction:
// the steps since its version, then the current definitions in place of the
// old ones. Version 1 and 2 logbooks end as version 2, whose derived data
// are brought up apart (upgradeDerivedData); every other one ends current.
// False, with nothing written, when nothing needed changing, or when the
// tables differ from ours or hold text the current rules refuse (the check
// names what stands in the way).
bool upgradeTables(db::Database& database)
{
    const int version = database.userVersion();
    if (version < 1 || version >= logbookSchemaVersion)
        return false;
    if (version == textRulesVersion && hasCurrentDefinitions(database))
        return false;  // waits for its derived data
    db::Transaction transaction(database);
    try {
        for (const SchemaStep& step : schemaSteps()) {
            if (step.version <= std::max(version, lastVersionOfTheFirstColumns))
                continue;
            for (const AddedByStep& added : step.adds) {
                if (added.column.isEmpty())
                    createTableIfMissing(database, added.table);
                else
                    addColumnIfMissing(database, added.table, added.column);
            }
            if (step.apply)
                step.apply(database);
        }
    } catch (const db::DbError&) {
        return false;  // tables not ours: rolled back
    }
    if (!schemaProblems(database).isEmpty() || (version == 1 && holdsRefusedText(database)))
        return false;
    replaceTableDefinitions(database, version <= textRulesVersion ? textRulesVersion : logbookSchemaVersion);
    transaction.commit();
    return true;
}

// A column's definition as an ALTER TABLE ... ADD COLUMN takes it.
QString columnDefinitionSql(const QString& tableName, const QString& columnName)
{
    const TableDef* table = findTable(tableName);
    const int index = table ? table->columnIndex(columnName) : -1;
    if (index < 0)
        throw db::DbError(db::DbError::Kind::BadValue,
                          QStringLiteral("No column %1.%2 in the logbook.").arg(tableName, columnName));
    return columnSql(*table, table->columns[size_t(index)]);
}

}  // namespace

void addColumnIfMissing(db::Database& database, const QString& tableName, const QString& columnName)
{
    db::Statement info = database.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(tableName)));
    bool tableThere = false;
    while (info.step()) {
        tableThere = true;
        if (info.textAt(1).compare(columnName, Qt::CaseInsensitive) == 0)
            return;
    }
    info.reset();
    if (!tableThere)
        throw db::DbError(db::DbError::Kind::BadValue, QStringLiteral("The logbook has no table %1.").arg(tableName));
    database.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                      .arg(quoteName(tableName), columnDefinitionSql(tableName, columnName)));
}

void createTableIfMissing(db::Database& database, const QString& tableName)
{
    const TableDef* table = findTable(tableName);
    if (!table)
        throw db::DbError(db::DbError::Kind::BadValue, QStringLiteral("No table %1 in the logbook.").arg(tableName));
    QString sql = createTableSql(*table);
    sql.replace(0, int(QStringLiteral("CREATE TABLE").size()), QStringLiteral("CREATE TABLE IF NOT EXISTS"));
    database.exec(sql);
}

bool upgradeLogbook(const QString& path, const QString& password)
{
    const int version = openCurrentLogbook(path, password)->userVersion();
    return version == textRulesVersion || version == logbookSchemaVersion;
}

std::unique_ptr<db::Database> openCurrentLogbook(const QString& path, const QString& password)
{
    auto database = db::Database::open(path, password);
    if (upgradeTables(*database)) {
        // SQLite 3.15 shows the new definitions only to later connections.
        database.reset();
        database = db::Database::open(path, password);
    }
    const int version = database->userVersion();
    if (version != textRulesVersion && version != logbookSchemaVersion)
        return database;  // not ours to change: the check names it
    addMissingIndexes(*database);
    return database;
}

namespace {

// Whether a step after version adds the table (column empty) or the column:
// a logbook of that version lacks it, rightly.
bool addedAfter(int version, const QString& table, const QString& column = {})
{
    return std::any_of(schemaSteps().begin(), schemaSteps().end(), [&](const SchemaStep& step) {
        return step.version > version && std::any_of(step.adds.begin(), step.adds.end(), [&](const AddedByStep& added) {
                   return added.table == table && added.column == column;
               });
    });
}

}  // namespace

QStringList schemaProblems(db::Database& database, int version)
{
    QStringList problems;
    qsizetype tableCount = 0;
    for (const TableDef& table : logbookTables()) {
        if (addedAfter(version, table.name))
            continue;
        ++tableCount;
        db::Statement info = database.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table.name)));
        QStringList actual;
        while (info.step())
            actual << info.textAt(1);
        if (actual.isEmpty()) {
            problems << QStringLiteral("Table %1 is missing.").arg(table.name);
            continue;
        }
        QStringList expected = table.columnNames();
        expected.removeIf([&](const QString& column) { return addedAfter(version, table.name, column); });
        for (int i = 0; i < expected.size(); ++i) {
            if (i >= actual.size()) {
                problems << QStringLiteral("Table %1 lacks column %2.").arg(table.name, expected[i]);
            } else if (actual[i].compare(expected[i], Qt::CaseInsensitive) != 0) {
                problems << QStringLiteral("Table %1 has %2 at position %3 where %4 belongs.")
                                .arg(table.name, actual[i], QString::number(i + 1), expected[i]);
                break;
            }
        }
        if (actual.size() > expected.size())
            problems << QStringLiteral("Table %1 has %2 columns instead of %3.")
                            .arg(table.name, QString::number(actual.size()), QString::number(expected.size()));
    }
    db::Statement count = database.prepare(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    count.step();
    if (count.intAt(0) != qint64(tableCount))
        problems << QStringLiteral("The logbook has %1 tables instead of %2.").arg(count.intAt(0)).arg(tableCount);
    return problems;
}

}  // namespace ruz
