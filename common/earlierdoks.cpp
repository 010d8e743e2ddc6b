/*
 * Looks up which DOKs a station has already given and words a question when a newly typed DOK
 * differs. One function gathers distinct DOKs with their counts from LOG, the other filters out
 * the typed one and builds the text from the rest.
 */
#include "earlierdoks.h"

#include "germany.h"

#include "db/database.h"

#include <QCoreApplication>
#include <QStringList>

namespace ruz {

QList<EarlierDok> earlierDoks(db::Database& database, const QString& call)
{
    const QString home = homeCall(call);
    QList<EarlierDok> doks;
    if (home.isEmpty())
        return doks;
    // The home call itself and every call that goes on after it with a slash ('0' follows '/').
    db::Statement& rows = database.cached(QStringLiteral(
        "SELECT ruz FROM LOG WHERE call = ?1 COLLATE NOCASE OR (call >= ?1 || '/' COLLATE NOCASE AND call < ?1 || '0' "
        "COLLATE NOCASE) ORDER BY id"));
    rows.bindText(1, home);
    while (rows.step()) {
        const QString dok = rows.textAt(0);
        if (dok.isEmpty())
            continue;
        // Case is ignored, and the spelling met first is kept: rows A01, b02, a01 give A01 with 2
        // QSOs, then b02 with 1.
        auto known = std::find_if(doks.begin(), doks.end(), [&](const EarlierDok& one) {
            return one.dok.compare(dok, Qt::CaseInsensitive) == 0;
        });
        if (known == doks.end())
            doks.append({dok, 1});
        else
            ++known->qsos;
    }
    // The statement stays in the database's cache after this call, so its read is ended here.
    rows.reset();
    return doks;
}

QString otherEarlierDokQuestion(db::Database& database, const QString& call, const QString& dok)
{
    QStringList others;
    // An empty dok differs from each earlier one, so then all of them are listed.
    for (const EarlierDok& earlier : earlierDoks(database, call))
        if (earlier.dok.compare(dok.trimmed(), Qt::CaseInsensitive) != 0)
            others << QCoreApplication::translate("ruz::EarlierDoks", "%1 (QSOs: %2)")
                          .arg(earlier.dok, QString::number(earlier.qsos));
    if (others.isEmpty())
        return {};
    return QCoreApplication::translate("ruz::EarlierDoks",
                                       "%1 was logged before with DOK %2. Save the QSO with DOK %3?")
        .arg(homeCall(call), others.join(QStringLiteral(", ")), dok.trimmed().toUpper());
}

}  // namespace ruz
