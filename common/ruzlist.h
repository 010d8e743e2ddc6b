#pragma once
// Adding a DOK to the RUZ list: the one way every writer does it (the RUZ
// list editor, the DOK list update, an import that adds the DOKs it met).

#include <QString>

namespace ruz {

namespace db {
class Database;
}

// Whether code is a regular district DOK: a district letter and two digits
// ("A01", "Z99"). Every other DOK in the list is a special one.
bool isDistrictDokCode(const QString& code);

// Appends a RUZ to the RUZ list: every status column "*", SPEC "S" for a
// special RUZ, DESCR when a name is given; then the QSOs LOG already holds
// for it count (derivedrule.h). Inside the caller's transaction, or one of
// its own. Returns the message that refuses it (an empty RUZ, one already in
// the list, a text the logbook cannot keep) or an empty text when it was
// added; id, when given, gets the new row's id. Throws DbError.
QString addDok(db::Database& database, const QString& ruz, bool special, const QString& description,
               qint64* id = nullptr);

// Removes a DOK that no QSO refers to from the RUZ list (a DOK added by
// mistake), with its periods. Returns the message that refuses it (not in
// the list, QSOs of it in LOG) or an empty text when it was removed. In one
// transaction of its own or the caller's. Throws DbError.
QString removeDok(db::Database& database, const QString& ruz);

}  // namespace ruz
