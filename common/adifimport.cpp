#include "adifimport.h"

#include "adif.h"
#include "db/database.h"
#include "qsostore.h"
#include "refresh.h"
#include "ruzlist.h"
#include "vocabulary.h"
#include "wholefile.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <QCoreApplication>

namespace ruz {

using namespace adifrule;

namespace {

// The QSOs of the logbook by what makes two of them the same QSO: call, RUZ,
// band, mode and date, letter case aside (the columns' own collation). Found
// through the index on call: a few rows read, however big the logbook.
class KnownQsos {
public:
    explicit KnownQsos(db::Database& database) : m_database(database)
    {
        m_lastIdBefore = database.prepare(QStringLiteral("SELECT ifnull(max(id), 0) FROM LOG")).firstInt().value_or(0);
    }

    struct Known {
        qint64 id;
        QString status;
        bool added = false;  // by this import: the file holds the QSO more than once
    };

    std::optional<Known> find(const QsoInput& qso)
    {
        db::Statement& row = m_database.cached(QStringLiteral(
            "SELECT id, conf FROM LOG WHERE call = ? COLLATE NOCASE AND ruz = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE "
            "AND modo = ? COLLATE NOCASE AND data = ? COLLATE NOCASE ORDER BY id LIMIT 1"));
        row.bindText(1, qso.call).bindText(2, qso.ruz).bindText(3, qso.band).bindText(4, qso.mode).bindText(5, qso.date());
        std::optional<Known> known;
        if (row.step()) {
            const qint64 id = row.intAt(0);
            known = Known{id, row.textAt(1), id > m_lastIdBefore};  // LOG's ids only grow (AUTOINCREMENT)
        }
        row.reset();
        return known;
    }

private:
    db::Database& m_database;
    qint64 m_lastIdBefore = 0;
};

struct Cancelled {};

}  // namespace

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

QString ImportReport::text() const
{
    if (cancelled)
        return QCoreApplication::translate("ruz::AdifImport", "The import was cancelled; the logbook is as it was.");
    QStringList lines;
    lines << QCoreApplication::translate("ruz::AdifImport", "Records in the file: %1").arg(records);
    if (readAsCharacters > 0)
        lines << QCoreApplication::translate("ruz::AdifImport", "Read with lengths counted in characters: %1").arg(readAsCharacters);
    lines << QCoreApplication::translate("ruz::AdifImport", "Imported: %1").arg(imported);
    QString there = QCoreApplication::translate("ruz::AdifImport", "Already in the logbook: %1").arg(alreadyThere);
    if (confirmedNow > 0)
        there += QCoreApplication::translate("ruz::AdifImport", " (%1 of them confirmed now)").arg(confirmedNow);
    lines << there;
    if (repeatedInFile > 0) {
        QString repeated = QCoreApplication::translate("ruz::AdifImport", "Duplicates within the file: %1").arg(repeatedInFile);
        if (confirmedByRepeat > 0)
            repeated += QCoreApplication::translate("ruz::AdifImport", " (%1 of them confirmed the QSO)").arg(confirmedByRepeat);
        lines << repeated;
    }
    if (!changed.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifImport", "Imported with a change:");
        appendGroups(lines, changed);
    }
    if (!addedDoks.isEmpty()) {
        lines << QCoreApplication::translate("ruz::AdifImport", "DOKs added to the RUZ list: %1").arg(addedDoks.size());
        for (const QString& dok : addedDoks)
            lines << QStringLiteral("  %1").arg(dok);
    }
    lines << QCoreApplication::translate("ruz::AdifImport", "Skipped: %1").arg(skippedCount());
    appendGroups(lines, skipped);
    for (const QString& where : stopped)
        lines << QCoreApplication::translate("ruz::AdifImport", "Reading stopped at %1").arg(where);
    return lines.join('\n');
}

ImportReport importAdifFile(db::Database& database, const QString& path, const ImportOptions& options,
                            const ImportProgress& progress)
{
    return importAdif(database, readWholeFile(path), options, progress);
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

    void take(const adif::Record& record)
    {
        auto outcome = qsoOfRecord(record, m_rule);
        if (const auto* refusal = std::get_if<Refusal>(&outcome); refusal && refusal->reason == reason::unknownDok
                                                                   && m_rule.options.addUnknownDoks)
            outcome = withDokAdded(record);
        if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
            addToGroup(m_report.skipped, refusal->reason, record.line, refusal->detail);
            return;
        }
        const auto& [qso, status, changes] = std::get<Accepted>(outcome);
        if (const auto there = m_known.find(qso)) {
            // A confirmation arriving for a QSO kept unconfirmed confirms it.
            const bool confirms = there->status == status::notConfirmed && status != status::notConfirmed;
            if (confirms)
                m_store.setStatus(there->id, status);
            // Counted apart when an earlier record of this file brought the QSO in.
            qint64& same = there->added ? m_report.repeatedInFile : m_report.alreadyThere;
            qint64& confirmed = there->added ? m_report.confirmedByRepeat : m_report.confirmedNow;
            ++same;
            if (confirms)
                ++confirmed;
            return;
        }
        m_store.append(qso, status);
        ++m_report.imported;
        for (const Accepted::Change& change : changes)
            addToGroup(m_report.changed, change.reason, record.line, change.detail);
    }

    // The DOKs written get their derived data (derivedrule.h), and the
    // counters and award cells follow what their status columns changed.
    // progress hears how many of the DOKs are done.
    void settle(const std::function<void(qint64 done, qint64 total)>& progress)
    {
        ScoreShift scores(m_database, m_store.touchedDoks());
        const qint64 total = m_store.touchedDoks().size();
        qint64 done = 0;
        const qint64 every = total / 200 + 1;  // a few hundred reports at most
        m_store.settleTouched([&] {
            if (done % every == 0)
                progress(done, total);
            ++done;
        });
        scores.apply();
        progress(total, total);
    }

private:
    // The record again, its DOK in the RUZ list: the DOK is added (named by
    // the record's QTH) when the record then makes a QSO, else the record's
    // first refusal stands. A DOK that is no code of letters and digits is
    // not added.
    std::variant<Refusal, Accepted> withDokAdded(const adif::Record& record)
    {
        const QString dok = record.value("DARC_DOK").trimmed().toUpper();
        const Refusal unknown{reason::unknownDok, QCoreApplication::translate("ruz::AdifImport", "DOK %1 is not in the RUZ list").arg(dok.left(20))};
        const bool lettersAndDigits = dok.size() <= maxRuzLength && std::all_of(dok.begin(), dok.end(), [](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        });
        if (!lettersAndDigits)
            return unknown;
        m_rule.ruzList.insert(dok, dok);
        auto outcome = qsoOfRecord(record, m_rule);
        if (std::holds_alternative<Refusal>(outcome)) {
            m_rule.ruzList.remove(dok);
            return outcome;
        }
        const QString name = cutToFit(record.value("QTH").simplified(), 30);
        const bool special = !isDistrictDokCode(dok);
        QString refusal = addDok(m_database, dok, special, name);
        if (!refusal.isEmpty())  // a QTH the logbook cannot keep: the DOK without a name
            refusal = addDok(m_database, dok, special, QString());
        if (!refusal.isEmpty()) {
            m_rule.ruzList.remove(dok);
            return unknown;
        }
        m_store.dokAdded(dok, special);
        m_report.addedDoks << (name.isEmpty() ? dok : QStringLiteral("%1 %2").arg(dok, name)) + (special ? QStringLiteral(" (special)") : QString());
        return outcome;
    }

    db::Database& m_database;
    RecordRule m_rule;
    ImportReport& m_report;
    KnownQsos m_known;
    QsoStore m_store;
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
                                   report.stopped << QCoreApplication::translate("ruz::AdifImport", "line %1: %2").arg(QString::number(problem.line), problem.message);
                                   return;
                               }
                               ++report.records;
                               addToGroup(report.skipped, reason::unreadable, problem.line, problem.message);
                           }});
        if (report.imported > 0 || report.confirmedNow > 0) {
            importer.settle([&](qint64 done, qint64 doks) { tell(ImportStep::Refreshing, done, doks); });
        }
        transaction.commit();
    } catch (const Cancelled&) {
        report.cancelled = true;
    }
    return report;
}

}  // namespace ruz
