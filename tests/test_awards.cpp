/*
 * Checks the path of an award from its one-line text to the stored grant. Key and class become an
 * award, the award becomes an entry text, and the entry is parsed back to find the log table and
 * cover label. The application tests feed such entries to readApplications over a prepared logbook
 * and check the sorted QSO lists and cover counts. The grant tests first confirm DOKs, then claim
 * a class and look at the stored states, counters and the next application. The fixtures give a
 * test its own logbook, so rows written by one test do not reach another.
 */
#include "awards.h"
#include "db/database.h"
#include "db/dberror.h"
#include "logbookcheck.h"
#include "qsostore.h"
#include "testlogbook.h"

#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::TestLogbook;

TEST(AwardEntries, TextsOfBandAndModeAwards)
{
    struct Case {
        QString key;
        int awardClass;
        QString kind;
        QString entry;
        QString table;
        QString coverLabel;
    };
    const Case cases[] = {
        {"14", 300, newApplication, "DLD_300 , 14 mhz - New Application", "LOG14", "14 MHz"},
        {"3.5", 100, endorsement, "DLD_100 , 3.5 mhz - Endorsement", "LOG3", "3.5 MHz"},
        {"1.8", 1000, newApplication, "DLD_1000 , 1.8 mhz - New Application", "LOG1", "1.8 MHz"},
        {"SSB", 100, endorsement, "DLD_100 , SSB mod - Endorsement", "LOGSSB", "SSB"},
        {"TTY", 200, newApplication, "DLD_200 , TTY mod - New Application", "LOGRTTY", "TTY"},
    };
    // A round trip: key and class give the entry text, and parsing that text must give back the
    // same class, table, label and kind. The table name drops the fraction of a band, so "3.5"
    // leads to LOG3, and the mode TTY is stored in LOGRTTY.
    for (const Case& c : cases) {
        const auto award = awardFromKey(c.key, c.awardClass);
        // ASSERT rather than EXPECT, because the result is dereferenced next; a failure ends the
        // test here.
        ASSERT_TRUE(award) << qPrintable(c.key);
        EXPECT_EQ(awardEntry(*award, c.kind), c.entry);
        const auto back = awardOfEntry(c.entry);
        ASSERT_TRUE(back) << qPrintable(c.entry);
        EXPECT_EQ(back->awardClass, c.awardClass);
        EXPECT_EQ(back->table(), c.table);
        EXPECT_EQ(back->coverLabel(), c.coverLabel);
        EXPECT_EQ(entryKind(c.entry), c.kind);
    }
    // Lower case is accepted, and "rtty" leads to the same table as "TTY".
    EXPECT_EQ(awardFromKey("rtty", 100)->table(), "LOGRTTY");
    // An unknown band, a class between the hundreds and one above 1000 each give an empty result
    // instead of the nearest award.
    EXPECT_FALSE(awardFromKey("15", 100));
    EXPECT_FALSE(awardFromKey("14", 150));
    EXPECT_FALSE(awardFromKey("14", 1100));
    EXPECT_FALSE(awardOfEntry("DLD_300 , 14 mod - New Application"));  // a band is no mode
    EXPECT_FALSE(awardOfEntry("something else"));
}

TEST(AwardEntries, AnotherKindKeepsTheAward)
{
    EXPECT_EQ(entryWithKind("DLD_300 , 14 mhz - New Application", endorsement), "DLD_300 , 14 mhz - Endorsement");
    // The new kind is neither of the two constants: the text after the dash is replaced as given,
    // without a check against known kinds.
    EXPECT_EQ(entryWithKind("DLD_100 , TTY mod - Endorsement", "New App"), "DLD_100 , TTY mod - New App");
}

TEST(AwardEntries, ClassLineListsEveryClassOnce)
{
    const QString e100 = "DLD_100 , 14 mhz - New Application";
    const QString e100b = "DLD_100 , 21 mhz - New Application";
    const QString e200 = "DLD_200 , SSB mod - Endorsement";
    const QString e1000 = "DLD_1000 , CW mod - New Application";
    struct Case {
        QStringList entries;
        QString line;
    };
    // Classes stand in order of first appearance, not by size, and a repeated class is dropped:
    // 200, 1000, 100, 200 gives DLD_200_1000_100. An empty list leaves the bare "DLD".
    const Case cases[] = {
        {{}, "DLD"},
        {{e100}, "DLD_100"},
        {{e100, e100b}, "DLD_100"},
        {{e100, e200}, "DLD_100_200"},
        {{e1000, e100}, "DLD_1000_100"},  // 100 is a class of its own, not a part of 1000
        {{e200, e1000, e100, e200}, "DLD_200_1000_100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classLine(c.entries), c.line) << qPrintable(c.entries.join(" | "));
}

TEST(AwardEntries, RefusalsPutTheLimitFirst)
{
    // The first argument is a count held against the limit of 5, the second the award's state. An
    // empty answer means no refusal, so 4 still passes.
    EXPECT_EQ(awardRefusal(0, "To claim"), "");
    EXPECT_EQ(awardRefusal(4, "T"), "");
    EXPECT_EQ(awardRefusal(0, "Claimed"), "This Award has been already claimed");
    EXPECT_EQ(awardRefusal(0, "*"), "You have not enough DOKs confirmed in order to claim this Award");
    // With the limit reached the state no longer matters: even "T", which passes at 4, gets the
    // limit text.
    for (const QString state : {"T", "C", "*"})
        EXPECT_EQ(awardRefusal(5, state), "You can claim 5 awards max each time!") << qPrintable(state);
}

class ApplicationData : public ::testing::Test {
protected:
    TestLogbook logbook;

    // Overwrites two pairs of counters directly, leaving the log tables alone, so that a test can
    // tell whether a number was read from RIEP or counted from rows. Column names go into the
    // statement text because SQL cannot bind them as values.
    void setCounters(const QString& confirmed, qint64 c, const QString& accredited, qint64 a)
    {
        logbook.db().exec(
            QStringLiteral("UPDATE RIEP SET %1 = %2, %3 = %4").arg(confirmed).arg(c).arg(accredited).arg(a));
    }
};

TEST_F(ApplicationData, AwardStatesComeInClassAndColumnOrder)
{
    // The 3.5 MHz column is named by a digit, so it needs the double quotes; bare, 3 would be read
    // as a number.
    logbook.db().exec("UPDATE Diplome SET \"3\" = 'To claim' WHERE class = 100");
    logbook.db().exec("UPDATE Diplome SET RTTY = 'Claimed' WHERE class = 1000");
    const QList<QStringList> states = readAwardStates(logbook.db());
    // The sizes are asserted before the indexing below, which would otherwise run past the end of
    // a short list. Row 0 is class 100 and row 9 is class 1000.
    ASSERT_EQ(states.size(), 10);
    ASSERT_EQ(states[0].size(), 17);
    EXPECT_EQ(states[0][8], "To claim");  // 50 28 24 21 18 14 10 7 3.5: the ninth award column
    EXPECT_EQ(states[9][14], "Claimed");  // the modes follow the bands: SSB CW RTTY
    EXPECT_EQ(states[0][0], "*");
}

TEST_F(ApplicationData, ABatchOfThreeHasTheCoverOnTheFirstOnly)
{
    logbook.db().exec("UPDATE INFO SET CALL = 'DL9XYZ', NOME = 'ANNA', COGN = 'MEIER', CITTA = 'KASSEL'");
    // Counters of an older refresh, out of step with the tables: the cover does not take them.
    setCounters("CT3", 240, "AT3", 100);
    setCounters("CRTTY", 130, "ARTTY", 0);
    setCounters("CT14", 120, "AT14", 120);
    // B02 goes in before A01 so that insertion order differs from the expected order, and a
    // missing sort would show.
    logbook.addTableRow("LOG3", "B02", "DL2BBB");
    logbook.addTableRow("LOG3", "A01", "DL1AAA");
    logbook.addTableRow("LOG3", "A05", "DL1AAE", "A");  // accredited: not applied for again
    logbook.addTableRow("LOG3", "A00", "DA0SPC", "C", "S");  // sorted by the marker first: special DOKs last
    logbook.addTableRow("LOGRTTY", "C03", "DL3CCC");
    logbook.addTableRow("LOG14", "D04", "DL4DDD", "A");

    // Order matters: the first entry gets the cover, and the cover lines follow the order of the
    // entries. The classes 200, 100, 100 shrink to "DLD_200_100".
    const QStringList entries{"DLD_200 , 3.5 mhz - New Application", "DLD_100 , TTY mod - Endorsement",
                              "DLD_100 , 14 mhz - New Application"};
    const QList<Application> applications = readApplications(logbook.db(), entries);
    ASSERT_EQ(applications.size(), 3);

    const Application& first = applications[0];
    EXPECT_TRUE(first.withCover);
    EXPECT_EQ(first.classLine, "DLD_200_100");
    EXPECT_EQ(first.kind, newApplication);
    EXPECT_EQ(first.applicant.call, "DL9XYZ");
    EXPECT_EQ(first.applicant.surname, "MEIER");
    EXPECT_EQ(first.applicant.city, "KASSEL");
    ASSERT_EQ(first.cover.size(), 3);
    EXPECT_EQ(first.cover[0].label, "3.5 MHz");
    EXPECT_EQ(first.cover[0].awardClass, 200);
    // Counted from the rows: accredited A05; listed A01, B02, A00.
    EXPECT_EQ(first.cover[0].counts.previously, 1);
    EXPECT_EQ(first.cover[0].counts.newly, 3);
    EXPECT_EQ(first.cover[0].counts.total, 4);
    EXPECT_EQ(first.cover[1].label, "TTY");
    EXPECT_EQ(first.cover[1].counts.previously, 0);
    EXPECT_EQ(first.cover[1].counts.newly, 1);
    EXPECT_EQ(first.cover[1].counts.total, 1);
    // LOG14 holds just the accredited D04, so the line reads 1 + 0 = 1 although the counters set
    // above say 120.
    EXPECT_EQ(first.cover[2].counts.previously, 1);
    EXPECT_EQ(first.cover[2].counts.newly, 0);
    EXPECT_EQ(first.cover[2].counts.total, 1);
    QStringList ruzOrder;
    for (const ApplicationQso& qso : first.qsos)
        ruzOrder << qso.ruz;
    // A00 would lead in plain alphabetical order; its "S" marker moves it behind the unmarked
    // rows.
    EXPECT_EQ(ruzOrder.join(' '), "A01 B02 A00");  // no "A" row
    EXPECT_EQ(first.qsos[0].call, "DL1AAA");
    EXPECT_EQ(first.qsos[0].date, "01/02/2010");
    EXPECT_EQ(first.qsos[0].remarks, "Somewhere");

    EXPECT_FALSE(applications[1].withCover);
    EXPECT_TRUE(applications[1].cover.isEmpty());
    EXPECT_EQ(applications[1].kind, endorsement);
    EXPECT_EQ(applications[1].award.table(), "LOGRTTY");
    ASSERT_EQ(applications[1].qsos.size(), 1);
    EXPECT_EQ(applications[1].qsos[0].ruz, "C03");
    EXPECT_TRUE(applications[2].qsos.isEmpty());  // a table without "C" rows still gives an application
}

// A band application lists each DOK's counting QSO on the band in its real
// mode, FT8 and FT4 too; a mode application only the QSOs of its mode, and a
// band-only mode is no award.
TEST_F(ApplicationData, ABandApplicationListsFt8QsosAndAModeApplicationOnlyItsMode)
{
    QsoStore store(logbook.db());
    // The fixed fields are day, month and year, followed by an empty place. No confirmation letter
    // is passed, yet the saved QSOs are expected in the listings.
    const auto save = [&](const QString& call, const QString& dok, const QString& band, const QString& mode) {
        store.saveNew({call, dok, band, mode, "15", "04", "2023", ""});
    };
    save("DL1FT", "A01", "7", "FT8");
    save("DL2SB", "B02", "7", "SSB");
    save("DL3FT", "C03", "7", "FT4");
    // A01 is worked twice, in FT8 on 7 MHz and in SSB on 14 MHz. The band list must show DL1FT for
    // it and the mode list DL4SB.
    save("DL4SB", "A01", "14", "SSB");
    const QList<Application> applications = readApplications(logbook.db(), {"DLD_100 , 7 mhz - New Application",
                                                                            "DLD_100 , SSB mod - New Application"});
    ASSERT_EQ(applications.size(), 2);
    QStringList listed;
    for (const ApplicationQso& qso : applications[0].qsos)
        listed << QStringList{qso.ruz, qso.call, qso.band, qso.mode}.join(' ');
    EXPECT_EQ(listed, (QStringList{"A01 DL1FT 7 FT8", "B02 DL2SB 7 SSB", "C03 DL3FT 7 FT4"}));
    EXPECT_EQ(applications[0].cover[0].counts.newly, 3);
    listed.clear();
    for (const ApplicationQso& qso : applications[1].qsos)
        listed << QStringList{qso.ruz, qso.call, qso.band, qso.mode}.join(' ');
    // Sorted by DOK across bands, so A01 on 14 MHz precedes B02 on 7 MHz although it was saved
    // later.
    EXPECT_EQ(listed, (QStringList{"A01 DL4SB 14 SSB", "B02 DL2SB 7 SSB"}));
    // The count of the second award is read from the first application, which carries the cover
    // lines for the whole batch.
    EXPECT_EQ(applications[0].cover[1].counts.newly, 2);
    // An entry that names no award stops the call with an exception; it is not passed over.
    EXPECT_THROW(readApplications(logbook.db(), {"DLD_100 , FT8 mod - New Application"}), db::DbError);
}

// ------------------------------------------------------------- granted

namespace {

// A logbook with `confirmed` DOKs confirmed on 14 MHz (SSB), stored as an import stores them.
class GrantedAward : public ::testing::Test {
protected:
    TestLogbook logbook;
    // The DOK names in id order, filled by the first confirmOn14 call and then kept, so an index
    // means the same DOK throughout a test.
    QStringList doks;

    // Confirms `count` DOKs starting at index `first`, one QSO apiece with a call built from the
    // index. first + count must stay within the DOK list. A second call must start where the
    // earlier one ended to add new DOKs: 0, 347 and then 347, 60 makes 407.
    void confirmOn14(int first, int count)
    {
        if (doks.isEmpty())
            doks = test::allRows(logbook.db(), "SELECT RUZ FROM RUZ ORDER BY id");
        db::Transaction transaction(logbook.db());
        QsoStore store(logbook.db(), QsoStore::Writes::Many);
        for (int i = first; i < first + count; ++i)
            store.append({QStringLiteral("DL%1AA").arg(i), doks[i], "14", "SSB", "05", "03", "2009", "BONN"}, "C");
        // Runs once after the appends and before the commit, so the QSOs and what is settled from
        // them are stored in one transaction.
        store.settleTouched();
        transaction.commit();
    }
    // The column's states from the lowest class up, so the first place is class 100 and the third
    // class 300. Without the quotes, "14" would select the number 14 instead of the column.
    QString cells(const QString& award)
    {
        return test::allRows(logbook.db(), "SELECT \"" + award + "\" FROM Diplome ORDER BY class").join(',');
    }
};

}  // namespace

TEST_F(GrantedAward, ClaimsTheClassAndTheLowerOnesAndAccreditsWhatTheApplicationListed)
{
    // 347 lies between two classes: 100, 200 and 300 become claimable and 400 does not.
    confirmOn14(0, 347);
    const Award award = *awardFromKey("14", 300);
    EXPECT_EQ(cells("14"), "To claim,To claim,To claim,*,*,*,*,*,*,*");
    EXPECT_EQ(grantRefusal(logbook.db(), award), "");
    // The number in the question comes from the listed rows, so it has to be read before the grant
    // turns them into accredited ones.
    EXPECT_EQ(grantQuestion(award, readAwardRows(logbook.db(), award).listed.size()),
              "Mark DLD 300 on 14 MHz as claimed and accredit its 347 listed QSOs?\n\n"
              "A dated backup is made first: restoring it undoes the mark.");

    const GrantResult granted = grantAward(logbook.db(), award);
    // Three, because claiming 300 takes the still open 200 and 100 with it.
    EXPECT_EQ(granted.classesClaimed, 3);
    EXPECT_EQ(granted.accredited, 347);
    EXPECT_EQ(cells("14"), "Claimed,Claimed,Claimed,*,*,*,*,*,*,*");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE conf = 'A' AND banda = '14'"), 347);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG14 WHERE conf = 'A'"), 347);
    // The expected number is counted from the DOK marks in RUZ, so the five stored counters have
    // to agree with those marks. CT14 equals AT14 here: an accredited DOK still counts as
    // confirmed.
    EXPECT_EQ(logbook.firstRow("SELECT AT14, CT14, ASSB14, ASSB, conf FROM RIEP"),
              QStringList(5,
                          QString::number(logbook.countRows("SELECT count(*) FROM RUZ WHERE T14 = 'A' AND SSB = 'A'")))
                  .join(' '));
    // Applying again is refused with the award window's text; a lower class too.
    EXPECT_EQ(grantRefusal(logbook.db(), award), "This Award has been already claimed");
    EXPECT_EQ(grantRefusal(logbook.db(), *awardFromKey("14", 100)), "This Award has been already claimed");
    // Row 2 is class 300 and column 5 is 14 MHz. The stored state must lead to the same wording as
    // grantRefusal gives.
    EXPECT_EQ(awardRefusal(0, readAwardStates(logbook.db())[2][5]), "This Award has been already claimed");

    // The next application lists only what was confirmed since, the accredited DOKs as previously confirmed.
    confirmOn14(347, 60);
    EXPECT_EQ(cells("14"), "Claimed,Claimed,Claimed,To claim,*,*,*,*,*,*");
    const QList<Application> next = readApplications(logbook.db(), {"DLD_400 , 14 mhz - Endorsement"});
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].qsos.size(), 60);
    EXPECT_EQ(next[0].qsos.front().ruz, doks[347]);
    EXPECT_EQ(next[0].cover[0].counts.previously, 347);
    EXPECT_EQ(next[0].cover[0].counts.total, 407);
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
}

TEST_F(GrantedAward, AModeAwardAndARefusedOne)
{
    confirmOn14(0, 120);
    const Award cw = *awardFromKey("cw", 100);
    // The 120 QSOs are in SSB, so CW has nothing confirmed, while the same rows suffice for SSB
    // 100 below.
    EXPECT_EQ(grantRefusal(logbook.db(), cw), "You have not enough DOKs confirmed in order to claim this Award");
    const Award ssb = *awardFromKey("SSB", 100);
    // Compares just the first line of the question; a mode reads "in SSB" where a band reads "on
    // 14 MHz".
    EXPECT_EQ(grantQuestion(ssb, 120).section('\n', 0, 0),
              "Mark DLD 100 in SSB as claimed and accredit its 120 listed QSOs?");
    EXPECT_EQ(grantAward(logbook.db(), ssb).accredited, 120);
    EXPECT_EQ(cells("SSB"), "Claimed,*,*,*,*,*,*,*,*,*");
    // The QSOs are accredited on their band too: one letter a QSO.
    EXPECT_EQ(logbook.firstRow("SELECT ASSB, AT14, CSSB FROM RIEP"), "120 120 120");
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
}
