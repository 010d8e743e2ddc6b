#pragma once
// Bringing the RUZ list up to date from a published DOK list. Two kinds:
// the regular list (one DOK a line, or CSV with ";", "," or tab, with or
// without a header) and the DARC's special-DOK list (";", no header: code;
// occasion; callsign; valid from dd.mm.yy; valid to or empty; the sponsoring
// club), both in UTF-8 or Windows-1252. New DOKs are added (a code that is no
// district DOK, and every DOK of a special list, as a special one), names are
// brought up to date, the periods of special DOKs are kept in PERIODS, and
// DOKs of the list's own kind that the file lacks are flagged as no longer
// issued (RUZ.RETIRED), never removed: QSOs refer to them. First a plan to
// show, then the update in one transaction.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace ruz {

namespace db {
class Database;
}

enum class DokListKind {
    FoundByShape,  // special when its lines have the special list's shape
    Regular,
    Special,
};

// One period of a special DOK: the callsign (or a pattern such as "D....W")
// that gives it, from and to (null: open-ended).
struct DokPeriod {
    QString call;
    QDate from;
    QDate to;
    bool operator==(const DokPeriod&) const = default;
};

struct DokListLine {
    int line = 0;  // in the file, from 1
    QString code;  // upper case
    QString name;  // empty when the file gives none
    std::vector<DokPeriod> periods;  // special list: every line of the code
};

struct DokListFile {
    DokListKind kind = DokListKind::Regular;  // never FoundByShape
    std::vector<DokListLine> doks;
    QStringList malformed;  // "line 7: ...", every one
    // Why the file is no DOK list at all (most of its lines are no DOK);
    // empty when it is one.
    QString refusal;
};

// The longest line a DOK list may have (in UTF-16 units); a longer one is malformed.
inline constexpr qsizetype maxDokListLineLength = 64 * 1024;

// Whether code can be a DOK: letters (Ä, Ö, Ü too), digits and hyphens
// inside, at least one letter, two characters or more; upper case.
bool looksLikeDok(const QString& code);

// Reads a DOK list file's bytes. Malformed lines (no code, a code that is no
// DOK or longer than a RUZ, a code given twice in a regular list, a special
// line without its dates) are named by their line and left out; "NM" (no
// DOK) is passed over. A file whose lines are mostly no DOK is refused.
DokListFile readDokListFile(const QByteArray& bytes, DokListKind kind = DokListKind::FoundByShape);

struct DokChange {
    QString code;
    QString name;  // what the RUZ list will hold
    QString oldName;  // what it holds now (empty for a new DOK)
    bool special = false;
};

// What an update will change, worked out without writing.
struct DokListPlan {
    DokListKind kind = DokListKind::Regular;
    QList<DokChange> added;
    QList<DokChange> renamed;
    QList<DokChange> retired;  // to be flagged as no longer issued
    QList<DokChange> reissued;  // flagged now, in the list again
    QList<DokListLine> periods;  // special DOKs whose periods change (all of them, as in the file)
    qint64 unchanged = 0;  // DOKs of the file the RUZ list holds as they are
    qint64 doksInFile = 0;
    qint64 retirable = 0;  // the listed DOKs of the list's kind, flagged or not
    QStringList malformed;
    QString refusal;  // the file is no DOK list: nothing planned

    bool changesNothing() const
    {
        return added.isEmpty() && renamed.isEmpty() && retired.isEmpty() && reissued.isEmpty() && periods.isEmpty();
    }
    // More than a tenth of the DOKs of the list's kind would be flagged.
    bool retiresMany() const { return retired.size() * 10 > retirable; }
    // Counts and the first `shown` lines of each kind, for the user to decide on.
    QString text(int shown = 5) const;
    // The question asked before DOKs are flagged as no longer issued.
    QString retireQuestion() const;
};

// The plan for the file against the logbook's RUZ list. A regular list
// retires only DOKs of the shipped list (never special or user-added ones), a
// special list only special DOKs whose periods an earlier special list
// brought. A refused file plans nothing.
DokListPlan planDokListUpdate(db::Database& database, const DokListFile& file);

// Writes the plan in one transaction (each new DOK through addDok, so QSOs
// LOG holds for it count at once). Returns the report for the user. Throws
// DbError; then nothing was changed.
QString applyDokListUpdate(db::Database& database, const DokListPlan& plan);

// Reads the file at path, a regular file of at most maxDokListBytes
// (wholefile.h); DbError Io when it cannot be read.
DokListFile readDokListFileAt(const QString& path, DokListKind kind = DokListKind::FoundByShape);

// The periods the logbook keeps for a special DOK, in the order stored.
std::vector<DokPeriod> periodsOfDok(db::Database& database, const QString& code);

// For a QSO of a special DOK on date outside all its periods: "01ALT was
// valid 16.05.2004–15.06.2004" (every period, "from 01.04.2010" when open);
// empty when the DOK has no periods or one holds the date. Such a QSO counts
// as any other: the notice only tells the user.
QString dokValidityNotice(db::Database& database, const QString& code, const QDate& date);

// The same for many QSOs (an import, the check): PERIODS read once.
class DokValidity {
public:
    explicit DokValidity(db::Database& database);
    QString notice(const QString& code, const QDate& date) const;
    // The date of a QSO as LOG stores it ("05/03/2009"); null when it is none.
    static QDate qsoDate(const QString& stored);

private:
    QHash<QString, std::vector<DokPeriod>> m_periods;  // by upper case
};

}  // namespace ruz
