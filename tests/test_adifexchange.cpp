/*
 * Tests the exchange of QSOs between ADIF files and the logbook, in both directions. Many tests
 * build an ADI file in memory from default records with a few fields changed, import it into the
 * test's own logbook, and compare the report with the rows of LOG and what is derived from them:
 * the band and mode tables, the cells of RUZ and the totals of RIEP. Others read fixture files, or
 * export to a temporary folder and import the result into a second, fresh logbook. Many
 * expectations name lines of the file, so the two header lines and one line per record matter.
 */
#include "adifexport.h"
#include "adifimport.h"
#include "ruzlist.h"
#include "qsodate.h"
#include "db/dberror.h"
#include "bandtables.h"
#include "earlierdoks.h"
#include "germany.h"
#include "logbookcheck.h"
#include "qsostore.h"
#include "refresh.h"
#include "qtwarnings.h"
#include "testlogbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::DbError;

namespace {

// One ADI record from name/value pairs, lengths in bytes of UTF-8.
QByteArray adiRecord(const QList<std::pair<QString, QString>>& fields)
{
    // The number in each tag counts the bytes of the UTF-8 value, not its characters: München has
    // 7 letters but 8 bytes, so its field is tagged QTH:8. The blank after a value lies outside
    // that length. One newline closes the record, so as long as no value holds a newline each
    // record takes one line of the file, which the line numbers expected in the reports rely on.
    QByteArray record;
    for (const auto& [name, value] : fields)
        record += "<" + name.toUtf8() + ":" + QByteArray::number(value.toUtf8().size()) + ">" + value.toUtf8() + " ";
    return record + "<EOR>\n";
}

// A confirmed 14 MHz SSB QSO on 5 March 2009 unless fields say otherwise.
QByteArray qsoRecord(const QString& call, const QString& dok, QList<std::pair<QString, QString>> changes = {})
{
    // The defaults, in the order they are written. The 14 MHz, SSB, 05/03/2009 and letter C in so
    // many expectations rest on these values, so a change here changes the outcome of many tests.
    QList<std::pair<QString, QString>> fields{{"CALL", call},  {"QSO_DATE", "20090305"}, {"BAND", "20m"},
                                              {"MODE", "SSB"}, {"DARC_DOK", dok},        {"QSL_RCVD", "Y"}};
    for (const auto& [name, value] : changes) {
        // A change is looked up by its exact field name. A known name has its value replaced in
        // place, and a null QString removes the field, while an empty but not null string keeps it
        // with length 0. An unknown name is appended at the end. That is asked first, so a null
        // value for a name that is not there is appended as an empty field.
        auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& one) { return one.first == name; });
        if (field == fields.end())
            fields.append({name, value});
        else if (value.isNull())
            fields.erase(field);
        else
            field->second = value;
    }
    return adiRecord(fields);
}

const QByteArray header = "Test export\n<EOH>\n";

QStringList shown(const QList<AddedDok>& doks)
{
    QStringList texts;
    for (const AddedDok& dok : doks)
        texts << dok.text();
    return texts;
}

// A file of tests/data/adif: ADIF as other loggers write it, byte for byte.
QString fixture(const char* name)
{
    // RUZ_ADIF_FIXTURES has to expand to a string literal: the compiler joins it with the slash
    // beside it into one literal, which QStringLiteral needs.
    return QStringLiteral(RUZ_ADIF_FIXTURES "/") + QLatin1String(name);
}

// GoogleTest makes a new object of this class for each TEST_F, so each test starts with its own
// logbook and does not see the QSOs of another. Tests that read an export back or run several
// cases create further TestLogbook objects themselves.
class AdifExchange : public ::testing::Test {
protected:
    test::TestLogbook logbook;

    // Imports into the test's own logbook. The first option, everyRecord, takes unconfirmed QSOs
    // as well. Options left out of the braces keep their defaults, so unknown DOKs are reported
    // and not added; tests that want them added call importAdif directly with {false, true}.
    ImportReport import(const QByteArray& file, bool everyRecord = false, const ImportProgress& progress = {})
    {
        return importAdif(logbook.db(), file, {everyRecord}, progress);
    }

    // Static and given the database as an argument, so that it also reads the fresh logbooks that
    // tests create beside their own.
    static QStringList rows(db::Database& database, const QString& sql) { return test::allRows(database, sql); }
    QStringList log()
    {
        // One text per QSO in the order they were stored, with - for a missing QTH. Comparing the
        // whole list checks the number and order of the QSOs along with their values.
        return rows(logbook.db(), "SELECT call, ruz, banda, modo, data, loc, conf FROM LOG ORDER BY id");
    }
    QString row(const QString& sql) { return logbook.firstRow(sql); }
};

}  // namespace

// The records reach their band and mode in different ways: a band name in capitals, a frequency
// without a band, a submode beside the mode, or a submode's name given as the mode. The checks
// then follow the import through LOG, the tables per band and mode, the cells of RUZ and the
// totals of RIEP.
TEST_F(AdifExchange, ConfirmedRecordsBecomeQsosWithTheirTablesAndScores)
{
    // DL2XYZ has neither BAND nor QSL_RCVD: the frequency 3.512 puts it on 3.5 MHz, and V in
    // DCL_QSL_RCVD confirms it in place of a card. The small y of DL3PSK counts like Y.
    const QByteArray file =
        header + qsoRecord("dl1abc", "a01", {{"BAND", "20M"}, {"SUBMODE", "USB"}, {"QTH", "München"}})
        + qsoRecord(
            "DL2XYZ", "B02",
            {{"BAND", QString()}, {"FREQ", "3.512"}, {"MODE", "CW"}, {"QSL_RCVD", QString()}, {"DCL_QSL_RCVD", "V"}})
        + qsoRecord("DL3PSK", "G07", {{"BAND", "70CM"}, {"MODE", "PSK"}, {"SUBMODE", "PSK31"}, {"QSL_RCVD", "y"}})
        + qsoRecord("DL4OLD", "A01", {{"BAND", "160m"}, {"MODE", "PSK63"}})
        + qsoRecord("DL5LSB", "A01", {{"BAND", "80m"}, {"MODE", "LSB"}})
        + qsoRecord("DL6FM", "A01", {{"BAND", "2m"}, {"MODE", "FM"}, {"QSO_DATE", "20101231"}})
        + qsoRecord("DL7TTY", "A01", {{"BAND", "10m"}, {"MODE", "RTTY"}, {"SUBMODE", "ASCI"}});
    const ImportReport report = import(file);
    EXPECT_EQ(report.records, 7);
    EXPECT_EQ(report.imported, 7);
    EXPECT_EQ(report.skippedCount(), 0);
    // The values are in the logbook's spelling, not the file's: calls and DOKs in capitals, bands
    // in MHz (70CM is 433, 160m is 1.8), dates as day/month/year, and PSK63 and LSB folded into
    // PSK and SSB.
    EXPECT_EQ(log(), (QStringList{
                         "DL1ABC A01 14 SSB 05/03/2009 München C",
                         "DL2XYZ B02 3.5 CW 05/03/2009 - C",
                         "DL3PSK G07 433 PSK 05/03/2009 - C",
                         "DL4OLD A01 1.8 PSK 05/03/2009 - C",
                         "DL5LSB A01 3.5 SSB 05/03/2009 - C",
                         "DL6FM A01 144 FM 31/12/2010 - C",
                         "DL7TTY A01 28 RTTY 05/03/2009 - C",
                     }));
    // The mhz column drops the fraction of the band, so 1.8 gives 1. The score columns are named
    // the same way: PSK1 for 1.8 MHz and CT3 for 3.5 MHz.
    EXPECT_EQ(row("SELECT mhz FROM LOG WHERE call = 'DL4OLD'"), "1");
    EXPECT_EQ(row("SELECT call, num FROM LOG14"), "DL1ABC 1");
    // A01 has two confirmed SSB QSOs in this file, DL1ABC on 14 MHz and DL5LSB on 3.5 MHz. The
    // mode table gives the first of them for the DOK.
    EXPECT_EQ(row("SELECT call, num, conf FROM LOGSSB WHERE ruz = 'A01'"), "DL1ABC 1 C");
    EXPECT_EQ(row("SELECT call FROM LOG433"), "DL3PSK");
    // The scores are up to date.
    EXPECT_EQ(row("SELECT SSB14, T14, SSB, CONF, PSK1, FM144 FROM RUZ WHERE RUZ = 'A01'"), "C C C C C C");
    // The totals count DOKs. CT3 is 2 for B02 (DL2XYZ) and A01 (DL5LSB) on 3.5 MHz, and CPSK is 2
    // for G07 and A01, while CSSB14 and CCW have one DOK each.
    EXPECT_EQ(row("SELECT CSSB14, CT3, CCW, CPSK FROM RIEP"), "1 2 1 2");
    EXPECT_NE(row("SELECT dataagg FROM RIEP"), "-");
}

// A good record at the very end shows that the import carries on after each refusal. The report
// lists the reasons in the order in which the file first gives cause for them, each with its count
// and at most three examples.
TEST_F(AdifExchange, EverySkipIsCountedUnderItsReasonWithTheFirstExamples)
{
    const QByteArray file = header + qsoRecord("DL1NOD", "A01", {{"DARC_DOK", QString()}})  // line 3
                            + qsoRecord("DL1X", "X99")  // 4
                            + qsoRecord("DL1B", "A01", {{"BAND", "6mm"}})  // 5
                            + qsoRecord("DL1F", "A01", {{"BAND", QString()}, {"FREQ", "5.3585"}})  // 6
                            + qsoRecord("DL1M", "A01", {{"MODE", "LORA"}})  // 7: no mode of ADIF's
                            + qsoRecord("DL2M", "A01", {{"MODE", "DATA"}, {"SUBMODE", "LORA"}})  // 8
                            + qsoRecord("DL3M", "A01", {{"MODE", "LORA"}})  // 9
                            + qsoRecord("DL4M", "A01", {{"MODE", "MORSE"}})  // 10
                            + qsoRecord("", "A01")  // 11
                            + qsoRecord("DL1D", "A01", {{"QSO_DATE", "20090230"}})  // 12
                            + qsoRecord("DL1N", "A01", {{"QSL_RCVD", "N"}})  // 13
                            + qsoRecord("DL1CALLSIGNMUCHTOOLONG", "A01")  // 14
                            + qsoRecord("DL1\x01Q", "A01")  // 15
                            + "<CALL 4>DL1Y <EOR>\n"  // 16
                            + qsoRecord("DL1OK", "A01");  // 17
    const ImportReport report = import(file);
    EXPECT_EQ(report.records, 15);
    EXPECT_EQ(report.imported, 1);
    // 14 of 15: one without a DOK, one unknown DOK, two bands, four modes, one call, one date, one
    // unconfirmed, two texts and one unreadable. The record that could not be read counts among
    // the records too.
    EXPECT_EQ(report.skippedCount(), 14);
    EXPECT_EQ(report.text(),
              "Records in the file: 15\n"
              "Imported: 1\n"
              "  SSB: 1\n"
              "Already in the logbook: 0\n"
              "Skipped: 14\n"
              "  without a DOK (DARC_DOK): 1\n"
              "    line 3: no DARC_DOK\n"
              "  DOK not in the RUZ list: 1\n"
              "    line 4: DOK X99 is a district code the DARC's list does not hold\n"
              "  on a band that is none of ours: 2\n"
              "    line 5: band 6mm is none of ours\n"
              "    line 6: the frequency 5.3585 MHz is on none of our bands\n"
              "  in a mode that is none of ours: 4\n"
              "    line 7: mode LORA is none of ours\n"
              "    line 8: mode DATA/LORA is none of ours\n"
              "    line 9: mode LORA is none of ours\n"
              "    and 1 more\n"
              "  without a call (CALL): 1\n"
              "    line 11: no CALL\n"
              "  without a valid date (QSO_DATE): 1\n"
              "    line 12: QSO_DATE 20090230 is not a date: February 2009 has 28 days\n"
              "  not confirmed (no QSL card, nothing from the online DOK log): 1\n"
              "    line 13: DL1N, DOK A01, 14 MHz SSB, 05/03/2009\n"
              "  with a text the logbook cannot take: 2\n"
              "    line 14: LOG.call takes at most 20 characters; \"DL1CALLSIGNMUCHTOOLO…\" has 22.\n"
              "    line 15: LOG.call takes no control characters; the text holds U+0001 at character 4.\n"
              "  could not be read: 1\n"
              "    line 16: <CALL 4> is no field\n"
              "Unknown DOKs that cannot be added: 1\n"
              "  X99: district codes the DARC's list does not hold (add them by hand if they are real)");
    EXPECT_EQ(log(), QStringList{"DL1OK A01 14 SSB 05/03/2009 - C"});
}

// Two kinds of repetition are told apart: a QSO the logbook held before the import counts in
// alreadyThere, one that came in with an earlier record of the same file in repeatedInFile.
TEST_F(AdifExchange, AQsoIsImportedOnceWhateverTheLetterCase)
{
    const QByteArray file = header + qsoRecord("DL1ABC", "A01") + qsoRecord("DL2XYZ", "B02", {{"MODE", "CW"}});
    EXPECT_EQ(import(file).imported, 2);
    const ImportReport again = import(file + qsoRecord("dl1abc", "a01", {{"MODE", "ssb"}, {"BAND", "20M"}}));
    EXPECT_EQ(again.imported, 0);
    // Three records, three matches: the two of the first file and dl1abc in small letters. The
    // last one repeats a record of its own file too, but the QSO was in the logbook before this
    // import, so it counts as already there.
    EXPECT_EQ(again.alreadyThere, 3);
    // Within one file as well; another date is another QSO.
    const ImportReport twice = import(header + qsoRecord("DL9NEW", "A01") + qsoRecord("DL9NEW", "A01")
                                      + qsoRecord("DL9NEW", "A01", {{"QSO_DATE", "20090306"}}));
    EXPECT_EQ(twice.imported, 2);
    EXPECT_EQ(twice.alreadyThere, 0);
    EXPECT_EQ(twice.repeatedInFile, 1);
    // Two QSOs from the first file and two of DL9NEW on different days; the four repeated records
    // left no rows.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 4);
}

// Into an empty logbook a record can only match a QSO an earlier record of
// the same file brought in: as a duplicate whatever its letter case and
// blanks, as a correction of its DOK, or as a record that confirms nothing.
TEST_F(AdifExchange, IntoAnEmptyLogbookARecordMatchesTheQsosOfTheFileBeforeIt)
{
    // The four numbers are, in order, the report's imported, its repeatedInFile, the size of its
    // corrections and its matchedUnconfirmed. The list log holds the rows LOG must have
    // afterwards.
    struct Case {
        QByteArray records;
        qint64 imported, repeated, corrected, matchedUnconfirmed;
        QStringList log;
    };
    // Opens each case; what follows it decides the outcome. The same QSO in small letters or with
    // blanks around it is a repetition, B02 for the same contact corrects A01, QSL_RCVD N confirms
    // nothing, and another date or mode makes a QSO of its own.
    const QByteArray first = qsoRecord("DL1ABC", "A01");
    const Case cases[] = {
        {first + qsoRecord("dl1abc", "a01", {{"BAND", "20M"}, {"MODE", "ssb"}}),
         1,
         1,
         0,
         0,
         {"DL1ABC A01 14 SSB 05/03/2009 - C"}},
        {first + qsoRecord(" DL1ABC ", "A01", {{"QSO_DATE", " 20090305 "}}),
         1,
         1,
         0,
         0,
         {"DL1ABC A01 14 SSB 05/03/2009 - C"}},
        {first + qsoRecord("DL1ABC", "B02"), 1, 0, 1, 0, {"DL1ABC B02 14 SSB 05/03/2009 - C"}},
        {first + qsoRecord("DL1ABC", "A01", {{"QSL_RCVD", "N"}}), 1, 0, 0, 1, {"DL1ABC A01 14 SSB 05/03/2009 - C"}},
        {first + qsoRecord("DL1ABC", "A01", {{"QSO_DATE", "20090306"}}) + qsoRecord("DL1ABC", "A01", {{"MODE", "CW"}}),
         3,
         0,
         0,
         0,
         {"DL1ABC A01 14 SSB 05/03/2009 - C", "DL1ABC A01 14 SSB 06/03/2009 - C", "DL1ABC A01 14 CW 05/03/2009 - C"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.records.toStdString());
        // Each case needs a new logbook, because a QSO left by the case before would turn a
        // repetition within the file into a QSO already there. Although the loop variable is
        // called test, the prefix test:: still finds the namespace: a name before :: is looked up
        // among namespaces and types only.
        test::TestLogbook fresh;
        const ImportReport report = importAdif(fresh.db(), header + test.records);
        EXPECT_EQ(report.imported, test.imported);
        EXPECT_EQ(report.repeatedInFile, test.repeated);
        EXPECT_EQ(report.alreadyThere, 0);
        EXPECT_EQ(report.corrections.size(), test.corrected);
        EXPECT_EQ(report.matchedUnconfirmed, test.matchedUnconfirmed);
        EXPECT_EQ(rows(fresh.db(), "SELECT call, ruz, banda, modo, data, loc, conf FROM LOG ORDER BY id"), test.log);
    }
}

// One contact in three stages: refused as unconfirmed, stored unconfirmed because everyRecord asks
// for it, then confirmed by a later file. The last stage must change the stored row and what is
// derived from it, and add no second QSO.
TEST_F(AdifExchange, AConfirmationArrivingLaterConfirmsTheStoredQso)
{
    const QByteArray unconfirmed = header + qsoRecord("DL1ABC", "A01", {{"QSL_RCVD", "N"}});
    EXPECT_EQ(import(unconfirmed).skippedCount(), 1);  // not without everyRecord
    EXPECT_EQ(import(unconfirmed, true).imported, 1);
    EXPECT_EQ(row("SELECT SSB14, CONF FROM RUZ WHERE RUZ = 'A01'"), "* *");  // worked, not confirmed
    EXPECT_EQ(row("SELECT conf FROM LOG14"), "*");

    // The field for the card still says N; the DCL's field alone is enough to confirm. Call, date,
    // band and mode match the stored QSO, so its letter goes from * to C in place.
    const ImportReport report = import(header + qsoRecord("DL1ABC", "A01", {{"DCL_QSL_RCVD", "Y"}, {"QSL_RCVD", "N"}}));
    EXPECT_EQ(report.alreadyThere, 1);
    // confirmedNow is a part of alreadyThere and not a number beside it, which the text puts as "1
    // (1 of them confirmed now)".
    EXPECT_EQ(report.confirmedNow, 1);
    EXPECT_TRUE(report.text().contains("Already in the logbook: 1 (1 of them confirmed now)"));
    EXPECT_EQ(log(), QStringList{"DL1ABC A01 14 SSB 05/03/2009 - C"});
    EXPECT_EQ(row("SELECT conf FROM LOG14"), "C");
    EXPECT_EQ(row("SELECT conf FROM LOGSSB"), "C");
    // RUZ and RIEP are joined without a condition, so the row of A01 is paired with the totals,
    // and one query reads both the cell and the count that follows from it.
    EXPECT_EQ(row("SELECT SSB14, CSSB14 FROM RUZ, RIEP WHERE RUZ = 'A01'"), "C 1");
}

// Both orders are tried: for A01 the confirmed QSO comes first, for B02 second. LOG keeps all four
// QSOs, but in a band or mode table one QSO stands for a DOK, and that has to be the confirmed
// one.
TEST_F(AdifExchange, AnUnconfirmedQsoNeverHidesAConfirmation)
{
    // Whatever their order in the file or in the logbook, the confirmed QSO counts.
    const ImportReport report = import(header + qsoRecord("DL1ABC", "A01")
                                           + qsoRecord("DL2XYZ", "A01", {{"QSL_RCVD", "N"}})
                                           + qsoRecord("DL3JKL", "B02", {{"QSL_RCVD", "N"}})
                                           + qsoRecord("DL4MNO", "B02"),
                                       true);
    EXPECT_EQ(report.imported, 4);
    EXPECT_EQ(report.skippedCount(), 0);
    EXPECT_EQ(log(), (QStringList{"DL1ABC A01 14 SSB 05/03/2009 - C", "DL2XYZ A01 14 SSB 05/03/2009 - *",
                                  "DL3JKL B02 14 SSB 05/03/2009 - *", "DL4MNO B02 14 SSB 05/03/2009 - C"}));
    EXPECT_EQ(row("SELECT SSB14, CONF FROM RUZ WHERE RUZ = 'A01'"), "C C");
    EXPECT_EQ(row("SELECT SSB14, CONF FROM RUZ WHERE RUZ = 'B02'"), "C C");
    // DL3JKL was stored before DL4MNO, so simply taking the first QSO of B02 would give the
    // unconfirmed one here.
    EXPECT_EQ(row("SELECT call, conf FROM LOG14 WHERE ruz = 'B02'"), "DL4MNO C");
    // A later unconfirmed QSO is taken too: it hides nothing.
    const ImportReport later = import(header + qsoRecord("DL5PQR", "A01", {{"QSL_RCVD", "N"}}), true);
    EXPECT_EQ(later.imported, 1);
    // DL5PQR is now the newest QSO of A01 on 14 MHz SSB, but unconfirmed. Neither the cell in RUZ
    // nor the row in LOGSSB may move away from DL1ABC.
    EXPECT_EQ(row("SELECT SSB14 FROM RUZ WHERE RUZ = 'A01'"), "C");
    EXPECT_EQ(row("SELECT call, conf FROM LOGSSB WHERE ruz = 'A01'"), "DL1ABC C");
}

// Here both QSOs of the DOK are stored without a confirmation, and it then reaches the first of
// them. The cells of RUZ and the row in LOG14 must follow although the import adds no QSO.
TEST_F(AdifExchange, AConfirmationArrivingForAnEarlierQsoCountsOverLaterUnconfirmedOnes)
{
    logbook.addQso("A01", "14", "SSB", "DL1ABC", "*");  // 01/02/2010
    logbook.addQso("A01", "14", "SSB", "DL2XYZ", "*");
    // Brings the scores in line with the two rows just added, so that the C found afterwards is
    // the work of the import.
    refreshScores(logbook.db());
    // 20100201 is the 01/02/2010 that addQso stored: 1 February, day first. With another date the
    // record would not match and would come in as a new QSO.
    const ImportReport report = import(header + qsoRecord("DL1ABC", "A01", {{"QSO_DATE", "20100201"}}));
    EXPECT_EQ(report.confirmedNow, 1);
    // The list changed is for records whose text was altered on the way in, such as a QTH cut
    // short. Confirming a stored QSO does not belong there.
    EXPECT_TRUE(report.changed.isEmpty());
    EXPECT_EQ(row("SELECT conf FROM LOG WHERE call = 'DL1ABC'"), "C");
    EXPECT_EQ(row("SELECT SSB14, T14, CONF FROM RUZ WHERE RUZ = 'A01'"), "C C C");
    EXPECT_EQ(row("SELECT call, conf FROM LOG14"), "DL1ABC C");
}

// An import is one unit: an error at the third record must undo the two before it as well, in LOG
// and in the tables, and leave the logbook ready for the next try.
TEST_F(AdifExchange, AFailureHalfWayKeepsNothingAndTheNextImportWorks)
{
    // The trigger fails the third record when its row is inserted. In SQLite, RAISE(ABORT) undoes
    // only the failing statement, so QSOs inserted earlier in the run disappear only if the import
    // rolls back its own transaction.
    logbook.db().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON LOG WHEN NEW.call = 'DL3BAD' BEGIN SELECT RAISE(ABORT, 'no'); END");
    const QByteArray file = header + qsoRecord("DL1ABC", "A01") + qsoRecord("DL2XYZ", "A01", {{"MODE", "CW"}})
                            + qsoRecord("DL3BAD", "A01", {{"MODE", "FM"}});
    EXPECT_THROW(import(file), DbError);
    EXPECT_EQ(log(), QStringList());
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG14 WHERE ruz = 'A01'"), 0);
    // The database itself refuses a control character, also in SQL that goes past the import. It
    // must still do so here: a failed import may not leave that rule switched off.
    EXPECT_THROW(logbook.db().exec("INSERT INTO LOG (ruz, call) VALUES ('A01', 'DL' || char(1))"), DbError);
    logbook.db().exec("DROP TRIGGER refuse");
    // Had a QSO survived the failure, it would now count as already there and the number would be
    // below 3.
    EXPECT_EQ(import(file).imported, 3);
}

// Quotes, SQL and very long texts are data like any other. They must come back from LOG letter for
// letter, except that a QTH is cut to 30 characters, and the report says so.
TEST_F(AdifExchange, HostileTextsAreStoredAsTheyAre)
{
    const QString quoteAndSql = "'; DROP TABLE LOG; --";
    // 10000 characters: 9990 x, seven letters with umlauts or ß, one character beyond the BMP and
    // two signs at the end. QString counts 10001, because that one character takes two UTF-16
    // units.
    const QString longQth = QString(9990, 'x') + QString::fromUtf8("ÄÖÜäöüß\xF0\x9F\x93\xBB!?");
    const ImportReport report = import(
        header + qsoRecord("DL1\"A'", "A01", {{"QTH", quoteAndSql}})
        + qsoRecord("DL2XYZ", "A01", {{"QTH", QString::fromUtf8("Görlitz")}, {"MODE", "CW"}})
        + qsoRecord("DL3JKL", "A01", {{"QTH", longQth}, {"MODE", "FM"}}));
    EXPECT_EQ(report.imported, 3);
    EXPECT_EQ(log(), (QStringList{"DL1\"A' A01 14 SSB 05/03/2009 '; DROP TABLE LOG; -- C",
                                  QString::fromUtf8("DL2XYZ A01 14 CW 05/03/2009 Görlitz C"),
                                  "DL3JKL A01 14 FM 05/03/2009 " + QString(30, 'x') + " C"}));
    // Only DL3JKL is named as changed, since the SQL text has 21 characters and stays below the
    // limit. An ASSERT, because the next lines read element 0.
    ASSERT_EQ(report.changed.size(), 1);
    EXPECT_EQ(report.changed[0].reason, "QTH cut to 30 characters");
    EXPECT_EQ(report.changed[0].examples, QStringList{"line 5: DL3JKL, DOK A01: \"" + QString(30, 'x') + "\""});
    // Umlauts and characters beyond the BMP at the cut are cut whole.
    const QString atTheEdge = QString(27, 'y') + QString::fromUtf8("ä\xF0\x9F\x93\xBBzz");
    import(header + qsoRecord("DL4EDGE", "A01", {{"QTH", atTheEdge}, { "MODE", "RTTY" }}));
    // The text has 31 characters: 27 y, ä, the one beyond the BMP and two z. Cut to 30 it loses
    // only the last z. A limit counted in UTF-16 units would have dropped both, and one counted in
    // bytes still more.
    EXPECT_EQ(row("SELECT loc FROM LOG WHERE call = 'DL4EDGE'"),
              QString(27, 'y') + QString::fromUtf8("ä\xF0\x9F\x93\xBBz"));
    EXPECT_THROW(logbook.db().exec("INSERT INTO LOG (ruz, loc) VALUES ('A01', 'x' || char(1))"), DbError);
}

// A reason shows its first records and says how many more it holds, in the
// import's report and the export's; the reason that carries a number reads
// as it was made, without a word from Qt.
TEST_F(AdifExchange, EachReasonOfBothReportsSaysHowManyMoreItHolds)
{
    // Declared first, so that it is in place for both the import and the export; the last check
    // expects it to have caught nothing. Qt warns, for example, when arg() finds no placeholder
    // left in a text.
    const test::QtWarnings warnings;
    QByteArray file = header;
    for (const char* call : {"DL1FT", "DL2FT", "DL3FT", "DL4FT", "DL5FT"})
        file += qsoRecord(call, "A01", {{"MODE", "LORA"}});
    file += qsoRecord("DL6LONG", "A01", {{"QTH", QString(40, 'q')}});
    EXPECT_EQ(import(file).text(), "Records in the file: 6\n"
                                   "Imported: 1\n"
                                   "  SSB: 1\n"
                                   "Already in the logbook: 0\n"
                                   "Imported with a change:\n"
                                   "  QTH cut to 30 characters: 1\n"
                                   "    line 8: DL6LONG, DOK A01: \""
                                       + QString(30, 'q')
                                       + "\"\n"
                                         "Skipped: 5\n"
                                         "  in a mode that is none of ours: 5\n"
                                         "    line 3: mode LORA is none of ours\n"
                                         "    line 4: mode LORA is none of ours\n"
                                         "    line 5: mode LORA is none of ours\n"
                                         "    and 2 more");

    for (int i = 0; i < 4; ++i)
        logbook.addQso("B02", "7", "CW");
    // B02 is now missing from the list while its four QSOs stay in LOG. They are QSO 2 to 5 of the
    // export, behind DL6LONG; the export still writes all five and names the four that an import
    // would refuse.
    logbook.db().exec("DELETE FROM RUZ WHERE RUZ = 'B02'");
    QTemporaryDir folder;
    EXPECT_EQ(exportAdifFile(logbook.db(), QDir(folder.path()).filePath("out.adi")).text(),
              "Exported: 5 QSOs\n"
              "Written, but an import would not take them back: 4\n"
              "  DOK not in the RUZ list: 4\n"
              "    QSO 2 (DL1ABC): DOK B02 is not in the RUZ list\n"
              "    QSO 3 (DL1ABC): DOK B02 is not in the RUZ list\n"
              "    QSO 4 (DL1ABC): DOK B02 is not in the RUZ list\n"
              "    and 1 more");
    EXPECT_EQ(warnings.texts(), QStringList());
}

// The import asks its progress callback whether to go on, and false cancels it. No trace may
// remain, whether it is stopped among the records or later, while the scores are worked out.
TEST_F(AdifExchange, ACancelledImportLeavesTheLogbookAsItWas)
{
    import(header + qsoRecord("DL1ABC", "A01"));
    // Reads what this import could change: the QSOs, the rows of the two DOKs in the file, the
    // totals, and one band table and one mode table. The same lists are taken again after each
    // cancelled run.
    const auto snapshot = [&] {
        return log() + rows(logbook.db(), "SELECT * FROM RUZ WHERE RUZ IN ('A01', 'B02')")
               + rows(logbook.db(), "SELECT * FROM RIEP") + rows(logbook.db(), "SELECT * FROM LOG14")
               + rows(logbook.db(), "SELECT * FROM LOGSSB");
    };
    const QStringList before = snapshot();
    QByteArray file = header;
    // Even numbers go to B02 and odd ones to A01; every third record is SSB and the rest are CW.
    // Each has its own call, so none of the 50 repeats another or DL1ABC.
    for (int i = 0; i < 50; ++i)
        file += qsoRecord(QStringLiteral("DL%1X").arg(i), i % 2 ? "A01" : "B02", {{"MODE", i % 3 ? "CW" : "SSB"}});
    for (const ImportStep stopAt : {ImportStep::Importing, ImportStep::Refreshing}) {
        qint64 calls = 0;
        // Returns false, which cancels, once the chosen step has got far enough: 10 records while
        // importing, one DOK while refreshing. By then there is work to undo.
        const ImportReport report = import(file, false, [&](ImportStep step, qint64 done, qint64) {
            ++calls;
            // The refresh settles one DOK a step: two here.
            return !(step == stopAt && done >= (step == ImportStep::Refreshing ? 1 : 10));
        });
        EXPECT_TRUE(report.cancelled);
        // More than one call shows that the run was not stopped at its very start, where nothing
        // would have to be undone.
        EXPECT_GT(calls, 1);
        EXPECT_EQ(report.text(), "The import was cancelled; the logbook is as it was.");
        EXPECT_EQ(snapshot(), before);
        // The database's own text rules are on again, however the import ended.
        EXPECT_THROW(logbook.db().exec("INSERT INTO LOG (ruz, call) VALUES ('A01', 'DL' || char(1))"), DbError);
    }
    EXPECT_EQ(import(file).imported, 50);  // nothing of the cancelled runs stands in the way
}

// A round trip through both formats. The QSOs hold what could upset one of them: a quote in a
// call, an end-of-record tag and markup inside a QTH, SQL, umlauts, a leap day and the earliest
// date an import takes.
TEST_F(AdifExchange, AnExportReadBackGivesTheSameQsos)
{
    const QStringList qsos{
        "DL1ABC A01 14 SSB 05/03/2009 München C",
        "DL2XYZ B02 1.8 CW 31/12/1999 '; DROP TABLE LOG; -- A",
        "DL3\"Q A01 433 PSK 29/02/2008 <EOR> & <b>bold</b> C",
        "DL4JKL G07 3.5 RTTY 01/01/2010 - C",
        "DL5MNO G07 144 FM 01/01/2010 Görlitz *",
        "DL6PQR A01 50 CW 15/06/2012 - *",
        "DL7VWX G07 144 FM 02/01/2010 - C",  // after an unconfirmed QSO on its band and mode
        "DL8YZA A01 28 SSB 01/01/1930 - C",
        "DL9BCD A01 28 SSB 02/01/1930 - *",  // an unconfirmed QSO after a confirmed one
    };
    for (const QString& qso : qsos) {
        const QStringList value = qso.split(' ');
        db::Statement insert = logbook.db().prepare(
            "INSERT INTO LOG (call, ruz, banda, modo, data, loc, conf) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < 5; ++i)
            insert.bindText(i + 1, value[i]);
        // A - stands for no QTH and is bound as a null string. Otherwise the words between the
        // date and the closing letter are joined again: the line of DL2XYZ splits into 11 parts,
        // so mid(5, 5) gives the five words of its QTH.
        insert.bindText(6, value[5] == "-" ? QString() : value.mid(5, value.size() - 6).join(' '));
        insert.bindText(7, value.last()).run();
    }
    QTemporaryDir folder;
    // The extension chooses the format whatever its letter case: OUT.ADX has to start as XML,
    // out.adi must not.
    for (const QString name : {"out.adi", "OUT.ADX"}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir(folder.path()).filePath(name);
        const ExportReport exported = exportAdifFile(logbook.db(), path);
        EXPECT_EQ(exported.written, 9);
        EXPECT_EQ(exported.text(), "Exported: 9 QSOs");
        EXPECT_EQ(test::fileBytes(path).startsWith("<?xml"), name.endsWith("ADX"));

        test::TestLogbook fresh;
        // everyRecord is needed for the three QSOs with *. Without it, as in the second import
        // below, the six with C or A come in.
        const ImportReport all = importAdifFile(fresh.db(), path, {true});
        EXPECT_EQ(all.imported, 9);
        // The same QSOs; the unconfirmed ones are stored first.
        QStringList sorted = qsos;
        // Both sides are ordered by call, so the comparison does not depend on the order in which
        // the import stored the QSOs. Sorting whole lines does the same, as each begins with a
        // different call.
        sorted.sort();
        EXPECT_EQ(rows(fresh.db(),
                       "SELECT call, ruz, banda, modo, data, ifnull(loc, '-'), conf FROM LOG ORDER BY call"),
                  sorted);
        test::TestLogbook confirmedOnly;
        EXPECT_EQ(importAdifFile(confirmedOnly.db(), path).imported, 6);
    }
}

// For the file, an export is all or nothing: cancelled, it leaves the old contents; finished, it
// replaces them. A QSO that lacks a usable value is still written and named in the report, while a
// path that cannot be written raises an error.
TEST_F(AdifExchange, ExportReplacesTheFileWholeAndTellsWhatItCannotWrite)
{
    logbook.addQso("A01", "14", "SSB");
    db::Statement odd = logbook.db().prepare(
        "INSERT INTO LOG (call, ruz, banda, modo, data, conf) VALUES (?, ?, ?, ?, ?, ?)");
    odd.bindText(1, "DL9ODD")
        .bindText(2, "A01")
        .bindText(3, "14")
        .bindText(4, "SSB")
        .bindText(5, "5/3/09")
        .bindText(6, "C")
        .run();
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("log.adi");
    test::writeFileBytes(path, "the old file");

    const ExportReport cancelled = exportAdifFile(logbook.db(), path, [](qint64, qint64) { return false; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(test::fileBytes(path), "the old file");
    // The folder must hold log.adi alone: a cancelled export leaves no half-written file beside it
    // either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"log.adi"});

    const ExportReport report = exportAdifFile(logbook.db(), path);
    // The QSO counts as exported even without its date. The report only says that an import could
    // not take it back.
    EXPECT_EQ(report.text(), "Exported: 2 QSOs\n"
                             "Written without a field an import needs: 1\n"
                             "  without QSO_DATE: 1\n"
                             "    QSO 2 (DL9ODD): the date 5/3/09 is no date");
    const QByteArray written = test::fileBytes(path);
    EXPECT_TRUE(written.startsWith("ADIF export\n"));
    // The record goes from CALL straight to BAND, with no empty QSO_DATE. The logbook's 14 is
    // written as ADIF's 20m, and its letter C as Y in QSL_RCVD together with APP_RUZ_CONF, which
    // keeps the letter itself.
    EXPECT_TRUE(written.contains(
        "<CALL:6>DL9ODD <BAND:3>20m <MODE:3>SSB <DARC_DOK:3>A01 <QSL_RCVD:1>Y <APP_RUZ_CONF:1>C <EOR>"));

    try {
        exportAdifFile(logbook.db(), QDir(folder.path()).filePath("missing/log.adi"));
        // FAIL() leaves the test function by a return and not by an exception, so the catch below
        // cannot swallow it. It is reached only if exporting into a folder that does not exist
        // raised nothing.
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::Io);
        EXPECT_TRUE(error.message().startsWith("The file " + QDir(folder.path()).filePath("missing/log.adi")
                                               + " cannot be written: "));
    }
    try {
        importAdifFile(logbook.db(), QDir(folder.path()).filePath("none.adi"));
        FAIL() << "no error";
    } catch (const DbError& error) {
        // Here the cause is compared as well, in the words Unix systems use for a file that does
        // not exist, so this line depends on the platform.
        EXPECT_EQ(error.message(), "The file " + QDir(folder.path()).filePath("none.adi")
                                       + " cannot be read: No such file or directory");
    }
}

// An export replaces its target, so a path that leads to one of the logbook's own files has to be
// refused before anything is written there, however the path is spelled.
TEST_F(AdifExchange, AnExportNeverTakesThePlaceOfTheLogbooksOwnFiles)
{
    logbook.addQso("A01", "14", "SSB");
    const QByteArray before = test::fileBytes(logbook.path());
    QDir(logbook.folder()).mkdir("backup");
    test::writeFileBytes(QDir(logbook.folder()).filePath("backup/log.mdb"), "the backup");
    QFile::link(logbook.path(), QDir(logbook.folder()).filePath("link.adi"));
    // The database is reached by its name, with ./ in front, and through a link whose own name
    // ends in .adi, so comparing names would not be enough. ruz.ini and the copy in the backup
    // folder belong to the logbook as well.
    for (const QString name : {"log.mdb", "./log.mdb", "ruz.ini", "backup/log.mdb", "link.adi"}) {
        const QString path = logbook.folder() + "/" + name;
        try {
            exportAdifFile(logbook.db(), path);
            // ADD_FAILURE marks the test as failed but goes on, so the remaining names are still
            // tried; FAIL would leave the function.
            ADD_FAILURE() << "exported over " << name.toStdString();
        } catch (const DbError& error) {
            EXPECT_EQ(error.message(),
                      "The file " + path + " belongs to the logbook; choose another name for the ADIF file.");
        }
    }
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
    EXPECT_EQ(test::fileBytes(QDir(logbook.folder()).filePath("backup/log.mdb")), "the backup");
    // The rule protects files, not the folder: log.adi beside log.mdb is allowed.
    EXPECT_EQ(exportAdifFile(logbook.db(), QDir(logbook.folder()).filePath("log.adi")).written, 1);
}

// XML 1.0 cannot hold U+FFFF, not even as a character reference, so one such text could make a
// whole ADX file unreadable. The QSO therefore has to go out with a substitute for that character.
TEST_F(AdifExchange, AnAdxExportReadsBackWhateverTextTheLogbookTook)
{
    // U+FFFF is no control character: the logbook takes it, XML cannot hold it.
    EXPECT_EQ(import(header + qsoRecord("DL1ABC", "A01", {{"QTH", QString(QChar(0xFFFF)) + "x"}})
                     + qsoRecord("DL2XYZ", "A01", {{"MODE", "CW"}}))
                  .imported,
              2);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("out.adx");
    EXPECT_EQ(exportAdifFile(logbook.db(), path).written, 2);
    test::TestLogbook fresh;
    EXPECT_EQ(importAdifFile(fresh.db(), path).imported, 2);
    // EF BF BD is U+FFFD, the replacement character, in UTF-8. Only the one character is lost: the
    // x behind it comes back, and so does the second QSO, whose missing QTH shows as -.
    EXPECT_EQ(rows(fresh.db(), "SELECT loc FROM LOG ORDER BY id"),
              (QStringList{QString::fromUtf8("\xEF\xBF\xBDx"), "-"}));
}

// Both ends of the range are tried from both sides: the last day of 1929 and the first of 1930,
// tomorrow and the day after. The rest are a year far too early, a 31 April, a date with hyphens
// and a leap day that does exist.
TEST_F(AdifExchange, QsoDatesFollowTheLogbooksRuleFrom1930ToTomorrow)
{
    // Fixes the day that counts as today while the object lives, so the result does not depend on
    // when the test runs. 9 March 2021 is tomorrow and still allowed; 10 March is not.
    const FixedQsoToday today(QDate(2021, 3, 8));
    const ImportReport report = import(header + qsoRecord("DL1ABC", "A01", {{"QSO_DATE", "00090101"}})
                                       + qsoRecord("DL2XYZ", "A01", {{"QSO_DATE", "19291231"}})
                                       + qsoRecord("DL3JKL", "A01", {{"QSO_DATE", "19300101"}})
                                       + qsoRecord("DL4MNO", "A01", {{"QSO_DATE", "20090431"}})
                                       + qsoRecord("DL5PQR", "A01", {{"QSO_DATE", "20210309"}})  // tomorrow
                                       + qsoRecord("DL6STU", "A01", {{"QSO_DATE", "20210310"}})  // two days ahead
                                       + qsoRecord("DL7VWX", "A01", {{"QSO_DATE", "2021-03-01"}})
                                       + qsoRecord("DL8YZA", "A01", {{"QSO_DATE", "20080229"}}));  // a leap day
    EXPECT_EQ(report.imported, 3);
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_EQ(report.skipped[0].reason, "without a valid date (QSO_DATE)");
    EXPECT_EQ(report.skipped[0].count, 5);
    EXPECT_EQ(report.skipped[0].examples,
              (QStringList{"line 3: QSO_DATE 00090101 is too early: the logbook takes QSOs from 1930 on",
                           "line 4: QSO_DATE 19291231 is too early: the logbook takes QSOs from 1930 on",
                           "line 6: QSO_DATE 20090431 is not a date: April has 30 days"}));
    EXPECT_EQ(log(), (QStringList{"DL3JKL A01 14 SSB 01/01/1930 - C", "DL5PQR A01 14 SSB 09/03/2021 - C",
                                  "DL8YZA A01 14 SSB 29/02/2008 - C"}));

    // The examples stop at three; the two days ahead and the date that is no YYYYMMDD are told on their own.
    const ImportReport later = import(header + qsoRecord("DL6STU", "A01", {{"QSO_DATE", "20210310"}})
                                      + qsoRecord("DL7VWX", "A01", {{"QSO_DATE", "2021-03-01"}}));
    ASSERT_EQ(later.skipped.size(), 1);
    EXPECT_EQ(later.skipped[0].examples,
              (QStringList{"line 3: QSO_DATE 20210310 is more than a day ahead: today is 08/03/2021",
                           "line 4: QSO_DATE 2021-03-01 is no date"}));
}

// The file ends in the middle of its second record. The whole record before the break is imported;
// the torn one is neither counted nor listed as skipped and shows only in the line on where
// reading stopped.
TEST_F(AdifExchange, AnAdxFileCutShortImportsItsWholeRecordsAndSaysWhereItStopped)
{
    const QByteArray file = "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n"
                            "<RECORD><CALL>DL1ABC</CALL><QSO_DATE>20100201</QSO_DATE><BAND>20m</BAND><MODE>SSB</MODE>"
                            "<DARC_DOK>A01</DARC_DOK><QSL_RCVD>Y</QSL_RCVD></RECORD>\n<RECORD><CALL>DL2";
    const ImportReport report = import(file);
    EXPECT_EQ(report.records, 1);
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.skippedCount(), 0);
    ASSERT_EQ(report.stopped.size(), 1);
    // Only the start is compared, because the brackets hold the XML reader's own message.
    EXPECT_TRUE(report.stopped[0].startsWith("line 4: the XML breaks here (")) << report.stopped[0].toStdString();
    EXPECT_TRUE(report.text().endsWith("Skipped: 0\nReading stopped at " + report.stopped[0]));
}

// NULL in call or ruz is something LOG accepts but an import could not take. Both QSOs are written
// all the same and named by their place in the export, as the first has no call to be named by.
TEST_F(AdifExchange, AnExportNamesTheQsosAnImportWouldNotTakeBack)
{
    logbook.db().exec("INSERT INTO LOG (call, ruz, banda, modo, data, conf) VALUES "
                      "(NULL, 'A01', '14', 'SSB', '01/02/2010', 'C'), ('DL2XYZ', NULL, '14', 'CW', '01/02/2010', 'C')");
    QTemporaryDir folder;
    EXPECT_EQ(exportAdifFile(logbook.db(), QDir(folder.path()).filePath("out.adi")).text(),
              "Exported: 2 QSOs\n"
              "Written without a field an import needs: 2\n"
              "  without CALL: 1\n"
              "    QSO 1 (): no call\n"
              "  without DARC_DOK: 1\n"
              "    QSO 2 (DL2XYZ): no RUZ");
}

// Files as other loggers write them: UTF-8 with lengths in characters,
// Windows-1252, ADX with a byte of Latin-1 or a break. Every QSO keeps its
// text as the logger meant it, and the report tells what was read how.
TEST_F(AdifExchange, FilesOfOtherLoggersKeepTheirTexts)
{
    // file names a fixture, report is the complete text its import must give, and qsos lists the
    // call and QTH of each stored QSO in order.
    struct Case {
        const char* file;
        QString report;
        QStringList qsos;
    };
    // In the first file three of the four records are reported as counted in characters. For the
    // fourth, with Bonn as its QTH, the question does not arise: without umlauts a text has as
    // many bytes as characters.
    const Case cases[] = {
        {"character-lengths.adi",
         "Records in the file: 4\n"
         "Read with lengths counted in characters: 3\n"
         "Imported: 4\n"
         "  SSB: 1\n"
         "  CW: 2\n"
         "  FM: 1\n"
         "Already in the logbook: 0\n"
         "Skipped: 0",
         {QString::fromUtf8("DL1ABC Köln Süd"), QString::fromUtf8("DL2XYZ Bad Dürkheim"),
          QString::fromUtf8("DL3JKL München"), "DL4MNO Bonn"}},
        {"windows-1252.adi",
         "Records in the file: 4\n"
         "Imported: 4\n"
         "  SSB: 1\n"
         "  CW: 2\n"
         "  FM: 1\n"
         "Already in the logbook: 0\n"
         "Imported with a change:\n"
         "  control characters in the QTH replaced by blanks: 2\n"
         "    line 5: DL3JKL, DOK A01: \"Bonn Beuel\"\n"
         "    line 6: DL4MNO, DOK A01: \"Berlin Mitte\"\n"
         "Skipped: 0",
         {QString::fromUtf8("DL1ABC Bad Soden – Nord"), QString::fromUtf8("DL2XYZ München"), "DL3JKL Bonn Beuel",
          "DL4MNO Berlin Mitte"}},
        {"latin1-byte.adx",
         "Records in the file: 3\n"
         "Imported: 3\n"
         "  SSB: 3\n"
         "Already in the logbook: 0\n"
         "Skipped: 0",
         {QString::fromUtf8("DL1ABC Düsseldorf"), "DL2XYZ Bonn", QString::fromUtf8("DL3JKL Köln")}},
        {"break-on-line-7.adx",
         "Records in the file: 2\n"
         "Imported: 2\n"
         "  SSB: 2\n"
         "Already in the logbook: 0\n"
         "Skipped: 0\n"
         "Reading stopped at line 7: the XML breaks here (Opening and ending tag mismatch.); nothing after it was read",
         {QString::fromUtf8("DL1ABC Köln"), "DL2XYZ Bonn"}},
        // A download of QSLs from LoTW: a header of its own, comments after values and its end marker,
        // which is no record. LoTW gives no DOKs.
        {"lotw-download.adi",
         "Records in the file: 3\n"
         "Imported: 0\n"
         "Already in the logbook: 0\n"
         "Skipped: 3\n"
         "  without a DOK (DARC_DOK): 3\n"
         "    line 16: no DARC_DOK\n"
         "    line 38: no DARC_DOK\n"
         "    line 60: no DARC_DOK",
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        test::TestLogbook fresh;
        EXPECT_EQ(importAdifFile(fresh.db(), fixture(test.file)).text(), test.report);
        // The stored texts are checked apart from the report, which could be right even if an
        // umlaut was decoded wrongly. For the LoTW download the list is empty, as its three
        // records carry no DOK.
        EXPECT_EQ(rows(fresh.db(), "SELECT call, loc FROM LOG ORDER BY id"), test.qsos);
    }
}

// A QSO the file gives twice is one QSO; the report tells the second apart
// from a QSO the logbook held before.
TEST_F(AdifExchange, AQsoGivenTwiceInTheFileIsADuplicateWithinIt)
{
    // everyRecord is on because the file gives the QSO first without and then with a confirmation.
    // The second record is a duplicate within the file, yet it raises the stored letter to C.
    const ImportReport report = importAdifFile(logbook.db(), fixture("repeated-qso.adi"), {true});
    EXPECT_EQ(report.text(), "Records in the file: 2\n"
                             "Imported: 1\n"
                             "  SSB: 1\n"
                             "Already in the logbook: 0\n"
                             "Duplicates within the file: 1 (1 of them confirmed the QSO)\n"
                             "Skipped: 0");
    EXPECT_EQ(log(), QStringList{"DL1ABC A01 14 SSB 05/03/2009 - C"});
    EXPECT_EQ(row("SELECT SSB14, CSSB14 FROM RUZ, RIEP WHERE RUZ = 'A01'"), "C 1");

    // Both records again: the logbook holds the QSO now.
    EXPECT_EQ(importAdifFile(logbook.db(), fixture("repeated-qso.adi"), {true}).text(),
              "Records in the file: 2\nImported: 0\nAlready in the logbook: 2\nSkipped: 0");
    // Confirmed twice, then once more: duplicates that confirm nothing.
    EXPECT_EQ(
        import(header + qsoRecord("DL2XYZ", "B02") + qsoRecord("dl2xyz", "b02") + qsoRecord("DL2XYZ", "B02")).text(),
        "Records in the file: 3\nImported: 1\n  SSB: 1\nAlready in the logbook: 0\nDuplicates within the file: 2\n"
        "Skipped: 0");
}

// What the export writes, an import takes back; a QSO it would not take back
// is named under the import's own reason.
TEST_F(AdifExchange, AnExportNamesTheQsosTheImportRefusesWithItsReason)
{
    // The QSOs go in by SQL, since an import would refuse four of them. DL5OLD is at fault twice,
    // with a DOK that is about to leave the list and a date before 1930; the report names it once,
    // under its DOK.
    logbook.db().exec("INSERT INTO LOG (call, ruz, banda, modo, data, conf) VALUES "
                      "('DL1ABC', 'A01', '14', 'SSB', '05/03/2009', 'C'), "
                      "('DL2OLD', 'A01', '14', 'CW', '01/01/1925', 'C'), "
                      "('DL3GONE', 'B02', '7', 'FM', '05/03/2009', '*'), "
                      "('DL4FUT', 'A01', '28', 'RTTY', '10/03/2021', 'C'), "
                      "('DL5OLD', 'B02', '7', 'FM', '31/12/1929', '*')");
    logbook.db().exec("DELETE FROM RUZ WHERE RUZ = 'B02'");
    const FixedQsoToday today(QDate(2021, 3, 8));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("out.adi");
    EXPECT_EQ(exportAdifFile(logbook.db(), path).text(),
              "Exported: 5 QSOs\n"
              "Written, but an import would not take them back: 4\n"
              "  without a valid date (QSO_DATE): 2\n"
              "    QSO 2 (DL2OLD): QSO_DATE 19250101 is too early: the logbook takes QSOs from 1930 on\n"
              "    QSO 4 (DL4FUT): QSO_DATE 20210310 is more than a day ahead: today is 08/03/2021\n"
              "  DOK not in the RUZ list: 2\n"
              "    QSO 3 (DL3GONE): DOK B02 is not in the RUZ list\n"
              "    QSO 5 (DL5OLD): DOK B02 is not in the RUZ list");
    // The import says the same of the file.
    test::TestLogbook fresh;
    fresh.db().exec("DELETE FROM RUZ WHERE RUZ = 'B02'");
    // everyRecord keeps the QSOs with * from being skipped merely as unconfirmed. One taken and
    // four refused make up the five, the same four the export named.
    const ImportReport back = importAdifFile(fresh.db(), path, {true});
    EXPECT_EQ(back.imported, 1);
    EXPECT_EQ(back.skippedCount(), 4);
}

// The export remembers what it found of a DOK, a date and a mode; each QSO that shares one is
// still named, and so is one refused for its call alone.
TEST_F(AdifExchange, AnExportNamesEveryQsoOfARefusedDokDateOrCall)
{
    // DL1OLD and DL4OLD share a date, DL2GONE and DL5GONE a DOK, so what was found for the first
    // must be reported for the second as well. DL5GONE and DL6AB/MM also have the refused date but
    // are named once each, under the DOK and under /MM.
    logbook.db().exec("INSERT INTO LOG (call, ruz, banda, modo, data, conf) VALUES "
                      "('DL1OLD', 'A01', '14', 'SSB', '01/01/1925', 'C'), "
                      "('DL2GONE', 'B02', '7', 'FM', '05/03/2009', '*'), "
                      "('OE/DL3AB', 'A01', '14', 'SSB', '05/03/2009', 'C'), "
                      "('DL4OLD', 'A01', '7', 'CW', '01/01/1925', 'C'), "
                      "('DL5GONE', 'B02', '14', 'SSB', '01/01/1925', 'C'), "
                      "('DL6AB/MM', 'A01', '14', 'SSB', '01/01/1925', 'C'), "
                      "('DL7AB', 'a 01', '14', 'SSB', '05/03/2009', 'C'), "
                      "('dl8ab', 'A01', '14', 'SSB', '05/03/2009', 'c')");
    logbook.db().exec("DELETE FROM RUZ WHERE RUZ = 'B02'");
    const FixedQsoToday today(QDate(2021, 3, 8));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("out.adi");
    EXPECT_EQ(exportAdifFile(logbook.db(), path).text(),
              "Exported: 8 QSOs\n"
              "Written, but an import would not take them back: 6\n"
              "  without a valid date (QSO_DATE): 2\n"
              "    QSO 1 (DL1OLD): QSO_DATE 19250101 is too early: the logbook takes QSOs from 1930 on\n"
              "    QSO 4 (DL4OLD): QSO_DATE 19250101 is too early: the logbook takes QSOs from 1930 on\n"
              "  DOK not in the RUZ list: 2\n"
              "    QSO 2 (DL2GONE): DOK B02 is not in the RUZ list\n"
              "    QSO 5 (DL5GONE): DOK B02 is not in the RUZ list\n"
              "  worked outside Germany: 2\n"
              "    QSO 3 (OE/DL3AB): OE/DL3AB, worked outside Germany: prefix OE\n"
              "    QSO 6 (DL6AB/MM): DL6AB/MM, worked outside Germany: /MM");
    test::TestLogbook fresh;
    fresh.db().exec("DELETE FROM RUZ WHERE RUZ = 'B02'");
    const ImportReport back = importAdifFile(fresh.db(), path, {true});
    // The two taken are DL7AB and dl8ab: neither the blank and small letter in the DOK a 01 nor
    // the small letters of the call stand in the way.
    EXPECT_EQ(back.imported, 2);
    EXPECT_EQ(back.skippedCount(), 6);
}

namespace {

// One file is imported twice, first without and then with adding. The order matters: after a run
// that adds, the DOKs would be listed and no longer unknown.
TEST_F(AdifExchange, UnknownDoksAreAddedOnlyWhenAskedAndOnlyForRecordsThatMakeAQso)
{
    // DA75 comes twice with different places, and the first one becomes its name. The only record
    // of DX1 is on 11m, a band the logbook does not have, so DX1 must not enter the list for its
    // sake.
    const QByteArray file = header + qsoRecord("DL1AA", "DA75", {{"QTH", "Festplatz Kassel"}})
                            + qsoRecord("DL2BB", "da75", {{"QTH", "Elsewhere"}})
                            + qsoRecord("DL3CC", "Z98")  // a district code the DARC never issued
                            + qsoRecord("DL4DD", "DX1", {{"BAND", "11m"}})  // refused for its band: DX1 stays out
                            + qsoRecord("DL5EE", "BAD/DOK")
                            + qsoRecord("DL6FF", "BOB-WM")  // a real special DOK, no QTH
                            + qsoRecord("DL7GG", "x99");  // no such DOK either, in lower case
    const qint64 listed = logbook.countRows("SELECT count(*) FROM RUZ");

    const ImportReport plain = import(file);
    EXPECT_EQ(plain.imported, 0);
    // Counts records and not DOKs: DA75 counts twice, and DL4DD counts although its band would
    // have refused it anyway.
    EXPECT_EQ(plain.unknownDokRecords(), 7);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), listed);

    // The second option adds unknown DOKs to RUZ. Three records then make QSOs, two of DA75 and
    // one of BOB-WM; of the other four, one is refused for its band and three for DOKs that cannot
    // be added.
    const ImportReport report = importAdif(logbook.db(), file, {false, true});
    EXPECT_EQ(report.imported, 3);
    EXPECT_EQ(shown(report.addedDoks), QStringList({"DA75 Festplatz Kassel (special)", "BOB-WM (special)"}));
    const QStringList lines = report.text().split('\n');
    EXPECT_TRUE(lines.contains("DOKs added to the RUZ list: 2")) << qPrintable(report.text());
    EXPECT_TRUE(lines.contains("  on a band that is none of ours: 1")) << qPrintable(report.text());
    EXPECT_TRUE(lines.contains("  DOK not in the RUZ list: 3")) << qPrintable(report.text());
    EXPECT_TRUE(lines.contains("  Z98, X99: district codes the DARC's list does not hold (add them by hand if they "
                               "are real)"))
        << qPrintable(report.text());
    EXPECT_TRUE(lines.contains("  BAD/DOK: not a DOK (letters, digits and hyphens)"));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), listed + 2);
    // The new row has its name, the S of a special DOK and its scores at once, so the refresh at
    // the end of the import covers DOKs that the same import added.
    EXPECT_EQ(logbook.firstRow("SELECT DESCR, SPEC, SSB14, CONF FROM RUZ WHERE RUZ = 'DA75'"),
              "Festplatz Kassel S C C");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'BOB-WM' AND DESCR IS NULL AND SPEC = 'S'"), 1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ IN ('DX1', 'Z98', 'X99', 'BAD/DOK')"), 0);
    EXPECT_EQ(logbook.countRows("SELECT CT14 FROM RIEP"), 2);
}

// A DOK that is no code is refused with what makes it none, with or without adding.
TEST_F(AdifExchange, ADokThatIsNoCodeIsRefusedWithItsRealReason)
{
    // The second DOK has 11 characters where the list keeps 10. The first is also too long but is
    // refused for its quote, so the characters are judged before the length.
    const QByteArray file = header + qsoRecord("DL1AA", "X'); DROP TABLE LOG;")  // line 3
                            + qsoRecord("DL2BB", "ABCDEFGHIJK");  // 4
    for (const bool adding : {false, true}) {
        const QStringList lines = importAdif(logbook.db(), file, {false, adding}).text().split('\n');
        EXPECT_TRUE(lines.contains("    line 3: DOK X'); DROP TABLE LOG; holds ''', which no DOK has"))
            << qPrintable(lines.join('\n'));
        EXPECT_TRUE(lines.contains("    line 4: DOK ABCDEFGHIJK is longer than the 10 characters the RUZ list keeps"))
            << qPrintable(lines.join('\n'));
    }
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 0);
}

// Without adding them, the report names exactly the unknown DOKs adding them
// would add, and why it leaves the others out; adding them adds those.
TEST_F(AdifExchange, TheReportNamesTheUnknownDoksAddingWouldAddAndWhyNotTheOthers)
{
    const QByteArray file = header + qsoRecord("DL1AA", "DA75", {{"QTH", "Festplatz  Kassel"}})  // line 3
                            + qsoRecord("DL2BB", "da75", {{"QTH", "Elsewhere"}})
                            + qsoRecord("DL3CC", "DX2", {{"BAND", "11m"}, {"QTH", "Refused"}})  // 5
                            + qsoRecord("DL4DD", "BAD/DOK") + qsoRecord("DL5EE", "DX1", {{"BAND", "11m"}})  // 7
                            + qsoRecord("DL6FF", "DX2", {{"QTH", "Later"}})  // a record of it makes a QSO
                            + qsoRecord("DL7GG", "U77X", {{"QSL_RCVD", "N"}})  // 9
                            + qsoRecord("DL8HH", "Z97X", {{"QTH", "Bad\x01Ort"}})  // a name the list cannot keep
                            + qsoRecord("DL9II", "ABCDEFGHIJK")  // 11: too long
                            + qsoRecord("DL0JJ", "Z98");
    const qint64 listed = logbook.countRows("SELECT count(*) FROM RUZ");
    // Without adding, all ten records count under the unknown DOK. What else is wrong with them
    // shows only in the closing lists, as with the band of DX1 and the missing confirmation of
    // U77X.
    const ImportReport plain = import(file);
    EXPECT_EQ(
        plain.text(),
        "Records in the file: 10\n"
        "Imported: 0\n"
        "Already in the logbook: 0\n"
        "Skipped: 10\n"
        "  DOK not in the RUZ list: 10\n"
        "    line 3: DOK DA75 is not in the RUZ list\n"
        "    line 4: DOK da75 is not in the RUZ list\n"
        "    line 5: DOK DX2 is not in the RUZ list\n"
        "    and 7 more\n"
        "Unknown DOKs that can be added to the RUZ list: 3\n"
        "  DA75 Festplatz Kassel (special)\n"
        "  DX2 Later (special)\n"
        "  Z97X (special)\n"
        "Unknown DOKs that cannot be added: 5\n"
        "  BAD/DOK: not a DOK (letters, digits and hyphens)\n"
        "  DX1: their records are skipped for another reason too: on a band that is none of ours\n"
        "  U77X: their records are skipped for another reason too: not confirmed (no QSL card, nothing from the online DOK log)\n"
        "  ABCDEFGHIJK: longer than the 10 characters the RUZ list keeps\n"
        "  Z98: district codes the DARC's list does not hold (add them by hand if they are real)");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), listed);

    const ImportReport adding = importAdif(logbook.db(), file, {false, true});
    EXPECT_EQ(shown(adding.addedDoks),
              QStringList({"DA75 Festplatz Kassel (special)", "DX2 Later (special)", "Z97X (special)"}));
    // With adding on, the DOKs appear in addedDoks instead of addableDoks. The reasons for those
    // left out are the same as in the plain run.
    EXPECT_EQ(adding.addableDoks, QList<AddedDok>());
    EXPECT_EQ(
        adding.doksLeftOutByWhy(),
        QStringList(
            {"BAD/DOK: not a DOK (letters, digits and hyphens)",
             "DX1: their records are skipped for another reason too: on a band that is none of ours",
             "U77X: their records are skipped for another reason too: not confirmed (no QSL card, nothing from the online DOK log)",
             "ABCDEFGHIJK: longer than the 10 characters the RUZ list keeps",
             "Z98: district codes the DARC's list does not hold (add them by hand if they are real)"}));
    // Four QSOs from three new DOKs: two of DA75, one of DX2 and one of Z97X.
    EXPECT_EQ(adding.imported, 4);
    EXPECT_EQ(rows(logbook.db(),
                   "SELECT RUZ, ifnull(DESCR, '-') FROM RUZ WHERE RUZ IN ('DA75', 'DX2', 'Z97X', 'Z98') ORDER BY RUZ"),
              QStringList({"DA75 Festplatz Kassel", "DX2 Later", "Z97X -"}));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), listed + 3);

    // With the unconfirmed QSOs too, U77 can be added as well.
    test::TestLogbook fresh;
    // {true} is everyRecord without adding. The record of DL7GG no longer fails for its missing
    // confirmation, so U77X moves from the DOKs left out to the addable ones.
    EXPECT_EQ(shown(importAdif(fresh.db(), file, {true}).addableDoks),
              QStringList(
                  {"DA75 Festplatz Kassel (special)", "DX2 Later (special)", "U77X (special)", "Z97X (special)"}));
}

}  // namespace

namespace {

// DOKs mistyped as DOKs commonly are come in as the DOKs of the list, and the
// report names each once; real special DOKs stay as they are written.
TEST_F(AdifExchange, MistypedDoksAreMendedToTheListsAndTheReportNamesThem)
{
    ASSERT_TRUE(addDok(logbook.db(), "BOB-WM", true, "Bobfahr-WM").isEmpty());
    // Four spellings need mending: a blank or a hyphen in H24, the letter O for the zero in H04
    // and Ø for the one in A01. h 24 comes twice and is named once. bob-wm differs from its DOK in
    // letter case only, which is not reported as a mending.
    const QByteArray file = header + qsoRecord("DL1AA", "h 24") + qsoRecord("DL2BB", "H-24") + qsoRecord("DL3CC", "HO4")
                            + qsoRecord("DL4DD", QString::fromUtf8("AØ1"))
                            + qsoRecord("DL5EE", "h 24", {{"BAND", "40m"}}) + qsoRecord("DL6FF", "bob-wm");
    const ImportReport report = import(file);
    EXPECT_EQ(report.imported, 6);
    const QStringList lines = report.text().split('\n');
    const qsizetype at = lines.indexOf("DOKs mended to the RUZ list's: 4");
    // Stops here if the heading is missing: at would then be -1, and the next check would compare
    // the first lines of the report.
    ASSERT_GE(at, 0) << qPrintable(report.text());
    EXPECT_EQ(lines.mid(at + 1, 4),
              QStringList({"  h 24 -> H24", "  H-24 -> H24", "  HO4 -> H04", QString::fromUtf8("  AØ1 -> A01")}));
    EXPECT_EQ(rows(logbook.db(), "SELECT ruz, count(*) FROM LOG GROUP BY ruz ORDER BY ruz"),
              QStringList({"A01 1", "BOB-WM 1", "H04 1", "H24 3"}));
}

// A new QSO of a special DOK outside its periods is named in the report and counts.
TEST_F(AdifExchange, AQsoOfASpecialDokOutsideItsPeriodsIsNamedAndCounts)
{
    ASSERT_TRUE(addDok(logbook.db(), "01ALT", true, "OV-Feierlichkeit").isEmpty());
    // PERIODS keeps its dates as year-month-day, while LOG has day/month/year. The period runs
    // from 16 May to 15 June 2004, so the QSO of 1 July lies outside and that of 1 June within.
    logbook.db().exec("INSERT INTO PERIODS (RUZ, CALL, VALIDFROM, VALIDTO) VALUES ('01ALT', 'DK0AI', '2004-05-16', "
                      "'2004-06-15')");
    const QByteArray file = header + qsoRecord("DK0AI", "01ALT", {{"QSO_DATE", "20040701"}})
                            + qsoRecord("DL1AA", "01alt", {{"QSO_DATE", "20040601"}, {"BAND", "40m"}});
    const ImportReport report = import(file);
    EXPECT_EQ(report.imported, 2);
    const QStringList lines = report.text().split('\n');
    // Only DK0AI's QSO of 1 July is named. DL1AA's is not, although the period was entered with
    // the call DK0AI: its date lies within the period.
    const qsizetype at = lines.indexOf(
        "QSOs of special DOKs outside the dates they were valid (they count all the same): 1");
    ASSERT_GE(at, 0) << qPrintable(report.text());
    EXPECT_EQ(lines.value(at + 1), QString::fromUtf8("  01ALT was valid 16.05.2004–15.06.2004: DK0AI 01/07/2004"));
    // SSB14 comes from the QSO outside the period and SSB7 from the one within it; both give their
    // cell.
    EXPECT_EQ(logbook.firstRow("SELECT SSB14, SSB7 FROM RUZ WHERE RUZ = '01ALT'"), "C C");
}

// A real special DOK too long for the RUZ list is refused for its length,
// not as a DOK the list lacks, and the report says so where it lists what it
// cannot add.
TEST_F(AdifExchange, ADokTooLongForTheListIsRefusedForItsLength)
{
    // The DOK has 12 characters, two more than the list keeps. Adding is switched on below, so it
    // is the length that keeps it out.
    const QByteArray file = header + qsoRecord("SM5AA", "50ESKILSTUNA");  // line 3
    const ImportReport report = importAdif(logbook.db(), file, {false, true});
    EXPECT_EQ(report.imported, 0);
    const QStringList lines = report.text().split('\n');
    EXPECT_TRUE(lines.contains("    line 3: DOK 50ESKILSTUNA is longer than the 10 characters the RUZ list keeps"))
        << qPrintable(report.text());
    EXPECT_EQ(report.doksLeftOutByWhy(), QStringList{"50ESKILSTUNA: longer than the 10 characters the RUZ list keeps"});
}

}  // namespace

// A WSJT-X log, its QSOs confirmed since: FT8 as MODE, FT4 as MFSK with the
// SUBMODE FT4. Each counts for its band only: the band's summary column and
// table, no band-and-mode cell, mode column or mode table.
TEST_F(AdifExchange, AWsjtxLogCountsItsFt8AndFt4QsosOnTheirBands)
{
    const ImportReport report = importAdifFile(logbook.db(), fixture("wsjtx-ft8-ft4.adi"));
    EXPECT_EQ(report.text(), "Records in the file: 3\n"
                             "Imported: 2\n"
                             "  FT8: 1\n"
                             "  FT4: 1\n"
                             "Already in the logbook: 0\n"
                             "Skipped: 1\n"
                             "  not confirmed (no QSL card, nothing from the online DOK log): 1\n"
                             "    line 4: DL3FTC, DOK A01, 14 MHz FT8, 17/04/2023");
    EXPECT_EQ(log(), (QStringList{"DL1FTA A01 7 FT8 15/04/2023 - C", "DL2FTB B02 14 FT4 16/04/2023 - C"}));
    // T7 and T14 are the summary cells of 7 and 14 MHz. A01 was worked with FT8 on 7 MHz, so T7 is
    // C and T14 stays *, and CONF shows that such a QSO confirms the DOK as a whole.
    EXPECT_EQ(row("SELECT T7, T14, CONF FROM RUZ WHERE RUZ = 'A01'"), "C * C");
    EXPECT_EQ(row("SELECT T14, T7, CONF FROM RUZ WHERE RUZ = 'B02'"), "C * C");
    // No mode column of the five takes them.
    for (const char* dok : {"A01", "B02"})
        EXPECT_EQ(row(QStringLiteral("SELECT SSB7 || CW7 || RTTY7 || PSK7 || FM7 || SSB14 || CW14 || RTTY14 || PSK14 "
                                     "|| FM14 || SSB || CW || RTTY || PSK || FM FROM RUZ WHERE RUZ = '%1'")
                          .arg(dok)),
                  QString(15, '*'));
    EXPECT_EQ(row("SELECT call, modo, num FROM LOG7"), "DL1FTA FT8 1");
    // num is 2 here, although this is the QSO given for 14 MHz and no other: it goes by the QSO's
    // place in LOG, not in the band's table.
    EXPECT_EQ(row("SELECT call, modo, num FROM LOG14"), "DL2FTB FT4 2");
    // Gathers the five mode tables and leaves out rows with * for ruz, which name no DOK. A count
    // of 0 means that neither QSO entered one of them.
    EXPECT_EQ(rows(logbook.db(), "SELECT count(*) FROM (SELECT ruz FROM LOGSSB UNION ALL SELECT ruz FROM LOGCW "
                                 "UNION ALL SELECT ruz FROM LOGRTTY UNION ALL SELECT ruz FROM LOGPSK "
                                 "UNION ALL SELECT ruz FROM LOGFM) WHERE ruz <> '*'"),
              QStringList{"0"});
    // The refresh that ends the import counts them for the bands.
    EXPECT_EQ(row("SELECT CT7, CT14, CSSB7, CSSB FROM RIEP"), "1 1 0 0");
}

// AM and SSTV are modes of their own, counted for their bands; SSB's USB stays SSB.
TEST_F(AdifExchange, AmAndSstvQsosCountForTheirBandsAndUsbIsSsb)
{
    const ImportReport report = importAdifFile(logbook.db(), fixture("am-sstv.adi"));
    EXPECT_EQ(report.text(), "Records in the file: 3\n"
                             "Imported: 3\n"
                             "  AM: 1\n"
                             "  SSTV: 1\n"
                             "  SSB: 1\n"
                             "Already in the logbook: 0\n"
                             "Skipped: 0");
    EXPECT_EQ(log(), (QStringList{"DL1AMX A01 3.5 AM 01/01/2022 - C", "DL2SST A01 14 SSTV 02/01/2022 - C",
                                  "DL3USB A01 14 SSB 03/01/2022 - C"}));
    // T3 is C from the AM QSO while SSB3 stays *: the band is confirmed, but not in SSB. On 14 MHz
    // both cells are C, since DL3USB gives the SSB one.
    EXPECT_EQ(row("SELECT T3, SSB3, T14, SSB14, SSB FROM RUZ WHERE RUZ = 'A01'"), "C * C C C");
    EXPECT_EQ(row("SELECT call, modo FROM LOG3"), "DL1AMX AM");
    // On 14 MHz the SSTV QSO came first: it stands for the DOK in the band's table, the SSB one in SSB's.
    EXPECT_EQ(row("SELECT call, modo FROM LOG14"), "DL2SST SSTV");
    EXPECT_EQ(row("SELECT call, modo FROM LOGSSB WHERE ruz = 'A01'"), "DL3USB SSB");
    // CT14 is 1 although 14 MHz has two QSOs: both are of A01, and the totals count DOKs.
    EXPECT_EQ(row("SELECT CT3, CT14, CSSB3, CSSB14, CSSB FROM RIEP"), "1 1 0 1 1");
}

// Which ADIF modes become one of the five and which stay their own.
TEST_F(AdifExchange, TheImportsModeRuleMapsWhatAdifMeans)
{
    // The rule behind the cases: a variant of SSB, CW, RTTY, PSK or FM is stored as that mode,
    // whether it comes as mode or submode. Otherwise a known submode takes the place of its mode,
    // as FT4 does for MFSK. An unknown submode is ignored, as NOSUCH is, and an unknown mode is
    // refused, as LORA is.
    struct Case {
        const char* mode;
        const char* submode;
        const char* stored;  // "" for a record refused
    };
    const Case cases[] = {
        {"SSB", "", "SSB"},
        {"SSB", "LSB", "SSB"},
        {"USB", "", "SSB"},
        {"lsb", "", "SSB"},
        {"CW", "PCW", "CW"},
        {"PCW", "", "CW"},
        {"RTTY", "ASCI", "RTTY"},
        {"PSK", "PSK31", "PSK"},
        {"PSK63", "", "PSK"},
        {"BPSK31", "", "PSK"},
        {"QPSK31", "", "PSK"},
        {"FM", "", "FM"},
        {"FT8", "", "FT8"},
        {"MFSK", "FT4", "FT4"},
        {"ft4", "", "FT4"},
        {"MFSK", "", "MFSK"},
        {"MFSK", "JS8", "JS8"},
        {"MFSK", "Q65", "Q65"},
        {"AM", "", "AM"},
        {"SSTV", "", "SSTV"},
        {"JT65", "", "JT65"},
        {"JT65", "JT65B", "JT65B"},
        {"JT65B", "", "JT65B"},
        {"OLIVIA", "", "OLIVIA"},
        {"OLIVIA", "OLIVIA 8/250", "OLIVIA 8/250"},
        {"DIGITALVOICE", "", "DIGITALVOICE"},
        {"DIGITALVOICE", "DSTAR", "DSTAR"},
        {"DYNAMIC", "VARA SATELLITE", "VARA SATELLITE"},
        {"HELL", "FMHELL", "FMHELL"},
        {"MFSK", "NOSUCH", "MFSK"},
        {"LORA", "", ""},
        {"", "FT4", "FT4"},
        {"", "", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(test.mode, test.submode).toStdString());
        test::TestLogbook fresh;
        QList<std::pair<QString, QString>> fields{{"MODE", test.mode}};
        if (*test.submode)
            fields.append(std::pair<QString, QString>{"SUBMODE", test.submode});
        // A null string makes qsoRecord leave MODE out altogether. The empty text of the case
        // would instead write the field with length 0.
        if (!*test.mode)
            fields[0].second = QString();
        importAdif(fresh.db(), header + qsoRecord("DL1ABC", "A01", fields));
        // max() over an empty LOG still gives one row, holding NULL, which ifnull turns into the
        // empty text that marks a refused record. A plain SELECT would give no row to compare.
        EXPECT_EQ(fresh.firstRow("SELECT ifnull(max(modo), '') FROM LOG"), test.stored);
    }
}

// The export writes a stored mode as ADIF spells it (FT4: MFSK with SUBMODE
// FT4), and an import takes each back as it was.
TEST_F(AdifExchange, OtherModesGoOutAsAdifSpellsThemAndComeBackTheSame)
{
    // Each line has six values and no QTH, so splitting at the blanks gives the six columns
    // directly. DL3AMX is unconfirmed and DL4SST accredited, and these letters have to survive the
    // trip as well.
    const QStringList qsos{"DL1FT8 A01 7 FT8 15/04/2023 C", "DL2FT4 B02 14 FT4 16/04/2023 C",
                           "DL3AMX A01 3.5 AM 01/01/2022 *", "DL4SST G07 14 SSTV 02/01/2022 A",
                           "DL5SSB A01 14 SSB 03/01/2022 C"};
    for (const QString& qso : qsos) {
        const QStringList value = qso.split(' ');
        db::Statement insert = logbook.db().prepare(
            "INSERT INTO LOG (call, ruz, banda, modo, data, conf) VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < 6; ++i)
            insert.bindText(i + 1, value[i]);
        insert.run();
    }
    QTemporaryDir folder;
    for (const QString name : {"out.adi", "out.adx"}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir(folder.path()).filePath(name);
        EXPECT_EQ(exportAdifFile(logbook.db(), path).text(), "Exported: 5 QSOs");
        const QByteArray bytes = test::fileBytes(path);
        if (name.endsWith("adi")) {
            // FT4 is a submode of MFSK in ADIF, so it goes out as a pair, which the import joins
            // to FT4 again. FT8 and AM are modes themselves and stand alone.
            EXPECT_TRUE(bytes.contains("<CALL:6>DL2FT4 <QSO_DATE:8>20230416 <BAND:3>20m <MODE:4>MFSK <SUBMODE:3>FT4 "))
                << bytes.constData();
            EXPECT_TRUE(bytes.contains("<BAND:3>40m <MODE:3>FT8 <DARC_DOK:3>A01")) << bytes.constData();
            EXPECT_TRUE(bytes.contains("<BAND:3>80m <MODE:2>AM <DARC_DOK:3>A01")) << bytes.constData();
            EXPECT_FALSE(bytes.contains("<SUBMODE:3>SSB"));
        } else {
            EXPECT_TRUE(bytes.contains("<MODE>MFSK</MODE>") && bytes.contains("<SUBMODE>FT4</SUBMODE>"))
                << bytes.constData();
        }
        test::TestLogbook fresh;
        const ImportReport all = importAdifFile(fresh.db(), path, {true});
        EXPECT_EQ(all.imported, 5);
        QStringList sorted = qsos;
        sorted.sort();
        EXPECT_EQ(rows(fresh.db(), "SELECT call, ruz, banda, modo, data, conf FROM LOG ORDER BY call"), sorted);
    }
}

namespace {

// The QSOs of the logbook before the DCL's export: the own log of 1 January
// 2020, nothing confirmed yet, DL5EEE logged with the DOK it gave on the air.
const QStringList ownLogOf2020{"DL1AAA A01", "DL2BBB B02", "DL3CCC C03", "DL4DDD D04",
                               "DL6FFF F06", "DL7GGG G07", "DL8HHH H08", "DL5EEE A07"};

QByteArray ownLog(const QStringList& qsos)
{
    // Each text is cut at its blank into call and DOK. With N in QSL_RCVD the QSOs are
    // unconfirmed, so importing this file takes everyRecord.
    QByteArray file = header;
    for (const QString& qso : qsos)
        file += qsoRecord(qso.section(' ', 0, 0), qso.section(' ', 1, 1),
                          {{"QSO_DATE", "20200101"}, {"QSL_RCVD", "N"}});
    return file;
}

}  // namespace

namespace {

// The confirmation fields of each record of an exported file, by call:
// "QSL_RCVD=Y DCL_QSL_RCVD=Y ...", in the order of the fields asked for.
QStringList confirmationFields(const QString& path)
{
    // Reads the exported file back with the ADIF reader. The first callback gets each record and
    // returns true to go on to the next; the second receives the reader's problems and drops them.
    // Fields that are missing or empty are left out, so a text also shows which confirmations were
    // not written.
    QStringList records;
    adif::read(test::fileBytes(path), {[&](adif::Record&& record, qsizetype) {
                                           QString fields = record.value("CALL");
                                           for (const char* name : {"QSL_RCVD", "DCL_QSL_RCVD", "LOTW_QSL_RCVD",
                                                                    "EQSL_QSL_RCVD", "EQSL_AG", "APP_RUZ_CONF"})
                                               if (!record.value(name).isEmpty())
                                                   fields += QStringLiteral(" %1=%2").arg(name, record.value(name));
                                           records << fields;
                                           return true;
                                       },
                                       [](adif::Problem&&) {}});
    return records;
}

}  // namespace

// The DCL's export says per record whether the QSO is confirmed (c, i, m, n,
// o), waits for a card's check (w) or is not (x), and carries the DOKs the
// managers corrected; it confirms and corrects the QSOs it matches.
TEST_F(AdifExchange, TheDclsExportConfirmsAndCorrectsTheQsosItMatches)
{
    ASSERT_EQ(import(ownLog(ownLogOf2020), true).imported, 8);
    const ImportReport report = importAdifFile(logbook.db(), fixture("dcl-export.adi"));
    // The ten records add up: 1 new, 5 confirmed, 2 matched without a confirmation that counts, 1
    // corrected and 1 skipped. A correction is not counted among those already in the logbook.
    EXPECT_EQ(report.text(), "Records in the file: 10\n"
                             "Imported: 1\n"
                             "  SSB: 1\n"
                             "Already in the logbook: 5 (5 of them confirmed now)\n"
                             "Already in the logbook, with no confirmation that counts: 2\n"
                             "DOKs corrected: 1 (1 of them confirmed now)\n"
                             "  DL5EEE 01/01/2020 14 MHz SSB: A07 -> A08\n"
                             "Skipped: 1\n"
                             "  not confirmed (no QSL card, nothing from the online DOK log): 1\n"
                             "    line 16: DL0XXX, DOK P01, 14 MHz SSB, 01/01/2020");
    // DL5EEE keeps its place as the eighth row and only changes its DOK: the correction alters the
    // QSO and does not replace it. DL9NEW is the one row added.
    EXPECT_EQ(rows(logbook.db(), "SELECT call, ruz, conf FROM LOG ORDER BY id"),
              (QStringList{"DL1AAA A01 *", "DL2BBB B02 *", "DL3CCC C03 C", "DL4DDD D04 C", "DL6FFF F06 C",
                           "DL7GGG G07 C", "DL8HHH H08 C", "DL5EEE A08 C", "DL9NEW K01 C"}));
    // Both DOKs of the correction settled: A07 no longer worked, A08 confirmed.
    EXPECT_EQ(row("SELECT SSB14, CONF FROM RUZ WHERE RUZ = 'A07'"), "* *");
    EXPECT_EQ(row("SELECT SSB14, CONF FROM RUZ WHERE RUZ = 'A08'"), "C C");
    EXPECT_EQ(row("SELECT count(*) FROM LOG14 WHERE ruz = 'A07'"), "0");
    // Seven DOKs are confirmed: C03, D04, F06, G07, H08, the corrected A08 and the new K01.
    EXPECT_EQ(row("SELECT CSSB14, conf FROM RIEP"), "7 7");
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
    // The export says the DCL confirmed them, no paper card.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("out.adi");
    exportAdifFile(logbook.db(), path);
    EXPECT_EQ(confirmationFields(path),
              (QStringList{
                  "DL1AAA QSL_RCVD=N APP_RUZ_CONF=*", "DL2BBB QSL_RCVD=N APP_RUZ_CONF=*",
                  "DL3CCC QSL_RCVD=N DCL_QSL_RCVD=Y APP_RUZ_CONF=C", "DL4DDD QSL_RCVD=N DCL_QSL_RCVD=Y APP_RUZ_CONF=C",
                  "DL6FFF QSL_RCVD=N DCL_QSL_RCVD=Y APP_RUZ_CONF=C", "DL7GGG QSL_RCVD=N DCL_QSL_RCVD=Y APP_RUZ_CONF=C",
                  "DL8HHH QSL_RCVD=N DCL_QSL_RCVD=Y APP_RUZ_CONF=C", "DL5EEE QSL_RCVD=N DCL_QSL_RCVD=Y APP_RUZ_CONF=C",
                  "DL9NEW QSL_RCVD=N DCL_QSL_RCVD=Y APP_RUZ_CONF=C"}));

    // The same export again changes nothing.
    const ImportReport again = importAdifFile(logbook.db(), fixture("dcl-export.adi"));
    EXPECT_EQ(again.imported, 0);
    // The five QSOs confirmed by the first run, the corrected one and the new one now match as
    // they stand, which makes 7.
    EXPECT_EQ(again.alreadyThere, 7);
    EXPECT_EQ(again.confirmedNow, 0);
    EXPECT_TRUE(again.corrections.isEmpty());
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
}

// A station has one DOK: a record of a stored contact (call, date, band,
// mode) with another DOK corrects the QSO, however often it comes; an
// accredited QSO, or a record that two stored QSOs match, is named and left.
TEST_F(AdifExchange, ARecordWithACorrectedDokCorrectsTheQsoInsteadOfDoublingIt)
{
    // The records share this date so that they meet: call, date, band and mode agree and only the
    // DOK differs. The blank and small letters in dl 5eee do not hinder the match.
    const QList<std::pair<QString, QString>> on2020{{"QSO_DATE", "20200101"}};
    ASSERT_EQ(import(header + qsoRecord("DL5EEE", "A07", on2020)).imported, 1);
    const ImportReport corrected = import(header + qsoRecord("dl 5eee", "A08", on2020));
    EXPECT_EQ(corrected.imported, 0);
    EXPECT_EQ(corrected.text(), "Records in the file: 1\n"
                                "Imported: 0\n"
                                "Already in the logbook: 0\n"
                                "DOKs corrected: 1\n"
                                "  DL5EEE 01/01/2020 14 MHz SSB: A07 -> A08\n"
                                "Skipped: 0");
    EXPECT_EQ(log(), QStringList{"DL5EEE A08 14 SSB 01/01/2020 - C"});
    // The old DOK loses its cells, as no other QSO in the logbook has it, and the new one gains
    // them, so the total stays at 1.
    EXPECT_EQ(row("SELECT SSB14, T14, CONF FROM RUZ WHERE RUZ = 'A07'"), "* * *");
    EXPECT_EQ(row("SELECT SSB14, T14, CONF FROM RUZ WHERE RUZ = 'A08'"), "C C C");
    EXPECT_EQ(row("SELECT CSSB14, conf FROM RIEP"), "1 1");
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
    // Within one file: the second record corrects the QSO the first brought in.
    const ImportReport inOneFile = import(header + qsoRecord("DL6FFF", "F06") + qsoRecord("DL6FFF", "F07"));
    EXPECT_EQ(inOneFile.imported, 1);
    ASSERT_EQ(inOneFile.corrections.size(), 1);
    // Insert and correction happen in one run: imported is 1, and LOG holds DL6FFF once, with F07.
    EXPECT_EQ(inOneFile.corrections[0].oldDok, "F06");
    EXPECT_EQ(row("SELECT ruz FROM LOG WHERE call = 'DL6FFF'"), "F07");

    // An accredited QSO keeps its DOK; two stored QSOs of other DOKs are not guessed between.
    logbook.db().exec("UPDATE LOG SET conf = 'A' WHERE call = 'DL5EEE'");
    // Two QSOs alike in call, date, band and mode, with B01 and B02. A record with B03 matches
    // both, and nothing in it says which one it corrects.
    logbook.addQso("B01", "14", "SSB", "DL7GGG", "C");  // 01/02/2010
    logbook.addQso("B02", "14", "SSB", "DL7GGG", "C");
    // The changes above went straight into LOG. The band and mode tables are rebuilt and the
    // scores refreshed, so that a problem found by checkLogbook at the end comes from the import.
    rebuildBandAndModeTables(logbook.db());
    refreshScores(logbook.db());
    const ImportReport left = import(header + qsoRecord("DL5EEE", "A09", on2020)
                                     + qsoRecord("DL7GGG", "B03", {{"QSO_DATE", "20100201"}}));
    EXPECT_EQ(left.text(), "Records in the file: 2\n"
                           "Imported: 0\n"
                           "Already in the logbook: 0\n"
                           "Matched, but not changed: 2\n"
                           "  the QSO is accredited (A) and keeps its DOK: 1\n"
                           "    line 3: DL5EEE 01/01/2020 14 MHz SSB: A08 -> A09\n"
                           "  matches more than one QSO of the logbook: 1\n"
                           "    line 4: DL7GGG 01/02/2010 14 MHz SSB\n"
                           "Skipped: 0");
    // DL5EEE, DL6FFF and the two of DL7GGG: records that were matched but left have not become new
    // QSOs.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 4);
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
}

// A DOK counts only for a station in Germany: a DXCC other than 230, a
// maritime or aeronautical mobile, a foreign prefix before a slash.
TEST_F(AdifExchange, QsosWithStationsOutsideGermanyAreSkippedWithTheReason)
{
    // DXCC is looked at before the prefix: OE/DL1AA is refused for 206, not for OE. The endings
    // /MM and /AM are refused, /P and /M are taken, and so is DA/PA1XY, because the prefix before
    // its slash is a German one.
    const ImportReport report = import(
        header + qsoRecord("OE/DL1AA", "A01", {{"DXCC", "206"}}) + qsoRecord("DL1AA/MM", "A01")
        + qsoRecord("W1AW/4", "A01", {{"DXCC", "291"}}) + qsoRecord("OE3/DL2BB", "A01") + qsoRecord("DL3CC/AM", "A01")
        + qsoRecord("DL4DD/P", "A01", {{"DXCC", "230"}}) + qsoRecord("DA/PA1XY", "B02") + qsoRecord("DR5EE/M", "C03"));
    EXPECT_EQ(report.imported, 3);
    EXPECT_EQ(rows(logbook.db(), "SELECT call FROM LOG ORDER BY id"), (QStringList{"DL4DD/P", "DA/PA1XY", "DR5EE/M"}));
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_EQ(report.skipped[0].reason, "worked outside Germany");
    EXPECT_EQ(report.skipped[0].count, 5);
    EXPECT_EQ(report.skipped[0].examples, (QStringList{"line 3: OE/DL1AA, worked outside Germany: DXCC 206",
                                                       "line 4: DL1AA/MM, worked outside Germany: /MM",
                                                       "line 5: W1AW/4, worked outside Germany: DXCC 291"}));
    EXPECT_TRUE(report.text().contains("  worked outside Germany: 5\n")) << report.text().toStdString();
}

// LoTW and eQSL confirm only when chosen, eQSL only with "authenticity
// guaranteed"; paper cards and the DCL count unless the choice leaves them out.
TEST_F(AdifExchange, LotwAndEqslConfirmOnlyWhenTheyCount)
{
    // QSL_RCVD is N wherever the default Y would confirm the QSO as a paper card. DL3NOAG lacks
    // EQSL_AG and DL4AGN has N in it, so their eQSLs do not confirm them even when eQSL-AG counts.
    const QByteArray file = header + qsoRecord("DL1LOTW", "A01", {{"QSL_RCVD", "N"}, {"LOTW_QSL_RCVD", "Y"}})
                            + qsoRecord("DL2AG", "B02", {{"QSL_RCVD", "N"}, {"EQSL_QSL_RCVD", "Y"}, {"EQSL_AG", "Y"}})
                            + qsoRecord("DL3NOAG", "C03", {{"QSL_RCVD", "N"}, {"EQSL_QSL_RCVD", "Y"}})
                            + qsoRecord("DL4AGN", "D04", {{"QSL_RCVD", "N"}, {"EQSL_QSL_RCVD", "V"}, {"EQSL_AG", "N"}})
                            + qsoRecord("DL5CARD", "F06")
                            + qsoRecord("DL6DCL", "G07", {{"QSL_RCVD", "N"}, {"DCL_QSL_RCVD", "V"}});
    EXPECT_EQ(import(file).imported, 2);
    EXPECT_EQ(rows(logbook.db(), "SELECT call FROM LOG ORDER BY id"), (QStringList{"DL5CARD", "DL6DCL"}));

    ImportOptions onlineOnly;
    // The choice replaces the default and does not add to it: with LoTW and eQSL-AG alone, paper
    // cards and the DCL do not count for this import.
    onlineOnly.countedConfirmations = lotwQsl | eqslAgQsl;
    const ImportReport report = importAdif(logbook.db(), file, onlineOnly);
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.matchedUnconfirmed, 2);  // the card and the DCL's, which do not count now
    // DL3NOAG and DL4AGN. With 2 imported and 2 matched, the six records are accounted for.
    EXPECT_EQ(report.skippedCount(), 2);
    // DL5CARD and DL6DCL keep their C: a record whose confirmation does not count now takes
    // nothing away from the stored QSO.
    EXPECT_EQ(rows(logbook.db(), "SELECT call, conf FROM LOG ORDER BY id"),
              (QStringList{"DL5CARD C", "DL6DCL C", "DL1LOTW C", "DL2AG C"}));
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("out.adi");
    exportAdifFile(logbook.db(), path);
    EXPECT_EQ(confirmationFields(path),
              (QStringList{"DL5CARD QSL_RCVD=Y APP_RUZ_CONF=C", "DL6DCL QSL_RCVD=N DCL_QSL_RCVD=Y APP_RUZ_CONF=C",
                           "DL1LOTW QSL_RCVD=N LOTW_QSL_RCVD=Y APP_RUZ_CONF=C",
                           "DL2AG QSL_RCVD=N EQSL_QSL_RCVD=Y EQSL_AG=Y APP_RUZ_CONF=C"}));

    // The choice as text: names separated by commas, with letter case and blanks around them
    // ignored. An unknown name, such as eqsl without -ag, or an empty text gives nullopt and not
    // an empty set.
    EXPECT_EQ(confirmationSourcesOf("qsl,dcl,lotw,eqsl-ag"), paperQsl | dclQsl | lotwQsl | eqslAgQsl);
    EXPECT_EQ(confirmationSourcesOf(" LoTW , eqsl-ag"), lotwQsl | eqslAgQsl);
    EXPECT_EQ(confirmationSourcesOf("eqsl"), std::nullopt);
    EXPECT_EQ(confirmationSourcesOf(""), std::nullopt);
    EXPECT_EQ(confirmationSourcesText(defaultCountedConfirmations), "qsl,dcl");
}

// How each QSO was confirmed is kept: the export writes each confirmation in
// its own field, and a change of the confirmations that count decides the
// letters again, both ways; QSOs typed by hand or stored before keep theirs.
TEST_F(AdifExchange, EachConfirmationIsKeptExportedAndCountedAsChosen)
{
    logbook.addQso("K01", "14", "SSB", "DL0OLD", "C");  // stored before sources were kept
    rebuildBandAndModeTables(logbook.db());
    refreshScores(logbook.db());
    QsoStore(logbook.db()).saveNew({"DL9HAND", "H08", "14", "SSB", "05", "03", "2009", {}});
    ImportOptions everySource;
    everySource.countedConfirmations = paperQsl | dclQsl | lotwQsl | eqslAgQsl;
    const QByteArray file = header + qsoRecord("DL1CARD", "A01")
                            + qsoRecord("DL2DCL", "B02",
                                        {{"QSL_RCVD", "N"}, {"DCL_QSL_RCVD", "Y"}, {"DCL_QSLRDATE", "20200105"}})
                            + qsoRecord("DL3LOTW", "C03", {{"QSL_RCVD", "N"}, {"LOTW_QSL_RCVD", "Y"}})
                            + qsoRecord("DL4AG", "D04", {{"QSL_RCVD", "N"}, {"EQSL_QSL_RCVD", "Y"}, {"EQSL_AG", "Y"}})
                            + qsoRecord("DL5BOTH", "F06", {{"APP_DCL_STATUS", "m"}, {"LOTW_QSL_RCVD", "V"}})
                            // A LoTW confirmation for the QSO of old: its letter stands, the source is known now.
                            + qsoRecord("DL0OLD", "K01",
                                        {{"QSO_DATE", "20100201"}, {"QSL_RCVD", "N"}, {"LOTW_QSL_RCVD", "Y"}});
    const ImportReport report = importAdif(logbook.db(), file, everySource);
    // The sixth record, of DL0OLD, matches the QSO stored at the start of the test and so is not
    // imported.
    EXPECT_EQ(report.imported, 5);
    // confby is a sum of bits: 1 card, 2 DCL, 4 LoTW, 8 eQSL-AG, 16 typed by hand, 32 stored
    // before sources were kept. DL5BOTH has 1 + 2 + 4 = 7, from its default QSL_RCVD, the DCL's
    // status m and LoTW. DL0OLD has 32 + 4 = 36, as the import adds the new source to what was
    // there.
    EXPECT_EQ(rows(logbook.db(), "SELECT call, conf, confby FROM LOG ORDER BY id"),
              (QStringList{"DL0OLD C 36", "DL9HAND C 16", "DL1CARD C 1", "DL2DCL C 2", "DL3LOTW C 4", "DL4AG C 8",
                           "DL5BOTH C 7"}));

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("out.adi");
    exportAdifFile(logbook.db(), path);
    EXPECT_EQ(confirmationFields(path),
              (QStringList{"DL0OLD QSL_RCVD=Y LOTW_QSL_RCVD=Y APP_RUZ_CONF=C", "DL9HAND QSL_RCVD=Y APP_RUZ_CONF=C",
                           "DL1CARD QSL_RCVD=Y APP_RUZ_CONF=C", "DL2DCL QSL_RCVD=N DCL_QSL_RCVD=Y APP_RUZ_CONF=C",
                           "DL3LOTW QSL_RCVD=N LOTW_QSL_RCVD=Y APP_RUZ_CONF=C",
                           "DL4AG QSL_RCVD=N EQSL_QSL_RCVD=Y EQSL_AG=Y APP_RUZ_CONF=C",
                           "DL5BOTH QSL_RCVD=Y DCL_QSL_RCVD=Y LOTW_QSL_RCVD=Y APP_RUZ_CONF=C"}));

    // Paper and DCL only: LoTW and eQSL no longer confirm.
    EXPECT_EQ(decideLettersAgain(logbook.db(), defaultCountedConfirmations), 2);
    // decideLettersAgain returns how many letters it changed. The two are DL3LOTW (4) and DL4AG
    // (8), which share no bit with card and DCL (1 + 2); DL5BOTH (7) still does and keeps its C.
    EXPECT_EQ(rows(logbook.db(), "SELECT call, conf FROM LOG ORDER BY id"),
              (QStringList{"DL0OLD C", "DL9HAND C", "DL1CARD C", "DL2DCL C", "DL3LOTW *", "DL4AG *", "DL5BOTH C"}));
    EXPECT_EQ(row("SELECT SSB14, CONF FROM RUZ WHERE RUZ = 'C03'"), "* *");
    EXPECT_EQ(row("SELECT conf FROM LOG14 WHERE ruz = 'C03'"), "*");
    EXPECT_EQ(row("SELECT CSSB14, conf FROM RIEP"), "5 5");
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
    // The export still says how each was confirmed.
    exportAdifFile(logbook.db(), path);
    // Index 4 is DL3LOTW, the fifth record. Its LoTW confirmation is still written although its
    // letter is * now: the choice decides conf and leaves the recorded sources alone.
    EXPECT_EQ(confirmationFields(path)[4], "DL3LOTW QSL_RCVD=N LOTW_QSL_RCVD=Y APP_RUZ_CONF=*");

    // LoTW only: the card and the DCL's no longer confirm; back to LoTW and eQSL-AG.
    EXPECT_EQ(decideLettersAgain(logbook.db(), lotwQsl), 3);
    // Three letters change: DL1CARD and DL2DCL lose their C and DL3LOTW gets it back. DL5BOTH
    // stays C through LoTW, and DL0OLD and DL9HAND keep theirs under each of these choices.
    EXPECT_EQ(rows(logbook.db(), "SELECT call, conf FROM LOG ORDER BY id"),
              (QStringList{"DL0OLD C", "DL9HAND C", "DL1CARD *", "DL2DCL *", "DL3LOTW C", "DL4AG *", "DL5BOTH C"}));
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
    // The letters of DL1CARD, DL2DCL and DL4AG return without a new import, because their sources
    // were kept while they did not count.
    EXPECT_EQ(decideLettersAgain(logbook.db(), everySource.countedConfirmations), 3);
    EXPECT_EQ(row("SELECT count(*) FROM LOG WHERE conf = 'C'"), "7");
    EXPECT_EQ(row("SELECT CSSB14, conf FROM RIEP"), "7 7");
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
    EXPECT_EQ(decideLettersAgain(logbook.db(), everySource.countedConfirmations), 0);
}

// WSJT-X writes no DOK: a record without one takes the DOK its station
// (DL2FTB/P is DL2FTB) gave in the QSOs before; one that gave two is skipped
// with both named, one never worked before for want of a DOK.
TEST_F(AdifExchange, AWsjtxLogWithoutDoksTakesTheDoksOfTheEarlierQsos)
{
    ASSERT_EQ(importAdifFile(logbook.db(), fixture("wsjtx-ft8-ft4.adi")).imported, 2);
    // The two QSOs need different dates. On the same day, band and mode the second would be taken
    // as a correction of the first, and DL4TWO would have given only D04.
    ASSERT_EQ(
        import(header + qsoRecord("DL4TWO", "C03") + qsoRecord("DL4TWO", "D04", {{"QSO_DATE", "20100101"}})).imported,
        2);
    const ImportReport report = importAdifFile(logbook.db(), fixture("wsjtx-without-doks.adi"), {true});
    EXPECT_EQ(report.text(), "Records in the file: 4\n"
                             "Imported: 2\n"
                             "  FT8: 1\n"
                             "  FT4: 1\n"
                             "Already in the logbook: 0\n"
                             "DOKs taken from the station's earlier QSOs: 2\n"
                             "  DL1FTA 01/05/2023: A01\n"
                             "  DL2FTB/P 02/05/2023: B02\n"
                             "Skipped: 2\n"
                             "  without a DOK, and the station gave several before: 1\n"
                             "    line 4: DL4TWO: C03, D04\n"
                             "  without a DOK (DARC_DOK): 1\n"
                             "    line 5: no DARC_DOK");
    // The filter on the year leaves out DL4TWO's QSOs of 2009 and 2010. DL2FTB/P is stored with
    // the call as logged; only the search for its DOK goes by the home call.
    EXPECT_EQ(rows(logbook.db(), "SELECT call, ruz, banda, modo, conf FROM LOG WHERE data LIKE '%/2023' ORDER BY id"),
              (QStringList{"DL1FTA A01 7 FT8 C", "DL2FTB B02 14 FT4 C", "DL1FTA A01 14 FT8 *",
                           "DL2FTB/P B02 7 FT4 *"}));
    // Each entry pairs a DOK with the number of QSOs that gave it. B02 has 2, one from DL2FTB and
    // one from DL2FTB/P, which this import has just added.
    EXPECT_EQ(earlierDoks(logbook.db(), "dl2ftb/qrp"), (QList<EarlierDok>{{"B02", 2}}));
    EXPECT_EQ(homeCall("OE/DL1AA/P"), "DL1AA");
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
    // The export gives the DOKs taken and the confirmations as imported.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("out.adi");
    exportAdifFile(logbook.db(), path);
    // The first four records are DL1FTA and DL2FTB from the first log and the two of DL4TWO, so
    // mid(4) begins with the QSOs just imported.
    EXPECT_EQ(confirmationFields(path).mid(4),
              (QStringList{"DL1FTA QSL_RCVD=N APP_RUZ_CONF=*", "DL2FTB/P QSL_RCVD=N APP_RUZ_CONF=*"}));
}

// A special DOK is taken from the earlier QSOs only for a record dated in one
// of its periods.
TEST_F(AdifExchange, ASpecialDokIsTakenFromEarlierQsosOnlyWithinItsPeriods)
{
    ASSERT_TRUE(addDok(logbook.db(), "01ALT", true, "OV-Feierlichkeit").isEmpty());
    logbook.db().exec("INSERT INTO PERIODS (RUZ, CALL, VALIDFROM, VALIDTO) VALUES ('01ALT', 'DK0AI', '2004-05-16', "
                      "'2004-06-15')");
    // This QSO of 20 May lies within the period and makes 01ALT the DOK that DK0AI gave before.
    ASSERT_EQ(import(header + qsoRecord("DK0AI", "01ALT", {{"QSO_DATE", "20040520"}})).imported, 1);
    // The record of 1 June falls within the period, that of 1 July after it. The null DARC_DOK
    // among the changes removes the field, so the records have no DOK at all and not an empty one.
    const ImportReport report = import(
        header + qsoRecord("DK0AI", {}, {{"DARC_DOK", {}}, {"QSO_DATE", "20040601"}, {"MODE", "CW"}})
        + qsoRecord("DK0AI", {}, {{"DARC_DOK", {}}, {"QSO_DATE", "20040701"}, {"MODE", "CW"}}));
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.doksFromEarlierQsos, QStringList{"DK0AI 01/06/2004: 01ALT"});
    ASSERT_EQ(report.skipped.size(), 1);
    // The record of 1 July is refused with the same reason as a station that never gave a DOK.
    EXPECT_EQ(report.skipped[0].reason, "without a DOK (DARC_DOK)");
    EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
}
