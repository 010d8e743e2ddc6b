#include "systemdates.h"

namespace ruz {

namespace {

// The first sign of a format that is neither a field letter, a blank nor a quote.
QString separatorIn(const QString& format, const QString& fallback)
{
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return QString(c);
    return fallback;
}

}  // namespace

QString dateSeparator(const QLocale& locale)
{
    return separatorIn(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
}

QString timeSeparator(const QLocale& locale)
{
    return separatorIn(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
}

QString shortDate(const QDate& date, const QLocale& locale)
{
    const QString separator = dateSeparator(locale);
    return QString::number(date.day()) + separator + QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))
           + separator + QString::number(date.year());
}

}  // namespace ruz
