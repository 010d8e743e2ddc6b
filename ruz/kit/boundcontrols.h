#pragma once
// Edits, labels and combo boxes bound to a field of a data source.

#include "fieldlink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace ruz::ui {

// An edit that shows the field of the current row and writes into it as the
// user types. Upper case, when asked, converts every letter while it is typed.
class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    void bind(DataSource& source, const QString& field);
    void setUpperCase(bool upper) { m_upperCase = upper; }
    FieldLink& link() { return *m_link; }

private:
    FieldLink* m_link;
    bool m_upperCase = false;
};

class DbLabel : public QLabel {
    Q_OBJECT
public:
    explicit DbLabel(QWidget* parent = nullptr);
    void bind(DataSource& source, const QString& field);

private:
    FieldLink* m_link;
};

// An editable combo box: the list offers values, the text is the field.
class DbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);
    void bind(DataSource& source, const QString& field);
    FieldLink& link() { return *m_link; }

private:
    FieldLink* m_link;
    bool m_showing = false;
};

}  // namespace ruz::ui
