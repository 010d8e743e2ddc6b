#pragma once
// Every ruzdb command, one record each, in the order the usage lists them.

#include "command.h"

namespace ruzdb {

const QList<Command>& commandTable();
// The command of that name; nullptr for none.
const Command* commandNamed(const QString& name);
// The usage, every command with what it does, from the table.
QString usageText();

}  // namespace ruzdb
