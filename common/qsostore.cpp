#include "qsostore.h"

#include "db/database.h"
#include "schema.h"
#include "vocabulary.h"

namespace ruz {

QString QsoInput::date() const
{
    return qsoDateText(day.toInt(), month.toInt(), year);
}

QString QsoInput::bandCode() const
{
    return ruz::bandCode(band).value_or(QString());
}

struct QsoStore::RuzRow {
    qint64 id = 0;
    QString cell;         // e.g. SSB14
    QString bandSummary;  // T14
    QString modeSummary;  // SSB
    bool special = false;
};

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
    db::Statement& known = m_database.cached(QStringLiteral("SELECT 1 FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, qso.ruz);
    if (!known.firstInt())
        return SaveRefusal{QStringLiteral("You need to write the RUZ"), Field::Ruz};
    return std::nullopt;
}

QsoStore::RuzRow QsoStore::readRuzRow(const QsoInput& qso)
{
    const QString code = qso.bandCode();
    const QString cell = bandModeColumn(qso.mode, code);
    const QString band = bandSummaryColumn(code);
    const QString mode = modeSummaryColumn(qso.mode);
    db::Statement& read = m_database.cached(QStringLiteral("SELECT id, %1, %2, %3, SPEC FROM RUZ WHERE RUZ = ? COLLATE NOCASE")
                                                     .arg(quoteName(cell), quoteName(band), quoteName(mode)));
    read.bindText(1, qso.ruz);
    if (!read.step())
        throw db::DbError(db::DbError::Kind::NoCurrentRow, QStringLiteral("The RUZ %1 is not in the RUZ list.").arg(qso.ruz));
    const RuzRow row{read.intAt(0), read.textAt(1), read.textAt(2), read.textAt(3), read.textAt(4) == specialMarker};
    read.reset();
    return row;
}

QString QsoStore::cellStatus(const QsoInput& qso)
{
    return readRuzRow(qso).cell;
}

qint64 QsoStore::saveNew(const QsoInput& qso)
{
    const QString code = qso.bandCode();
    db::Transaction transaction(m_database);
    const RuzRow ruz = readRuzRow(qso);

    markConfirmed(qso, ruz, true);

    const qint64 id = appendQso(qso, ruz, status::confirmed);

    writeTableRow(bandTable(code), qso, ruz, id, status::confirmed, false);
    writeTableRow(modeTable(qso.mode), qso, ruz, id, status::confirmed, false);
    transaction.commit();
    return id;
}

bool QsoStore::isSpecial(const QString& ruz)
{
    if (m_special.isEmpty()) {
        db::Statement rows = m_database.prepare(QStringLiteral("SELECT RUZ, SPEC FROM RUZ"));
        while (rows.step())
            m_special.insert(rows.textAt(0).toUpper(), rows.textAt(1) == specialMarker);
    }
    const auto found = m_special.constFind(ruz.toUpper());
    if (found == m_special.cend())
        throw db::DbError(db::DbError::Kind::NoCurrentRow, QStringLiteral("The RUZ %1 is not in the RUZ list.").arg(ruz));
    return *found;
}

QsoStore::TableRuzs& QsoStore::tableRuzs(const QString& table)
{
    auto found = m_tables.find(table);
    if (found == m_tables.end()) {
        found = m_tables.insert(table, {});
        db::Statement rows = m_database.prepare(QStringLiteral("SELECT ruz FROM %1").arg(quoteName(table)));
        while (rows.step()) {
            const QString ruz = rows.textAt(0);
            if (ruz == QLatin1String("*"))
                ++found->placeholders;
            else
                found->ruzs.insert(ruz.toUpper());
        }
    }
    return *found;
}

qint64 QsoStore::append(const QsoInput& qso, const QString& status)
{
    db::Transaction transaction(m_database);
    RuzRow ruz;
    if (m_writes == Writes::Many)
        ruz.special = isSpecial(qso.ruz);  // the statuses are left to the refresh: only the marker counts
    else
        ruz = readRuzRow(qso);
    const qint64 id = appendQso(qso, ruz, status);
    writeTableRow(bandTable(qso.bandCode()), qso, ruz, id, status, false);
    writeTableRow(modeTable(qso.mode), qso, ruz, id, status, false);
    transaction.commit();
    return id;
}

qint64 QsoStore::replace(const QsoInput& qso)
{
    const QString code = qso.bandCode();
    db::Transaction transaction(m_database);
    const RuzRow ruz = readRuzRow(qso);

    markConfirmed(qso, ruz, false);

    // The QSO the entry panel listed first for this RUZ, band and mode.
    db::Statement& find = m_database.cached(QStringLiteral(
        "SELECT id FROM LOG WHERE ruz = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE AND modo = ? COLLATE NOCASE "
        "ORDER BY ruz, id LIMIT 1"));
    find.bindText(1, qso.ruz).bindText(2, qso.band).bindText(3, qso.mode);
    qint64 id = 0;
    if (const auto found = find.firstInt()) {
        id = *found;
        db::Statement& update = m_database.cached(QStringLiteral(
            "UPDATE LOG SET call = ?, loc = ?, data = ?, banda = ?, modo = ?, ruz = ?, conf = 'C', mhz = ? %1 WHERE id = ?")
                                                    .arg(ruz.special ? QStringLiteral(", spec = 'S'") : QString()));
        update.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
        update.bindText(5, qso.mode).bindText(6, qso.ruz).bindInt(7, code.toInt()).bindInt(8, id).run();
    } else {
        // No QSO to replace (the status came from elsewhere): keep the new one rather than lose it.
        id = appendQso(qso, ruz, status::confirmed);
    }

    writeTableRow(bandTable(code), qso, ruz, id, status::confirmed, true);
    writeTableRow(modeTable(qso.mode), qso, ruz, id, status::confirmed, true);
    transaction.commit();
    return id;
}

void QsoStore::setStatus(qint64 id, const QString& status)
{
    db::Transaction transaction(m_database);
    db::Statement& read = m_database.cached(QStringLiteral("SELECT banda, modo FROM LOG WHERE id = ?"));
    read.bindInt(1, id);
    if (!read.step())
        throw db::DbError(db::DbError::Kind::NoCurrentRow, QStringLiteral("There is no QSO %1 in LOG.").arg(id));
    const QString code = bandCode(read.textAt(0)).value_or(QString());
    const QString mode = read.textAt(1).toUpper();
    read.reset();
    m_database.cached(QStringLiteral("UPDATE LOG SET conf = ? WHERE id = ?")).bindText(1, status).bindInt(2, id).run();
    for (const QString& table : {bandTable(code), modeTable(mode)}) {
        if (!findTable(table))
            continue;  // a band or mode that has no table
        db::Statement& update = m_database.cached(QStringLiteral("UPDATE %1 SET conf = ? WHERE num = ?").arg(quoteName(table)));
        update.bindText(1, status).bindInt(2, id).run();
    }
    transaction.commit();
}

bool QsoStore::laterUnconfirmed(qint64 id)
{
    db::Statement& later = m_database.cached(QStringLiteral(
        "SELECT 1 FROM LOG AS later, LOG AS this WHERE this.id = ? AND later.ruz = this.ruz COLLATE NOCASE "
        "AND later.banda = this.banda COLLATE NOCASE AND later.modo = this.modo COLLATE NOCASE "
        "AND later.id > this.id AND later.conf = '*' LIMIT 1"));
    later.bindInt(1, id);
    return later.firstInt().has_value();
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
    db::Statement& status = m_database.cached(sql + QStringLiteral(" WHERE id = ?"));
    status.bindText(1, statusAfterWrite(ruz.bandSummary, status::confirmed))
        .bindText(2, statusAfterWrite(ruz.modeSummary, status::confirmed))
        .bindInt(3, ruz.id)
        .run();
}

qint64 QsoStore::appendQso(const QsoInput& qso, const RuzRow& ruz, const QString& status)
{
    db::Statement& insert = m_database.cached(QStringLiteral(
        "INSERT INTO LOG (call, loc, data, banda, modo, ruz, conf, spec, mhz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
    insert.bindText(5, qso.mode).bindText(6, qso.ruz).bindText(7, status);
    insert.bindText(8, ruz.special ? specialMarker : QString()).bindInt(9, qso.bandCode().toInt()).run();
    return m_database.lastInsertId();
}

void QsoStore::writeTableRow(const QString& table, const QsoInput& qso, const RuzRow& ruz, qint64 qsoId,
                             const QString& status, bool replacing)
{
    const QString name = quoteName(table);
    static const QString columns = QStringLiteral("call = ?, loc = ?, data = ?, banda = ?, modo = ?, ruz = ?, num = ?, conf = ?");
    auto bindQso = [&](db::Statement& statement) {
        statement.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
        statement.bindText(5, qso.mode).bindText(6, qso.ruz).bindInt(7, qsoId).bindText(8, status);
    };

    if (replacing) {
        db::Statement& find = m_database.cached(QStringLiteral(
            "SELECT id FROM %1 WHERE ruz = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE AND modo = ? COLLATE NOCASE LIMIT 1")
                                                  .arg(name));
        find.bindText(1, qso.ruz).bindText(2, qso.band).bindText(3, qso.mode);
        if (const auto found = find.firstInt()) {
            db::Statement& update = m_database.cached(QStringLiteral("UPDATE %1 SET %2 %3 WHERE id = ?")
                                                        .arg(name, columns, ruz.special ? ", spec = 'S'" : ""));
            bindQso(update);
            update.bindInt(9, *found).run();
            return;
        }
    }

    // One row per RUZ: a RUZ the table holds already keeps its row (when
    // replacing, that row stands for a QSO in another band or mode).
    TableRuzs* known = m_writes == Writes::Many ? &tableRuzs(table) : nullptr;
    if (known) {
        if (known->ruzs.contains(qso.ruz.toUpper()))
            return;
        known->ruzs.insert(qso.ruz.toUpper());
    } else {
        db::Statement& held = m_database.cached(QStringLiteral("SELECT 1 FROM %1 WHERE ruz = ? COLLATE NOCASE").arg(name));
        held.bindText(1, qso.ruz);
        if (held.firstInt())
            return;
    }

    std::optional<qint64> found;
    if (!known || known->placeholders > 0) {
        db::Statement& placeholder = m_database.cached(QStringLiteral("SELECT id FROM %1 WHERE ruz = '*' LIMIT 1").arg(name));
        found = placeholder.firstInt();
        if (known && found)
            --known->placeholders;
    }
    if (found) {
        // The placeholder takes the RUZ's own special marker, never the one it kept.
        db::Statement& update = m_database.cached(QStringLiteral("UPDATE %1 SET %2, spec = ? WHERE id = ?").arg(name, columns));
        bindQso(update);
        update.bindText(9, ruz.special ? specialMarker : QString()).bindInt(10, *found).run();
        return;
    }
    db::Statement& insert = m_database.cached(QStringLiteral(
        "INSERT INTO %1 (call, loc, data, banda, modo, ruz, num, conf, spec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                                .arg(name));
    bindQso(insert);
    insert.bindText(9, ruz.special ? specialMarker : QString()).run();
}

}  // namespace ruz
