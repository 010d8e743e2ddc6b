/*
 * Reads a DOK list file, works out how it differs from the RUZ and PERIODS tables, and carries the
 * difference out. The three steps are kept apart: readDokListFile works on bytes alone,
 * planDokListUpdate only reads the database, and applyDokListUpdate writes what the plan holds in
 * one transaction, so the plan can be shown as text in between. Codes are matched in upper case,
 * but for a DOK already listed the plan carries the spelling the table has. The stored periods
 * also serve a second purpose: telling whether a special DOK was valid on the day of a QSO.
 */
#include "doklist.h"

#include "adif.h"
#include "adifrule.h"
#include "db/database.h"
#include "freshlogbook.h"
#include "qsodate.h"
#include "ruzlist.h"
#include "schema.h"
#include "vocabulary.h"
#include "wholefile.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <QCoreApplication>

namespace ruz {

namespace {

constexpr int nameLength = 30;  // RUZ.DESCR

// Headings are trimmed and lower-cased before they are looked up in these two lists, so an entry
// with a capital letter would never match.
const QStringList codeHeadings{QStringLiteral("dok"),    QStringLiteral("code"),       QStringLiteral("ruz"),
                               QStringLiteral("kenner"), QStringLiteral("dok-kenner"), QStringLiteral("dok code")};
const QStringList nameHeadings{QStringLiteral("name"),        QStringLiteral("descr"),
                               QStringLiteral("description"), QStringLiteral("bezeichnung"),
                               QStringLiteral("ortsverband"), QStringLiteral("ov"),
                               QStringLiteral("ov-name"),     QStringLiteral("club"),
                               QStringLiteral("qth")};

bool isBlankOrComment(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith('#');
}

// The separator of a CSV file: of ";", tab and ",", the one met most often in
// its first lines; none for a plain list of one DOK a line.
QChar separatorOf(const QStringList& lines)
{
    int counted = 0;
    qsizetype counts[3] = {0, 0, 0};
    const QChar candidates[3] = {u';', u'\t', u','};
    for (const QString& line : lines) {
        if (isBlankOrComment(line))
            continue;
        for (int i = 0; i < 3; ++i)
            counts[i] += line.count(candidates[i]);
        if (++counted == 20)
            break;
    }
    // max_element returns the first of equal counts, so ";" wins a tie over tab and tab over ",".
    // A single line "A01;Club, North" counts one of each and is split at ";". With no candidate
    // found the null QChar tells fieldsOf to read one DOK a line.
    const auto most = std::max_element(std::begin(counts), std::end(counts));
    return *most > 0 ? candidates[most - std::begin(counts)] : QChar();
}

QStringList fieldsOf(const QString& line, QChar separator)
{
    if (!separator.isNull())
        return splitCsvLine(line, separator);
    // One DOK a line, perhaps followed by its name after a blank.
    const QString trimmed = line.trimmed();
    // Only the first blank splits: "A01 Club North" gives "A01" and "Club North". Further blanks
    // before the name are trimmed by readDokListFile.
    const qsizetype blank = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
    if (blank < 0)
        return {trimmed};
    return {trimmed.left(blank), trimmed.mid(blank + 1)};
}

// A name as the RUZ list keeps it: control characters as blanks, fitted
// into the column.
QString nameToKeep(const QString& name)
{
    QString cleaned = name;
    for (QChar& c : cleaned)
        if (isRefusedControl(c.unicode()))
            c = u' ';
    return shortenText(cleaned, nameLength);
}

// The heading's %1 gets the full number of changes even when only the first `shown` are listed;
// the closing line gives the rest. With 25 changes and 20 shown it says 5 more.
void appendChanges(QStringList& lines, const QString& heading, const QList<DokChange>& changes, int shown, bool showOld)
{
    lines << heading.arg(changes.size());
    for (qsizetype i = 0; i < changes.size() && i < shown; ++i) {
        const DokChange& change = changes[i];
        QString line = QStringLiteral("  %1").arg(change.code);
        // Both texts go into one arg() call, which replaces the markers in a single pass. With
        // chained calls a name holding "%2" would be taken for a marker itself.
        if (showOld)
            line += QStringLiteral(" %1 -> %2")
                        .arg(change.oldName.isEmpty() ? QCoreApplication::translate("ruz::DokList", "(no name)")
                                                      : change.oldName,
                             change.name);
        else if (!change.name.isEmpty())
            line += ' ' + change.name;
        if (change.special)
            line += QCoreApplication::translate("ruz::DokList", " (special)");
        lines << line;
    }
    if (changes.size() > shown)
        lines << QCoreApplication::translate("ruz::DokList", "  and %1 more").arg(changes.size() - shown);
}

// "16.05.04" or "16.05.2004"; two-digit years from 50 on are 19yy.
QDate specialListDate(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    int year = match.captured(3).toInt();
    // "04" becomes 2004, "49" becomes 2049 and "50" becomes 1950; a year of four digits is taken
    // as written.
    if (match.captured(3).size() == 2)
        year += year >= 50 ? 1900 : 2000;
    // The pattern checks digits only. A day that does not exist, such as 31.02.04, gives an
    // invalid QDate here, just as text of another shape does above.
    return QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
}

// A line of the special list: code;occasion;callsign;from;to[;club].
bool hasSpecialShape(const QStringList& fields)
{
    // The first date is required, the second may be blank for a DOK without an end date. A second
    // date that is filled in but unreadable spoils the shape rather than counting as open.
    return fields.size() >= 5 && fields.size() <= 6 && specialListDate(fields[3]).isValid()
           && (fields[4].trimmed().isEmpty() || specialListDate(fields[4]).isValid());
}

// Special when most of the first lines have the special list's shape.
DokListKind kindByShape(const QStringList& lines, QChar separator)
{
    // The special list is written with ";", so another separator, or none, settles the kind
    // without looking at the lines.
    if (separator != u';')
        return DokListKind::Regular;
    int looked = 0;
    int special = 0;
    for (const QString& line : lines) {
        if (isBlankOrComment(line))
            continue;
        special += hasSpecialShape(splitCsvLine(line.trimmed(), separator)) ? 1 : 0;
        if (++looked == 20)
            break;
    }
    // It takes more than half of at most 20 lines: 11 of 20 make a special list, 10 of 20 leave it
    // regular. A file without content lines is regular too.
    return looked > 0 && special * 2 > looked ? DokListKind::Special : DokListKind::Regular;
}

const QString noDokMarker = QStringLiteral("NM");  // "no DOK" in one-code-a-line lists

}  // namespace

bool looksLikeDok(const QString& code)
{
    // Expects upper case, as the caller has already folded the code; lower-case letters are
    // refused. At least one letter is needed, so "123" fails where "A01" passes, and hyphens may
    // stand only inside.
    if (code.size() < 2 || code.startsWith('-') || code.endsWith('-'))
        return false;
    bool letter = false;
    for (const QChar c : code) {
        const bool isLetter = (c >= u'A' && c <= u'Z') || c == u'Ä' || c == u'Ö' || c == u'Ü';
        if (!isLetter && !(c >= u'0' && c <= u'9') && c != u'-')
            return false;
        letter = letter || isLetter;
    }
    return letter;
}

// Goes through the lines once. A line that cannot be used is noted in file.malformed with its
// number and skipped, and the share of such lines decides at the end whether the file is refused
// as a whole. A kind given by the caller is taken without checking it against the lines' shape.
DokListFile readDokListFile(const QByteArray& bytes, DokListKind kind)
{
    DokListFile file;
    const QStringList lines = adif::textOfFile(bytes).split('\n');
    const QChar separator = separatorOf(lines);
    file.kind = kind == DokListKind::FoundByShape ? kindByShape(lines, separator) : kind;
    const bool special = file.kind == DokListKind::Special;
    int codeColumn = 0;
    int nameColumn = 1;
    // Starting with true makes the first content line of a special list data, and leaves the
    // columns at 0 and 1, so the occasion serves as the name.
    bool headerSeen = special;  // the special list has none
    // The base for the refusal at the end. Blank lines, comments and a header are left out; a
    // skipped "no DOK" marker is counted, but not as malformed.
    qint64 contentLines = 0;
    QHash<QString, int> firstLine;  // by code: the line it came first, its place in file.doks
    QHash<QString, size_t> place;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        QString line = lines[i];
        // Splitting at the line feed leaves the carriage return of a Windows line ending on the
        // line.
        if (line.endsWith('\r'))
            line.chop(1);
        // Tested before the line is searched or split, so an overlong one costs no parsing. It
        // counts as content as well as malformed, so that a binary file with few line breaks still
        // ends in a refusal.
        if (line.size() > maxDokListLineLength) {
            ++contentLines;
            file.malformed << QCoreApplication::translate("ruz::DokList",
                                                          "line %1: longer than %2 KB, which no line of a DOK list is")
                                  .arg(QString::number(lineNumber), QString::number(maxDokListLineLength / 1024));
            continue;
        }
        if (isBlankOrComment(line))
            continue;
        const QStringList fields = fieldsOf(line, separator);
        // Only the first content line can be a header, and only when it names a code column.
        // Otherwise it falls through and is read as data.
        if (!headerSeen) {
            headerSeen = true;
            // A header names the columns; without one, the code comes first and the name next.
            int code = -1;
            int name = -1;
            for (int f = 0; f < fields.size(); ++f) {
                const QString heading = fields[f].trimmed().toLower();
                if (code < 0 && codeHeadings.contains(heading))
                    code = f;
                else if (name < 0 && nameHeadings.contains(heading))
                    name = f;
            }
            if (code >= 0) {
                // "Name;DOK" sets the code column to 1 and the name column to 0. When no name
                // heading is found, nameColumn becomes -1 and every name stays empty, which the
                // plan takes as no news about the name.
                codeColumn = code;
                nameColumn = name;
                continue;
            }
        }
        ++contentLines;
        // value() gives an empty string for a column the line does not have, so a short line ends
        // as "no DOK" or with an empty name instead of reading past the list.
        const QString code = fields.value(codeColumn).trimmed().toUpper();
        const QString name = nameColumn >= 0 ? nameToKeep(fields.value(nameColumn).trimmed()) : QString();
        const auto malformed = [&](const QString& why) {
            file.malformed
                << QCoreApplication::translate("ruz::DokList", "line %1: %2").arg(QString::number(lineNumber), why);
        };
        if (code.isEmpty()) {
            malformed(QCoreApplication::translate("ruz::DokList", "no DOK"));
            continue;
        }
        if (code == noDokMarker && !special)
            continue;
        if (!looksLikeDok(code) || code.size() > maxRuzLength) {
            malformed(QCoreApplication::translate("ruz::DokList",
                                                  "\"%1\" is no DOK (letters, digits and hyphens, at most %2)")
                          .arg(adifrule::cutToFit(code, 20), QString::number(maxRuzLength)));
            continue;
        }
        DokPeriod period;
        if (special) {
            // The kind was given by the caller or found by majority, so a single line may still
            // lack the shape. The test also guarantees that fields 2 to 4 exist for the lines
            // below.
            if (!hasSpecialShape(fields)) {
                malformed(
                    QCoreApplication::translate("ruz::DokList", "DOK %1 without a callsign and the dates it was valid")
                        .arg(code));
                continue;
            }
            period = {fields[2].trimmed().toUpper(), specialListDate(fields[3]), specialListDate(fields[4])};
            if (period.call.size() > periodCallLength) {
                malformed(QCoreApplication::translate("ruz::DokList", "DOK %1 for a callsign longer than %2")
                              .arg(code, QString::number(periodCallLength)));
                continue;
            }
            // Equal dates pass, as a DOK may be valid for one day. An open end is an invalid date
            // and is not compared.
            if (period.to.isValid() && period.to < period.from) {
                malformed(QCoreApplication::translate("ruz::DokList", "DOK %1 valid to a day before it is valid from")
                              .arg(code));
                continue;
            }
        }
        // A code met again means different things in the two kinds. In a special list the line
        // adds a period to the first entry, and its name is used only if that entry has none. In a
        // regular list the first line stands and the later one is reported as malformed.
        if (const auto first = firstLine.constFind(code); first != firstLine.cend()) {
            if (special) {  // one line per callsign or period
                DokListLine& dok = file.doks[place.value(code)];
                if (dok.name.isEmpty())
                    dok.name = name;
                dok.periods.push_back(period);
                continue;
            }
            malformed(QCoreApplication::translate("ruz::DokList", "DOK %1 again (first on line %2)")
                          .arg(code, QString::number(*first)));
            continue;
        }
        firstLine.insert(code, lineNumber);
        // Kept as an index, because adding further entries may move those already in file.doks.
        place.insert(code, file.doks.size());
        file.doks.push_back({lineNumber, code, name, {}});
        if (special)
            file.doks.back().periods.push_back(period);
    }
    // A picture or any other file taken for the list: its "lines" are mostly
    // no DOK, and the few that look like one are chance.
    if (qint64(file.malformed.size()) * 2 > contentLines) {
        // More than half must be malformed: with 10 content lines, 5 bad ones pass and 6 refuse
        // the file. An empty file is not refused (0 is not more than 0) and simply holds no DOKs.
        // The notes in malformed are kept, so the plan can still show them.
        file.refusal = QCoreApplication::translate("ruz::DokList",
                                                   "Most lines of the file are no DOK (%1 of %2): it is no DOK list, "
                                                   "and the RUZ list stays as it is.")
                           .arg(QString::number(file.malformed.size()), QString::number(contentLines));
        file.doks.clear();
    }
    return file;
}

DokListFile readDokListFileAt(const QString& path, DokListKind kind)
{
    return readDokListFile(readWholeFile(path, maxDokListBytes), kind);
}

namespace {

// A text that is equal for equal sets of periods. Sorting makes the order of lines in the file or
// rows in the table irrelevant; an open end leaves its part empty, as in "X|2004-05-16|".
QString periodKey(const std::vector<DokPeriod>& periods)
{
    QStringList keys;
    for (const DokPeriod& period : periods)
        keys << period.call + '|' + period.from.toString(Qt::ISODate) + '|' + period.to.toString(Qt::ISODate);
    keys.sort();
    return keys.join('\n');
}

// A row of PERIODS from its CALL column on (CALL, VALIDFROM, VALIDTO).
DokPeriod periodOfRow(db::Statement& row, int first)
{
    // An empty VALIDTO gives an invalid QDate, which stands for an open end throughout.
    return {row.textAt(first), QDate::fromString(row.textAt(first + 1), Qt::ISODate),
            QDate::fromString(row.textAt(first + 2), Qt::ISODate)};
}

// Every special DOK's periods, by its code in upper case.
QHash<QString, std::vector<DokPeriod>> allDokPeriods(db::Database& database)
{
    QHash<QString, std::vector<DokPeriod>> all;
    db::Statement periods = database.prepare(
        QStringLiteral("SELECT RUZ, CALL, VALIDFROM, VALIDTO FROM PERIODS ORDER BY id"));
    while (periods.step())
        all[periods.textAt(0).toUpper()].push_back(periodOfRow(periods, 1));
    return all;
}

}  // namespace

std::vector<DokPeriod> periodsOfDok(db::Database& database, const QString& code)
{
    std::vector<DokPeriod> periods;
    db::Statement& select = database.cached(
        QStringLiteral("SELECT CALL, VALIDFROM, VALIDTO FROM PERIODS WHERE RUZ = ? COLLATE NOCASE ORDER BY id"));
    select.bindText(1, code);
    while (select.step())
        periods.push_back(periodOfRow(select, 0));
    // The statement is shared through the cache, so it is reset here for the next caller.
    select.reset();
    return periods;
}

namespace {

// An empty answer means there is nothing to note: the date is invalid, the DOK has no periods, or
// one of them covers the day, first and last day included. With one period 16.05.2004 to
// 31.12.2004, a QSO on 31.12.2004 gets no notice and one on 01.01.2005 does. The callsign plays no
// part.
QString noticeOf(const std::vector<DokPeriod>& periods, const QString& code, const QDate& date)
{
    if (!date.isValid() || periods.empty())
        return {};
    QStringList spans;
    for (const DokPeriod& period : periods) {
        if (date >= period.from && (!period.to.isValid() || date <= period.to))
            return {};
        const QString from = period.from.toString(QStringLiteral("dd.MM.yyyy"));
        const QString span = period.to.isValid()
                                 ? QStringLiteral("%1–%2").arg(from, period.to.toString(QStringLiteral("dd.MM.yyyy")))
                                 : QCoreApplication::translate("ruz::DokList", "from %1").arg(from);
        // Several callsigns can share the same dates; each span is named once.
        if (!spans.contains(span))
            spans << span;
    }
    return QCoreApplication::translate("ruz::DokList", "%1 was valid %2").arg(code.toUpper(), spans.join(", "));
}

}  // namespace

QString dokValidityNotice(db::Database& database, const QString& code, const QDate& date)
{
    // Spares the query when noticeOf would have nothing to compare.
    if (!date.isValid())
        return {};
    return noticeOf(periodsOfDok(database, code), code, date);
}

// Reads the whole of PERIODS once, which suits checking many QSOs. Periods stored later are not
// seen by an object made before.
DokValidity::DokValidity(db::Database& database) : m_periods(allDokPeriods(database)) {}

QString DokValidity::notice(const QString& code, const QDate& date) const
{
    const auto periods = m_periods.constFind(code.toUpper());
    return periods == m_periods.cend() ? QString() : noticeOf(*periods, code, date);
}

// A text that cannot be read gives an invalid date, and notice() answers that with an empty
// string.
QDate DokValidity::qsoDate(const QString& stored)
{
    const auto date = readQsoDate(stored);
    return date ? QDate(date->year.toInt(), date->month, date->day) : QDate();
}

// Compares the file with the tables in two passes. The first goes through the file and finds what
// is new, renamed, issued again or has other dates; the second goes through the RUZ list and finds
// what the file lacks. Nothing is written here, so the tables must not change before the plan is
// applied.
DokListPlan planDokListUpdate(db::Database& database, const DokListFile& file)
{
    DokListPlan plan;
    plan.kind = file.kind;
    plan.malformed = file.malformed;
    plan.refusal = file.refusal;
    plan.doksInFile = qint64(file.doks.size());
    if (!file.refusal.isEmpty() || file.doks.empty())
        return plan;  // an empty or foreign file retires nothing
    const bool specialList = file.kind == DokListKind::Special;

    struct Listed {
        QString code;
        QString name;
        bool special = false;
        bool retired = false;
    };
    QHash<QString, Listed> list;  // by upper case
    // The hash has no order of its own; this list keeps the table's, so the retired DOKs come out
    // sorted.
    QStringList order;
    db::Statement rows = database.prepare(QStringLiteral("SELECT RUZ, DESCR, SPEC, RETIRED FROM RUZ ORDER BY RUZ"));
    while (rows.step()) {
        const QString code = rows.textAt(0);
        list.insert(code.toUpper(), {code, rows.textAt(1), !rows.textAt(2).isEmpty(), rows.intAt(3) != 0});
        order << code.toUpper();
    }
    QHash<QString, QString> periodsNow;  // by upper-case code
    {
        const QHash<QString, std::vector<DokPeriod>> all = allDokPeriods(database);
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            periodsNow.insert(it.key(), periodKey(it.value()));
    }

    QSet<QString> inFile;
    for (const DokListLine& dok : file.doks) {
        // readDokListFile has put the codes in upper case, which is what the keys of list and
        // periodsNow need.
        inFile.insert(dok.code);
        const auto listed = list.constFind(dok.code);
        if (listed == list.cend()) {
            // A DOK new to the table is special when a special list brings it, or when a regular
            // list does but its code is no district code.
            plan.added.append({dok.code, dok.name, {}, specialList || !isDistrictDokCode(dok.code)});
            if (specialList)
                plan.periods.append(dok);
            continue;
        }
        // One DOK can be reissued, renamed and given new periods at once, and then stands in all
        // three lists. This flag only keeps it out of the unchanged count.
        bool changed = false;
        if (listed->retired) {
            plan.reissued.append({listed->code, listed->name, listed->name, listed->special});
            changed = true;
        }
        // A special list names special DOKs only: a regular DOK keeps its club's name.
        if ((!specialList || listed->special) && !dok.name.isEmpty() && dok.name != listed->name) {
            // An empty name in the file never gets here, so it cannot erase a stored one.
            plan.renamed.append({listed->code, dok.name, listed->name, listed->special});
            changed = true;
        }
        if (specialList && listed->special && periodsNow.value(dok.code) != periodKey(dok.periods)) {
            DokListLine periods = dok;
            // The copy takes the table's spelling in place of the file's upper case, as the other
            // changes to listed DOKs do.
            periods.code = listed->code;
            plan.periods.append(periods);
            changed = true;
        }
        if (!changed)
            ++plan.unchanged;
    }
    // What the list speaks for: a regular list for the DOKs of the shipped
    // list, a special list for the special DOKs an earlier one brought.
    for (const QString& upper : std::as_const(order)) {
        const Listed& listed = list[upper];
        const bool ofThisKind = specialList ? listed.special && periodsNow.contains(upper)
                                            : !listed.special && isIssuedDistrictDok(upper);
        if (!ofThisKind)
            continue;
        // Counts every DOK the list speaks for, including those in the file and those already
        // retired. It is the total that the warning in retireQuestion sets the new retirements
        // against.
        ++plan.retirable;
        if (!inFile.contains(upper) && !listed.retired)
            plan.retired.append({listed.code, listed.name, listed.name, listed.special});
    }
    return plan;
}

// The limit `shown` applies to each group by itself. Skipped lines are listed after a refusal too,
// since they are the reason for it.
QString DokListPlan::text(int shown) const
{
    QStringList lines;
    if (!refusal.isEmpty()) {
        lines << refusal;
    } else {
        lines << (kind == DokListKind::Special
                      ? QCoreApplication::translate("ruz::DokList", "Special DOKs in the file: %1").arg(doksInFile)
                      : QCoreApplication::translate("ruz::DokList", "DOKs in the file: %1").arg(doksInFile));
    }
    if (refusal.isEmpty() && doksInFile == 0) {
        lines << QCoreApplication::translate("ruz::DokList", "The file holds no DOK; the RUZ list stays as it is.");
    } else if (refusal.isEmpty()) {
        appendChanges(lines, QCoreApplication::translate("ruz::DokList", "To be added: %1"), added, shown, false);
        appendChanges(lines, QCoreApplication::translate("ruz::DokList", "Names to be brought up to date: %1"), renamed,
                      shown, true);
        if (!periods.isEmpty())
            lines << QCoreApplication::translate("ruz::DokList", "Special DOKs whose dates are kept anew: %1")
                         .arg(periods.size());
        appendChanges(lines, QCoreApplication::translate("ruz::DokList", "To be noted as no longer issued: %1"),
                      retired, shown, false);
        if (!reissued.isEmpty())
            appendChanges(lines, QCoreApplication::translate("ruz::DokList", "Issued again: %1"), reissued, shown,
                          false);
        lines << QCoreApplication::translate("ruz::DokList", "Unchanged: %1").arg(unchanged);
        // Takes only the warning, which is the question's first line when many DOKs would be
        // retired. A translation of the warning must therefore keep its closing line break.
        if (retiresMany())
            lines << retireQuestion().section('\n', 0, 0);
    }
    if (!malformed.isEmpty()) {
        lines << QCoreApplication::translate("ruz::DokList", "Lines skipped: %1").arg(malformed.size());
        for (qsizetype i = 0; i < malformed.size() && i < shown; ++i)
            lines << QStringLiteral("  %1").arg(malformed[i]);
        if (malformed.size() > shown)
            lines << QCoreApplication::translate("ruz::DokList", "  and %1 more").arg(malformed.size() - shown);
    }
    return lines.join('\n');
}

QString DokListPlan::retireQuestion() const
{
    QString question;
    if (retiresMany())
        question = QCoreApplication::translate("ruz::DokList",
                                               "Warning: %1 of the %2 DOKs this list speaks for would be noted as no "
                                               "longer issued, more than a tenth. Is the file the whole list?\n")
                       .arg(QString::number(retired.size()), QString::number(retirable));
    return question
           + QCoreApplication::translate("ruz::DokList",
                                         "Note %1 DOKs the file lacks as no longer issued? Their QSOs stay "
                                         "and keep counting.")
                 .arg(retired.size());
}

// Carries out the plan as it stands without comparing again. All writes lie between opening the
// transaction and the single commit at the end, and new DOKs are added before their periods.
QString applyDokListUpdate(db::Database& database, const DokListPlan& plan)
{
    if (plan.changesNothing())
        return QCoreApplication::translate("ruz::DokList", "The RUZ list was already up to date; nothing was changed.");
    db::Transaction transaction(database);
    QList<NewDok> added;
    for (const DokChange& dok : plan.added)
        added.append({dok.code, dok.special, dok.name});
    // addDoks reports a refusal as text. Throwing it leaves the function before commit(), so the
    // remaining changes are not attempted.
    if (const QString refusal = addDoks(database, added); !refusal.isEmpty())
        throw db::DbError(db::DbError::Kind::Constraint, refusal);
    db::Statement& rename = database.cached(QStringLiteral("UPDATE RUZ SET DESCR = ? WHERE RUZ = ? COLLATE NOCASE"));
    for (const DokChange& dok : plan.renamed) {
        rename.bindText(1, dok.name).bindText(2, dok.code).run();
        rename.reset();
    }
    db::Statement& flag = database.cached(QStringLiteral("UPDATE RUZ SET RETIRED = ? WHERE RUZ = ? COLLATE NOCASE"));
    // The same update serves both directions: RETIRED becomes 1 for the DOKs the file lacks and 0
    // for those it names again. The pairs hold pointers, so the lists are not copied.
    for (const auto& [changes, retired] : {std::pair{&plan.retired, 1}, std::pair{&plan.reissued, 0}})
        for (const DokChange& dok : *changes) {
            flag.bindInt(1, retired).bindText(2, dok.code).run();
            flag.reset();
        }
    db::Statement& forget = database.cached(QStringLiteral("DELETE FROM PERIODS WHERE RUZ = ? COLLATE NOCASE"));
    db::Statement& keep = database.cached(
        QStringLiteral("INSERT INTO PERIODS (RUZ, CALL, VALIDFROM, VALIDTO) VALUES (?, ?, ?, ?)"));
    for (const DokListLine& dok : plan.periods) {
        // The old periods go before the new ones are written. The plan holds the full set for a
        // DOK, so a period the file dropped disappears, and nothing is stored twice.
        forget.bindText(1, dok.code).run();
        forget.reset();
        for (const DokPeriod& period : dok.periods) {
            // ISO text is what periodOfRow reads back. An open end is an invalid date, whose text
            // is empty.
            keep.bindText(1, dok.code)
                .bindText(2, period.call)
                .bindText(3, period.from.toString(Qt::ISODate))
                .bindText(4, period.to.toString(Qt::ISODate))
                .run();
            keep.reset();
        }
    }
    transaction.commit();
    return QCoreApplication::translate(
               "ruz::DokList", "The RUZ list was updated: %1 DOKs added, %2 names brought up to date, %3 DOKs noted as "
                               "no longer issued, %4 issued again; %5 unchanged.")
        .arg(QString::number(plan.added.size()), QString::number(plan.renamed.size()),
             QString::number(plan.retired.size()), QString::number(plan.reissued.size()),
             QString::number(plan.unchanged));
}

}  // namespace ruz
