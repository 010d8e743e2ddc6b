/*
 * Presents one table as an ordered, filtered list of row ids with a cursor and a buffer for the
 * row being edited or appended. open() checks the order and the filter, then reads a first batch
 * of ids; the whole list is read once a position, a count or a search needs it, and row values are
 * fetched by id and cached. Moving, reordering and filtering store a pending edit first. After a
 * write the list is corrected in place instead of being queried again. A cursor equal to the
 * number of loaded ids means that there is no current row.
 */
#include "tabledataset.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace ruz::db {

namespace {

constexpr size_t rowCacheLimit = 4096;
// The position index has an entry for every number up to the largest id, gaps included, so a few
// rows with huge ids would cost as much as a full table. From this id on, positions are searched
// for instead.
constexpr qint64 densePositionIndexLimit = 64 * 1024 * 1024;

// Both separators may be mixed and empty parts are dropped: "ruz; banda,," gives ruz and banda.
QStringList splitColumnList(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList names;
    for (const QString& part : text.split(separators))
        if (!part.trimmed().isEmpty())
            names << part.trimmed();
    return names;
}

// A quoted default loses its outer quotes, so '14' becomes the text 14, while a bare 14 becomes a
// number. No default gives null.
QVariant defaultOf(const Column& column)
{
    const QString& value = column.defaultValue;
    if (value.isEmpty())
        return {};
    if (value.startsWith('\''))
        return value.mid(1, value.size() - 2);
    return value.toLongLong();
}

}  // namespace

// -------------------------------------------------------------------- Field

QString Field::name() const
{
    return m_dataset->table().columns[size_t(m_column)].name;
}

// Read anew at each call, so a Field that is kept follows the cursor and the edit buffer.
QVariant Field::value() const
{
    return m_dataset->currentValue(m_column);
}

// Empty text counts as no value, in line with setBufferValue, which turns it into null.
bool Field::isNull() const
{
    const QVariant v = value();
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString Field::asText() const
{
    const QVariant v = value();
    return v.isNull() ? QString() : v.toString();
}

// No value reads as 0, and text that spells a number is converted: "14" gives 14, "abc" throws.
qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 number = v.toLongLong(&ok);
    if (!ok)
        throw DbError(DbError::Kind::BadValue,
                      QStringLiteral("%1 holds \"%2\", which is not a number.").arg(name(), v.toString()));
    return number;
}

// Text that does not fit the stored format gives an invalid QDateTime, not an error.
QDateTime Field::asDateTime() const
{
    const QString text = asText();
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, storedDateTimeFormat);
}

bool Field::asBool() const
{
    return asInteger() != 0;
}

void Field::setValue(const QVariant& value) const
{
    m_dataset->setBufferValue(m_column, value);
}

void Field::setText(const QString& text) const
{
    setValue(text);
}

void Field::setInteger(qint64 value) const
{
    setValue(value);
}

// An invalid time is passed on as empty text, which the buffer keeps as null.
void Field::setDateTime(const QDateTime& value) const
{
    setValue(value.isValid() ? value.toString(storedDateTimeFormat) : QString());
}

void Field::setBool(bool value) const
{
    setValue(value ? 1 : 0);
}

// ------------------------------------------------------------- TableDataset

TableDataset::TableDataset(const QString& tableName, QObject* parent) : QObject(parent), m_tableName(tableName) {}

TableDataset::~TableDataset() = default;

// Closing drops an edit that was not posted, along with the ids and rows read from the old
// database. Setting the same database again leaves the dataset open.
void TableDataset::setDatabase(Database* database)
{
    if (database == m_database)
        return;
    close();
    m_database = database;
}

// The order and filter texts stay as they are and are checked against the new table by the next
// open().
void TableDataset::setTableName(const QString& name)
{
    if (isOpen())
        throw DbError(DbError::Kind::WrongState,
                      QStringLiteral("The table of %1 cannot change while it is open.").arg(m_tableName));
    m_tableName = name;
    m_table = nullptr;
}

// close() leaves m_table set, so the columns can still be asked for afterwards; setTableName
// clears it.
const TableDef& TableDataset::table() const
{
    if (!m_table)
        throw DbError(DbError::Kind::WrongState, QStringLiteral("The dataset of %1 is not open.").arg(m_tableName));
    return *m_table;
}

void TableDataset::open()
{
    if (isOpen())
        return;
    if (!m_database)
        throw DbError(DbError::Kind::WrongState,
                      QStringLiteral("%1 cannot be opened: the logbook is not open.").arg(m_tableName));
    // table() takes a set m_table as its sign that it may answer, so the checks below put it back
    // to null before they throw.
    m_table = findTable(m_tableName);
    if (!m_table)
        throw DbError(DbError::Kind::UnknownTable, QStringLiteral("The logbook has no table %1.").arg(m_tableName));
    // Order and filter were checked against no table yet: check them now.
    m_orderColumns.clear();
    for (const QString& name : splitColumnList(m_order)) {
        const int index = m_table->columnIndex(name);
        if (index < 0) {
            const TableDef* table = m_table;
            m_table = nullptr;
            throw DbError(
                DbError::Kind::UnknownColumn,
                QStringLiteral("%1 cannot be ordered by %2: there is no such column.").arg(table->name, name));
        }
        // Kept as the table spells it, so that setOrder compares like with like.
        m_orderColumns << m_table->columns[size_t(index)].name;
    }
    try {
        m_condition = compileFilter(m_filterText, *m_table);
    } catch (const DbError&) {
        m_table = nullptr;
        throw;
    }
    query();
    // On an empty table position 0 already equals the number of ids, which reads as the end.
    m_position = 0;
    setState(State::Browse);
    emit rowsChanged();
    emit currentChanged(m_position);
}

void TableDataset::close()
{
    m_keptOrder.reset();
    if (!isOpen())
        return;
    m_buffer.clear();
    m_bufferChanged.clear();
    forgetRows();
    // An empty list marked complete lets count() answer 0 after closing without a query.
    m_complete = true;
    m_ids.clear();
    // clear() alone would hold on to the memory of a long list.
    m_ids.shrink_to_fit();
    m_position = 0;
    setState(State::Closed);
    emit rowsChanged();
    emit currentChanged(m_position);
}

void TableDataset::switchTable(const QString& name)
{
    close();
    setTableName(name);
    open();
}

void TableDataset::refresh()
{
    requireOpen();
    ensureBrowse();
    const int oldPosition = m_position;
    // Taken before query() replaces the ids; 0 stands for no current row.
    const qint64 currentRow = atEnd() ? 0 : currentId();
    query();
    // Mostly the row is still where it was; only otherwise is it looked for.
    int found = -1;
    // Comparing at the old position first spares reading the whole list and building the index,
    // which positionOfId would do.
    if (currentRow && ensureLoaded(oldPosition) && m_ids[size_t(oldPosition)] == currentRow)
        found = oldPosition;
    else if (currentRow)
        found = positionOfId(currentRow);
    // Matters when the cursor stood past the last row: with 5000 rows and a batch of 200, the
    // position 5000 would otherwise be cut to 200, which is a row.
    ensureLoaded(oldPosition);
    m_position = found >= 0 ? found : std::min(oldPosition, loadedCount());
    emit rowsChanged();
    emit currentChanged(m_position);
}

// Drops the cached values alone. The row keeps its place in the list even if its new values would
// sort or filter differently.
void TableDataset::reloadRow(qint64 id)
{
    requireOpen();
    m_rowCache.erase(id);
    emit rowsChanged();
    emit currentChanged(m_position);
}

// Remembers one other order, the one just left. Going back and forth between two orders that were
// both read whole needs no query until something is written or the filter changes.
void TableDataset::setOrder(const QString& columns)
{
    if (!isOpen()) {
        m_order = columns;
        return;
    }
    ensureBrowse();
    // Gathered aside, so that an unknown name throws while the old order is still in force.
    QStringList checked;
    for (const QString& name : splitColumnList(columns)) {
        const int index = m_table->columnIndex(name);
        if (index < 0)
            throw DbError(
                DbError::Kind::UnknownColumn,
                QStringLiteral("%1 cannot be ordered by %2: there is no such column.").arg(m_table->name, name));
        checked << m_table->columns[size_t(index)].name;
    }
    m_order = columns;
    if (checked == m_orderColumns) {
        refresh();
        return;
    }
    // The rows read whole in the order left are kept; those kept of the
    // order taken now serve again when nothing was written since.
    std::optional<KeptOrder> kept = std::move(m_keptOrder);
    m_keptOrder.reset();
    // An unfinished list is not kept, since it could not answer for the rows beyond its batch.
    if (m_complete)
        m_keptOrder = KeptOrder{m_orderColumns, m_filtered,     m_filterText,        m_idsStamp,
                                m_ids,          m_positionOfId, m_positionIndexValid};
    m_orderColumns = checked;
    if (!kept || kept->orderColumns != checked || kept->filtered != m_filtered || kept->filterText != m_filterText
        || kept->stamp != m_database->writeStamp()) {
        refresh();
        return;
    }
    // Must be read while m_ids still has the order being left, as m_position points into that one.
    const qint64 currentRow = atEnd() ? 0 : currentId();
    // m_rowCache stays: its values are found by id, whatever the order.
    m_ids = std::move(kept->ids);
    m_complete = true;
    m_idsStamp = kept->stamp;
    m_positionOfId = std::move(kept->positionOfId);
    m_positionIndexValid = kept->positionIndexValid;
    const int found = currentRow ? positionOfId(currentRow) : -1;
    m_position = found >= 0 ? found : std::min(m_position, loadedCount());
    emit rowsChanged();
    emit currentChanged(m_position);
}

// While filtering is off, the text is checked and stored but the rows stay as they are until
// setFiltered turns it on.
void TableDataset::setFilterText(const QString& text)
{
    if (!isOpen()) {
        m_filterText = text;
        return;
    }
    ensureBrowse();
    SqlCondition condition = compileFilter(text, *m_table);  // throws before anything changes
    m_filterText = text;
    m_condition = std::move(condition);
    if (m_filtered) {
        query();
        m_position = 0;
        emit rowsChanged();
        emit currentChanged(m_position);
    }
}

void TableDataset::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    if (isOpen()) {
        ensureBrowse();
        query();
        m_position = 0;
        emit rowsChanged();
        emit currentChanged(m_position);
    }
}

SqlCondition TableDataset::activeCondition() const
{
    return m_filtered ? m_condition : SqlCondition{};
}

// The closing id leaves no two rows equal in order. The binary search in sortedPosition and the
// comparison of beginnings in loadRest both rely on that.
QString TableDataset::orderSql() const
{
    QStringList terms;
    for (const QString& name : m_orderColumns)
        terms << quoteName(name);
    terms << QStringLiteral("id");  // ties keep a fixed order
    return terms.join(", ");
}

QString TableDataset::selectColumnsSql() const
{
    QStringList names;
    for (const Column& column : m_table->columns)
        names << quoteName(column.name);
    return names.join(", ");
}

// A limit of 0 reads all ids.
std::vector<qint64> TableDataset::readIds(int limit)
{
    const SqlCondition condition = activeCondition();
    QString sql = QStringLiteral("SELECT id FROM %1").arg(quoteName(m_table->name));
    if (!condition.sql.isEmpty())
        sql += " WHERE " + condition.sql;
    sql += " ORDER BY " + orderSql();
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    Statement& statement = m_database->cached(sql);
    for (int i = 0; i < condition.values.size(); ++i)
        statement.bind(i + 1, condition.values[i]);
    std::vector<qint64> ids;
    while (statement.step())
        ids.push_back(statement.intAt(0));
    statement.reset();  // no read of the file stays open
    return ids;
}

void TableDataset::query()
{
    forgetRows();
    // One more than the batch tells whether there is more.
    m_ids = readIds(m_batch + 1);
    // With a batch of 200, a result of 201 ids means there are more and the extra one is dropped;
    // 200 or fewer are the whole list. The stamp is taken for a whole list only, because only such
    // a list can be kept by setOrder.
    m_complete = int(m_ids.size()) <= m_batch;
    if (!m_complete)
        m_ids.pop_back();
    else
        m_idsStamp = m_database->writeStamp();
}

// Reads the list again from its start instead of continuing it, then compares the beginning with
// what was loaded. If that part is unchanged, the cached rows stay valid for their positions and
// the new ones are merely announced.
void TableDataset::loadRest()
{
    if (m_complete)
        return;
    std::vector<qint64> all = readIds(0);
    m_idsStamp = m_database->writeStamp();
    const int first = loadedCount();
    // The size is compared first, or std::equal could run past the end of a shorter new list.
    const bool sameStart = all.size() >= m_ids.size() && std::equal(m_ids.begin(), m_ids.end(), all.begin());
    m_ids = std::move(all);
    m_complete = true;
    m_positionIndexValid = false;
    if (!sameStart) {  // the table changed underneath: everything is new
        m_rowCache.clear();
        m_position = std::min(m_position, loadedCount());
        emit rowsChanged();
    } else if (loadedCount() > first) {
        // Both ends are inclusive: growing from 200 ids to 1000 announces 200 to 999.
        emit rowsLoaded(first, loadedCount() - 1);
    }
}

void TableDataset::prepareLocates()
{
    requireOpen();
    // Called for its side effect: it loads every id and, unless the ids are too large, builds the
    // index. The answer is not used.
    positionOfId(0);
}

// Reads the rest only when the position lies beyond the loaded ids; a negative position is refused
// without a query.
bool TableDataset::ensureLoaded(int position)
{
    if (position >= loadedCount())
        loadRest();
    return position >= 0 && position < loadedCount();
}

// Needs the whole list, so it can emit rowsLoaded or rowsChanged on the way.
int TableDataset::count()
{
    loadRest();
    return loadedCount();
}

bool TableDataset::isEmpty()
{
    return !ensureLoaded(0);
}

bool TableDataset::atEnd()
{
    return !ensureLoaded(m_position);
}

void TableDataset::forgetRows()
{
    m_rowCache.clear();
    m_positionIndexValid = false;
    m_positionOfId.clear();
    m_positionOfId.shrink_to_fit();
}

// The reference lasts until the entry is erased or the cache is cleared, and reading another row
// can clear it. Copy what must outlive the next call.
const std::vector<QVariant>& TableDataset::rowValues(qint64 id)
{
    auto found = m_rowCache.find(id);
    if (found != m_rowCache.end())
        return found->second;
    // The cache is emptied as a whole when full, which needs no record of which row was used last.
    if (m_rowCache.size() >= rowCacheLimit)
        m_rowCache.clear();
    Statement& statement = m_database->cached(
        QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(selectColumnsSql(), quoteName(m_table->name)));
    statement.bindInt(1, id);
    std::vector<QVariant> values(m_table->columns.size());
    // A row that is no longer in the table leaves null in every column, and that answer is cached
    // as well.
    if (statement.step())
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = statement.valueAt(int(i));
    statement.reset();
    return m_rowCache.emplace(id, std::move(values)).first->second;
}

QVariant TableDataset::valueAt(int position, int column)
{
    if (!ensureLoaded(position) || column < 0 || column >= columnCount())
        return {};
    // Append is left out because a new row has no position yet: the list goes on showing the
    // stored row here, while currentValue answers from the buffer.
    if (position == m_position && (m_state == State::Edit))
        return m_buffer[size_t(column)];
    return rowValues(m_ids[size_t(position)])[size_t(column)];
}

// ------------------------------------------------------------------- moving

void TableDataset::requireOpen() const
{
    if (!isOpen())
        throw DbError(DbError::Kind::WrongState, QStringLiteral("The dataset of %1 is not open.").arg(m_tableName));
}

void TableDataset::requireRow()
{
    requireOpen();
    if (atEnd())
        throw DbError(DbError::Kind::NoCurrentRow, QStringLiteral("%1 has no current row.").arg(m_table->name));
}

// Leaving a row stores its pending edit. If post() throws, the exception also stops the move,
// order or filter change that called this.
void TableDataset::ensureBrowse()
{
    if (m_state == State::Edit || m_state == State::Append)
        post();
}

void TableDataset::setPosition(int position)
{
    requireOpen();
    ensureBrowse();
    position = std::max(position, 0);
    // Must come before the upper bound is applied, or a jump beyond the first batch would stop at
    // the batch's end.
    ensureLoaded(position);
    // The count itself is allowed: it is the position after the last row, where atEnd() is true.
    position = std::min(position, loadedCount());
    if (position == m_position)
        return;
    m_position = position;
    emit currentChanged(m_position);
}

void TableDataset::first()
{
    setPosition(0);
}
void TableDataset::next()
{
    setPosition(m_position + 1);
}
void TableDataset::prior()
{
    setPosition(std::max(m_position - 1, 0));
}
void TableDataset::last()
{
    setPosition(std::max(count() - 1, 0));
}  // reads every id

// Unlike setPosition it stops on the last row: with 10 rows, moveTo(50) goes to 9 and
// setPosition(50) to 10.
void TableDataset::moveTo(int position)
{
    ensureLoaded(position);
    setPosition(std::min(position, std::max(loadedCount() - 1, 0)));
}

qint64 TableDataset::currentId()
{
    requireRow();
    return m_ids[size_t(m_position)];
}

// The index holds position + 1 under each id, leaving 0 for ids not in the list. The ids 7 and 3
// give eight entries with 1 at 7 and 2 at 3, so id 3 answers 1 and id 5 answers -1.
int TableDataset::positionOfId(qint64 id)
{
    loadRest();
    if (!m_positionIndexValid) {
        const qint64 maxId = m_ids.empty() ? 0 : *std::max_element(m_ids.begin(), m_ids.end());
        // The index stays unbuilt here, so each call walks the list.
        if (maxId >= densePositionIndexLimit) {
            const auto found = std::find(m_ids.begin(), m_ids.end(), id);
            return found == m_ids.end() ? -1 : int(found - m_ids.begin());
        }
        m_positionOfId.assign(size_t(maxId) + 1, 0);
        for (size_t i = 0; i < m_ids.size(); ++i)
            m_positionOfId[size_t(m_ids[i])] = int(i) + 1;
        m_positionIndexValid = true;
    }
    if (id < 0 || id >= qint64(m_positionOfId.size()))
        return -1;
    return m_positionOfId[size_t(id)] - 1;
}

// The database finds the row, and the id list then tells its position. A search without a match
// leaves the cursor alone, though a pending edit has been posted by then.
bool TableDataset::locate(const QString& columns, const QVariantList& values, bool partial)
{
    requireOpen();
    ensureBrowse();
    const QStringList names = splitColumnList(columns);
    if (names.isEmpty() || names.size() != values.size())
        throw DbError(
            DbError::Kind::BadValue,
            QStringLiteral("Locate in %1 needs one value for each of the columns \"%2\".").arg(m_table->name, columns));
    if (partial && names.size() != 1)
        throw DbError(DbError::Kind::BadValue,
                      QStringLiteral("A partial locate in %1 takes one column only.").arg(m_table->name));

    // The filter's values come first in the list, as its term comes first in the SQL; the ? marks
    // are filled by position.
    SqlCondition condition = activeCondition();
    QStringList terms;
    // Without the parentheses, a filter with OR would bind wrongly with the AND terms that follow.
    if (!condition.sql.isEmpty())
        terms << '(' + condition.sql + ')';
    for (int i = 0; i < names.size(); ++i) {
        const int index = m_table->columnIndex(names[i]);
        if (index < 0)
            throw DbError(DbError::Kind::UnknownColumn,
                          QStringLiteral("%1 has no column %2 to locate in.").arg(m_table->name, names[i]));
        const Column& def = m_table->columns[size_t(index)];
        const QString column = quoteName(def.name);
        const QString collation = comparisonCollation(def);
        const QVariant& value = values[i];
        const bool empty = value.isNull() || value.toString().isEmpty();
        if (partial) {
            if (empty)  // every text begins with nothing
                continue;
            // A range on the column's own case-blind order finds every text
            // that begins with the value, using the column's index. A number
            // is compared as the text it reads as: against the range's text
            // bounds a number column would compare numbers with text.
            const QString text = def.type == ColumnType::Text ? column : "CAST(" + column + " AS TEXT)";
            terms << text + " >= ?" + collation + " AND " + text + " < ?" + collation;
            // For "A0" the range takes in A0 and A01 but not A1: the upper bound is "A0" followed
            // by the highest code point there is.
            condition.values << value.toString() << value.toString() + QString::fromUcs4(U"\U0010FFFF", 1);
        } else if (empty) {
            // In SQL "= NULL" is true for no row.
            terms << column + " IS NULL";
        } else {
            terms << column + " = ?" + collation;
            condition.values << value;
        }
    }
    QString sql = QStringLiteral("SELECT id FROM %1").arg(quoteName(m_table->name));
    if (!terms.isEmpty())
        sql += " WHERE " + terms.join(" AND ");
    // The first match in the dataset's own order wins, not the first one stored.
    sql += " ORDER BY " + orderSql() + " LIMIT 1";

    Statement& statement = m_database->cached(sql);
    for (int i = 0; i < condition.values.size(); ++i)
        statement.bind(i + 1, condition.values[i]);
    const bool found = statement.step();
    const qint64 id = found ? statement.intAt(0) : 0;
    statement.reset();
    if (!found)
        return false;
    const int position = positionOfId(id);
    // The list can be older than the answer: a row added since it was read is found by the
    // database but has no position.
    if (position < 0)
        return false;
    setPosition(position);
    return true;
}

// ------------------------------------------------------------------- fields

int TableDataset::columnIndex(const QString& name) const
{
    return table().columnIndex(name);
}

Field TableDataset::field(const QString& name)
{
    const int index = table().columnIndex(name);
    if (index < 0)
        throw DbError(DbError::Kind::UnknownColumn,
                      QStringLiteral("Table %1 has no field \"%2\".").arg(m_table->name, name));
    return Field(*this, index);
}

QVariant TableDataset::currentValue(int column)
{
    // Asked before requireRow(), so that a row can be appended to an empty table, which has no
    // current row.
    if (m_state == State::Edit || m_state == State::Append)
        return m_buffer[size_t(column)];
    requireRow();
    return rowValues(m_ids[size_t(m_position)])[size_t(column)];
}

void TableDataset::setBufferValue(int column, const QVariant& value)
{
    if (m_state != State::Edit && m_state != State::Append)
        throw DbError(DbError::Kind::WrongState,
                      QStringLiteral("%1 is not being edited: a value cannot be written.").arg(m_table->name));
    const Column& def = m_table->columns[size_t(column)];
    QVariant stored = value;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        stored = QVariant();  // empty and null are the same to the logbook
    if (!stored.isNull()) {
        switch (def.type) {
        case ColumnType::Text: {
            stored = stored.toString();
            const QString refusal = storedTextRefusal(*m_table, def, stored.toString());
            if (!refusal.isEmpty())
                throw DbError(DbError::Kind::BadValue, refusal);
            break;
        }
        case ColumnType::DateTime: stored = stored.toString(); break;
        case ColumnType::Counter:
        case ColumnType::Integer:
        case ColumnType::YesNo: {
            bool ok = false;
            // Numbers pass through text: " 14 " gives 14 and "1.5" is refused. A bool reads as
            // "true" or "false", which is no number, hence its separate treatment below.
            const qint64 number = stored.toString().trimmed().toLongLong(&ok);
            if (!ok && stored.typeId() != QMetaType::Bool)
                throw DbError(DbError::Kind::BadValue, QStringLiteral("%1 takes a whole number; \"%2\" is none.")
                                                           .arg(def.name, stored.toString()));
            stored = stored.typeId() == QMetaType::Bool ? qint64(stored.toBool()) : number;
            break;
        }
        }
    }
    // Reached only by an accepted value; a refused one leaves the buffer as it was. The column
    // counts as changed even when the value is the same.
    m_buffer[size_t(column)] = stored;
    m_bufferChanged[size_t(column)] = true;
}

// ------------------------------------------------------------------ writing

void TableDataset::setState(State state)
{
    if (state == m_state)
        return;
    // Set before the signal, so that whoever receives it already sees the new state.
    m_state = state;
    emit stateChanged(state);
}

void TableDataset::edit()
{
    if (m_state == State::Edit)
        return;
    // Comes before the row is looked up, because posting an append moves the cursor to the new
    // row.
    ensureBrowse();
    requireRow();
    // Kept apart from the position, since the list can be read again while the row is being
    // edited.
    m_editId = m_ids[size_t(m_position)];
    m_buffer = rowValues(m_editId);
    m_bufferChanged.assign(m_buffer.size(), false);
    setState(State::Edit);
}

void TableDataset::append()
{
    requireOpen();
    ensureBrowse();
    m_buffer.clear();
    for (const Column& column : m_table->columns)
        m_buffer.push_back(defaultOf(column));
    // Defaults are not marked as changed: the INSERT leaves them out and the table's own defaults
    // apply.
    m_bufferChanged.assign(m_buffer.size(), false);
    setState(State::Append);
}

void TableDataset::cancel()
{
    if (m_state != State::Edit && m_state != State::Append)
        return;
    m_buffer.clear();
    m_bufferChanged.clear();
    setState(State::Browse);
    // The current row shows its stored values again in place of the buffer's.
    emit currentChanged(m_position);
}

qint64 TableDataset::post()
{
    if (m_state != State::Edit && m_state != State::Append)
        throw DbError(DbError::Kind::WrongState,
                      QStringLiteral("%1 has nothing to store: it is not being edited.").arg(m_tableName));
    QStringList names;
    QVariantList values;
    for (size_t i = 0; i < m_buffer.size(); ++i) {
        // Counter columns are left out even when a value was set.
        if (m_bufferChanged[i] && m_table->columns[i].type != ColumnType::Counter) {
            names << quoteName(m_table->columns[i].name);
            values << m_buffer[i];
        }
    }
    const bool appending = m_state == State::Append;
    qint64 id = m_editId;  // the row being edited, wherever the visible rows have moved meanwhile
    if (appending) {
        QString sql = QStringLiteral("INSERT INTO %1").arg(quoteName(m_table->name));
        // SQLite has no INSERT with an empty column list.
        if (names.isEmpty())
            sql += " DEFAULT VALUES";
        else
            sql += QStringLiteral(" (%1) VALUES (%2)")
                       .arg(names.join(", "), QStringList(names.size(), QStringLiteral("?")).join(", "));
        Statement& statement = m_database->cached(sql);
        for (int i = 0; i < values.size(); ++i)
            statement.bind(i + 1, values[i]);
        statement.run();
        id = m_database->lastInsertId();
    } else if (!names.isEmpty()) {
        // The names ruz and banda join to "ruz = ?, banda = ?", so the id is bound last, as the
        // third value.
        Statement& statement = m_database->cached(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(quoteName(m_table->name), names.join(" = ?, ")));
        for (int i = 0; i < values.size(); ++i)
            statement.bind(i + 1, values[i]);
        statement.bindInt(int(values.size()) + 1, id);
        statement.run();
        // No changed row means it was deleted meanwhile. The edit is given up before throwing, or
        // each later move would try to post it again.
        if (m_database->changes() != 1) {
            cancel();
            throw DbError(DbError::Kind::NoCurrentRow,
                          QStringLiteral("The row of %1 being edited is no longer there: nothing was stored.")
                              .arg(m_table->name));
        }
    }
    // Reached only after the write went through. If it threw, the buffer and the state are still
    // there, so the values can be corrected and posted again.
    m_buffer.clear();
    m_bufferChanged.clear();
    setState(State::Browse);

    // Put the written row where the order and the filter want it, among all the visible rows.
    loadRest();
    m_rowCache.erase(id);
    // The written row leaves its old place. A new row has one too when the
    // rest of the ids was read only now, after the row was written.
    const int old = positionOfId(id);
    if (old >= 0)
        m_ids.erase(m_ids.begin() + old);
    m_positionIndexValid = false;
    if (isVisible(id)) {
        // The search needs a sorted list without the row itself, which is why its old place was
        // erased first.
        const int position = sortedPosition(id);
        m_ids.insert(m_ids.begin() + position, id);
        m_position = position;
    } else {
        // The filter hides the written row, so the cursor keeps its number and is only held within
        // the list.
        m_position = std::min(m_position, loadedCount());
    }
    m_idsStamp = m_database->writeStamp();  // the ids follow the write
    emit rowsChanged();
    emit currentChanged(m_position);
    return id;
}

void TableDataset::remove()
{
    if (m_state == State::Append) {
        cancel();
        return;
    }
    requireRow();
    if (m_state == State::Edit)
        cancel();
    // The DELETE is followed by loadRest(), which may replace the list that m_position points
    // into.
    const qint64 id = currentId();  // taken before anything is read again
    Statement& statement = m_database->cached(
        QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(quoteName(m_table->name)));
    statement.bindInt(1, id);
    statement.run();
    loadRest();
    const int position = positionOfId(id);
    // The row is missing when loadRest() has just read the list without it; the cursor then keeps
    // its number, as it does after an erase.
    if (position >= 0) {
        m_ids.erase(m_ids.begin() + position);
        m_position = position;
    }
    m_rowCache.erase(id);
    m_positionIndexValid = false;
    m_position = std::min(m_position, loadedCount());
    m_idsStamp = m_database->writeStamp();  // the ids follow the deletion
    emit rowsChanged();
    emit currentChanged(m_position);
}

bool TableDataset::isVisible(qint64 id)
{
    const SqlCondition condition = activeCondition();
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(quoteName(m_table->name));
    if (!condition.sql.isEmpty())
        sql += " AND (" + condition.sql + ')';
    // The id takes the first ?, so the filter's values start at 2. The parentheses keep a filter
    // with OR from accepting other rows.
    Statement& statement = m_database->cached(sql);
    statement.bindInt(1, id);
    for (int i = 0; i < condition.values.size(); ++i)
        statement.bind(i + 2, condition.values[i]);
    const bool visible = statement.step();
    statement.reset();
    return visible;
}

bool TableDataset::sortsBefore(qint64 a, qint64 b)
{
    // The database decides, so that letter case, empty values and numbers sort
    // exactly as in the query that filled the dataset.
    Statement& statement = m_database->cached(QStringLiteral("SELECT id FROM %1 WHERE id IN (?, ?) ORDER BY %2 LIMIT 1")
                                                  .arg(quoteName(m_table->name), orderSql()));
    statement.bindInt(1, a);
    statement.bindInt(2, b);
    const bool before = statement.step() && statement.intAt(0) == a;
    statement.reset();
    return before;
}

// Binary search with one small query a step, about 17 for 100000 rows. Among the ids 10, 20, 30, a
// row that sorts between the last two is tried against 20, then against 30, and gets position 2.
int TableDataset::sortedPosition(qint64 id)
{
    size_t low = 0;
    size_t high = m_ids.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (sortsBefore(m_ids[middle], id))
            low = middle + 1;
        else
            high = middle;
    }
    return int(low);
}

}  // namespace ruz::db
