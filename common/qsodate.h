#pragma once
// The one rule for the date of a QSO, wherever the QSO comes from: typed in
// the entry panel, changed in the modification window or read from an ADIF
// file. A QSO date is a real calendar date, its year written with four
// digits, from 1930 on and at most one day ahead of today (a QSO logged in UTC
// can be a day ahead of the local date).

#include <QDate>
#include <QString>
#include <optional>

namespace ruz {

inline constexpr int firstQsoYear = 1930;

// The date text LOG and the band and mode tables store: day "/" month "/"
// year, day and month padded to two digits, the year as typed.
QString qsoDateText(int day, int month, const QString& year);
// The stored text's day, month and year as they stand there (characters 1-2,
// 4-5 and 7-10): the one place that knows where the parts lie.
struct QsoDateParts {
    QString day;
    QString month;
    QString year;
};
QsoDateParts qsoDateParts(const QString& stored);
struct QsoDate {
    int day = 0;
    int month = 0;
    QString year;
};
// The stored text's parts as numbers; nullopt when they are not numbers.
std::optional<QsoDate> readQsoDate(const QString& text);

// The day the rule takes as today: the computer's date, unless a
// FixedQsoToday says otherwise.
QDate qsoToday();

// What is wrong with the date written as day, month and year (as typed:
// digits, day and month maybe without their leading zero), said to follow
// the date: "is not a date: April has 30 days". Nullopt for a good QSO date.
std::optional<QString> qsoDateFault(const QString& day, const QString& month, const QString& year,
                                    const QDate& today = qsoToday());

// Why a typed date cannot be stored, told to the user: "You need to write a
// valid Date" while a part is missing, otherwise the date and its fault:
// "31/04/2009 is not a date: April has 30 days." Nullopt for a good QSO date.
std::optional<QString> qsoDateRefusal(const QString& day, const QString& month, const QString& year,
                                      const QDate& today = qsoToday());

// While it lives, qsoToday() gives day: tests fix today, so that none of them
// depends on the day it runs.
class FixedQsoToday {
public:
    explicit FixedQsoToday(const QDate& day);
    ~FixedQsoToday();
    FixedQsoToday(const FixedQsoToday&) = delete;
    FixedQsoToday& operator=(const FixedQsoToday&) = delete;

private:
    QDate m_before;
};

}  // namespace ruz
