/*
 * Tests how a DOK list is read from bytes, compared with the RUZ table, written to it, and how a
 * mistyped DOK is mended. Data runs one way: readDokListFile turns bytes into DOKs, named bad
 * lines or a refusal, planDokListUpdate compares them with the database without writing, and
 * applyDokListUpdate carries the plan out. Expected totals are mostly built from the number of
 * DOKs the logbook starts with, not from a fixed size. A plan describes the table as it stood when
 * planned, so the tests plan anew after applying one.
 */
#include "derivedrule.h"
#include "doklist.h"
#include "refresh.h"
#include "ruzlist.h"
#include "db/dberror.h"
#include "testlogbook.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ruz;

namespace {

QString dokLines(const DokListFile& file)
{
    QStringList lines;
    for (const DokListLine& dok : file.doks)
        lines << QStringLiteral("%1:%2=%3").arg(QString::number(dok.line), dok.code, dok.name);
    return lines.join(' ');
}

TEST(DokListFile, EveryFormAListComesIn)
{
    struct Case {
        const char* form;
        QByteArray bytes;
        const char* doks;
    };
    const Case cases[] = {
        {"one DOK a line", "A01\nz99\n\n# a comment\nDA50\n", "1:A01= 2:Z99= 5:DA50="},
        {"one DOK a line with its name", "A01 Konstanz am See\r\nB02 Mannheim\r\n",
         "1:A01=Konstanz am See 2:B02=Mannheim"},
        {"semicolons with a header, name first", "Name;DOK;District\nKonstanz;A01;Baden\n\"Neu; Stadt\";Z99;Z\n",
         "2:A01=Konstanz 3:Z99=Neu; Stadt"},
        {"commas without a header", "A01,Konstanz\nB02,\"Mannheim, Nord\"\n", "1:A01=Konstanz 2:B02=Mannheim, Nord"},
        {"tabs with a header", "dok\tname\nA01\tKonstanz\n", "2:A01=Konstanz"},
        {"a header without names", "DOK;District\nA01;Baden\n", "2:A01="},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF"
         "A04;B\xC3\xBChl\n",
         "1:A04=Bühl"},
        {"Windows-1252", "A04;B\xFChl \x80 Stadt\n", "1:A04=Bühl € Stadt"},
        {"a name longer than the list keeps", "A01;Ortsverband Konstanz am Bodensee Nord\n",
         "1:A01=Ortsverband Konstanz am…"},
    };
    for (const Case& c : cases) {
        // The expectations below are shared by all forms, so a failure needs the form's name to
        // tell which one broke.
        SCOPED_TRACE(c.form);
        const DokListFile file = readDokListFile(c.bytes);
        EXPECT_EQ(dokLines(file), QString::fromUtf8(c.doks));
        EXPECT_TRUE(file.malformed.isEmpty()) << qPrintable(file.malformed.join('|'));
    }
}

TEST(DokListFile, MalformedLinesAreNamedByTheirLineAndLeftOut)
{
    // Below the header stand ten lines, five good and five bad. "ABCDEFGHIJK" has 11 characters,
    // one over the limit of 10, and a lone digit is no DOK either. The second A01 does not replace
    // the first: the earlier line keeps its name, and the message points back to it.
    const DokListFile file = readDokListFile("DOK;Name\nA01;Konstanz\n;no code\nB/1;Slash\nA01;Again\n"
                                             "ABCDEFGHIJK;Too long\nB02;Mannheim\nBOB-WM;Bob\n2;Digit\nC03;X\nC04;Y\n");
    EXPECT_EQ(dokLines(file), "2:A01=Konstanz 7:B02=Mannheim 8:BOB-WM=Bob 10:C03=X 11:C04=Y");
    EXPECT_EQ(file.malformed,
              QStringList({"line 3: no DOK", "line 4: \"B/1\" is no DOK (letters, digits and hyphens, at most 10)",
                           "line 5: DOK A01 again (first on line 2)",
                           "line 6: \"ABCDEFGHIJK\" is no DOK (letters, digits and hyphens, at most 10)",
                           "line 9: \"2\" is no DOK (letters, digits and hyphens, at most 10)"}));
    // Five bad lines of ten are not yet most of them, so the file as a whole is not refused and
    // its good lines are used.
    EXPECT_TRUE(file.refusal.isEmpty());
}

TEST(DokListFile, ANameOfCharactersBeyondTheBmpIsShortenedBetweenCharacters)
{
    const QString letter = QString::fromUcs4(U"\U0001D504");  // two UTF-16 units
    // The 14 letters kept take 28 UTF-16 units and the ellipsis one more, 29 in all; a 15th letter
    // would make 31. A cut counted in units alone could split a surrogate pair and leave half a
    // character at the end.
    const DokListFile file = readDokListFile("A01;" + letter.repeated(40).toUtf8() + "\n");
    // The assertion ends the test here if the list is empty; indexing the first DOK below would
    // otherwise be undefined.
    ASSERT_EQ(file.doks.size(), 1u);
    EXPECT_EQ(file.doks[0].name, letter.repeated(14) + QStringLiteral("…"));
}

TEST(DokListFile, AMalformedCodeOfCharactersBeyondTheBmpIsShownWithoutHalfACharacter)
{
    const QString letter = QString::fromUcs4(U"\U0001D504");
    // A bad code is quoted only in part: of the 25 letters, 50 units long, the message shows 20,
    // which are 40 units, and again ends between two characters.
    const DokListFile file = readDokListFile(letter.repeated(25).toUtf8() + ";Name\n");
    EXPECT_EQ(file.malformed, QStringList("line 1: \"" + letter.repeated(20)
                                          + "\" is no DOK (letters, digits and hyphens, at most 10)"));
}

TEST(DokListFile, ALineLongerThan64KbIsNamedAndLeftOut)
{
    // The second line carries 70 * 1024 = 71680 bytes of name, above the 65536 of 64 KB. The line
    // after it must still be read and keep its number 3, so the long line is skipped up to its
    // line break and no further.
    const DokListFile file = readDokListFile("A01;Konstanz\nB02;" + QByteArray(70 * 1024, 'x') + "\nC03;Stuttgart\n");
    EXPECT_EQ(dokLines(file), "1:A01=Konstanz 3:C03=Stuttgart");
    EXPECT_EQ(file.malformed, QStringList({"line 2: longer than 64 KB, which no line of a DOK list is"}));
}

// Only a regular file of at most 10 MB is read as a DOK list; a pipe nobody
// writes to does not hold the program.
TEST(DokListFile, OnlyARegularFileOfSaneSizeIsRead)
{
    QTemporaryDir folder;
    const QString fifo = QDir(folder.path()).filePath("list.fifo");
    // The later cases need the pipe to exist, so a failure to make it stops the test rather than
    // giving a misleading message about a missing file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = QDir(folder.path()).filePath("huge.csv");
    {
        // The block closes the file before it is read below. Its size is 10485761 bytes, one more
        // than 10 MB, so the check is made right at the limit.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(10 * 1024 * 1024 + 1));  // sparse: no disk taken
    }
    const struct {
        QString path;
        const char* why;
    } cases[] = {
        {"/dev/zero", "it is a device, not a regular file."},
        {fifo, "it is a pipe (FIFO), not a regular file."},
        {folder.path(), "it is a folder."},
        {huge, "it is larger than 10 MB, more than a file of its kind holds."},
    };
    // Reading /dev/zero would not come to an end and a pipe without a writer blocks on opening, so
    // the kind of file has to be found out before its content is touched.
    for (const auto& c : cases) {
        try {
            readDokListFileAt(c.path);
            // Reached only if the read returns without throwing; without this line a path that is
            // accepted by mistake would pass unnoticed.
            ADD_FAILURE() << "read " << qPrintable(c.path);
        } catch (const db::DbError& error) {
            EXPECT_EQ(error.message(), "The file " + c.path + " cannot be read: " + c.why);
        }
    }
}

// GoogleTest builds a new fixture object for each test, so the logbook member starts afresh and no
// test sees the DOKs or QSOs another one wrote.
class DokListUpdate : public ::testing::Test {
protected:
    test::TestLogbook logbook;
    qint64 count(const QString& sql) { return logbook.countRows(sql); }
    QString row(const QString& sql) { return logbook.firstRow(sql); }
};

TEST_F(DokListUpdate, AddsRenamesAndRetiresInOneGoAndTheNewDoksQsosCount)
{
    // Taken before anything is changed; the totals below are expressed as differences from it.
    const qint64 listed = count("SELECT count(*) FROM RUZ");
    // A QSO of a DOK the list does not hold yet (an older import kept it, or a DOK removed by hand).
    logbook.db().exec("INSERT INTO LOG (ruz, call, data, banda, modo, conf, mhz) "
                      "VALUES ('Z99', 'DL1AA', '05/03/2009', '14', 'SSB', 'C', 14)");
    // Every DOK of the shipped list but A02, and three changes.
    QByteArray file = "DOK;Name\n";
    // Writing the table's own names back makes the untouched DOKs count as unchanged. A02 is left
    // out to be retired, and A01 alone gets a different name.
    db::Statement rows = logbook.db().prepare("SELECT RUZ, DESCR FROM RUZ WHERE RUZ <> 'A02' ORDER BY RUZ");
    while (rows.step())
        file += (rows.textAt(0) == "A01" ? QStringLiteral("A01;Konstanz am See")
                                         : rows.textAt(0) + ";" + rows.textAt(1))
                    .toUtf8()
                + "\n";
    // Z99 and DA50 are new to the table. The last line is no DOK and must be skipped without
    // stopping the rest.
    file += "Z99;Neustadt\nDA50;50 Jahre DARC\nbad line!;x\n";

    const DokListPlan plan = planDokListUpdate(logbook.db(), readDokListFile(file));
    EXPECT_EQ(plan.added.size(), 2);
    EXPECT_EQ(plan.renamed.size(), 1);
    EXPECT_EQ(plan.retired.size(), 1);
    // A01 is renamed and A02 retired, which leaves all the listed DOKs but two unchanged. The two
    // added ones were not listed and do not enter this number.
    EXPECT_EQ(plan.unchanged, listed - 2);
    const QString shown = plan.text();
    // Whole lines are compared, not parts of the text, so the indent and the "(special)" mark
    // count too. The file has no column for that mark: DA50 gets it from its code, while Z99 stays
    // a regular DOK.
    for (const char* line : {"To be added: 2", "  Z99 Neustadt", "  DA50 50 Jahre DARC (special)",
                             "Names to be brought up to date: 1", "  A01 Konstanz -> Konstanz am See",
                             "To be noted as no longer issued: 1", "  A02 Bruchsal", "Lines skipped: 1"})
        EXPECT_TRUE(shown.split('\n').contains(QString::fromUtf8(line))) << line << "\n" << qPrintable(shown);
    EXPECT_EQ(count("SELECT count(*) FROM RUZ"), listed);  // planning writes nothing

    EXPECT_EQ(applyDokListUpdate(logbook.db(), plan),
              QStringLiteral("The RUZ list was updated: 2 DOKs added, 1 names brought up to date, 1 DOKs noted as no "
                             "longer issued, 0 issued again; %1 unchanged.")
                  .arg(listed - 2));
    // Two DOKs came in and none went: a retired DOK keeps its row and is only marked, so A02 still
    // counts here.
    EXPECT_EQ(count("SELECT count(*) FROM RUZ"), listed + 2);
    // A regular DOK has a null SPEC; ifnull turns it into "-" so that it can be seen in the row's
    // text.
    EXPECT_EQ(row("SELECT DESCR, ifnull(SPEC, '-') FROM RUZ WHERE RUZ = 'Z99'"), "Neustadt -");
    EXPECT_EQ(row("SELECT DESCR, SPEC FROM RUZ WHERE RUZ = 'DA50'"), "50 Jahre DARC S");
    EXPECT_EQ(row("SELECT DESCR FROM RUZ WHERE RUZ = 'A01'"), "Konstanz am See");
    EXPECT_EQ(row("SELECT DESCR, RETIRED FROM RUZ WHERE RUZ = 'A02'"), "Bruchsal 1");
    // Z99's QSO counts: its cells, the band table and the counters follow it.
    EXPECT_EQ(row("SELECT SSB14, T14, CONF FROM RUZ WHERE RUZ = 'Z99'"), "C C C");
    EXPECT_EQ(count("SELECT count(*) FROM LOG14 WHERE ruz = 'Z99'"), 1);
    EXPECT_EQ(count("SELECT CT14 FROM RIEP"), 1);
    // Compares the derived tables with what the log gives, so a cell the checks above do not look
    // at cannot be wrong unnoticed.
    EXPECT_EQ(derivedDifferences(logbook.db()).count, 0);

    // The same file again changes nothing; a retired DOK named again is issued again.
    EXPECT_TRUE(planDokListUpdate(logbook.db(), readDokListFile(file)).changesNothing());
    const DokListPlan again = planDokListUpdate(logbook.db(), readDokListFile(file + "A02\n"));
    ASSERT_EQ(again.reissued.size(), 1);
    // The added line holds only the code A02. A missing name is no new name, so this is a reissue
    // and not a rename, and "Bruchsal" stays.
    EXPECT_TRUE(again.renamed.isEmpty());
    applyDokListUpdate(logbook.db(), again);
    EXPECT_EQ(row("SELECT DESCR, RETIRED FROM RUZ WHERE RUZ = 'A02'"), "Bruchsal 0");
}

TEST_F(DokListUpdate, AFileWithoutAnyDokChangesNothing)
{
    const QString before = test::allRows(logbook.db(), "SELECT RUZ, DESCR, SPEC FROM RUZ ORDER BY id").join('|');
    // No bytes at all, a header alone and blank lines alone all lead to zero DOKs. Taken
    // literally, such a list would lack all the DOKs of the table and retire them, so the plan has
    // to come out empty instead.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("DOK;Name\n"), QByteArray("\n \n\t\n")}) {
        const DokListPlan plan = planDokListUpdate(logbook.db(), readDokListFile(bytes));
        EXPECT_TRUE(plan.changesNothing());
        EXPECT_TRUE(plan.text().contains("The file holds no DOK; the RUZ list stays as it is."));
        // Applying the empty plan must be harmless too; the comparison after the loop would show a
        // change made by one of the three rounds.
        applyDokListUpdate(logbook.db(), plan);
    }
    EXPECT_EQ(test::allRows(logbook.db(), "SELECT RUZ, DESCR, SPEC FROM RUZ ORDER BY id").join('|'), before);
}

}  // namespace

namespace {

// The DARC's special-DOK list as it comes: Latin-1, ";", no header.
const QByteArray realSpecialLines =
    QString::fromUtf8("01ALT;OV-Feierlichkeit und Öffentlichkeitsarbeit;DK0AI;16.05.04;15.06.04;H56\r\n"
                      "WFFDL;WFF-Aktivitäten in DL;DL0WFF;01.04.10;;S49\r\n"
                      "WCY;World Communication Year 1983;D....W;01.01.83;31.12.83;\r\n")
        .toLatin1();

// A list of that shape and size: codes repeated per callsign, fields
// starting with blanks and tabs, clubs empty, "?" or no DOK, years on both
// sides of 2000.
QByteArray generatedSpecialList(int lines)
{
    QByteArray list;
    for (int i = 0; i < lines; ++i) {
        const int event = i / 2;  // two callsigns an event
        // Event 0 falls in year 61, event 38 in 99 and event 39 in (61 + 39) % 100 = 0, so the
        // two-digit years run past the turn of the century.
        const int year = (61 + event) % 100;
        // The four digits keep the codes apart up to event 9999: event 0 is "ASÄ0000" and event 27
        // is "BSÄ0027". At seven characters they stay within the limit of 10.
        const QString code = QStringLiteral("%1SÄ%2").arg(QChar(u'A' + event % 26)).arg(event, 4, 10, QChar(u'0'));
        const QString club = i % 3 == 0   ? QString()
                             : i % 3 == 1 ? QStringLiteral("?")
                                          : QStringLiteral("F%1").arg(i % 90 + 10);
        list += QStringLiteral("%1;%2Jubiläum %3;\tDL%4X;01.07.%5; %6;%7\r\n")
                    .arg(code, i % 5 == 0 ? QStringLiteral(" ") : QString(), QString::number(event),
                         QString::number(i % 10), QStringLiteral("%1").arg(year, 2, 10, QChar(u'0')),
                         i % 7 == 0 ? QString() : QStringLiteral("31.07.%1").arg(year, 2, 10, QChar(u'0')), club)
                    .toLatin1();
    }
    return list;
}

QString periodLines(const DokListLine& dok)
{
    // An invalid end date means the period has no end and is shown as "open" instead of an empty
    // text.
    QStringList lines;
    for (const DokPeriod& period : dok.periods)
        lines << QStringLiteral("%1 %2-%3")
                     .arg(period.call, period.from.toString(Qt::ISODate),
                          period.to.isValid() ? period.to.toString(Qt::ISODate) : "open");
    return lines.join(", ");
}

TEST(DokListFile, TheSpecialListIsFoundByItsShapeAndItsDatesRead)
{
    // The added line repeats 01ALT. In a regular list that would be a bad line; here it is a
    // second period of the same DOK, which keeps the name from its first line. Year 61 becomes
    // 1961 and year 04 becomes 2004.
    const DokListFile file = readDokListFile(realSpecialLines + "01ALT;OV-Feierlichkeit;DL0ALT;01.07.61;31.07.61;?\n");
    EXPECT_EQ(file.kind, DokListKind::Special);
    EXPECT_TRUE(file.malformed.isEmpty()) << qPrintable(file.malformed.join('|'));
    ASSERT_EQ(file.doks.size(), 3u);
    EXPECT_EQ(file.doks[0].code, "01ALT");
    EXPECT_EQ(file.doks[0].name, QString::fromUtf8("OV-Feierlichkeit und…"));
    EXPECT_EQ(periodLines(file.doks[0]), "DK0AI 2004-05-16-2004-06-15, DL0ALT 1961-07-01-1961-07-31");
    EXPECT_EQ(file.doks[1].name, QString::fromUtf8("WFF-Aktivitäten in DL"));
    EXPECT_EQ(periodLines(file.doks[1]), "DL0WFF 2010-04-01-open");
    EXPECT_EQ(periodLines(file.doks[2]), "D....W 1983-01-01-1983-12-31");
    // The same lines read as a regular list are three DOKs named by their occasion.
    const DokListFile regular = readDokListFile(realSpecialLines, DokListKind::Regular);
    // A kind given by the caller wins over the shape of the lines, which alone would make this a
    // special list.
    EXPECT_EQ(regular.kind, DokListKind::Regular);
    EXPECT_EQ(dokLines(regular), "1:01ALT=OV-Feierlichkeit und… 2:WFFDL=WFF-Aktivitäten in DL "
                                 "3:WCY=World Communication Year 1983");
}

TEST(DokListFile, AGeneratedSpecialListOf6000LinesComesInWhole)
{
    const DokListFile file = readDokListFile(generatedSpecialList(6000));
    EXPECT_EQ(file.kind, DokListKind::Special);
    EXPECT_TRUE(file.malformed.isEmpty()) << qPrintable(file.malformed.mid(0, 3).join('|'));
    ASSERT_EQ(file.doks.size(), 3000u);
    EXPECT_EQ(file.doks[0].code, QString::fromUtf8("ASÄ0000"));
    EXPECT_EQ(file.doks[0].name, QString::fromUtf8("Jubiläum 0"));
    EXPECT_EQ(periodLines(file.doks[0]), "DL0X 1961-07-01-open, DL1X 1961-07-01-1961-07-31");
    EXPECT_EQ(periodLines(file.doks[39]), "DL8X 2000-07-01-2000-07-31, DL9X 2000-07-01-2000-07-31");
}

TEST(DokListFile, AOneCodeALineListPassesOverNoDokAndKeepsSpecialDoks)
{
    const DokListFile file = readDokListFile("A01\nNM\nBOB-WM\nnm\nB02\n" + QString::fromUtf8("500KÄT\n").toLatin1());
    EXPECT_EQ(file.kind, DokListKind::Regular);
    EXPECT_EQ(dokLines(file), QString::fromUtf8("1:A01= 3:BOB-WM= 5:B02= 6:500KÄT="));
    EXPECT_TRUE(file.malformed.isEmpty()) << qPrintable(file.malformed.join('|'));
}

TEST(DokListFile, AFileThatIsNoDokListIsRefusedWithThatReason)
{
    // The length is given because the signature holds zero bytes; without it QByteArray would stop
    // at the first one and lose the rest.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(33);
    for (int i = 0; i < 4096; ++i)
        png += char(random.bounded(256));
    png += "\n2\n";  // a "DOK" by chance
    QByteArray binary;
    for (int i = 0; i < 2048; ++i)
        binary += char(i % 7 == 0 ? '\n' : i % 256);
    for (const auto& [what, bytes] : {std::pair{"a picture", png}, std::pair{"a binary", binary}}) {
        SCOPED_TRACE(what);
        const DokListFile file = readDokListFile(bytes);
        // Lines that happen to look like a DOK are dropped along with the rest: a refused file
        // yields no DOKs at all.
        EXPECT_TRUE(file.doks.empty());
        EXPECT_TRUE(file.refusal.startsWith("Most lines of the file are no DOK (")) << qPrintable(file.refusal);
        EXPECT_TRUE(file.refusal.endsWith("): it is no DOK list, and the RUZ list stays as it is."));
        test::TestLogbook logbook;
        // The refusal has to travel from the file into the plan. A plan that saw only an empty
        // list could not give the user the reason.
        const DokListPlan plan = planDokListUpdate(logbook.db(), file);
        EXPECT_TRUE(plan.changesNothing());
        EXPECT_TRUE(plan.text().startsWith("Most lines of the file are no DOK (")) << qPrintable(plan.text());
    }
}

TEST_F(DokListUpdate, AShortListAsksBeforeRetiringAndSaysItIsMoreThanATenth)
{
    const qint64 listed = count("SELECT count(*) FROM RUZ");
    const DokListPlan plan = planDokListUpdate(logbook.db(), readDokListFile("A01\nA02\nA03\n"));
    // All but the three named DOKs would go. The number to measure against is retirable, here the
    // whole list, and the share is far above the tenth at which the warning starts.
    EXPECT_EQ(plan.retired.size(), listed - 3);
    EXPECT_EQ(plan.retirable, listed);
    EXPECT_TRUE(plan.retiresMany());
    EXPECT_EQ(plan.retireQuestion(),
              QStringLiteral("Warning: %1 of the %2 DOKs this list speaks for would be noted as no longer issued, "
                             "more than a tenth. Is the file the whole list?\nNote %1 DOKs the file lacks as no longer "
                             "issued? Their QSOs stay and keep counting.")
                  .arg(listed - 3)
                  .arg(listed));
    EXPECT_TRUE(plan.text().split('\n').contains(
        QStringLiteral("Warning: %1 of the %2 DOKs this list speaks for would be noted as no longer issued, "
                       "more than a tenth. Is the file the whole list?")
            .arg(listed - 3)
            .arg(listed)))
        << qPrintable(plan.text());
}

TEST_F(DokListUpdate, ARegularListRetiresNeitherSpecialNorAddedDoksAndNamesSurvive)
{
    // An empty result means the DOK was added. DA75 goes in as a special DOK and Z99 as a regular
    // one, neither of them from a list.
    ASSERT_TRUE(addDok(logbook.db(), "DA75", true, "Kassel").isEmpty());
    ASSERT_TRUE(addDok(logbook.db(), "Z99", false, "Neustadt").isEmpty());
    logbook.db().exec("UPDATE RUZ SET DESCR = 'Aachen Jubiläum 1234567890123' WHERE RUZ = 'G01'");
    QByteArray file;
    // The file lacks three DOKs, but only G01 may be retired: DA75 is special, so a regular list
    // does not speak for it, and Z99 was added by hand.
    db::Statement rows = logbook.db().prepare("SELECT RUZ FROM RUZ WHERE RUZ NOT IN ('G01', 'DA75', 'Z99')");
    while (rows.step())
        file += rows.textAt(0).toUtf8() + "\n";
    const DokListPlan plan = planDokListUpdate(logbook.db(), readDokListFile(file));
    ASSERT_EQ(plan.retired.size(), 1);
    EXPECT_EQ(plan.retired[0].code, "G01");
    EXPECT_FALSE(plan.retiresMany());
    applyDokListUpdate(logbook.db(), plan);
    EXPECT_EQ(row("SELECT DESCR, RETIRED FROM RUZ WHERE RUZ = 'G01'"),
              QString::fromUtf8("Aachen Jubiläum 1234567890123 1"));
    EXPECT_EQ(count("SELECT count(*) FROM RUZ WHERE RETIRED = 1"), 1);
    // Named again by a list, it is issued again under its name.
    const DokListPlan again = planDokListUpdate(logbook.db(), readDokListFile(file + "G01\n"));
    EXPECT_EQ(again.reissued.size(), 1);
    applyDokListUpdate(logbook.db(), again);
    EXPECT_EQ(row("SELECT DESCR, RETIRED FROM RUZ WHERE RUZ = 'G01'"),
              QString::fromUtf8("Aachen Jubiläum 1234567890123 0"));
}

TEST_F(DokListUpdate, TheGeneratedSpecialListOf6000LinesComesInOnceAndTheQsosOfItsDoksCount)
{
    const qint64 listed = count("SELECT count(*) FROM RUZ");
    // The QSO is logged before its DOK is listed, so it can start to count only when the update
    // adds the DOK.
    logbook.db().exec(QString::fromUtf8("INSERT INTO LOG (ruz, call, data, banda, modo, conf, mhz) "
                                        "VALUES ('ASÄ0000', 'DL0X', '05/07/1961', '14', 'CW', 'C', 14)"));
    const QByteArray list = generatedSpecialList(6000);
    const DokListPlan plan = planDokListUpdate(logbook.db(), readDokListFile(list));
    EXPECT_EQ(plan.added.size(), 3000);
    // The plan counts the DOKs whose periods change, not the periods: 3000 DOKs with two each make
    // the 6000 rows checked below.
    EXPECT_EQ(plan.periods.size(), 3000);
    EXPECT_TRUE(plan.retired.isEmpty());
    applyDokListUpdate(logbook.db(), plan);
    EXPECT_EQ(count("SELECT count(*) FROM RUZ"), listed + 3000);
    EXPECT_EQ(count("SELECT count(*) FROM RUZ WHERE SPEC = 'S'"), 3000);
    EXPECT_EQ(count("SELECT count(*) FROM PERIODS"), 6000);
    EXPECT_EQ(row(QString::fromUtf8("SELECT CW14, CONF FROM RUZ WHERE RUZ = 'ASÄ0000'")), "C C");
    EXPECT_EQ(derivedDifferences(logbook.db()).count, 0);
    // The counters moved once for all the DOKs added: the new ones not worked, the one worked.
    EXPECT_EQ(scoreDifferences(logbook.db(), tallyLog(logbook.db())), QStringList());
    EXPECT_EQ(count("SELECT conf FROM RIEP"), 1);
    // Of the listed + 3000 DOKs one is confirmed by the QSO above, which leaves listed + 2999.
    EXPECT_EQ(count("SELECT nconf FROM RIEP"), listed + 2999);
    const DokListPlan again = planDokListUpdate(logbook.db(), readDokListFile(list));
    EXPECT_TRUE(again.changesNothing());
    EXPECT_EQ(again.unchanged, 3000);
}

TEST_F(DokListUpdate, ASpecialListAddsSpecialDoksWithTheirPeriodsAndRetiresNoRegularOne)
{
    const qint64 listed = count("SELECT count(*) FROM RUZ");
    const DokListPlan plan = planDokListUpdate(logbook.db(), readDokListFile(realSpecialLines));
    EXPECT_EQ(plan.kind, DokListKind::Special);
    EXPECT_EQ(plan.added.size(), 3);
    // The file names no regular DOK, yet none is retired: a special list speaks for special DOKs
    // only.
    EXPECT_TRUE(plan.retired.isEmpty());
    EXPECT_TRUE(plan.text().startsWith("Special DOKs in the file: 3\n")) << qPrintable(plan.text());
    applyDokListUpdate(logbook.db(), plan);
    EXPECT_EQ(count("SELECT count(*) FROM RUZ"), listed + 3);
    EXPECT_EQ(row("SELECT DESCR, SPEC, RETIRED FROM RUZ WHERE RUZ = 'WFFDL'"),
              QString::fromUtf8("WFF-Aktivitäten in DL S 0"));
    // Ordering by id shows the periods in file order. The open period of WFFDL has a null end,
    // shown here as "-".
    EXPECT_EQ(test::allRows(logbook.db(), "SELECT RUZ, CALL, VALIDFROM, ifnull(VALIDTO, '-') FROM PERIODS ORDER BY id"),
              QStringList({"01ALT DK0AI 2004-05-16 2004-06-15", "WFFDL DL0WFF 2010-04-01 -",
                           "WCY D....W 1983-01-01 1983-12-31"}));
    // The code is found whatever its case, and 1 July 2004 lies after the end of the period, so a
    // notice is due.
    EXPECT_EQ(dokValidityNotice(logbook.db(), "01alt", QDate(2004, 7, 1)),
              QString::fromUtf8("01ALT was valid 16.05.2004–15.06.2004"));
    // The last day still belongs to the period, so no notice comes for it. Further down, A01 has
    // no periods and gets none either.
    EXPECT_EQ(dokValidityNotice(logbook.db(), "01ALT", QDate(2004, 6, 15)), "");
    EXPECT_EQ(dokValidityNotice(logbook.db(), "WFFDL", QDate(2009, 1, 1)), "WFFDL was valid from 01.04.2010");
    EXPECT_EQ(dokValidityNotice(logbook.db(), "A01", QDate(2009, 1, 1)), "");
    EXPECT_TRUE(planDokListUpdate(logbook.db(), readDokListFile(realSpecialLines)).changesNothing());

    // A later special list without WCY retires WCY, and no regular DOK.
    const DokListPlan later = planDokListUpdate(logbook.db(), readDokListFile(realSpecialLines.left(
                                                                  realSpecialLines.lastIndexOf("WCY"))));
    ASSERT_EQ(later.retired.size(), 1);
    EXPECT_EQ(later.retired[0].code, "WCY");
    // One of three special DOKs is missing from the shortened list; the regular ones do not enter
    // the number it is measured against.
    EXPECT_EQ(later.retirable, 3);
}

}  // namespace

namespace {

TEST(MendedDok, OnlyWhenTheMendedDokIsListedAndTheTypedOneIsNot)
{
    const QSet<QString> listed{"A01", "H24", "H04", "H20", "BOB-WM", QString::fromUtf8("500KÄT"), "HO5", "H05"};
    // The lambda refers to the set above, and mendedDok asks it about upper-case codes, so the set
    // holds its codes in upper case.
    const auto isListed = [&](const QString& upper) { return listed.contains(upper); };
    // A code is changed only if the result is listed. "HO5" stays although H05 is listed, because
    // HO5 is listed itself, and "Z-99" keeps its hyphen because Z99 is not. "bob-wm" needs only
    // upper case, so its hyphen is not taken out.
    const struct {
        const char* typed;
        const char* mended;
    } cases[] = {
        {"h24", "H24"},  // upper case
        {"AØ1", "A01"},
        {"aø1", "A01"},  // the slashed zero
        {"h 24", "H24"},
        {"H-24", "H24"},
        {" H - 2 4 ", "H24"},  // blanks and hyphens inside
        {"HO4", "H04"},
        {"H2O", "H20"},
        {"h-o4", "H04"},  // the letter O for a zero
        {"HO5", "HO5"},  // listed as typed: left alone
        {"BOB-WM", "BOB-WM"},
        {"bob-wm", "BOB-WM"},
        {"500KÄT", "500KÄT"},  // real special DOKs stay
        {"X99", "X99"},
        {"Z-99", "Z-99"},
        {"HOO", "HOO"},  // nothing listed to mend into
        {"J-01", "J-01"},  // no district J
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(mendedDok(QString::fromUtf8(c.typed), isListed), QString::fromUtf8(c.mended));
    }
}

}  // namespace
