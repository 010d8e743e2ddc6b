#pragma once
// The refresh: every derived value of the logbook computed again from LOG
// alone — the status columns of every RUZ row, the score counters of RIEP
// with its refresh date, and the award cells of Diplome. One transaction:
// it is written whole, or nothing changes.

#include <QDateTime>
#include <QString>
#include <functional>

namespace ruz {

namespace db {
class Database;
}

struct RefreshResult {
    qint64 qsos = 0;           // QSOs read
    qint64 skipped = 0;        // QSOs whose RUZ the RUZ list lacks
    qint64 confirmedDoks = 0;  // RUZ rows with CONF "C" afterwards
    QDateTime refreshedAt;
};

// What the run is doing.
enum class RefreshStep { Clearing, Applying, Counting };

// Told how far the run is, as done of total steps; called a few hundred times
// in a run, never once per row.
using RefreshProgress = std::function<void(RefreshStep step, qint64 done, qint64 total)>;

// Throws DbError (nothing changed) when the database fails or a QSO names a
// band, mode or status letter that does not exist.
RefreshResult refreshScores(db::Database& database, const RefreshProgress& progress = {},
                            const QDateTime& now = QDateTime::currentDateTime());

// Whether the logbook's derived data follow today's rule (derivedrule.h):
// false for a logbook of version 2, written before it.
bool derivedDataAreCurrent(db::Database& database);

// Brings a version-2 logbook's derived data up to today's rule once: the band
// and mode tables rebuilt and the refresh run, in one transaction, then the
// version stamped. progress hears the step ("Rebuilding the band and mode
// tables", "Refreshing the scores") and how far it is, a few hundred times.
using UpgradeProgress = std::function<void(const QString& step, qint64 done, qint64 total)>;
void upgradeDerivedData(db::Database& database, const UpgradeProgress& progress = {});

}  // namespace ruz
