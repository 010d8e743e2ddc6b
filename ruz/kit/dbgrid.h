#pragma once
// A grid bound to a data source: its current row is the dataset's current
// row, both ways, so grids in different windows on one dataset move together.

#include "datasetmodel.h"

#include <QTableView>

namespace ruz::ui {

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);

    // Binds the grid; the columns' widths are applied.
    void bind(DataSource& source, const QList<GridColumn>& columns = {});
    DatasetModel* datasetModel() const { return m_model; }
    // Row selection (the whole row is marked) or cell selection.
    void setRowSelect(bool rowSelect);
    // The text columns (by field) that take the width the grid has beyond
    // what its columns need, in proportion to their widths, once it is shown;
    // without, the columns keep the widths they need.
    void setWideningColumns(const QStringList& fields);
    // Each column as wide as its design width at the grid's font and its
    // title need, the extra width shared among the widening columns.
    void layOutColumns();

protected:
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followDataset(int position);
    void followView(const QModelIndex& current);
    int neededWidth(int column) const;

    DatasetModel* m_model = nullptr;
    bool m_following = false;
    bool m_resetting = false;  // the model is reading its rows anew
    QStringList m_widening;
};

}  // namespace ruz::ui
