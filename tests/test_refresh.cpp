/*
 * Fills throwaway logbooks with QSOs, runs refreshScores on them and reads the outcome back with
 * SQL. A run turns the QSOs of LOG into status letters in RUZ, counts those letters into the
 * single score row of RIEP and derives the award cells of Diplome from the counters. The letters
 * rank upwards from "*" through "C" to "A", and the highest one found for a DOK stands. The tests
 * also cover the rollback after an error, the progress reports and checkLogbook, which compares
 * the stored scores with the ones the RUZ list gives.
 */
#include "logbookcheck.h"
#include "refresh.h"
#include "schema.h"
#include "testlogbook.h"

#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::DbError;
using ruz::test::TestLogbook;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own logbook. Tests
// that need several independent runs create further TestLogbook objects themselves.
class RefreshFixture : public ::testing::Test {
protected:
    TestLogbook logbook;

    QString row(const QString& sql) { return logbook.firstRow(sql); }
    // Gives back the number the query selects, so it serves for a sum of columns as well as for
    // count(*).
    qint64 count(const QString& sql) { return logbook.countRows(sql); }
    // n DOKs of the list, confirmed on 14 MHz in SSB; the first accredited of them accredited.
    void confirmOn14(int doks, int accredited = 0)
    {
        db::Statement list = logbook.db().prepare(QStringLiteral("SELECT RUZ FROM RUZ ORDER BY id LIMIT %1").arg(doks));
        QStringList codes;
        while (list.step())
            codes << list.textAt(0);
        db::Transaction transaction(logbook.db());
        // With confirmOn14(100, 50), indexes 0 to 49 are written with "A" and 50 to 99 with "C".
        for (int i = 0; i < codes.size(); ++i)
            logbook.addQso(codes[i], "14", "SSB", "DL1AAA", i < accredited ? "A" : "C");
        transaction.commit();
    }
    // Sum of every score counter.
    qint64 counterTotal()
    {
        // Builds one expression, "first + second + ...", over the names scoreCounters() returns.
        // The column nconf is not among them: the total is expected to be 0 even where nconf
        // equals the number of DOKs.
        QStringList sum;
        for (const QString& counter : scoreCounters())
            sum << counter;
        return count("SELECT " + sum.join(" + ") + " FROM RIEP");
    }
};

}  // namespace

TEST_F(RefreshFixture, WorkedExampleInBothOrders)
{
    for (const bool accreditedFirst : {true, false}) {
        SCOPED_TRACE(accreditedFirst ? "A first" : "C first");
        TestLogbook fresh;
        if (accreditedFirst) {
            fresh.addQso("B02", "14", "SSB", "DL1AAA", "A");
            fresh.addQso("B02", "14", "CW", "DL1BBB", "C");
        } else {
            fresh.addQso("B02", "14", "CW", "DL1BBB", "C");
            fresh.addQso("B02", "14", "SSB", "DL1AAA", "A");
        }
        // The time is passed in so that the dataagg value checked below is fixed and does not
        // depend on the clock.
        const RefreshResult result = refreshScores(fresh.db(), {}, QDateTime(QDate(2009, 3, 5), QTime(21, 7)));
        EXPECT_EQ(result.qsos, 2);
        EXPECT_EQ(result.confirmedDoks, 1);
        db::Statement ruz = fresh.db().prepare(
            "SELECT T14, SSB14, CW14, SSB, CW, CONF, T7, RTTY FROM RUZ WHERE RUZ = 'B02'");
        ASSERT_TRUE(ruz.step());
        QStringList letters;
        for (int i = 0; i < 8; ++i)
            letters << ruz.textAt(i);
        // On 14 MHz the "A" of SSB outranks the "C" of CW, so T14 is "A" while SSB14 and CW14 keep
        // their own letters. CONF says only that the DOK is confirmed and is "C" even here.
        // Columns without a QSO hold "*".
        EXPECT_EQ(letters.join(' '), "A A C A C C * *");
        db::Statement riep = fresh.db().prepare(
            "SELECT AT14, CT14, ASSB14, CSSB14, CCW14, ACW14, ASSB, CSSB, CCW, ACW, dataagg FROM RIEP");
        ASSERT_TRUE(riep.step());
        QStringList counters;
        for (int i = 0; i < 11; ++i)
            counters << riep.textAt(i);
        // An accredited DOK is counted as confirmed too: the "A" in SSB gives 1 in both ASSB14 and
        // CSSB14, while the "C" in CW gives CCW14 1 and ACW14 0.
        EXPECT_EQ(counters.join(' '), "1 1 1 1 1 0 1 1 1 0 2009-03-05 21:07:00");
        QStringList sum;
        for (const QString& counter : scoreCounters())
            sum << counter;
        // The eight are the ones in the string above: AT14, CT14, ASSB14, CSSB14, CCW14, ASSB,
        // CSSB and CCW.
        EXPECT_EQ(fresh.countRows("SELECT " + sum.join(" + ") + " FROM RIEP"), 8);  // nothing else counted
    }
}

TEST_F(RefreshFixture, ResetsWhatLogNoLongerSupports)
{
    // Status columns and counters left over from QSOs since deleted.
    logbook.db().exec("UPDATE RUZ SET T14 = 'C', SSB14 = 'A', CONF = 'C' WHERE RUZ = 'C03';"
                      "UPDATE RIEP SET CT14 = 7, conf = 5, nconf = 9");
    refreshScores(logbook.db());
    EXPECT_EQ(row("SELECT T14, SSB14, CONF FROM RUZ WHERE RUZ = 'C03'"), "* * *");
    EXPECT_EQ(counterTotal(), 0);
    // conf and nconf follow the RUZ list as well: no DOK confirmed, every one not.
    EXPECT_EQ(row("SELECT conf, nconf FROM RIEP"), "0 " + QString::number(count("SELECT count(*) FROM RUZ")));
    EXPECT_EQ(count("SELECT count(*) FROM RUZ WHERE CONF <> '*'"), 0);
    // The column name needs its double quotes, because SQL would read a bare 14 as the number.
    EXPECT_EQ(count("SELECT count(*) FROM Diplome WHERE \"14\" <> '*' OR SSB <> '*'"), 0);
}

TEST_F(RefreshFixture, UnconfirmedQsosLeaveTheRuzUnconfirmedAndCountNothing)
{
    logbook.addQso("D04", "7", "CW", "DL1AAA", "*");
    logbook.addQso("D04", "7", "CW", "DL1BBB", "*");
    logbook.addQso("NOSUCH", "7", "CW", "DL1CCC", "C");  // a RUZ missing from the list
    const RefreshResult result = refreshScores(logbook.db());
    // Only the QSO with the unknown RUZ counts as skipped; the two unconfirmed ones do not,
    // although they change no letter either.
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(row("SELECT CONF, T7, CW7, CW FROM RUZ WHERE RUZ = 'D04'"), "* * * *");
    EXPECT_EQ(counterTotal(), 0);
}

TEST_F(RefreshFixture, TheHighestLetterStandsWhateverTheOrderAndCaseDoesNotMatter)
{
    logbook.addQso("G07", "7", "CW", "DL1AAA", "C");
    logbook.addQso("G07", "7", "CW", "DL1BBB", "*");  // a later unconfirmed QSO hides nothing
    logbook.addQso("H08", "7", "CW", "DL1AAA", "*");
    logbook.addQso("H08", "7", "CW", "DL1BBB", "C");
    logbook.addQso("L09", "7", "CW", "DL1AAA", "A");
    logbook.addQso("L09", "7", "SSB", "DL1BBB", "C");
    logbook.addQso("k01", "21", "ssb", "DL1CCC", "c");  // the RUZ K01, SSB, confirmed
    refreshScores(logbook.db());
    EXPECT_EQ(row("SELECT CW7, T7, CW, CONF FROM RUZ WHERE RUZ = 'G07'"), "C C C C");
    EXPECT_EQ(row("SELECT CW7, T7, CW, CONF FROM RUZ WHERE RUZ = 'H08'"), "C C C C");
    EXPECT_EQ(row("SELECT CW7, SSB7, T7, CW, SSB FROM RUZ WHERE RUZ = 'L09'"), "A C A A C");
    EXPECT_EQ(row("SELECT SSB21, T21, SSB, CONF FROM RUZ WHERE RUZ = 'K01'"), "C C C C");
    // CW on 7 MHz is confirmed for G07, H08 and L09, which makes 3, and accredited for L09 alone.
    // The band totals CT7 and AT7 agree, since the SSB QSO of L09 adds no further DOK. K01 gives
    // the 1 in CSSB21.
    EXPECT_EQ(row("SELECT CCW7, ACW7, CT7, AT7, CSSB21 FROM RIEP"), "3 1 3 1 1");
}

TEST_F(RefreshFixture, AccreditedDoksCountUnderBothLetters)
{
    confirmOn14(100, 50);
    refreshScores(logbook.db());
    EXPECT_EQ(row("SELECT CT14, AT14, CSSB14, ASSB14, CSSB, ASSB, CCW, CT7 FROM RIEP"), "100 50 100 50 100 50 0 0");
}

TEST_F(RefreshFixture, AwardCellsFollowTheClassBordersAndClaimedStays)
{
    struct Case {
        int doks;
        const char* firstRow;  // the 100 class, column "14" and SSB
        const char* secondRow;  // the 200 class
    };
    // 99 is one short of the first border, 100 reaches it exactly, and 200 fills both classes
    // because the lower one stays claimable.
    const Case cases[] = {
        {99, "* *", "* *"},
        {100, "To claim|To claim", "* *"},
        {200, "To claim|To claim", "To claim|To claim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doks);
        TestLogbook fresh;
        db::Statement list = fresh.db().prepare(QStringLiteral("SELECT RUZ FROM RUZ ORDER BY id LIMIT %1").arg(c.doks));
        QStringList codes;
        while (list.step())
            codes << list.textAt(0);
        {
            db::Transaction transaction(fresh.db());
            for (const QString& code : codes)
                fresh.addQso(code, "14", "SSB");
            transaction.commit();
        }
        refreshScores(fresh.db());
        auto cells = [&](int row) {
            // Rows are numbered from 1 here, so row 1 becomes OFFSET 0.
            db::Statement statement = fresh.db().prepare(
                QStringLiteral("SELECT \"14\", SSB, \"7\" FROM Diplome ORDER BY id LIMIT 1 OFFSET %1").arg(row - 1));
            statement.step();
            EXPECT_EQ(statement.textAt(2), "*");  // nothing on 7 MHz
            const QString band = statement.textAt(0);
            const QString mode = statement.textAt(1);
            // "To claim" contains a space itself, so the two cells are then joined with "|" to
            // keep them apart; plain stars are joined with a space.
            return band.contains(' ') || mode.contains(' ') ? band + "|" + mode : band + " " + mode;
        };
        EXPECT_EQ(cells(1), c.firstRow);
        EXPECT_EQ(cells(2), c.secondRow);
    }

    // A mode's cells follow its summary counter: 100 DOKs in SSB over several bands.
    {
        TestLogbook spread;
        db::Statement list = spread.db().prepare("SELECT RUZ FROM RUZ ORDER BY id LIMIT 100");
        db::Transaction transaction(spread.db());
        // Odd indexes go to 7 MHz and even ones to 14, 50 DOKs each. Neither band reaches 100, but
        // SSB as a whole does, so only the SSB cell changes.
        for (int i = 0; list.step(); ++i)
            spread.addQso(list.textAt(0), i % 2 ? "7" : "14", "SSB");
        transaction.commit();
        refreshScores(spread.db());
        EXPECT_EQ(spread.firstRow("SELECT SSB, \"14\", \"7\" FROM Diplome ORDER BY id"), "To claim * *");
    }

    // "Claimed" survives a refresh that finds too few DOKs for its class.
    logbook.db().exec("UPDATE Diplome SET \"14\" = 'Claimed' WHERE class = 300");
    // Ten DOKs are far below class 300, so a cell computed afresh would hold "*".
    confirmOn14(10);
    refreshScores(logbook.db());
    EXPECT_EQ(row("SELECT \"14\" FROM Diplome WHERE class = 300"), "Claimed");
    EXPECT_EQ(count("SELECT count(*) FROM Diplome WHERE \"14\" = 'Claimed'"), 1);
}

TEST_F(RefreshFixture, AFailureHalfWayLeavesEveryOldValue)
{
    confirmOn14(5);
    refreshScores(logbook.db(), {}, QDateTime(QDate(2020, 1, 1), QTime(10, 0)));
    // DOK 1 is among the five just confirmed, as confirmOn14 takes the list in id order. The
    // string covers a counter, the time of the run and two letters.
    const QString before = row("SELECT CT14, dataagg FROM RIEP") + " / "
                           + row("SELECT T14, CONF FROM RUZ WHERE id = 1");
    logbook.addQso("E05", "14", "SSB");
    // Sets the letter by hand, without a refresh. It would be "*" afterwards if the reset were
    // kept when the run stops.
    logbook.db().exec("UPDATE RUZ SET T14 = 'C' WHERE RUZ = 'E05'");

    // A QSO with a band that does not exist stops the run after the reset has begun.
    const qint64 bad = logbook.addQso("F06", "2", "SSB");
    // A plain try block is used because the message is compared, which EXPECT_THROW does not do.
    try {
        refreshScores(logbook.db());
        ADD_FAILURE() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("The QSO %1 with RUZ F06 has the band \"2\", which is no band. "
                                                  "The refresh stopped; nothing was changed.")
                                       .arg(bad));
    }
    EXPECT_EQ(row("SELECT CT14, dataagg FROM RIEP") + " / " + row("SELECT T14, CONF FROM RUZ WHERE id = 1"), before);
    EXPECT_EQ(row("SELECT T14 FROM RUZ WHERE RUZ = 'E05'"), "C");

    // So does the database refusing a write at the very end.
    logbook.db().exec(QStringLiteral("DELETE FROM LOG WHERE id = %1").arg(bad));
    // The QSO with the bad band has to be gone first, or the run would stop there and never reach
    // Diplome. RAISE(ABORT) undoes only the failing statement, so the earlier writes of the run
    // vanish only if its whole transaction is rolled back.
    logbook.db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON Diplome BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    EXPECT_THROW(refreshScores(logbook.db()), DbError);
    EXPECT_EQ(row("SELECT CT14, dataagg FROM RIEP") + " / " + row("SELECT T14, CONF FROM RUZ WHERE id = 1"), before);
}

TEST_F(RefreshFixture, ReportsProgressAFewHundredTimesAtMost)
{
    confirmOn14(300);
    std::vector<std::pair<qint64, qint64>> reports;
    std::vector<RefreshStep> steps;
    refreshScores(logbook.db(), [&](RefreshStep step, qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        // Keeps a step only when it differs from the one before, so the list shows the order of
        // the phases and would reveal a return to an earlier one.
        if (steps.empty() || steps.back() != step)
            steps.push_back(step);
    });
    ASSERT_FALSE(reports.empty());
    // Fewer reports than the 300 QSOs, so progress is not reported for each single QSO.
    EXPECT_LE(reports.size(), 210u);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(steps, (std::vector<RefreshStep>{RefreshStep::Clearing, RefreshStep::Applying, RefreshStep::Counting}));
    EXPECT_EQ(reports.back().first, reports.back().second);
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].first, reports[i - 1].first);
}

TEST_F(RefreshFixture, TheCheckNamesCountersAndAwardCellsTheRuzListDoesNotGive)
{
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());  // a fresh logbook: nconf counts every DOK
    // Spoils four values, of which three are reported: "Claimed" is accepted although the counters
    // do not give it. The fourth line of the result is the closing advice, not a further problem.
    logbook.db().exec("UPDATE RIEP SET CT14 = 7, nconf = 5;"
                      "UPDATE Diplome SET \"14\" = 'To claim' WHERE class = 100;"
                      "UPDATE Diplome SET CW = 'Claimed' WHERE class = 100");
    const QString doks = QString::number(count("SELECT count(*) FROM RUZ"));
    EXPECT_EQ(checkLogbook(logbook.db()).problems,
              (QStringList{"Scores: RIEP's CT14 holds 7 where the RUZ list gives 0.",
                           "Scores: RIEP's nconf holds 5 where the RUZ list gives " + doks + ".",
                           "Scores: Diplome's 14 of class 100 holds \"To claim\" where the counters give \"*\".",
                           "Scores: a refresh computes the counters and award cells again."}));
    refreshScores(logbook.db());
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());  // "Claimed" stands
    EXPECT_EQ(row("SELECT CW FROM Diplome WHERE class = 100"), "Claimed");
}
