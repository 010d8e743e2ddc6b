/*
 * Reads a stored QSO for editing, judges the edited values, writes them back, and deletes QSOs.
 * The expected path is StoredQso::read, then refusal, then save: save itself checks nothing. Both
 * save and deleteQso change LOG first and then hand the DOKs concerned to settleDoks inside the
 * same transaction, so the derived rows are worked out from the new state of LOG.
 */
#include "qsomodification.h"

#include "confirmations.h"
#include "db/database.h"
#include "derivedrule.h"
#include "qsodate.h"
#include "refresh.h"
#include "schema.h"
#include "vocabulary.h"

#include <QCoreApplication>

namespace ruz {

std::optional<StoredQso> StoredQso::read(db::Database& database, qint64 id)
{
    db::Statement read = database.prepare(
        QStringLiteral("SELECT call, ruz, banda, modo, data, loc, conf FROM LOG WHERE id = ?"));
    read.bindInt(1, id);
    if (!read.step())
        return std::nullopt;
    StoredQso qso;
    qso.id = id;
    qso.call = read.textAt(0);
    qso.ruz = read.textAt(1);
    qso.band = read.textAt(2);
    qso.mode = read.textAt(3);
    // A stored date too short to hold all parts leaves some empty, and refusal then asks for a
    // valid date.
    const QsoDateParts date = qsoDateParts(read.textAt(4));
    qso.day = date.day;
    qso.month = date.month;
    qso.year = date.year;
    qso.loc = read.textAt(5);
    qso.status = read.textAt(6);
    return qso;
}

StoredQso StoredQso::trimmed() const
{
    StoredQso qso = *this;
    // Assigns just the typed fields, so the id copied above stays. The qualified name matters:
    // plain trimmed() would call this method again without end.
    static_cast<QsoInput&>(qso) = QsoInput::trimmed();
    qso.status = status.trimmed();
    return qso;
}

std::optional<QString> QsoModification::refusal(const StoredQso& shown)
{
    const StoredQso qso = shown.trimmed();
    if (qso.call.isEmpty())
        return QCoreApplication::translate("ruz::QsoModification", "You need to write a valid callsign");
    db::Statement known = m_database.prepare(QStringLiteral("SELECT 1 FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, qso.ruz);
    // An empty RUZ is refused without running the query.
    if (qso.ruz.isEmpty() || !known.step())
        return QCoreApplication::translate("ruz::QsoModification", "This RUZ does not exists or typing error");
    if (!ruz::bandCode(qso.band))
        return QCoreApplication::translate("ruz::QsoModification", "The value %1 is not allowed!").arg(qso.band);
    if (!isLoggedMode(qso.mode))
        return QCoreApplication::translate("ruz::QsoModification", "The value %1 is not allowed!").arg(qso.mode);
    if (!isStatusLetter(qso.status))
        return QCoreApplication::translate("ruz::QsoModification", "The value %1 is not allowed!").arg(qso.status);
    return qsoDateRefusal(qso.day, qso.month, qso.year);
}

void QsoModification::save(const StoredQso& shown)
{
    const StoredQso qso = shown.trimmed();
    db::Database& database = m_database;
    db::Transaction transaction(database);
    // The RUZ it had: a QSO given to another RUZ leaves the old one's figures too.
    db::Statement before = database.prepare(QStringLiteral("SELECT ruz FROM LOG WHERE id = ?"));
    before.bindInt(1, qso.id);
    const QString oldRuz = before.step() ? before.textAt(0) : QString();
    before.reset();

    // SQLite numbers a plain ? one above the highest so far, so after ?7 the id is still 9.
    // Expressions see the row's old values: the CASE compares the old letter with the new one. A
    // letter changed from "*" to "C" adds byHand to confby and keeps the sources already there; an
    // unchanged letter leaves confby alone.
    db::Statement update = database.prepare(
        QStringLiteral("UPDATE LOG SET call = ?, loc = ?, data = ?, banda = ?, modo = ?, ruz = ?, conf = ?, mhz = ?, "
                       "confby = CASE WHEN conf = ?7 COLLATE NOCASE THEN confby ELSE confby | %1 END WHERE id = ?")
            .arg(int(byHand)));
    update.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
    update.bindText(5, qso.mode).bindText(6, qso.ruz).bindText(7, qso.status);
    update.bindInt(8, qso.bandCode().toInt()).bindInt(9, qso.id).run();

    QSet<QString> touched{qso.ruz};
    // Compared without case, so "a01" changed to "A01" does not list the same DOK twice.
    if (!oldRuz.isEmpty() && oldRuz.compare(qso.ruz, Qt::CaseInsensitive) != 0)
        touched << oldRuz;
    settleDoks(database, touched);
    transaction.commit();
}

DeletedQso deleteQso(db::Database& database, const QString& bandTable, qint64 bandRowId)
{
    db::Transaction transaction(database);
    // A table name cannot be bound as a value, so it goes into the text, quoted.
    db::Statement qso = database.prepare(
        QStringLiteral("SELECT LOG.id, LOG.modo, LOG.ruz FROM %1 JOIN LOG ON LOG.id = %1.num WHERE %1.id = ?")
            .arg(quoteName(bandTable)));
    qso.bindInt(1, bandRowId);
    if (!qso.step())
        return {};
    // Taken before the delete, after which the join would no longer find the row.
    const qint64 qsoId = qso.intAt(0);
    const DeletedQso deleted{true, qso.textAt(1)};
    const QString ruz = qso.textAt(2);
    // Ends the read of the band table before settleDoks changes its rows.
    qso.reset();

    db::Statement remove = database.prepare(QStringLiteral("DELETE FROM LOG WHERE id = ?"));
    remove.bindInt(1, qsoId).run();
    // The DOK's rows move to its next counting QSOs, or leave where it has none.
    settleDoks(database, {ruz});
    transaction.commit();
    return deleted;
}

}  // namespace ruz
