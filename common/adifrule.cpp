/*
 * Decides whether one ADIF record can become a QSO, and gathers refusals and changes into groups
 * for reports. qsoOfRecord takes the fields in a fixed order (DOK, band, mode, call, date,
 * confirmation, QTH, stored text) and stops at the first refusal; otherwise it returns the QSO
 * with the changes made to it. The steps share a RecordRule, filled from the database when it is
 * constructed and only read afterwards. The single-field checks go through the same helpers, so a
 * value gets the same verdict from either route. Groups are kept under English reasons, which are
 * translated only when appendGroups writes the lines.
 */
#include "adifrule.h"

#include "adifmodes.h"
#include "db/database.h"
#include "germany.h"
#include "qsodate.h"
#include "ruzlist.h"
#include "schema.h"
#include "vocabulary.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace ruz::adifrule {

namespace {

// Our bands as ADIF names them, with the edges ADIF gives them in MHz.
struct BandPlan {
    const char* ours;
    const char* adif;
    double lowest;
    double highest;
};
// Both edges belong to the band. The ranges do not overlap, so a frequency fits one row at most
// and the order of the rows does not affect the result.
constexpr BandPlan bandPlan[] = {
    {"1.8", "160m", 1.8, 2.0},  {"3.5", "80m", 3.5, 4.0},    {"7", "40m", 7.0, 7.3},
    {"10", "30m", 10.1, 10.15}, {"14", "20m", 14.0, 14.35},  {"18", "17m", 18.068, 18.168},
    {"21", "15m", 21.0, 21.45}, {"24", "12m", 24.89, 24.99}, {"28", "10m", 28.0, 29.7},
    {"50", "6m", 50.0, 54.0},   {"144", "2m", 144.0, 148.0}, {"433", "70cm", 420.0, 450.0},
};

constexpr int examplesPerReason = 3;

}  // namespace

QByteArray adifBandOf(const QByteArray& band)
{
    // The result points at the literal in bandPlan without copying it, which holds because
    // literals live as long as the program.
    for (const BandPlan& plan : bandPlan)
        if (band == plan.ours)
            return QByteArray::fromRawData(plan.adif, qsizetype(qstrlen(plan.adif)));
    return QByteArray();
}

// The reasons are the groups' keys, in English; they are translated where the reports show them.
namespace reason {
// QT_TRANSLATE_NOOP only marks the text for translation and leaves the English in place. The
// constants that the header declares extern can be used from other sources; the rest are const
// without such a declaration and so stay local to this one.
const QString unknownDok = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "DOK not in the RUZ list"));
const QString unreadable = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "could not be read"));
const QString noDok = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without a DOK (DARC_DOK)"));
const QString band = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "on a band that is none of ours"));
const QString mode = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "in a mode that is none of ours"));
const QString date = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without a valid date (QSO_DATE)"));
const QString call = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "without a call (CALL)"));
const QString unconfirmed = QStringLiteral(
    QT_TRANSLATE_NOOP("ruz::AdifRule", "not confirmed (no QSL card, nothing from the online DOK log)"));
const QString text = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "with a text the logbook cannot take"));
// The %1 is filled with the column's limit before the text becomes a group's key, so shownReason
// has to recognise the filled form.
const QString qthShortened = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "QTH cut to %1 characters"));
const QString qthControls = QStringLiteral(
    QT_TRANSLATE_NOOP("ruz::AdifRule", "control characters in the QTH replaced by blanks"));
const QString outsideGermany = QStringLiteral(QT_TRANSLATE_NOOP("ruz::AdifRule", "worked outside Germany"));
}  // namespace reason

// Groups stand in the order in which their reasons first turned up, because a new one is appended
// at the end.
void addToGroup(QList<RecordGroup>& groups, const QString& why, int line, const QString& detail)
{
    auto group = std::find_if(groups.begin(), groups.end(), [&](const RecordGroup& one) { return one.reason == why; });
    if (group == groups.end())
        group = groups.insert(groups.end(), RecordGroup{why, 0, {}});
    // The count rises for every record, the examples stop at examplesPerReason: a fourth record
    // under one reason is counted but not quoted.
    ++group->count;
    if (group->examples.size() < examplesPerReason)
        group->examples
            << (line > 0
                    ? QCoreApplication::translate("ruz::AdifRule", "line %1: %2").arg(QString::number(line), detail)
                    : detail);
}

namespace {

// Gives our text for the band, or nullopt with detail set. BAND decides alone when it is filled:
// an unknown BAND is refused even if FREQ would fit. FREQ "14.074" without a BAND gives "14".
std::optional<QString> bandOfRecord(const adif::Record& record, QString& detail)
{
    const QString band = record.value("BAND").trimmed();
    if (!band.isEmpty()) {
        for (const BandPlan& plan : bandPlan)
            if (band.compare(QLatin1String(plan.adif), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(plan.ours);
        detail = QCoreApplication::translate("ruz::AdifRule", "band %1 is none of ours").arg(cutToFit(band, 20));
        return std::nullopt;
    }
    const QString frequency = record.value("FREQ").trimmed();
    if (frequency.isEmpty()) {
        detail = QCoreApplication::translate("ruz::AdifRule", "neither BAND nor FREQ");
        return std::nullopt;
    }
    bool isNumber = false;
    const double megahertz = frequency.toDouble(&isNumber);
    if (isNumber)
        for (const BandPlan& plan : bandPlan)
            if (megahertz >= plan.lowest && megahertz <= plan.highest)
                return QString::fromLatin1(plan.ours);
    // Reached when FREQ is no number or lies outside every range; the two cases get different
    // texts.
    detail = isNumber ? QCoreApplication::translate("ruz::AdifRule", "the frequency %1 MHz is on none of our bands")
                            .arg(cutToFit(frequency, 20))
                      : QCoreApplication::translate("ruz::AdifRule", "the frequency %1 is no number")
                            .arg(cutToFit(frequency, 20));
    return std::nullopt;
}

// Leaves the choice to loggedModeOf: MODE "MFSK" with SUBMODE "FT4" gives "FT4", MODE "SSB" with
// "USB" gives "SSB". On nullopt, detail says why.
std::optional<QString> modeOfRecord(const adif::Record& record, QString& detail)
{
    const QString mode = record.value("MODE").trimmed().toUpper();
    const QString submode = record.value("SUBMODE").trimmed().toUpper();
    if (const auto logged = loggedModeOf(mode, submode))
        return logged;
    // A missing MODE is not refused by itself: SUBMODE "USB" alone has already been taken as SSB
    // above. This is reached only when the submode did not help either.
    if (mode.isEmpty())
        detail = QCoreApplication::translate("ruz::AdifRule", "no MODE");
    else
        detail = QCoreApplication::translate("ruz::AdifRule", "mode %1 is none of ours")
                     .arg(cutToFit(submode.isEmpty() ? mode : mode + "/" + submode, 30));
    return std::nullopt;
}

// What keeps a QSO_DATE from being a QSO's date, said to follow it: not
// YYYYMMDD as ADIF writes it, or not a date the logbook takes.
std::optional<QString> faultOfAdifDate(const QString& text, const QDate& today)
{
    // Compares with '0' to '9' directly, so digits of other scripts do not pass.
    const bool eightDigits = text.size() == 8
                             && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!eightDigits)
        return QCoreApplication::translate("ruz::AdifRule", "is no date");
    // The slices follow YYYYMMDD: "20240531" is handed over as day "31", month "05", year "2024".
    return qsoDateFault(text.mid(6, 2), text.mid(4, 2), text.left(4), today);
}

}  // namespace

// Counts code points, not UTF-16 units, so a surrogate pair is never split. With length 3, two
// letters, an emoji and another letter are five units but four characters, and the first three
// characters are kept whole.
QString cutToFit(const QString& text, int length)
{
    if (text.size() <= length)  // never fewer UTF-16 units than characters
        return text;
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= length)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), length);
}

// The keys are upper case so that lookups ignore letter case, while the values keep the list's own
// writing. Should two rows differ only in case, the one read later replaces the earlier.
RecordRule::RecordRule(db::Database& database, const ImportOptions& options) : options(options), today(qsoToday())
{
    db::Statement rows = database.prepare(QStringLiteral("SELECT RUZ FROM RUZ"));
    while (rows.step()) {
        const QString ruz = rows.textAt(0);
        ruzList.insert(ruz.toUpper(), ruz);
    }
}

// The iterator points into rule.ruzList, so it is valid only while the rule lives and its list is
// unchanged. refusal is written only on failure, and mended is only ever set to true, so the
// caller must start it at false.
QHash<QString, QString>::const_iterator listedDok(const QString& dok, const RecordRule& rule, Refusal& refusal,
                                                  bool* mended)
{
    if (dok.isEmpty()) {
        refusal = Refusal{reason::noDok, QCoreApplication::translate("ruz::AdifRule", "no DARC_DOK")};
        return rule.ruzList.cend();
    }
    auto listed = rule.ruzList.constFind(dok.toUpper());
    // The exact text is tried first; mending is only for a DOK the list does not have, so a listed
    // DOK is never turned into another.
    if (listed == rule.ruzList.cend()) {
        // A DOK mistyped as DOKs commonly are ("h 24", "HO4") is the DOK of the list it was meant for.
        listed = rule.ruzList.constFind(
            mendedDok(dok, [&](const QString& upper) { return rule.ruzList.contains(upper); }));
        if (listed == rule.ruzList.cend()) {
            refusal = Refusal{
                reason::unknownDok,
                QCoreApplication::translate("ruz::AdifRule", "DOK %1 is not in the RUZ list").arg(cutToFit(dok, 20))};
            return rule.ruzList.cend();
        }
        if (mended)
            *mended = true;
    }
    return listed;
}

// Trims the DOK itself, since listedDok expects that done, and does not ask whether it was mended.
std::optional<Refusal> dokRefusal(const QString& dok, const RecordRule& rule)
{
    Refusal refusal;
    if (listedDok(dok.trimmed(), rule, refusal) == rule.ruzList.cend())
        return refusal;
    return std::nullopt;
}

std::optional<Refusal> modeRefusal(const QString& mode, const QString& submode)
{
    // A record made up of just these two fields sends the values through modeOfRecord, so verdict
    // and wording match those for a record from a file.
    adif::Record record;
    record.fields = {{"MODE", mode}, {"SUBMODE", submode}};
    QString detail;
    if (!modeOfRecord(record, detail))
        return Refusal{reason::mode, detail};
    return std::nullopt;
}

// remove takes out blanks anywhere, trimmed then drops other white space at the ends. A tab inside
// the call stays.
QString callOfRecord(const QString& call)
{
    return call.toUpper().remove(u' ').trimmed();
}

// Expects the call as callOfRecord returns it; a call of blanks only is empty by then and counts
// as missing.
std::optional<Refusal> callRefusal(const QString& call, const QString& dxcc)
{
    if (call.isEmpty())
        return Refusal{reason::call, QCoreApplication::translate("ruz::AdifRule", "no CALL")};
    // A DOK counts only for a station in Germany.
    if (const QString outside = workedOutsideGermany(call, dxcc); !outside.isEmpty())
        return Refusal{reason::outsideGermany, QStringLiteral("%1, %2").arg(cutToFit(call, 20), outside)};
    return std::nullopt;
}

// Expects the text trimmed. The fault continues the sentence, so "2024" gives "QSO_DATE 2024 is no
// date".
std::optional<Refusal> dateRefusal(const QString& date, const QDate& today)
{
    if (date.isEmpty())
        return Refusal{reason::date, QCoreApplication::translate("ruz::AdifRule", "no QSO_DATE")};
    // Both texts go into one arg call, so a "%2" within the file's own text is not taken for a
    // placeholder.
    if (const auto fault = faultOfAdifDate(date, today))
        return Refusal{reason::date,
                       QCoreApplication::translate("ruz::AdifRule", "QSO_DATE %1 %2").arg(cutToFit(date, 20), *fault)};
    return std::nullopt;
}

namespace {
const TableDef& logTable()
{
    // Looked up on the first call only; later calls reuse the reference.
    static const TableDef& log = *findTable(table::log);
    return log;
}

const Column& callColumn()
{
    static const Column& column = logTable().columns[size_t(logTable().columnIndex(QStringLiteral("call")))];
    return column;
}
}  // namespace

// storedTextRefusal answers with an empty string when it has no objection, which becomes nullopt
// here.
std::optional<Refusal> callTextRefusal(const QString& call)
{
    if (const QString refusal = storedTextRefusal(logTable(), callColumn(), call); !refusal.isEmpty())
        return Refusal{reason::text, refusal};
    return std::nullopt;
}

bool plainCall(QByteArrayView call)
{
    // The bounds leave out blanks, control characters and DEL. Bytes above 127 fail whether char
    // is signed or not, so in a call that passes, bytes and characters are the same number and the
    // size can be held against maxLength.
    return !call.isEmpty() && call.size() <= callColumn().maxLength
           && std::all_of(call.begin(), call.end(), [](char c) { return c > ' ' && c <= '~' && c != '/'; });
}

// The QSO a record stands for, or why it stands for none.
std::variant<Refusal, Accepted> qsoOfRecord(const adif::Record& record, const RecordRule& rule)
{
    // The first failing step names the reason, so a record lacking both DOK and band is counted
    // once, under the missing DOK. Reordering the steps would shift the counts in the reports.
    QsoInput qso;
    const QString dok = record.value("DARC_DOK").trimmed();
    Refusal refusal;
    bool mended = false;
    const auto listed = listedDok(dok, rule, refusal, &mended);
    if (listed == rule.ruzList.cend())
        return refusal;
    // Stays empty for a DOK found as written, even if its letter case differs from the list's.
    const QString dokInFile = mended ? dok : QString();
    // Takes the list's writing of the DOK, not the file's.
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

    // Calls are compared without blanks: "DL 1AA" is DL1AA.
    qso.call = callOfRecord(record.value("CALL"));
    if (auto refused = callRefusal(qso.call, record.value("DXCC")))
        return *refused;
    const QString dateText = record.value("QSO_DATE").trimmed();
    if (auto refused = dateRefusal(dateText, rule.today))
        return *refused;
    // Slicing is sound only after dateRefusal has established that there are exactly eight digits.
    qso.day = dateText.mid(6, 2);
    qso.month = dateText.mid(4, 2);
    qso.year = dateText.left(4);
    qso.loc = record.value("QTH").trimmed();

    const ConfirmationSources sources = confirmationsOfRecord(record);
    // A bit mask test: one counted source is enough. Sources that do not count are still handed on
    // in accepted.sources.
    const bool confirmed = (sources & rule.options.countedConfirmations) != 0;
    // Comes after the DOK, band, mode, call and date steps, so the QSO put into the refusal has
    // those fields filled. Its QTH has not been through the clean-up below.
    if (!confirmed && !rule.options.everyRecord)
        return Refusal{reason::unconfirmed,
                       QStringLiteral("%1, DOK %2, %3 MHz %4, %5")
                           .arg(cutToFit(qso.call, 20), qso.ruz, qso.band, qso.mode, qso.date()),
                       qso.trimmed()};

    // The QTH is free text: a control character the logbook does not keep
    // becomes a blank, and a QTH longer than the column loses its end, rather
    // than the QSO being lost.
    Accepted accepted;
    static const TableDef& log = *findTable(table::log);
    static const Column& locColumn = log.columns[size_t(log.columnIndex(QStringLiteral("loc")))];
    // Reads qso.loc when called, so it must run after the change for the report to quote the new
    // QTH.
    const auto changed = [&](const QString& why) {
        accepted.changes.append(
            {why, QStringLiteral("%1, DOK %2: \"%3\"").arg(cutToFit(qso.call, 20), qso.ruz, qso.loc)});
    };
    if (std::any_of(qso.loc.cbegin(), qso.loc.cend(), [](QChar c) { return isRefusedControl(c.unicode()); })) {
        for (QChar& c : qso.loc)
            if (isRefusedControl(c.unicode()))
                c = u' ';
        // A control character at either end has just become a blank, hence the second trim.
        qso.loc = qso.loc.trimmed();
        changed(reason::qthControls);
    }
    // The cut comes after the blanks are in and trimmed, so characters that go anyway do not use
    // up the column's length. One QTH can be listed under both changes.
    const QString fullQth = qso.loc;
    qso.loc = cutToFit(qso.loc, locColumn.maxLength);
    if (qso.loc != fullQth)
        changed(reason::qthShortened.arg(locColumn.maxLength));
    if (auto refused = callTextRefusal(qso.call))
        return *refused;
    if (const QString refused = storedTextRefusal(log, locColumn, qso.loc); !refused.isEmpty())
        return Refusal{reason::text, refused};
    // Our own exports tell an accreditation; it travels only with a confirmation.
    accepted.status = status::notConfirmed;
    // Without a counted confirmation, which gets this far only with everyRecord, APP_RUZ_CONF is
    // ignored and the status stays notConfirmed.
    if (confirmed)
        accepted.status = record.value("APP_RUZ_CONF").trimmed().toUpper() == status::accredited ? status::accredited
                                                                                                 : status::confirmed;
    // The move comes last because the steps above, the changed lambda among them, still read qso.
    accepted.qso = std::move(qso);
    accepted.dokInFile = dokInFile;
    accepted.sources = sources;
    return accepted;
}

// Adds up the counts, not the examples, so records beyond the quoted ones are included.
qint64 countOf(const QList<RecordGroup>& groups)
{
    qint64 count = 0;
    for (const RecordGroup& group : groups)
        count += group.count;
    return count;
}

QString shownReason(const QString& reason)
{
    // translate returns its source text when there is no translation, so an unchanged result means
    // either that or a key with a number filled in.
    const QString translated = QCoreApplication::translate("ruz::AdifRule", reason.toUtf8().constData());
    if (translated != reason)
        return translated;
    // The one reason that carries a number: reason::qthShortened with the QTH's limit. The
    // text around the number is escaped, not the number's place in it.
    static const QRegularExpression cut([] {
        // Turns the template into a pattern with (\d+) where %1 stood, anchored so that the whole
        // reason must match.
        QStringList around = reason::qthShortened.split(QStringLiteral("%1"));
        for (QString& part : around)
            part = QRegularExpression::escape(part);
        return QRegularExpression::anchoredPattern(around.join(QStringLiteral("(\\d+)")));
    }());
    // For a limit of 30 the key reads "QTH cut to 30 characters". The template with %1 is what
    // gets translated, and the captured "30" is then put into the translation.
    if (const QRegularExpressionMatch match = cut.match(reason); match.hasMatch())
        return QCoreApplication::translate("ruz::AdifRule", reason::qthShortened.toUtf8().constData())
            .arg(match.captured(1));
    return reason;
}

void appendGroups(QStringList& lines, const QList<RecordGroup>& groups)
{
    for (const RecordGroup& group : groups) {
        lines << QStringLiteral("  %1: %2").arg(shownReason(group.reason), QString::number(group.count));
        for (const QString& example : group.examples)
            lines << QStringLiteral("    %1").arg(example);
        // With a count of 5 and three examples the closing line says "and 2 more"; when every
        // record is quoted there is none.
        if (const qint64 more = group.count - group.examples.size(); more > 0)
            lines << QStringLiteral("    %1").arg(
                QCoreApplication::translate("ruz::AdifRule", "and %1 more").arg(more));
    }
}

}  // namespace ruz::adifrule
