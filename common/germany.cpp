/*
 * Decides from a call, and a DXCC number if there is one, whether a station was worked outside
 * Germany, and words the reason. The checks run from DXCC to mobile suffix to prefix, and the
 * first that applies gives the reason; an empty text means none did.
 */
#include "germany.h"

#include <QCoreApplication>
#include <QStringList>

namespace ruz {

namespace {

// Germany's prefixes: DA to DR.
bool isGermanPrefix(const QString& prefix)
{
    // Compares capitals only, so callers pass text already in upper case.
    return prefix.size() >= 2 && prefix[0] == u'D' && prefix[1] >= u'A' && prefix[1] <= u'R';
}

QString outside(const QString& what)
{
    return QCoreApplication::translate("ruz::Germany", "worked outside Germany: %1").arg(what);
}

}  // namespace

QString homeCall(const QString& call)
{
    const QStringList parts = call.trimmed().toUpper().split(u'/');
    QString home;
    for (const QString& part : parts)
        if (part.size() > home.size())
            home = part;
    return home;
}

QString workedOutsideGermany(const QString& typedCall, const QString& dxcc)
{
    const QString entity = dxcc.trimmed();
    if (!entity.isEmpty()) {
        bool isNumber = false;
        const int number = entity.toInt(&isNumber);
        // An entity that is not a number counts as outside too. Germany's own number settles
        // nothing yet: the call is still checked, so /MM is reported even with 230.
        if (!isNumber || number != germanyDxcc)
            return outside(QStringLiteral("DXCC %1").arg(entity.left(10)));
    }
    const QString call = typedCall.trimmed().toUpper();
    for (const QString& suffix : {QStringLiteral("/MM"), QStringLiteral("/AM")})
        if (call.endsWith(suffix))
            return outside(suffix);
    // What stands before the station's own call is the prefix of the country
    // it was worked in ("OE/DL1AA", "OE3/DL1AA").
    const QStringList parts = call.split(u'/');
    // Without a slash the call itself is not judged, whatever its prefix.
    if (parts.size() < 2)
        return {};
    const qsizetype home = parts.indexOf(homeCall(call));
    // Only parts before the home call are looked at: DL/OE1ABC passes because DL is German, and
    // the P of DL1AA/P is never tested.
    for (qsizetype i = 0; i < home; ++i)
        if (!parts[i].isEmpty() && !isGermanPrefix(parts[i]))
            return outside(QCoreApplication::translate("ruz::Germany", "prefix %1").arg(parts[i].left(10)));
    return {};
}

QString outsideGermanyQuestion(const QString& call)
{
    const QString outside = workedOutsideGermany(call);
    if (outside.isEmpty())
        return {};
    return QCoreApplication::translate("ruz::Germany",
                                       "%1: %2.\nA DOK counts only for a station in Germany. Save the QSO all the "
                                       "same?")
        .arg(call.trimmed().toUpper(), outside);
}

}  // namespace ruz
