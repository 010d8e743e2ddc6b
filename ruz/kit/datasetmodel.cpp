/*
 * Presents a dataset to Qt's views as a flat table. The dataset holds the values and the current
 * row; the model keeps a row count and a map from its columns to the dataset's. `reset` rebuilds
 * both on rowsChanged, and `rowsLoaded` raises the count as further rows are read, which a view
 * requests through `canFetchMore` and `fetchMore`. An edit in `setData` goes through the dataset's
 * current row.
 */
#include "datasetmodel.h"

#include "errorreport.h"
#include "displayformat.h"
#include "schema.h"

namespace ruz::ui {

namespace {

// The column `data` of LOG and of the band and mode tables holds the QSO
// date text; no other table has a column of that name.
bool isQsoDate(const QString& columnName)
{
    return columnName.compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// m_allColumns looks at the member, since the parameter has been moved from; this relies on
// m_columns being declared before it.
DatasetModel::DatasetModel(DataSource& source, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_source(&source), m_columns(std::move(columns)), m_allColumns(m_columns.isEmpty())
{
    connect(&dataset(), &db::TableDataset::rowsChanged, this, &DatasetModel::reset);
    connect(&dataset(), &db::TableDataset::rowsLoaded, this, &DatasetModel::rowsLoaded);
    reset();
}

void DatasetModel::reset()
{
    beginResetModel();
    m_readFailed = false;
    m_rows = dataset().isOpen() ? dataset().loadedCount() : 0;
    m_datasetColumns.clear();
    if (dataset().isOpen()) {
        if (m_allColumns) {
            m_columns.clear();
            for (const Column& column : dataset().table().columns)
                m_columns.append({column.name, column.name, 0});
        }
        // Kept parallel to m_columns; a field the table lacks is entered as -1, and its cells stay
        // empty and read-only.
        for (const GridColumn& column : m_columns)
            m_datasetColumns.append(dataset().columnIndex(column.field));
    }
    endResetModel();
}

void DatasetModel::setColumn(int column, const GridColumn& shown)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column] = shown;
    // The map is empty if the last reset found the dataset closed; the next reset on an open one
    // looks the field up.
    if (column < m_datasetColumns.size())
        m_datasetColumns[column] = dataset().isOpen() ? dataset().columnIndex(shown.field) : -1;
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void DatasetModel::rowsLoaded()
{
    const int loaded = dataset().loadedCount();
    if (loaded <= m_rows)
        return;
    // Views must be told the exact new range: with 50 rows known and 80 loaded, rows 50 to 79 are
    // inserted. Equal counts returned above, as an empty range is not allowed.
    beginInsertRows(QModelIndex(), m_rows, loaded - 1);
    m_rows = loaded;
    endInsertRows();
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && dataset().isOpen() && !dataset().isComplete();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    try {
        // No rows are inserted here; that is left to `rowsLoaded`, run by the dataset's signal.
        dataset().loadRest();
    } catch (const db::DbError& error) {
        readFailed(error);
    }
}

void DatasetModel::readFailed(const db::DbError& error) const
{
    // A view asks again at every paint: one message until the rows are read anew.
    if (m_readFailed)
        return;
    m_readFailed = true;
    // `data` gets here in the midst of painting, so the report is put off, unlike the direct one
    // in `setData`.
    reportDbErrorLater(error);
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int DatasetModel::datasetColumn(int column) const
{
    return column >= 0 && column < m_datasetColumns.size() ? m_datasetColumns[column] : -1;
}

int DatasetModel::maxLength(int column) const
{
    const int shown = datasetColumn(column);
    return shown >= 0 ? dataset().table().columns[size_t(shown)].maxLength : 0;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int column = datasetColumn(index.column());
    if (column < 0)
        return {};
    try {
        const QVariant value = dataset().valueAt(index.row(), column);
        const QString text = value.isNull() ? QString() : value.toString();
        // A QSO's date is stored in one form and shown in the interface's.
        const TableDef& table = dataset().table();
        // Only the display role is converted. An editor receives the stored text, so closing it
        // unchanged does not write the display form into the table.
        if (role == Qt::DisplayRole && isQsoDate(table.columns[size_t(column)].name))
            return display::qsoDate(text);
        // A DOK no longer issued says so after its name; the flag has a column of its own.
        if (role == Qt::DisplayRole && table.name == table::ruz
            && table.columns[size_t(column)].name == QLatin1String("DESCR")) {
            // Without this column the index is negative, no second value is read, and the DOK
            // shows as still issued.
            const int retired = table.columnIndex(QStringLiteral("RETIRED"));
            return display::dokName(text, retired >= 0 && dataset().valueAt(index.row(), retired).toInt() != 0);
        }
        return text;
    } catch (const db::DbError& error) {
        readFailed(error);
        return QString();  // the cell shows empty
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The map is checked first, because it also proves that the column is a valid index into
    // m_columns.
    if (m_editable && datasetColumn(index.column()) >= 0 && m_columns[index.column()].input != CellInput::ReadOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int column = datasetColumn(index.column());
    if (role != Qt::EditRole || column < 0 || !(flags(index) & Qt::ItemIsEditable))
        return false;
    db::TableDataset& rows = dataset();
    const GridColumn& shown = m_columns[index.column()];
    const QVariant stored = shown.upperCase && value.typeId() == QMetaType::QString
                                ? QVariant(value.toString().toUpper())
                                : value;
    try {
        // This comes first because edit, field and post work on the current row; whatever follows
        // the dataset's position moves along.
        rows.moveTo(index.row());
        rows.edit();
        rows.field(shown.field).setValue(stored);
        rows.post();
    } catch (const db::DbError& error) {
        // Drops the pending edit, so that the refused value does not linger in the row.
        rows.cancel();
        reportDbError(error);
        return false;
    }
    // No dataChanged is emitted here: storing the value makes the dataset report its rows changed,
    // and the reset refreshes the views.
    return true;
}

}  // namespace ruz::ui
