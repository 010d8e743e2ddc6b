/*
 * Writes the QSOs of LOG to an ADIF file, one record per row, and notes which of them an import
 * would not take back. Each row goes through lookups for its date, band, mode and confirmation,
 * becomes a record in a memory buffer, and is then checked against the import's own refusal
 * functions. Incomplete and refused rows are still written; the check only feeds the report. The
 * buffer goes to the file writer in portions, and the closing commit completes the file, so
 * cancelling or a failed write ends the run before it.
 */
#include "adifexport.h"

#include "adif.h"
#include "adifmodes.h"
#include "db/database.h"
#include "db/filesync.h"
#include "ownfiles.h"
#include "qsodate.h"
#include "userfile.h"
#include "vocabulary.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <variant>
#include <QCoreApplication>

namespace ruz {

using namespace adifrule;

namespace {

// Accepts ASCII digits only, and is true for an empty text, so callers check the length
// themselves.
bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "05/03/2009" as LOG keeps it -> "20090305"; empty when it is no date.
QByteArray adifDateOf(const QString& stored)
{
    // The length is tested first, so the two index accesses stay inside the text.
    if (stored.size() != 10 || stored[2] != u'/' || stored[5] != u'/')
        return QByteArray();
    const QsoDateParts parts = qsoDateParts(stored);
    // toInt() would also take a sign or blanks, so a part such as "+5" has to be turned away here.
    if (!allDigits(parts.day) || !allDigits(parts.month) || !allDigits(parts.year))
        return QByteArray();
    // Catches digits that form no calendar day, such as 31/02/2009.
    if (!QDate::isValid(parts.year.toInt(), parts.month.toInt(), parts.day.toInt()))
        return QByteArray();
    return (parts.year + parts.month + parts.day).toLatin1();
}

}  // namespace

// A cancelled export gives one line without counts, even if rows had been handled by then.
// Otherwise the two problem sections appear only when they have groups.
QString ExportReport::text() const
{
    if (cancelled)
        return QCoreApplication::translate("ruz::AdifExport", "The export was cancelled; no file was written.");
    QStringList lines{QCoreApplication::translate("ruz::AdifExport", "Exported: %1 QSOs").arg(written)};
    if (!incomplete.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifExport", "Written without a field an import needs: %1")
                     .arg(countOf(incomplete));
        appendGroups(lines, incomplete);
    }
    if (!refused.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifExport", "Written, but an import would not take them back: %1")
                     .arg(countOf(refused));
        appendGroups(lines, refused);
    }
    return lines.join('\n');
}

// An empty LOG still gives a complete file, with header and end but no records. An empty progress
// function is allowed and means the export cannot be cancelled.
ExportReport exportAdifFile(db::Database& database, const QString& path, const ExportProgress& progress)
{
    // Checked before the writer exists, so a refused path is never opened.
    if (const QString refusal = ownFileRefusal(path, QFileInfo(database.path()).absolutePath(),
                                               QCoreApplication::translate("ruz::AdifExport", "ADIF file"));
        !refusal.isEmpty())
        throw db::DbError(db::DbError::Kind::Io, refusal);
    const adif::Format format = adif::formatForFile(path);
    ExportReport report;
    UserFileWriter file(path);
    // Built at the moment of failure, so the message is the writer's state then and not an earlier
    // one.
    const auto cannotWrite = [&] { return db::DbError(db::DbError::Kind::Io, file.failure()); };
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite();

    // max(id) is NULL for an empty table, hence the ifnull. The total is the highest id, not the
    // number of rows, because progress is told the id of the current row; gaps left by deleted ids
    // therefore do not stop it from nearing the total.
    db::Statement count = database.prepare(QStringLiteral("SELECT ifnull(max(id), 0) FROM LOG"));
    count.step();
    const qint64 total = count.intAt(0);
    // The added 1 keeps the divisor of the modulo below from being zero. With a highest id of
    // 1,000,000 progress is told every 5001 rows, with 50 it is told on every row.
    const qint64 reportEvery = total / 200 + 1;
    const RecordRule importRule(database, {true});  // an export holds unconfirmed QSOs too

    QByteArray out;
    adif::appendHeader(out, format,
                       {{"ADIF_VER", QStringLiteral("3.1.6")},
                        {"PROGRAMID", QStringLiteral("RUZ")},
                        {"PROGRAMVERSION", QStringLiteral(RUZ_VERSION)},
                        {"CREATED_TIMESTAMP",
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd HHmmss"))}});
    // A million QSOs pass here: the columns are written as the UTF-8 they are stored in, and what
    // a row shares with many others (its date, mode, DOK) is looked at once per distinct value.
    struct DateOfRows {
        QByteArray adif;  // empty when the stored text is no date
        // Left unset for a text that is no date; such a row is reported as incomplete instead.
        std::optional<Refusal> refusal;
    };
    struct ModeOfRows {
        bool known = false;
        QByteArray mode;
        QByteArray submode;
        std::optional<Refusal> refusal;
    };
    // The caches last for one export and are keyed by the raw stored bytes, so two spellings of
    // one mode take two entries with the same result.
    QHash<QByteArray, DateOfRows> dates;
    QHash<QByteArray, ModeOfRows> modes;
    QHash<QByteArray, std::optional<Refusal>> doks;
    // Keys are copied: the rows' bytes are SQLite's, valid only until the next step.
    const auto ownCopy = [](const QByteArray& bytes) { return QByteArray(bytes.constData(), bytes.size()); };
    db::Statement rows = database.prepare(
        QStringLiteral("SELECT id, call, data, banda, modo, ruz, loc, conf, confby FROM LOG ORDER BY id"));
    while (rows.step()) {
        const qint64 id = rows.intAt(0);
        // Written is still 0 at the first row, so the caller can cancel before any record is made.
        if (progress && report.written % reportEvery == 0 && !progress(id, total)) {
            file.cancelWriting();
            report.cancelled = true;
            return report;
        }
        const QByteArray storedDate = rows.bytesAt(2);
        auto date = dates.constFind(storedDate);
        if (date == dates.cend()) {
            // The verdict can be kept per date because importRule, with its today, stays the same
            // for the whole run.
            DateOfRows of{adifDateOf(QString::fromUtf8(storedDate)), std::nullopt};
            if (!of.adif.isEmpty())
                of.refusal = dateRefusal(QString::fromLatin1(of.adif), importRule.today);
            date = dates.insert(ownCopy(storedDate), of);
        }
        const QByteArray band = adifBandOf(rows.bytesAt(3));
        // ADIF spells a stored mode as its MODE, and SUBMODE where the stored text is one (FT4: MFSK, FT4).
        const QByteArray storedMode = rows.bytesAt(4);
        auto mode = modes.constFind(storedMode);
        if (mode == modes.cend()) {
            const QString upper = QString::fromUtf8(storedMode).toUpper();
            ModeOfRows of;
            of.known = isLoggedMode(upper);
            // A mode that is none of ours skips the lookup and keeps MODE and SUBMODE empty.
            if (const auto fields = of.known ? adifModeFields(upper) : std::nullopt) {
                of.mode = fields->mode.toLatin1();
                of.submode = fields->submode.toLatin1();
                of.refusal = modeRefusal(fields->mode, fields->submode);
            }
            mode = modes.insert(ownCopy(storedMode), of);
        }
        const QByteArray storedStatus = rows.bytesAt(7);
        // Upper-casing makes a new array, so it is done only for a status that holds a lower-case
        // letter; "c" then counts as "C" below.
        const bool lowerStatus = std::any_of(storedStatus.begin(), storedStatus.end(),
                                             [](char c) { return c >= 'a' && c <= 'z'; });
        const QByteArray status = lowerStatus ? storedStatus.toUpper() : storedStatus;
        const QByteArray call = rows.bytesAt(1);
        const QByteArray dok = rows.bytesAt(5);
        const bool hasCall = !call.isEmpty();
        const bool hasDok = !dok.isEmpty();
        // Decides which list a row can enter: rows that lack something go to incomplete, and only
        // whole ones are put to the import's checks, so no QSO is in both.
        const bool whole = !date->adif.isEmpty() && !band.isEmpty() && mode->known && hasCall && hasDok;
        if (!whole) {
            // Written all the same, but an import takes no record without them.
            const QString qso = QStringLiteral("QSO %1 (%2)").arg(QString::number(id), cutToFit(rows.textAt(1), 20));
            // The tests are independent, so a QSO without call and without DOK is entered under
            // both reasons.
            if (!hasCall)
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without CALL")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: no call").arg(qso));
            if (!hasDok)
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without DARC_DOK")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: no RUZ").arg(qso));
            if (date->adif.isEmpty())
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without QSO_DATE")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: the date %2 is no date")
                               .arg(qso, cutToFit(rows.textAt(2), 20)));
            if (band.isEmpty())
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without BAND")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: the band %2 is none of ours")
                               .arg(qso, cutToFit(rows.textAt(3), 20)));
            if (!mode->known)
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without MODE")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: the mode %2 is none of ours")
                               .arg(qso, cutToFit(rows.textAt(4), 20)));
        }
        const bool confirmed = status == "C" || status == "A";
        // Each confirmation goes back in its own field; a letter that does not come from
        // them (stored before the sources were kept, or set by hand) goes out as a card.
        const ConfirmationSources sources = ConfirmationSources(rows.intAt(8));
        // Status C with no source gives a card (Y). C with only dclQsl gives N here and Y in
        // DCL_QSL_RCVD; C with dclQsl and byHand gives Y in both. Status "*" without sources gives
        // N. A paperQsl source gives Y whatever the status says.
        const bool paper = (sources & paperQsl)
                           || (confirmed
                               && ((sources & (byHand | keptLetter)) || !(sources & (dclQsl | lotwQsl | eqslAgQsl))));
        const auto yesIf = [](bool received) { return received ? QByteArrayView("Y") : QByteArrayView(); };
        // The values are views, not copies, some of them into the current row, so the record must
        // be appended before the next rows.step().
        const std::pair<const char*, QByteArrayView> fields[] = {
            {"CALL", call},
            {"QSO_DATE", date->adif},
            {"BAND", band},
            {"MODE", mode->mode},
            {"SUBMODE", mode->submode},
            {"DARC_DOK", dok},
            {"QTH", rows.bytesAt(6)},
            {"QSL_RCVD", paper ? "Y" : "N"},
            {"DCL_QSL_RCVD", yesIf(sources & dclQsl)},
            {"LOTW_QSL_RCVD", yesIf(sources & lotwQsl)},
            {"EQSL_QSL_RCVD", yesIf(sources & eqslAgQsl)},
            {"EQSL_AG", yesIf(sources & eqslAgQsl)},
            {"APP_RUZ_CONF", status},
        };
        adif::appendRecordStart(out, format);
        for (const auto& [name, value] : fields)
            adif::appendField(out, format, name, value);
        adif::appendRecordEnd(out, format);
        // A record the import would refuse is named with the import's own reason (a date
        // before 1930, a DOK gone from the RUZ list): the import's steps, in its order, on
        // what this record can fail. Its band is one of ours, its confirmation is not asked
        // for (an export holds unconfirmed QSOs), and its QTH is mended, not refused.
        if (whole) {
            // The first refusal found wins, so a QSO with both a refused DOK and a refused date is
            // counted once, under the DOK. Changing the order of these steps would report other
            // reasons than the import gives.
            auto dokOutcome = doks.constFind(dok);
            if (dokOutcome == doks.cend())
                dokOutcome = doks.insert(ownCopy(dok), dokRefusal(QString::fromUtf8(dok), importRule));
            std::optional<Refusal> refusal = *dokOutcome;
            if (!refusal)
                refusal = mode->refusal;
            // A plain call skips both call checks and the conversion to text; importedCall stays
            // empty then and is not read.
            const bool plain = plainCall(call);
            const QString importedCall = plain ? QString() : callOfRecord(QString::fromUtf8(call));
            if (!refusal && !plain)
                refusal = callRefusal(importedCall, QString());
            if (!refusal)
                refusal = date->refusal;
            if (!refusal && !plain)
                refusal = callTextRefusal(importedCall);
            if (refusal)
                addToGroup(report.refused, refusal->reason, 0,
                           QStringLiteral("QSO %1 (%2): %3")
                               .arg(QString::number(id), cutToFit(rows.textAt(1), 20), refusal->detail));
        }
        // Counts every row written, the incomplete and refused ones included.
        ++report.written;
        // Records gather until the buffer passes 1,048,576 bytes, which keeps memory bounded and
        // writes few. A short write counts as a failure.
        if (out.size() > (1 << 20)) {
            if (file.write(out) != out.size())
                throw cannotWrite();
            out.clear();
        }
    }
    adif::appendEnd(out, format);
    // Writes what is left since the last portion, and commits only if all of it was taken.
    if (file.write(out) != out.size() || !file.commit())
        throw cannotWrite();
    return report;
}

}  // namespace ruz
