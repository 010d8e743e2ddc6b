#pragma once
// The one rule by which the derived data of a logbook follow from LOG:
//  - a status column of a DOK (band-and-mode cell, band summary T…, mode
//    summary) holds the highest letter of the DOK's QSOs that reach it,
//    "A" over "C" over "*"; "*" when none does. A QSO in one of the five modes
//    reaches its band-and-mode cell, its band summary and its mode summary; a
//    QSO in any other mode LOG keeps (FT8, AM, ...) its band summary only;
//  - CONF is "C" when the DOK has a QSO with "C" or "A", otherwise "*": a DOK
//    whose QSOs are all unconfirmed is worked, not confirmed;
//  - a band or mode table holds one row per DOK with a QSO there (a mode
//    table: in that mode; a band table: on that band in any mode), copied from
//    its counting QSO there: the one with the highest letter, the first in
//    LOG's order (RUZ, then id) among equals. A table without any DOK keeps
//    one placeholder row (ruz "*").
// Every writer settles the DOKs it touched before it commits (settleDok);
// the refresh, the rebuild and the check work the rule out for the whole
// logbook from one reading of LOG (tallyLog).

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace ruz {

namespace db {
class Database;
}

inline constexpr int countedColumnCount = 77;  // countedStatusColumns()
inline constexpr int derivedTableCount = 17;  // bandAndModeTables()

// Where a QSO counts: positions in countedStatusColumns() and in bandAndModeTables().
// A QSO in a band-only mode (isBandOnlyMode: FT8, AM, ...) counts for its
// band alone: its band-and-mode cell, mode summary and mode table are nowhere.
struct QsoReach {
    static constexpr int nowhere = -1;
    int bandSummary = 0;
    int bandMode = 0;
    int modeSummary = 0;
    int bandTable = 0;
    int modeTable = 0;
};
// Nullopt when the band text or the mode (any letter case) is none of ours
// (isLoggedMode).
std::optional<QsoReach> reachOf(const QString& band, const QString& mode);

// Whether a QSO of this status letter confirms its DOK on its band and in its
// mode: "C" and "A" do, "*" does not (lower case as upper). CONF, the score
// counters and the award classes count only such QSOs.
bool confirmsDok(char letter);
// Those letters as LOG stores them, for a look-up: "C", "A".
const QStringList& confirmingLetters();

// What the rule makes of one DOK's QSOs, handed over in any order.
class DokStanding {
public:
    DokStanding();
    // letter: '*', 'C' or 'A' (lower case as upper); a QSO of any other letter counts nowhere.
    // qsos QSOs alike in reach and letter count as one, qsoId the first of them.
    void add(qint64 qsoId, const QsoReach& reach, char letter, qint64 qsos = 1);
    char conf() const { return m_confirmed ? 'C' : '*'; }
    qint64 qsos() const { return m_qsos; }  // QSOs that count somewhere
    char column(int counted) const { return m_columns[size_t(counted)]; }
    // The counting QSO in a band or mode table; 0 when the DOK has no QSO there.
    qint64 countingQso(int table) const { return m_counting[size_t(table)]; }
    char countingLetter(int table) const { return m_countingLetters[size_t(table)]; }

private:
    std::array<char, countedColumnCount> m_columns;
    std::array<qint64, derivedTableCount> m_counting{};
    std::array<char, derivedTableCount> m_countingLetters;
    bool m_confirmed = false;
    qint64 m_qsos = 0;
};

// A QSO whose band, mode or status letter is none of ours: it counts nowhere.
struct StrangeQso {
    qint64 id = 0;
    QString ruz;
    QString what;  // "has the band "2", which is no band"
};

struct LogTally {
    QHash<QByteArray, DokStanding> doks;  // by the RUZ text in upper case (ASCII, as the database folds it)
    qint64 qsos = 0;  // QSOs read
};

// Reads LOG once, through the index (ruz, banda, modo, conf). progress hears
// how many QSOs were read, every few thousand and at the end; onStrange hears
// of every strange QSO, in id order, and may throw to stop (LOG is then read
// a second time, QSO by QSO, from the start).
LogTally tallyLog(db::Database& database, const std::function<void(qint64 read)>& progress = {},
                  const std::function<void(const StrangeQso&)>& onStrange = {});

// Brings one DOK's status columns (when the RUZ list has it) and its rows in
// the band and mode tables into line with its QSOs in LOG, inside the
// caller's transaction (or one of its own). Reads only through indexes:
// a few dozen look-ups however many QSOs the DOK has.
void settleDok(db::Database& database, const QString& ruz);

// Settles the DOKs (any letter case) as settleDok settles each, for a writer
// of many QSOs (an import): each DOK's QSOs read as the groups the tally
// reads, one statement per DOK, and each band and mode table read once (or
// the DOKs' rows looked up, when they are few beside its rows), where
// settleDok would take about a hundred look-ups per DOK. Fewer than a few
// DOKs are settled by settleDok, whose look-ups do not grow with a busy
// DOK's QSOs. perDok is called before each DOK (for progress; it may throw
// to stop).
void settleDoksTogether(db::Database& database, const QSet<QString>& ruzs, const std::function<void()>& perDok = {});

// Where the derived data of the logbook differ from what the rule makes of
// LOG, and the QSOs it cannot count (a band, mode or letter none of ours):
// the first `shown` described, and how many there are. tally, when given,
// gets what the rule made of LOG (the check compares the scores with it).
struct DerivedDifferences {
    QStringList first;
    qint64 count = 0;
};
DerivedDifferences derivedDifferences(db::Database& database, int shown = 20, LogTally* tally = nullptr);

}  // namespace ruz
