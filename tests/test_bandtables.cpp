/*
 * Checks how the band and mode tables are derived from the QSOs in LOG and how they follow when a
 * QSO is deleted through one of their rows. The tests start from a fresh TestLogbook and mostly
 * put QSOs into LOG with addQso, which leaves the derived tables alone, so
 * rebuildBandAndModeTables has to run before their rows can be compared or handed to deleteQso.
 * The last test goes through QsoStore instead, whose append keeps these tables current itself.
 * Rows are compared as lines of text, so one comparison covers the spelling, letter, QSO id and
 * marker together.
 */
#include "bandtables.h"
#include "qsomodification.h"
#include "db/database.h"
#include "qsostore.h"
#include "refresh.h"
#include "testlogbook.h"

#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::TestLogbook;

namespace {

// Every row of a band or mode table as "ruz call banda modo conf num spec", in id order.
QStringList tableRows(TestLogbook& logbook, const QString& table)
{
    // A table name cannot be bound as an SQL parameter, so it is put into the text. Ordering by id
    // makes each comparison cover the order in which the rows were written as well; an empty field
    // shows as a dash.
    return ruz::test::allRows(
        logbook.db(), QStringLiteral("SELECT ruz, call, banda, modo, conf, num, spec FROM %1 ORDER BY id").arg(table));
}

void insertRow(TestLogbook& logbook, const QString& table, const QString& ruz, const QString& call, qint64 num)
{
    // Writes past the code under test, so that a test can start from rows no rebuild would make.
    // Band, mode and letter are the same whichever table is named, which is why a row put into
    // LOG7 or LOG433 still says 14 and SSB. No QSO with the id num has to exist, and spec stays
    // unset.
    db::Statement insert = logbook.db().prepare(
        QStringLiteral("INSERT INTO %1 (ruz, call, banda, modo, conf, num) VALUES (?, ?, '14', 'SSB', 'C', ?)")
            .arg(table));
    insert.bindText(1, ruz).bindText(2, call).bindInt(3, num).run();
}

}  // namespace

TEST(Rebuild, OneRowPerRuzFromItsCountingQso)
{
    TestLogbook logbook;
    // B02 is logged first, but LOG's order puts A01 before it; A01's three
    // 14 MHz QSOs in three modes give one LOG14 row, from the accredited one;
    // B02's unconfirmed SSB QSO gives way to a later confirmed one in LOGSSB.
    const qint64 b02 = logbook.addQso("B02", "14", "SSB", "DL2BBB", "*");
    const qint64 first = logbook.addQso("A01", "14", "CW", "DL1FIRST", "A");
    const qint64 ssb = logbook.addQso("A01", "14", "SSB", "DL1SSB", "C");
    const qint64 rtty = logbook.addQso("A01", "14", "RTTY", "DL1RTTY", "*");
    const qint64 special = logbook.addQso("Z50", "3.5", "CW", "DL0SP", "C");
    logbook.db().exec(QStringLiteral("UPDATE LOG SET spec = 'S' WHERE id = %1").arg(special));
    // In LOGCW this QSO loses to the accredited one on 14 MHz, but in LOG3 it is the only one of
    // its RUZ and keeps its own spelling. There it comes before Z50, although a plain comparison
    // of bytes would put the capital Z first.
    const qint64 later = logbook.addQso("a01", "3.5", "CW", "DL1LATE", "C");  // the same RUZ in other letters
    const qint64 b02Confirmed = logbook.addQso("B02", "7", "SSB", "DL2CONF", "C");

    const RebuildResult result = rebuildBandAndModeTables(logbook.db());

    EXPECT_EQ(result.qsos, 7);
    EXPECT_EQ(tableRows(logbook, "LOG14"), QStringList({QStringLiteral("A01 DL1FIRST 14 CW A %1 -").arg(first),
                                                        QStringLiteral("B02 DL2BBB 14 SSB * %1 -").arg(b02)}));
    EXPECT_EQ(tableRows(logbook, "LOGCW"), QStringList({QStringLiteral("A01 DL1FIRST 14 CW A %1 -").arg(first),
                                                        QStringLiteral("Z50 DL0SP 3.5 CW C %1 S").arg(special)}));
    EXPECT_EQ(tableRows(logbook, "LOGSSB"),
              QStringList({QStringLiteral("A01 DL1SSB 14 SSB C %1 -").arg(ssb),
                           QStringLiteral("B02 DL2CONF 7 SSB C %1 -").arg(b02Confirmed)}));
    EXPECT_EQ(tableRows(logbook, "LOGRTTY"), QStringList(QStringLiteral("A01 DL1RTTY 14 RTTY * %1 -").arg(rtty)));
    // The marker of the special RUZ is copied; an empty one stays empty.
    EXPECT_EQ(tableRows(logbook, "LOG3"), QStringList({QStringLiteral("a01 DL1LATE 3.5 CW C %1 -").arg(later),
                                                       QStringLiteral("Z50 DL0SP 3.5 CW C %1 S").arg(special)}));
    // Two rows each in LOG14, LOG3, LOGCW and LOGSSB, one in LOG7 and one in LOGRTTY: ten rows in
    // six tables.
    EXPECT_EQ(result.rows, 10);
    EXPECT_EQ(result.tablesRebuilt, 6);
}

// The same DOK, mode and letter in other letter cases are one: the first of
// them in LOG's order counts, whichever case it was written in, and the
// refresh gives the DOK the highest letter of them all.
TEST(Rebuild, LetterCaseMakesNoOtherDokModeOrLetter)
{
    TestLogbook logbook;
    const qint64 firstConfirmed = logbook.addQso("b01", "14", "ssb", "DL1LOW", "c");
    logbook.addQso("B01", "14", "SSB", "DL1WKD", "*");
    logbook.addQso("B01", "14", "SSB", "DL1UPP", "C");
    // The small a outranks the confirmed QSOs logged before it and precedes the capital A logged
    // after it, so LOG14 takes this QSO.
    const qint64 firstAccredited = logbook.addQso("b01", "14", "FT8", "DL1FTA", "a");
    logbook.addQso("B01", "14", "ft8", "DL1FTB", "A");
    logbook.addQso("B01", "7", "CW", "DL1SEV", "*");

    rebuildBandAndModeTables(logbook.db());
    EXPECT_EQ(tableRows(logbook, "LOG14"),
              QStringList(QStringLiteral("b01 DL1FTA 14 FT8 a %1 -").arg(firstAccredited)));
    EXPECT_EQ(tableRows(logbook, "LOGSSB"),
              QStringList(QStringLiteral("b01 DL1LOW 14 ssb c %1 -").arg(firstConfirmed)));
    // The 6 is the id of the sixth QSO in a fresh logbook. The RUZ is in capitals here because a
    // row takes the spelling of its own QSO.
    EXPECT_EQ(tableRows(logbook, "LOG7"), QStringList(QStringLiteral("B01 DL1SEV 7 CW * 6 -")));

    refreshScores(logbook.db());
    // T14 is a capital A although the row in LOG14 carries a small one: the case of a letter in
    // the tables does not reach the statuses.
    EXPECT_EQ(logbook.firstRow("SELECT T14, SSB14, SSB, T7, CW7, CW, CONF FROM RUZ WHERE RUZ = 'B01'"),
              "A C C * * * C");
}

TEST(Rebuild, TablesWithoutQsosKeepOnlyAPlaceholderAndStaleRowsGo)
{
    TestLogbook logbook;
    insertRow(logbook, "LOG433", "*", QString(), 0);  // a placeholder
    insertRow(logbook, "LOG7", "C03", "DL3OLD", 999);  // a band without QSOs: the row stands for nothing
    insertRow(logbook, "LOG7", "C04", "DL4OLD", 997);
    insertRow(logbook, "LOG14", "C03", "DL3GONE", 998);  // a QSO deleted long ago
    const qint64 qso = logbook.addQso("D04", "14", "FM", "DL4NEW");

    rebuildBandAndModeTables(logbook.db());

    // An existing placeholder is left as it is, even with the band, mode and letter insertRow gave
    // it, whereas the two stale rows of LOG7 give way to a single placeholder with its other
    // fields empty.
    EXPECT_EQ(tableRows(logbook, "LOG433"), QStringList("* - 14 SSB C 0 -"));
    EXPECT_EQ(tableRows(logbook, "LOG7"), QStringList("* - - - - - -"));
    EXPECT_EQ(tableRows(logbook, "LOG10"), QStringList());  // an empty table stays empty
    EXPECT_EQ(tableRows(logbook, "LOG14"), QStringList(QStringLiteral("D04 DL4NEW 14 FM C %1 -").arg(qso)));
}

TEST(Rebuild, AFailureChangesNoTableAndSaysWhatFailed)
{
    TestLogbook logbook;
    insertRow(logbook, "LOG14", "C03", "DL3GONE", 998);
    logbook.addQso("D04", "14", "SSB");
    logbook.addQso("D04", "7", "FM");
    logbook.db().exec("DROP TABLE LOGFM");  // the last table of the run

    try {
        // ADD_FAILURE throws nothing, so a rebuild that wrongly succeeds is reported here and the
        // checks after the try block still run.
        rebuildBandAndModeTables(logbook.db());
        ADD_FAILURE() << "rebuilt";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(
            error.message().startsWith("The band and mode tables could not be rebuilt; none of them was changed.\n"))
            << qPrintable(error.message());
        EXPECT_TRUE(error.message().contains("LOGFM")) << qPrintable(error.message());
    }
    // LOG14 and LOG7 come before LOGFM in the run. The stale row still being there and LOG7 still
    // being empty show that the rebuild takes effect for all tables or for none.
    EXPECT_EQ(tableRows(logbook, "LOG14"), QStringList("C03 DL3GONE 14 SSB C 998 -"));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG7"), 0);
}

TEST(Rebuild, ReportsEveryTableInOrderAndEndsAtTheTotal)
{
    TestLogbook logbook;
    logbook.inOneTransaction([&] {
        // The RUZ repeats every 99 QSOs and the band alternates. As 99 is odd, A01 is on 1.8 MHz
        // at i = 0 and on 14 MHz at i = 99, so each of the 99 RUZ ends up on both bands.
        for (int i = 0; i < 500; ++i)
            logbook.addQso(QStringLiteral("A%1").arg(i % 99 + 1, 2, 10, QChar('0')), i % 2 ? "14" : "1.8", "SSB");
    });
    QStringList tables;
    qint64 lastDone = -1;
    RebuildStatus last;
    rebuildBandAndModeTables(logbook.db(), [&](const RebuildStatus& status) {
        // Progress may stand still between two reports but must not go back.
        EXPECT_GE(status.jobDone, lastDone);
        lastDone = status.jobDone;
        // Repeated reports for one table are folded into one entry. A table that came up again
        // after another would be listed twice and fail the comparison below.
        if (!status.table.isEmpty() && (tables.isEmpty() || tables.last() != status.table))
            tables << status.table;
        last = status;
    });
    EXPECT_EQ(tables, QStringList({"LOG433", "LOG144", "LOG50", "LOG28", "LOG24", "LOG21", "LOG18", "LOG14", "LOG10",
                                   "LOG7", "LOG3", "LOG1", "LOGSSB", "LOGCW", "LOGRTTY", "LOGPSK", "LOGFM"}));
    // The job counts the 500 QSOs read and the rows written: 99 each in LOG14, LOG1 and LOGSSB,
    // which makes 797. Tables without QSOs are reported too but add nothing.
    EXPECT_EQ(last.jobTotal, 500 + 99 + 99 + 99);
    EXPECT_EQ(last.jobDone, last.jobTotal);
}

TEST(Rebuild, StepTexts)
{
    // LOG3 and LOG1 are named without the fraction of their band, so their texts cannot be made
    // from the digits of the table name alone.
    const std::pair<const char*, const char*> cases[] = {
        {"LOG433", "Updating 433 MHz"}, {"LOG3", "Updating 3.5 MHz"},      {"LOG1", "Updating 1.8 MHz"},
        {"LOG14", "Updating 14 MHz"},   {"LOGRTTY", "Updating RTTY Mode"}, {"LOGSSB", "Updating SSB Mode"},
    };
    for (const auto& [table, text] : cases)
        EXPECT_EQ(rebuildStepText(table), QString(text)) << table;
}

TEST(DeleteQso, TheOnlyRowBecomesThePlaceholderAndOtherRowsGo)
{
    TestLogbook logbook;
    const qint64 qso = logbook.addQso("Z50", "433", "SSB", "DL0SP");
    logbook.db().exec(QStringLiteral("UPDATE LOG SET spec = 'S' WHERE id = %1").arg(qso));
    const qint64 other = logbook.addQso("A01", "14", "SSB", "DL1AAA");
    rebuildBandAndModeTables(logbook.db());
    // deleteQso wants the id of the row in the band table, not that of the QSO. The query is
    // unambiguous because LOG433 holds a single row here.
    const qint64 row = logbook.countRows("SELECT id FROM LOG433");

    const DeletedQso deleted = deleteQso(logbook.db(), "LOG433", row);

    EXPECT_TRUE(deleted.found);
    EXPECT_EQ(deleted.mode, "SSB");
    // The marker S outlasts the deletion, unlike in the placeholder a rebuild makes, where spec is
    // empty.
    EXPECT_EQ(tableRows(logbook, "LOG433"), QStringList("* - - - - - S"));
    EXPECT_EQ(tableRows(logbook, "LOGSSB"), QStringList(QStringLiteral("A01 DL1AAA 14 SSB C %1 -").arg(other)));
    EXPECT_EQ(logbook.countRows(QStringLiteral("SELECT count(*) FROM LOG WHERE id = %1").arg(qso)), 0);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
}

TEST(DeleteQso, AQsoThatDoesNotCountInItsModeTableLeavesItUnchanged)
{
    TestLogbook logbook;
    const qint64 counting = logbook.addQso("A01", "14", "SSB", "DL1AAA");
    const qint64 second = logbook.addQso("A01", "7", "SSB", "DL1BBB");
    rebuildBandAndModeTables(logbook.db());
    const QStringList modeRows = tableRows(logbook, "LOGSSB");
    // Both QSOs are confirmed, so the first one counts in SSB. Were it the second, deleting that
    // one would rightly change LOGSSB and the test would show nothing.
    ASSERT_EQ(modeRows, QStringList(QStringLiteral("A01 DL1AAA 14 SSB C %1 -").arg(counting)));

    const DeletedQso deleted = deleteQso(logbook.db(), "LOG7", logbook.countRows("SELECT id FROM LOG7"));

    EXPECT_TRUE(deleted.found);
    EXPECT_EQ(tableRows(logbook, "LOGSSB"), modeRows);
    EXPECT_EQ(tableRows(logbook, "LOG7"), QStringList("* - - - - - -"));
    EXPECT_EQ(logbook.countRows(QStringLiteral("SELECT count(*) FROM LOG WHERE id = %1").arg(second)), 0);
}

TEST(DeleteQso, ARowWithoutItsQsoDeletesNothing)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB");
    insertRow(logbook, "LOG7", "C03", "DL3GONE", 998);
    const QStringList before = tableRows(logbook, "LOG7");

    // Two ways of finding nothing: a row whose num, 998, belongs to no QSO in LOG, and an id that
    // no row of LOG7 has. In the first case the orphaned row stays as well.
    EXPECT_FALSE(deleteQso(logbook.db(), "LOG7", logbook.countRows("SELECT id FROM LOG7")).found);
    EXPECT_FALSE(deleteQso(logbook.db(), "LOG7", 12345).found);
    EXPECT_EQ(tableRows(logbook, "LOG7"), before);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
}

TEST(DeleteQso, TheRowMovesToTheNextCountingQsoAndTheStatusesFollow)
{
    TestLogbook logbook;
    QsoStore store(logbook.db());
    const qint64 confirmed = store.append({"DL1AAA", "A01", "14", "SSB", "01", "02", "2010", "BONN"}, "C");
    const qint64 worked = store.append({"DL1BBB", "A01", "14", "CW", "02", "02", "2010", "BONN"}, "*");
    store.append({"DL1CCC", "B02", "14", "SSB", "03", "02", "2010", "BONN"}, "C");
    // No rebuild has run: append itself gave A01 its row. The confirmed SSB QSO holds it, so the
    // deletion below has to hand the row over to the CW one.
    ASSERT_EQ(logbook.firstRow("SELECT num FROM LOG14 WHERE ruz = 'A01'"), QString::number(confirmed));

    deleteQso(logbook.db(), "LOG14", logbook.countRows("SELECT id FROM LOG14 WHERE ruz = 'A01'"));

    // A01 keeps its row on 14 MHz, now for the QSO it has left there; in SSB it has none.
    EXPECT_EQ(logbook.firstRow("SELECT num, conf FROM LOG14 WHERE ruz = 'A01'"), QStringLiteral("%1 *").arg(worked));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOGSSB WHERE ruz = 'A01'"), 0);
    // A status reads * both for a QSO that is only worked, as in CW14, and where no QSO is left,
    // as in SSB14.
    EXPECT_EQ(logbook.firstRow("SELECT T14, SSB14, CW14, SSB, CW, CONF FROM RUZ WHERE RUZ = 'A01'"), "* * * * * *");
    EXPECT_EQ(logbook.firstRow("SELECT T14, CONF FROM RUZ WHERE RUZ = 'B02'"), "C C");
}
