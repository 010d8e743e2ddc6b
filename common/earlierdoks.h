#pragma once
// The DOKs a station gave in the QSOs logged before: what fills a record
// without a DOK (digital QSOs seldom carry one) and what the entry panel
// tells when another DOK is typed.

#include <QList>
#include <QString>

namespace ruz {

namespace db {
class Database;
}

struct EarlierDok {
    QString dok;  // as LOG keeps it
    qint64 qsos = 0;
    bool operator==(const EarlierDok&) const = default;
};

// The DOKs of the logged QSOs with the call's home call (as it is or with a
// suffix, /P, /M, ...), each with its QSO count, in the order first logged.
// Read through the index on call.
QList<EarlierDok> earlierDoks(db::Database& database, const QString& call);

// What the entry panel asks before it saves a QSO whose station gave other
// DOKs before: "DL1ABC was logged before with DOK A01 (QSOs: 3). Save the QSO
// with DOK B02?". Empty when it gave none other.
QString otherEarlierDokQuestion(db::Database& database, const QString& call, const QString& dok);

}  // namespace ruz
