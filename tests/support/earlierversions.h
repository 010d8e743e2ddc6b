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

// A current logbook made into one of version 6: no LOG.confby column (how
// each QSO was confirmed was not kept).
void makeVersionSix(db::Database& database);

// A current logbook made into one of version 5: version 6 without the PERIODS
// table and the RUZ.RETIRED column (the DOK list update marked names instead).
void makeVersionFive(db::Database& database);

// A current logbook made into one of version 4: version 5 with modes of at
// most 4 characters.
void makeVersionFour(db::Database& database);

}  // namespace ruz::test
