/*
 * Checks the way of a newly entered QSO into the logbook: check() judges the input and names the
 * field at fault, cellStatus() tells how the RUZ stands on that band and mode, and saveNew(),
 * replace() or append() writes it. One write reaches LOG, the table of the band, the table of the
 * mode and the status columns of RUZ, and the tests read all of these back with SQL. saveNew()
 * stores status C, while append() takes the status from its caller. A band or mode table holds one
 * row for a RUZ, with the LOG id of its QSO in num.
 */
#include "qsostore.h"
#include "testlogbook.h"

#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::DbError;
using Field = ruz::SaveRefusal::Field;

namespace {

class QsoStoreFixture : public ::testing::Test {
protected:
    test::TestLogbook logbook;
    QsoStore store{logbook.db()};

    static QsoInput qso(const QString& ruz, const QString& band, const QString& mode, const QString& call = "DL1NEW")
    {
        // Day and month have one digit on purpose: the rows read back must show 05/03/2009, so the
        // saves that use this helper go through the padding too.
        return {call, ruz, band, mode, "5", "3", "2009", "BONN"};
    }

    QString row(const QString& sql) { return logbook.firstRow(sql); }
    qint64 count(const QString& sql) { return logbook.countRows(sql); }
};

}  // namespace

TEST_F(QsoStoreFixture, RefusesWhatCannotBeSaved)
{
    struct Case {
        QsoInput qso;
        const char* message;
        Field field;
    };
    const QsoInput good = qso("A01", "14", "SSB");
    // Changes a copy of the good QSO, so each case differs from an accepted one in a single field.
    auto with = [&](auto change) {
        QsoInput changed = good;
        change(changed);
        return changed;
    };
    // A value outside the known ones is answered like an empty one: band "2" and mode "S" get the
    // message for nothing chosen. A missing month or year is reported on Field::Day, the one field
    // used for the whole date.
    const Case cases[] = {
        {with([](QsoInput& q) { q.call.clear(); }), "You need to write a valid callsign", Field::Call},
        {with([](QsoInput& q) { q.ruz.clear(); }), "You need to write the RUZ", Field::Ruz},
        {with([](QsoInput& q) { q.band.clear(); }), "You need to choose a valid Band", Field::Band},
        {with([](QsoInput& q) { q.band = "2"; }), "You need to choose a valid Band", Field::Band},
        {with([](QsoInput& q) { q.mode.clear(); }), "You need to choose a valid Mode", Field::Mode},
        {with([](QsoInput& q) { q.mode = "S"; }), "You need to choose a valid Mode", Field::Mode},
        {with([](QsoInput& q) { q.mode = "LORA"; }), "You need to choose a valid Mode", Field::Mode},  // no ADIF mode
        {with([](QsoInput& q) { q.mode = "USB"; }), "You need to choose a valid Mode", Field::Mode},  // SSB's own
        {with([](QsoInput& q) { q.year.clear(); }), "You need to write a valid Date", Field::Day},
        {with([](QsoInput& q) { q.month.clear(); }), "You need to write a valid Date", Field::Day},
        {with([](QsoInput& q) { q.ruz = "A0"; }), "You need to write the RUZ", Field::Ruz},  // not a RUZ
    };
    for (const Case& c : cases) {
        const auto refusal = store.check(c.qso);
        // Without a refusal the test ends here, before the pointer access below; the expected
        // message tells which case it was.
        ASSERT_TRUE(refusal.has_value()) << c.message;
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->field, c.field) << c.message;
    }
    EXPECT_FALSE(store.check(good).has_value());
    // Lower case is accepted for a RUZ that is listed in capitals.
    EXPECT_FALSE(store.check(with([](QsoInput& q) { q.ruz = "a01"; })).has_value());
    for (const char* mode : {"FT8", "FT4", "AM", "OLIVIA 8/250"})
        EXPECT_FALSE(store.check(with([&](QsoInput& q) { q.mode = mode; })).has_value()) << mode;
}

// A QSO in a band-only mode is always a new one: the band's summary speaks
// for it, and a replacement keeps it beside the QSO it would have replaced.
TEST_F(QsoStoreFixture, AQsoInABandOnlyModeNeverReplacesAnother)
{
    const qint64 ssb = store.saveNew(qso("D04", "14", "SSB", "DL1SSB"));
    const qint64 ft8 = store.saveNew(qso("D04", "14", "FT8", "DL2FT8"));
    // FT8 has no status column of its own with the band, so the cell read is the band's T14, which
    // the SSB QSO alone would already set to C.
    EXPECT_EQ(store.cellStatus(qso("D04", "14", "FT8")), "C");  // T14
    EXPECT_EQ(store.cellStatus(qso("D04", "7", "FT8")), "*");
    // The cell reads C, yet no QSO is offered for replacement; otherwise the SSB QSO could be
    // overwritten by one in another mode.
    EXPECT_FALSE(store.qsoToReplace(qso("D04", "14", "FT8")).has_value());
    // With nothing to replace, replace() saves a new QSO: its id differs from both earlier ones
    // and LOG grows to three.
    const qint64 kept = store.replace(qso("D04", "14", "FT8", "DL3FT8"));
    EXPECT_NE(kept, ssb);
    EXPECT_NE(kept, ft8);
    EXPECT_EQ(count("SELECT count(*) FROM LOG WHERE ruz = 'D04'"), 3);
    // The band row stays with the first QSO saved; neither FT8 QSO takes it over.
    EXPECT_EQ(row("SELECT call FROM LOG14 WHERE ruz = 'D04'"), "DL1SSB");
    EXPECT_EQ(row("SELECT T14, SSB14, SSB FROM RUZ WHERE RUZ = 'D04'"), "C C C");
}

TEST_F(QsoStoreFixture, NewQsoWritesTheRuzRowLogAndBothTables)
{
    EXPECT_EQ(store.cellStatus(qso("A01", "14", "SSB")), "*");
    const qint64 id = store.saveNew(qso("A01", "14", "SSB"));
    // One QSO on 14 MHz in SSB sets the cell, the band, the mode and CONF; the columns of other
    // bands and modes stay at *.
    EXPECT_EQ(row("SELECT SSB14, T14, SSB, CONF, CW14, T7, CW FROM RUZ WHERE RUZ = 'A01'"), "C C C C * * *");
    EXPECT_EQ(
        row(QStringLiteral("SELECT ruz, call, loc, data, banda, modo, conf, spec, mhz FROM LOG WHERE id = %1").arg(id)),
        "A01 DL1NEW BONN 05/03/2009 14 SSB C - 14");
    // Both tables get the same copy of the QSO, and num leads back to its row in LOG.
    for (const char* table : {"LOG14", "LOGSSB"})
        EXPECT_EQ(row(QStringLiteral("SELECT ruz, call, data, banda, modo, conf, num, spec FROM %1").arg(table)),
                  QStringLiteral("A01 DL1NEW 05/03/2009 14 SSB C %1 -").arg(id))
            << table;
    EXPECT_EQ(store.cellStatus(qso("A01", "14", "SSB")), "C");

    // 1.8 MHz: the code in every name, the point in the stored band.
    const qint64 low = store.saveNew(qso("A01", "1.8", "CW"));
    EXPECT_EQ(row("SELECT CW1, T1, CW FROM RUZ WHERE RUZ = 'A01'"), "C C C");
    EXPECT_EQ(row(QStringLiteral("SELECT banda, mhz FROM LOG WHERE id = %1").arg(low)), "1.8 1");
    EXPECT_EQ(row("SELECT ruz, banda, num FROM LOG1"), QStringLiteral("A01 1.8 %1").arg(low));

    // Confirmed on 14 in SSB already: the band table keeps its row, the mode table gains one.
    const qint64 cw = store.saveNew(qso("A01", "14", "CW"));
    EXPECT_EQ(count("SELECT count(*) FROM LOG14"), 1);
    EXPECT_EQ(row("SELECT num FROM LOG14"), QString::number(id));
    // LOGCW already has a row for A01 from the 1.8 MHz QSO and keeps it, so this save adds a row
    // to LOG alone, which now holds three.
    EXPECT_EQ(row("SELECT ruz, banda, num FROM LOGCW WHERE ruz = 'A01'"), QStringLiteral("A01 1.8 %1").arg(low));
    EXPECT_EQ(count("SELECT count(*) FROM LOG"), 3);
    EXPECT_GT(cw, low);
}

TEST_F(QsoStoreFixture, AnAccreditedQsoKeepsItsColumnsAndRows)
{
    // append() is used because saveNew() would give the QSO status C.
    const qint64 accredited = store.append(qso("B02", "7", "SSB", "DL7OLD"), "A");
    store.saveNew(qso("B02", "14", "SSB"));
    // The 14 MHz columns get C from the new QSO and the 7 MHz ones keep A. The SSB column spans
    // both bands and stays at A, the better of the two.
    EXPECT_EQ(row("SELECT SSB14, T14, SSB, SSB7, T7, CONF FROM RUZ WHERE RUZ = 'B02'"), "C C A A A C");
    // The new QSO is SSB as well, but the mode row goes on naming the accredited one.
    EXPECT_EQ(row("SELECT call, num, conf FROM LOGSSB"), QStringLiteral("DL7OLD %1 A").arg(accredited));
    EXPECT_EQ(store.cellStatus(qso("B02", "7", "SSB")), "A");
}

TEST_F(QsoStoreFixture, PlaceholderRowIsReusedWithTheRuzOwnMarker)
{
    // The placeholder carries a marker of its own, S, which must not pass to the RUZ that takes
    // over the row; C03 has "-".
    logbook.db().exec("INSERT INTO LOG14 (ruz, spec) VALUES ('*', 'S');"
                      "INSERT INTO RUZ (RUZ, DESCR, SPEC) VALUES ('DA0DLD', 'Event', 'S')");
    store.saveNew(qso("C03", "14", "SSB"));
    EXPECT_EQ(count("SELECT count(*) FROM LOG14"), 1);
    EXPECT_EQ(row("SELECT ruz, spec FROM LOG14"), "C03 -");

    // A special RUZ carries its marker into every row written for it.
    const qint64 id = store.saveNew(qso("DA0DLD", "7", "FM"));
    // LOG, the band table and the mode table each hold their own copy of the marker, so each is
    // checked.
    EXPECT_EQ(row(QStringLiteral("SELECT spec FROM LOG WHERE id = %1").arg(id)), "S");
    EXPECT_EQ(row("SELECT spec FROM LOG7 WHERE ruz = 'DA0DLD'"), "S");
    EXPECT_EQ(row("SELECT spec FROM LOGFM WHERE ruz = 'DA0DLD'"), "S");
}

TEST_F(QsoStoreFixture, ReplacementRewritesTheQsoAndItsTableRows)
{
    // Saved first and left unconfirmed, so that a replacement which simply took the oldest
    // matching QSO would pick the wrong one.
    const qint64 unconfirmed = store.append(qso("D04", "14", "SSB", "DL0WKD"), "*");
    const qint64 first = store.saveNew(qso("D04", "14", "SSB", "DL1OLD"));
    store.saveNew(qso("D04", "14", "CW", "DL2CW"));  // LOG14 keeps the SSB QSO: the first confirmed one
    // A letter typed by hand stands until the DOK's next change.
    logbook.db().exec("UPDATE RUZ SET T14 = 'A' WHERE RUZ = 'D04'");
    // The QSO to replace is found by RUZ, band and mode; the callsign, date and place are the new
    // ones. The LOG row keeps its id, so num in the tables stays valid.
    const qint64 replaced = store.replace({"DL9NEW", "D04", "14", "SSB", "1", "12", "2010", "KOELN"});
    EXPECT_EQ(replaced, first);  // the confirmed QSO, not the unconfirmed one before it
    EXPECT_EQ(count("SELECT count(*) FROM LOG"), 3);
    EXPECT_EQ(row(QStringLiteral("SELECT call, conf FROM LOG WHERE id = %1").arg(unconfirmed)), "DL0WKD *");
    EXPECT_EQ(row(QStringLiteral("SELECT call, loc, data FROM LOG WHERE id = %1").arg(first)),
              "DL9NEW KOELN 01/12/2010");
    // LOG14 and LOGSSB both named the replaced QSO, so both copies must be rewritten along with
    // LOG.
    EXPECT_EQ(row("SELECT call, num FROM LOG14"), QStringLiteral("DL9NEW %1").arg(first));
    EXPECT_EQ(row("SELECT call, num FROM LOGSSB"), QStringLiteral("DL9NEW %1").arg(first));
    // T14 is back at C: the replacement works the columns out from the QSOs and the typed A is
    // gone.
    EXPECT_EQ(row("SELECT T14, SSB14, SSB, CONF FROM RUZ WHERE RUZ = 'D04'"), "C C C C");

    // The band table's row comes from the SSB QSO: replacing the CW one leaves it, changes no other row.
    store.replace(qso("D04", "14", "CW", "DL3CW"));
    // LOG14 names the SSB QSO in num, so replacing the CW one must leave this row alone and change
    // only LOGCW.
    EXPECT_EQ(row("SELECT call FROM LOG14"), "DL9NEW");
    EXPECT_EQ(row("SELECT call FROM LOGCW"), "DL3CW");
    EXPECT_EQ(count("SELECT count(*) FROM LOG14"), 1);

    // Nothing in LOG to replace (the cell was typed by hand): the QSO is kept as a new one, not lost.
    logbook.db().exec("UPDATE RUZ SET SSB7 = 'C' WHERE RUZ = 'E05'");
    const qint64 kept = store.replace(qso("E05", "7", "SSB", "DL4KEEP"));
    EXPECT_EQ(row(QStringLiteral("SELECT ruz, call FROM LOG WHERE id = %1").arg(kept)), "E05 DL4KEEP");
    // The fallback does all that a new save does, the band table's row included.
    EXPECT_EQ(count("SELECT count(*) FROM LOG7 WHERE ruz = 'E05'"), 1);
}

TEST_F(QsoStoreFixture, FailedSaveWritesNothing)
{
    // Only the insert into the mode table is refused, so whatever the same save has written
    // elsewhere by then has to be rolled back.
    logbook.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON LOGSSB BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;");
    EXPECT_THROW(store.saveNew(qso("F06", "14", "SSB")), DbError);
    // The columns are still at *, so a failed save cannot leave a RUZ counted as confirmed with no
    // QSO behind it.
    EXPECT_EQ(row("SELECT SSB14, T14, SSB, CONF FROM RUZ WHERE RUZ = 'F06'"), "* * * *");
    EXPECT_EQ(count("SELECT count(*) FROM LOG"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM LOG14"), 0);
}

TEST_F(QsoStoreFixture, TextsAreStoredWithoutBlanksBeforeOrAfterThem)
{
    // The brackets make a leftover blank visible at either end of each value.
    auto shown = [&](qint64 id) {
        return row(
            QStringLiteral(
                "SELECT '[' || call || '][' || ruz || '][' || loc || '][' || data || '][' || banda || '][' || modo || ']' "
                "FROM LOG WHERE id = %1")
                .arg(id));
    };
    // The blanks sit before, after or on both sides of the values, and the RUZ is in lower case as
    // well. check() and cellStatus() get the same raw input as saveNew(), so each of them has to
    // cope with the blanks.
    const QsoInput padded{" DL7PST/P ", " c03 ", " 14", "SSB ", " 5", "3 ", " 2009 ", "  BAD HARZBURG  "};
    EXPECT_FALSE(store.check(padded).has_value());
    EXPECT_EQ(store.cellStatus(padded), "*");
    const qint64 id = store.saveNew(padded);
    // Trimming does not change the case: the RUZ is stored as typed, c03.
    EXPECT_EQ(shown(id), "[DL7PST/P][c03][BAD HARZBURG][05/03/2009][14][SSB]");
    EXPECT_EQ(row("SELECT '[' || call || '][' || loc || ']' FROM LOG14 WHERE ruz = 'c03' COLLATE NOCASE"),
              "[DL7PST/P][BAD HARZBURG]");

    // A replacement and a QSO taken as it is (the import's way) are trimmed alike.
    EXPECT_EQ(store.replace({"\tDL9NEW ", "C03 ", "14", "SSB", "1", "12", "2010", " KOELN"}), id);
    // The QSO stored as c03 was found for "C03 ", so the match ignores case, and the row takes the
    // new spelling. The tab before the callsign is trimmed like a blank.
    EXPECT_EQ(shown(id), "[DL9NEW][C03][KOELN][01/12/2010][14][SSB]");
    // append() pads and trims like the other two, and leaves the lower case of the callsign and
    // the place as given.
    EXPECT_EQ(shown(store.append({" dk1imp", "C03", "7", " CW", "2", "2", "2011", "hamm "}, "*")),
              "[dk1imp][C03][hamm][02/02/2011][7][CW]");

    // Blanks alone are nothing typed.
    EXPECT_EQ(store.check({"   ", "C03", "14", "SSB", "1", "2", "2010", ""}).value_or(SaveRefusal{}).message,
              "You need to write a valid callsign");
}
