#include "qsodate.h"

#include "vocabulary.h"

#include <algorithm>

namespace ruz {

namespace {

QDate fixedToday;  // invalid: the computer's date

bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// In English whatever the computer's language: the messages are English.
QString monthName(int month)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return QString::fromLatin1(names[month - 1]);
}

}  // namespace

QDate qsoToday()
{
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

FixedQsoToday::FixedQsoToday(const QDate& day) : m_before(fixedToday)
{
    fixedToday = day;
}

FixedQsoToday::~FixedQsoToday()
{
    fixedToday = m_before;
}

std::optional<QString> qsoDateFault(const QString& day, const QString& month, const QString& year, const QDate& today)
{
    if (!allDigits(day) || !allDigits(month) || day.size() > 2 || month.size() > 2)
        return QStringLiteral("is not a date");
    if (year.size() != 4 || !allDigits(year))
        return QStringLiteral("is not a date: the year needs four digits");
    const int dayNumber = day.toInt();
    const int monthNumber = month.toInt();
    const int yearNumber = year.toInt();
    if (monthNumber < 1 || monthNumber > 12)
        return QStringLiteral("is not a date: there is no month %1").arg(monthNumber);
    if (dayNumber < 1)
        return QStringLiteral("is not a date: there is no day %1").arg(dayNumber);
    if (yearNumber < firstQsoYear)
        return QStringLiteral("is too early: the logbook takes QSOs from %1 on").arg(firstQsoYear);
    const int days = QDate(yearNumber, monthNumber, 1).daysInMonth();
    if (dayNumber > days) {
        // February's length is the year's; the other months' are their own.
        if (monthNumber == 2)
            return QStringLiteral("is not a date: February %1 has %2 days").arg(year).arg(days);
        return QStringLiteral("is not a date: %1 has %2 days").arg(monthName(monthNumber)).arg(days);
    }
    if (QDate(yearNumber, monthNumber, dayNumber) > today.addDays(1))
        return QStringLiteral("is more than a day ahead: today is %1")
            .arg(qsoDateText(today.day(), today.month(), QString::number(today.year())));
    return std::nullopt;
}

std::optional<QString> qsoDateRefusal(const QString& day, const QString& month, const QString& year, const QDate& today)
{
    if (day.isEmpty() || month.isEmpty() || year.isEmpty())
        return QStringLiteral("You need to write a valid Date");
    const auto fault = qsoDateFault(day, month, year, today);
    if (!fault)
        return std::nullopt;
    // The date as it would be stored: day and month with two digits, the year as typed.
    const auto twoDigits = [](const QString& part) { return part.size() < 2 ? part.rightJustified(2, u'0') : part; };
    return QStringLiteral("%1/%2/%3 %4.").arg(twoDigits(day), twoDigits(month), year, *fault);
}

}  // namespace ruz
