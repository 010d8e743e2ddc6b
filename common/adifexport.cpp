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
#include <algorithm>
#include <variant>
#include <QCoreApplication>

namespace ruz {

using namespace adifrule;

namespace {

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "05/03/2009" as LOG keeps it -> "20090305"; empty when it is no date.
QByteArray adifDateOf(const QString& stored)
{
    if (stored.size() != 10 || stored[2] != u'/' || stored[5] != u'/')
        return QByteArray();
    const QsoDateParts parts = qsoDateParts(stored);
    if (!allDigits(parts.day) || !allDigits(parts.month) || !allDigits(parts.year))
        return QByteArray();
    if (!QDate::isValid(parts.year.toInt(), parts.month.toInt(), parts.day.toInt()))
        return QByteArray();
    return (parts.year + parts.month + parts.day).toLatin1();
}

}  // namespace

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

ExportReport exportAdifFile(db::Database& database, const QString& path, const ExportProgress& progress)
{
    if (const QString refusal = ownFileRefusal(path, QFileInfo(database.path()).absolutePath(),
                                               QCoreApplication::translate("ruz::AdifExport", "ADIF file"));
        !refusal.isEmpty())
        throw db::DbError(db::DbError::Kind::Io, refusal);
    const adif::Format format = adif::formatForFile(path);
    ExportReport report;
    UserFileWriter file(path);
    const auto cannotWrite = [&] { return db::DbError(db::DbError::Kind::Io, file.failure()); };
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite();

    db::Statement count = database.prepare(QStringLiteral("SELECT ifnull(max(id), 0) FROM LOG"));
    count.step();
    const qint64 total = count.intAt(0);
    const qint64 reportEvery = total / 200 + 1;
    const RecordRule importRule(database, {true});  // an export holds unconfirmed QSOs too

    QByteArray out;
    adif::appendHeader(out, format,
                       {{"ADIF_VER", QStringLiteral("3.1.6")},
                        {"PROGRAMID", QStringLiteral("RUZ")},
                        {"PROGRAMVERSION", QStringLiteral(RUZ_VERSION)},
                        {"CREATED_TIMESTAMP",
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd HHmmss"))}});
    // A million QSOs pass here: the columns are written as the UTF-8 they are stored in.
    db::Statement rows = database.prepare(
        QStringLiteral("SELECT id, call, data, banda, modo, ruz, loc, conf, confby FROM LOG ORDER BY id"));
    while (rows.step()) {
        const qint64 id = rows.intAt(0);
        if (progress && report.written % reportEvery == 0 && !progress(id, total)) {
            file.cancelWriting();
            report.cancelled = true;
            return report;
        }
        const QByteArray date = adifDateOf(rows.textAt(2));
        const QByteArray band = adifBandOf(rows.bytesAt(3));
        // ADIF spells a stored mode as its MODE, and SUBMODE where the stored text is one (FT4: MFSK, FT4).
        const QString storedMode = rows.textAt(4).toUpper();
        const bool knownMode = isLoggedMode(storedMode);
        const std::optional<AdifModeFields> adifMode = knownMode ? adifModeFields(storedMode) : std::nullopt;
        const QByteArray status = rows.bytesAt(7).toUpper();
        const bool hasCall = !rows.bytesAt(1).isEmpty();
        const bool hasDok = !rows.bytesAt(5).isEmpty();
        const bool whole = !date.isEmpty() && !band.isEmpty() && knownMode && hasCall && hasDok;
        if (!whole) {
            // Written all the same, but an import takes no record without them.
            const QString qso = QStringLiteral("QSO %1 (%2)").arg(QString::number(id), cutToFit(rows.textAt(1), 20));
            if (!hasCall)
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without CALL")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: no call").arg(qso));
            if (!hasDok)
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without DARC_DOK")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: no RUZ").arg(qso));
            if (date.isEmpty())
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without QSO_DATE")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: the date %2 is no date")
                               .arg(qso, cutToFit(rows.textAt(2), 20)));
            if (band.isEmpty())
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without BAND")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: the band %2 is none of ours")
                               .arg(qso, cutToFit(rows.textAt(3), 20)));
            if (!knownMode)
                addToGroup(report.incomplete, QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without MODE")), 0,
                           QCoreApplication::translate("ruz::AdifExport", "%1: the mode %2 is none of ours")
                               .arg(qso, cutToFit(rows.textAt(4), 20)));
        }
        const bool confirmed = status == "C" || status == "A";
        // Each confirmation goes back in its own field; a letter that does not come from
        // them (stored before the sources were kept, or set by hand) goes out as a card.
        const ConfirmationSources sources = ConfirmationSources(rows.intAt(8));
        const bool paper = (sources & paperQsl)
                           || (confirmed
                               && ((sources & (byHand | keptLetter)) || !(sources & (dclQsl | lotwQsl | eqslAgQsl))));
        const auto yesIf = [](bool received) { return received ? QByteArray("Y") : QByteArray(); };
        const std::pair<const char*, QByteArray> fields[] = {
            {"CALL", rows.bytesAt(1)},
            {"QSO_DATE", date},
            {"BAND", band},
            {"MODE", adifMode ? adifMode->mode.toLatin1() : QByteArray()},
            {"SUBMODE", adifMode ? adifMode->submode.toLatin1() : QByteArray()},
            {"DARC_DOK", rows.bytesAt(5)},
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
        // A record the import would refuse is named with the import's own reason (a
        // date before 1930, a DOK gone from the RUZ list): one rule for both ways.
        if (whole) {
            adif::Record record;
            for (const auto& [name, value] : fields)
                if (!value.isEmpty())
                    record.fields.append(
                        {QByteArray::fromRawData(name, qsizetype(qstrlen(name))), QString::fromUtf8(value)});
            const auto outcome = qsoOfRecord(record, importRule);
            if (const auto* refusal = std::get_if<Refusal>(&outcome))
                addToGroup(report.refused, refusal->reason, 0,
                           QStringLiteral("QSO %1 (%2): %3")
                               .arg(QString::number(id), cutToFit(rows.textAt(1), 20), refusal->detail));
        }
        ++report.written;
        if (out.size() > (1 << 20)) {
            if (file.write(out) != out.size())
                throw cannotWrite();
            out.clear();
        }
    }
    adif::appendEnd(out, format);
    if (file.write(out) != out.size() || !file.commit())
        throw cannotWrite();
    return report;
}

}  // namespace ruz
