#pragma once
// The health check of an open logbook: the database's own integrity check,
// the tables and columns, text the rules refuse, and the rows that must
// exist exactly so often.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ruz {

namespace db {
class Database;
}

struct LogbookReport {
    QStringList problems;  // empty when all is well
    QStringList notes;  // worth knowing, but no problem
    std::vector<std::pair<QString, qint64>> rowCounts;  // every table of the logbook, in schema order
};

LogbookReport checkLogbook(db::Database& database);

// The rows of a table, read from the table itself: a bare count(*) reads the
// smallest index, which may lack some.
qint64 tableRows(db::Database& database, const QString& table);

// The entries of every full index (partial ones hold fewer by design) beside
// the rows of its table: a whole index has one entry per row. One scan of
// each index, far less than the integrity check, which looks every row up.
struct IndexCount {
    QString index;
    QString table;
    qint64 entries = 0;
    qint64 rows = 0;
};
std::vector<IndexCount> indexCounts(db::Database& database);

}  // namespace ruz
