/*
 * Works out which DOKs are still unconfirmed on one band or in one mode, and renders the result as
 * text or CSV. neededDoks turns its argument into a column of RUZ and a column of LOG, walks the
 * RUZ rows once and asks LOG for at most one QSO per DOK, then files each DOK under its district.
 * The finished NeededList holds plain values, so the rendering methods need no database. An empty
 * call is the mark of a DOK not worked, on which the grouping, the counts and the CSV all rely.
 */
#include "neededdoks.h"

#include "db/database.h"
#include "displayformat.h"
#include "ruzlist.h"
#include "vocabulary.h"

#include <QCoreApplication>
#include <QMap>

namespace ruz {

namespace {

// Quotes a field only when it holds a separator, a quote or a line feed, and doubles the quotes
// inside: A;"B" becomes "A;""B""".
QString csvField(const QString& text)
{
    if (!text.contains(';') && !text.contains('"') && !text.contains('\n'))
        return text;
    return '"' + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
}

}  // namespace

// Only column names go into the SQL text, since SQL cannot bind them; the band or mode itself is
// bound as a value.
std::optional<NeededList> neededDoks(db::Database& database, const QString& bandOrMode)
{
    NeededList list;
    QString column;
    QString logColumn;
    QString value;
    // A band is tried before a mode: " 14 " gives the value "14" and the caption "14 MHz", " cw "
    // gives "CW" for both.
    if (const auto code = bandCode(bandOrMode.trimmed())) {
        column = bandSummaryColumn(*code);
        logColumn = QStringLiteral("banda");
        value = bandOrMode.trimmed();
        list.caption = QStringLiteral("%1 MHz").arg(value);
    } else if (isMode(bandOrMode.trimmed().toUpper())) {
        value = bandOrMode.trimmed().toUpper();
        column = modeSummaryColumn(value);
        logColumn = QStringLiteral("modo");
        list.caption = value;
    } else {
        return std::nullopt;
    }
    // The summary column says whether a DOK is confirmed there; the first QSO
    // there of a DOK that is not is found through the index on (ruz, modo, conf, id) for a mode, and
    // on (ruz, banda, modo, conf) for a band, which sorts the DOK's QSOs there (none confirmed).
    db::Statement doks = database.prepare(
        QStringLiteral("SELECT RUZ, DESCR, RETIRED FROM RUZ WHERE %1 NOT IN ('C', 'A') ORDER BY RUZ").arg(column));
    db::Statement& firstQso = database.cached(
        QStringLiteral("SELECT call, data FROM LOG WHERE ruz = ? COLLATE NOCASE AND %1 = ? COLLATE NOCASE "
                       "ORDER BY conf, id LIMIT 1")
            .arg(logColumn));
    QMap<QString, NeededDistrict> districts;  // "~" sorts the special DOKs last
    while (doks.step()) {
        NeededDok dok{doks.textAt(0), doks.textAt(1), {}, {}};
        firstQso.bindText(1, dok.code).bindText(2, value);
        if (firstQso.step()) {
            dok.call = firstQso.textAt(0);
            dok.date = firstQso.textAt(1);
        }
        // The one statement serves every DOK, and SQLite takes no new bindings on a statement that
        // was stepped but not reset.
        firstQso.reset();
        // Decided before the map is touched, because districts[key] creates the group: a district
        // with nothing but left-out DOKs gets no empty heading.
        if (dok.call.isEmpty() && doks.intAt(2) != 0) {
            ++list.retiredLeftOut;
            continue;
        }
        const bool district = isDistrictDokCode(dok.code);
        // Upper case puts codes that differ only in letter case into one group.
        const QString key = district ? dok.code.left(1).toUpper() : QStringLiteral("~");
        NeededDistrict& group = districts[key];
        group.district = district ? key : QStringLiteral("special");
        (dok.call.isEmpty() ? group.notWorked : group.worked).append(dok);
        ++(dok.call.isEmpty() ? list.notWorked : list.worked);
    }
    list.districts = districts.values();
    return list;
}

QString NeededDistrict::shownName() const
{
    // The stored word stays untranslated, so that the script's CSV does not change with the
    // interface's language.
    return district == QLatin1String("special") ? QCoreApplication::translate("ruz::NeededDoks", "special") : district;
}

QString NeededList::text() const
{
    QStringList lines;
    // With 3 worked and 5 not worked the total reads 8; DOKs left out as retired are not in it.
    lines << QCoreApplication::translate("ruz::NeededDoks",
                                         "DOKs needed on %1: %2 (worked, not confirmed: %3; not worked: %4)")
                 .arg(caption, QString::number(worked + notWorked), QString::number(worked),
                      QString::number(notWorked));
    if (retiredLeftOut > 0)
        lines << retiredText();
    for (const NeededDistrict& group : districts) {
        lines << QCoreApplication::translate("ruz::NeededDoks", "%1: %2 worked, %3 not worked")
                     .arg(group.shownName(), QString::number(group.worked.size()),
                          QString::number(group.notWorked.size()));
        // One arg call fills all places in a single pass, so a "%1" inside a name is not taken for
        // a place.
        for (const NeededDok& dok : group.worked)
            lines << QCoreApplication::translate("ruz::NeededDoks", "  %1 %2 - worked %3 %4")
                         .arg(dok.code, dok.name, dok.call, display::qsoDate(dok.date));
        for (const NeededDok& dok : group.notWorked)
            lines << QStringLiteral("  %1 %2").arg(dok.code, dok.name);
    }
    return lines.join('\n');
}

QString NeededList::retiredText() const
{
    if (retiredLeftOut == 0)
        return {};
    return QCoreApplication::translate("ruz::NeededDoks", "Left out: %1 DOKs no longer issued and not worked here")
        .arg(retiredLeftOut);
}

QString NeededList::csv(CsvReader reader) const
{
    const bool user = reader == CsvReader::User;
    // translate gets a variable here, which lupdate cannot see; QT_TRANSLATE_NOOP at the callers
    // marks the texts for it.
    const auto words = [user](const char* text) {
        return user ? QCoreApplication::translate("ruz::NeededDoks", text) : QString::fromLatin1(text);
    };
    // A translated header has to keep its five semicolons, as each row below has six fields.
    QStringList lines{words(QT_TRANSLATE_NOOP("ruz::NeededDoks", "district;DOK;name;worked;call;date"))};
    const QString yes = words(QT_TRANSLATE_NOOP("ruz::NeededDoks", "yes"));
    const QString no = words(QT_TRANSLATE_NOOP("ruz::NeededDoks", "no"));
    for (const NeededDistrict& group : districts)
        for (const QList<NeededDok>* doks : {&group.worked, &group.notWorked})
            for (const NeededDok& dok : *doks)
                lines << QStringList{user ? group.shownName() : group.district,
                                     csvField(dok.code),
                                     csvField(dok.name),
                                     dok.call.isEmpty() ? no : yes,
                                     csvField(dok.call),
                                     user ? display::qsoDate(dok.date) : dok.date}
                             .join(';');
    // A list without DOKs still gives the header line.
    return lines.join('\n') + '\n';
}

}  // namespace ruz
