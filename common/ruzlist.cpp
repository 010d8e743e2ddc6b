#include "ruzlist.h"

#include "db/database.h"
#include "derivedrule.h"
#include "freshlogbook.h"
#include "refresh.h"
#include "schema.h"
#include "vocabulary.h"

#include <QCoreApplication>
#include <QSet>
#include <QRegularExpression>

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

bool isListedDok(db::Database& database, const QString& code)
{
    db::Statement& known = database.cached(QStringLiteral("SELECT 1 FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, code);
    const bool there = known.step();
    known.reset();
    return there;
}

QString mendedDok(const QString& typed, const std::function<bool(const QString&)>& listed)
{
    const QString upper = typed.trimmed().toUpper();
    if (upper.isEmpty() || listed(upper))
        return upper;
    QString mended = upper;
    mended.replace(u'Ø', u'0');
    // A district code: a letter, then two digits perhaps written as O, with
    // blanks or hyphens between them.
    QString compact = mended;
    compact.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    static const QRegularExpression districtShape(QStringLiteral("^[A-Z][0-9O]{2}$"));
    if (districtShape.match(compact).hasMatch()) {
        compact[1] = compact[1] == u'O' ? u'0' : compact[1];
        compact[2] = compact[2] == u'O' ? u'0' : compact[2];
        if (isDistrictDokCode(compact))
            mended = compact;
    }
    return mended != upper && listed(mended) ? mended : upper;
}

bool isIssuedDistrictDok(const QString& code)
{
    static const QSet<QString> codes = [] {
        QSet<QString> all;
        for (const DokRecord& dok : shippedDokList())
            all.insert(dok.code.toUpper());
        return all;
    }();
    return codes.contains(code.toUpper());
}

namespace {

// Why the RUZ cannot be added; empty when it can.
QString refusalToAdd(db::Database& database, const QString& ruz, const QString& description)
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
    return {};
}

// The row, its status columns "*" from the table's defaults, and the QSOs LOG
// already holds for it settled; the caller's ScoreShift counts it.
qint64 insertDok(db::Database& database, const NewDok& dok)
{
    db::Statement& add = database.cached(QStringLiteral("INSERT INTO RUZ (RUZ, DESCR, SPEC) VALUES (?, ?, ?)"));
    add.bindText(1, dok.ruz).bindText(2, dok.description).bindText(3, dok.special ? specialMarker : QString()).run();
    add.reset();
    const qint64 newId = database.lastInsertId();
    settleDok(database, dok.ruz);
    return newId;
}

}  // namespace

QString addDok(db::Database& database, const QString& ruz, bool special, const QString& description, qint64* id)
{
    if (const QString refusal = refusalToAdd(database, ruz, description); !refusal.isEmpty())
        return refusal;
    db::Transaction transaction(database);
    // Made before the row is added: the new DOK counts in conf or nconf, and
    // the QSOs LOG already holds for it in the status columns, the band and
    // mode tables and the score counters.
    ScoreShift scores(database, {ruz});
    const qint64 newId = insertDok(database, {ruz, special, description});
    scores.apply();
    transaction.commit();
    if (id)
        *id = newId;
    return {};
}

QString addDoks(db::Database& database, const QList<NewDok>& doks)
{
    db::Transaction transaction(database);
    QSet<QString> codes;
    for (const NewDok& dok : doks)
        codes.insert(dok.ruz);
    // One shift for all: the counters are written once, not once a DOK.
    ScoreShift scores(database, codes);
    for (const NewDok& dok : doks) {
        if (const QString refusal = refusalToAdd(database, dok.ruz, dok.description); !refusal.isEmpty())
            return refusal;  // rolled back with the transaction
        insertDok(database, dok);
    }
    scores.apply();
    transaction.commit();
    return {};
}

QString removeDok(db::Database& database, const QString& ruz)
{
    db::Statement& known = database.cached(QStringLiteral("SELECT RUZ FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, ruz.trimmed());
    const bool there = known.step();
    const QString listed = there ? known.textAt(0) : QString();
    known.reset();
    if (!there)
        return QCoreApplication::translate("ruz::RuzList", "The RUZ %1 is not in the RUZ list.").arg(ruz.trimmed());
    db::Statement& qsos = database.cached(QStringLiteral("SELECT count(*) FROM LOG WHERE ruz = ?"));
    qsos.bindText(1, listed);
    qsos.step();
    const qint64 count = qsos.intAt(0);
    qsos.reset();
    if (count > 0)
        return QCoreApplication::translate("ruz::RuzList",
                                           "The logbook holds %1 QSOs of the RUZ %2, so it stays in the RUZ list.")
            .arg(QString::number(count), listed);
    // Without QSOs the DOK is in no band or mode table; it leaves the count of
    // DOKs not worked (nconf).
    db::Transaction transaction(database);
    ScoreShift scores(database, {listed});
    for (const QString& sql :
         {QStringLiteral("DELETE FROM PERIODS WHERE RUZ = ?"), QStringLiteral("DELETE FROM RUZ WHERE RUZ = ?")}) {
        db::Statement& remove = database.cached(sql);
        remove.bindText(1, listed).run();
        remove.reset();
    }
    scores.apply();
    transaction.commit();
    return {};
}

}  // namespace ruz
