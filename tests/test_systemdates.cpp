/*
 * Pins the text of a short date, whose day has no leading zero and whose month has two digits, and
 * the time separator, under fixed locales.
 */
#include "systemdates.h"

#include <gtest/gtest.h>

using namespace ruz;

TEST(SystemDates, ShortDateUsesTheLocaleSeparatorOrASlash)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(shortDate(QDate(2009, 3, 5), german), "5.03.2009");
    EXPECT_EQ(shortDate(QDate(2026, 12, 15), american), "15/12/2026");
    EXPECT_EQ(shortDate(QDate(2026, 12, 15), QLocale::c()), "15/12/2026");  // "d MMM yyyy": blanks only
    EXPECT_EQ(timeSeparator(german), ":");
    EXPECT_EQ(timeSeparator(QLocale(QLocale::Finnish, QLocale::Finland)), ".");
}
