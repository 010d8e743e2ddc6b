#pragma once
// Changing a stored QSO, with what derives from it kept in step: its LOG row,
// and its DOK's status columns and band and mode table rows. Each change is
// one transaction: written whole or not at all.

#include "qsostore.h"

#include <QString>
#include <optional>

namespace ruz {

namespace db {
class Database;
}

// The QSO as the modification window shows it: the fields of a typed QSO,
// with its id in LOG and its status letter.
struct StoredQso : QsoInput {
    qint64 id = 0;
    QString status;  // "*", "C" or "A"

    // Reads the QSO of that id from LOG; nullopt when there is none.
    static std::optional<StoredQso> read(db::Database& database, qint64 id);
    // Without blanks before or after any text, as it is stored.
    StoredQso trimmed() const;
};

class QsoModification {
public:
    explicit QsoModification(db::Database& database) : m_database(database) {}

    // Why the QSO cannot be stored as shown: an empty callsign, a RUZ the
    // RUZ list lacks, a band, mode or status that is only the beginning of
    // one, a date that is no QSO date (qsodate.h). Nullopt when it can.
    std::optional<QString> refusal(const StoredQso& qso);

    // The QSO takes the values shown, trimmed; its DOK (and the DOK it had, when its
    // RUZ changed) is settled: status columns and band and mode table rows
    // follow the rule of derivedrule.h, a band or mode moved included. One
    // transaction.
    void save(const StoredQso& qso);

private:
    db::Database& m_database;
};

struct DeletedQso {
    bool found = false;  // whether the row pointed at a QSO of LOG
    QString mode;  // the QSO's mode, whose table lost the row
};

// Deletes the QSO that the row bandRowId of bandTable stands for (LOG's row
// whose id is the row's num) and settles its DOK (derivedrule.h): its rows
// in the band and mode tables move to its next counting QSO, or leave where
// it has no QSO left (a table's last row becomes the placeholder), and its
// status columns and the score counters follow (settleDoks). One
// transaction. A row whose num finds no QSO deletes nothing. Throws DbError.
DeletedQso deleteQso(db::Database& database, const QString& bandTable, qint64 bandRowId);

}  // namespace ruz
