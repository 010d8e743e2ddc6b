#pragma once
// Bringing QSOs in from ADIF files and taking the logbook's QSOs out to one:
// what a record must hold to become a QSO of ours, and what a QSO of ours
// becomes in a record.

#include <QString>
#include <QStringList>
#include <functional>

namespace ruz {

namespace db {
class Database;
}

struct ImportOptions {
    // Also records without a confirmation (no QSL card, nothing from the
    // award office's online log); they become QSOs with status "*".
    bool everyRecord = false;
};

// Records skipped or changed for one reason: the reason, how many, and the
// first few of them.
struct RecordGroup {
    QString reason;
    qint64 count = 0;
    QStringList examples;  // "line 40: mode FT8 is none of ours"
};

struct ImportReport {
    qint64 records = 0;       // read from the file
    qint64 imported = 0;      // new QSOs
    qint64 alreadyThere = 0;  // the same call, RUZ, band, mode and date were in the logbook
    qint64 confirmedNow = 0;  // of those, ones the logbook held unconfirmed and the file confirms
    qint64 repeatedInFile = 0;     // the same QSO as an earlier record of the file that was imported
    qint64 confirmedByRepeat = 0;  // of those, ones that confirm the QSO the earlier record left unconfirmed
    qint64 readAsCharacters = 0;   // ADI records whose lengths count characters, not bytes
    QList<RecordGroup> skipped;  // in the order the reasons were first met
    QList<RecordGroup> changed;  // imported, but not quite as the file has them
    QStringList stopped;         // where the file could not be read further, "line 4: ..."
    bool cancelled = false;      // nothing was kept

    qint64 skippedCount() const;
    // The report for the user, several lines.
    QString text() const;
};

// What the import is doing: reading and storing the records (done and total
// count bytes of the file), then the refresh.
enum class ImportStep { Importing, Refreshing };
// Told how far the work is, a few hundred times a run; returning false
// cancels it, and nothing is kept.
using ImportProgress = std::function<bool(ImportStep step, qint64 done, qint64 total)>;

// Imports the ADI or ADX file (told apart by its content). A record becomes a
// QSO when it has a DARC_DOK of the RUZ list, a BAND of ours (or a FREQ on one
// when BAND is missing), one of our modes, a valid QSO_DATE and a CALL, and
// (unless options.everyRecord) a QSL_RCVD or DCL_QSL_RCVD of Y or V. A QSO
// the logbook holds already, or that the file gives again, is not imported
// again. One transaction, the
// refresh included. Throws DbError (Io for a file that cannot be read); then
// nothing was changed.
ImportReport importAdifFile(db::Database& database, const QString& path, const ImportOptions& options = {},
                            const ImportProgress& progress = {});
ImportReport importAdif(db::Database& database, const QByteArray& bytes, const ImportOptions& options = {},
                        const ImportProgress& progress = {});

struct ExportReport {
    qint64 written = 0;
    QList<RecordGroup> incomplete;  // QSOs written without a field an import needs
    QList<RecordGroup> refused;     // QSOs written whole that an import refuses, under the import's reasons
    bool cancelled = false;         // the file was not written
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
