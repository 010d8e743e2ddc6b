#pragma once
// Storing a QSO typed in the entry panel, with the derived tables kept in
// step: the RUZ's status columns, the band table and the mode table. Each
// save is one transaction: it is written whole or not at all.

#include <QString>
#include <optional>

namespace ruz {

class Dm;

struct QsoInput {
    QString call;
    QString ruz;
    QString band;   // band text, "1.8" ... "433"
    QString mode;
    QString day;
    QString month;
    QString year;
    QString loc;

    // The date as LOG keeps it: dd/mm/yyyy, day and month padded, the year as typed.
    QString date() const;
    // The code of the band ("1" for 1.8); empty when the text names no band.
    QString bandCode() const;
};

// Why a QSO cannot be saved as typed, and where the user must look.
struct SaveRefusal {
    enum class Field { Call, Ruz, Band, Mode, Day };
    QString message;
    Field field;
};

class QsoStore {
public:
    explicit QsoStore(Dm& dm) : m_dm(dm) {}

    // The checks before anything is read: empty fields, a band or mode that
    // is only the beginning of one, a RUZ the RUZ list does not have.
    std::optional<SaveRefusal> check(const QsoInput& qso);

    // The RUZ's status in the band-and-mode cell of the QSO ("*", "C", "A").
    QString cellStatus(const QsoInput& qso);

    // A QSO on a band and mode where the RUZ had none: the cell, the band and
    // mode summaries (unless "A") and CONF become "C"; LOG gets the QSO; the
    // band and mode tables get the RUZ when they lack it. Returns the QSO's id.
    qint64 saveNew(const QsoInput& qso);

    // The RUZ is confirmed here already: its QSO in LOG (and the band and
    // mode tables' rows for it) take the new QSO's data. Returns the QSO's id.
    qint64 replace(const QsoInput& qso);

    // After a save: the shared datasets show what was written, and the band
    // and mode datasets stand on the QSO's tables.
    void showSaved(const QsoInput& qso);

private:
    struct RuzRow;
    RuzRow readRuzRow(const QsoInput& qso);
    void markConfirmed(const QsoInput& qso, const RuzRow& ruz, bool newOnCell);
    qint64 appendQso(const QsoInput& qso, const RuzRow& ruz);
    void writeTableRow(const QString& table, const QsoInput& qso, const RuzRow& ruz, qint64 qsoId, bool replacing);
    Dm& m_dm;
};

}  // namespace ruz
