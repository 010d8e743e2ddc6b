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
    QStringList problems;                              // empty when all is well
    QStringList notes;                                 // worth knowing, but no problem
    std::vector<std::pair<QString, qint64>> rowCounts;  // every table of the logbook, in schema order
};

LogbookReport checkLogbook(db::Database& database);

}  // namespace ruz
