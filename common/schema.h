#pragma once
// The 24 tables of log.mdb (the 23 of old and PERIODS), column by column, and how to create them.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ruz {

namespace db {
class Database;
}

enum class ColumnType { Counter, Integer, Text, DateTime, YesNo };

struct Column {
    QString name;
    ColumnType type;
    int maxLength = 0;  // text columns: the most characters the database accepts
    QString defaultValue;  // SQL literal, or empty for none
};

struct TableDef {
    QString name;
    std::vector<Column> columns;

    // Index of a column, found without regard to letter case; -1 when missing.
    int columnIndex(const QString& column) const;
    QStringList columnNames() const;
};

// Every table of the logbook, in creation order.
const std::vector<TableDef>& logbookTables();
// A table found by name without regard to letter case; nullptr when unknown.
const TableDef* findTable(const QString& name);

namespace table {
inline const QString log = QStringLiteral("LOG");
inline const QString ruz = QStringLiteral("RUZ");
inline const QString info = QStringLiteral("INFO");
inline const QString riep = QStringLiteral("RIEP");
inline const QString diplome = QStringLiteral("Diplome");
inline const QString dxcc = QStringLiteral("DXCC");
inline const QString periods = QStringLiteral("PERIODS");
}  // namespace table

// The callsigns (or patterns) PERIODS keeps for a special DOK.
inline constexpr int periodCallLength = 15;

// Award classes: the rows of Diplome, 100 to 1000 confirmed DOKs.
inline constexpr int awardClassCount = 10;
inline constexpr int awardClassStep = 100;
// The 17 award columns of Diplome: band codes in column order, then the modes.
const QStringList& awardColumns();

// The 154 score counters of RIEP in column order: for each counted status
// column X, "C" + X then "A" + X.
const QStringList& scoreCounters();

// How date-time columns (RIEP.dataagg) are stored: text that sorts as it reads.
inline const QString storedDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The version stamped into PRAGMA user_version of every logbook written here.
// Version 1 only limited the length of stored text, which a NUL could get
// round; version 2 refuses control characters in stored text; version 3 has
// the same tables, and its derived data (status columns, CONF, band and mode
// tables) follow the rule of derivedrule.h; version 4 writes the control-
// character rule as a literal pattern, which costs a writer far less, and is
// otherwise version 3; version 5 takes modes of up to 20 characters; version
// 6 keeps the periods of special DOKs (PERIODS) and flags DOKs no longer
// issued in RUZ.RETIRED instead of marking their names; version 7 keeps how
// each QSO was confirmed (LOG.confby). Each
// later version is one step of schema.cpp's list. An earlier logbook is
// brought to the current tables when it is opened, in one transaction; a
// version-1 or version-2 logbook gets them too but stays 2 until its derived
// data are brought up, once, by the rebuild and the refresh together
// (upgradeDerivedData), which stamps the current version.
inline constexpr int textRulesVersion = 2;
inline constexpr int derivedRuleVersion = 3;
inline constexpr int logbookSchemaVersion = 7;

// Creates every table and index in an empty database and stamps the version.
void createSchema(db::Database& database);

// Brings the logbook at path to the current tables, as openCurrentLogbook
// does, and closes it. A logbook whose tables differ from ours, or that holds
// text the current rules refuse, is left as it is (the check names such rows).
// Returns whether the logbook now has the current tables (version 2 or the
// current one). Throws DbError.
bool upgradeLogbook(const QString& path, const QString& password);
// The logbook at path opened as the programs work on it, upgraded as above on
// the way, and given the indexes it lacks. The upgrade works on a connection
// of its own: SQLite 3.15 lets only later connections see new definitions.
std::unique_ptr<db::Database> openCurrentLogbook(const QString& path, const QString& password);

// For the steps of the upgrade: a column or a table of logbookTables() added
// to an earlier logbook as the current definitions have it, nothing done when
// it is there. A new column goes last in its table's definition (ALTER TABLE
// adds it there). Throw DbError when the table is not the logbook's.
void addColumnIfMissing(db::Database& database, const QString& table, const QString& column);
void createTableIfMissing(db::Database& database, const QString& table);

// Why a text cannot be stored in a text column: too long, or holding a control
// character other than tab, CR and LF (SQLite's length() stops at a NUL, so a
// NUL would get round the limit). Empty when it can. The message names the
// column and its limit and shows at most the start of the text. The database
// refuses the same texts.
QString storedTextRefusal(const TableDef& table, const Column& column, const QString& text);
// A control character no text column takes: Unicode's Cc but tab, LF and CR.
bool isRefusedControl(char32_t c);

// The SQL condition a stored value of the text column meets: the same rule
// as storedTextRefusal, as the schema's CHECK constraints hold it.
QString storedTextRuleSql(const Column& column);

// "1 character", "6 characters".
QString characterCount(qint64 count);

// What is wrong with the tables of an open logbook compared to the ones
// above (missing tables or columns, columns out of order); empty when none.
// version: a logbook of an earlier version lacks what later steps add.
QStringList schemaProblems(db::Database& database, int version = logbookSchemaVersion);

// What follows "column op ?" so that the comparison uses the column's own
// case-blind collation explicitly: SQLite 3.15 lets an index serve ORDER BY
// after an equality only when the comparison names its collation.
QString comparisonCollation(const Column& column);

// A name quoted for SQL ("50" is a column of Diplome, "call" is a word).
QString quoteName(const QString& name);

}  // namespace ruz
