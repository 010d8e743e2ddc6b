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
    // The width the grid's columns were laid out for: grown wider, the grid
    // gives the extra room to its last column (set by ui::Growth).
    void setDesignWidth(int width);

protected:
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followDataset(int position);
    void followView(const QModelIndex& current);
    void applyWidths();
    void widenLastColumn();

    DatasetModel* m_model = nullptr;
    bool m_following = false;
    bool m_resetting = false;  // the model is reading its rows anew
    int m_designWidth = 0;  // 0: the grid does not grow
};

}  // namespace ruz::ui
