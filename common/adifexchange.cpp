#include "adifexchange.h"

#include "adif.h"
#include "db/database.h"
#include "db/filesync.h"
#include "ownfiles.h"
#include "qsodate.h"
#include "qsostore.h"
#include "refresh.h"
#include "schema.h"
#include "vocabulary.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <optional>
#include <variant>

namespace ruz {

namespace {

// Our bands as ADIF names them, with the edges ADIF gives them in MHz.
struct BandPlan {
    const char* ours;
    const char* adif;
    double lowest;
    double highest;
};
constexpr BandPlan bandPlan[] = {
    {"1.8", "160m", 1.8, 2.0},   {"3.5", "80m", 3.5, 4.0},    {"7", "40m", 7.0, 7.3},      {"10", "30m", 10.1, 10.15},
    {"14", "20m", 14.0, 14.35},  {"18", "17m", 18.068, 18.168}, {"21", "15m", 21.0, 21.45}, {"24", "12m", 24.89, 24.99},
    {"28", "10m", 28.0, 29.7},   {"50", "6m", 50.0, 54.0},    {"144", "2m", 144.0, 148.0}, {"433", "70cm", 420.0, 450.0},
};

constexpr int examplesPerReason = 3;

// The ADIF band ("20m") of one of our band texts ("14"); empty for none.
QByteArray adifBandOf(const QByteArray& band)
{
    for (const BandPlan& plan : bandPlan)
        if (band == plan.ours)
            return QByteArray::fromRawData(plan.adif, qsizetype(qstrlen(plan.adif)));
    return QByteArray();
}

// Why a record is not imported: the reason it is counted under, and what
// exactly is wrong with it.
struct Refusal {
    QString reason;
    QString detail;
};

namespace reason {
const QString unreadable = QStringLiteral("could not be read");
const QString noDok = QStringLiteral("without a DOK (DARC_DOK)");
const QString unknownDok = QStringLiteral("DOK not in the RUZ list");
const QString band = QStringLiteral("on a band that is none of ours");
const QString mode = QStringLiteral("in a mode that is none of ours");
const QString date = QStringLiteral("without a valid date (QSO_DATE)");
const QString call = QStringLiteral("without a call (CALL)");
const QString unconfirmed = QStringLiteral("not confirmed (no QSL card, nothing from the online DOK log)");
const QString text = QStringLiteral("with a text the logbook cannot take");
const QString qthShortened = QStringLiteral("QTH cut to %1 characters");
const QString qthControls = QStringLiteral("control characters in the QTH replaced by blanks");
}  // namespace reason

void addToGroup(QList<RecordGroup>& groups, const QString& why, int line, const QString& detail)
{
    auto group = std::find_if(groups.begin(), groups.end(), [&](const RecordGroup& one) { return one.reason == why; });
    if (group == groups.end())
        group = groups.insert(groups.end(), RecordGroup{why, 0, {}});
    ++group->count;
    if (group->examples.size() < examplesPerReason)
        group->examples << (line > 0 ? QStringLiteral("line %1: %2").arg(QString::number(line), detail) : detail);
}

std::optional<QString> bandOfRecord(const adif::Record& record, QString& detail)
{
    const QString band = record.value("BAND").trimmed();
    if (!band.isEmpty()) {
        for (const BandPlan& plan : bandPlan)
            if (band.compare(QLatin1String(plan.adif), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(plan.ours);
        detail = QStringLiteral("band %1 is none of ours").arg(band.left(20));
        return std::nullopt;
    }
    const QString frequency = record.value("FREQ").trimmed();
    if (frequency.isEmpty()) {
        detail = QStringLiteral("neither BAND nor FREQ");
        return std::nullopt;
    }
    bool isNumber = false;
    const double megahertz = frequency.toDouble(&isNumber);
    if (isNumber)
        for (const BandPlan& plan : bandPlan)
            if (megahertz >= plan.lowest && megahertz <= plan.highest)
                return QString::fromLatin1(plan.ours);
    detail = isNumber ? QStringLiteral("the frequency %1 MHz is on none of our bands").arg(frequency.left(20))
                      : QStringLiteral("the frequency %1 is no number").arg(frequency.left(20));
    return std::nullopt;
}

std::optional<QString> modeOfRecord(const adif::Record& record, QString& detail)
{
    const QString mode = record.value("MODE").trimmed().toUpper();
    const QString submode = record.value("SUBMODE").trimmed().toUpper();
    // USB and LSB, and PSK31 and its kin, were modes of their own before ADIF 3.
    static const QRegularExpression pskFamily(QStringLiteral("^(PSK|BPSK|QPSK|8PSK)[0-9A-Z]*$"));
    if (mode == QLatin1String("SSB") || mode == QLatin1String("USB") || mode == QLatin1String("LSB"))
        return QStringLiteral("SSB");
    if (mode == QLatin1String("CW") || mode == QLatin1String("RTTY") || mode == QLatin1String("FM"))
        return mode;
    if (pskFamily.match(mode).hasMatch())
        return QStringLiteral("PSK");
    if (mode.isEmpty())
        detail = QStringLiteral("no MODE");
    else
        detail = QStringLiteral("mode %1 is none of ours").arg((submode.isEmpty() ? mode : mode + "/" + submode).left(30));
    return std::nullopt;
}

// What keeps a QSO_DATE from being a QSO's date, said to follow it: not
// YYYYMMDD as ADIF writes it, or not a date the logbook takes.
std::optional<QString> faultOfAdifDate(const QString& text, const QDate& today)
{
    const bool eightDigits =
        text.size() == 8 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!eightDigits)
        return QStringLiteral("is no date");
    return qsoDateFault(text.mid(6, 2), text.mid(4, 2), text.left(4), today);
}

bool saysReceived(const QString& value)
{
    const QString letter = value.trimmed().toUpper();
    return letter == QLatin1String("Y") || letter == QLatin1String("V");
}

// What a record must hold to become a QSO of the logbook: the import's rule,
// which the export puts every record it writes to as well.
struct RecordRule {
    RecordRule(db::Database& database, const ImportOptions& options) : options(options)
    {
        db::Statement rows = database.prepare(QStringLiteral("SELECT RUZ FROM RUZ"));
        while (rows.step()) {
            const QString ruz = rows.textAt(0);
            ruzList.insert(ruz.toUpper(), ruz);
        }
    }
    QHash<QString, QString> ruzList;  // where the logbook keeps a DOK's text, by its upper case
    ImportOptions options;
    // Read once: asking the clock for each of a million records costs more than the rest of the rule.
    QDate today = qsoToday();
};

// A record that becomes a QSO: the QSO, its status letter, and what had to
// be changed to store it.
struct Accepted {
    struct Change {
        QString reason;
        QString detail;
    };
    QsoInput qso;
    QString status;
    QList<Change> changes;  // empty when the QSO is as the file has it
};

// The text of a column, cut to what the column holds (counted as the
// database counts: in characters beyond the BMP too).
QString cutToFit(const QString& text, int length)
{
    if (text.size() <= length)  // never fewer UTF-16 units than characters
        return text;
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= length)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), length);
}

// The QSO a record stands for, or why it stands for none.
std::variant<Refusal, Accepted> qsoOfRecord(const adif::Record& record, const RecordRule& rule)
{
    QsoInput qso;
    const QString dok = record.value("DARC_DOK").trimmed();
    if (dok.isEmpty())
        return Refusal{reason::noDok, QStringLiteral("no DARC_DOK")};
    const auto listed = rule.ruzList.constFind(dok.toUpper());
    if (listed == rule.ruzList.cend())
        return Refusal{reason::unknownDok, QStringLiteral("DOK %1 is not in the RUZ list").arg(dok.left(20))};
    qso.ruz = *listed;

    QString detail;
    const auto band = bandOfRecord(record, detail);
    if (!band)
        return Refusal{reason::band, detail};
    qso.band = *band;
    const auto mode = modeOfRecord(record, detail);
    if (!mode)
        return Refusal{reason::mode, detail};
    qso.mode = *mode;

    qso.call = record.value("CALL").trimmed().toUpper();
    if (qso.call.isEmpty())
        return Refusal{reason::call, QStringLiteral("no CALL")};
    const QString dateText = record.value("QSO_DATE").trimmed();
    if (dateText.isEmpty())
        return Refusal{reason::date, QStringLiteral("no QSO_DATE")};
    if (const auto fault = faultOfAdifDate(dateText, rule.today))
        return Refusal{reason::date, QStringLiteral("QSO_DATE %1 %2").arg(dateText.left(20), *fault)};
    qso.day = dateText.mid(6, 2);
    qso.month = dateText.mid(4, 2);
    qso.year = dateText.left(4);
    qso.loc = record.value("QTH").trimmed();

    const bool confirmed = saysReceived(record.value("QSL_RCVD")) || saysReceived(record.value("DCL_QSL_RCVD"));
    if (!confirmed && !rule.options.everyRecord)
        return Refusal{reason::unconfirmed, QStringLiteral("%1, DOK %2, %3 MHz %4, %5")
                                                .arg(qso.call.left(20), qso.ruz, qso.band, qso.mode, qso.date())};

    // The QTH is free text: a control character the logbook does not keep
    // becomes a blank, and a QTH longer than the column loses its end, rather
    // than the QSO being lost.
    Accepted accepted;
    static const TableDef& log = *findTable(table::log);
    static const Column& locColumn = log.columns[size_t(log.columnIndex(QStringLiteral("loc")))];
    static const Column& callColumn = log.columns[size_t(log.columnIndex(QStringLiteral("call")))];
    const auto changed = [&](const QString& why) {
        accepted.changes.append({why, QStringLiteral("%1, DOK %2: \"%3\"").arg(qso.call.left(20), qso.ruz, qso.loc)});
    };
    if (std::any_of(qso.loc.begin(), qso.loc.end(), [](QChar c) { return isRefusedControl(c.unicode()); })) {
        for (QChar& c : qso.loc)
            if (isRefusedControl(c.unicode()))
                c = u' ';
        qso.loc = qso.loc.trimmed();
        changed(reason::qthControls);
    }
    const QString fullQth = qso.loc;
    qso.loc = cutToFit(qso.loc, locColumn.maxLength);
    if (qso.loc != fullQth)
        changed(reason::qthShortened.arg(locColumn.maxLength));
    for (const auto& [column, text] : {std::pair{&callColumn, qso.call}, std::pair{&locColumn, qso.loc}}) {
        const QString refusal = storedTextRefusal(log, *column, text);
        if (!refusal.isEmpty())
            return Refusal{reason::text, refusal};
    }
    // Our own exports tell an accreditation; it travels only with a confirmation.
    accepted.status = status::notConfirmed;
    if (confirmed)
        accepted.status = record.value("APP_RUZ_CONF").trimmed().toUpper() == status::accredited ? status::accredited
                                                                                                : status::confirmed;
    accepted.qso = qso;
    return accepted;
}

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

qint64 countOf(const QList<RecordGroup>& groups)
{
    qint64 count = 0;
    for (const RecordGroup& group : groups)
        count += group.count;
    return count;
}

void appendGroups(QStringList& lines, const QList<RecordGroup>& groups)
{
    for (const RecordGroup& group : groups) {
        lines << QStringLiteral("  %1: %2").arg(group.reason, QString::number(group.count));
        for (const QString& example : group.examples)
            lines << QStringLiteral("    %1").arg(example);
    }
}

}  // namespace

qint64 ImportReport::skippedCount() const
{
    return countOf(skipped);
}

QString ImportReport::text() const
{
    if (cancelled)
        return QStringLiteral("The import was cancelled; the logbook is as it was.");
    QStringList lines;
    lines << QStringLiteral("Records in the file: %1").arg(records);
    if (readAsCharacters > 0)
        lines << QStringLiteral("Read with lengths counted in characters: %1").arg(readAsCharacters);
    lines << QStringLiteral("Imported: %1").arg(imported);
    QString there = QStringLiteral("Already in the logbook: %1").arg(alreadyThere);
    if (confirmedNow > 0)
        there += QStringLiteral(" (%1 of them confirmed now)").arg(confirmedNow);
    lines << there;
    if (repeatedInFile > 0) {
        QString repeated = QStringLiteral("Duplicates within the file: %1").arg(repeatedInFile);
        if (confirmedByRepeat > 0)
            repeated += QStringLiteral(" (%1 of them confirmed the QSO)").arg(confirmedByRepeat);
        lines << repeated;
    }
    if (!changed.isEmpty()) {
        lines << QStringLiteral("Imported with a change:");
        appendGroups(lines, changed);
    }
    lines << QStringLiteral("Skipped: %1").arg(skippedCount());
    appendGroups(lines, skipped);
    for (const QString& where : stopped)
        lines << QStringLiteral("Reading stopped at %1").arg(where);
    return lines.join('\n');
}

ImportReport importAdifFile(db::Database& database, const QString& path, const ImportOptions& options,
                            const ImportProgress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(db::DbError::Kind::Io, QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw db::DbError(db::DbError::Kind::Io, QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    return importAdif(database, bytes, options, progress);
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
        const auto outcome = qsoOfRecord(record, m_rule);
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
    db::Database& m_database;
    const RecordRule m_rule;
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
                                   report.stopped << QStringLiteral("line %1: %2").arg(QString::number(problem.line), problem.message);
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

// ------------------------------------------------------------------- export

namespace {

// "05/03/2009" as LOG keeps it -> "20090305"; empty when it is no date.
QByteArray adifDateOf(const QByteArray& stored)
{
    if (stored.size() != 10 || stored[2] != '/' || stored[5] != '/')
        return QByteArray();
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (stored[i] < '0' || stored[i] > '9')
            return QByteArray();
    const int day = (stored[0] - '0') * 10 + stored[1] - '0';
    const int month = (stored[3] - '0') * 10 + stored[4] - '0';
    if (!QDate::isValid(stored.mid(6, 4).toInt(), month, day))
        return QByteArray();
    return stored.mid(6, 4) + stored.mid(3, 2) + stored.mid(0, 2);
}

}  // namespace

QString ExportReport::text() const
{
    if (cancelled)
        return QStringLiteral("The export was cancelled; no file was written.");
    QStringList lines{QStringLiteral("Exported: %1 QSOs").arg(written)};
    if (!incomplete.isEmpty()) {
        lines << QStringLiteral("Written without a field an import needs: %1").arg(countOf(incomplete));
        appendGroups(lines, incomplete);
    }
    if (!refused.isEmpty()) {
        lines << QStringLiteral("Written, but an import would not take them back: %1").arg(countOf(refused));
        appendGroups(lines, refused);
    }
    return lines.join('\n');
}

ExportReport exportAdifFile(db::Database& database, const QString& path, const ExportProgress& progress)
{
    if (const QString refusal = ownFileRefusal(path, QFileInfo(database.path()).absolutePath(), QStringLiteral("ADIF file"));
        !refusal.isEmpty())
        throw db::DbError(db::DbError::Kind::Io, refusal);
    const adif::Format format = adif::formatForFile(path);
    ExportReport report;
    QSaveFile file(path);
    const auto cannotWrite = [&] {
        return db::DbError(db::DbError::Kind::Io, QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    };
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
                        {"CREATED_TIMESTAMP", QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd HHmmss"))}});
    // A million QSOs pass here: the columns are written as the UTF-8 they are stored in.
    db::Statement rows = database.prepare(QStringLiteral("SELECT id, call, data, banda, modo, ruz, loc, conf FROM LOG ORDER BY id"));
    while (rows.step()) {
        const qint64 id = rows.intAt(0);
        if (progress && report.written % reportEvery == 0 && !progress(id, total)) {
            file.cancelWriting();
            report.cancelled = true;
            return report;
        }
        const QByteArray date = adifDateOf(rows.bytesAt(2));
        const QByteArray band = adifBandOf(rows.bytesAt(3));
        const QByteArray mode = rows.bytesAt(4).toUpper();
        const bool knownMode = isMode(QString::fromLatin1(mode));
        const QByteArray status = rows.bytesAt(7).toUpper();
        const bool hasCall = !rows.bytesAt(1).isEmpty();
        const bool hasDok = !rows.bytesAt(5).isEmpty();
        const bool whole = !date.isEmpty() && !band.isEmpty() && knownMode && hasCall && hasDok;
        if (!whole) {
            // Written all the same, but an import takes no record without them.
            const QString qso = QStringLiteral("QSO %1 (%2)").arg(QString::number(id), rows.textAt(1).left(20));
            if (!hasCall)
                addToGroup(report.incomplete, QStringLiteral("without CALL"), 0, QStringLiteral("%1: no call").arg(qso));
            if (!hasDok)
                addToGroup(report.incomplete, QStringLiteral("without DARC_DOK"), 0, QStringLiteral("%1: no RUZ").arg(qso));
            if (date.isEmpty())
                addToGroup(report.incomplete, QStringLiteral("without QSO_DATE"), 0,
                           QStringLiteral("%1: the date %2 is no date").arg(qso, rows.textAt(2).left(20)));
            if (band.isEmpty())
                addToGroup(report.incomplete, QStringLiteral("without BAND"), 0,
                           QStringLiteral("%1: the band %2 is none of ours").arg(qso, rows.textAt(3).left(20)));
            if (!knownMode)
                addToGroup(report.incomplete, QStringLiteral("without MODE"), 0,
                           QStringLiteral("%1: the mode %2 is none of ours").arg(qso, rows.textAt(4).left(20)));
        }
        const bool confirmed = status == "C" || status == "A";
        const std::pair<const char*, QByteArray> fields[] = {
            {"CALL", rows.bytesAt(1)},
            {"QSO_DATE", date},
            {"BAND", band},
            {"MODE", knownMode ? mode : QByteArray()},
            {"DARC_DOK", rows.bytesAt(5)},
            {"QTH", rows.bytesAt(6)},
            {"QSL_RCVD", confirmed ? "Y" : "N"},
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
                    record.fields.append({QByteArray::fromRawData(name, qsizetype(qstrlen(name))), QString::fromUtf8(value)});
            const auto outcome = qsoOfRecord(record, importRule);
            if (const auto* refusal = std::get_if<Refusal>(&outcome))
                addToGroup(report.refused, refusal->reason, 0,
                           QStringLiteral("QSO %1 (%2): %3").arg(QString::number(id), rows.textAt(1).left(20), refusal->detail));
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
    db::syncFolder(QFileInfo(path).absolutePath());
    return report;
}

}  // namespace ruz
