#pragma once
// A table model over a dataset: one row per visible row, the columns chosen
// by field name. The dataset's table may switch underneath (bandDataset); the
// columns are found again each time it opens.

#include "datasource.h"
#include "db/dberror.h"

#include <QAbstractTableModel>
#include <QList>

namespace ruz::ui {

// What a cell of a column takes while its grid is editable.
enum class CellInput {
    Text,  // any text the field holds
    ReadOnly,  // nothing: a key the row is known by, a name shown beside it
    Status,  // one status letter: "*", "C" or "A" (c and a become upper case)
};

struct GridColumn {
    QString field;
    QString title;
    int width = 0;  // pixels at the default font; 0 leaves the view's default
    bool upperCase = false;  // what is typed into the column is stored in upper case
    CellInput input = CellInput::Text;
    QString widest{};  // the longest text the column shows, where its width must hold it at any font
};

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // No columns: every column of the table, titled by name.
    DatasetModel(DataSource& source, QList<GridColumn> columns = {}, QObject* parent = nullptr);

    db::TableDataset& dataset() const { return m_source->dataset(); }
    const QList<GridColumn>& columns() const { return m_columns; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    // Shows another field, or the same under another title, in a column.
    void setColumn(int column, const GridColumn& shown);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The dataset reads its rows as far as the view scrolls.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the cell's row at once (edit, set, post); false when the value is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The column of the dataset shown in a model column; -1 when the table lacks it.
    int datasetColumn(int column) const;
    // The most characters the database takes in a model column; 0 for no limit.
    int maxLength(int column) const;

private:
    void reset();
    void rowsLoaded();
    void readFailed(const db::DbError& error) const;
    DataSource* m_source;
    int m_rows = 0;  // the rows the views have been told of
    QList<GridColumn> m_columns;
    bool m_allColumns;
    QList<int> m_datasetColumns;
    bool m_editable = false;
    mutable bool m_readFailed = false;  // told once; reading anew may tell again
};

}  // namespace ruz::ui
