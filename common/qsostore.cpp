/*
 * Checks typed QSOs and writes them to LOG, keeping the derived status columns and table rows in
 * step. The writing methods share a pattern: open a transaction, look up the DOK, write the LOG
 * row, settle the DOK, commit. With Writes::Many, append, setStatus and correctDok just collect
 * the DOKs in m_touched, and the caller must end with settleTouched, or the derived data stays
 * behind LOG. saveNew and replace settle at once in either mode. decideLettersAgain uses the
 * collecting way to change many letters in one go.
 */
#include "qsostore.h"

#include "db/database.h"
#include "derivedrule.h"
#include "qsodate.h"
#include "refresh.h"
#include "schema.h"
#include "vocabulary.h"

#include <QCoreApplication>

namespace ruz {

QsoInput QsoInput::trimmed() const
{
    // The values go in by position, and all are text: two swapped here would still compile.
    return {call.trimmed(), ruz.trimmed(),   band.trimmed(), mode.trimmed(),
            day.trimmed(),  month.trimmed(), year.trimmed(), loc.trimmed()};
}

QString QsoInput::date() const
{
    // Text that is no number becomes 0 through toInt, so the parts should have been checked
    // before.
    return qsoDateText(day.toInt(), month.toInt(), year);
}

QDate QsoInput::calendarDate() const
{
    // A day that does not exist, such as 31/04/2009, gives an invalid QDate.
    return QDate(year.toInt(), month.toInt(), day.toInt());
}

QString QsoInput::bandCode() const
{
    // The qualified name is needed, as this method hides the free function. An unknown band gives
    // an empty text, which the writers' toInt would turn into 0.
    return ruz::bandCode(band).value_or(QString());
}

// Returns the first fault found, with the field it belongs to. The checks that need no database
// come first.
std::optional<SaveRefusal> QsoStore::check(const QsoInput& typed)
{
    const QsoInput qso = typed.trimmed();
    using Field = SaveRefusal::Field;
    if (qso.call.isEmpty())
        return SaveRefusal{QCoreApplication::translate("ruz::QsoStore", "You need to write a valid callsign"),
                           Field::Call};
    if (qso.ruz.isEmpty())
        return SaveRefusal{QCoreApplication::translate("ruz::QsoStore", "You need to write the RUZ"), Field::Ruz};
    // A beginning such as "2" gets through the band chooser; it names no band.
    if (!bandCode(qso.band))
        return SaveRefusal{QCoreApplication::translate("ruz::QsoStore", "You need to choose a valid Band"),
                           Field::Band};
    if (!isLoggedMode(qso.mode))
        return SaveRefusal{QCoreApplication::translate("ruz::QsoStore", "You need to choose a valid Mode"),
                           Field::Mode};
    // Looks for missing parts, not for impossible dates; a gap in any of the three points to the
    // day field.
    if (qso.day.isEmpty() || qso.month.isEmpty() || qso.year.isEmpty())
        return SaveRefusal{QCoreApplication::translate("ruz::QsoStore", "You need to write a valid Date"), Field::Day};
    // Up to two characters pass the RUZ field without being a RUZ.
    db::Statement& known = m_database.cached(QStringLiteral("SELECT 1 FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, qso.ruz);
    if (!known.firstInt())
        return SaveRefusal{QCoreApplication::translate("ruz::QsoStore", "You need to write the RUZ"), Field::Ruz};
    return std::nullopt;
}

QsoStore::RuzRow QsoStore::readRuzRow(const QString& ruz)
{
    db::Statement& read = m_database.cached(QStringLiteral("SELECT id, SPEC FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    read.bindText(1, ruz);
    if (!read.step())
        throw db::DbError(db::DbError::Kind::NoCurrentRow,
                          QCoreApplication::translate("ruz::QsoStore", "The RUZ %1 is not in the RUZ list.").arg(ruz));
    // Copied out before the reset, because the cached statement is used again by later calls.
    const RuzRow row{read.intAt(0), read.textAt(1) == specialMarker};
    read.reset();
    return row;
}

QString QsoStore::cellStatus(const QsoInput& typed)
{
    const QsoInput qso = typed.trimmed();
    // A band-only mode has no cell of its own: the band's summary speaks for it.
    const QString cell = isBandOnlyMode(qso.mode) ? bandSummaryColumn(qso.bandCode())
                                                  : bandModeColumn(qso.mode, qso.bandCode());
    // A column name cannot be bound, so it is part of the text, and each cell asked for has a
    // statement text of its own.
    db::Statement& read = m_database.cached(
        QStringLiteral("SELECT %1 FROM RUZ WHERE RUZ = ? COLLATE NOCASE").arg(quoteName(cell)));
    read.bindText(1, qso.ruz);
    if (!read.step())
        throw db::DbError(
            db::DbError::Kind::NoCurrentRow,
            QCoreApplication::translate("ruz::QsoStore", "The RUZ %1 is not in the RUZ list.").arg(qso.ruz));
    const QString status = read.textAt(0);
    read.reset();
    return status;
}

qint64 QsoStore::saveNew(const QsoInput& typed)
{
    const QsoInput qso = typed.trimmed();
    db::Transaction transaction(m_database);
    // readRuzRow throws for an unknown RUZ before anything is written.
    const qint64 id = appendQso(qso, readRuzRow(qso.ruz).special, status::confirmed, byHand);
    settleDoks(m_database, {qso.ruz});
    transaction.commit();
    return id;
}

bool QsoStore::isSpecial(const QString& ruz)
{
    // The whole RUZ list is read once, so that many records do not cost a query each. An empty map
    // means not read yet. Keys are upper case, so "a01" finds "A01".
    if (m_special.isEmpty()) {
        db::Statement rows = m_database.prepare(QStringLiteral("SELECT RUZ, SPEC FROM RUZ"));
        while (rows.step())
            m_special.insert(rows.textAt(0).toUpper(), rows.textAt(1) == specialMarker);
    }
    const auto found = m_special.constFind(upperOf(ruz));
    if (found == m_special.cend())
        throw db::DbError(db::DbError::Kind::NoCurrentRow,
                          QCoreApplication::translate("ruz::QsoStore", "The RUZ %1 is not in the RUZ list.").arg(ruz));
    return *found;
}

// Remembers the upper-case form of each spelling met. The reference points into m_upperOf: use it
// before the next call, whose insert may move the entry.
const QString& QsoStore::upperOf(const QString& ruz)
{
    auto upper = m_upperOf.constFind(ruz);
    if (upper == m_upperOf.cend())
        upper = m_upperOf.insert(ruz, ruz.toUpper());
    return *upper;
}

// Call it after the LOG row is written and inside the caller's transaction: when not collecting,
// it settles from LOG at once. The collected names are in upper case, so two spellings of a DOK
// count once.
void QsoStore::touched(const QString& ruz)
{
    if (m_writes == Writes::Many)
        m_touched.insert(upperOf(ruz));
    else
        settleDoks(m_database, {ruz});
}

void QsoStore::settleTouched(const std::function<void()>& perDok, const std::optional<QDateTime>& refreshedAt)
{
    db::Transaction transaction(m_database);
    // Built before the DOKs are settled and applied after, so the order of these calls matters.
    ScoreShift scores(m_database, m_touched);
    settleDoksTogether(m_database, m_touched, perDok);
    scores.apply(refreshedAt);
    transaction.commit();
    // Cleared after the commit: if anything above throws, the set still names the DOKs to settle.
    m_touched.clear();
}

void QsoStore::dokAdded(const QString& ruz, bool special)
{
    // Adding to a map not read yet would make it look complete, and isSpecial would then throw for
    // every other DOK.
    if (!m_special.isEmpty())  // else read with the rest when first needed
        m_special.insert(ruz.toUpper(), special);
}

qint64 QsoStore::append(const QsoInput& typed, const QString& status, ConfirmationSources confirmedBy)
{
    const QsoInput qso = typed.trimmed();
    db::Transaction transaction(m_database);
    // The map answers while collecting, a query otherwise. Both throw for an unknown RUZ before
    // the insert.
    const bool special = m_writes == Writes::Many ? isSpecial(qso.ruz) : readRuzRow(qso.ruz).special;
    const qint64 id = appendQso(qso, special, status, confirmedBy);
    touched(qso.ruz);
    transaction.commit();
    return id;
}

std::optional<ReplacedQso> QsoStore::qsoToReplace(const QsoInput& typed)
{
    const QsoInput qso = typed.trimmed();
    // A QSO in a band-only mode never takes the place of another.
    if (isBandOnlyMode(qso.mode))
        return std::nullopt;
    // The QSO that confirms the RUZ on this band and mode: the first in LOG's order.
    db::Statement& find = m_database.cached(QStringLiteral(
        "SELECT id, call, data, banda, modo FROM LOG WHERE ruz = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE "
        "AND modo = ? COLLATE NOCASE AND conf = 'C' COLLATE NOCASE ORDER BY id LIMIT 1"));
    find.bindText(1, qso.ruz).bindText(2, qso.band).bindText(3, qso.mode);
    std::optional<ReplacedQso> found;
    if (find.step())
        found = ReplacedQso{find.intAt(0), find.textAt(1), find.textAt(2), find.textAt(3), find.textAt(4)};
    find.reset();
    return found;
}

qint64 QsoStore::replace(const QsoInput& typed)
{
    const QsoInput qso = typed.trimmed();
    db::Transaction transaction(m_database);
    const RuzRow ruz = readRuzRow(qso.ruz);

    qint64 id = 0;
    if (const auto found = qsoToReplace(qso)) {
        // The row is overwritten in place, so the new QSO takes over the id and with it the place
        // in LOG's order. confby is set to byHand alone: the sources that confirmed the old QSO
        // say nothing about the new one.
        id = found->id;
        db::Statement& update = m_database.cached(
            QStringLiteral(
                "UPDATE LOG SET call = ?, loc = ?, data = ?, banda = ?, modo = ?, ruz = ?, conf = 'C', mhz = ?, spec = ?, "
                "confby = %1 WHERE id = ?")
                .arg(int(byHand)));
        update.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
        update.bindText(5, qso.mode).bindText(6, qso.ruz).bindInt(7, qso.bandCode().toInt());
        update.bindText(8, ruz.special ? specialMarker : QString()).bindInt(9, id).run();
    } else {
        // No QSO confirms the cell (its letter was typed by hand): keep the new one rather than lose it.
        id = appendQso(qso, ruz.special, status::confirmed, byHand);
    }
    // The replaced QSO was found by this same RUZ, so no other DOK loses a QSO.
    settleDoks(m_database, {qso.ruz});
    transaction.commit();
    return id;
}

QString QsoStore::dokOfQso(qint64 id)
{
    db::Statement& read = m_database.cached(QStringLiteral("SELECT ruz FROM LOG WHERE id = ?"));
    read.bindInt(1, id);
    // Throwing here keeps setStatus and correctDok from updating no row unnoticed.
    if (!read.step())
        throw db::DbError(db::DbError::Kind::NoCurrentRow,
                          QCoreApplication::translate("ruz::QsoStore", "There is no QSO %1 in LOG.").arg(id));
    const QString ruz = read.textAt(0);
    read.reset();
    return ruz;
}

void QsoStore::setStatus(qint64 id, const QString& status, std::optional<ConfirmationSources> confirmedBy)
{
    db::Transaction transaction(m_database);
    const QString ruz = dokOfQso(id);
    // Without confirmedBy the sources in confby stay as they are and the letter alone changes.
    if (confirmedBy)
        m_database.cached(QStringLiteral("UPDATE LOG SET conf = ?, confby = ? WHERE id = ?"))
            .bindText(1, status)
            .bindInt(2, *confirmedBy)
            .bindInt(3, id)
            .run();
    else
        m_database.cached(QStringLiteral("UPDATE LOG SET conf = ? WHERE id = ?"))
            .bindText(1, status)
            .bindInt(2, id)
            .run();
    touched(ruz);
    transaction.commit();
}

void QsoStore::correctDok(qint64 id, const QString& typedRuz, const QString& status, ConfirmationSources confirmedBy)
{
    const QString ruz = typedRuz.trimmed();
    db::Transaction transaction(m_database);
    // Read before the update overwrites it: the DOK that loses the QSO must be settled as well as
    // the one that gains it.
    const QString before = dokOfQso(id);
    const bool special = m_writes == Writes::Many ? isSpecial(ruz) : readRuzRow(ruz).special;
    m_database.cached(QStringLiteral("UPDATE LOG SET ruz = ?, spec = ?, conf = ?, confby = ? WHERE id = ?"))
        .bindText(1, ruz)
        .bindText(2, special ? specialMarker : QString())
        .bindText(3, status)
        .bindInt(4, confirmedBy)
        .bindInt(5, id)
        .run();
    if (m_writes == Writes::Many) {
        touched(before);
        touched(ruz);
    } else {
        settleDoks(m_database, {before, ruz});
    }
    transaction.commit();
}

// The bare insert: qso must be trimmed already, and the caller holds the transaction and settles
// the DOK.
qint64 QsoStore::appendQso(const QsoInput& qso, bool special, const QString& status, ConfirmationSources confirmedBy)
{
    db::Statement& insert = m_database.cached(
        QStringLiteral("INSERT INTO LOG (call, loc, data, banda, modo, ruz, conf, spec, mhz, confby) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
    insert.bindText(5, qso.mode).bindText(6, qso.ruz).bindText(7, status);
    insert.bindText(8, special ? specialMarker : QString()).bindInt(9, qso.bandCode().toInt());
    insert.bindInt(10, confirmedBy).run();
    // Read straight after the insert, before settling can add rows to other tables and change the
    // last id.
    return m_database.lastInsertId();
}

qint64 decideLettersAgain(db::Database& database, ConfirmationSources counted)
{
    // setStatus and settleTouched open their own transactions inside this one, so all letters and
    // what derives from them are stored together or not at all.
    db::Transaction transaction(database);
    QsoStore store(database, QsoStore::Writes::Many);
    QList<std::pair<qint64, QString>> changes;
    {
        // QSOs with no source noted are passed over and keep their letter. The changes are
        // collected first and the block ends the query, so LOG is not updated while it is being
        // read.
        db::Statement rows = database.prepare(QStringLiteral("SELECT id, conf, confby FROM LOG WHERE confby <> 0"));
        while (rows.step()) {
            const QString letter = rows.textAt(1);
            const auto decided = decidedLetter(letter, ConfirmationSources(rows.intAt(2)), counted);
            // No decision leaves the letter alone, and so does one that differs in case only, such
            // as "c" and "C".
            if (decided && decided->compare(letter, Qt::CaseInsensitive) != 0)
                changes.append({rows.intAt(0), *decided});
        }
    }
    // confby is not passed, so the sources survive and the letters can be decided again with
    // another choice of counted.
    for (const auto& [id, letter] : changes)
        store.setStatus(id, letter);
    if (!changes.isEmpty())
        store.settleTouched();
    transaction.commit();
    return changes.size();
}

}  // namespace ruz
