#pragma once
// Logbooks as earlier versions of the programs wrote them, made from a fresh
// one: for the tests of the upgrade on open. Each later version's step adds
// how to undo it here.

#include "db/database.h"

#include <QList>
#include <QString>
#include <utility>

namespace ruz::test {

// Writes the table definitions into the file as an earlier version wrote
// them, and stamps that version.
void rewriteTableDefinitions(db::Database& database, const QList<std::pair<QString, QString>>& tables, int version);

// A current logbook made into one of version 4: modes of at most 4 characters.
void makeVersionFour(db::Database& database);

}  // namespace ruz::test
