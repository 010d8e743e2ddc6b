#pragma once
// A window that borrows one of the session's shared datasets (points it at
// another table, filters or orders it) holds a DatasetScope for the time it
// does: the scope notes the dataset's table, filter text, filtering switch,
// order and current row, and puts them back, so that the windows sharing the
// dataset find it as they left it and need not know who borrowed it.

#include "db/tabledataset.h"

#include <QString>

namespace ruz {

class DatasetScope {
public:
    explicit DatasetScope(db::TableDataset& dataset);
    // Restores what restore() has not, quietly: on the way out of a failure
    // that is being told, a second failure of the same dataset would tell the same.
    ~DatasetScope();
    DatasetScope(const DatasetScope&) = delete;
    DatasetScope& operator=(const DatasetScope&) = delete;

    // Puts the dataset back as it was; throws the DbError of a table that
    // cannot be read again. Once done, the destructor does nothing.
    void restore();

private:
    db::TableDataset& m_dataset;
    bool m_open;
    QString m_table;
    QString m_filterText;
    bool m_filtered;
    QString m_order;
    int m_position;
    bool m_restored = false;
};

}  // namespace ruz
