/*
 * Reads one QSO out of LOG, checks an edited one and carries the edit through every table that
 * repeats it: LOG itself, the band's table, the mode's table and the status columns of RUZ. The
 * saving methods check nothing themselves, so refusal has to return nullopt before saveInPlace or
 * move runs. In a band or mode table a RUZ has one row, tied by num to the LOG id of the QSO that
 * feeds it; most of the work is keeping that so. Once the writes are committed, showSaved brings
 * the open datasets up to date.
 */
#include "qsomodification.h"

#include "data/dm.h"
#include "qsodate.h"
#include "schema.h"
#include "vocabulary.h"

#include <QRegularExpression>

namespace ruz {

namespace {

// The order of these seven must match bindTableRow. Statements built on them number their further
// parameters from 8.
const QString tableRowColumns = QStringLiteral("call = ?, loc = ?, data = ?, banda = ?, modo = ?, ruz = ?, conf = ?");

// Fills parameters 1 to 7 for the updates of LOG and of the band and mode tables as well as for
// the insert, so all of them must name their columns in this order.
void bindTableRow(db::Statement& statement, const StoredQso& qso)
{
    statement.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
    statement.bindText(5, qso.mode).bindText(6, qso.ruz).bindText(7, qso.status);
}

// The id of the row of a band or mode table that the QSO feeds; 0 for none.
qint64 rowOfQso(db::Database& database, const QString& table, qint64 qsoId)
{
    // A table name cannot be a bound parameter, so it goes into the text, quoted.
    db::Statement find = database.prepare(QStringLiteral("SELECT id FROM %1 WHERE num = ? LIMIT 1").arg(quoteName(table)));
    find.bindInt(1, qsoId);
    return find.step() ? find.intAt(0) : 0;
}

// The id of the RUZ's row in a band or mode table other than except; 0 for none.
qint64 rowOfRuz(db::Database& database, const QString& table, const QString& ruz, qint64 except = 0)
{
    db::Statement find = database.prepare(
        QStringLiteral("SELECT id FROM %1 WHERE ruz = ? COLLATE NOCASE AND id <> ? LIMIT 1").arg(quoteName(table)));
    // Callers looking for a second row of the RUZ pass the row they hold as except; the default 0
    // stands for no row, as in the return value.
    find.bindText(1, ruz).bindInt(2, except);
    return find.step() ? find.intAt(0) : 0;
}

bool isOneOf(const QString& text, const QStringList& items)
{
    return std::any_of(items.begin(), items.end(), [&](const QString& item) { return item == text; });
}

}  // namespace

// Gives nullopt when LOG has no row with this id.
std::optional<StoredQso> StoredQso::read(Dm& dm, qint64 id)
{
    db::Statement read = dm.database().prepare(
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
    // The date is cut by position, skipping the separators at 2 and 5: "05/11/1998" gives "05",
    // "11" and "1998". A shorter text gives empty parts.
    const QString date = read.textAt(4);
    qso.day = date.mid(0, 2);
    qso.month = date.mid(3, 2);
    qso.year = date.mid(6, 4);
    qso.loc = read.textAt(5);
    qso.status = read.textAt(6);
    return qso;
}

// Returns the text for the first check that fails, in the order callsign, RUZ, band, mode, status,
// date. Nullopt, from the date check at the end, means the QSO may be saved.
std::optional<QString> QsoModification::refusal(const StoredQso& qso)
{
    if (qso.call.trimmed().isEmpty())
        return QStringLiteral("You need to write a valid callsign");
    db::Statement known = m_dm.database().prepare(QStringLiteral("SELECT 1 FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, qso.ruz);
    if (qso.ruz.isEmpty() || !known.step())
        return QStringLiteral("This RUZ does not exists or typing error");
    // The band's code later names its table and its RUZ columns, so a band without one must stop
    // here.
    if (!ruz::bandCode(qso.band))
        return QStringLiteral("The value %1 is not allowed!").arg(qso.band);
    if (!isMode(qso.mode))
        return QStringLiteral("The value %1 is not allowed!").arg(qso.mode);
    if (!isOneOf(qso.status, {status::notConfirmed, status::confirmed, status::accredited}))
        return QStringLiteral("The value %1 is not allowed!").arg(qso.status);
    return qsoDateRefusal(qso.day, qso.month, qso.year);
}

// For an edit that leaves band and mode as they were: the tables are found from the QSO's present
// values. One transaction holds all four writes, so LOG and its summaries change together.
void QsoModification::saveInPlace(const StoredQso& qso)
{
    db::Transaction transaction(m_dm.database());
    writeLog(qso);
    updateTableRow(bandTable(qso.bandCode()), qso);
    updateTableRow(modeTable(qso.mode), qso);
    writeStatus(qso);
    transaction.commit();
}

// The old band and mode must be those from before the edit, since qso carries only the new ones
// and the old tables could not be found from it.
void QsoModification::move(const StoredQso& qso, const QString& oldBand, const QString& oldMode)
{
    db::Transaction transaction(m_dm.database());
    writeLog(qso);
    // An old band without a code is used as it stands to name the table.
    const QString oldBandTable = bandTable(ruz::bandCode(oldBand).value_or(oldBand));
    const QString oldModeTable = modeTable(oldMode);
    for (const auto& [oldTable, newTable] : {std::pair{oldBandTable, bandTable(qso.bandCode())},
                                             std::pair{oldModeTable, modeTable(qso.mode)}}) {
        // If only the mode changed, the band pair names the same table twice and its row is
        // updated, while the mode pair leaves one table and enters another.
        if (oldTable.compare(newTable, Qt::CaseInsensitive) == 0) {
            updateTableRow(newTable, qso);  // the band stays where only the mode moved, and the other way round
        } else {
            leaveTable(oldTable, qso.id);
            enterTable(newTable, qso);
        }
    }
    writeStatus(qso);
    transaction.commit();
}

void QsoModification::writeLog(const StoredQso& qso)
{
    db::Statement update = m_dm.database().prepare(QStringLiteral(
        "UPDATE LOG SET call = ?, loc = ?, data = ?, banda = ?, modo = ?, ruz = ?, conf = ?, mhz = ? WHERE id = ?"));
    bindTableRow(update, qso);
    // Parameters 8 and 9 follow the seven that bindTableRow filled.
    update.bindInt(8, qso.bandCode().toInt()).bindInt(9, qso.id).run();
}

void QsoModification::updateTableRow(const QString& table, const StoredQso& qso)
{
    db::Database& database = m_dm.database();
    const qint64 row = rowOfQso(database, table, qso.id);
    if (row == 0)
        return;  // the table counts another QSO of the RUZ
    // Row itself is excepted, or an unchanged RUZ would find its own row and the row would be
    // given up.
    if (rowOfRuz(database, table, qso.ruz, row) != 0) {
        // The QSO now names a RUZ that has its own row here: one row per RUZ.
        leaveTable(table, qso.id);
        return;
    }
    db::Statement update = database.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(quoteName(table), tableRowColumns));
    bindTableRow(update, qso);
    update.bindInt(8, row).run();
}

// Does nothing if the table's row for this RUZ is fed by another QSO.
void QsoModification::leaveTable(const QString& table, qint64 qsoId)
{
    db::Database& database = m_dm.database();
    const qint64 row = rowOfQso(database, table, qsoId);
    if (row == 0)
        return;
    db::Statement others = database.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE id <> ? LIMIT 1").arg(quoteName(table)));
    others.bindInt(1, row);
    // Both statements take the row's id as their only parameter. The placeholder's num is NULL so
    // that no QSO finds it as its row, and its '*' is what enterTable looks for.
    const QString sql = others.step()
                            ? QStringLiteral("DELETE FROM %1 WHERE id = ?")
                            // A table is never without rows: its last one becomes the placeholder.
                            : QStringLiteral("UPDATE %1 SET call = NULL, loc = NULL, data = NULL, banda = NULL, modo = NULL, "
                                             "conf = NULL, num = NULL, ruz = '*' WHERE id = ?");
    database.prepare(sql.arg(quoteName(table))).bindInt(1, row).run();
}

void QsoModification::enterTable(const QString& table, const StoredQso& qso)
{
    db::Database& database = m_dm.database();
    if (rowOfRuz(database, table, qso.ruz) != 0)
        return;  // the RUZ keeps the row it has
    db::Statement special = database.prepare(QStringLiteral("SELECT SPEC FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    special.bindText(1, qso.ruz);
    // Any other SPEC, or a RUZ that is not found, leaves the marker empty.
    const QString marker = special.step() && special.textAt(0) == specialMarker ? specialMarker : QString();

    // The placeholder is filled before a row is inserted, so it does not remain beside real rows.
    db::Statement placeholder = database.prepare(QStringLiteral("SELECT id FROM %1 WHERE ruz = '*' LIMIT 1").arg(quoteName(table)));
    if (placeholder.step()) {
        // The placeholder takes the RUZ's own marker, never the one it kept.
        db::Statement update = database.prepare(
            QStringLiteral("UPDATE %1 SET %2, num = ?, spec = ? WHERE id = ?").arg(quoteName(table), tableRowColumns));
        bindTableRow(update, qso);
        update.bindInt(8, qso.id).bindText(9, marker).bindInt(10, placeholder.intAt(0)).run();
        return;
    }
    db::Statement insert = database.prepare(
        QStringLiteral("INSERT INTO %1 (call, loc, data, banda, modo, ruz, conf, num, spec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(quoteName(table)));
    bindTableRow(insert, qso);
    insert.bindInt(8, qso.id).bindText(9, marker).run();
}

void QsoModification::writeStatus(const StoredQso& qso)
{
    // The status letter goes to the band, band-and-mode and mode columns, never over an "A".
    QStringList columns;
    // The numbered ?1 lets one bound status serve all three columns. A column that is still NULL
    // fails the comparison with 'A' and so takes the new status.
    for (const QString& column : {bandSummaryColumn(qso.bandCode()), bandModeColumn(qso.mode, qso.bandCode()),
                                  modeSummaryColumn(qso.mode)})
        columns << QStringLiteral("%1 = CASE WHEN %1 = 'A' THEN %1 ELSE ?1 END").arg(quoteName(column));
    db::Statement update = m_dm.database().prepare(
        QStringLiteral("UPDATE RUZ SET %1 WHERE RUZ = ?2 COLLATE NOCASE").arg(columns.join(QStringLiteral(", "))));
    update.bindText(1, qso.status).bindText(2, qso.ruz).run();
}

namespace {

// A LOG column's value in a QSO as the window shows it; nullopt for a column it does not change.
std::optional<QString> logValue(const StoredQso& qso, const QString& column)
{
    // Names come from the dataset's order text, where blanks and letter case may vary.
    const QString name = column.trimmed().toLower();
    if (name == QLatin1String("call")) return qso.call;
    if (name == QLatin1String("ruz")) return qso.ruz;
    if (name == QLatin1String("banda")) return qso.band;
    if (name == QLatin1String("mhz")) return qso.bandCode();
    if (name == QLatin1String("modo")) return qso.mode;
    if (name == QLatin1String("data")) return qso.date();
    if (name == QLatin1String("loc")) return qso.loc;
    if (name == QLatin1String("conf")) return qso.status;
    return std::nullopt;
}

// Whether LOG keeps the changed row in the same place: no column of its
// order changed (text compares without letter case, as the logbook orders),
// and no filter can have let it in or out.
bool keepsItsPlace(const db::TableDataset& log, const StoredQso& before, const StoredQso& after)
{
    // Under a filter the edit may change whether the row belongs, so the whole set is read again;
    // a blank filter text counts as none.
    if (log.isFiltered() && !log.filterText().trimmed().isEmpty())
        return false;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& column : log.order().split(separators, Qt::SkipEmptyParts)) {
        const auto old = logValue(before, column);
        const auto now = logValue(after, column);
        // With the order "call,data", a new loc keeps the row's place and a new date does not;
        // "ab" turned into "AB" counts as unchanged.
        if (old && now && old->compare(*now, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

}  // namespace

// Call it after saving, with before as read ahead of the edit; the rows are read back from the
// database.
void QsoModification::showSaved(const StoredQso& before, const StoredQso& after)
{
    if (m_dm.log.isOpen()) {
        if (keepsItsPlace(m_dm.log, before, after))
            m_dm.log.reloadRow(after.id);
        else
            m_dm.log.refresh();
    }
    // These are read again in full, because a save can add or remove band and mode rows and
    // changes the status columns of RUZ.
    for (db::TableDataset* dataset : {&m_dm.logbanda, &m_dm.logmodo, &m_dm.ruz}) {
        if (dataset->isOpen())
            dataset->refresh();
    }
}

}  // namespace ruz
