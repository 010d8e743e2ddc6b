#pragma once
// Filter texts as the windows write them, "ruz='A01' and banda='14'",
// turned into an SQL condition whose values are bound parameters.
//
//   expression := term { "or" term }
//   term       := factor { "and" factor }
//   factor     := "(" expression ")" | column operator value
//   operator   := "=" | "<>" | "<" | ">" | "<=" | ">="
//   value      := 'text' (an inner quote doubled) | number | null
//
// Column names are checked against the table; "column=null" and "column=''"
// match a column without value, "column<>null" and "column<>''" one with a value.

#include "dberror.h"

#include <QString>
#include <QVariantList>

namespace ruz {
struct TableDef;
}

namespace ruz::db {

struct SqlCondition {
    QString sql;  // empty when everything passes
    QVariantList values;  // bound to the ? of sql, in order
};

// Throws DbError (BadFilter, UnknownColumn) with a message naming the problem.
SqlCondition compileFilter(const QString& text, const TableDef& table);

// A value as a filter text writes it: in single quotes, an inner quote doubled.
QString quotedValue(const QString& value);

}  // namespace ruz::db
