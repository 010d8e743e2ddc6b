/*
 * Notes a dataset's state on construction and puts it back in restore(), called directly by
 * whoever wants its errors, or else by the destructor.
 */
#include "datasetscope.h"

namespace ruz {

DatasetScope::DatasetScope(db::TableDataset& dataset)
    : m_dataset(dataset), m_open(dataset.isOpen()), m_table(dataset.tableName()), m_filterText(dataset.filterText()),
      m_filtered(dataset.isFiltered()), m_order(dataset.order()), m_position(dataset.position())
{
}

DatasetScope::~DatasetScope()
{
    if (m_restored)
        return;
    try {
        restore();
    } catch (const db::DbError&) {
        // See the header: told already, by whoever let the first failure through.
    }
}

void DatasetScope::restore()
{
    // Set before anything can throw, so the destructor does not repeat a failed restore.
    m_restored = true;
    db::TableDataset& dataset = m_dataset;
    dataset.setFiltered(false);
    if (dataset.tableName() != m_table || dataset.isOpen() != m_open) {
        dataset.close();
        dataset.setTableName(m_table);
        if (m_open)
            dataset.open();
    }
    dataset.setOrder(m_order);
    dataset.setFilterText(m_filterText);
    dataset.setFiltered(m_filtered);
    // Last, because a row number only fits the old table, filter and order.
    if (m_open)
        dataset.moveTo(m_position);
}

}  // namespace ruz
