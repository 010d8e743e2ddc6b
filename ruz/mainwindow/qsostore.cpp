/*
 * Checks a QSO and writes it to the logbook. check() refuses incomplete input, and the writers
 * rely on a valid band and mode without testing them again. saveNew() and replace() each work in
 * one transaction: they read the RUZ row, update its status, write the LOG row and then a row in
 * the band table and in the mode table, both tied to the LOG row by its id. showSaved() then
 * brings the open tables up to date.
 */
#include "qsostore.h"

#include "data/dm.h"
#include "schema.h"
#include "vocabulary.h"

namespace ruz {

// toInt() gives 0 for text that is not a number; the year is handed on as text.
QString QsoInput::date() const
{
    return qsoDateText(day.toInt(), month.toInt(), year);
}

// An unknown band gives an empty code, not a failure. The ruz:: prefix is needed because the bare
// name would mean this method.
QString QsoInput::bandCode() const
{
    return ruz::bandCode(band).value_or(QString());
}

// What a save needs from the RUZ row, read before anything is changed. The three strings hold the
// statuses found in the columns named beside them, not the column names.
struct QsoStore::RuzRow {
    qint64 id = 0;
    QString cell;         // e.g. SSB14
    QString bandSummary;  // T14
    QString modeSummary;  // SSB
    bool special = false;
};

// Returns the first refusal together with the field it concerns; nullopt means that the QSO may be
// saved. The database is asked last, after the tests that need no query.
std::optional<SaveRefusal> QsoStore::check(const QsoInput& qso)
{
    using Field = SaveRefusal::Field;
    if (qso.call.isEmpty())
        return SaveRefusal{QStringLiteral("You need to write a valid callsign"), Field::Call};
    if (qso.ruz.isEmpty())
        return SaveRefusal{QStringLiteral("You need to write the RUZ"), Field::Ruz};
    // A beginning such as "2" gets through the band chooser; it names no band.
    if (!bandCode(qso.band))
        return SaveRefusal{QStringLiteral("You need to choose a valid Band"), Field::Band};
    if (!isMode(qso.mode))
        return SaveRefusal{QStringLiteral("You need to choose a valid Mode"), Field::Mode};
    if (qso.day.isEmpty() || qso.month.isEmpty() || qso.year.isEmpty())
        return SaveRefusal{QStringLiteral("You need to write a valid Date"), Field::Day};
    // Up to two characters pass the RUZ field without being a RUZ.
    db::Statement known = m_dm.database().prepare(QStringLiteral("SELECT 1 FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, qso.ruz);
    if (!known.step())
        return SaveRefusal{QStringLiteral("You need to write the RUZ"), Field::Ruz};
    return std::nullopt;
}

// SQL parameters cannot stand for column names, so these are built from band and mode, quoted and
// put into the text; only the RUZ is bound. SSB with the band code 14 reads SSB14, T14 and SSB. A
// missing RUZ throws, which takes a save out before its commit.
QsoStore::RuzRow QsoStore::readRuzRow(const QsoInput& qso)
{
    const QString code = qso.bandCode();
    const QString cell = bandModeColumn(qso.mode, code);
    const QString band = bandSummaryColumn(code);
    const QString mode = modeSummaryColumn(qso.mode);
    db::Statement read = m_dm.database().prepare(QStringLiteral("SELECT id, %1, %2, %3, SPEC FROM RUZ WHERE RUZ = ? COLLATE NOCASE")
                                                     .arg(quoteName(cell), quoteName(band), quoteName(mode)));
    read.bindText(1, qso.ruz);
    if (!read.step())
        throw db::DbError(db::DbError::Kind::NoCurrentRow, QStringLiteral("The RUZ %1 is not in the RUZ list.").arg(qso.ruz));
    return {read.intAt(0), read.textAt(1), read.textAt(2), read.textAt(3), read.textAt(4) == specialMarker};
}

QString QsoStore::cellStatus(const QsoInput& qso)
{
    return readRuzRow(qso).cell;
}

qint64 QsoStore::saveNew(const QsoInput& qso)
{
    db::Database& database = m_dm.database();
    const QString code = qso.bandCode();
    db::Transaction transaction(database);
    // Must be read before markConfirmed, which derives the new summaries from the old ones.
    const RuzRow ruz = readRuzRow(qso);

    markConfirmed(qso, ruz, true);

    // The band and mode rows store this id in num, so the LOG row has to be written first.
    const qint64 id = appendQso(qso, ruz);

    writeTableRow(bandTable(code), qso, ruz, id, false);
    writeTableRow(modeTable(qso.mode), qso, ruz, id, false);
    transaction.commit();
    return id;
}

// Overwrites the QSO with the same RUZ, band and mode. Passing false to markConfirmed leaves the
// cell and CONF of the RUZ as they are.
qint64 QsoStore::replace(const QsoInput& qso)
{
    db::Database& database = m_dm.database();
    const QString code = qso.bandCode();
    db::Transaction transaction(database);
    const RuzRow ruz = readRuzRow(qso);

    markConfirmed(qso, ruz, false);

    // The QSO the entry panel listed first for this RUZ, band and mode.
    db::Statement find = database.prepare(QStringLiteral(
        "SELECT id FROM LOG WHERE ruz = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE AND modo = ? COLLATE NOCASE "
        "ORDER BY ruz, id LIMIT 1"));
    find.bindText(1, qso.ruz).bindText(2, qso.band).bindText(3, qso.mode);
    qint64 id = 0;
    if (find.step()) {
        id = find.intAt(0);
        // spec is set only for a special RUZ and otherwise keeps its value. The literal 'C' and
        // 'S' take no parameter, so mhz is number 7 and id number 8.
        db::Statement update = database.prepare(QStringLiteral(
            "UPDATE LOG SET call = ?, loc = ?, data = ?, banda = ?, modo = ?, ruz = ?, conf = 'C', mhz = ? %1 WHERE id = ?")
                                                    .arg(ruz.special ? QStringLiteral(", spec = 'S'") : QString()));
        update.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
        update.bindText(5, qso.mode).bindText(6, qso.ruz).bindInt(7, code.toInt()).bindInt(8, id).run();
    } else {
        // No QSO to replace (the status came from elsewhere): keep the new one rather than lose it.
        id = appendQso(qso, ruz);
    }

    writeTableRow(bandTable(code), qso, ruz, id, true);
    writeTableRow(modeTable(qso.mode), qso, ruz, id, true);
    transaction.commit();
    return id;
}

void QsoStore::markConfirmed(const QsoInput& qso, const RuzRow& ruz, bool newOnCell)
{
    // The band and mode summaries become "C" unless accredited; a new QSO
    // also confirms its cell and the RUZ itself.
    const QString code = qso.bandCode();
    QString sql = QStringLiteral("UPDATE RUZ SET %1 = ?, %2 = ?")
                      .arg(quoteName(bandSummaryColumn(code)), quoteName(modeSummaryColumn(qso.mode)));
    if (newOnCell)
        sql += QStringLiteral(", %1 = 'C', CONF = 'C'").arg(quoteName(bandModeColumn(qso.mode, code)));
    db::Statement status = m_dm.database().prepare(sql + QStringLiteral(" WHERE id = ?"));
    status.bindText(1, statusAfterWrite(ruz.bandSummary, status::confirmed))
        .bindText(2, statusAfterWrite(ruz.modeSummary, status::confirmed))
        .bindInt(3, ruz.id)
        .run();
}

qint64 QsoStore::appendQso(const QsoInput& qso, const RuzRow& ruz)
{
    db::Database& database = m_dm.database();
    db::Statement insert = database.prepare(QStringLiteral(
        "INSERT INTO LOG (call, loc, data, banda, modo, ruz, conf, spec, mhz) VALUES (?, ?, ?, ?, ?, ?, 'C', ?, ?)"));
    insert.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
    insert.bindText(5, qso.mode).bindText(6, qso.ruz).bindText(7, ruz.special ? specialMarker : QString());
    insert.bindInt(8, qso.bandCode().toInt()).run();
    // Read directly after the insert, because a later insert on the same connection would change
    // it.
    return database.lastInsertId();
}

// Tries in turn: the matching row when replacing, a row the RUZ already has, a free placeholder
// row, and last a new row. The first that applies ends the method.
void QsoStore::writeTableRow(const QString& table, const QsoInput& qso, const RuzRow& ruz, qint64 qsoId, bool replacing)
{
    db::Database& database = m_dm.database();
    const QString name = quoteName(table);
    const QString columns = QStringLiteral("call = ?, loc = ?, data = ?, banda = ?, modo = ?, ruz = ?, conf = 'C', num = ?");
    // Binds parameters 1 to 7 for the three statements that write a row. They must keep this
    // column order with num as the seventh; further parameters start at 8.
    auto bindQso = [&](db::Statement& statement) {
        statement.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
        statement.bindText(5, qso.mode).bindText(6, qso.ruz).bindInt(7, qsoId);
    };

    if (replacing) {
        db::Statement find = database.prepare(QStringLiteral(
            "SELECT id FROM %1 WHERE ruz = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE AND modo = ? COLLATE NOCASE LIMIT 1")
                                                  .arg(name));
        find.bindText(1, qso.ruz).bindText(2, qso.band).bindText(3, qso.mode);
        if (find.step()) {
            db::Statement update = database.prepare(QStringLiteral("UPDATE %1 SET %2 %3 WHERE id = ?")
                                                        .arg(name, columns, ruz.special ? ", spec = 'S'" : ""));
            bindQso(update);
            update.bindInt(8, find.intAt(0)).run();
            return;
        }
    }

    // One row per RUZ: a RUZ the table holds already keeps its row (when
    // replacing, that row stands for a QSO in another band or mode).
    db::Statement held = database.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE ruz = ? COLLATE NOCASE").arg(name));
    // Example: in a band table, a RUZ first saved in SSB keeps that row when a CW QSO is added.
    held.bindText(1, qso.ruz);
    if (held.step())
        return;

    // A row with '*' as its RUZ is free and gets filled before the table grows.
    db::Statement placeholder = database.prepare(QStringLiteral("SELECT id FROM %1 WHERE ruz = '*' LIMIT 1").arg(name));
    if (placeholder.step()) {
        // The placeholder takes the RUZ's own special marker, never the one it kept.
        db::Statement update = database.prepare(QStringLiteral("UPDATE %1 SET %2, spec = ? WHERE id = ?").arg(name, columns));
        bindQso(update);
        update.bindText(8, ruz.special ? specialMarker : QString()).bindInt(9, placeholder.intAt(0)).run();
        return;
    }
    db::Statement insert = database.prepare(QStringLiteral(
        "INSERT INTO %1 (call, loc, data, banda, modo, ruz, conf, num, spec) VALUES (?, ?, ?, ?, ?, ?, 'C', ?, ?)")
                                                .arg(name));
    bindQso(insert);
    insert.bindText(8, ruz.special ? specialMarker : QString()).run();
}

// The saves run as SQL statements beside these table objects, which therefore have to be read
// again. The band and mode tables are switched to those of the saved QSO.
void QsoStore::showSaved(const QsoInput& qso)
{
    const QString code = qso.bandCode();
    m_dm.ruz.refresh();
    m_dm.log.setFiltered(true);
    m_dm.log.refresh();
    m_dm.logbanda.switchTable(bandTable(code));
    m_dm.logbanda.setFiltered(true);
    m_dm.logmodo.switchTable(modeTable(qso.mode));
}

}  // namespace ruz
