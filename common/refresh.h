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
#include <optional>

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

// RIEP's counters and Diplome's award cells follow the RUZ list's status
// columns as the refresh computes them: "C" + X counts the DOKs whose X holds
// "C" or "A", "A" + X those whose X holds "A", conf the DOKs whose CONF is
// not "*" and nconf the others. Every writer that settles DOKs moves them in
// its own transaction by what the DOKs' columns changed (ScoreShift, or
// settleDoks for the plain case), so they are right whenever a window reads
// them. Counters that were off before (a logbook of an earlier version) stay
// off by as much: the whole refresh is what sets them right, and `ruzdb
// check` names them (scoreDifferences).
class ScoreShift {
public:
    // ruzs: the DOKs about to be settled, any letter case; a DOK the RUZ list
    // does not hold yet (about to be added) counts from apply() on.
    ScoreShift(db::Database& database, const QSet<QString>& ruzs);
    // Moves the counters by what changed since the shift was made or last
    // applied; refreshedAt, when given, is stamped as the refresh date (an
    // import, which is a refresh of the DOKs it touched).
    void apply(const std::optional<QDateTime>& refreshedAt = std::nullopt);

private:
    QHash<QString, QByteArray> readLetters();
    db::Database& m_database;
    QStringList m_ruzs;
    QHash<QString, QByteArray> m_before;  // by RUZ as given: the counted columns and CONF, one letter each
};

// The one way a writer that knows which DOKs it touched brings their derived
// data in line, inside its transaction: each DOK settled (settleDok) and the
// score counters and award cells moved by what changed.
void settleDoks(db::Database& database, const QSet<QString>& ruzs);

// The counters and award cells counted again from the RUZ list's status
// columns as they stand, in one transaction; reads RUZ alone. For the
// upgrade of a logbook of a version before every writer kept them, which
// left conf and nconf at 0 (a restored backup of such a version is upgraded
// when it is next opened).
void recountScores(db::Database& database);

// Where RIEP's counters (conf and nconf included) and Diplome's award cells
// differ from what the RUZ list's rows give when their status columns follow
// tally (tallyLog); one line each.
struct LogTally;
QStringList scoreDifferences(db::Database& database, const LogTally& tally);

// Brings a version-2 logbook's derived data up to today's rule once: the band
// and mode tables rebuilt and the refresh run, in one transaction, then the
// version stamped. progress hears the step ("Rebuilding the band and mode
// tables", "Refreshing the scores") and how far it is, a few hundred times.
using UpgradeProgress = std::function<void(const QString& step, qint64 done, qint64 total)>;
void upgradeDerivedData(db::Database& database, const UpgradeProgress& progress = {});

}  // namespace ruz
