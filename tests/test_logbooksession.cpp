/*
 * Checks that the session's shared datasets follow a change in the logbook and that a borrowed one
 * returns to its former state. A QSO is first written to the database; showSaved() or
 * showModified() then brings the open datasets to the affected row, and the tests read them back
 * through fields and positions. The fixture keeps two ways of writing: store works on the
 * logbook's own db(), saved() on the session's database.
 */
#include "data/datasetscope.h"
#include "data/logbooksession.h"
#include "qsomodification.h"
#include "qsostore.h"
#include "settings.h"
#include "testlogbook.h"

#include <gtest/gtest.h>

using namespace ruz;

namespace {

// The logbook session's shared datasets after a QSO was stored or changed.
class LogbookSessionFixture : public ::testing::Test {
protected:
    // The order matters: session and store are built from logbook, so it has to be declared first
    // and is destroyed last.
    test::TestLogbook logbook;
    LogbookSession session{logbook.folder(), Settings::defaultPassword};
    QsoStore store{logbook.db()};

    void SetUp() override
    {
        // The datasets stand on the session's connection, so it is opened before them.
        session.openConnection();
        session.openDatasets();
    }

    static QsoInput qso(const QString& ruz, const QString& band, const QString& mode, const QString& call = "DL1NEW")
    {
        return {call, ruz, band, mode, "5", "3", "2009", "BONN"};
    }
    // A QSO saved the way the entry panel saves it.
    StoredQso saved(const QString& ruz, const QString& band, const QString& mode, const QString& call = "DL1ABC")
    {
        // saveNew() returns the new id, and the row is read back so that a test holds what was
        // really stored.
        const qint64 id = QsoStore(session.database()).saveNew({call, ruz, band, mode, "05", "03", "2009", "BONN"});
        return *StoredQso::read(session.database(), id);
    }
};

}  // namespace

TEST_F(LogbookSessionFixture, DatasetsShowTheSavedQsoAndStandOnItsTables)
{
    // Starts on another band's table, so that LOG21 below can only come from showSaved().
    session.bandDataset.switchTable("LOG7");
    session.bandDataset.setFilterText("ruz<>'*'");
    session.ruz.locate("RUZ", {"G07"});
    const QsoInput saved = qso("G07", "21", "RTTY");
    store.saveNew(saved);
    session.showSaved(saved);
    EXPECT_EQ(session.bandDataset.table().name, "LOG21");
    EXPECT_TRUE(session.bandDataset.isFiltered());
    EXPECT_EQ(session.bandDataset.count(), 1);
    EXPECT_EQ(session.modeDataset.table().name, "LOGRTTY");
    EXPECT_EQ(session.ruz.field("RUZ").asText(), "G07");
    // The column name is the mode followed by the band: RTTY on 21 gives RTTY21.
    EXPECT_EQ(session.ruz.field("RTTY21").asText(), "C");
}

TEST_F(LogbookSessionFixture, SharedLogShowsTheChangeWhereverItMovesTheRow)
{
    // Saved first but sorted second: by callsign DL1ABC stands before DL5MMM, so position and
    // order of saving differ.
    const StoredQso other = saved("B02", "14", "SSB", "DL5MMM");
    StoredQso qso = saved("A01", "14", "SSB", "DL1ABC");
    session.log.setFiltered(false);
    session.log.setOrder("call");
    ASSERT_TRUE(session.log.locate("id", {qso.id}));
    ASSERT_EQ(session.log.position(), 0);

    StoredQso changed = qso;
    changed.loc = "KOELN";  // the order by callsign stays
    QsoModification(session.database()).save(changed);
    session.showModified(qso, changed);
    EXPECT_EQ(session.log.field("loc").asText(), "KOELN");
    EXPECT_EQ(session.log.position(), 0);

    StoredQso renamed = changed;
    renamed.call = "DL9ZZZ";  // now after DL5MMM
    QsoModification(session.database()).save(renamed);
    session.showModified(changed, renamed);
    EXPECT_EQ(session.log.currentId(), qso.id);
    EXPECT_EQ(session.log.position(), 1);
    EXPECT_EQ(session.log.field("call").asText(), "DL9ZZZ");
    // The other QSO has moved up to row 0, so the renamed row was really re-sorted.
    EXPECT_EQ(session.log.valueAt(0, session.log.columnIndex("id")).toLongLong(), other.id);
}

// A window borrowing a shared dataset leaves it as it found it: table, filter
// text, filtering switch, order and current row; by restore(), or when the
// scope ends without it.
TEST_F(LogbookSessionFixture, ABorrowedDatasetIsPutBackAsItWas)
{
    for (const char* dok : {"A01", "B02", "C03"})
        store.append(qso(dok, "14", "SSB"), "C");
    // The only QSO on 3.5; it is found in LOG3 below.
    store.append(qso("D04", "3.5", "SSB"), "C");
    db::TableDataset& band = session.bandDataset;
    band.switchTable("LOG14");
    band.setOrder("RUZ");
    band.setFilterText("RUZ<>'A01'");
    band.setFiltered(true);
    // LOG14 holds A01, B02 and C03; the filter drops A01, which leaves B02 at 0 and C03 at 1.
    band.moveTo(1);
    ASSERT_EQ(band.field("RUZ").asText(), "C03");

    // The second pass starts from what the first one put back, as the dataset is not set up again.
    for (const bool byRestore : {true, false}) {
        SCOPED_TRACE(byRestore ? "restore()" : "the scope's end");
        {
            // Created before the first change, since this is the state to return to; the inner
            // braces end the scope before the checks.
            DatasetScope borrowed(band);
            band.setFiltered(false);
            band.switchTable("LOG3");
            band.setOrder("");
            band.setFilterText("conf='C'");
            band.setFiltered(true);
            ASSERT_EQ(band.field("RUZ").asText(), "D04");
            if (byRestore)
                borrowed.restore();
        }
        EXPECT_EQ(band.tableName(), "LOG14");
        EXPECT_EQ(band.order(), "RUZ");
        EXPECT_EQ(band.filterText(), "RUZ<>'A01'");
        EXPECT_TRUE(band.isFiltered());
        EXPECT_EQ(band.count(), 2);
        EXPECT_EQ(band.position(), 1);
        EXPECT_EQ(band.field("RUZ").asText(), "C03");
    }
}
