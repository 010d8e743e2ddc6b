#pragma once
// Storing a QSO, with the derived data kept in step: the DOK's status
// columns and its rows in the band and mode tables follow the rule of
// derivedrule.h, and the score counters follow them (refresh.h), when the
// save commits. The entry panel, the ADIF import and
// ruzdb store QSOs only through here. Each save is one transaction (part of a
// larger one when there is one): written whole or not at all.

#include "confirmations.h"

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

struct QsoInput {
    QString call;
    QString ruz;
    QString band;  // band text, "1.8" ... "433"
    QString mode;
    QString day;
    QString month;
    QString year;
    QString loc;

    // The same QSO with no blanks before or after any of its texts: what is
    // stored, however the texts were typed, pasted or read.
    QsoInput trimmed() const;
    // The date as LOG keeps it: dd/mm/yyyy, day and month padded, the year as typed.
    QString date() const;
    // The date as a day of the calendar; invalid when the texts name none.
    QDate calendarDate() const;
    // The code of the band ("1" for 1.8); empty when the text names no band.
    QString bandCode() const;
};

// A stored QSO that a replacement would rewrite, as LOG has it.
struct ReplacedQso {
    qint64 id = 0;
    QString call;
    QString date;  // dd/mm/yyyy
    QString band;  // band text
    QString mode;
};

// Why a QSO cannot be saved as typed, and where the user must look.
struct SaveRefusal {
    enum class Field { Call, Ruz, Band, Mode, Day };
    QString message;
    Field field;
};

// Every QSO is stored trimmed (QsoInput::trimmed), whoever gives it.
class QsoStore {
public:
    // Many: the store writes many QSOs in one go (an import) and is the only
    // writer meanwhile. It then reads the RUZ list's special markers once,
    // and leaves the DOKs it touched to settleTouched(), once each, instead
    // of settling a DOK for every QSO.
    enum class Writes { One, Many };
    explicit QsoStore(db::Database& database, Writes writes = Writes::One) : m_database(database), m_writes(writes) {}

    // Writes::Many: a DOK added to the RUZ list while the store writes (an
    // import that adds the DOKs it meets), so that its QSOs can be stored.
    void dokAdded(const QString& ruz, bool special);

    // The checks before anything is read: empty fields, a band or mode that
    // is only the beginning of one, a RUZ the RUZ list does not have.
    std::optional<SaveRefusal> check(const QsoInput& qso);

    // The RUZ's status in the band-and-mode cell of the QSO ("*", "C", "A");
    // for a band-only mode (FT8, ...) in the band's summary column.
    QString cellStatus(const QsoInput& qso);

    // A new confirmed QSO: LOG gets it and the DOK is settled (its status
    // columns and band and mode table rows, derivedrule.h). Returns its id.
    qint64 saveNew(const QsoInput& qso);

    // The QSO that replace() rewrites: the RUZ's confirmed QSO on the band and
    // mode, the first in LOG's order. Nullopt when there is none (the cell's
    // "C" was typed by hand) and for a band-only mode: replace() then keeps
    // the QSO as a new one.
    std::optional<ReplacedQso> qsoToReplace(const QsoInput& qso);

    // The RUZ is confirmed here already: the QSO of qsoToReplace() takes the
    // new QSO's data, and the DOK is settled. Returns the QSO's id.
    qint64 replace(const QsoInput& qso);

    // A QSO taken as it is, with its own status letter ("*" not confirmed,
    // "C", "A") and how it was confirmed (confirmations.h; 0 not known).
    // Returns the QSO's id.
    qint64 append(const QsoInput& qso, const QString& status, ConfirmationSources confirmedBy = 0);

    // The QSO id of LOG takes the status letter, and how it was confirmed when given.
    void setStatus(qint64 id, const QString& status, std::optional<ConfirmationSources> confirmedBy = std::nullopt);
    // The QSO id of LOG takes another DOK (a correction), the status letter
    // and how it was confirmed; the DOK it had and the new one are settled.
    void correctDok(qint64 id, const QString& ruz, const QString& status, ConfirmationSources confirmedBy);

    // Writes::Many: the DOKs written since the last settleTouched(), upper case.
    const QSet<QString>& touchedDoks() const { return m_touched; }
    // Writes::Many: settles every DOK written since the last call, and moves
    // the score counters and award cells by what changed (refresh.h); perDok
    // is called before each (for progress, and it may throw to stop).
    // refreshedAt, when given, is stamped as the refresh date.
    void settleTouched(const std::function<void()>& perDok = {},
                       const std::optional<QDateTime>& refreshedAt = std::nullopt);

private:
    struct RuzRow {
        qint64 id = 0;
        bool special = false;
    };
    RuzRow readRuzRow(const QString& ruz);
    // The DOK LOG holds for the QSO; DbError when there is no such QSO.
    QString dokOfQso(qint64 id);
    qint64 appendQso(const QsoInput& qso, bool special, const QString& status, ConfirmationSources confirmedBy);
    // A DOK written: settled at once, or (Writes::Many) noted for settleTouched().
    void touched(const QString& ruz);
    bool isSpecial(const QString& ruz);
    // Writes::Many: the RUZ in upper case, worked out once per text (an import gives each DOK's text many times).
    const QString& upperOf(const QString& ruz);

    db::Database& m_database;
    Writes m_writes;
    QHash<QString, bool> m_special;  // Writes::Many: by upper-case RUZ
    QSet<QString> m_touched;  // Writes::Many: upper-case RUZs written, not yet settled
    QHash<QString, QString> m_upperOf;  // Writes::Many: RUZ texts as given, and in upper case
};

// The letters of the stored QSOs whose sources are known (LOG.confby),
// decided again by the confirmations that count (confirmations.h's
// decidedLetter), in one transaction with every DOK settled and the counters
// moved. QSOs stored before the sources were kept, set by hand or accredited
// keep their letters. Returns how many QSOs changed their letter.
qint64 decideLettersAgain(db::Database& database, ConfirmationSources counted);

}  // namespace ruz
