#pragma once
// How dates, times and decimal numbers are shown to the user: in the form of
// the interface's language. German: 03.01.2027, 14:05, 13,1; English:
// 03/01/2027, 14.05, 13.1. Both use the 24-hour clock. What is stored keeps
// its own format (the QSO date text, RIEP's date and time); only what is shown
// goes through here. ruz sets the language with the interface's; ruzdb leaves
// it English.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace ruz::display {

enum class Style { English, German };

void setStyle(Style style);
Style style();

QString date(const QDate& date);
QString time(const QTime& time);  // hours and minutes
QString timeWithSeconds(const QTime& time);  // the clock's local time
QString dateTime(const QDateTime& when);  // date, a blank, time
// A stored QSO date text ("05/03/2008") shown as date(); a text that is not
// one is shown as it stands.
QString qsoDate(const QString& stored);
// The name of a DOK as the lists show it: with "(no longer issued)" after
// it, in the interface's language, when the DOK is flagged so (RUZ.RETIRED).
// The stored name never carries it.
QString dokName(const QString& name, bool retired);
// A number with that many decimals and the language's decimal mark.
QString decimal(double value, int decimals);

}  // namespace ruz::display
