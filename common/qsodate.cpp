/*
 * Writes, splits and judges the date text of a QSO. qsoDateText and qsoDateParts belong together:
 * the first pads day and month to two digits, the second cuts at the fixed places this gives.
 * qsoDateFault holds the calendar rule and returns words that follow a date; qsoDateRefusal puts
 * the typed date in front of them. Today comes from qsoToday, which a FixedQsoToday overrides
 * through the shared fixedToday.
 */
#include "qsodate.h"

#include "vocabulary.h"

#include <algorithm>
#include <QCoreApplication>

namespace ruz {

QString qsoDateText(int day, int month, const QString& year)
{
    // Put together by hand: an import makes one for every record it reads.
    QString text;
    // Two digits and a slash, twice, make the 6: day 5, month 4 and year "2009" give "05/04/2009".
    text.reserve(6 + year.size());
    for (const int part : {day, month}) {
        if (part >= 0 && part < 100)
            text.append(QChar(u'0' + part / 10)).append(QChar(u'0' + part % 10));
        else
            text.append(QString::number(part));  // two characters or more already
        text.append(u'/');
    }
    return text.append(year);
}

QsoDateParts qsoDateParts(const QString& stored)
{
    // Cut by position, without looking at the separators. Where the text is too short, mid gives
    // an empty part.
    return {stored.mid(0, 2), stored.mid(3, 2), stored.mid(6, 4)};
}

std::optional<QsoDate> readQsoDate(const QString& text)
{
    const QsoDateParts parts = qsoDateParts(text);
    bool dayOk = false;
    bool monthOk = false;
    QsoDate date;
    date.day = parts.day.toInt(&dayOk);
    date.month = parts.month.toInt(&monthOk);
    date.year = parts.year;
    // Numbers are enough here, the calendar is not asked: "31/02/2009" reads as day 31, month 2.
    if (!dayOk || !monthOk || date.year.isEmpty())
        return std::nullopt;
    return date;
}

namespace {

QDate fixedToday;  // invalid: the computer's date

bool allDigits(const QString& text)
{
    // all_of is true for an empty text, hence the first test. A sign, which toInt would take,
    // fails here.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// In the messages' language (the catalogue's month names), whatever the computer's locale.
QString monthName(int month)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("ruz::QsoDate", "January"),   QT_TRANSLATE_NOOP("ruz::QsoDate", "February"),
        QT_TRANSLATE_NOOP("ruz::QsoDate", "March"),     QT_TRANSLATE_NOOP("ruz::QsoDate", "April"),
        QT_TRANSLATE_NOOP("ruz::QsoDate", "May"),       QT_TRANSLATE_NOOP("ruz::QsoDate", "June"),
        QT_TRANSLATE_NOOP("ruz::QsoDate", "July"),      QT_TRANSLATE_NOOP("ruz::QsoDate", "August"),
        QT_TRANSLATE_NOOP("ruz::QsoDate", "September"), QT_TRANSLATE_NOOP("ruz::QsoDate", "October"),
        QT_TRANSLATE_NOOP("ruz::QsoDate", "November"),  QT_TRANSLATE_NOOP("ruz::QsoDate", "December"),
    };
    // month must be 1 to 12, or the index leaves the array; qsoDateFault checks that before it
    // calls.
    return QCoreApplication::translate("ruz::QsoDate", names[month - 1]);
}

}  // namespace

QDate qsoToday()
{
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

FixedQsoToday::FixedQsoToday(const QDate& day) : m_before(fixedToday)
{
    // m_before was filled before this body runs, so nested objects restore the right day when they
    // end in reverse order.
    fixedToday = day;
}

FixedQsoToday::~FixedQsoToday()
{
    fixedToday = m_before;
}

std::optional<QString> qsoDateFault(const QString& day, const QString& month, const QString& year, const QDate& today)
{
    if (!allDigits(day) || !allDigits(month) || day.size() > 2 || month.size() > 2)
        return QCoreApplication::translate("ruz::QsoDate", "is not a date");
    if (year.size() != 4 || !allDigits(year))
        return QCoreApplication::translate("ruz::QsoDate", "is not a date: the year needs four digits");
    const int dayNumber = day.toInt();
    const int monthNumber = month.toInt();
    const int yearNumber = year.toInt();
    if (monthNumber < 1 || monthNumber > 12)
        return QCoreApplication::translate("ruz::QsoDate", "is not a date: there is no month %1").arg(monthNumber);
    if (dayNumber < 1)
        return QCoreApplication::translate("ruz::QsoDate", "is not a date: there is no day %1").arg(dayNumber);
    if (yearNumber < firstQsoYear)
        return QCoreApplication::translate("ruz::QsoDate", "is too early: the logbook takes QSOs from %1 on")
            .arg(firstQsoYear);
    // The month must be known good by now, as an invalid QDate has 0 days. 29/02/2009 finds 28
    // days and is refused, 29/02/2008 finds 29 and goes on.
    const int days = QDate(yearNumber, monthNumber, 1).daysInMonth();
    if (dayNumber > days) {
        // February's length is the year's; the other months' are their own.
        if (monthNumber == 2)
            return QCoreApplication::translate("ruz::QsoDate", "is not a date: February %1 has %2 days")
                .arg(year)
                .arg(days);
        return QCoreApplication::translate("ruz::QsoDate", "is not a date: %1 has %2 days")
            .arg(monthName(monthNumber))
            .arg(days);
    }
    // With today 31/12/2009, 01/01/2010 passes and 02/01/2010 is refused.
    if (QDate(yearNumber, monthNumber, dayNumber) > today.addDays(1))
        return QCoreApplication::translate("ruz::QsoDate", "is more than a day ahead: today is %1")
            .arg(qsoDateText(today.day(), today.month(), QString::number(today.year())));
    return std::nullopt;
}

std::optional<QString> qsoDateRefusal(const QString& day, const QString& month, const QString& year, const QDate& today)
{
    // Asked first, since qsoDateFault would call an empty part no date instead of a missing one.
    if (day.isEmpty() || month.isEmpty() || year.isEmpty())
        return QCoreApplication::translate("ruz::QsoDate", "You need to write a valid Date");
    const auto fault = qsoDateFault(day, month, year, today);
    if (!fault)
        return std::nullopt;
    // The date as it would be stored: day and month with two digits, the year as typed.
    const auto twoDigits = [](const QString& part) { return part.size() < 2 ? part.rightJustified(2, u'0') : part; };
    // One arg call fills the four places at once, so a "%1" typed into a field stays plain text.
    return QStringLiteral("%1/%2/%3 %4.").arg(twoDigits(day), twoDigits(month), year, *fault);
}

}  // namespace ruz
