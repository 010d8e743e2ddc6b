#include "doklist.h"

#include "adif.h"
#include "adifrule.h"
#include "db/database.h"
#include "freshlogbook.h"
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
    const auto most = std::max_element(std::begin(counts), std::end(counts));
    return *most > 0 ? candidates[most - std::begin(counts)] : QChar();
}

QStringList fieldsOf(const QString& line, QChar separator)
{
    if (!separator.isNull())
        return splitCsvLine(line, separator);
    // One DOK a line, perhaps followed by its name after a blank.
    const QString trimmed = line.trimmed();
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

bool isRetired(const QString& name)
{
    return name.endsWith(noLongerIssuedMark);
}

QString retiredName(const QString& name)
{
    if (name.isEmpty())
        return noLongerIssuedMark;
    return shortenText(name, nameLength - int(noLongerIssuedMark.size()) - 1) + ' ' + noLongerIssuedMark;
}

QString withoutMark(const QString& name)
{
    return isRetired(name) ? name.chopped(noLongerIssuedMark.size()).trimmed() : name;
}

void appendChanges(QStringList& lines, const QString& heading, const QList<DokChange>& changes, int shown, bool showOld)
{
    lines << heading.arg(changes.size());
    for (qsizetype i = 0; i < changes.size() && i < shown; ++i) {
        const DokChange& change = changes[i];
        QString line = QStringLiteral("  %1").arg(change.code);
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

}  // namespace

DokListFile readDokListFile(const QByteArray& bytes)
{
    DokListFile file;
    const QStringList lines = adif::textOfFile(bytes).split('\n');
    const QChar separator = separatorOf(lines);
    int codeColumn = 0;
    int nameColumn = 1;
    bool headerSeen = false;
    QHash<QString, int> firstLine;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        QString line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > maxDokListLineLength) {
            file.malformed << QCoreApplication::translate("ruz::DokList",
                                                          "line %1: longer than %2 KB, which no line of a DOK list is")
                                  .arg(QString::number(lineNumber), QString::number(maxDokListLineLength / 1024));
            continue;
        }
        if (isBlankOrComment(line))
            continue;
        const QStringList fields = fieldsOf(line, separator);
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
                codeColumn = code;
                nameColumn = name;
                continue;
            }
        }
        const QString code = fields.value(codeColumn).trimmed().toUpper();
        const QString name = nameColumn >= 0 ? nameToKeep(fields.value(nameColumn)) : QString();
        const auto malformed = [&](const QString& why) {
            file.malformed
                << QCoreApplication::translate("ruz::DokList", "line %1: %2").arg(QString::number(lineNumber), why);
        };
        if (code.isEmpty()) {
            malformed(QCoreApplication::translate("ruz::DokList", "no DOK"));
            continue;
        }
        const bool lettersAndDigits = std::all_of(code.begin(), code.end(), [](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        });
        if (!lettersAndDigits || code.size() > maxRuzLength) {
            malformed(QCoreApplication::translate("ruz::DokList", "\"%1\" is no DOK (letters and digits, at most %2)")
                          .arg(adifrule::cutToFit(code, 20), QString::number(maxRuzLength)));
            continue;
        }
        if (const auto first = firstLine.constFind(code); first != firstLine.cend()) {
            malformed(QCoreApplication::translate("ruz::DokList", "DOK %1 again (first on line %2)")
                          .arg(code, QString::number(*first)));
            continue;
        }
        firstLine.insert(code, lineNumber);
        file.doks.push_back({lineNumber, code, name});
    }
    return file;
}

DokListFile readDokListFileAt(const QString& path)
{
    return readDokListFile(readWholeFile(path, maxDokListBytes));
}

DokListPlan planDokListUpdate(db::Database& database, const DokListFile& file)
{
    DokListPlan plan;
    plan.malformed = file.malformed;
    plan.doksInFile = qint64(file.doks.size());
    if (file.doks.empty())
        return plan;  // an empty or foreign file retires nothing

    struct Listed {
        QString code;
        QString name;
    };
    QHash<QString, Listed> list;  // by upper case
    QStringList order;
    db::Statement rows = database.prepare(QStringLiteral("SELECT RUZ, DESCR FROM RUZ ORDER BY RUZ"));
    while (rows.step()) {
        const QString code = rows.textAt(0);
        list.insert(code.toUpper(), {code, rows.textAt(1)});
        order << code.toUpper();
    }
    QSet<QString> inFile;
    for (const DokListLine& dok : file.doks) {
        inFile.insert(dok.code);
        const auto listed = list.constFind(dok.code);
        if (listed == list.cend()) {
            plan.added.append({dok.code, dok.name, {}, !isDistrictDokCode(dok.code)});
            continue;
        }
        // A DOK issued again loses its mark, also when the file gives no name.
        const QString name = dok.name.isEmpty() ? withoutMark(listed->name) : dok.name;
        if (name != listed->name)
            plan.renamed.append({listed->code, name, listed->name, false});
        else
            ++plan.unchanged;
    }
    for (const QString& upper : std::as_const(order)) {
        const Listed& listed = list[upper];
        if (!inFile.contains(upper) && !isRetired(listed.name))
            plan.retired.append({listed.code, retiredName(listed.name), listed.name, false});
    }
    return plan;
}

QString DokListPlan::text(int shown) const
{
    QStringList lines;
    lines << QCoreApplication::translate("ruz::DokList", "DOKs in the file: %1").arg(doksInFile);
    if (doksInFile == 0) {
        lines << QCoreApplication::translate("ruz::DokList", "The file holds no DOK; the RUZ list stays as it is.");
    } else {
        appendChanges(lines, QCoreApplication::translate("ruz::DokList", "To be added: %1"), added, shown, false);
        appendChanges(lines, QCoreApplication::translate("ruz::DokList", "Names to be brought up to date: %1"), renamed,
                      shown, true);
        appendChanges(lines, QCoreApplication::translate("ruz::DokList", "To be noted as no longer issued: %1"),
                      retired, shown, true);
        lines << QCoreApplication::translate("ruz::DokList", "Unchanged: %1").arg(unchanged);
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

QString applyDokListUpdate(db::Database& database, const DokListPlan& plan)
{
    if (plan.changesNothing())
        return QCoreApplication::translate("ruz::DokList", "The RUZ list was already up to date; nothing was changed.");
    db::Transaction transaction(database);
    for (const DokChange& dok : plan.added) {
        const QString refusal = addDok(database, dok.code, dok.special, dok.name);
        if (!refusal.isEmpty())
            throw db::DbError(db::DbError::Kind::Constraint, refusal);
    }
    db::Statement& rename = database.cached(QStringLiteral("UPDATE RUZ SET DESCR = ? WHERE RUZ = ? COLLATE NOCASE"));
    for (const QList<DokChange>* changes : {&plan.renamed, &plan.retired})
        for (const DokChange& dok : *changes) {
            rename.bindText(1, dok.name).bindText(2, dok.code).run();
            rename.reset();
        }
    transaction.commit();
    return QCoreApplication::translate(
               "ruz::DokList", "The RUZ list was updated: %1 DOKs added, %2 names brought up to date, %3 DOKs noted as "
                               "no longer issued; %4 unchanged.")
        .arg(QString::number(plan.added.size()), QString::number(plan.renamed.size()),
             QString::number(plan.retired.size()), QString::number(plan.unchanged));
}

}  // namespace ruz
