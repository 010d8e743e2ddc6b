#pragma once
// Storing a QSO, with the derived tables kept in step: the RUZ's status
// columns, the band table and the mode table. The entry panel, the ADIF
// import and ruzdb store QSOs only through here. Each save is one
// transaction (a savepoint inside a larger one): written whole or not at all.

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace ruz {

namespace db {
class Database;
}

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
    // Many: the store writes many QSOs in one go (an import) and is the only
    // writer meanwhile. It then reads the RUZ list's special markers and the
    // RUZs of each band and mode table once and keeps them, instead of asking
    // the database for every QSO.
    enum class Writes { One, Many };
    explicit QsoStore(db::Database& database, Writes writes = Writes::One) : m_database(database), m_writes(writes) {}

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

    // A QSO taken as it is, whatever its cell holds, with its own status
    // letter ("*" not confirmed, "C", "A"): LOG gets it and the band and mode
    // tables get the RUZ when they lack it. The RUZ's status columns are left
    // to a refresh. Returns the QSO's id.
    qint64 append(const QsoInput& qso, const QString& status);

    // The QSO id of LOG takes the status letter, and so do the band and mode
    // table rows that stand for it. The RUZ's status columns are left to a refresh.
    void setStatus(qint64 id, const QString& status);

    // Whether LOG holds an unconfirmed QSO of the same RUZ, band and mode
    // after the QSO id: the refresh lets its "*" stand over id's letter.
    bool laterUnconfirmed(qint64 id);

private:
    struct RuzRow;
    RuzRow readRuzRow(const QsoInput& qso);
    void markConfirmed(const QsoInput& qso, const RuzRow& ruz, bool newOnCell);
    qint64 appendQso(const QsoInput& qso, const RuzRow& ruz, const QString& status);
    void writeTableRow(const QString& table, const QsoInput& qso, const RuzRow& ruz, qint64 qsoId, const QString& status,
                       bool replacing);
    bool isSpecial(const QString& ruz);
    // What a band or mode table holds: its RUZs (upper case) and how many placeholder rows.
    struct TableRuzs {
        QSet<QString> ruzs;
        int placeholders = 0;
    };
    TableRuzs& tableRuzs(const QString& table);

    db::Database& m_database;
    Writes m_writes;
    QHash<QString, bool> m_special;  // Writes::Many: by upper-case RUZ
    QHash<QString, TableRuzs> m_tables;
};

}  // namespace ruz
