#pragma once
// Dates as the system writes them: the sign between day, month and year, or
// hours and minutes, in a locale's short format. The windows, the printed
// applications and ruzdb show dates alike.

#include <QDate>
#include <QLocale>
#include <QString>

namespace ruz {

// "/" and ":" when the format has none (the C locale's dates are "d MMM yyyy").
QString dateSeparator(const QLocale& locale = QLocale::system());
QString timeSeparator(const QLocale& locale = QLocale::system());
// d/MM/yyyy with the locale's separator: 5/03/2009.
QString shortDate(const QDate& date, const QLocale& locale = QLocale::system());

}  // namespace ruz
