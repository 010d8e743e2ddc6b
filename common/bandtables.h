#pragma once
// The twelve band tables and five mode tables as a whole: rebuilding them
// from LOG, and taking one QSO out of LOG and out of them.

#include <QString>
#include <functional>

namespace ruz {

namespace db {
class Database;
}

// How far a rebuild is. table is empty while LOG is read, then the table
// being written ("LOG433" ... "LOGFM"); tableDone of tableTotal rows of it;
// jobDone of jobTotal for the whole run (the QSOs read, then the rows
// written). Called a few hundred times a run, never once per QSO.
struct RebuildStatus {
    QString table;
    qint64 tableDone = 0;
    qint64 tableTotal = 0;
    qint64 jobDone = 0;
    qint64 jobTotal = 0;
};
using RebuildProgress = std::function<void(const RebuildStatus&)>;

struct RebuildResult {
    qint64 qsos = 0;  // QSOs read
    qint64 rows = 0;  // rows written into all tables
    int tablesRebuilt = 0;  // tables with QSOs; the others kept their rows
};

// Rebuilds every band and mode table from LOG in one transaction: a table
// holds one row per RUZ with a QSO on its band or in its mode, copied from
// that RUZ's counting QSO there (derivedrule.h), status letter and special
// marker included. A table without any QSO is left with its placeholder row
// alone. LOG is read once. Tables go in the order 433 ... 1.8 MHz, then
// SSB ... FM. Throws DbError naming what failed; then every table is as it was.
RebuildResult rebuildBandAndModeTables(db::Database& database, const RebuildProgress& progress = {});

// The text a window shows while a table is rebuilt: "Updating 3.5 MHz",
// "Updating RTTY Mode".
QString rebuildStepText(const QString& table);

}  // namespace ruz
