#pragma once
// Changing a stored QSO, with what derives from it kept in step: its LOG row,
// the rows it feeds in its band and mode tables, and the RUZ's status
// columns. Each change is one transaction: written whole or not at all.

#include "qsostore.h"

#include <QString>
#include <optional>

namespace ruz {

class Dm;

// The QSO as the modification window shows it: the fields of a typed QSO,
// with its id in LOG and its status letter.
struct StoredQso : QsoInput {
    qint64 id = 0;
    QString status;  // "*", "C" or "A"

    // Reads the QSO of that id from LOG; nullopt when there is none.
    static std::optional<StoredQso> read(Dm& dm, qint64 id);
};

class QsoModification {
public:
    explicit QsoModification(Dm& dm) : m_dm(dm) {}

    // Why the QSO cannot be stored as shown: an empty callsign, a RUZ the
    // RUZ list lacks, a band, mode or status that is only the beginning of
    // one, a date that is no QSO date (qsodate.h). Nullopt when it can.
    std::optional<QString> refusal(const StoredQso& qso);

    // The QSO keeps its band and mode: LOG, its rows in its band and mode
    // tables (where it is their counting QSO) and the RUZ's status columns
    // take the new values.
    void saveInPlace(const StoredQso& qso);

    // The QSO's band or mode changed from oldBand/oldMode: its rows leave the
    // old tables (a table left without DOKs keeps a placeholder row) and the
    // new tables get a row for the RUZ unless they have one already.
    void move(const StoredQso& qso, const QString& oldBand, const QString& oldMode);

    // After a change from before to after: the shared datasets show it. LOG,
    // which can be long, reads only the QSO's row again when the change
    // leaves the row where it was.
    void showSaved(const StoredQso& before, const StoredQso& after);

private:
    void writeLog(const StoredQso& qso);
    void updateTableRow(const QString& table, const StoredQso& qso);
    void leaveTable(const QString& table, qint64 qsoId);
    void enterTable(const QString& table, const StoredQso& qso);
    void writeStatus(const StoredQso& qso);
    Dm& m_dm;
};

}  // namespace ruz
