#pragma once
// Bringing QSOs in from ADIF files (ADI or ADX): each record put to the
// record rule (adifrule.h), the new QSOs stored in one transaction with
// their DOKs settled, and a report of what was skipped and why.

#include "adifrule.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ruz {

namespace db {
class Database;
}

// A DOK the RUZ list lacks that an import adds to it (ImportOptions::addUnknownDoks), or would add.
struct AddedDok {
    QString dok;  // in upper case
    QString name;  // the QTH of its first QSO as the RUZ list keeps it; empty when none or when the list cannot keep it
    bool special = false;  // not of the district form
    // "DA75 Festplatz Kassel (special)", in the reader's language.
    QString text() const;
    bool operator==(const AddedDok&) const = default;
};

// A DOK the RUZ list lacks that adding the unknown DOKs leaves out, and why.
struct DokLeftOut {
    enum class Why {
        NoCode,  // not a code of letters, digits and hyphens
        TooLong,  // longer than the RUZ list keeps
        NotIssued,  // of the district form, but not in the DARC's list (a typing error, most likely)
        NoQso,  // each of its records is skipped for another reason too
        ListRefuses,  // the RUZ list does not take it
    };
    QString dok;
    Why why = Why::NoCode;
    QString detail;  // NoQso: the reason (a group's key) of its first record; ListRefuses: what the list said
    // "not a code of up to 10 letters and digits", in the reader's language.
    QString whyText() const;
};

// How many QSOs of one mode (as LOG keeps it) an import brought in.
struct ModeCount {
    QString mode;
    qint64 count = 0;
};

// A stored QSO whose DOK an import record corrected.
struct DokCorrection {
    QString qso;  // "DL5EEE 01/01/2020 14 MHz SSB"
    QString oldDok;
    QString newDok;
};

struct ImportReport {
    qint64 records = 0;  // read from the file
    qint64 imported = 0;  // new QSOs
    QList<ModeCount> importedByMode;  // the new QSOs by mode, in the order the modes were first met
    qint64 alreadyThere = 0;  // the same call, RUZ, band, mode and date were in the logbook
    qint64 confirmedNow = 0;  // of those, ones the logbook held unconfirmed and the file confirms
    // Records of a stored QSO without a confirmation that counts (a DCL record "x" or "w").
    qint64 matchedUnconfirmed = 0;
    // Records of a stored QSO (same call, band, mode and date) with another DOK: the QSO takes the record's DOK.
    QList<DokCorrection> corrections;
    qint64 confirmedByCorrection = 0;  // of those, ones the logbook held unconfirmed
    // Records that match stored QSOs but change nothing: an accredited QSO, or more than one QSO.
    QList<RecordGroup> notChanged;
    qint64 repeatedInFile = 0;  // the same QSO as an earlier record of the file that was imported
    qint64 confirmedByRepeat = 0;  // of those, ones that confirm the QSO the earlier record left unconfirmed
    qint64 readAsCharacters = 0;  // ADI records whose lengths count characters, not bytes
    QList<RecordGroup> skipped;  // in the order the reasons were first met
    QList<RecordGroup> changed;  // imported, but not quite as the file has them
    QStringList stopped;  // where the file could not be read further, "line 4: ..."
    QList<AddedDok> addedDoks;  // added to the RUZ list (ImportOptions::addUnknownDoks), in the file's order
    QList<AddedDok> addableDoks;  // without addUnknownDoks: exactly the DOKs it would add
    QList<DokLeftOut> doksLeftOut;  // unknown DOKs that adding the unknown DOKs does not add
    // New QSOs of special DOKs dated outside the DOK's periods (they count all
    // the same): "01ALT was valid 16.05.2004–15.06.2004: DL1AA 01/07/2004".
    QStringList outsideTheirPeriods;
    // New QSOs of records without a DOK that took the one DOK their station gave before: "DL1ABC 05/03/2009: A01".
    QStringList doksFromEarlierQsos;
    QList<std::pair<QString, QString>> mendedDoks;  // as the file writes them, as the RUZ list has them; each once
    bool cancelled = false;  // nothing was kept

    // Records skipped because their DOK is not in the RUZ list.
    qint64 unknownDokRecords() const;
    // The DOKs left out, one line for each reason: "BAD-DOK, X-1: not a code
    // of up to 10 letters and digits".
    QStringList doksLeftOutByWhy() const;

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

}  // namespace ruz
