/*
 * Keeps one control in step with one field of a dataset's current row. bind connects the dataset's
 * signals to refresh, which hands the field's text to the show callback; write carries typed text
 * the other way. m_writing joins the two: signals that write sets off on its way do not overwrite
 * the control the user is typing in.
 */
#include "fieldlink.h"

#include "errorreport.h"
#include "dialogs.h"
#include "schema.h"

namespace ruz::ui {

FieldLink::FieldLink(QObject* owner, std::function<void(const QString&)> show) : QObject(owner), m_show(std::move(show))
{
}

void FieldLink::bind(DataSource& source, const QString& field)
{
    if (m_source)
        disconnect(&m_source->dataset(), nullptr, this, nullptr);
    m_source = &source;
    m_field = field;
    db::TableDataset* rows = &source.dataset();
    connect(rows, &db::TableDataset::currentChanged, this, &FieldLink::refresh);
    connect(rows, &db::TableDataset::rowsChanged, this, &FieldLink::refresh);
    connect(rows, &db::TableDataset::stateChanged, this, &FieldLink::refresh);
    refresh();
}

int FieldLink::maxLength() const
{
    // Known from the schema even before the dataset opens.
    const TableDef* table = dataset() ? findTable(dataset()->tableName()) : nullptr;
    const int column = table ? table->columnIndex(m_field) : -1;
    return column < 0 ? 0 : table->columns[size_t(column)].maxLength;
}

void FieldLink::refresh()
{
    if (m_writing)
        return;
    db::TableDataset* rows = dataset();
    QString text;
    // A row being appended is shown even where the dataset stands at its end.
    if (rows && rows->isOpen() && (!rows->atEnd() || rows->state() == db::TableDataset::State::Append)) {
        try {
            text = rows->field(m_field).asText();
        } catch (const db::DbError&) {
            text.clear();  // a table without the field shows nothing
        }
    }
    m_show(text);
}

bool FieldLink::write(const QString& text)
{
    db::TableDataset* rows = dataset();
    if (!rows || !rows->isOpen())
        return false;
    m_writing = true;
    bool written = true;
    try {
        if (rows->state() == db::TableDataset::State::Browse)
            rows->edit();
        rows->field(m_field).setText(text);
    } catch (const db::DbError& error) {
        written = false;
        // Cleared before the error is told: a message box runs its own event loop, and a refresh
        // arriving meanwhile must reach the control.
        m_writing = false;
        reportDbError(error);
    }
    m_writing = false;
    return written;
}

}  // namespace ruz::ui
