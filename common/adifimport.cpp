#include "adifimport.h"

#include "adif.h"
#include "db/database.h"
#include "doklist.h"
#include "earlierdoks.h"
#include "qsostore.h"
#include "refresh.h"
#include "schema.h"
#include "ruzlist.h"
#include "vocabulary.h"
#include "wholefile.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace ruz {

using namespace adifrule;

namespace {

// The QSOs of the logbook by what makes two of them the same contact: call,
// band, mode and date, letter case aside (the columns' own collation); a
// station has one DOK, so a record of another DOK is a correction. Found
// through the index on call: a few rows read, however big the logbook.
class KnownQsos {
public:
    explicit KnownQsos(db::Database& database) : m_database(database)
    {
        m_lastIdBefore = database.prepare(QStringLiteral("SELECT ifnull(max(id), 0) FROM LOG")).firstInt().value_or(0);
    }

    struct Known {
        qint64 id;
        QString ruz;
        QString status;
        ConfirmationSources confirmedBy = 0;
        bool added = false;  // by this import: the file holds the QSO more than once
    };

    // The stored QSO the record's QSO is: the first of the same DOK, else the
    // only one; nullopt when there is none. ambiguous: several of other DOKs.
    std::optional<Known> find(const QsoInput& qso, bool* ambiguous = nullptr)
    {
        if (ambiguous)
            *ambiguous = false;
        // Into an empty logbook only the QSOs added before can match: one whose key is not among theirs is new.
        if (m_lastIdBefore == 0 && !m_addedKeys.contains(keyOf(qso.call, qso.band, qso.mode, qso.date())))
            return std::nullopt;
        db::Statement& row = m_database.cached(QStringLiteral(
            "SELECT id, ruz, conf, confby FROM LOG WHERE call = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE "
            "AND modo = ? COLLATE NOCASE AND data = ? COLLATE NOCASE ORDER BY id"));
        row.bindText(1, qso.call).bindText(2, qso.band).bindText(3, qso.mode).bindText(4, qso.date());
        std::optional<Known> sameDok;
        std::optional<Known> other;
        int others = 0;
        while (row.step() && !sameDok) {
            const qint64 id = row.intAt(0);
            // LOG's ids only grow (AUTOINCREMENT)
            Known known{id, row.textAt(1), row.textAt(2), ConfirmationSources(row.intAt(3)), id > m_lastIdBefore};
            if (known.ruz.compare(qso.ruz, Qt::CaseInsensitive) == 0)
                sameDok = known;
            else if (++others == 1)
                other = known;
        }
        row.reset();
        if (ambiguous)
            *ambiguous = !sameDok && others > 1;
        if (sameDok)
            return sameDok;
        return others == 1 ? other : std::nullopt;
    }

    // The QSO was stored as given (trimmed, as the store keeps it).
    void added(const QsoInput& qso)
    {
        if (m_lastIdBefore == 0) {
            const QsoInput stored = qso.trimmed();
            m_addedKeys.insert(keyOf(stored.call, stored.band, stored.mode, stored.date()));
        }
    }

private:
    // The texts the look-up compares, ASCII letters in one case as the columns'
    // collation folds them: texts equal to it give equal keys (some unequal ones
    // too, which the look-up then tells apart).
    static size_t keyOf(const QString& call, const QString& band, const QString& mode, const QString& date)
    {
        size_t key = 0;
        for (const QString* text : {&call, &band, &mode, &date}) {
            for (const QChar c : *text)
                key = key * 1099511628211u + (c >= u'a' && c <= u'z' ? c.unicode() - 32 : c.unicode());
            key = key * 1099511628211u + 0x10000;  // beyond every UTF-16 unit: where each text ends
        }
        return key;
    }

    db::Database& m_database;
    qint64 m_lastIdBefore = 0;
    QSet<size_t> m_addedKeys;  // keyOf the QSOs added, while the logbook had none before
};

// Why a record that matches a stored QSO changes nothing: report keys, in
// English, translated where the report shows them.
const QString accreditedKept = QStringLiteral(
    QT_TRANSLATE_NOOP("ruz::AdifImport", "the QSO is accredited (A) and keeps its DOK"));
const QString severalMatches = QStringLiteral(
    QT_TRANSLATE_NOOP("ruz::AdifImport", "matches more than one QSO of the logbook"));
// A record without a DOK whose station gave more than one in the QSOs before.
const QString severalEarlierDoks = QStringLiteral(
    QT_TRANSLATE_NOOP("ruz::AdifImport", "without a DOK, and the station gave several before"));

struct Cancelled {};

}  // namespace

QString AddedDok::text() const
{
    QString shown = name.isEmpty() ? dok : QStringLiteral("%1 %2").arg(dok, name);
    if (special)
        shown = QCoreApplication::translate("ruz::AdifImport", "%1 (special)").arg(shown);
    return shown;
}

QString DokLeftOut::whyText() const
{
    switch (why) {
    case Why::NoCode: return QCoreApplication::translate("ruz::AdifImport", "not a DOK (letters, digits and hyphens)");
    case Why::TooLong:
        return QCoreApplication::translate("ruz::AdifImport", "longer than the %1 characters the RUZ list keeps")
            .arg(maxRuzLength);
    case Why::NotIssued:
        return QCoreApplication::translate("ruz::AdifImport",
                                           "district codes the DARC's list does not hold (add them by hand if they "
                                           "are real)");
    case Why::NoQso:
        return QCoreApplication::translate("ruz::AdifImport", "their records are skipped for another reason too: %1")
            .arg(shownReason(detail));
    case Why::ListRefuses:
        return QCoreApplication::translate("ruz::AdifImport", "the RUZ list does not take them (%1)").arg(detail);
    }
    return detail;
}

QStringList ImportReport::doksLeftOutByWhy() const
{
    QStringList whys;
    QList<QStringList> doks;
    for (const DokLeftOut& left : doksLeftOut) {
        const QString why = left.whyText();
        qsizetype at = whys.indexOf(why);
        if (at < 0) {
            at = whys.size();
            whys << why;
            doks.append(QStringList());
        }
        doks[at] << left.dok;
    }
    QStringList lines;
    for (qsizetype i = 0; i < whys.size(); ++i)
        lines << QStringLiteral("%1: %2").arg(doks[i].join(QStringLiteral(", ")), whys[i]);
    return lines;
}

qint64 ImportReport::unknownDokRecords() const
{
    for (const RecordGroup& group : skipped)
        if (group.reason == reason::unknownDok)
            return group.count;
    return 0;
}

qint64 ImportReport::skippedCount() const
{
    return countOf(skipped);
}

namespace {

// The first ten of the items, each on a line of its own, and how many more there are.
void appendFirstItems(QStringList& lines, const QStringList& items)
{
    constexpr int shown = 10;
    for (qsizetype i = 0; i < items.size() && i < shown; ++i)
        lines << QStringLiteral("  %1").arg(items[i]);
    if (items.size() > shown)
        lines << QCoreApplication::translate("ruz::AdifImport", "  and %1 more").arg(items.size() - shown);
}

}  // namespace

QString ImportReport::text() const
{
    if (cancelled)
        return QCoreApplication::translate("ruz::AdifImport", "The import was cancelled; the logbook is as it was.");
    QStringList lines;
    lines << QCoreApplication::translate("ruz::AdifImport", "Records in the file: %1").arg(records);
    if (readAsCharacters > 0)
        lines << QCoreApplication::translate("ruz::AdifImport", "Read with lengths counted in characters: %1")
                     .arg(readAsCharacters);
    lines << QCoreApplication::translate("ruz::AdifImport", "Imported: %1").arg(imported);
    for (const ModeCount& mode : importedByMode)
        lines << QStringLiteral("  %1: %2").arg(mode.mode, QString::number(mode.count));
    QString there = QCoreApplication::translate("ruz::AdifImport", "Already in the logbook: %1").arg(alreadyThere);
    if (confirmedNow > 0)
        there += QCoreApplication::translate("ruz::AdifImport", " (%1 of them confirmed now)").arg(confirmedNow);
    lines << there;
    if (matchedUnconfirmed > 0)
        lines << QCoreApplication::translate("ruz::AdifImport",
                                             "Already in the logbook, with no confirmation that counts: %1")
                     .arg(matchedUnconfirmed);
    if (!corrections.isEmpty()) {
        QString corrected =
            QCoreApplication::translate("ruz::AdifImport", "DOKs corrected: %1").arg(corrections.size());
        if (confirmedByCorrection > 0)
            corrected += QCoreApplication::translate("ruz::AdifImport", " (%1 of them confirmed now)")
                             .arg(confirmedByCorrection);
        lines << corrected;
        QStringList examples;
        for (const DokCorrection& correction : corrections)
            examples << QStringLiteral("%1: %2 -> %3").arg(correction.qso, correction.oldDok, correction.newDok);
        appendFirstItems(lines, examples);
    }
    if (!notChanged.isEmpty()) {
        lines
            << QCoreApplication::translate("ruz::AdifImport", "Matched, but not changed: %1").arg(countOf(notChanged));
        appendGroups(lines, notChanged);
    }
    if (repeatedInFile > 0) {
        QString repeated =
            QCoreApplication::translate("ruz::AdifImport", "Duplicates within the file: %1").arg(repeatedInFile);
        if (confirmedByRepeat > 0)
            repeated += QCoreApplication::translate("ruz::AdifImport", " (%1 of them confirmed the QSO)")
                            .arg(confirmedByRepeat);
        lines << repeated;
    }
    if (!changed.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifImport", "Imported with a change:");
        appendGroups(lines, changed);
    }
    if (!doksFromEarlierQsos.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifImport", "DOKs taken from the station's earlier QSOs: %1")
                     .arg(doksFromEarlierQsos.size());
        appendFirstItems(lines, doksFromEarlierQsos);
    }
    if (!mendedDoks.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifImport", "DOKs mended to the RUZ list's: %1")
                     .arg(mendedDoks.size());
        for (const auto& [inFile, listed] : mendedDoks)
            lines << QStringLiteral("  %1 -> %2").arg(inFile, listed);
    }
    if (!outsideTheirPeriods.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifImport",
                                             "QSOs of special DOKs outside the dates they were valid (they count all "
                                             "the same): %1")
                     .arg(outsideTheirPeriods.size());
        appendFirstItems(lines, outsideTheirPeriods);
    }
    if (!addedDoks.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifImport", "DOKs added to the RUZ list: %1").arg(addedDoks.size());
        for (const AddedDok& dok : addedDoks)
            lines << QStringLiteral("  %1").arg(dok.text());
    }
    lines << QCoreApplication::translate("ruz::AdifImport", "Skipped: %1").arg(skippedCount());
    appendGroups(lines, skipped);
    if (!addableDoks.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifImport", "Unknown DOKs that can be added to the RUZ list: %1")
                     .arg(addableDoks.size());
        for (const AddedDok& dok : addableDoks)
            lines << QStringLiteral("  %1").arg(dok.text());
    }
    if (!doksLeftOut.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifImport", "Unknown DOKs that cannot be added: %1")
                     .arg(doksLeftOut.size());
        for (const QString& line : doksLeftOutByWhy())
            lines << QStringLiteral("  %1").arg(line);
    }
    for (const QString& where : stopped)
        lines << QCoreApplication::translate("ruz::AdifImport", "Reading stopped at %1").arg(where);
    return lines.join('\n');
}

ImportReport importAdifFile(db::Database& database, const QString& path, const ImportOptions& options,
                            const ImportProgress& progress)
{
    return importAdif(database, readWholeFile(path, maxAdifFileBytes), options, progress);
}

namespace {

// One import's work on the records as the reader hands them over.
class Importer {
public:
    Importer(db::Database& database, const ImportOptions& options, ImportReport& report)
        : m_database(database), m_rule(database, options), m_report(report), m_known(database),
          m_store(database, QsoStore::Writes::Many)
    {
    }

    void take(const adif::Record& given)
    {
        // A record without a DOK takes the one its station gave in the QSOs before, when it gave one.
        const adif::Record* withDok = &given;
        adif::Record filled;
        if (given.value("DARC_DOK").trimmed().isEmpty() && !given.value("CALL").trimmed().isEmpty()) {
            const QStringList doks = earlierDoksOn(given);
            if (doks.size() > 1) {
                addToGroup(m_report.skipped, severalEarlierDoks, given.line,
                           QStringLiteral("%1: %2").arg(cutToFit(given.value("CALL").trimmed().toUpper(), 20),
                                                        doks.join(QStringLiteral(", "))));
                return;
            }
            if (doks.size() == 1) {
                filled = given;
                const auto dokField = std::find_if(filled.fields.begin(), filled.fields.end(),
                                                   [](const adif::Field& field) { return field.name == "DARC_DOK"; });
                if (dokField == filled.fields.end())
                    filled.fields.append({QByteArrayLiteral("DARC_DOK"), doks.first()});
                else
                    dokField->value = doks.first();
                withDok = &filled;
            }
        }
        const adif::Record& record = *withDok;
        auto outcome = qsoOfRecord(record, m_rule);
        if (const auto* refusal = std::get_if<Refusal>(&outcome); refusal && refusal->reason == reason::unknownDok)
            outcome = withUnknownDok(record, *refusal);
        if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
            // A record of a stored QSO that confirms nothing that counts is no unmatched record.
            if (refusal->unconfirmed && m_known.find(*refusal->unconfirmed)) {
                ++m_report.matchedUnconfirmed;
                return;
            }
            addToGroup(m_report.skipped, refusal->reason, record.line, refusal->detail);
            return;
        }
        const auto& [qso, status, changes, dokInFile, sources] = std::get<Accepted>(outcome);
        if (!dokInFile.isEmpty() && !m_report.mendedDoks.contains(std::pair{dokInFile, qso.ruz}))
            m_report.mendedDoks.append({dokInFile, qso.ruz});
        bool ambiguous = false;
        const auto there = m_known.find(qso, &ambiguous);
        const auto contact = [&accepted = qso] {  // only for a record that matches a stored QSO
            return QStringLiteral("%1 %2 %3 MHz %4")
                .arg(cutToFit(accepted.call, 20), accepted.date(), accepted.band, accepted.mode);
        };
        if (ambiguous) {
            addToGroup(m_report.notChanged, severalMatches, record.line, contact());
            return;
        }
        if (there && there->ruz.compare(qso.ruz, Qt::CaseInsensitive) != 0) {
            // A station has one DOK: the record corrects the stored QSO's.
            if (there->status == status::accredited) {
                addToGroup(m_report.notChanged, accreditedKept, record.line,
                           QStringLiteral("%1: %2 -> %3").arg(contact(), there->ruz, qso.ruz));
                return;
            }
            const bool confirms = there->status == status::notConfirmed && status != status::notConfirmed;
            m_store.correctDok(there->id, qso.ruz, confirms ? status : there->status,
                               mergedSources(there->confirmedBy, there->status, sources));
            m_report.corrections.append({contact(), there->ruz, qso.ruz});
            if (confirms)
                ++m_report.confirmedByCorrection;
            return;
        }
        if (there) {
            // A confirmation arriving for a QSO kept unconfirmed confirms it.
            const bool confirms = there->status == status::notConfirmed && status != status::notConfirmed;
            const ConfirmationSources sourcesNow = mergedSources(there->confirmedBy, there->status, sources);
            if (confirms || sourcesNow != there->confirmedBy)
                m_store.setStatus(there->id, confirms ? status : there->status, sourcesNow);
            // Counted apart when an earlier record of this file brought the QSO in.
            qint64& same = there->added ? m_report.repeatedInFile : m_report.alreadyThere;
            qint64& confirmed = there->added ? m_report.confirmedByRepeat : m_report.confirmedNow;
            ++same;
            if (confirms)
                ++confirmed;
            return;
        }
        m_store.append(qso, status, sources);
        m_known.added(qso);
        if (withDok == &filled)
            m_report.doksFromEarlierQsos
                << QStringLiteral("%1 %2: %3").arg(cutToFit(qso.call, 20), qso.date(), qso.ruz);
        if (const QString notice = m_validity.notice(qso.ruz, qso.calendarDate()); !notice.isEmpty())
            m_report.outsideTheirPeriods << QStringLiteral("%1: %2 %3").arg(notice, qso.call, qso.date());
        ++m_report.imported;
        countMode(qso.mode);
        for (const Accepted::Change& change : changes)
            addToGroup(m_report.changed, change.reason, record.line, change.detail);
    }

    void countMode(const QString& mode)
    {
        QList<ModeCount>& modes = m_report.importedByMode;
        const auto counted = std::find_if(modes.begin(), modes.end(),
                                          [&](const ModeCount& one) { return one.mode == mode; });
        if (counted == modes.end())
            modes.append({mode, 1});
        else
            ++counted->count;
    }

    // The DOKs written get their derived data (derivedrule.h), and the
    // counters and award cells follow what their status columns changed.
    // progress hears how many of the DOKs are done.
    void settle(const std::function<void(qint64 done, qint64 total)>& progress)
    {
        const qint64 total = m_store.touchedDoks().size();
        qint64 done = 0;
        const qint64 every = total / 200 + 1;  // a few hundred reports at most
        // The refresh of the DOKs it touched: the refresh date is stamped.
        m_store.settleTouched(
            [&] {
                if (done % every == 0)
                    progress(done, total);
                ++done;
            },
            QDateTime::currentDateTime());
        progress(total, total);
    }

    bool wroteAny() const { return !m_store.touchedDoks().isEmpty(); }

    // The DOKs the record's station gave in the QSOs before, a special DOK
    // only where it was valid on the record's date.
    QStringList earlierDoksOn(const adif::Record& record)
    {
        const QString dateText = record.value("QSO_DATE").trimmed();
        const QDate date = QDate::fromString(dateText, QStringLiteral("yyyyMMdd"));
        QStringList doks;
        for (const EarlierDok& earlier : earlierDoks(m_database, record.value("CALL").remove(u' ')))
            if (!date.isValid() || m_validity.notice(earlier.dok, date).isEmpty())
                doks << earlier.dok;
        return doks;
    }

    // The unknown DOKs left out, in the order the file first gave them.
    void finish()
    {
        for (const QString& dok : m_unknownDoks) {
            const auto left = m_leftOut.constFind(dok);
            if (left != m_leftOut.cend() && !m_addable.contains(dok))
                m_report.doksLeftOut << *left;
        }
    }

private:
    // A record whose DOK the RUZ list lacks, tried again with the DOK in the
    // list: when it then makes a QSO, the DOK can be added (named by the
    // record's QTH). It is added and the QSO stands when the import adds
    // unknown DOKs; else the DOK is noted as one it would add, and the record
    // stays skipped for its DOK. A DOK that is no code of letters and digits
    // is never added. refused is the record's refusal for its DOK.
    std::variant<Refusal, Accepted> withUnknownDok(const adif::Record& record, const Refusal& refused)
    {
        const QString dok = record.value("DARC_DOK").trimmed().toUpper();
        if (!m_leftOut.contains(dok) && !m_addable.contains(dok))
            m_unknownDoks << dok;
        if (m_addable.contains(dok))  // found before; not added, since the import adds none
            return refused;
        // An import never invents a DOK: a code of the district form must be the DARC's.
        const auto why = dok.size() > maxRuzLength ? std::optional(DokLeftOut::Why::TooLong)
                         : !looksLikeDok(dok)      ? std::optional(DokLeftOut::Why::NoCode)
                         : isDistrictDokCode(dok) && !isIssuedDistrictDok(dok)
                             ? std::optional(DokLeftOut::Why::NotIssued)
                             : std::nullopt;
        if (why) {
            m_leftOut.insert(dok, {dok, *why, QString()});
            return Refusal{refused.reason,
                           *why == DokLeftOut::Why::NotIssued
                               ? QCoreApplication::translate("ruz::AdifImport", "DOK %1 is a district code the DARC's "
                                                                                "list does not hold")
                                     .arg(dok)
                               : whyNoCode(record.value("DARC_DOK").trimmed())};
        }
        m_rule.ruzList.insert(dok, dok);
        auto outcome = qsoOfRecord(record, m_rule);
        const bool adding = m_rule.options.addUnknownDoks;
        if (const auto* other = std::get_if<Refusal>(&outcome)) {
            m_rule.ruzList.remove(dok);
            if (!m_leftOut.contains(dok))  // its first record tells why
                m_leftOut.insert(dok, {dok, DokLeftOut::Why::NoQso, other->reason});
            return adding ? outcome : refused;
        }
        const AddedDok addition = additionOf(dok, record);
        m_addable.insert(dok);
        if (!adding) {
            m_rule.ruzList.remove(dok);
            m_report.addableDoks << addition;
            return refused;
        }
        if (const QString refusal = addDok(m_database, dok, addition.special, addition.name); !refusal.isEmpty()) {
            m_rule.ruzList.remove(dok);
            m_addable.remove(dok);
            m_leftOut.insert(dok, {dok, DokLeftOut::Why::ListRefuses, refusal});
            return refused;
        }
        m_store.dokAdded(dok, addition.special);
        m_report.addedDoks << addition;
        return outcome;
    }

    // Why a DOK is no code of the RUZ list, in the record's words: the first
    // character no DOK has, or its length.
    static QString whyNoCode(const QString& dok)
    {
        const QString shown = cutToFit(dok, 20);
        for (const uint c : dok.toUcs4()) {
            const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            const bool dokCharacter = (c >= '0' && c <= '9') || c == '-' || looksLikeDok("A" + character.toUpper());
            if (!dokCharacter)
                return QCoreApplication::translate("ruz::AdifImport", "DOK %1 holds '%2', which no DOK has")
                    .arg(shown, character);
        }
        if (dok.size() > maxRuzLength)
            return QCoreApplication::translate("ruz::AdifImport",
                                               "DOK %1 is longer than the %2 characters the RUZ list keeps")
                .arg(shown)
                .arg(maxRuzLength);
        return QCoreApplication::translate("ruz::AdifImport", "%1 is no DOK (letters, digits and hyphens)").arg(shown);
    }

    // The DOK as the RUZ list gets it from the record: special unless of the
    // district form, named by the record's QTH where the list can keep it.
    static AddedDok additionOf(const QString& dok, const adif::Record& record)
    {
        static const TableDef& ruzTable = *findTable(table::ruz);
        static const Column& nameColumn = ruzTable.columns[size_t(ruzTable.columnIndex(QStringLiteral("DESCR")))];
        QString name = cutToFit(record.value("QTH").simplified(), nameColumn.maxLength);
        if (!storedTextRefusal(ruzTable, nameColumn, name).isEmpty())
            name.clear();
        return {dok, name, !isDistrictDokCode(dok)};
    }

    db::Database& m_database;
    RecordRule m_rule;
    ImportReport& m_report;
    KnownQsos m_known;
    QsoStore m_store;
    DokValidity m_validity{m_database};
    QStringList m_unknownDoks;  // in upper case, as the file first gives them
    QSet<QString> m_addable;  // of those, the ones whose records make a QSO
    QHash<QString, DokLeftOut> m_leftOut;  // the others, and why (a DOK found addable later keeps its entry)
};

}  // namespace

ImportReport importAdif(db::Database& database, const QByteArray& bytes, const ImportOptions& options,
                        const ImportProgress& progress)
{
    ImportReport report;
    // The reading is told in bytes: the records are read as they are imported.
    const qint64 total = bytes.size();
    const qint64 reportEvery = total / 200 + 1;
    qint64 nextReport = 0;
    const auto tell = [&](ImportStep step, qint64 done, qint64 steps) {
        if (progress && !progress(step, done, steps))
            throw Cancelled();
    };
    try {
        db::Transaction transaction(database);
        const db::CacheForWrite cache(database, bytes.size());  // a record's bytes about what it adds
        Importer importer(database, options, report);
        tell(ImportStep::Importing, 0, total);
        adif::read(bytes, {[&](adif::Record&& record, qsizetype position) {
                               ++report.records;
                               if (record.lengthsInCharacters)
                                   ++report.readAsCharacters;
                               if (position >= nextReport) {
                                   tell(ImportStep::Importing, position, total);
                                   nextReport = position + reportEvery;
                               }
                               importer.take(record);
                               return true;
                           },
                           [&](adif::Problem&& problem) {
                               if (problem.wholeFile) {
                                   report.stopped << QCoreApplication::translate("ruz::AdifImport", "line %1: %2")
                                                         .arg(QString::number(problem.line), problem.message);
                                   return;
                               }
                               ++report.records;
                               addToGroup(report.skipped, reason::unreadable, problem.line, problem.message);
                           }});
        importer.finish();
        if (importer.wroteAny()) {
            importer.settle([&](qint64 done, qint64 doks) { tell(ImportStep::Refreshing, done, doks); });
        }
        transaction.commit();
    } catch (const Cancelled&) {
        report.cancelled = true;
    }
    return report;
}

}  // namespace ruz
