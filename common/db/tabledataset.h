#pragma once
// A table dataset: one table of the logbook as the windows share it, with its
// order, its filter, the rows that filter lets through and a current row.
//
// Only the ids of the visible rows are kept, and at first only the first few
// hundred: the rest is read when somebody goes further (a grid scrolling
// down, count(), locate). Row contents are read on demand. So LOG with a
// million QSOs opens at once, a filter on a busy DOK answers at once, and
// memory stays small. No statement stays open between calls, so the dataset
// never holds the file locked.

#include "database.h"
#include "filter.h"
#include "schema.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ruz::db {

class TableDataset;

// One column of the current row (or of the row being edited), by name.
class Field {
public:
    Field(TableDataset& dataset, int column) : m_dataset(&dataset), m_column(column) {}

    QString name() const;
    QVariant value() const;
    bool isNull() const;
    QString asText() const;  // "" for no value
    qint64 asInteger() const;  // 0 for no value; BadValue for text that is no number
    QDateTime asDateTime() const;  // invalid for no value
    bool asBool() const;

    void setValue(const QVariant& value) const;  // only while editing or appending
    void setText(const QString& text) const;
    void setInteger(qint64 value) const;
    void setDateTime(const QDateTime& value) const;
    void setBool(bool value) const;

private:
    TableDataset* m_dataset;
    int m_column;
};

class TableDataset : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Browse, Edit, Append };

    explicit TableDataset(const QString& tableName = {}, QObject* parent = nullptr);
    ~TableDataset() override;

    // --- table and connection
    // The connection the dataset reads from; closes the dataset when it changes.
    void setDatabase(Database* database);
    Database* database() const { return m_database; }
    // Only while closed; checked when the dataset opens.
    void setTableName(const QString& name);
    const QString& tableName() const { return m_tableName; }
    const TableDef& table() const;
    void open();
    void close();
    bool isOpen() const { return m_state != State::Closed; }
    State state() const { return m_state; }
    // Close, take the other table, open again: how logbanda moves between LOG14 and LOG7.
    void switchTable(const QString& name);
    // Reads the visible rows again, after SQL commands changed the table behind it.
    // The current row stays where its id is still visible.
    void refresh();
    // Reads one row's values again after SQL commands changed it where neither
    // its place in the order nor whether the filter lets it through can have
    // changed: cheaper than refresh(), which reads the visible rows anew.
    void reloadRow(qint64 id);

    // --- order: column names separated by ";" or ","; ascending, empty values first
    void setOrder(const QString& columns);
    const QString& order() const { return m_order; }

    // --- filter: only matching rows exist for moving, counting, grids and locate
    void setFilterText(const QString& text);
    const QString& filterText() const { return m_filterText; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    // --- moving
    int count();  // reads every visible id
    bool isEmpty();
    // Position of the current row, from 0; count() when past the end.
    int position() const { return m_position; }
    bool atEnd();

    // --- reading the visible rows as far as needed
    int loadedCount() const { return int(m_ids.size()); }
    bool isComplete() const { return m_complete; }
    // Reads the rest of the visible ids (rowsLoaded tells who listens).
    void loadRest();
    // Reads every visible id and notes where each stands, so that the
    // locates that follow move at once however long the table is.
    void prepareLocates();
    // How many ids a query reads at first.
    void setLoadBatch(int rows) { m_batch = std::max(rows, 1); }
    int loadBatch() const { return m_batch; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int position);
    qint64 currentId();

    // Moves to the first visible row, in the current order, whose columns equal
    // the values (letter case ignored); partial: the one column begins with the
    // value. Returns whether one was found; when not, the current row stays.
    bool locate(const QString& columns, const QVariantList& values, bool partial = false);

    // --- fields of the current row; an unknown name throws UnknownColumn
    Field field(const QString& name);
    int columnIndex(const QString& name) const;  // -1 when the table has no such column

    // --- writing
    void edit();
    void append();
    // Writes the row at once and returns its id (the counter of a new row).
    qint64 post();
    void cancel();
    // Deletes the current row; the next row becomes current.
    void remove();

    // --- what grids read
    int columnCount() const { return int(table().columns.size()); }
    QVariant valueAt(int position, int column);

signals:
    // The set of visible rows or the contents of some of them changed.
    void rowsChanged();
    // More of the same visible rows were read: positions first to last.
    void rowsLoaded(int first, int last);
    // Another row became current (or the current row's values changed).
    void currentChanged(int position);
    void stateChanged(TableDataset::State state);

private:
    friend class Field;
    QVariant currentValue(int column);
    void setBufferValue(int column, const QVariant& value);
    void requireOpen() const;
    void requireRow();
    bool ensureLoaded(int position);
    std::vector<qint64> readIds(int limit);
    void ensureBrowse();
    void query();
    const std::vector<QVariant>& rowValues(qint64 id);
    QString selectColumnsSql() const;
    QString orderSql() const;
    SqlCondition activeCondition() const;
    bool isVisible(qint64 id);
    int sortedPosition(qint64 id);
    bool sortsBefore(qint64 a, qint64 b);
    int positionOfId(qint64 id);
    void forgetRows();
    void setPosition(int position);
    void setState(State state);

    Database* m_database = nullptr;
    QString m_tableName;
    const TableDef* m_table = nullptr;
    QString m_order;
    QStringList m_orderColumns;
    QString m_filterText;
    bool m_filtered = false;
    SqlCondition m_condition;

    State m_state = State::Closed;
    std::vector<qint64> m_ids;  // the visible rows read so far
    bool m_complete = true;  // whether m_ids holds every visible row
    int m_batch = 256;
    int m_position = 0;

    std::vector<QVariant> m_buffer;  // the row being edited or appended
    qint64 m_editId = 0;  // the id of the row being edited
    std::vector<bool> m_bufferChanged;

    std::unordered_map<qint64, std::vector<QVariant>> m_rowCache;
    std::vector<int> m_positionOfId;  // id -> position + 1; built on demand, 0 when not visible
    bool m_positionIndexValid = false;

    // The visible rows read whole in the order left last, kept while nothing
    // is written: going back to that order (the modification window's two
    // search boxes) reads no id again.
    struct KeptOrder {
        QStringList orderColumns;
        bool filtered = false;
        QString filterText;
        Database::WriteStamp stamp;
        std::vector<qint64> ids;
        std::vector<int> positionOfId;
        bool positionIndexValid = false;
    };
    std::optional<KeptOrder> m_keptOrder;
    Database::WriteStamp m_idsStamp;  // where the writing stood when m_ids last held every visible row
};

}  // namespace ruz::db
