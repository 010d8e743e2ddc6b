/*
 * Builds the text shown for dates, times, decimal numbers and DOK names. One process-wide style
 * picks the separators: setStyle changes it, and the date, time and decimal functions read it at
 * each call, so text made earlier keeps its old form. An invalid date or time gives an empty
 * string, which callers can show as it is.
 */
#include "displayformat.h"

#include "qsodate.h"
#include "vocabulary.h"

#include <QCoreApplication>

namespace ruz::display {

namespace {

Style current = Style::English;

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QChar dateSeparator()
{
    return current == Style::German ? QLatin1Char('.') : QLatin1Char('/');
}

QChar timeSeparator()
{
    return current == Style::German ? QLatin1Char(':') : QLatin1Char('.');
}

}  // namespace

void setStyle(Style style)
{
    current = style;
}

Style style()
{
    return current;
}

QString date(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return twoDigits(date.day()) + dateSeparator() + twoDigits(date.month()) + dateSeparator()
           + QString::number(date.year());
}

QString time(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return twoDigits(time.hour()) + timeSeparator() + twoDigits(time.minute());
}

QString timeWithSeconds(const QTime& time)
{
    if (!time.isValid())
        return QString();
    // The parameter hides the function of the same name, so the call has to be written
    // display::time.
    return display::time(time) + timeSeparator() + twoDigits(time.second());
}

QString dateTime(const QDateTime& when)
{
    if (!when.isValid())
        return QString();
    return date(when.date()) + QLatin1Char(' ') + time(when.time());
}

QString qsoDate(const QString& stored)
{
    // Only the whole stored form is rewritten; anything else (a year typed
    // with two digits, a text an old logbook holds) is shown as it is.
    const std::optional<QsoDate> read = readQsoDate(stored);
    if (!read || stored.size() != 10 || stored.at(2) != QLatin1Char('/') || stored.at(5) != QLatin1Char('/'))
        return stored;
    // Day and month are copied as digits from their fixed places: "05/03/2008" becomes
    // "05.03.2008" in German and comes out unchanged in English.
    return stored.left(2) + dateSeparator() + stored.mid(3, 2) + dateSeparator() + read->year;
}

QString dokName(const QString& name, bool retired)
{
    if (!retired)
        return name;
    const QString mark = QCoreApplication::translate("ruz::DisplayFormat", "(no longer issued)");
    return name.isEmpty() ? mark : name + QLatin1Char(' ') + mark;
}

QString decimal(double value, int decimals)
{
    // QString::number writes a point and no grouping marks whatever the locale, so the replacement
    // below can meet only the decimal point.
    QString text = QString::number(value, 'f', decimals);
    if (current == Style::German)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

}  // namespace ruz::display
