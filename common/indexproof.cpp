#include "indexproof.h"

#include "db/database.h"
#include "schema.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace ruz {

using db::Database;

namespace {

enum class Collation { Binary, NoCase };

struct KeyColumn {
    QString name;
    Collation collation = Collation::Binary;
    bool descending = false;
    bool operator==(const KeyColumn&) const = default;
};

// One value of an entry or a row, as SQLite hands it out.
struct Value {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    std::string bytes;  // text or blob
};

void readValue(sqlite3_stmt* statement, int column, Value& value)
{
    value.type = sqlite3_column_type(statement, column);
    switch (value.type) {
    case SQLITE_INTEGER: value.integer = sqlite3_column_int64(statement, column); break;
    case SQLITE_FLOAT: value.real = sqlite3_column_double(statement, column); break;
    case SQLITE_TEXT:
        value.bytes.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                           size_t(sqlite3_column_bytes(statement, column)));
        break;
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement, column));
        value.bytes.assign(blob ? blob : "", size_t(sqlite3_column_bytes(statement, column)));
        break;
    }
    default: break;
    }
}

// Kinds of value in the order SQLite sorts them: NULL, numbers, texts, blobs.
int kindRank(int type)
{
    switch (type) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return 1;
    case SQLITE_TEXT: return 2;
    default: return 3;
    }
}

int sign(int difference)
{
    return (difference > 0) - (difference < 0);
}

// How SQLite orders two values of one index column; nothing where an
// integer meets a real, whose order this does not repeat.
std::optional<int> compareValues(const Value& a, const Value& b, Collation collation)
{
    const int rankA = kindRank(a.type);
    const int rankB = kindRank(b.type);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    switch (rankA) {
    case 0: return 0;
    case 1:
        if (a.type != b.type)
            return std::nullopt;
        return a.type == SQLITE_INTEGER ? (a.integer < b.integer ? -1 : a.integer > b.integer)
                                        : (a.real < b.real ? -1 : a.real > b.real);
    default: {
        const size_t shorter = std::min(a.bytes.size(), b.bytes.size());
        // NOCASE is SQLite's own sqlite3_strnicmp over the shorter length, then the lengths.
        const int common = rankA == 2 && collation == Collation::NoCase
                               ? sqlite3_strnicmp(a.bytes.data(), b.bytes.data(), int(shorter))
                               : std::memcmp(a.bytes.data(), b.bytes.data(), shorter);
        if (common != 0)
            return sign(common);
        return a.bytes.size() < b.bytes.size() ? -1 : a.bytes.size() > b.bytes.size();
    }
    }
}

quint64 mixed(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A 64-bit hash of one entry: its values, each with its kind (and a text's
// or blob's length), and the rowid. Two seeds give two hashes independent
// of each other.
class EntryHash {
public:
    explicit EntryHash(quint64 seed) : m_state(seed) {}
    void add(const Value& value)
    {
        switch (value.type) {
        case SQLITE_NULL: word(quint64(SQLITE_NULL)); break;
        case SQLITE_INTEGER:
            word(quint64(SQLITE_INTEGER));
            word(quint64(value.integer));
            break;
        case SQLITE_FLOAT: {
            quint64 bits = 0;
            std::memcpy(&bits, &value.real, sizeof bits);
            word(quint64(SQLITE_FLOAT));
            word(bits);
            break;
        }
        default: {  // text or blob: its kind and length, then its bytes
            word(quint64(value.type) | quint64(value.bytes.size()) << 8);
            const char* bytes = value.bytes.data();
            size_t left = value.bytes.size();
            for (; left >= 8; left -= 8, bytes += 8) {
                quint64 chunk = 0;
                std::memcpy(&chunk, bytes, 8);
                word(chunk);
            }
            quint64 tail = 0;
            std::memcpy(&tail, bytes, left);
            word(tail);
            break;
        }
        }
    }
    quint64 finish(qint64 rowid)
    {
        word(quint64(rowid));
        return m_state;
    }

private:
    void word(quint64 w) { m_state = mixed(m_state ^ w); }
    quint64 m_state;
};

// An entry's two hashes, made at once.
class EntryHashes {
public:
    void add(const Value& value)
    {
        m_first.add(value);
        m_second.add(value);
    }
    std::pair<quint64, quint64> finish(qint64 rowid) { return {m_first.finish(rowid), m_second.finish(rowid)}; }

private:
    EntryHash m_first{0x243f6a8885a308d3ULL};
    EntryHash m_second{0x13198a2e03707344ULL};
};

// The same for a set of entries in any order: the sums of the entries' two
// hashes, together 128 bits.
struct Digest {
    quint64 first = 0;
    quint64 second = 0;
    void add(const std::pair<quint64, quint64>& hashes)
    {
        first += hashes.first;
        second += hashes.second;
    }
    Digest& operator+=(const Digest& other)
    {
        first += other.first;
        second += other.second;
        return *this;
    }
    bool operator==(const Digest&) const = default;
};

// The read of an index's entries: its key columns and the rowid.
QString indexRead(const QString& table, const QString& index, const std::vector<KeyColumn>& key)
{
    QStringList columns;
    for (const KeyColumn& column : key)
        columns << quoteName(column.name);
    return QStringLiteral("SELECT %1, rowid FROM %2 INDEXED BY %3")
        .arg(columns.join(QStringLiteral(", ")), quoteName(table), quoteName(index));
}

// The read that finds each entry of an index again by a seek on its key up
// to the rowid's column (whose stored value a read of the entry never gives:
// SQLite reads the rowid in its place); it counts the entries found.
QString seekEveryEntry(const QString& table, const QString& index, const std::vector<KeyColumn>& key,
                       size_t rowidColumn)
{
    QStringList conditions;
    for (size_t i = 0; i <= rowidColumn; ++i)
        conditions << QStringLiteral("b.%1 IS a.%1").arg(quoteName(key[i].name));
    return QStringLiteral("SELECT count(*) FROM %1 AS a INDEXED BY %2 JOIN %1 AS b INDEXED BY %2 ON %3")
        .arg(quoteName(table), quoteName(index), conditions.join(QStringLiteral(" AND ")));
}

// Whether SQLite runs that as a read of the index alone, each entry sought
// again on the key up to the rowid's column.
bool seeksEveryEntry(Database& database, const QString& sql, const QString& index, size_t keyColumns)
{
    QStringList steps;
    try {
        steps = database.texts(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, 3);
    } catch (const db::DbError&) {
        return false;  // no such plan
    }
    return steps.size() == 2 && steps[0].startsWith(QLatin1String("SCAN "))
           && steps[0].endsWith(QStringLiteral(" USING COVERING INDEX ") + index)
           && steps[1].startsWith(QLatin1String("SEARCH "))
           && steps[1].contains(QStringLiteral(" USING COVERING INDEX ") + index + QStringLiteral(" ("))
           && steps[1].count(QLatin1String("=?")) >= qsizetype(keyColumns);
}

// Whether SQLite reads that from the index alone, in its order. It does
// not where a key column is past the 63rd of its table: it never takes such
// an index as covering.
bool readsTheIndexAlone(Database& database, const QString& sql, const QString& index)
{
    sqlite3_stmt* plan = nullptr;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (sqlite3_prepare_v2(database.handle(), text.constData(), int(text.size()), &plan, nullptr) != SQLITE_OK) {
        sqlite3_finalize(plan);
        return false;
    }
    QStringList steps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    return steps.size() == 1 && steps[0].startsWith(QLatin1String("SCAN "))
           && steps[0].endsWith(QStringLiteral(" USING COVERING INDEX ") + index);
}

std::optional<qint64> firstInt(Database& database, const QString& sql)
{
    return database.prepare(sql).firstInt();
}

}  // namespace

struct IndexProof::Index {
    QString name;
    bool unique = false;
    bool partial = false;
    bool madeWithItsTable = false;  // by a UNIQUE or PRIMARY KEY constraint
    bool provable = true;
    std::vector<KeyColumn> columns;  // the key, in order; the rowid follows
    std::optional<size_t> rowidColumn;  // the key column that is the table's INTEGER PRIMARY KEY
    std::vector<int> rowColumns;  // where each key column is in the table's read
    // What the last reads found in the index.
    qint64 entries = 0;
    bool ordered = false;
    Digest entriesDigest;
    qint64 foundAgain = 0;  // entries found again by a seek on their stored key
    // What the last reads found in the table, one per part.
    std::vector<Digest> rowsDigests;
};

struct IndexProof::Table {
    QString name;
    bool hasRowid = true;
    std::vector<Index> indexes;
    QStringList columns;  // what a proof reads of each row: the indexes' columns, then the last column
    QString lastColumn;
    qint64 firstRowid = 0;
    qint64 lastRowid = 0;
    std::vector<qint64> partRows;  // what the last reads found, one per part
    qint64 rows = 0;  // of a table without rowids, counted whole
};

IndexProof::IndexProof(Database& database)
{
    const bool utf8 = database.texts(QStringLiteral("PRAGMA encoding")).value(0) == QLatin1String("UTF-8");
    db::Statement tables = database.prepare(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    while (tables.step()) {
        Table table;
        table.name = tables.textAt(0);
        table.hasRowid = !tables.textAt(1).contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
        m_tables.push_back(table);
    }
    tables.reset();
    for (Table& table : m_tables) {
        const QString quotedTable = quoteName(table.name);
        // cid, name, type, notnull, dflt_value, pk
        QString rowidAlias;
        int primaryKeyColumns = 0;
        db::Statement tableColumns = database.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quotedTable));
        while (tableColumns.step()) {
            table.lastColumn = tableColumns.textAt(1);
            if (tableColumns.intAt(5) > 0) {
                ++primaryKeyColumns;
                if (tableColumns.textAt(2).toUpper() == QLatin1String("INTEGER"))
                    rowidAlias = tableColumns.textAt(1);
            }
        }
        tableColumns.reset();
        if (primaryKeyColumns != 1 || !table.hasRowid)
            rowidAlias.clear();
        // seq, name, unique, origin, partial
        db::Statement list = database.prepare(QStringLiteral("PRAGMA index_list(%1)").arg(quotedTable));
        while (list.step()) {
            Index index;
            index.name = list.textAt(1);
            index.unique = list.intAt(2) != 0;
            index.madeWithItsTable = list.textAt(3) != QLatin1String("c");
            index.partial = list.intAt(4) != 0;
            index.provable = utf8 && table.hasRowid && !index.partial;
            table.indexes.push_back(index);
        }
        list.reset();
        for (Index& index : table.indexes) {
            // seqno, cid, name, desc, coll, key
            db::Statement columns = database.prepare(
                QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoteName(index.name)));
            QStringList names;
            while (columns.step()) {
                if (columns.intAt(5) == 0)
                    continue;  // the rowid, which follows the key
                const QString collation = columns.textAt(4).toUpper();
                if (columns.intAt(1) < 0
                    || (collation != QLatin1String("BINARY") && collation != QLatin1String("NOCASE")))
                    index.provable = false;  // an expression, or an order not repeated here
                // A column twice in the key: a read gives its first value for both.
                if (names.contains(columns.textAt(2), Qt::CaseInsensitive))
                    index.provable = false;
                names << columns.textAt(2);
                if (!rowidAlias.isEmpty() && columns.textAt(2).compare(rowidAlias, Qt::CaseInsensitive) == 0)
                    index.rowidColumn = index.columns.size();
                index.columns.push_back({columns.textAt(2),
                                         collation == QLatin1String("NOCASE") ? Collation::NoCase : Collation::Binary,
                                         columns.intAt(3) != 0});
            }
            columns.reset();
            index.provable =
                index.provable && !index.columns.empty()
                && readsTheIndexAlone(database, indexRead(table.name, index.name, index.columns), index.name)
                && (!index.rowidColumn
                    || seeksEveryEntry(database,
                                       seekEveryEntry(table.name, index.name, index.columns, *index.rowidColumn),
                                       index.name, *index.rowidColumn + 1));
        }
        // SQLite copies an index from the first of the logbook's indexes alike,
        // whatever its name: of two alike, one may come from the other.
        for (Index& index : table.indexes)
            for (const Index& other : table.indexes)
                if (&other != &index && other.unique == index.unique && other.partial == index.partial
                    && other.columns == index.columns)
                    index.provable = false;
        for (Index& index : table.indexes) {
            if (!index.provable)
                continue;
            for (const KeyColumn& column : index.columns) {
                if (!table.columns.contains(column.name))
                    table.columns << column.name;
                index.rowColumns.push_back(int(table.columns.indexOf(column.name)));
            }
        }
        if (!table.hasRowid)
            continue;
        // Reading the last column too takes every row's overflow pages along.
        if (!table.lastColumn.isEmpty() && !table.columns.contains(table.lastColumn))
            table.columns << table.lastColumn;
        // Each on its own: SQLite finds a lone min() or max() of the rowid at once, both together by a scan.
        table.firstRowid = firstInt(database, QStringLiteral("SELECT min(rowid) FROM %1").arg(quotedTable)).value_or(0);
        table.lastRowid = firstInt(database, QStringLiteral("SELECT max(rowid) FROM %1").arg(quotedTable)).value_or(0);
    }
}

IndexProof::~IndexProof() = default;

std::set<QString> IndexProof::indexesWhere(bool Index::*flag) const
{
    std::set<QString> names;
    for (const Table& table : m_tables)
        for (const Index& index : table.indexes)
            if (index.*flag)
                names.insert(index.name);
    return names;
}

std::set<QString> IndexProof::provableIndexes() const
{
    return indexesWhere(&Index::provable);
}

std::set<QString> IndexProof::indexesMadeWithTheirTables() const
{
    return indexesWhere(&Index::madeWithItsTable);
}

// Reads one index whole, in its order, as its entries stand in it. An
// index that cannot even be read is not proven; the compaction builds it
// from the rows.
void IndexProof::readIndex(Database& database, const QString& table, Index& index)
{
    try {
        db::Statement read = database.prepare(indexRead(table, index.name, index.columns));
        const int keyColumns = int(index.columns.size());
        std::vector<Value> previous(index.columns.size());
        std::vector<Value> current(index.columns.size());
        qint64 previousRowid = 0;
        qint64 entries = 0;
        while (read.step()) {
            bool keyHasNull = false;
            EntryHashes hash;
            for (int i = 0; i < keyColumns; ++i) {
                readValue(read.handle(), i, current[size_t(i)]);
                keyHasNull = keyHasNull || current[size_t(i)].type == SQLITE_NULL;
                hash.add(current[size_t(i)]);
            }
            const qint64 rowid = sqlite3_column_int64(read.handle(), keyColumns);
            if (entries > 0) {
                int order = 0;
                for (int i = 0; i < keyColumns && order == 0; ++i) {
                    const KeyColumn& column = index.columns[size_t(i)];
                    const std::optional<int> compared = compareValues(previous[size_t(i)], current[size_t(i)],
                                                                      column.collation);
                    if (!compared)
                        return;
                    order = column.descending ? -*compared : *compared;
                }
                if (order == 0 && index.unique && !keyHasNull)
                    return;  // two equal keys in a unique index
                if (order == 0)
                    order = previousRowid < rowid ? -1 : previousRowid > rowid;
                if (order >= 0)
                    return;  // out of order
            }
            index.entriesDigest.add(hash.finish(rowid));
            previous.swap(current);
            previousRowid = rowid;
            ++entries;
        }
        index.entries = entries;
        index.ordered = true;
    } catch (const db::DbError& error) {
        if (error.kind() != db::DbError::Kind::NotADatabase)
            throw;
    }
}

// Finds each entry of an index again by a seek on its stored key up to the
// rowid's column. An index that cannot even be read is not proven.
void IndexProof::seekEntries(Database& database, const QString& table, Index& index)
{
    try {
        index.foundAgain =
            firstInt(database, seekEveryEntry(table, index.name, index.columns, *index.rowidColumn)).value_or(0);
    } catch (const db::DbError& error) {
        if (error.kind() != db::DbError::Kind::NotADatabase)
            throw;
    }
}

// The entries of an index, only counted. A bare count(*) would be read from
// whichever index is smallest, INDEXED BY notwithstanding; the condition on
// the rowid (which every index holds) makes it a scan of this one.
qint64 IndexProof::countEntries(Database& database, const Table& table, const Index& index)
{
    return firstInt(database, QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2%3")
                                  .arg(quoteName(table.name), quoteName(index.name),
                                       table.hasRowid ? QStringLiteral(" WHERE +rowid IS NOT NULL") : QString()))
        .value_or(0);
}

// Reads the rows of one part of a table, each once, as its indexes hold them.
void IndexProof::readTablePart(Database& database, Table& table, size_t part, qint64 from, qint64 to)
{
    QStringList columns;
    for (const QString& column : table.columns)
        columns << quoteName(column);
    columns << QStringLiteral("rowid");
    db::Statement read = database.prepare(QStringLiteral("SELECT %1 FROM %2 NOT INDEXED WHERE rowid BETWEEN ? AND ?")
                                              .arg(columns.join(QStringLiteral(", ")), quoteName(table.name)));
    read.bindInt(1, from).bindInt(2, to);
    const int rowidColumn = int(table.columns.size());
    std::vector<Value> row(table.columns.size());
    qint64 rows = 0;
    while (read.step()) {
        for (int i = 0; i < rowidColumn; ++i)
            readValue(read.handle(), i, row[size_t(i)]);
        const qint64 rowid = sqlite3_column_int64(read.handle(), rowidColumn);
        for (Index& index : table.indexes) {
            if (!index.provable)
                continue;
            EntryHashes hash;
            for (const int column : index.rowColumns)
                hash.add(row[size_t(column)]);
            index.rowsDigests[part].add(hash.finish(rowid));
        }
        ++rows;
    }
    table.partRows[part] = rows;
}

namespace {

// A part of a table is worth a connection of its own from this many rowids.
constexpr qint64 rowidsPerPart = 50000;

// How many rowids a table's span holds (rowids may lie anywhere in 64 bits).
__int128 spanOf(qint64 first, qint64 last)
{
    return __int128(last) - __int128(first) + 1;
}

// The first rowid of a part of a span cut into parts alike.
qint64 partStart(qint64 first, __int128 span, qint64 parts, qint64 part)
{
    return qint64(__int128(first) + span * part / parts);
}

}  // namespace

int IndexProof::connectionsWorthwhile(int most) const
{
    __int128 widest = 0;
    for (const Table& table : m_tables)
        widest = std::max(widest, spanOf(table.firstRowid, table.lastRowid));
    return int(std::clamp<__int128>(1 + widest / rowidsPerPart, 1, std::max(most, 1)));
}

std::vector<db::ReaderPool::Job> IndexProof::jobs(int connections, bool proving)
{
    std::vector<Table*> bySize;
    for (Table& table : m_tables)
        bySize.push_back(&table);
    std::stable_sort(bySize.begin(), bySize.end(), [](const Table* a, const Table* b) {
        return spanOf(a->firstRowid, a->lastRowid) > spanOf(b->firstRowid, b->lastRowid);
    });
    std::vector<db::ReaderPool::Job> jobs;
    for (Table* table : bySize) {
        table->rows = 0;
        for (Index& index : table->indexes) {
            index.entries = 0;
            index.ordered = false;
            index.entriesDigest = {};
            index.foundAgain = 0;
            if (!proving) {
                if (!index.partial)  // a partial index holds fewer entries than rows by design
                    jobs.push_back(
                        [table, &index](Database& database) { index.entries = countEntries(database, *table, index); });
                continue;
            }
            if (!index.provable)
                continue;
            jobs.push_back([table, &index](Database& database) { readIndex(database, table->name, index); });
            if (index.rowidColumn)
                jobs.push_back([table, &index](Database& database) { seekEntries(database, table->name, index); });
        }
        if (!table->hasRowid) {
            table->partRows.clear();
            jobs.push_back([table](Database& database) {
                table->rows = firstInt(database, QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(table->name)))
                                  .value_or(0);
            });
            continue;
        }
        const __int128 span = spanOf(table->firstRowid, table->lastRowid);
        const qint64 parts = qint64(std::clamp<__int128>(span / rowidsPerPart, 1, std::max(connections, 1)));
        table->partRows.assign(size_t(parts), 0);
        for (Index& index : table->indexes)
            index.rowsDigests.assign(size_t(parts), Digest());
        for (qint64 part = 0; part < parts; ++part) {
            const qint64 from = part == 0 ? std::numeric_limits<qint64>::min()
                                          : partStart(table->firstRowid, span, parts, part);
            const qint64 to = part == parts - 1 ? std::numeric_limits<qint64>::max()
                                                : partStart(table->firstRowid, span, parts, part + 1) - 1;
            jobs.push_back([table, part, from, to, proving](Database& database) {
                if (proving) {
                    readTablePart(database, *table, size_t(part), from, to);
                    return;
                }
                // The last column read too takes every row's overflow pages along.
                table->partRows[size_t(part)] =
                    firstInt(database, QStringLiteral("SELECT count(*), max(%1) FROM %2 NOT INDEXED WHERE rowid "
                                                      "BETWEEN %3 AND %4")
                                           .arg(quoteName(table->lastColumn), quoteName(table->name))
                                           .arg(from)
                                           .arg(to))
                        .value_or(0);
            });
        }
    }
    return jobs;
}

std::vector<db::ReaderPool::Job> IndexProof::proofReads(int connections)
{
    return jobs(connections, true);
}

std::vector<db::ReaderPool::Job> IndexProof::countReads(int connections)
{
    return jobs(connections, false);
}

std::map<QString, qint64> IndexProof::tableRows() const
{
    std::map<QString, qint64> rows;
    for (const Table& table : m_tables) {
        qint64 count = table.rows;
        for (const qint64 part : table.partRows)
            count += part;
        rows[table.name] = count;
    }
    return rows;
}

std::vector<IndexVerdict> IndexProof::verdicts() const
{
    const std::map<QString, qint64> rows = tableRows();
    std::vector<IndexVerdict> verdicts;
    for (const Table& table : m_tables)
        for (const Index& index : table.indexes) {
            Digest ofRows;
            for (const Digest& part : index.rowsDigests)
                ofRows += part;
            const qint64 tableRows = rows.at(table.name);
            verdicts.push_back({index.name, table.name, index.entries, tableRows, index.partial,
                                index.provable && index.ordered && index.entries == tableRows
                                    && index.entriesDigest == ofRows
                                    && (!index.rowidColumn || index.foundAgain == index.entries)});
        }
    return verdicts;
}

}  // namespace ruz
