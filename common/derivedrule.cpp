#include "derivedrule.h"

#include "db/database.h"
#include "schema.h"
#include "vocabulary.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace ruz {

namespace {

// Gives -1 for a name the list lacks. The positions later index fixed arrays without a check, so
// the names built from bands and modes have to be in the schema's lists.
int positionOf(const QStringList& list, const QString& name)
{
    return int(list.indexOf(name));
}

// Folds just the two letters that have a lower case among the statuses; '*' passes through
// unchanged.
char upperLetter(char letter)
{
    return letter == 'c' ? 'C' : letter == 'a' ? 'A' : letter;
}

QString letterText(char letter)
{
    // The letters of the rule made once: a settle writes 78 of them per DOK.
    static const QString star = QStringLiteral("*"), confirmed = QStringLiteral("C"), accredited = QStringLiteral("A");
    switch (letter) {
    case '*': return star;
    case 'C': return confirmed;
    case 'A': return accredited;
    default: return QString(QLatin1Char(letter));
    }
}

}  // namespace

std::optional<QsoReach> reachOf(const QString& band, const QString& mode)
{
    const auto code = bandCode(band);
    const QString upperMode = mode.toUpper();
    if (!code || !isLoggedMode(upperMode))
        return std::nullopt;
    const QStringList& counted = countedStatusColumns();
    const QStringList& tables = bandAndModeTables();
    if (isBandOnlyMode(upperMode))
        return QsoReach{positionOf(counted, bandSummaryColumn(*code)), QsoReach::nowhere, QsoReach::nowhere,
                        positionOf(tables, bandTable(*code)), QsoReach::nowhere};
    return QsoReach{positionOf(counted, bandSummaryColumn(*code)),
                    positionOf(counted, bandModeColumn(upperMode, *code)),
                    positionOf(counted, modeSummaryColumn(upperMode)), positionOf(tables, bandTable(*code)),
                    positionOf(tables, modeTable(upperMode))};
}

// A letter that statusRank does not know has a negative rank and so confirms nothing either.
bool confirmsDok(char letter)
{
    return statusRank(letter) > 0;
}

const QStringList& confirmingLetters()
{
    static const QStringList letters{status::confirmed, status::accredited};
    return letters;
}

// Two of the arrays have no initialiser in the class and are filled here. An untouched standing
// reads as a DOK without QSOs, and derivedDifferences uses one in just that way.
DokStanding::DokStanding()
{
    m_columns.fill('*');
    m_countingLetters.fill('*');
}

void DokStanding::add(qint64 qsoId, const QsoReach& reach, char letter, qint64 qsos)
{
    const int rank = statusRank(letter);
    if (rank < 0)
        return;
    letter = upperLetter(letter);
    m_qsos += qsos;
    m_confirmed = m_confirmed || confirmsDok(letter);
    for (const int column : {reach.bandSummary, reach.bandMode, reach.modeSummary})
        if (column != QsoReach::nowhere)
            m_columns[size_t(column)] = higherStatus(m_columns[size_t(column)], letter);
    for (const int table : {reach.bandTable, reach.modeTable}) {
        if (table == QsoReach::nowhere)
            continue;
        const qint64 counting = m_counting[size_t(table)];
        const int countingRank = statusRank(m_countingLetters[size_t(table)]);
        // The highest letter counts; among equals the first in LOG's order.
        if (counting == 0 || rank > countingRank || (rank == countingRank && qsoId < counting)) {
            m_counting[size_t(table)] = qsoId;
            m_countingLetters[size_t(table)] = letter;
        }
    }
}

namespace {

// Where a QSO of this band and mode text counts, worked out once per pair of
// texts: a million QSOs pass here, and their texts are looked at in place.
class ReachByText {
public:
    const std::optional<QsoReach>& of(const QByteArray& band, const QByteArray& mode)
    {
        auto ofBand = m_reach.find(band);
        if (ofBand == m_reach.end())  // a copy: the key outlives the row
            ofBand = m_reach.insert(QByteArray(band.constData(), band.size()), {});
        auto reach = ofBand->constFind(mode);
        if (reach == ofBand->cend())
            reach = ofBand->insert(QByteArray(mode.constData(), mode.size()),
                                   reachOf(QString::fromUtf8(band), QString::fromUtf8(mode)));
        return *reach;
    }

private:
    QHash<QByteArray, QHash<QByteArray, std::optional<QsoReach>>> m_reach;
};

char writtenLetter(const QByteArray& letter)
{
    return letter.size() == 1 ? letter.at(0) : '\0';
}

// The DOK of a RUZ text, found by the text in upper case (ASCII, as the
// database folds it) and made when it is new.
DokStanding& dokOf(LogTally& tally, const QByteArray& ruz)
{
    auto dok = tally.doks.find(ruz);
    if (dok == tally.doks.end()) {
        const QByteArray upper = QByteArray(ruz.constData(), ruz.size()).toUpper();
        dok = tally.doks.find(upper);
        if (dok == tally.doks.end())
            dok = tally.doks.insert(upper, {});
    }
    return *dok;
}

// Every QSO on its own, in id order: the way that names each strange QSO in
// LOG's order.
LogTally tallyQsoByQso(db::Database& database, const std::function<void(qint64)>& progress,
                       const std::function<void(const StrangeQso&)>& onStrange)
{
    LogTally tally;
    ReachByText reachByText;
    db::Statement qsos = database.prepare(QStringLiteral("SELECT id, ruz, banda, modo, conf FROM LOG ORDER BY id"));
    while (qsos.step()) {
        if (++tally.qsos % 4096 == 0 && progress)
            progress(tally.qsos);
        const QByteArray band = qsos.bytesAt(2);
        const QByteArray mode = qsos.bytesAt(3);
        const std::optional<QsoReach>& reach = reachByText.of(band, mode);
        const QByteArray letter = qsos.bytesAt(4);
        const char written = writtenLetter(letter);
        if (!reach || statusRank(written) < 0) {
            if (onStrange) {
                QString what;
                if (!bandCode(QString::fromUtf8(band)))
                    what = QStringLiteral("has the band \"%1\", which is no band").arg(QString::fromUtf8(band));
                else if (!reach)
                    what = QStringLiteral("has the mode \"%1\", which is no mode").arg(QString::fromUtf8(mode));
                else
                    what = QStringLiteral("has the status \"%1\", which is no status letter")
                               .arg(QString::fromUtf8(letter));
                onStrange({qsos.intAt(0), qsos.textAt(1), what});
            }
            continue;
        }
        dokOf(tally, qsos.bytesAt(1)).add(qsos.intAt(0), *reach, written);
    }
    if (progress)
        progress(tally.qsos);
    return tally;
}

}  // namespace

LogTally tallyLog(db::Database& database, const std::function<void(qint64)>& progress,
                  const std::function<void(const StrangeQso&)>& onStrange)
{
    // The QSOs alike in DOK, band, mode and letter (as the database compares
    // them, without regard to case) count alike, the first of them where a
    // table takes one: so LOG is read as those groups, in the order of the
    // index (ruz, banda, modo, conf), which holds the ids too. The rule sees
    // the same QSOs as one by one, a DOK looked up once per run of its groups.
    LogTally tally;
    ReachByText reachByText;
    db::Statement groups = database.prepare(
        QStringLiteral("SELECT ruz, banda, modo, conf, min(id), count(*) FROM LOG GROUP BY ruz, banda, modo, conf"));
    QByteArray runRuz;
    DokStanding* run = nullptr;
    qint64 reported = 0;
    while (groups.step()) {
        const qint64 count = groups.intAt(5);
        tally.qsos += count;
        if (progress && tally.qsos - reported >= 4096)
            progress(reported = tally.qsos);
        const std::optional<QsoReach>& reach = reachByText.of(groups.bytesAt(1), groups.bytesAt(2));
        const char written = writtenLetter(groups.bytesAt(3));
        if (!reach || statusRank(written) < 0) {
            if (onStrange)  // rare: read again QSO by QSO, so that each is named in LOG's order
                return tallyQsoByQso(database, progress, onStrange);
            continue;
        }
        const QByteArray ruz = groups.bytesAt(0);
        if (!run || ruz != runRuz) {
            run = &dokOf(tally, ruz);  // no DOK is added while a run lasts: the pointer holds
            runRuz = QByteArray(ruz.constData(), ruz.size());
        }
        run->add(groups.intAt(4), *reach, written, count);
    }
    if (progress)
        progress(tally.qsos);
    return tally;
}

// ------------------------------------------------------------------ settle

namespace {

// A QSO's columns as LOG and the band and mode tables both keep them.
struct QsoColumns {
    QString ruz, call, loc, data, banda, modo, conf, spec;
    qint64 num = 0;
    // Takes in num as well, so a row with equal texts that belongs to another QSO still counts as
    // different. Texts are compared with their letter case.
    bool operator==(const QsoColumns&) const = default;
};

// The order is shared with the fields in readColumns and the parameters in bindColumns; a change
// here has to be made in both.
const QString qsoColumnList = QStringLiteral("ruz, call, loc, data, banda, modo, conf, spec");

QsoColumns readColumns(db::Statement& row, int first)
{
    QsoColumns columns;
    QString* fields[] = {&columns.ruz,   &columns.call, &columns.loc,  &columns.data,
                         &columns.banda, &columns.modo, &columns.conf, &columns.spec};
    for (int i = 0; i < 8; ++i)
        *fields[i] = row.textAt(first + i);
    return columns;
}

// Fills parameters 1 to 9, num being the last. The UPDATE has a tenth, the row's id, which its
// caller binds.
void bindColumns(db::Statement& statement, const QsoColumns& columns)
{
    statement.bindText(1, columns.ruz).bindText(2, columns.call).bindText(3, columns.loc).bindText(4, columns.data);
    statement.bindText(5, columns.banda).bindText(6, columns.modo).bindText(7, columns.conf).bindText(8, columns.spec);
    statement.bindInt(9, columns.num);
}

// A DOK's row in a band or mode table, as the table holds it.
struct TableRow {
    qint64 id = 0;
    QsoColumns columns;
};

// The QSO's columns as a table row copies them; DbError when LOG has no such QSO.
QsoColumns countingColumns(db::Database& database, qint64 counting)
{
    db::Statement& qso = database.cached(QStringLiteral("SELECT %1 FROM LOG WHERE id = ?").arg(qsoColumnList));
    qso.bindInt(1, counting);
    if (!qso.step()) {
        qso.reset();
        throw db::DbError(db::DbError::Kind::NoCurrentRow, QStringLiteral("There is no QSO %1 in LOG.").arg(counting));
    }
    QsoColumns wanted = readColumns(qso, 0);
    wanted.num = counting;
    qso.reset();
    return wanted;
}

// The statements that read and put a band or mode table's rows, their texts made once.
struct TableSql {
    QString current, highest, others, deleteRow, makePlaceholder, placeholder, update, insert;
};

const TableSql& tableSql(const QString& table)
{
    static const QHash<QString, TableSql> texts = [] {
        QHash<QString, TableSql> all;
        for (const QString& each : bandAndModeTables()) {
            const QString name = quoteName(each);
            all.insert(
                each,
                {QStringLiteral("SELECT id, num, %1 FROM %2 WHERE ruz = ? COLLATE NOCASE").arg(qsoColumnList, name),
                 QStringLiteral("SELECT ifnull(max(id), 0) FROM %1").arg(name),
                 QStringLiteral("SELECT 1 FROM %1 WHERE id <> ? LIMIT 1").arg(name),
                 QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(name),
                 QStringLiteral("UPDATE %1 SET ruz = '*', call = NULL, loc = NULL, data = NULL, banda = NULL, "
                                "modo = NULL, conf = NULL, num = NULL WHERE id = ?")
                     .arg(name),
                 QStringLiteral("SELECT id FROM %1 WHERE ruz = '*' LIMIT 1").arg(name),
                 QStringLiteral("UPDATE %1 SET ruz = ?, call = ?, loc = ?, data = ?, banda = ?, modo = ?, "
                                "conf = ?, spec = ?, num = ? WHERE id = ?")
                     .arg(name),
                 QStringLiteral("INSERT INTO %1 (%2, num) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(name, qsoColumnList)});
        }
        return all;
    }();
    return *texts.constFind(table);
}

// The DOK's row in a band or mode table (held, when it has one) made to stand
// for its counting QSO there (wanted), or taken out when it has none.
void putTableRow(db::Database& database, const TableSql& sql, const std::optional<TableRow>& held,
                 const std::optional<QsoColumns>& wanted)
{
    if (!wanted) {
        if (!held)
            return;
        // A table is never without rows: its last one becomes the placeholder (its marker stays).
        db::Statement& others = database.cached(sql.others);
        others.bindInt(1, held->id);
        database.cached(others.firstInt() ? sql.deleteRow : sql.makePlaceholder).bindInt(1, held->id).run();
        return;
    }
    if (held && held->columns == *wanted)
        return;
    std::optional<qint64> rowId = held ? std::optional(held->id) : std::nullopt;
    if (!rowId)  // a placeholder is reused: it takes the QSO's own marker, never the one it kept
        rowId = database.cached(sql.placeholder).firstInt();
    if (rowId) {
        db::Statement& update = database.cached(sql.update);
        bindColumns(update, *wanted);
        update.bindInt(10, *rowId).run();
    } else {
        db::Statement& insert = database.cached(sql.insert);
        bindColumns(insert, *wanted);
        insert.run();
    }
}

// The DOK's row in a band or mode table, when it has one.
std::optional<TableRow> heldRow(db::Database& database, const TableSql& sql, const QString& ruz)
{
    db::Statement& current = database.cached(sql.current);
    current.bindText(1, ruz);
    std::optional<TableRow> held;
    if (current.step()) {
        held = TableRow{current.intAt(0), readColumns(current, 2)};
        held->columns.num = current.intAt(1);
    }
    current.reset();
    return held;
}

// The DOK's row in a band or mode table made to stand for its counting QSO
// there, or taken out when it has none.
void settleTableRow(db::Database& database, const QString& table, const QString& ruz, qint64 counting)
{
    const TableSql& sql = tableSql(table);
    putTableRow(database, sql, heldRow(database, sql, ruz),
                counting == 0 ? std::nullopt : std::optional(countingColumns(database, counting)));
}

// The DOK's status columns and CONF as RUZ keeps them; a DOK the RUZ list lacks has none.
void writeStatusColumns(db::Database& database, const QString& ruz, const std::array<char, countedColumnCount>& columns,
                        bool confirmed)
{
    static const QString writeSql = [] {
        QStringList assignments;
        for (const QString& column : statusColumns())
            assignments << quoteName(column) + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE RUZ SET %1 WHERE RUZ = ? COLLATE NOCASE")
            .arg(assignments.join(QStringLiteral(", ")));
    }();
    db::Statement& write = database.cached(writeSql);
    for (int column = 0; column < countedColumnCount; ++column)
        write.bindText(column + 1, letterText(columns[size_t(column)]));
    write.bindText(countedColumnCount + 1, confirmed ? status::confirmed : status::notConfirmed);
    write.bindText(countedColumnCount + 2, ruz);
    write.run();
}

}  // namespace

void settleDok(db::Database& database, const QString& ruz)
{
    db::Transaction transaction(database);
    std::array<char, countedColumnCount> columns;
    columns.fill('*');
    bool confirmed = false;

    // A band-and-mode cell of the DOK with its highest letter and the first
    // of its QSOs with that letter.
    struct Cell {
        QsoReach reach;
        char letter;
        qint64 first;
    };
    std::vector<Cell> cells;

    // Band by band, the DOK's modes there one at a time (a skip through the
    // index (ruz, banda, modo, conf), which holds the ids after them), and
    // each one's highest letter by one look-up in it: "A" sorts before "C"
    // there, and "*" before both. Each look-up's first entry is the first QSO
    // of its letter, so the counting QSOs come with the letters.
    db::Statement& nextMode = database.cached(QStringLiteral(
        "SELECT modo, conf, id FROM LOG WHERE ruz = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE "
        "AND modo > coalesce(?, '') COLLATE NOCASE ORDER BY modo COLLATE NOCASE, conf COLLATE NOCASE, id LIMIT 1"));
    db::Statement& cell = database.cached(QStringLiteral(
        "SELECT conf, id FROM LOG WHERE ruz = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE AND modo = ? COLLATE NOCASE "
        "AND conf > '*' COLLATE NOCASE ORDER BY conf COLLATE NOCASE, id LIMIT 1"));
    db::Statement& firstUnconfirmed = database.cached(QStringLiteral(
        "SELECT id FROM LOG WHERE ruz = ? COLLATE NOCASE AND banda = ? COLLATE NOCASE AND modo = ? COLLATE NOCASE "
        "AND conf = '*' ORDER BY id LIMIT 1"));
    for (const Band& band : bandsAscending()) {
        QString after;  // empty (bound as NULL): before every mode
        for (;;) {
            nextMode.bindText(1, ruz).bindText(2, band.text).bindText(3, after);
            const bool found = nextMode.step();
            after = found ? nextMode.textAt(0) : QString();
            const bool startsUnconfirmed = found && nextMode.bytesAt(1) == "*";
            qint64 first = found ? nextMode.intAt(2) : 0;
            nextMode.reset();
            if (!found)
                break;
            const auto reach = reachOf(band.text, after);
            if (!reach)
                continue;  // a mode none of ours counts nowhere
            cell.bindText(1, ruz).bindText(2, band.text).bindText(3, after);
            char letter = '*';
            if (cell.step()) {
                const QByteArray highest = cell.bytesAt(0);
                letter = highest.size() == 1 && statusRank(highest.at(0)) > 0 ? upperLetter(highest.at(0)) : '*';
                if (letter != '*')
                    first = cell.intAt(1);
            }
            cell.reset();
            if (letter == '*' && !startsUnconfirmed) {  // a letter none of ours sorts before "*"
                firstUnconfirmed.bindText(1, ruz).bindText(2, band.text).bindText(3, after);
                first = firstUnconfirmed.firstInt().value_or(0);
            }
            cells.push_back({*reach, letter, first});
            if (letter == '*')
                continue;
            confirmed = true;
            for (const int column : {reach->bandSummary, reach->bandMode, reach->modeSummary})
                if (column != QsoReach::nowhere)
                    columns[size_t(column)] = higherStatus(columns[size_t(column)], letter);
        }
    }

    writeStatusColumns(database, ruz, columns, confirmed);

    // The counting QSO of each table: the first with the summary's letter
    // (the first unconfirmed one when the summary is "*") among its cells.
    std::array<qint64, derivedTableCount> counting{};
    for (const Cell& each : cells)
        for (const auto& [table, summary] :
             {std::pair{each.reach.bandTable, each.reach.bandSummary}, {each.reach.modeTable, each.reach.modeSummary}})
            if (table != QsoReach::nowhere && each.first != 0 && each.letter == columns[size_t(summary)]
                && (counting[size_t(table)] == 0 || each.first < counting[size_t(table)]))
                counting[size_t(table)] = each.first;
    const QStringList& tables = bandAndModeTables();
    for (const Band& band : bandsAscending())
        settleTableRow(database, bandTable(band.code), ruz, counting[size_t(positionOf(tables, bandTable(band.code)))]);
    for (const QString& mode : modes())
        settleTableRow(database, modeTable(mode), ruz, counting[size_t(positionOf(tables, modeTable(mode)))]);
    transaction.commit();
}

void settleDoksTogether(db::Database& database, const QSet<QString>& ruzs, const std::function<void()>& perDok)
{
    db::Transaction transaction(database);
    QStringList doks;  // each once, however many letter cases it was given in
    QSet<QByteArray> seen;
    for (const QString& ruz : ruzs) {
        const QByteArray key = ruz.toUtf8().toUpper();
        if (!seen.contains(key)) {
            seen.insert(key);
            doks << ruz;
        }
    }
    // A few DOKs one by one: settleDok's look-ups are fewer than a busy DOK's QSOs.
    constexpr qsizetype fewDoks = 16;
    if (doks.size() < fewDoks) {
        for (const QString& ruz : std::as_const(doks)) {
            if (perDok)
                perDok();
            settleDok(database, ruz);
        }
        transaction.commit();
        return;
    }
    // Each DOK's QSOs as the groups the tally reads (tallyLog), from the
    // index (ruz, banda, modo, conf) alone: one statement per DOK, whatever
    // its cells.
    ReachByText reachByText;
    std::vector<DokStanding> standings(size_t(doks.size()));
    db::Statement& groups = database.cached(
        QStringLiteral("SELECT banda, modo, conf, min(id), count(*) FROM LOG WHERE ruz = ? COLLATE NOCASE "
                       "GROUP BY banda, modo, conf"));
    for (qsizetype dok = 0; dok < doks.size(); ++dok) {
        if (perDok)
            perDok();
        DokStanding& standing = standings[size_t(dok)];
        groups.bindText(1, doks[dok]);
        while (groups.step()) {
            const std::optional<QsoReach>& reach = reachByText.of(groups.bytesAt(0), groups.bytesAt(1));
            const char written = writtenLetter(groups.bytesAt(2));
            if (reach && statusRank(written) >= 0)  // a band, mode or letter none of ours counts nowhere
                standing.add(groups.intAt(3), *reach, written, groups.intAt(4));
        }
        groups.reset();
        std::array<char, countedColumnCount> columns;
        for (int column = 0; column < countedColumnCount; ++column)
            columns[size_t(column)] = standing.column(column);
        writeStatusColumns(database, doks[dok], columns, standing.conf() == 'C');
    }

    // Table by table: its rows read once, each DOK's row then put as settleDok puts it.
    const QStringList& tables = bandAndModeTables();
    QHash<qint64, QsoColumns> countingQsos;  // a QSO often counts in its band's table and its mode's
    for (int position = 0; position < tables.size(); ++position) {
        const QString& table = tables[position];
        const QString name = quoteName(table);
        const TableSql& sql = tableSql(table);
        // The table read whole when the DOKs are many beside its rows, else each DOK's row looked up.
        const bool readWhole = qint64(doks.size()) * 4 >= database.cached(sql.highest).firstInt().value_or(0);
        QHash<QByteArray, TableRow> held;  // by the RUZ in upper case, as the database folds it
        if (readWhole) {
            db::Statement rows = database.prepare(
                QStringLiteral("SELECT id, num, %1 FROM %2").arg(qsoColumnList, name));
            while (rows.step()) {
                TableRow row{rows.intAt(0), readColumns(rows, 2)};
                row.columns.num = rows.intAt(1);
                held.insert(row.columns.ruz.toUtf8().toUpper(), row);
            }
        }
        for (qsizetype dok = 0; dok < doks.size(); ++dok) {
            std::optional<TableRow> row;
            if (!readWhole)
                row = heldRow(database, sql, doks[dok]);
            else if (const auto found = held.constFind(doks[dok].toUtf8().toUpper()); found != held.cend())
                row = *found;
            const qint64 counting = standings[size_t(dok)].countingQso(position);
            std::optional<QsoColumns> wanted;
            if (counting != 0) {
                auto known = countingQsos.find(counting);
                if (known == countingQsos.end())
                    known = countingQsos.insert(counting, countingColumns(database, counting));
                wanted = *known;
            }
            putTableRow(database, sql, row, wanted);
        }
    }
    transaction.commit();
}

// ------------------------------------------------------------------- check

namespace {

// Counts every difference but keeps the text of the first m_shown: 25 calls with a limit of 20
// leave 20 texts and a count of 25.
class DifferenceList {
public:
    explicit DifferenceList(int shown) : m_shown(shown) {}
    void add(const QString& text)
    {
        if (m_result.first.size() < m_shown)
            m_result.first << text;
        ++m_result.count;
    }
    DerivedDifferences result() const { return m_result; }

private:
    int m_shown;
    DerivedDifferences m_result;
};

}  // namespace

DerivedDifferences derivedDifferences(db::Database& database, int shown, LogTally* tallyOut)
{
    DifferenceList differences(shown);
    const LogTally tally = tallyLog(database, {}, [&](const StrangeQso& qso) {
        differences.add(QStringLiteral("The QSO %1 with RUZ %2 %3; it counts nowhere.")
                            .arg(QString::number(qso.id), qso.ruz, qso.what));
    });
    const DokStanding none;

    const QStringList& columns = statusColumns();
    QStringList quoted;
    for (const QString& column : columns)
        quoted << quoteName(column);
    db::Statement ruzRows = database.prepare(
        QStringLiteral("SELECT RUZ, %1 FROM RUZ ORDER BY RUZ, id").arg(quoted.join(QStringLiteral(", "))));
    while (ruzRows.step()) {
        const QString ruz = ruzRows.textAt(0);
        const auto found = tally.doks.constFind(ruz.toUpper().toUtf8());
        const DokStanding& standing = found == tally.doks.cend() ? none : *found;
        QStringList wrong;
        for (int column = 0; column < columns.size(); ++column) {
            const QString held = ruzRows.textAt(column + 1);
            const char wanted = column < countedColumnCount ? standing.column(column) : standing.conf();
            if (held != letterText(wanted))
                wrong << QStringLiteral("%1 holds \"%2\" where its QSOs give \"%3\"")
                             .arg(columns[column], held, letterText(wanted));
        }
        if (wrong.size() > 3)
            wrong = wrong.mid(0, 3) << QStringLiteral("%1 more columns").arg(wrong.size() - 3);
        if (!wrong.isEmpty())
            differences.add(QStringLiteral("RUZ %1: %2.").arg(ruz, wrong.join(QStringLiteral("; "))));
    }

    const QStringList& tables = bandAndModeTables();
    for (int table = 0; table < derivedTableCount; ++table) {
        const QString name = quoteName(tables[table]);
        QSet<QByteArray> seen;
        db::Statement rows = database.prepare(
            QStringLiteral(
                "SELECT t.ruz, t.num, l.id IS NOT NULL AND t.ruz IS l.ruz AND t.call IS l.call AND t.loc IS l.loc "
                "AND t.data IS l.data AND t.banda IS l.banda AND t.modo IS l.modo AND t.conf IS l.conf "
                "AND t.spec IS l.spec FROM %1 AS t LEFT JOIN LOG AS l ON l.id = t.num ORDER BY t.ruz, t.id")
                .arg(name));
        while (rows.step()) {
            const QString ruz = rows.textAt(0);
            if (ruz == QLatin1String("*"))
                continue;  // the placeholder
            const QByteArray key = ruz.toUpper().toUtf8();
            seen.insert(key);
            const auto found = tally.doks.constFind(key);
            const qint64 counting = found == tally.doks.cend() ? 0 : found->countingQso(table);
            if (counting == 0)
                differences.add(QStringLiteral("%1 holds %2, which has no QSO there.").arg(tables[table], ruz));
            else if (rows.intAt(1) != counting)
                differences.add(
                    QStringLiteral("%1 holds QSO %2 for %3, where QSO %4 counts.")
                        .arg(tables[table], QString::number(rows.intAt(1)), ruz, QString::number(counting)));
            else if (rows.intAt(2) == 0)
                differences.add(QStringLiteral("%1's row for %2 differs from its QSO %3 in LOG.")
                                    .arg(tables[table], ruz, QString::number(counting)));
        }
        QList<QByteArray> missing;
        for (auto dok = tally.doks.cbegin(); dok != tally.doks.cend(); ++dok)
            if (dok->countingQso(table) != 0 && !seen.contains(dok.key()))
                missing << dok.key();
        std::sort(missing.begin(), missing.end());
        for (const QByteArray& ruz : missing)
            differences.add(
                QStringLiteral("%1 lacks %2, whose QSO %3 counts there.")
                    .arg(tables[table], QString::fromUtf8(ruz), QString::number(tally.doks[ruz].countingQso(table))));
    }
    if (tallyOut)
        *tallyOut = tally;
    return differences.result();
}

}  // namespace ruz
