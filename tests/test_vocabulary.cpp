/*
 * Pins the fixed vocabulary of the logbook: bands, modes, the table and column names built from
 * them, status letters, and the stored and displayed forms of dates. A band's text is first turned
 * into its code, and the identifiers are formed from that code, so a change to the code reaches
 * table and column names alike. Modes come in two groups, the five with tables of their own and
 * the band-only ones, and import and export must agree with that division. Most tests run a table
 * of cases through free functions; the display test also switches a global style.
 */
#include "adifmodes.h"
#include "displayformat.h"
#include "qsodate.h"
#include "schema.h"
#include "vocabulary.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace ruz;

TEST(Vocabulary, EveryBandFormsItsNamesFromTheCode)
{
    struct Case {
        const char *text, *code, *summary, *table, *ssbColumn;
        int stored;
    };
    // The code is the part before the dot: "3.5" gives "3", hence T3, LOG3 and SSB3, and from "3"
    // the text "3.5" is found again.
    const Case cases[] = {
        {"1.8", "1", "T1", "LOG1", "SSB1", 1},
        {"3.5", "3", "T3", "LOG3", "SSB3", 3},
        {"7", "7", "T7", "LOG7", "SSB7", 7},
        {"10", "10", "T10", "LOG10", "SSB10", 10},
        {"14", "14", "T14", "LOG14", "SSB14", 14},
        {"18", "18", "T18", "LOG18", "SSB18", 18},
        {"21", "21", "T21", "LOG21", "SSB21", 21},
        {"24", "24", "T24", "LOG24", "SSB24", 24},
        {"28", "28", "T28", "LOG28", "SSB28", 28},
        {"50", "50", "T50", "LOG50", "SSB50", 50},
        {"144", "144", "T144", "LOG144", "SSB144", 144},
        {"433", "433", "T433", "LOG433", "SSB433", 433},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // value() throws when the band is unknown, so a missing band ends the test here.
        const QString code = bandCode(c.text).value();
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(bandSummaryColumn(code), c.summary);
        EXPECT_EQ(bandTable(code), c.table);
        EXPECT_EQ(bandModeColumn("SSB", code), c.ssbColumn);
        EXPECT_EQ(storedBandNumber({c.text, code}), c.stored);
        EXPECT_EQ(bandCodeForDisplay(code), c.text);
        EXPECT_EQ(bandTextFromCode(code), c.text);
        // In SQL a dot separates table and column, so a code used inside a name must have none.
        EXPECT_FALSE(code.contains('.'));
    }
    // Neither an unknown band nor a decimal comma is accepted.
    EXPECT_FALSE(bandCode("2").has_value());
    EXPECT_FALSE(bandCode("3,5").has_value());
    EXPECT_EQ(bandCodeForDisplay("SSB"), "SSB");  // not a band code: shown unchanged
}

TEST(Vocabulary, BandOrders)
{
    QStringList ascending, columns;
    for (const Band& band : bandsAscending())
        ascending << band.text;
    // The short wave bands run downwards here, with 144 and 433 after them; the status columns
    // follow the same order.
    for (const Band& band : bandsColumnOrder())
        columns << band.text;
    EXPECT_EQ(ascending.join(' '), "1.8 3.5 7 10 14 18 21 24 28 50 144 433");
    EXPECT_EQ(columns.join(' '), "50 28 24 21 18 14 10 7 3.5 1.8 144 433");
}

TEST(Vocabulary, ModesAndTheirCaptions)
{
    EXPECT_EQ(modes().join(' '), "SSB CW RTTY PSK FM");
    EXPECT_EQ(modeCaption("RTTY"), "TTY");
    EXPECT_EQ(modeCaption("SSB"), "SSB");
    // The summary has a caption of its own for SSB, while the plain caption leaves it unchanged.
    EXPECT_EQ(modeSummaryCaption("SSB"), "PHONE");
    EXPECT_EQ(modeSummaryCaption("RTTY"), "TTY");
    EXPECT_EQ(modeSummaryCaption("CW"), "CW");
    // RTTY keeps its stored form inside identifiers.
    EXPECT_EQ(modeTable("RTTY"), "LOGRTTY");
    EXPECT_EQ(bandModeColumn("RTTY", "14"), "RTTY14");
    EXPECT_EQ(modeSummaryColumn("FM"), "FM");
    // The status letter is put before the column name: "C" and "T14" give "CT14".
    EXPECT_EQ(scoreCounter("C", "T14"), "CT14");
    EXPECT_EQ(scoreCounter("A", "SSB14"), "ASSB14");
    EXPECT_EQ(scoreCounter("C", "FM"), "CFM");
    // The bare code serves as the column name; SQL needs quotes around a name that starts with a
    // digit.
    EXPECT_EQ(awardColumn("14"), "14");
    EXPECT_TRUE(isMode("PSK"));
    // The beginning of a mode's name is not enough.
    EXPECT_FALSE(isMode("S"));
}

// Besides the five, LOG keeps every other mode and submode ADIF knows; those
// count for their band only. What ADIF files under one of the five is that mode.
TEST(Vocabulary, BandOnlyModesAreAdifsOthers)
{
    EXPECT_EQ(modeChoices().join(' '), "SSB CW RTTY PSK FM FT8 FT4 AM SSTV JT65 OLIVIA DIGITALVOICE");
    // The choices stand first in the full list, in the same order, and the rarer modes follow.
    EXPECT_EQ(loggedModes().mid(0, 12), modeChoices());
    for (const char* mode : {"FT8", "FT4", "AM", "SSTV", "JT65", "OLIVIA", "DIGITALVOICE", "MFSK", "JS8", "DSTAR",
                             "OLIVIA 8/250", "VARA SATELLITE", "RTTYM", "WSPR"}) {
        // A band-only mode is logged but is not one of the five, so the three answers are checked
        // together.
        EXPECT_TRUE(isBandOnlyMode(mode)) << mode;
        EXPECT_TRUE(isLoggedMode(mode)) << mode;
        EXPECT_FALSE(isMode(mode)) << mode;
    }
    for (const char* mode : {"SSB", "CW", "RTTY", "PSK", "FM"}) {
        EXPECT_FALSE(isBandOnlyMode(mode)) << mode;
        EXPECT_TRUE(isLoggedMode(mode)) << mode;
    }
    // Spellings of the five and what is no mode at all.
    for (const char* text : {"USB", "LSB", "PCW", "ASCI", "PSK31", "QPSK63", "8PSK125", "ft8", "LORA", "", "F"})
        EXPECT_FALSE(isLoggedMode(text)) << text;
    // Every one fits LOG's mode column.
    const TableDef& log = *findTable(table::log);
    // The limit is read from the schema, so a longer mode name or a narrower column shows up here.
    const int length = log.columns[size_t(log.columnIndex("modo"))].maxLength;
    for (const QString& mode : loggedModes())
        EXPECT_LE(mode.size(), length) << qPrintable(mode);
    // A set drops duplicates, so equal sizes prove that no mode is listed twice.
    EXPECT_EQ(loggedModes().size(), QSet<QString>(loggedModes().cbegin(), loggedModes().cend()).size());
}

// What the import stores for ADIF's MODE and SUBMODE, and that each stored
// mode is one the logbook counts: a text ADIF files under another mode keeps
// ADIF's filing, even where it looks like PSK.
TEST(Vocabulary, TheImportStoresOnlyModesThatCount)
{
    // A known submode decides over its mode, so MFSK with FT4 is stored as FT4. An unknown one
    // falls back to the mode: MFSK with NOSUCH stays MFSK.
    const struct {
        const char* mode;
        const char* submode;
        const char* stored;
    } cases[] = {
        {"SSB", "USB", "SSB"},
        {"", "LSB", "SSB"},
        {"PSK", "PSK63", "PSK"},
        {"PSK31", "", "PSK"},
        {"BPSK31", "", "PSK"},
        {"QPSK63", "", "PSK"},
        {"HELL", "PSKHELL", "PSKHELL"},
        {"PSKHELL", "", "PSKHELL"},
        {"PSK2K", "", "PSK2K"},
        {"MFSK", "FT4", "FT4"},
        {"FT8", "", "FT8"},
        {"MFSK", "NOSUCH", "MFSK"},
        {"CW", "PCW", "CW"},
    };
    for (const auto& [mode, submode, stored] : cases) {
        SCOPED_TRACE(std::string(mode) + "/" + submode);
        const std::optional<QString> logged = loggedModeOf(mode, submode);
        // Stops before the dereferences below, which need a value.
        ASSERT_TRUE(logged.has_value());
        EXPECT_EQ(*logged, stored);
        EXPECT_TRUE(isLoggedMode(*logged));
        // Exactly one of the two holds for a stored mode: it is one of the five, or it counts for
        // its band only.
        EXPECT_EQ(isBandOnlyMode(*logged), !isMode(*logged));
    }
    // An unknown mode without a submode gives nothing to store.
    EXPECT_EQ(loggedModeOf("LORA", ""), std::nullopt);
}

// How the export names a stored mode in ADIF.
TEST(Vocabulary, AStoredModeAsAdifSpellsIt)
{
    // Joins mode and submode with a slash, so an empty submode leaves the slash at the end, as in
    // "FT8/".
    const auto spelt = [](const QString& stored) {
        const auto fields = adifModeFields(stored);
        return fields ? fields->mode + '/' + fields->submode : QStringLiteral("none");
    };
    EXPECT_EQ(spelt("SSB"), "SSB/");
    EXPECT_EQ(spelt("PSK"), "PSK/");
    EXPECT_EQ(spelt("FT8"), "FT8/");
    // The way back from the import: FT4, stored on its own, becomes a submode of MFSK again.
    EXPECT_EQ(spelt("FT4"), "MFSK/FT4");
    EXPECT_EQ(spelt("JS8"), "MFSK/JS8");
    EXPECT_EQ(spelt("DSTAR"), "DIGITALVOICE/DSTAR");
    // The first slash is the one put in by spelt; the second belongs to the submode's name.
    EXPECT_EQ(spelt("OLIVIA 8/250"), "OLIVIA/OLIVIA 8/250");
    EXPECT_EQ(spelt("LORA"), "none");
}

TEST(Vocabulary, TheHigherLetterStands)
{
    struct Case {
        char a, b, result;
    };
    // "A" over "C" over "*", whatever the order; lower case counts as upper,
    // and what is no letter adds nothing.
    const Case cases[] = {
        {'*', 'C', 'C'}, {'C', '*', 'C'}, {'C', 'C', 'C'}, {'A', 'C', 'A'}, {'*', 'A', 'A'}, {'C', 'A', 'A'},
        {'*', '*', '*'}, {'c', '*', 'C'}, {'*', 'a', 'A'}, {'X', '*', '*'}, {'X', 'C', 'C'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(higherStatus(c.a, c.b), c.result) << c.a << " vs " << c.b;
    EXPECT_EQ(statusRank(QStringLiteral("A")), 2);
    // A rank belongs to a single letter; a longer text and a null string both give -1.
    EXPECT_EQ(statusRank(QStringLiteral("CA")), -1);
    EXPECT_EQ(statusRank(QString()), -1);
}

TEST(Vocabulary, StatusColumnsInTableOrder)
{
    const QStringList& counted = countedStatusColumns();
    // 12 band columns, 5 times 12 columns for mode and band, and 5 mode columns make 77. The
    // ASSERT also guards the indexing below.
    ASSERT_EQ(counted.size(), 77);
    EXPECT_EQ(counted.mid(0, 12).join(' '), "T50 T28 T24 T21 T18 T14 T10 T7 T3 T1 T144 T433");
    // Each mode takes a block of 12: SSB has 12 to 23, CW 24 to 35, and so on to FM with 60 to 71.
    EXPECT_EQ(counted[12], "SSB50");
    EXPECT_EQ(counted[23], "SSB433");
    EXPECT_EQ(counted[24], "CW50");
    EXPECT_EQ(counted[71], "FM433");
    EXPECT_EQ(counted.mid(72).join(' '), "SSB CW RTTY PSK FM");
    // The counted columns and CONF, which is a status column but not a counted one.
    ASSERT_EQ(statusColumns().size(), 78);
    EXPECT_EQ(statusColumns().last(), "CONF");
    // 12 band tables and 5 mode tables.
    EXPECT_EQ(bandAndModeTables().size(), 17);
}

TEST(Vocabulary, QsoDateText)
{
    // The day comes first, and day and month are filled up to two digits.
    EXPECT_EQ(qsoDateText(5, 3, "2008"), "05/03/2008");
    EXPECT_EQ(qsoDateText(31, 12, "1999"), "31/12/1999");
    const auto date = readQsoDate("05/03/2008");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->day, 5);
    EXPECT_EQ(date->month, 3);
    // Day and month are read as numbers, while the year stays text.
    EXPECT_EQ(date->year, "2008");
    const auto roundTrip = readQsoDate(qsoDateText(17, 11, "2024"));
    ASSERT_TRUE(roundTrip.has_value());
    EXPECT_EQ(roundTrip->day, 17);
    EXPECT_EQ(roundTrip->month, 11);
    EXPECT_FALSE(readQsoDate("").has_value());
    EXPECT_FALSE(readQsoDate("xx/03/2008").has_value());
}

TEST(DisplayFormat, DatesTimesAndNumbersAreShownInTheInterfacesLanguage)
{
    // One row per style; the members are filled by position, so their order must match the rows
    // below.
    struct Case {
        display::Style style;
        const char* date;  // 3 January 2027
        const char* time;  // 03:35:07 and 14:05
        const char* seconds;
        const char* dateTime;
        const char* qsoDate;  // stored 05/03/2008
        const char* decimal;  // 13.14 with one decimal
    };
    const Case cases[] = {
        {display::Style::German, "03.01.2027", "03:35", "14:05:09", "03.01.2027 03:35", "05.03.2008", "13,1"},
        {display::Style::English, "03/01/2027", "03.35", "14.05.09", "03/01/2027 03.35", "05/03/2008", "13.1"},
    };
    for (const Case& c : cases) {
        // The style is shared by all display functions, so it is set before the first of them is
        // called.
        display::setStyle(c.style);
        EXPECT_EQ(display::date(QDate(2027, 1, 3)), c.date);
        EXPECT_EQ(display::time(QTime(3, 35, 7)), c.time);
        EXPECT_EQ(display::timeWithSeconds(QTime(14, 5, 9)), c.seconds);
        EXPECT_EQ(display::dateTime(QDateTime(QDate(2027, 1, 3), QTime(3, 35))), c.dateTime);
        EXPECT_EQ(display::qsoDate("05/03/2008"), c.qsoDate);
        EXPECT_EQ(display::decimal(13.14, 1), c.decimal);
        // What is not a stored QSO date is shown as it stands.
        EXPECT_EQ(display::qsoDate("5/3/08"), "5/3/08");
        EXPECT_EQ(display::qsoDate(""), "");
        // An invalid date gives an empty text in either style.
        EXPECT_EQ(display::date(QDate()), "");
    }
    // The style outlives this test, so later ones find English whichever case came last.
    display::setStyle(display::Style::English);
}
