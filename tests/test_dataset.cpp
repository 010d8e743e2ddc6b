/*
 * Exercises TableDataset, the ordered and filtered view of one table with a current row and an
 * edit buffer. Most tests attach it to a TestLogbook, choose order and filter, open it, move or
 * edit, and then ask the database directly with countRows whether the stored rows agree with what
 * the dataset shows. Later tests change the file through another connection or plain SQL, to check
 * that rows are found by identity, loaded in batches and read again when a kept order has gone
 * stale.
 */
#include "db/tabledataset.h"
#include "settings.h"
#include "testlogbook.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::DbError;
using ruz::db::TableDataset;
using ruz::test::TestLogbook;

namespace {

// LOG with a handful of QSOs, opened as the logbook session opens it.
struct LogFixture : ::testing::Test {
    // Declared before the dataset, so it is destroyed after it: the dataset's database pointer
    // stays valid for as long as the dataset lives.
    TestLogbook logbook;
    TableDataset log{"LOG"};

    void SetUp() override
    {
        // Entered out of RUZ order, and with A01 before a01, so that both the sorting and the tie
        // rule show in the results.
        logbook.addQso("B02", "14", "SSB", "DL2BBB");
        logbook.addQso("A01", "7", "CW", "DL1AAA");
        logbook.addQso("a01", "14", "SSB", "DK1AAA");
        logbook.addQso("C03", "14", "CW", "DJ3CCC");
        log.setDatabase(&logbook.db());
        log.setFiltered(true);
        log.setOrder("RUZ");
        log.open();
    }

    // Walks the rows from the first and leaves the dataset past the last one. A test that needs a
    // current row afterwards has to move to it again.
    QStringList column(const QString& name)
    {
        QStringList values;
        for (log.first(); !log.atEnd(); log.next())
            values << log.field(name).asText();
        return values;
    }
};

// LOG with ten QSOs, RUZ prefix + 00 to 09, opened in RUZ order reading four rows at first.
void openTenQsosReadingFour(TestLogbook& logbook, TableDataset& log, const QString& prefix)
{
    // Pads the number to two digits, so prefix B and i = 7 give B07 and text order equals entry
    // order.
    for (int i = 0; i < 10; ++i)
        logbook.addQso(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), "14", "SSB");
    log.setDatabase(&logbook.db());
    // Set before open, which already reads the first batch.
    log.setLoadBatch(4);
    log.setOrder("RUZ");
    log.open();
}

}  // namespace

TEST_F(LogFixture, OpensInOrderIgnoringCaseWithTiesByEntry)
{
    EXPECT_EQ(log.count(), 4);
    // A01 and a01 compare equal, so the one entered earlier comes first.
    EXPECT_EQ(column("ruz").join(' '), "A01 a01 B02 C03");
    EXPECT_EQ(column("call").join(' '), "DL1AAA DK1AAA DL2BBB DJ3CCC");
    log.setOrder("banda;call");
    EXPECT_EQ(column("call").join(' '), "DJ3CCC DK1AAA DL2BBB DL1AAA");  // "14" sorts before "7" as text
    // A comma separates columns as well as a semicolon does. mhz is compared as a number, so the
    // row on 7 now leads, unlike with banda above.
    log.setOrder("mhz, call");
    EXPECT_EQ(column("call").join(' '), "DL1AAA DJ3CCC DK1AAA DL2BBB");
    EXPECT_THROW(log.setOrder("nosuch"), DbError);
    // The refused order must not replace the one in force.
    EXPECT_EQ(log.order(), "mhz, call");
}

TEST_F(LogFixture, FilterLetsThroughOnlyMatchingRows)
{
    // Two rows match the RUZ when letter case is ignored, but only a01 is on 14, which leaves one.
    log.setFilterText("ruz='A01' and banda='14'");
    EXPECT_EQ(log.count(), 1);  // "a01" matches "A01"
    EXPECT_EQ(log.field("call").asText(), "DK1AAA");
    log.setFilterText("banda='14' and (modo='CW' or ruz='b02')");
    EXPECT_EQ(column("call").join(' '), "DL2BBB DJ3CCC");
    log.setFilterText("(ruz='a01' and banda='7') or (ruz='A01' and modo='SSB')");  // letter case keeps them apart
    EXPECT_EQ(column("call").join(' '), "DL1AAA DK1AAA");
    log.setFilterText("(ruz='A01' and banda='7') or (ruz='A01' and modo='SSB')");
    EXPECT_EQ(column("call").join(' '), "DL1AAA DK1AAA");
    // Switching the filter off keeps its text, so switching it on again brings back the same two
    // rows.
    log.setFiltered(false);
    EXPECT_EQ(log.count(), 4);
    log.setFiltered(true);
    EXPECT_EQ(log.count(), 2);
    log.setFilterText("");
    EXPECT_EQ(log.count(), 4);

    // A bad text is refused with a message and changes nothing.
    log.setFilterText("modo='CW'");
    // The first text breaks off after "and", the second names a column LOG does not have; both
    // must fail before the filter in force is touched.
    EXPECT_THROW(log.setFilterText("modo='CW' and"), DbError);
    EXPECT_THROW(log.setFilterText("dok='A01'"), DbError);
    EXPECT_EQ(log.filterText(), "modo='CW'");
    EXPECT_EQ(log.count(), 2);
}

TEST_F(LogFixture, HostileValuesAreOnlyData)
{
    const QString hostile[] = {
        "A01' OR '1'='1", "A01'--", "A01'; DELETE FROM LOG; --", "' OR 1=1 --", "DROP TABLE LOG", "\"; --",
    };
    for (const QString& value : hostile) {
        SCOPED_TRACE(qPrintable(value));
        // Cut to the lengths the three columns take: 10, 20 and 30 characters.
        logbook.addQso(value.left(10), "14", "SSB", value.left(20), "C", value.left(30));
        QString quoted = value;
        // A quote inside a quoted filter value is written twice; left single, it would end the
        // value there.
        quoted.replace("'", "''");
        log.setFilterText("ruz='" + quoted + "'");
        // The filter compares the whole value, but ruz holds just its first 10 characters.
        // "A01'--" with 6 characters finds its row, while "DROP TABLE LOG" with 14 finds none.
        EXPECT_EQ(log.count(), value.size() <= 10 ? 1 : 0);
        // The longest value has 25 characters, so loc holds each one uncut and the filter finds
        // exactly one row.
        log.setFilterText("loc='" + QString(value.left(30)).replace("'", "''") + "'");
        EXPECT_EQ(log.count(), 1);
        EXPECT_EQ(log.field("loc").asText(), value.left(30));
        log.setFilterText("");
        EXPECT_TRUE(log.locate("call", {value.left(20)}));
        EXPECT_EQ(log.field("loc").asText(), value.left(30));
    }
    // Four rows from the fixture and one for each of the six values: the DELETE and DROP texts
    // were stored, not run.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 4 + 6);
}

TEST_F(LogFixture, LocateMovesToTheFirstMatchInOrder)
{
    // Starting from the last row shows that the search begins at the top and not at the current
    // row.
    log.last();
    EXPECT_TRUE(log.locate("ruz", {"a01"}));
    EXPECT_EQ(log.position(), 0);
    EXPECT_EQ(log.field("call").asText(), "DL1AAA");
    // The second column decides: A01 is on 7 and is passed over, so a01 on 14 is found.
    EXPECT_TRUE(log.locate("RUZ;banda", {"a01", "14"}));
    EXPECT_EQ(log.field("call").asText(), "DK1AAA");
    EXPECT_TRUE(log.locate("call", {"dj3ccc"}));
    EXPECT_EQ(log.position(), 3);

    // Not found: the current row stays.
    EXPECT_FALSE(log.locate("ruz;banda", {"C03", "7"}));
    EXPECT_EQ(log.position(), 3);
    // Without the partial flag the whole value has to match, so C0 does not find C03.
    EXPECT_FALSE(log.locate("ruz", {"C0"}));

    // Partial: the column begins with the value, letter case ignored.
    EXPECT_TRUE(log.locate("ruz", {"b"}, true));
    EXPECT_EQ(log.field("ruz").asText(), "B02");
    // DL1AAA and DL2BBB both begin with DL; the one earlier in RUZ order wins.
    EXPECT_TRUE(log.locate("call", {"DL"}, true));
    EXPECT_EQ(log.field("call").asText(), "DL1AAA");
    EXPECT_FALSE(log.locate("ruz", {"D"}, true));
    EXPECT_EQ(log.field("call").asText(), "DL1AAA");

    // Only visible rows are found.
    log.setFilterText("banda='14'");
    EXPECT_FALSE(log.locate("call", {"DL1AAA"}));
    // The filter hides A01 on 7, so the first visible row that begins with A0 is a01.
    EXPECT_TRUE(log.locate("ruz", {"A0"}, true));
    EXPECT_EQ(log.field("call").asText(), "DK1AAA");

    EXPECT_THROW(log.locate("nosuch", {"x"}), DbError);
    // The number of values must equal the number of columns, and a partial search takes a single
    // column.
    EXPECT_THROW(log.locate("ruz;banda", {"A01"}), DbError);
    EXPECT_THROW(log.locate("ruz;banda", {"A01", "14"}, true), DbError);
}

TEST_F(LogFixture, PartialLocateOnANumberColumnMatchesItsDigits)
{
    // In order of RUZ: A01 on 7 MHz, a01, B02 and C03 on 14 MHz.
    struct Case {
        const char* begins;
        const char* call;  // nullptr: not found
    };
    // The number is compared by its written digits: "1" finds 14, "140" is longer than any stored
    // value, and "2" and "-1" begin none.
    const Case cases[] = {
        {"1", "DK1AAA"}, {"14", "DK1AAA"}, {"7", "DL1AAA"}, {"2", nullptr}, {"140", nullptr}, {"-1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begins);
        // Puts C03 with DJ3CCC current before each search, so a failed one can be seen to have
        // left it there.
        log.last();
        EXPECT_EQ(log.locate("mhz", {c.begins}, true), c.call != nullptr);
        EXPECT_EQ(log.field("call").asText(), c.call ? c.call : "DJ3CCC");  // not found: the current row stays
    }
}

TEST_F(LogFixture, HostileTextsAreRefusedWithTheColumnAndItsLimit)
{
    const QString nul(QChar(0));
    struct Case {
        const char* column;
        QString value;
        const char* refusal;  // nullptr: stored as it is
    };
    // Positions count from 1, and a control character is reported before the length, as the first
    // case breaks both rules. Tab, carriage return and line feed are accepted. Lengths count
    // characters, not bytes: 30 characters in 39 bytes still fit. A long value is quoted by its
    // first 20 characters and an ellipsis, while one of 11 is quoted whole.
    const Case cases[] = {
        {"ruz", nul + QString(5000, 'x'), "LOG.ruz takes no control characters; the text holds U+0000 at character 1."},
        {"call", "DL1" + nul, "LOG.call takes no control characters; the text holds U+0000 at character 4."},
        {"loc", "Bonn\x01", "LOG.loc takes no control characters; the text holds U+0001 at character 5."},
        {"loc", "Bonn\x1b[31m", "LOG.loc takes no control characters; the text holds U+001B at character 5."},
        {"loc", "Bonn\x7f", "LOG.loc takes no control characters; the text holds U+007F at character 5."},
        {"loc", QString::fromUtf8("Bonn\u0085"),
         "LOG.loc takes no control characters; the text holds U+0085 at character 5."},
        {"loc", "Bonn\tBad\r\nGodesberg", nullptr},
        {"loc", QString::fromUtf8("Müller-Lüdenscheid, Ödön ÄÖÜßé"), nullptr},  // 30 characters, 39 bytes
        {"loc", QString::fromUtf8("Müller-Lüdenscheid, Ödön ÄÖÜßéx"),
         "LOG.loc takes at most 30 characters; \"Müller-Lüdenscheid, …\" has 31."},
        {"call", QString::fromUtf8("\U0001F4FB\U0001F4FB"), nullptr},  // 2 characters beyond the BMP
        {"conf", QString(10000, 'C'), "LOG.conf takes at most 1 character; \"CCCCCCCCCCCCCCCCCCCC…\" has 10000."},
        {"ruz", "A01B02C03D4", "LOG.ruz takes at most 10 characters; \"A01B02C03D4\" has 11."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column + (": " + c.value.left(40)).toStdString());
        // Through the dataset: refused before the database is asked.
        log.append();
        try {
            // Gives the new row a RUZ in the cases that test another column; where ruz itself is
            // tested, the next line overwrites it.
            log.field("ruz").setText("A01");
            log.field(c.column).setText(c.value);
            log.post();
            EXPECT_EQ(c.refusal, nullptr) << "stored";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbError::Kind::BadValue);
            // If a value meant to be stored is refused, the message is compared with "(stored)",
            // which cannot match, so the test reports the unexpected text.
            EXPECT_EQ(error.message(), QString::fromUtf8(c.refusal ? c.refusal : "(stored)"));
            // Drops the pending row, which would otherwise still be in the edit buffer when the
            // next case appends.
            log.cancel();
        }
        // A bound value in a statement of its own: the database refuses it by the named rule.
        const qint64 before = logbook.countRows("SELECT count(*) FROM LOG");
        db::Statement insert = logbook.db().prepare(QStringLiteral("INSERT INTO LOG (%1) VALUES (?)").arg(c.column));
        try {
            insert.bindText(1, c.value).run();
            EXPECT_EQ(c.refusal, nullptr) << "stored";
            // Casting to BLOB makes length count bytes, and the newest id is the row just
            // inserted. Equality with the UTF-8 size shows that nothing was cut off or converted.
            EXPECT_EQ(logbook.firstRow(
                          QStringLiteral("SELECT length(CAST(%1 AS BLOB)) FROM LOG ORDER BY id DESC").arg(c.column)),
                      QString::number(c.value.toUtf8().size()));
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbError::Kind::Constraint);
            // The database states only the rule, so the expected text is cut at the first
            // semicolon: "LOG.ruz takes no control characters", without the position.
            const QString rule = QString::fromUtf8(c.refusal ? c.refusal : "").section(';', 0, 0);
            // Said in words: the rule, not the statement.
            EXPECT_EQ(error.message(), "The logbook refused a value: " + rule + "; nothing was written.");
            EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), before);
        }
    }
}

TEST_F(LogFixture, FieldsReadAndWriteByNameAndUnknownNamesAreErrors)
{
    log.first();
    EXPECT_EQ(log.field("MHZ").asInteger(), 7);
    EXPECT_EQ(log.field("spec").asText(), "");
    EXPECT_TRUE(log.field("spec").isNull());
    try {
        log.field("dok");
        ADD_FAILURE() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::UnknownColumn);
        EXPECT_EQ(error.message(), "Table LOG has no field \"dok\".");
    }
    EXPECT_THROW(log.field("call").setText("X"), DbError);  // not being edited

    log.edit();
    log.field("call").setText("DL9ZZZ");
    // Eleven characters where ten fit, then text in a number column. Each refusal leaves the edit
    // open, and the values set before it stay in the buffer.
    EXPECT_THROW(log.field("ruz").setText("ELEVENCHARS"), DbError);
    EXPECT_THROW(log.field("mhz").setText("fourteen"), DbError);
    log.field("mhz").setText("14");
    EXPECT_EQ(log.field("call").asText(), "DL9ZZZ");  // the edit buffer is what fields show
    log.post();
    // Finding the row under ruz A01 shows that the refused RUZ did not reach the file.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL9ZZZ' AND mhz = 14 AND ruz = 'A01'"), 1);

    TableDataset riep("RIEP");
    riep.setDatabase(&logbook.db());
    riep.open();
    const QDateTime when(QDate(2026, 12, 15), QTime(13, 45, 7));
    riep.edit();
    riep.field("dataagg").setDateTime(when);
    riep.field("CT14").setInteger(123);
    riep.post();
    // Reads the row again, so the date compared below comes from the database and not from the
    // edit buffer. The seconds in it must survive too.
    riep.refresh();
    EXPECT_EQ(riep.field("dataagg").asDateTime(), when);
    EXPECT_EQ(riep.field("ct14").asInteger(), 123);

    TableDataset info("INFO");
    info.setDatabase(&logbook.db());
    info.open();
    EXPECT_TRUE(info.field("sound").asBool());
    info.edit();
    info.field("sound").setBool(false);
    info.post();
    EXPECT_FALSE(info.field("sound").asBool());
}

TEST_F(LogFixture, AppendedRowHasItsCounterAndItsPlaceAtOnce)
{
    QSignalSpy rowsChanged(&log, &TableDataset::rowsChanged);
    QSignalSpy currentChanged(&log, &TableDataset::currentChanged);
    log.append();
    log.field("ruz").setText("B01");
    log.field("call").setText("DL5NEW");
    const qint64 id = log.post();
    // The fixture took the first four ids, so the new row's is higher.
    EXPECT_GT(id, 4);
    EXPECT_EQ(log.field("id").asInteger(), id);
    EXPECT_EQ(log.position(), 2);  // after A01 a01, before B02
    EXPECT_EQ(log.count(), 5);
    // One append and post must announce the change of rows once, or views would rebuild more often
    // than needed.
    EXPECT_EQ(rowsChanged.count(), 1);
    EXPECT_GE(currentChanged.count(), 1);
    EXPECT_EQ(column("ruz").join(' '), "A01 a01 B01 B02 C03");

    // A row the filter does not let through is stored but not shown.
    log.setFilterText("banda='14'");
    log.append();
    log.field("ruz").setText("Z99");
    log.field("banda").setText("7");
    const qint64 hidden = log.post();
    // B02, a01 and C03 remain. Z99 is on 7, and B01 was stored without a band, so neither passes.
    EXPECT_EQ(log.count(), 3);
    EXPECT_EQ(logbook.countRows(QStringLiteral("SELECT count(*) FROM LOG WHERE id = %1").arg(hidden)), 1);

    // An edit that moves a row in the order moves it in the dataset.
    log.setFilterText("");
    ASSERT_TRUE(log.locate("ruz", {"C03"}));
    log.edit();
    log.field("ruz").setText("A00");
    log.post();
    // C03 became A00 and sorts first; the current row goes along with it instead of staying at its
    // old position.
    EXPECT_EQ(log.position(), 0);
    EXPECT_EQ(column("ruz").join(' '), "A00 A01 a01 B01 B02 Z99");
}

TEST_F(LogFixture, RemoveDeletesTheCurrentRowAndTheNextBecomesCurrent)
{
    ASSERT_TRUE(log.locate("ruz", {"B02"}));
    log.remove();
    EXPECT_EQ(log.count(), 3);
    EXPECT_EQ(log.field("ruz").asText(), "C03");
    log.remove();
    // C03 was the last row, so nothing follows it: the dataset stands past the end, and reading a
    // field there is an error.
    EXPECT_TRUE(log.atEnd());
    EXPECT_THROW(log.field("ruz").asText(), DbError);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 2);
}

TEST_F(LogFixture, MovingPostsAPendingEditAndCancelDropsIt)
{
    log.first();
    log.edit();
    log.field("loc").setText("Moved away");
    log.next();  // stores the edit, as leaving a grid row does
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE loc = 'Moved away'"), 1);
    log.edit();
    log.field("loc").setText("Never stored");
    log.cancel();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE loc = 'Never stored'"), 0);
    // cancel must also leave the edit state, not merely drop the text.
    EXPECT_EQ(log.state(), TableDataset::State::Browse);
}

TEST_F(LogFixture, RefreshShowsWhatCommandsChangedAndKeepsTheCurrentRow)
{
    ASSERT_TRUE(log.locate("ruz", {"B02"}));
    // Goes around the dataset, which shows the row only after refresh.
    logbook.db().exec("INSERT INTO LOG (ruz) VALUES ('A00')");
    log.refresh();
    EXPECT_EQ(log.count(), 5);
    // A00 moves B02 from position 2 to 3, so the current row has to be found again by identity and
    // not by number.
    EXPECT_EQ(log.field("ruz").asText(), "B02");
}

TEST(Dataset, SwitchingTablesAndUnknownTables)
{
    TestLogbook logbook;
    logbook.db().exec("INSERT INTO LOG7 (ruz, call) VALUES ('A01', 'DL1AAA')");
    TableDataset bands("LOG14");
    bands.setDatabase(&logbook.db());
    bands.setFiltered(true);
    bands.setOrder("SPEC;RUZ");
    bands.open();
    EXPECT_EQ(bands.count(), 0);
    bands.switchTable("log7");
    // tableName returns the name as it was given, table().name the spelling of the schema.
    EXPECT_EQ(bands.tableName(), "log7");
    EXPECT_EQ(bands.table().name, "LOG7");
    EXPECT_EQ(bands.count(), 1);
    EXPECT_EQ(bands.field("call").asText(), "DL1AAA");
    EXPECT_THROW(bands.switchTable("LOG2"), DbError);
    // A refused switch leaves the dataset closed, so rows of the earlier table cannot be taken for
    // those of the table asked for.
    EXPECT_FALSE(bands.isOpen());
    // The whole text is looked up as one table name and so fails; the count below shows that LOG7
    // kept its row.
    EXPECT_THROW(bands.switchTable("LOG7; DROP TABLE LOG"), DbError);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG7"), 1);
}

TEST(Dataset, RuzListOrderedBySpecThenRuzWithPartialLocate)
{
    TestLogbook logbook;
    // The one row with a SPEC among 1193. SQLite sorts NULL before text, so it comes last although
    // A00 would precede A01 by RUZ alone.
    logbook.db().exec("INSERT INTO RUZ (RUZ, DESCR, SPEC) VALUES ('A00SPECIAL', 'Event', 'S')");
    TableDataset doks("RUZ");
    doks.setDatabase(&logbook.db());
    doks.setFiltered(true);
    doks.setOrder("SPEC;RUZ");
    doks.open();
    EXPECT_EQ(doks.count(), 1193);
    EXPECT_EQ(doks.field("RUZ").asText(), "A01");
    doks.last();
    EXPECT_EQ(doks.field("RUZ").asText(), "A00SPECIAL");
    EXPECT_TRUE(doks.locate("RUZ", {"a0"}, true));
    EXPECT_EQ(doks.field("RUZ").asText(), "A01");  // the ordinary DOK comes first
    EXPECT_TRUE(doks.locate("RUZ", {"z9"}, true));
    EXPECT_EQ(doks.field("RUZ").asText(), "Z90");
    EXPECT_TRUE(doks.locate("RUZ", {"A00"}, true));
    EXPECT_EQ(doks.field("RUZ").asText(), "A00SPECIAL");
    // Here "=null" finds the rows without a value, unlike plain SQL, where such a comparison is
    // never true.
    doks.setFilterText("spec=null");
    EXPECT_EQ(doks.count(), 1192);
    EXPECT_FALSE(doks.locate("RUZ", {"A00"}, true));
}

TEST(Dataset, WritesTheRowItEditsEvenWhenTheRowsMovedUnderneath)
{
    TestLogbook logbook;
    TableDataset log("LOG");
    openTenQsosReadingFour(logbook, log, "B");
    ASSERT_TRUE(log.locate("ruz", {"B02"}));
    log.edit();
    log.field("call").setText("DL9EDIT");

    // Another connection puts a row in front of it, so B02 is no longer at its position.
    auto other = db::Database::open(logbook.path(), Settings::defaultPassword);
    // B02 moves from position 2 to 3. A write that went by position would now hit B01.
    other->exec("INSERT INTO LOG (ruz) VALUES ('A00')");
    log.post();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL9EDIT' AND ruz = 'B02'"), 1);
    // Together with the count above: the edit reached B02 and no other row.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL9EDIT'"), 1);
    EXPECT_EQ(log.field("ruz").asText(), "B02");

    ASSERT_TRUE(log.locate("ruz", {"B05"}));
    other->exec("DELETE FROM LOG WHERE ruz = 'A00'");
    log.remove();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE ruz = 'B05'"), 0);
    // Ten rows plus A00, then minus A00 and B05.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 9);
    EXPECT_EQ(log.field("ruz").asText(), "B06");

    // A row deleted by somebody else while it is being edited is not written to another one.
    log.edit();
    log.field("call").setText("DL9GONE");
    other->exec("DELETE FROM LOG WHERE ruz = 'B06'");
    // The row is gone, so post must report an error instead of succeeding without having written
    // anything.
    EXPECT_THROW(log.post(), DbError);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL9GONE'"), 0);
}

TEST(Dataset, ReadsTheFirstRowsAtOnceAndTheRestWhenNeeded)
{
    TestLogbook logbook;
    TableDataset log("LOG");
    log.setFiltered(true);
    openTenQsosReadingFour(logbook, log, "A");
    // Open reads one batch of four and stops, although ten rows match.
    EXPECT_EQ(log.loadedCount(), 4);
    EXPECT_FALSE(log.isComplete());

    // The file is not held: another connection writes while the rest is unread.
    auto other = db::Database::open(logbook.path(), Settings::defaultPassword);
    // Sorts last and lies in the part not yet read, so it must turn up when the rest is loaded. It
    // has no band, which matters for the filter below.
    other->exec("INSERT INTO LOG (ruz) VALUES ('A99')");

    QSignalSpy loaded(&log, &TableDataset::rowsLoaded);
    // Position 3 is the last row loaded, so moving there must not read further.
    log.moveTo(3);
    EXPECT_EQ(log.loadedCount(), 4);
    log.next();  // beyond what was read: the rest comes
    EXPECT_TRUE(log.isComplete());
    EXPECT_EQ(log.position(), 4);
    EXPECT_EQ(log.field("ruz").asText(), "A04");
    ASSERT_EQ(loaded.count(), 1);
    // The signal carries the first and last new position: 4 to 10, since A99 makes eleven rows.
    EXPECT_EQ(loaded[0][0].toInt(), 4);
    EXPECT_EQ(loaded[0][1].toInt(), 10);
    EXPECT_EQ(log.count(), 11);

    // A filter starts over with its first rows; count() reads them all.
    log.setFilterText("banda='14'");
    EXPECT_EQ(log.loadedCount(), 4);
    // A99 has no band and drops out, which leaves the ten QSOs on 14.
    EXPECT_EQ(log.count(), 10);
    log.setFilterText("ruz='A05'");
    // One match is fewer than a batch of four, so the first read already reaches the end.
    EXPECT_TRUE(log.isComplete());
    EXPECT_EQ(log.loadedCount(), 1);

    // Locate and last find rows beyond the first ones.
    log.setFilterText("");
    EXPECT_TRUE(log.locate("ruz", {"A09"}));
    EXPECT_EQ(log.position(), 9);
    // Setting the filter again starts over with four rows, so last has to load the rest before it
    // can reach A99.
    log.setFilterText("");
    log.last();
    EXPECT_EQ(log.field("ruz").asText(), "A99");
}

TEST(Dataset, ARowAppendedBeforeTheRestIsReadIsShownOnce)
{
    TestLogbook logbook;
    TableDataset log("LOG");
    openTenQsosReadingFour(logbook, log, "B");
    ASSERT_FALSE(log.isComplete());
    log.append();
    // Sorts between B05 and B06, in the part not yet read. Reading the rest meets the row a second
    // time, and it must not be added again.
    log.field("ruz").setText("B055");
    const qint64 id = log.post();

    QList<qint64> ids;
    for (log.first(); !log.atEnd(); log.next())
        ids << log.currentId();
    EXPECT_EQ(ids.count(id), 1);
    EXPECT_EQ(log.count(), 11);
    ASSERT_TRUE(log.locate("ruz", {"B055"}));
    // B00 to B05 take the positions 0 to 5.
    EXPECT_EQ(log.position(), 6);  // after B05, before B06
}

// The modification window's two search boxes: back in an order left before,
// the rows read whole then serve again, and a locate finds its row at once.
TEST_F(LogFixture, GoingBackToAnOrderLeftFindsItsRowsAsAFreshReadDoes)
{
    log.setFiltered(false);
    log.setOrder("call");
    // Reads the order whole; only then can it be kept and serve again without reading.
    log.prepareLocates();
    ASSERT_TRUE(log.isComplete());
    log.setOrder("ruz");
    log.prepareLocates();
    // Makes B02 current, whose call DL2BBB is the row expected to stay current after the change of
    // order.
    ASSERT_TRUE(log.locate("ruz", {"B"}, true));
    log.setOrder("call");
    EXPECT_TRUE(log.isComplete());  // nothing read again
    EXPECT_EQ(log.field("call").asText(), "DL2BBB");  // the current row stays current
    EXPECT_EQ(column("call").join(' '), "DJ3CCC DK1AAA DL1AAA DL2BBB");
    ASSERT_TRUE(log.locate("call", {"DL1"}, true));
    EXPECT_EQ(log.position(), 2);
    log.setOrder("ruz");
    EXPECT_EQ(column("ruz").join(' '), "A01 a01 B02 C03");
}

TEST_F(LogFixture, GoingBackToAnOrderLeftReadsItAgainAfterAWrite)
{
    log.setFiltered(false);
    log.setOrder("call");
    log.prepareLocates();
    log.setOrder("ruz");
    // Sent past the dataset while the call order is set aside, so the rows kept for that order
    // still show DL2BBB. Going back has to notice the write and read them again.
    logbook.db().exec("UPDATE LOG SET call = 'DA0ZZZ' WHERE call = 'DL2BBB'");
    log.setOrder("call");
    EXPECT_EQ(column("call").join(' '), "DA0ZZZ DJ3CCC DK1AAA DL1AAA");
    ASSERT_TRUE(log.locate("call", {"DL1"}, true));
    // DA0ZZZ now sorts first and pushes DL1AAA from position 2 to 3; a stale search list would
    // still give 2.
    EXPECT_EQ(log.position(), 3);

    // A row written through the dataset itself moves in its own order and
    // leaves the order kept to be read again.
    log.prepareLocates();
    log.setOrder("ruz");
    ASSERT_TRUE(log.locate("ruz", {"C03"}));
    log.edit();
    // C03 had DJ3CCC. The new call sorts second, and the kept call order must show it there.
    log.field("call").setText("DA1AAA");
    log.post();
    log.setOrder("call");
    EXPECT_EQ(column("call").join(' '), "DA0ZZZ DA1AAA DK1AAA DL1AAA");
}

TEST_F(LogFixture, AnOrderLeftAfterAWriteItDidNotSeeIsReadAgain)
{
    log.setFiltered(false);
    log.setOrder("call");
    log.prepareLocates();
    logbook.db().exec("UPDATE LOG SET call = 'DA0ZZZ' WHERE call = 'DL2BBB'");  // no refresh of the dataset
    // The call order is left with rows older than the write above. If it were kept as current at
    // this moment, going back would show DL2BBB again; its rows count as of when they were read,
    // not when they were left.
    log.setOrder("ruz");
    log.setOrder("call");
    EXPECT_EQ(column("call").join(' '), "DA0ZZZ DJ3CCC DK1AAA DL1AAA");
}
