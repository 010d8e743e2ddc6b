/*
 * Ties each control to a field through a FieldLink: the link calls the function given to it to
 * show a text, and what the user types goes back through write(). Showing must not count as
 * typing, or a value just read would be written again. DbLabel only shows.
 */
#include "boundcontrols.h"

#include "uppercase.h"

namespace ruz::ui {

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent), m_link(new FieldLink(this, [this](const QString& text) {
          // setText() moves the cursor to the end, so a text already shown is left alone.
          if (text != this->text())
              setText(text);
      }))
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (m_upperCase)
            upperCaseTyped(*this, typed);
        m_link->write(text());
    });
}

void DbEdit::bind(DataSource& source, const QString& field)
{
    m_link->bind(source, field);
    if (m_link->maxLength() > 0)
        setMaxLength(m_link->maxLength());
}

DbLabel::DbLabel(QWidget* parent)
    : QLabel(parent), m_link(new FieldLink(this, [this](const QString& text) { setText(text); }))
{
}

void DbLabel::bind(DataSource& source, const QString& field)
{
    m_link->bind(source, field);
}

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent), m_link(new FieldLink(this, [this](const QString& text) {
          if (text == currentText())
              return;
          // editTextChanged comes for setEditText() as well as for typing; the flag tells them
          // apart.
          m_showing = true;
          setEditText(text);
          m_showing = false;
      }))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!m_showing)
            m_link->write(text);
    });
}

void DbComboBox::bind(DataSource& source, const QString& field)
{
    m_link->bind(source, field);
    if (m_link->maxLength() > 0 && lineEdit())
        lineEdit()->setMaxLength(m_link->maxLength());
}

}  // namespace ruz::ui
