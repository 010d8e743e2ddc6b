#pragma once
// What every bound control shares: the field it shows, told when the
// dataset's current row or data change, and a way to write what the user typed.

#include "datasource.h"

#include <QObject>
#include <functional>

namespace ruz::ui {

class FieldLink : public QObject {
    Q_OBJECT
public:
    // show is called with the field's text whenever it may have changed.
    FieldLink(QObject* owner, std::function<void(const QString&)> show);

    void bind(DataSource& source, const QString& field);
    bool isBound() const { return m_source != nullptr; }
    const QString& fieldName() const { return m_field; }
    db::TableDataset* dataset() const { return m_source ? &m_source->dataset() : nullptr; }
    // Text limit of the field, 0 for none or an unbound control.
    int maxLength() const;
    // Puts the dataset into edit mode when it is browsing and writes the text
    // into the field; shows the error and returns false when it is refused.
    bool write(const QString& text);
    // Shows the field's current value again.
    void refresh();

private:
    std::function<void(const QString&)> m_show;
    DataSource* m_source = nullptr;
    QString m_field;
    bool m_writing = false;
};

}  // namespace ruz::ui
