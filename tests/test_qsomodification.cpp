/*
 * Checks the editing of a QSO already in the logbook: refusal() judges the changed StoredQso, and
 * save() carries it into LOG, the band and mode tables and the status columns of RUZ. The tests
 * save QSOs through QsoStore, change fields of the copy read back, and look at the result with
 * SQL. A row in a band or mode table names its QSO by the LOG id in num, so an edit may have to
 * update that row, move it, or hand it to another QSO of the same RUZ.
 */
#include "qsostore.h"
#include "testlogbook.h"
#include "qsomodification.h"

#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::DbError;

namespace {

class QsoModificationFixture : public ::testing::Test {
protected:
    // Must stay declared before modification, whose initializer calls logbook.db(); members are
    // built in the order of declaration.
    test::TestLogbook logbook;
    QsoModification modification{logbook.db()};

    // A QSO saved the way the entry panel saves it.
    StoredQso saved(const QString& ruz, const QString& band, const QString& mode, const QString& call = "DL1ABC")
    {
        // Reading the row back gives the tests the id and the texts as stored, which save() needs
        // to find the QSO again.
        const qint64 id = QsoStore(logbook.db()).saveNew({call, ruz, band, mode, "05", "03", "2009", "BONN"});
        return *StoredQso::read(logbook.db(), id);
    }
    // The expected texts show the columns of the row joined by single blanks, so a blank inside a
    // value looks like a separator; where blanks matter, the SQL adds brackets.
    QString row(const QString& sql) { return logbook.firstRow(sql); }
    qint64 count(const QString& sql) { return logbook.countRows(sql); }
    // Every row of the tables a change may touch, for "as it was" checks.
    QString everything()
    {
        QString all;
        // These cover both ends of the move tried in the failure test: LOG14 and LOGSSB are left,
        // LOG1 (1.8 MHz) and LOGCW are entered. Sorting by id keeps the comparison independent of
        // the order in which rows happen to be returned.
        for (const QString table : {"LOG", "RUZ", "LOG14", "LOG1", "LOGSSB", "LOGCW", "RIEP"}) {
            db::Statement rows = logbook.db().prepare(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
            while (rows.step())
                for (int i = 0; i < rows.columnCount(); ++i)
                    all += rows.textAt(i) + '|';
            all += '\n';
        }
        return all;
    }
};

}  // namespace

TEST_F(QsoModificationFixture, RefusesWhatCannotBeStored)
{
    const StoredQso good = saved("A01", "14", "SSB");
    // The unchanged QSO has to pass, or a refusal below could come from something other than the
    // one field changed.
    ASSERT_FALSE(modification.refusal(good));
    struct Case {
        void (*change)(StoredQso&);
        const char* message;
    };
    // Blanks alone count as no callsign. The empty status shows as two blanks in its message,
    // because the refused value is put between the words.
    const Case cases[] = {
        {[](StoredQso& q) { q.call = " "; }, "You need to write a valid callsign"},
        {[](StoredQso& q) { q.ruz = "ZZ9"; }, "This RUZ does not exists or typing error"},
        {[](StoredQso& q) { q.ruz.clear(); }, "This RUZ does not exists or typing error"},
        {[](StoredQso& q) { q.band = "2"; }, "The value 2 is not allowed!"},
        {[](StoredQso& q) { q.mode = "S"; }, "The value S is not allowed!"},
        {[](StoredQso& q) { q.status.clear(); }, "The value  is not allowed!"},
        {[](StoredQso& q) { q.day = "00"; }, "00/03/2009 is not a date: there is no day 0."},
        {[](StoredQso& q) { q.month = "13"; }, "05/13/2009 is not a date: there is no month 13."},
        {[](StoredQso& q) { q.year = "09"; }, "05/03/09 is not a date: the year needs four digits."},
        {[](StoredQso& q) { q.year.clear(); }, "You need to write a valid Date"},
    };
    for (const Case& c : cases) {
        StoredQso qso = good;
        c.change(qso);
        // "accepted" stands in for a missing refusal, so a wrongly accepted case fails with a
        // readable text.
        EXPECT_EQ(modification.refusal(qso).value_or("accepted"), c.message);
    }
}

TEST_F(QsoModificationFixture, QthChangeWritesTheFourPlacesAndNothingElse)
{
    // The control: it shares LOG14 and LOGSSB with the edited QSO, so an update that reached too
    // many rows would show here.
    const StoredQso other = saved("B02", "14", "SSB", "DL2XYZ");
    StoredQso qso = saved("A01", "14", "SSB");
    // Put out of step with the QSOs on purpose: the edit touches only place and date, yet save()
    // must work these columns out again and return them to C.
    logbook.db().exec("UPDATE RUZ SET T14 = '*', SSB14 = '*', SSB = '*' WHERE RUZ = 'A01'");
    qso.loc = "KOELN";
    qso.day = "5";  // one digit, stored padded
    modification.save(qso);

    EXPECT_EQ(row(QStringLiteral("SELECT loc, data FROM LOG WHERE id = %1").arg(qso.id)), "KOELN 05/03/2009");
    EXPECT_EQ(row("SELECT loc, data, num FROM LOG14 WHERE ruz = 'A01'"),
              QStringLiteral("KOELN 05/03/2009 %1").arg(qso.id));
    EXPECT_EQ(row("SELECT loc FROM LOGSSB WHERE ruz = 'A01'"), "KOELN");
    EXPECT_EQ(row("SELECT T14, SSB14, SSB FROM RUZ WHERE RUZ = 'A01'"), "C C C");
    EXPECT_EQ(row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(other.id)), "BONN");
    EXPECT_EQ(row("SELECT loc FROM LOG14 WHERE ruz = 'B02'"), "BONN");
    // One row for A01 and one for B02: the edit updated its row and added none.
    EXPECT_EQ(count("SELECT count(*) FROM LOG14"), 2);
}

TEST_F(QsoModificationFixture, AStatusUpOrDownLeavesTheColumnsToTheQsos)
{
    StoredQso qso = saved("A01", "14", "SSB");
    // A second QSO of the same RUZ and band in another mode, with status A, so that the band still
    // has something to count when the SSB QSO drops to *.
    const qint64 cw = QsoStore(logbook.db()).append({"DL2CW", "A01", "14", "CW", "06", "03", "2009", "ULM"}, "A");
    qso.status = "*";
    modification.save(qso);
    // T14 takes the better of SSB14 (*) and CW14 (A). SSB has only the lowered QSO and falls to *,
    // while CONF reads C although the status behind it is A.
    EXPECT_EQ(row("SELECT T14, SSB14, CW14, SSB, CW, CONF FROM RUZ WHERE RUZ = 'A01'"), "A * A * A C");
    EXPECT_EQ(row(QStringLiteral("SELECT conf FROM LOG WHERE id = %1").arg(qso.id)), "*");
    // The band row now speaks for the CW QSO. The mode row stays with the edited one, since A01
    // has no other SSB QSO, and takes over its *.
    EXPECT_EQ(row("SELECT num, conf FROM LOG14 WHERE ruz = 'A01'"), QStringLiteral("%1 A").arg(cw));
    EXPECT_EQ(row("SELECT num, conf FROM LOGSSB WHERE ruz = 'A01'"), QStringLiteral("%1 *").arg(qso.id));

    // A letter typed by hand into a status cell stands until the DOK's next change.
    logbook.db().exec("UPDATE RUZ SET SSB14 = 'A' WHERE RUZ = 'A01'");
    // A change of place alone is enough: SSB14 is worked out from the QSO, still at *, and the
    // typed A goes.
    qso.loc = "ESSEN";
    modification.save(qso);
    EXPECT_EQ(row("SELECT SSB14 FROM RUZ WHERE RUZ = 'A01'"), "*");
}

TEST_F(QsoModificationFixture, BandChangeMovesTheRowAndLeavesAPlaceholder)
{
    StoredQso qso = saved("A01", "14", "SSB");
    // Marks the row about to be emptied, to show below that the marker survives.
    logbook.db().exec("UPDATE LOG14 SET spec = 'S'");
    // The stored band keeps its point, while the table and column names and mhz use 1: LOG1, T1,
    // SSB1.
    qso.band = "1.8";
    modification.save(qso);
    EXPECT_EQ(row(QStringLiteral("SELECT banda, mhz FROM LOG WHERE id = %1").arg(qso.id)), "1.8 1");
    // The table it emptied keeps one placeholder row, its marker untouched.
    EXPECT_EQ(row("SELECT count(*), ruz, call, num, spec FROM LOG14"), "1 * - - S");
    EXPECT_EQ(row("SELECT ruz, banda, modo, num FROM LOG1"), QStringLiteral("A01 1.8 SSB %1").arg(qso.id));
    // The mode stayed: its row is updated where it is.
    EXPECT_EQ(row("SELECT count(*), banda, num FROM LOGSSB"), QStringLiteral("1 1.8 %1").arg(qso.id));
    EXPECT_EQ(row("SELECT T1, SSB1 FROM RUZ WHERE RUZ = 'A01'"), "C C");
}

TEST_F(QsoModificationFixture, MoveDeletesTheOldRowWhereOtherDoksRemain)
{
    // With a second RUZ in LOGSSB the table does not run empty, so the old row can be deleted and
    // no placeholder is needed.
    saved("B02", "14", "SSB");
    StoredQso qso = saved("A01", "14", "SSB");
    qso.mode = "CW";
    modification.save(qso);
    EXPECT_EQ(row("SELECT count(*), ruz FROM LOGSSB"), "1 B02");
    EXPECT_EQ(row("SELECT ruz, modo, num FROM LOGCW"), QStringLiteral("A01 CW %1").arg(qso.id));
    // The band did not change, so the LOG14 row stays and only its mode is rewritten.
    EXPECT_EQ(count("SELECT count(*) FROM LOG14 WHERE ruz = 'A01' AND modo = 'CW'"), 1);
}

TEST_F(QsoModificationFixture, ARuzAlreadyInTheNewTableKeepsItsRow)
{
    // LOG1 has a row for A01 before the move. The table holds one row for a RUZ, so the arriving
    // QSO must neither add a second nor take this one over.
    const StoredQso first = saved("A01", "1.8", "CW", "DL1OLD");
    StoredQso qso = saved("A01", "14", "SSB");
    qso.band = "1.8";
    modification.save(qso);
    EXPECT_EQ(row("SELECT count(*), call, num FROM LOG1"), QStringLiteral("1 DL1OLD %1").arg(first.id));
}

TEST_F(QsoModificationFixture, MoveUsesThePlaceholderWhereverItStands)
{
    saved("B02", "1.8", "CW");
    // Added after a real row, so code that looked only at the first row would miss it.
    logbook.db().exec("INSERT INTO LOG1 (ruz) VALUES ('*')");
    StoredQso qso = saved("A01", "14", "SSB");
    qso.band = "1.8";
    modification.save(qso);
    // B02 and A01; inserting instead of filling the placeholder would make three.
    EXPECT_EQ(count("SELECT count(*) FROM LOG1"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM LOG1 WHERE ruz = '*'"), 0);
}

TEST_F(QsoModificationFixture, ARuzChangedToOneWithARowNeverGetsASecond)
{
    // B02 starts with a row in LOG14 but none in LOGSSB, so one edit meets both cases: in the band
    // table A01's row must go, in the mode table it becomes B02's.
    saved("B02", "14", "CW");
    StoredQso qso = saved("A01", "14", "SSB");
    qso.ruz = "B02";
    modification.save(qso);
    EXPECT_EQ(count("SELECT count(*) FROM LOG14 WHERE ruz = 'B02'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM LOG14 WHERE ruz = 'A01'"), 0);
    EXPECT_EQ(row("SELECT ruz FROM LOGSSB"), "B02");
}

TEST_F(QsoModificationFixture, AFailureMidWriteLeavesEverythingAsItWas)
{
    saved("B02", "14", "SSB");
    StoredQso qso = saved("A01", "14", "SSB");
    // The status columns are written last: refusing them fails after LOG and the tables.
    logbook.db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON RUZ BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    const QString before = everything();
    StoredQso changed = qso;
    changed.loc = "KOELN";
    // In SQLite, ABORT undoes only the statement that failed. The earlier writes to LOG and the
    // tables vanish only if save() rolls back a transaction around all of them.
    EXPECT_THROW(modification.save(changed), DbError);
    EXPECT_EQ(everything(), before);
    // The second attempt adds a move between tables, so deleted and inserted rows have to be
    // undone as well as updated ones.
    changed.band = "1.8";
    changed.mode = "CW";
    EXPECT_THROW(modification.save(changed), DbError);
    EXPECT_EQ(everything(), before);
}

TEST_F(QsoModificationFixture, TextsAreStoredWithoutBlanksBeforeOrAfterThem)
{
    StoredQso qso = saved("A01", "14", "SSB");
    qso.call = " DL7PST/P ";
    qso.loc = "  BAD HARZBURG ";
    qso.ruz = " B02";
    qso.status = "C ";
    // The padded " B02" must be found among the known RUZ, so the check has to ignore outer blanks
    // just as the save does.
    ASSERT_FALSE(modification.refusal(qso));
    modification.save(qso);
    EXPECT_EQ(row(QStringLiteral(
                      "SELECT '[' || call || '][' || ruz || '][' || loc || '][' || conf || ']' FROM LOG WHERE id = %1")
                      .arg(qso.id)),
              "[DL7PST/P][B02][BAD HARZBURG][C]");
    EXPECT_EQ(row("SELECT '[' || call || '][' || loc || ']' FROM LOG14 WHERE ruz = 'B02'"), "[DL7PST/P][BAD HARZBURG]");
    EXPECT_EQ(count("SELECT count(*) FROM LOG14 WHERE ruz = 'A01'"), 0);  // the DOK it had is settled too
}
