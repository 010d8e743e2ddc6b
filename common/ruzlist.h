#pragma once
// Adding a DOK to the RUZ list: the one way every writer does it (the RUZ
// list editor, the DOK list update, an import that adds the DOKs it met).

#include <QList>
#include <QString>
#include <functional>

namespace ruz {

namespace db {
class Database;
}

// Whether code is a regular district DOK: a district letter and two digits
// ("A01", "Z99"). Every other DOK in the list is a special one.
bool isDistrictDokCode(const QString& code);

// Whether code is one of the DARC's district DOKs (the regular list shipped,
// of 26.12.2016, dissolved ones included); letter case aside.
bool isIssuedDistrictDok(const QString& code);

// Appends a RUZ to the RUZ list: every status column "*", SPEC "S" for a
// special RUZ, DESCR when a name is given; then the QSOs LOG already holds
// for it count (derivedrule.h). Inside the caller's transaction, or one of
// its own. Returns the message that refuses it (an empty RUZ, one already in
// the list, a text the logbook cannot keep) or an empty text when it was
// added; id, when given, gets the new row's id. Throws DbError.
QString addDok(db::Database& database, const QString& ruz, bool special, const QString& description,
               qint64* id = nullptr);

// Many DOKs added as addDok adds each, in one transaction and with the
// counters moved once (the DOK list update). Returns the first refusal, and
// then adds none.
struct NewDok {
    QString ruz;
    bool special = false;
    QString description;
};
QString addDoks(db::Database& database, const QList<NewDok>& doks);

// Whether the RUZ list holds the DOK (letter case aside).
bool isListedDok(db::Database& database, const QString& code);

// A DOK as it is commonly mistyped, mended: upper case, "Ø" for "0",
// blanks and hyphens inside a district code ("h 24", "H-24": "H24"), the
// letter O where a district code has a digit ("HO4": "H04"). The mended DOK
// is returned only when listed knows it and not the DOK as typed (real
// special DOKs hold hyphens and umlauts: "BOB-WM", "500KÄT"); otherwise
// the DOK as typed, trimmed and in upper case. listed is asked about upper
// case texts.
QString mendedDok(const QString& typed, const std::function<bool(const QString&)>& listed);

// Removes a DOK that no QSO refers to from the RUZ list (a DOK added by
// mistake), with its periods. Returns the message that refuses it (not in
// the list, QSOs of it in LOG) or an empty text when it was removed. In one
// transaction of its own or the caller's. Throws DbError.
QString removeDok(db::Database& database, const QString& ruz);

}  // namespace ruz
