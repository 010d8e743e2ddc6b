#include "neededdoks.h"
#include "qsostore.h"
#include "testlogbook.h"

#include <gtest/gtest.h>

using namespace ruz;

namespace {

TEST(NeededDoks, AgreeWithACountFromTheQsosAndSplitWorkedFromNotWorked)
{
    test::TestLogbook logbook;
    // On 14 MHz: A01 confirmed in SSB, A02 worked only unconfirmed, B02 confirmed in CW.
    QsoStore store(logbook.db());
    store.append({"DL1AA", "A01", "14", "SSB", "05", "03", "2009", ""}, "C");
    store.append({"DL2BB", "A02", "14", "SSB", "06", "03", "2009", ""}, "*");
    store.append({"DL3CC", "B02", "14", "CW", "07", "03", "2009", ""}, "C");
    store.append({"DL4DD", "B03", "7", "CW", "08", "03", "2009", ""}, "C");
    store.append({"DL5EE", "B04", "14", "FT8", "09", "03", "2009", ""}, "C");  // confirms B04 on 14 MHz

    const auto list = neededDoks(logbook.db(), "14");
    ASSERT_TRUE(list.has_value());
    // Counted from LOG alone: DOKs of the RUZ list without a confirmed 14 MHz QSO.
    const qint64 expected = logbook.countRows(
        "SELECT count(*) FROM RUZ WHERE RUZ NOT IN (SELECT ruz FROM LOG WHERE banda = '14' AND conf IN ('C', 'A'))");
    EXPECT_EQ(list->worked + list->notWorked, expected);
    EXPECT_EQ(list->worked, 1);
    const QString text = list->text();
    EXPECT_TRUE(text.contains("\n  A02 Bruchsal - worked DL2BB 06/03/2009\n")) << qPrintable(text.left(400));
    EXPECT_FALSE(text.contains("  A01 "));
    EXPECT_FALSE(text.contains("  B02 "));
    EXPECT_TRUE(text.contains("\n  B03 "));  // confirmed on 7 MHz only
    EXPECT_FALSE(text.contains("  B04 "));
    EXPECT_TRUE(list->csv().startsWith("district;DOK;name;worked;call;date\nA;A02;Bruchsal;yes;DL2BB;06/03/2009\n"));

    const auto cw = neededDoks(logbook.db(), "cw");
    ASSERT_TRUE(cw.has_value());
    EXPECT_EQ(
        cw->worked + cw->notWorked,
        logbook.countRows(
            "SELECT count(*) FROM RUZ WHERE RUZ NOT IN (SELECT ruz FROM LOG WHERE modo = 'CW' AND conf IN ('C', 'A'))"));
    EXPECT_FALSE(neededDoks(logbook.db(), "11").has_value());
    EXPECT_FALSE(neededDoks(logbook.db(), "FT8").has_value());  // no mode of the award: nothing to need
}

TEST(NeededDoks, LeaveOutDoksNoLongerIssuedThatWereNotWorkedThereAndSaySo)
{
    test::TestLogbook logbook;
    QsoStore store(logbook.db());
    store.append({"DL2BB", "A02", "14", "SSB", "06", "03", "2009", ""}, "*");  // worked, not confirmed
    store.append({"DL4DD", "A03", "7", "CW", "08", "03", "2009", ""}, "C");  // worked on 7 MHz only
    logbook.db().exec("UPDATE RUZ SET RETIRED = 1 WHERE RUZ IN ('A02', 'A03', 'A04')");
    const qint64 all = logbook.countRows("SELECT count(*) FROM RUZ");

    const auto list = neededDoks(logbook.db(), "14");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->retiredLeftOut, 2);  // A03 and A04; A02 was worked there
    EXPECT_EQ(list->worked + list->notWorked, all - 2);
    const QString text = list->text();
    EXPECT_TRUE(text.contains("\nLeft out: 2 DOKs no longer issued and not worked here\n"))
        << qPrintable(text.left(300));
    EXPECT_TRUE(text.contains("\n  A02 Bruchsal - worked DL2BB 06/03/2009\n"));
    EXPECT_FALSE(text.contains("  A03 "));
    EXPECT_FALSE(text.contains("  A04 "));
    // On 7 MHz A03 is confirmed; A02 and A04 were never worked there.
    EXPECT_EQ(neededDoks(logbook.db(), "7")->retiredLeftOut, 2);
}

}  // namespace
