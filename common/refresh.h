#pragma once
// The refresh: every derived value of the logbook computed again from LOG
// alone — the status columns of every RUZ row, the score counters of RIEP
// with its refresh date, and the award cells of Diplome. One transaction:
// it is written whole, or nothing changes.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace ruz {

namespace db {
class Database;
}

struct RefreshResult {
    qint64 qsos = 0;  // QSOs read
    qint64 skipped = 0;  // QSOs whose RUZ the RUZ list lacks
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
// false for a logbook of version 2 (or 1), written before it.
bool derivedDataAreCurrent(db::Database& database);

// The refresh of the few DOKs a writer touched, for a small import into a
// big logbook: made before the writer settles them (settleDok), it reads
// their status columns; apply() then moves RIEP's counters by what changed,
// brings Diplome's award cells in line with them and stamps the refresh
// date. Counters that were off before (a Delete without its refresh) stay
// off by as much: the whole refresh is what sets them right.
class ScoreShift {
public:
    // ruzs: the DOKs about to be settled, any letter case.
    ScoreShift(db::Database& database, const QSet<QString>& ruzs);
    void apply(const QDateTime& now = QDateTime::currentDateTime());

private:
    QHash<QString, QByteArray> readLetters();
    db::Database& m_database;
    QStringList m_ruzs;
    QHash<QString, QByteArray> m_before;  // by RUZ as given: the counted columns, one letter each
};

// Brings a version-2 logbook's derived data up to today's rule once: the band
// and mode tables rebuilt and the refresh run, in one transaction, then the
// version stamped. progress hears the step ("Rebuilding the band and mode
// tables", "Refreshing the scores") and how far it is, a few hundred times.
using UpgradeProgress = std::function<void(const QString& step, qint64 done, qint64 total)>;
void upgradeDerivedData(db::Database& database, const UpgradeProgress& progress = {});

}  // namespace ruz
