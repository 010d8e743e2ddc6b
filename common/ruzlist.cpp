#include "ruzlist.h"

#include "db/database.h"
#include "derivedrule.h"
#include "refresh.h"
#include "schema.h"
#include "vocabulary.h"

#include <QCoreApplication>

namespace ruz {

bool isDistrictDokCode(const QString& code)
{
    // The 24 districts are the letters A to Z without J; the DOKs of the
    // districts are the letter and two digits.
    if (code.size() != 3)
        return false;
    const QChar letter = code[0].toUpper();
    return letter >= u'A' && letter <= u'Z' && letter != u'J' && code[1].isDigit() && code[1].unicode() < 128
           && code[2].isDigit() && code[2].unicode() < 128;
}

QString addDok(db::Database& database, const QString& ruz, bool special, const QString& description, qint64* id)
{
    if (ruz.trimmed().isEmpty())
        return QCoreApplication::translate("ruz::RuzList", "Please write the RUZ you want to add.");
    db::Statement& known = database.cached(QStringLiteral("SELECT RUZ FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, ruz);
    const bool there = known.step();
    const QString listed = there ? known.textAt(0) : QString();
    known.reset();
    if (there)
        return QCoreApplication::translate("ruz::RuzList", "The RUZ %1 is already in the RUZ list.").arg(listed);

    const TableDef& table = *findTable(table::ruz);
    for (const auto& [column, text] :
         {std::pair{QStringLiteral("RUZ"), ruz}, std::pair{QStringLiteral("DESCR"), description}}) {
        const QString refusal = storedTextRefusal(table, table.columns[size_t(table.columnIndex(column))], text);
        if (!refusal.isEmpty())
            return refusal;
    }

    db::Transaction transaction(database);
    // Made before the row is added: the new DOK counts in conf or nconf, and
    // the QSOs LOG already holds for it in the status columns, the band and
    // mode tables and the score counters.
    ScoreShift scores(database, {ruz});
    // The status columns take their "*" from the table's defaults.
    db::Statement& add = database.cached(QStringLiteral("INSERT INTO RUZ (RUZ, DESCR, SPEC) VALUES (?, ?, ?)"));
    add.bindText(1, ruz).bindText(2, description).bindText(3, special ? specialMarker : QString()).run();
    add.reset();
    const qint64 newId = database.lastInsertId();
    settleDok(database, ruz);
    scores.apply();
    transaction.commit();
    if (id)
        *id = newId;
    return {};
}

}  // namespace ruz
