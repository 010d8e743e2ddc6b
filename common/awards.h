#pragma once
// Award applications without windows: the awards a user may pick from the
// award states of Diplome, the entry texts of the award list, the class line,
// and what one application holds (applicant, cover table, confirmed QSOs).
// The award window and `ruzdb application` both build on these.

#include "backup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ruz {

namespace db {
class Database;
}

// At most this many awards are applied for at once: the cover has five rows.
inline constexpr int maxAwardsPerBatch = 5;

// The two application kinds the award window offers.
inline const QString newApplication = QStringLiteral("New Application");
inline const QString endorsement = QStringLiteral("Endorsement");

// One award: a class (100 ... 1000 confirmed DOKs) on a band or in a mode.
struct Award {
    int awardClass = 0;
    bool band = true;
    QString codeOrMode;  // band code or mode: what its table and award column are named by ("3", "RTTY")

    // As the award grid and the entries show it: "3.5", "TTY".
    QString heading() const;
    // The band or mode table holding its QSOs: "LOG3", "LOGRTTY".
    QString table() const;
    // The Band cell of the cover table: "3.5 MHz", "TTY".
    QString coverLabel() const;
    // The column of Diplome that holds its state: "3", "RTTY".
    QString awardColumn() const;
};

// A band text ("3.5") or mode ("SSB", "TTY", "rtty"); nullopt for anything else.
std::optional<Award> awardFromKey(const QString& key, int awardClass);

// The entry of the award list: "DLD_300 , 14 mhz - New Application", "DLD_100 , TTY mod - Endorsement".
QString awardEntry(const Award& award, const QString& kind);
// The award an entry names; nullopt when the text is not an entry.
std::optional<Award> awardOfEntry(const QString& entry);
// The kind at the end of an entry ("New Application").
QString entryKind(const QString& entry);
// The entry with another kind: its text up to and including the first "-", a blank, the kind.
QString entryWithKind(const QString& entry, const QString& kind);

// "DLD" with no entries, otherwise "DLD_" and each class once, in list order
// ("DLD_1000_100"). Classes are compared whole.
QString classLine(const QStringList& entries);

// The award states of Diplome: one row per class (100 first), the 17 award
// columns in table order, each "Claimed", "To claim" or "*".
QList<QStringList> readAwardStates(db::Database& database);

// Why an award cannot be added to a list of `entriesSoFar` entries, given
// its cell's state ("Claimed", "To claim", "*" or its first letter); empty
// when it can.
QString awardRefusal(int entriesSoFar, const QString& state);
// Why `ruzdb application` refuses an award named twice in one batch: the
// list is given at once there, so a repetition is a slip. (The award window
// lets a user add an award again.)
inline const QString repeatedAwardRefusal = QStringLiteral("This Award is already in the list");

// The applicant as INFO holds them.
struct Applicant {
    QString call, name, surname, address, zip, city, province, country, email;
};

// The three count columns of a cover row.
struct AwardCounts {
    qint64 previously = 0;  // DOKs confirmed previously: accredited there by earlier awards
    qint64 newly = 0;  // newly confirmed: the DOKs the application lists
    qint64 total = 0;  // previously + newly
};

struct CoverRow {
    QString label;  // "14 MHz", "SSB"
    int awardClass = 0;
    AwardCounts counts;
};

// One QSO row of the list under the form head.
struct ApplicationQso {
    QString call, ruz, date, mode, band, remarks;
};

// One application: the first of a batch carries the cover with a row for
// every award of the batch.
struct Application {
    Award award;
    QString kind;  // "New Application", "Endorsement"
    QString classLine;  // the awards applied for, "DLD_100_200"
    Applicant applicant;
    bool withCover = false;
    QList<CoverRow> cover;
    QList<ApplicationQso> qsos;  // confirmed, not accredited; marker first, then RUZ
    QString awardManager;  // the award manager's postal address, one line per line; empty: left for handwriting
};

Applicant readApplicant(db::Database& database);

// What an application for one award rests on: its band or mode table, which
// holds one row per DOK worked there with the DOK's counting QSO and its
// letter. The "C" rows are the DOKs confirmed there and not yet accredited:
// the application lists them (special marker first, then RUZ). The "A" rows
// are the DOKs accredited there by earlier awards. The cover counts these
// same rows, so its numbers and the list cannot disagree.
struct AwardRows {
    QList<ApplicationQso> listed;
    qint64 accredited = 0;

    AwardCounts counts() const;
};
AwardRows readAwardRows(db::Database& database, const Award& award);

// Granting an award. Once the award manager has granted an application, the
// user marks the award granted: its class and every lower class of its band
// or mode become "Claimed" (so none is applied for again), and the QSOs an
// application for it lists at that moment (the "C" rows of its table) become
// "A", accredited, so the next application lists only newer ones. Their
// DOKs are settled and the counters and award cells follow, all in one
// transaction. Undone only by restoring the backup made before it (the award
// window and `ruzdb grant` make a dated one first).

// The award's cell in Diplome: "Claimed", "To claim" or "*".
QString awardState(db::Database& database, const Award& award);
// Why the award cannot be marked granted: the refusals of applying for it
// ("This Award has been already claimed", not enough DOKs); empty when it can.
QString grantRefusal(db::Database& database, const Award& award);
// "DLD 300 on 14 MHz", "DLD 100 in TTY".
QString awardName(const Award& award);
// The question asked first: "Mark DLD 300 on 14 MHz as claimed and accredit
// its 347 listed QSOs?"
QString grantQuestion(const Award& award, qint64 listed);

struct GrantResult {
    int classesClaimed = 0;  // the class and the lower ones: 3 for DLD 300
    qint64 accredited = 0;  // QSOs now "A"
};
// Marks the award granted (above). Throws DbError; then nothing changed.
GrantResult grantAward(db::Database& database, const Award& award);

// The award marked granted after a dated backup of the logbook in folder,
// which restoring undoes the mark: as many dated copies are kept as Backup
// keeps (backupKeep), at least this one. Each on a connection of its own;
// the caller holds the logbook's lock. before(step) is told as each step
// begins. Throws DbError; DatedCopyFailed: nothing was marked, and
// backup/log.mdb was replaced.
enum class GrantStep { BackingUp, Marking };
struct Grant {
    DatedCopies dated;  // the copy kept, and the older ones removed to keep backupKeep
    GrantResult result;
};
Grant grantAfterDatedBackup(const QString& folder, const QString& password, int backupKeep, const Award& award,
                            const std::function<void(GrantStep)>& before = {});

// One application per entry, in list order, all read at one moment: the
// first carries the cover of the whole batch, counted from the rows each
// application lists. Throws DbError for a text that is no entry.
QList<Application> readApplications(db::Database& database, const QStringList& entries);

}  // namespace ruz
