/*
 * Checks which day, month and year, given as text, make an acceptable QSO date, and the message
 * for each kind of refusal. The day that counts as today is either passed in or taken from
 * qsoToday(), which a FixedQsoToday object sets for as long as it lives, so the expected results
 * do not hang on the machine's clock. The remaining tests cover the stored text, taken apart into
 * its parts and built from numbers.
 */
#include "qsodate.h"

#include <gtest/gtest.h>

using namespace ruz;

namespace {

// With this day the last date accepted is 09/03/2021; the rows for 08, 09 and 10 March sit on both
// sides of that limit.
const QDate today(2021, 3, 8);

struct DateCase {
    const char *day, *month, *year;
    const char* refusal;  // nullptr: a good QSO date
};

}  // namespace

TEST(QsoDate, OnlyRealDatesFrom1930ToTomorrowAreTaken)
{
    // The order of the checks shows in 29/02/1900: 1900 had no 29 February, yet the answer is "too
    // early", so the 1930 limit is applied before the length of the month.
    const DateCase cases[] = {
        {"05", "03", "2009", nullptr},
        {"5", "3", "2009", nullptr},
        {"31", "04", "2009", "31/04/2009 is not a date: April has 30 days."},
        {"31", "12", "2009", nullptr},
        {"29", "02", "2008", nullptr},
        {"29", "02", "2009", "29/02/2009 is not a date: February 2009 has 28 days."},
        {"29", "02", "2000", nullptr},
        {"29", "02", "1900", "29/02/1900 is too early: the logbook takes QSOs from 1930 on."},
        {"30", "02", "2008", "30/02/2008 is not a date: February 2008 has 29 days."},
        {"31", "12", "1929", "31/12/1929 is too early: the logbook takes QSOs from 1930 on."},
        {"01", "01", "1930", nullptr},
        {"08", "03", "21", "08/03/21 is not a date: the year needs four digits."},
        {"08", "03", "021", "08/03/021 is not a date: the year needs four digits."},
        {"00", "03", "2009", "00/03/2009 is not a date: there is no day 0."},
        {"05", "00", "2009", "05/00/2009 is not a date: there is no month 0."},
        {"05", "13", "2009", "05/13/2009 is not a date: there is no month 13."},
        {"32", "01", "2009", "32/01/2009 is not a date: January has 31 days."},
        {"08", "03", "2021", nullptr},  // today
        {"09", "03", "2021", nullptr},  // tomorrow
        {"10", "03", "2021", "10/03/2021 is more than a day ahead: today is 08/03/2021."},
        {"01", "01", "2022", "01/01/2022 is more than a day ahead: today is 08/03/2021."},
        {"", "03", "2009", "You need to write a valid Date"},
        {"05", "", "2009", "You need to write a valid Date"},
        {"05", "03", "", "You need to write a valid Date"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.day, c.month, c.year).toStdString());
        const auto refusal = qsoDateRefusal(c.day, c.month, c.year, today);
        if (c.refusal) {
            // Stops the test before the next line reads an optional that holds nothing.
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(*refusal, c.refusal);
        } else {
            // The text after << is evaluated only when the expectation fails, and then there is a
            // refusal to print.
            EXPECT_FALSE(refusal.has_value()) << qPrintable(*refusal);
        }
    }
}

TEST(QsoDate, TheLastDayOfTheYearAllowsTheFirstOfTheNext)
{
    // Tomorrow is counted in days across the year's end: 31/12/2021 plus one is 01/01/2022, and
    // 02/01/2022 is one too many.
    EXPECT_FALSE(qsoDateFault("01", "01", "2022", QDate(2021, 12, 31)).has_value());
    EXPECT_TRUE(qsoDateFault("02", "01", "2022", QDate(2021, 12, 31)).has_value());
}

TEST(QsoDate, AFixedTodayHoldsWhileItLives)
{
    // An outer value gives the inner object something known to put back: its end must restore
    // 2030, not the real date.
    const FixedQsoToday outer(QDate(2030, 1, 1));
    {
        const FixedQsoToday fixed(today);
        EXPECT_EQ(qsoToday(), today);
        EXPECT_EQ(*qsoDateRefusal("10", "03", "2021"), "10/03/2021 is more than a day ahead: today is 08/03/2021.");
        EXPECT_FALSE(qsoDateRefusal("09", "03", "2021").has_value());
    }
    EXPECT_EQ(qsoToday(), QDate(2030, 1, 1));
    // The same 10/03/2021 refused above now lies in the past, seen from 2030.
    EXPECT_FALSE(qsoDateRefusal("10", "03", "2021").has_value());
}

TEST(QsoDate, TheStoredTextGivesItsPartsAsTheyStand)
{
    const QsoDateParts parts = qsoDateParts(QStringLiteral("05/03/2009"));
    EXPECT_EQ(parts.day, "05");
    EXPECT_EQ(parts.month, "03");
    EXPECT_EQ(parts.year, "2009");
    const QsoDateParts none = qsoDateParts(QString());
    EXPECT_TRUE(none.day.isEmpty() && none.month.isEmpty() && none.year.isEmpty());
}

// As LOG keeps a date: day and month with two digits at least, the year as typed.
TEST(QsoDate, TheTextOfADatePadsDayAndMonth)
{
    const struct {
        int day, month;
        const char* year;
        const char* text;
    } cases[] = {
        {5, 3, "2009", "05/03/2009"},   {31, 12, "1999", "31/12/1999"}, {0, 0, "2009", "00/00/2009"},
        {10, 10, "2010", "10/10/2010"}, {123, 4, "12", "123/04/12"},    {7, 11, "", "07/11/"},
    };
    // Two digits are a minimum width and nothing is validated: 0 gives "00", 123 stays whole, and
    // an empty year leaves the closing slash.
    for (const auto& test : cases)
        EXPECT_EQ(qsoDateText(test.day, test.month, QString::fromLatin1(test.year)), test.text);
}
