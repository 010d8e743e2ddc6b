#pragma once
// The DOKs still needed on a band or in a mode: the DOKs of the RUZ list not
// confirmed there (their summary column holds "*"), split into worked (a QSO
// there, not confirmed yet; with that QSO) and not worked, grouped by
// district. A DOK no longer issued and not worked there is left out (it
// cannot be worked any more) and counted. Read only.

#include <QList>
#include <QString>
#include <optional>

namespace ruz {

namespace db {
class Database;
}

struct NeededDok {
    QString code;
    QString name;
    QString call;  // the first QSO there; empty when not worked
    QString date;
};

struct NeededDistrict {
    QString district;  // the letter, or "special" for DOKs outside the districts
    QList<NeededDok> worked;
    QList<NeededDok> notWorked;
    // The letter, or "special" in the interface's language.
    QString shownName() const;
};

// Who reads the CSV: a script (ruzdb's format: English header, yes/no,
// "special", the stored dates) or the user (all of it in the interface's
// language, dates as shown).
enum class CsvReader { Script, User };

struct NeededList {
    QString caption;  // "14 MHz", "CW"
    QList<NeededDistrict> districts;  // A to Z, then special
    qint64 worked = 0;
    qint64 notWorked = 0;
    qint64 retiredLeftOut = 0;  // no longer issued and not worked there: not needed
    // "Left out: 3 DOKs no longer issued and not worked here"; empty when none.
    QString retiredText() const;
    // The list to print, in the interface's language.
    QString text() const;
    // One line a DOK: district;DOK;name;worked;call;date, with a header.
    QString csv(CsvReader reader = CsvReader::Script) const;
};

// bandOrMode: a band text ("14", "3.5") or a mode ("CW", any letter case);
// nullopt when it is neither.
std::optional<NeededList> neededDoks(db::Database& database, const QString& bandOrMode);

}  // namespace ruz
