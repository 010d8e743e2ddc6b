/*
 * Checks the texts, counts, filters and row-following behind the displays of confirmed RUZ
 * entries. The first tests call free functions with plain values; the others use a fixture that
 * writes rows to the tables, lets the views filter or reopen the session's datasets, and reads
 * those datasets back. Logbook, session and views work on the same data, so rows written past an
 * open dataset need a refresh before they are read through it. The default QLocale is shared by
 * the whole process, so tests that change it put it back.
 */
#include "data/logbooksession.h"
#include "displayformat.h"
#include "qsostore.h"
#include "settings.h"
#include "testlogbook.h"
#include "views/statusviews.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace ruz;

namespace {

// Member order matters: the session is built from the logbook's folder and the views from the
// session, and destruction runs in reverse. GoogleTest creates a new fixture for each test, so
// rows and filters start afresh.
class StatusViewsFixture : public ::testing::Test {
protected:
    test::TestLogbook logbook;
    LogbookSession session{logbook.folder(), Settings::defaultPassword};
    StatusViews views{session};

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        session.openConnection();
        session.openDatasets();
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // A RUZ list of its own: count DOKs, the first `confirmed` of them confirmed.
    void replaceRuzList(int count, int confirmed)
    {
        db::Database& db = logbook.db();
        // One transaction covers the delete and all inserts, so a thousand rows are committed once
        // instead of one by one.
        logbook.inOneTransaction([&] {
            db.exec("DELETE FROM RUZ");
            db::Statement add = db.prepare("INSERT INTO RUZ (RUZ, CONF) VALUES (?, ?)");
            for (int i = 0; i < count; ++i) {
                // Zero padding to four digits gives distinct keys: with 1000 and 250, X0000 to
                // X0249 get "C" and X0250 to X0999 get "*".
                add.bindText(1, QStringLiteral("X%1").arg(i, 4, 10, QChar('0')))
                    .bindText(2, i < confirmed ? "C" : "*")
                    .run();
                // The statement is prepared once, so it must be reset before the next pass can
                // bind and run it again.
                add.reset();
            }
        });
        session.ruz.refresh();
    }
    // Both columns come back joined by a space, confirmed first: "250 750".
    QString riep() { return logbook.firstRow("SELECT conf, nconf FROM RIEP"); }
};

}  // namespace

TEST(StatusViewTexts, PercentagesHaveOneDecimalAndTheInterfacesDecimalMark)
{
    // Whatever the system's locale says: the decimal mark is the interface language's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    display::setStyle(display::Style::German);
    EXPECT_EQ(percentText(250, 1000), "25,0");
    // 1 of 3 is 33.33, cut to one decimal. The comma applies to the percentage only; the band
    // label keeps its point.
    EXPECT_EQ(bandCountText(1, 3, "3.5"), "  1 RUZ confirmed on 3.5 MHz (33,3 %)");
    display::setStyle(display::Style::English);
    // The reverse pairing: an English style under a German locale must still give a point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(percentText(1234, 1234), "100.0");
    EXPECT_EQ(percentText(0, 0), "0.0");  // an empty RUZ list divides by nothing
    EXPECT_EQ(bandCountText(250, 1000, "14"), "  250 RUZ confirmed on 14 MHz (25.0 %)");
    // The last argument changes the wording from confirmed to accredited; 2 of 1000 is 0.2.
    EXPECT_EQ(bandCountText(2, 1000, "7", true), "  2 RUZ accredited on 7 MHz (0.2 %)");
    EXPECT_EQ(modeCountText(12, 1000, "RTTY"), "  12 RUZ confirmed on RTTY Mode (1.2 %)");
    QLocale::setDefault(QLocale::system());
}

TEST(StatusViewTexts, ListCountTexts)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(listCountText(DokList::Confirmed, 250, 1000), "  250 RUZ confirmed (25.0 %)");
    EXPECT_EQ(listCountText(DokList::NotConfirmed, 750, 1000), "  750 RUZ not yet confirmed (75.0 %)");
    EXPECT_EQ(listCountText(DokList::All, 1000, 1000), "  1000 RUZ in all (100.0 %)");
    QLocale::setDefault(QLocale::system());
}

TEST(StatusViewTexts, DetailQueryByColumn)
{
    struct Case {
        const char* column;
        const char* filter;
        const char* caption;
    };
    // CONF sets no limit beyond the RUZ, a mode name limits modo, and T plus a suffix limits
    // banda. The suffix is not always the band itself: T3 means 3.5 and T1 means 1.8, while T433
    // means 433.
    const Case cases[] = {
        {"CONF", "ruz='A01'", "Details for RUZ A01 on all Bands/Modes"},
        {"RTTY", "ruz='A01' and modo='RTTY'", "Details for RUZ A01 on RTTY Mode"},
        {"T3", "ruz='A01' and banda='3.5'", "Details for RUZ A01 on 3.5 Mhz"},
        {"T1", "ruz='A01' and banda='1.8'", "Details for RUZ A01 on 1.8 Mhz"},
        {"T433", "ruz='A01' and banda='433'", "Details for RUZ A01 on 433 Mhz"},
    };
    for (const Case& c : cases) {
        const auto query = detailQuery(c.column, "A01");
        // ASSERT rather than EXPECT, because the lines below dereference the result.
        ASSERT_TRUE(query) << c.column;
        EXPECT_EQ(query->filter, c.filter);
        EXPECT_EQ(query->caption, c.caption);
    }
    EXPECT_FALSE(detailQuery("RUZ", "A01"));
    // A quote in a RUZ stays inside its literal.
    EXPECT_EQ(detailQuery("CONF", "O'1")->filter, "ruz='O''1'");
}

TEST_F(StatusViewsFixture, BandViewListsTheDoksConfirmedOnTheBand)
{
    // A band table holds every DOK worked on the band; only "C" and "A" are confirmed there.
    logbook.db().exec("INSERT INTO LOG3 (ruz, banda, conf) VALUES ('A01', '3.5', 'C'), ('B02', '3.5', 'A'),"
                      " ('C03', '3.5', '*'), ('D04', '3.5', NULL);"
                      "INSERT INTO LOG14 (ruz) VALUES ('*');"
                      "INSERT INTO LOG7 (ruz, banda, conf) VALUES ('E05', '7', '*');");
    // The argument is the table suffix, not the band: "3" opens LOG3, which holds 3.5. A01 and B02
    // count; "*" and NULL do not.
    EXPECT_EQ(views.showBand("3"), 2);
    EXPECT_EQ(session.bandDataset.tableName(), "LOG3");
    EXPECT_EQ(session.bandDataset.field("ruz").asText(), "A01");
    EXPECT_EQ(views.showBand("3", true), 1);  // accredited only
    EXPECT_EQ(session.bandDataset.field("ruz").asText(), "B02");
    // Asking again without the flag returns 2, so the accredited filter does not linger.
    EXPECT_EQ(views.showBand("3"), 2);
    EXPECT_EQ(views.showBand("14"), 0);  // the placeholder is no DOK
    EXPECT_EQ(views.showBand("7"), 0);  // worked, not confirmed
    EXPECT_EQ(views.showBand("7", true), 0);
}

TEST_F(StatusViewsFixture, ModeViewListsTheDoksConfirmedInTheMode)
{
    logbook.db().exec("INSERT INTO LOGRTTY (ruz, modo, conf) VALUES ('A01', 'RTTY', '*'), ('B02', 'RTTY', 'A'),"
                      " ('C03', 'RTTY', 'C');"
                      "INSERT INTO LOGCW (ruz, modo, conf) VALUES ('A01', 'CW', '*')");
    EXPECT_EQ(views.showMode("RTTY"), 2);
    EXPECT_EQ(session.modeDataset.tableName(), "LOGRTTY");
    // A01 comes first in the table but is only "*", so the first row let through is B02.
    EXPECT_EQ(session.modeDataset.field("ruz").asText(), "B02");
    EXPECT_EQ(views.showMode("CW"), 0);
}

TEST_F(StatusViewsFixture, ListViewsCountAndStoreInRiep)
{
    replaceRuzList(1000, 250);
    // The total is taken before the lists are counted: 250 of 1000 leaves 750 and gives 25.0
    // percent.
    EXPECT_EQ(views.takeTotal(), 1000);
    EXPECT_EQ(views.confirmedList(), 250);
    EXPECT_EQ(riep(), "250 750");
    EXPECT_EQ(views.confirmedPercent(), "25.0");
    EXPECT_EQ(views.unconfirmedList(), 750);
    // Showing the unconfirmed list must not swap the two stored counts.
    EXPECT_EQ(riep(), "250 750");
    EXPECT_EQ(session.ruz.field("CONF").asText(), "*");
    EXPECT_EQ(views.fullList(), 1000);
    EXPECT_EQ(session.ruz.filterText(), "");
}

TEST_F(StatusViewsFixture, AnEmptyRuzListGivesNoPercentage)
{
    replaceRuzList(0, 0);
    EXPECT_EQ(views.takeTotal(), 0);
    EXPECT_EQ(views.confirmedList(), 0);
    EXPECT_EQ(riep(), "0 0");
    EXPECT_EQ(views.confirmedPercent(), "0.0");
}

TEST_F(StatusViewsFixture, StartingBandComesFromTheCurrentQso)
{
    EXPECT_EQ(views.startingBandText(), "14");  // no QSO
    logbook.addQso("A01", "3.5", "CW");
    // The QSO was added past the open log dataset, so it is reread and then placed on its first
    // row, the current QSO.
    session.log.refresh();
    session.log.first();
    EXPECT_EQ(views.startingBandText(), "3.5");
}

TEST_F(StatusViewsFixture, FollowingATableRowMovesTheRuzList)
{
    logbook.db().exec("INSERT INTO LOG7 (ruz, conf) VALUES ('B05', 'C');"
                      "INSERT INTO LOGCW (ruz, conf) VALUES ('C07', 'A');"
                      "INSERT INTO LOG14 (ruz) VALUES ('*')");
    views.showBand("7");
    EXPECT_TRUE(views.followRow(session.bandDataset));
    EXPECT_EQ(session.ruz.field("RUZ").asText(), "B05");
    views.showMode("CW");
    EXPECT_TRUE(views.followRow(session.modeDataset));
    EXPECT_EQ(session.ruz.field("RUZ").asText(), "C07");

    // A row the list does not let through, or no row at all, moves nothing.
    session.ruz.setFilterText("RUZ='A01'");
    // The band dataset still stands on B05, since showMode uses a dataset of its own, but the RUZ
    // list now admits only A01.
    EXPECT_FALSE(views.followRow(session.bandDataset));
    views.releaseDokList();
    EXPECT_TRUE(views.followRow(session.bandDataset));
    EXPECT_EQ(session.ruz.field("RUZ").asText(), "B05");
    views.showBand("14");
    EXPECT_FALSE(views.followRow(session.bandDataset));
    // With the filter on, LOG14 shows no row; taking it off exposes the "*" row, so both ways of
    // failing are covered.
    session.bandDataset.setFiltered(false);
    EXPECT_FALSE(views.followRow(session.bandDataset));  // the placeholder names no DOK
    EXPECT_EQ(session.ruz.field("RUZ").asText(), "B05");
}

TEST_F(StatusViewsFixture, DetailFiltersLog)
{
    logbook.addQso("A01", "3.5", "CW");
    logbook.addQso("A01", "14", "CW");
    logbook.addQso("B02", "3.5", "CW");
    session.log.refresh();
    EXPECT_EQ(views.showDetail("T3", "A01"), "Details for RUZ A01 on 3.5 Mhz");
    EXPECT_EQ(session.log.count(), 1);
    EXPECT_EQ(views.showDetail("CW", "A01"), "Details for RUZ A01 on CW Mode");
    // Two, not one: the CW filter replaces the 3.5 filter instead of narrowing it further.
    EXPECT_EQ(session.log.count(), 2);
    views.orderLogForDetails(true);
    EXPECT_EQ(session.log.order(), "mhz,modo");
}

// A QSO in a band-only mode (FT8) is listed by its band's view and by the
// band's details, and by no mode view.
TEST_F(StatusViewsFixture, BandViewsListBandOnlyModesAndModeViewsDoNot)
{
    QsoStore store(logbook.db());
    // Saving through the store fills the band and mode tables as well as the log, unlike the
    // direct inserts in the tests above.
    store.saveNew({"DL1FT", "A01", "7", "FT8", "15", "04", "2023", ""});
    store.saveNew({"DL2SB", "B02", "7", "SSB", "16", "04", "2023", ""});
    session.refreshOpenDatasets();
    EXPECT_EQ(views.showBand("7"), 2);
    EXPECT_EQ(session.bandDataset.field("ruz").asText(), "A01");
    EXPECT_EQ(session.bandDataset.field("modo").asText(), "FT8");
    EXPECT_EQ(views.showMode("SSB"), 1);
    EXPECT_EQ(session.modeDataset.field("ruz").asText(), "B02");
    EXPECT_EQ(views.showDetail("T7", "A01"), "Details for RUZ A01 on 7 Mhz");
    EXPECT_EQ(session.log.count(), 1);
    EXPECT_EQ(views.showDetail("SSB", "A01"), "Details for RUZ A01 on SSB Mode");
    // The caption is still built, but A01 was worked only in FT8, so the SSB filter leaves the log
    // empty.
    EXPECT_EQ(session.log.count(), 0);
}
