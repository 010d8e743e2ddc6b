#pragma once
// Whether the indexes of a database file hold exactly what building them
// afresh would give them, found by reading alone: each index once in its
// order and each table once, the reads side by side on the connections of a
// pool. A compaction copies the logbook's index b-trees entry by entry (far
// faster than sorting every index again) and builds afresh only the indexes
// this does not prove.

#include "db/readerpool.h"

#include <QString>
#include <map>
#include <set>
#include <vector>

namespace ruz {

namespace db {
class Database;
}

struct IndexVerdict {
    QString index;
    QString table;
    qint64 entries = 0;  // read from the index
    qint64 rows = 0;  // read from its table
    bool partial = false;  // holds fewer entries than rows by design, and is not counted
    // The index holds one entry per row of its table, made of the row's
    // values and rowid, each entry sorting after the one before it by the
    // index's collations and directions, and in a unique index no two keys
    // are equal. The entries and the rows are compared as two sets by
    // digests of two 64-bit hashes per entry that do not depend on the
    // order. Where the key holds the INTEGER PRIMARY KEY, whose stored value
    // a read of the entry never gives (SQLite gives the rowid), every entry
    // is also found again by a seek on its key up to that column.
    bool proven = false;
};

class IndexProof {
public:
    // Reads which tables and indexes the database has, how each index orders
    // its entries, and the span of each table's rowids. The reads may be run
    // on a copy with the same schema and rows as well.
    explicit IndexProof(db::Database& database);
    ~IndexProof();
    IndexProof(const IndexProof&) = delete;
    IndexProof& operator=(const IndexProof&) = delete;

    // The indexes the proof's reads can prove. Not: indexes on expressions,
    // partial ones, those of WITHOUT ROWID tables, collations other than
    // BINARY and NOCASE, a column twice in a key, an index alike another of
    // its table (SQLite copies either from the first alike), and indexes
    // SQLite does not read alone (a key column past the 63rd of its table,
    // or an index not much smaller than its table's rows).
    std::set<QString> provableIndexes() const;
    // The indexes of UNIQUE and PRIMARY KEY constraints, which exist as soon
    // as their tables do.
    std::set<QString> indexesMadeWithTheirTables() const;

    // How many connections the reads can keep busy, at most most: one, and
    // one more for each 50,000 rowids the widest table spans.
    int connectionsWorthwhile(int most) const;

    // The reads for a pool of that many connections, the longest first. The
    // proof's: every provable index whole in its order (the others' entries
    // counted), every table in parts of its rowids, row by row. The counts':
    // only the entries of every index and the rows of every table.
    std::vector<db::ReaderPool::Job> proofReads(int connections);
    std::vector<db::ReaderPool::Job> countReads(int connections);

    // What the reads run last found: a verdict on every index (none proven
    // after the counts), and the rows of every table, read from the table.
    std::vector<IndexVerdict> verdicts() const;
    std::map<QString, qint64> tableRows() const;

private:
    struct Table;
    struct Index;
    std::vector<db::ReaderPool::Job> jobs(int connections, bool proving);
    std::set<QString> indexesWhere(bool Index::*flag) const;
    static void readIndex(db::Database& database, const QString& table, Index& index);
    static void seekEntries(db::Database& database, const QString& table, Index& index);
    static qint64 countEntries(db::Database& database, const Table& table, const Index& index);
    static void readTablePart(db::Database& database, Table& table, size_t part, qint64 from, qint64 to);
    std::vector<Table> m_tables;
};

}  // namespace ruz
