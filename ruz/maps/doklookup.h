#pragma once
// What the district maps show about a DOK, read straight from the logbook:
// plain queries, so the shared datasets under the main window's grids keep
// their current rows, and the QSOs are found whatever filter a window left on
// the shared QSO dataset.

#include <QHash>
#include <QString>
#include <array>

namespace ruz::db {
class Database;
}

namespace ruz::maps {

// Value label n (1 to 17) shows a QSO in one mode (1 to 5) or on one band (6 to 17).
inline constexpr int valueLabelCount = 17;
struct ValueLabelKey {
    QString column;  // "modo" or "banda"
    QString value;  // "SSB", "1.8", …
    QString title;  // "SSB", "160", …
};
const std::array<ValueLabelKey, valueLabelCount>& valueLabelKeys();

struct DokHover {
    QString description;  // "M01  -  Kiel"; empty when the RUZ is not in the table
    std::array<QString, valueLabelCount> calls;  // the callsign of value label n at n-1; empty: not worked
};

// The RUZ `hotSpot` (any letter case) among the RUZ rows `ruzFilter` lets
// through (a filter text; empty lets all through), and the first QSO with it
// in each mode and on each band, in the QSO list's order (by RUZ, then as
// entered).
DokHover lookUpDok(db::Database& database, const QString& ruzFilter, const QString& hotSpot);

enum class DokStatus { NotWorked, Worked, Confirmed };

// The status of every DOK of a district that is in the RUZ table or worked,
// keyed by the DOK in upper case: confirmed (its CONF is "C": a QSO with it is
// confirmed or accredited), worked (QSOs in the log, none confirmed), or not
// worked (no QSO).
QHash<QString, DokStatus> dokStatuses(db::Database& database, QChar district);

}  // namespace ruz::maps
