#pragma once
// Taking the logbook's QSOs out to an ADIF file, each record put to the
// import's own rule (adifrule.h) so that export and import cannot disagree.

#include "adifrule.h"

#include <QString>
#include <functional>

namespace ruz {

namespace db {
class Database;
}

struct ExportReport {
    qint64 written = 0;
    QList<RecordGroup> incomplete;  // QSOs written without a field an import needs
    QList<RecordGroup> refused;  // QSOs written whole that an import refuses, under the import's reasons
    bool cancelled = false;  // the file was not written
    QString text() const;
};

// Told how far the export is; returning false cancels it.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes every QSO of LOG to path, as ADX when its name ends in .adx and as
// ADI otherwise: call, date, band, mode, DOK, QTH and the confirmation. The
// report names every QSO an import would not take back. The file is replaced
// whole or not at all. Throws DbError (Io when the file cannot be written).
ExportReport exportAdifFile(db::Database& database, const QString& path, const ExportProgress& progress = {});

}  // namespace ruz
