#include "earlierdoks.h"

#include "db/database.h"

#include <QStringList>

namespace ruz {

QString homeCall(const QString& call)
{
    const QStringList parts = call.trimmed().toUpper().split(u'/');
    QString home;
    for (const QString& part : parts)
        if (part.size() > home.size())
            home = part;
    return home;
}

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
        auto known = std::find_if(doks.begin(), doks.end(), [&](const EarlierDok& one) {
            return one.dok.compare(dok, Qt::CaseInsensitive) == 0;
        });
        if (known == doks.end())
            doks.append({dok, 1});
        else
            ++known->qsos;
    }
    rows.reset();
    return doks;
}

}  // namespace ruz
