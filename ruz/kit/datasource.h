#pragma once
// A data source: the name under which grids and bound controls reach one of
// the logbook session's datasets (ruzSource, logSource, ...).

#include "db/tabledataset.h"

#include <QObject>

namespace ruz::ui {

class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, db::TableDataset& dataset, QObject* parent = nullptr)
        : QObject(parent), m_dataset(&dataset)
    {
        setObjectName(name);
    }

    db::TableDataset& dataset() const { return *m_dataset; }

private:
    db::TableDataset* m_dataset;
};

}  // namespace ruz::ui
