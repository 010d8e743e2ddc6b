// The printed application: which band goes on which page, the fields of the
// cover, and the PDF as a reader sees it (pdftotext, pdfinfo).

#include "report/applicationforms.h"
#include "report/applicationprintout.h"
#include "testlogbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ruz;
using namespace ruz::report;

namespace {

// Builds award applications in memory, lays them out as a report and checks the result in three
// ways: which bands stand on each page, where the named texts are placed in millimetres, and which
// words the PDF tools read back from the written file. The helpers make an application of a given
// length, condense a layout to one line per page and pick texts by field name. The last fixture
// fills the logbook tables by hand and follows the data from there through reading the entries to
// the finished PDF. The date is fixed, so printed dates can be compared.
const QString today = QStringLiteral("5/03/2009");

// Calls count up with the row while the DOKs start over after F99: row index 30 gives DL30ABC and
// F30, index 100 gives DL100ABC and F00. With qsos at 0 the list stays empty.
Application application(bool withCover, int qsos, const QList<CoverRow>& cover = {})
{
    Application a;
    a.award = *awardFromKey("14", 300);
    a.kind = endorsement;
    a.classLine = QStringLiteral("DLD_300_100");
    a.applicant = {"DL9XYZ", "ANNA", "MEIER", "HAUPTSTRASSE 1", "34117", "KASSEL", "HE", "GERMANY", "anna@example.org"};
    a.withCover = withCover;
    a.cover = cover;
    for (int i = 0; i < qsos; ++i)
        a.qsos.append({QStringLiteral("DL%1ABC").arg(i), QStringLiteral("F%1").arg(i % 100, 2, 10, QLatin1Char('0')),
                       "01/02/2010", "SSB", "14", "Park"});
    return a;
}

// "page band band ..." for every page, details counted.
QStringList pagesOf(const Report& report)
{
    // Relies on the layout giving its placements page by page, since a new line starts whenever
    // the page number changes.
    QStringList pages;
    int rows = 0;
    int page = 0;
    QString line;
    // Finishes the page collected so far. Page 0 means that none has begun, so the first call adds
    // nothing. The row count goes to the end of the line, after the footer's name, wherever the
    // rows stood.
    const auto flush = [&] {
        if (page > 0)
            pages << line + (rows > 0 ? QStringLiteral(" %1xDBand1").arg(rows) : QString());
    };
    for (const Report::Placement& p : report.layout()) {
        if (p.page != page) {
            flush();
            page = p.page;
            line = QString::number(page) + ':';
            rows = 0;
        }
        // A placement with a row index is a QSO row and is only counted; the other bands are
        // written out by name in their order.
        if (p.row >= 0)
            ++rows;
        else
            line += ' ' + p.band;
    }
    // No further page follows to trigger this for the last one, which would otherwise be missing.
    flush();
    return pages;
}

// The pattern must match the whole name and respects case, so "call" finds neither "signaturecall"
// nor the "CALL" column. Matches keep the report's order, so index 0 is the first one placed.
QList<PlacedText> named(const QList<PlacedText>& texts, const QString& pattern)
{
    QList<PlacedText> found;
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    for (const PlacedText& t : texts)
        if (re.match(t.name).hasMatch())
            found << t;
    return found;
}

// A tool that cannot start, runs too long or fails yields a bracketed message in place of its
// output. Checks for expected words then fail and can show the reason. A check that words are
// absent would pass on that message, so it needs a check for present words beside it.
QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

TEST(PrintoutLayout, PageRulesFollowThePageNumber)
{
    struct Case {
        bool cover;
        int qsos;
        QStringList pages;
    };
    // Page 1 holds 30 rows under head and strip; a page with the strip alone holds 49.
    const Case cases[] = {
        {true, 0, {"1: TitleBand1 PageFooterBand1"}},
        {false, 0, {"1: app app1 PageFooterBand1"}},
        {true,
         31,
         {"1: TitleBand1 PageFooterBand1", "2: app app1 PageFooterBand1 30xDBand1",
          "3: app1 PageFooterBand1 1xDBand1"}},
        {false,
         80,
         {"1: app app1 PageFooterBand1 30xDBand1", "2: app1 PageFooterBand1 49xDBand1",
          "3: app1 PageFooterBand1 1xDBand1"}},
        {false, 30, {"1: app app1 PageFooterBand1 30xDBand1"}},
    };
    for (const Case& c : cases) {
        const Report report = applicationReport(application(c.cover, c.qsos), today);
        EXPECT_EQ(pagesOf(report), c.pages) << c.cover << ' ' << c.qsos;
        EXPECT_EQ(report.pageCount(), c.pages.size());
    }
}

TEST(PrintoutLayout, FooterDateAndPageNumbers)
{
    const QList<PlacedText> texts = applicationReport(application(false, 80), today).texts();
    const QList<PlacedText> pages = named(texts, "page");
    // 80 rows without a cover fill three pages, and each carries one page number.
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i].text, QStringLiteral("Page %1").arg(i + 1));
        EXPECT_EQ(pages[i].page, i + 1);
        EXPECT_NEAR(pages[i].at.x(), 163.0, 1e-9);
        // This comes to 269.9 mm on every page, also on the last one, whose single row leaves most
        // of it empty.
        EXPECT_NEAR(pages[i].at.y(), 277 - 8.2 + 1.1, 1e-9);  // the footer stands at the foot of the page
    }
    for (const PlacedText& date : named(texts, "date"))
        EXPECT_EQ(date.text, today);
    // The rows run on: number 31 is the first row of page 2, right under the strip.
    const QList<PlacedText> numbers = named(texts, "number");
    ASSERT_EQ(numbers.size(), 80);
    EXPECT_EQ(numbers[30].text, "31");
    EXPECT_EQ(numbers[30].page, 2);
    EXPECT_NEAR(numbers[30].at.y(), 8.7 + 0.8, 1e-9);
    EXPECT_EQ(named(texts, "CALL")[0].text, "DL0ABC");
    // The head carries the applicant and the kind.
    EXPECT_EQ(named(texts, "kind")[0].text, endorsement);
    // Without a cover the head begins at the top of page 1, so positions on the page equal the
    // form's own constants.
    EXPECT_NEAR(named(texts, "call")[0].at.x(), head::fieldsLeft, 1e-9);
    EXPECT_NEAR(named(texts, "call")[0].at.y(), head::callTop, 1e-9);
}

TEST(PrintoutLayout, OneMarkPerCoverRowUnderItsClass)
{
    const QList<CoverRow> cover{{"14 MHz", 300, {100, 40, 140}},
                                {"TTY", 100, {0, 120, 120}},
                                {"1.8 MHz", 1000, {0, 1000, 1000}}};
    const QList<PlacedText> texts = applicationReport(application(true, 0, cover), today).texts();
    const QList<PlacedText> marks = named(texts, "DLD_.*");
    ASSERT_EQ(marks.size(), 3);
    struct Expected {
        QString name;
        double x, y;
    };
    const Expected expected[] = {{"DLD_0_300", 50.3, 136.5}, {"DLD_1_100", 36.0, 145.0}, {"DLD_2_1000", 101.6, 152.7}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(marks[i].name, expected[i].name);
        EXPECT_EQ(marks[i].text, "X");
        EXPECT_NEAR(marks[i].at.x(), expected[i].x, 1e-9);
        EXPECT_NEAR(marks[i].at.y(), expected[i].y, 1e-9);
    }
    EXPECT_EQ(named(texts, "QR1")[0].text, "TTY");
    EXPECT_EQ(named(texts, "QR2")[0].text, "1.8 MHz");
    EXPECT_TRUE(named(texts, "QR3").isEmpty());  // rows 3 and 4 stay empty
    EXPECT_TRUE(named(texts, "olddok_3").isEmpty());
    EXPECT_EQ(named(texts, "olddok_0")[0].text, "100");
    EXPECT_EQ(named(texts, "newdok_0")[0].text, "40");
    EXPECT_EQ(named(texts, "totdok_0")[0].text, "140");
    EXPECT_EQ(named(texts, "tipo")[0].text, "DLD_300_100");
    const PlacedText call = named(texts, "call")[0];
    EXPECT_EQ(call.text, "DL9XYZ");
    EXPECT_NEAR(call.at.x(), 113.2, 1e-9);
    EXPECT_NEAR(call.at.y(), 68.3, 1e-9);
    EXPECT_EQ(named(texts, "email")[0].text, "anna@example.org");
    EXPECT_EQ(named(texts, "signaturecall")[0].text, "DL9XYZ");
}

// The surname normally starts at 36 mm. A first name that reaches past that point pushes it to the
// right, and a short one leaves it there.
TEST(PrintoutLayout, LongNamesMoveRightInsteadOfOverprinting)
{
    Application a = application(true, 0);
    a.applicant.name = "MAXIMILIANWOLFG";  // 15 letters reach past the surname's place
    const QList<PlacedText> texts = applicationReport(a, today).texts();
    EXPECT_GT(named(texts, "cogn")[0].at.x(), 36.0);
    a.applicant.name = "ANN";
    EXPECT_NEAR(named(applicationReport(a, today).texts(), "cogn")[0].at.x(), 36.0, 1e-9);

    // A QSO's texts stay in their columns: set smaller, cut short where even a small font is too wide.
    Application b = application(false, 1);
    // W is among the widest letters, so these are hard cases for the width. Thirty of them still
    // fit the remarks column in a smaller font, while twenty are too many for the call column,
    // where the text must end in an ellipsis.
    b.qsos[0].remarks = QString(30, 'W');  // the longest remark fits in a smaller font
    b.qsos[0].call = QString(20, 'W');
    const QList<PlacedText> row = applicationReport(b, today).texts();
    EXPECT_EQ(named(row, "LOC")[0].text, QString(30, 'W'));
    EXPECT_TRUE(named(row, "CALL")[0].text.endsWith(QChar(0x2026))) << qPrintable(named(row, "CALL")[0].text);
}

namespace {

// A text's left and right edges, in mm of the printable area.
double rightEdge(const PlacedText& text)
{
    // The position is the text's left edge, so its width is added to get the right one.
    return text.at.x() + text.width;
}

// The first text the forms print with these words.
PlacedText formWords(const QList<PlacedText>& texts, const QString& words)
{
    // Words printed by the form itself have no field name. Asking for an empty name keeps a
    // filled-in text with the same words from being taken for a label.
    for (const PlacedText& t : texts)
        if (t.name.isEmpty() && t.text == words)
            return t;
    ADD_FAILURE() << "no form words " << qPrintable(words);
    return {};
}

}  // namespace

TEST(PrintoutFit, EveryHeadFieldStaysOnItsLineWhateverTheApplicantWrote)
{
    struct Case {
        const char* what;
        Applicant applicant;
    };
    const Case cases[] = {
        {"ordinary", {"DL9XYZ", "ANNA", "MEIER", "HAUPTSTRASSE 1", "34117", "KASSEL", "HE", "GERMANY", "a@b.de"}},
        {"longest texts the user data take",
         {"DL2023WWFF/PM", "MAXIMILIANWOLFG", "SCHMIDT-RATHENBERGER",
          "AN DER ALTEN KOENIGLICHEN STAATSDOMAENE 1234 HINTERHAUS LINK", "D-12345X",
          "GARMISCH-PARTENKIRCHEN IM WERDENFELSER LAND BAYERN", "BY", "FEDERAL REPUBLIC OF GERMANY", "a@b.de"}},
        {"long country, short rest", {"DL1A", "AL", "LI", "A 1", "1", "X", "", "FEDERAL REPUBLIC OF GERMANY", ""}},
    };
    for (const Case& c : cases) {
        Application a = application(false, 1);
        a.applicant = c.applicant;
        const QList<PlacedText> texts = applicationReport(a, today).texts();
        for (const char* field : {"nome", "cogn", "call", "indir", "zip", "citta", "stato", "date"}) {
            const QList<PlacedText> placed = named(texts, field);
            ASSERT_FALSE(placed.isEmpty()) << c.what << ' ' << field;
            for (const PlacedText& t : placed) {
                if (t.text.isEmpty() || t.band != "app")  // the footer has a date too
                    continue;
                EXPECT_GE(t.at.x(), head::fieldsLeft - 1e-6) << c.what << ' ' << field;
                EXPECT_LE(rightEdge(t), head::linesEnd + 1e-6)  // the line ends before the frame and the page edge
                    << c.what << ' ' << field << " '" << qPrintable(t.text) << "' ends at " << rightEdge(t);
                EXPECT_GE(t.points, legiblePoints) << c.what << ' ' << field;
            }
        }
        // Name and surname share their line without overprinting.
        const PlacedText name = named(texts, "nome")[0], surname = named(texts, "cogn")[0];
        EXPECT_EQ(name.at.y(), surname.at.y());
        EXPECT_GT(surname.at.x(), rightEdge(name)) << c.what;
        // Every address line has a line of its own, below the one before.
        const QList<PlacedText> address = named(texts, "indir");
        EXPECT_LE(address.size(), 2) << c.what;
        EXPECT_LT(address.last().at.y(), named(texts, "citta")[0].at.y()) << c.what;
        EXPECT_LT(named(texts, "citta")[0].at.y(), named(texts, "stato")[0].at.y()) << c.what;
        // The labels keep clear of the texts on their lines.
        EXPECT_LT(rightEdge(formWords(texts, "Address")) + 1.0, address[0].at.x()) << c.what;
        EXPECT_LT(rightEdge(formWords(texts, "Name")) + 1.0, name.at.x()) << c.what;
    }
    // The country is printed whole, the long address on two lines with nothing lost.
    Application a = application(false, 1);
    a.applicant = cases[1].applicant;
    const QList<PlacedText> texts = applicationReport(a, today).texts();
    EXPECT_EQ(named(texts, "stato")[0].text, "FEDERAL REPUBLIC OF GERMANY");
    const QList<PlacedText> address = named(texts, "indir");
    ASSERT_EQ(address.size(), 2);
    EXPECT_EQ(address[0].text + ' ' + address[1].text, cases[1].applicant.address);
    EXPECT_EQ(named(texts, "call")[0].text, "DL2023WWFF/PM");
}

// With 1200 rows the numbers reach four digits. The calls repeat in threes by row index, so index
// 999 is printed as number 1000 beside DL2023WWFF/P, a long number and a long call in one row.
TEST(PrintoutFit, FourDigitNumbersAndLongCallsStayInTheirColumnsAtALegibleSize)
{
    Application a = application(false, 1200);
    const QStringList calls{"DL2023WWFF/P", "DA0WWFF2023/P", "W1AW"};
    for (int i = 0; i < a.qsos.size(); ++i)
        a.qsos[i].call = calls[i % calls.size()];
    const QList<PlacedText> texts = applicationReport(a, today).texts();
    const QList<PlacedText> numbers = named(texts, "number");
    const QList<PlacedText> callTexts = named(texts, "CALL");
    ASSERT_EQ(numbers.size(), 1200);
    ASSERT_EQ(callTexts.size(), 1200);
    const double ruleWidth = 0.2;
    // The indexes lie where the numbers gain a digit: 98 and 99 print as 99 and 100, 998 and 999
    // as 999 and 1000.
    for (int row : {0, 98, 99, 998, 999, 1157, 1199}) {
        const PlacedText& number = numbers[row];
        EXPECT_EQ(number.text, QString::number(row + 1));
        // The column runs from the strip's left edge to the first rule. The rule's width is added
        // on one side and taken off on the other, so that the text does not touch the lines
        // themselves.
        EXPECT_GE(number.at.x(), columnStripLeft + ruleWidth) << row;
        EXPECT_LE(rightEdge(number), qsoColumnRules[0] - ruleWidth) << row;  // clear of the rule
        EXPECT_GE(number.points, legiblePoints) << row;
        const PlacedText& call = callTexts[row];
        EXPECT_EQ(call.text, calls[row % calls.size()]) << row;  // whole, not cut short
        EXPECT_GE(call.at.x(), qsoColumnRules[0] + ruleWidth) << row;
        EXPECT_LE(rightEdge(call), qsoColumnRules[1] - ruleWidth) << row;
        EXPECT_GE(call.points, legiblePoints) << row;
    }
    // Every text of a row stays inside the strip, and so inside the page.
    for (const PlacedText& t : texts) {
        // Only the QSO rows are held to the strip here; head and footer have limits of their own.
        if (t.band == "DBand1") {
            EXPECT_LE(rightEdge(t), columnStripRight) << qPrintable(t.name);
        }
    }
}

// A band application lists each QSO's own mode: the usual band-only modes
// stay whole in the mode column at a legible size.
TEST(PrintoutFit, BandOnlyModesStayWholeInTheModeColumn)
{
    Application a = application(false, 6);
    const QStringList modes{"FT8", "FT4", "SSTV", "JT65B", "OLIVIA", "DSTAR"};
    for (int i = 0; i < a.qsos.size(); ++i)
        a.qsos[i].mode = modes[i];
    const QList<PlacedText> texts = named(applicationReport(a, today).texts(), "MODO");
    ASSERT_EQ(texts.size(), modes.size());
    for (int row = 0; row < modes.size(); ++row) {
        EXPECT_EQ(texts[row].text, modes[row]);
        EXPECT_GE(texts[row].at.x(), qsoColumnRules[3]) << row;
        EXPECT_LE(rightEdge(texts[row]), qsoColumnRules[4]) << row;
        EXPECT_GE(texts[row].points, legiblePoints) << row;
    }
}

// A band's award line says "Band:" with the frequency in MHz, a mode's says "Mode:" with its name.
// Each key is tried with and without a cover, because the line belongs to the head of the list and
// moves with it.
TEST(PrintoutHead, EveryApplicationNamesItsAwardOnItsFirstPage)
{
    struct Case {
        QString key;
        int awardClass;
        QString kind;
        QString awardLine;
    };
    const Case cases[] = {
        {"14", 300, newApplication, "Class: DLD 300    Band: 14 MHz"},
        {"3.5", 1000, endorsement, "Class: DLD 1000    Band: 3.5 MHz"},
        {"TTY", 100, endorsement, "Class: DLD 100    Mode: TTY"},
    };
    for (const Case& c : cases) {
        for (const bool withCover : {true, false}) {
            Application a = application(withCover, 3);
            a.award = *awardFromKey(c.key, c.awardClass);
            a.kind = c.kind;
            const QList<PlacedText> texts = applicationReport(a, today).texts();
            // The cover takes page 1, so the list and its head then begin on page 2. The cover has
            // no award field of its own, which is why exactly one is expected either way.
            const int firstListPage = withCover ? 2 : 1;
            const QList<PlacedText> award = named(texts, "award");
            ASSERT_EQ(award.size(), 1) << qPrintable(c.awardLine);
            EXPECT_EQ(award[0].text, c.awardLine);
            EXPECT_EQ(award[0].page, firstListPage);
            EXPECT_EQ(named(texts, "kind")[0].text, c.kind);
            for (const PlacedText& t : texts)
                EXPECT_FALSE(t.text.contains("cover page")) << qPrintable(t.text);
        }
    }
}

// An unset address places no text at all. The one set here has four filled lines for three places:
// the blank line is dropped, and the third and fourth are joined by a comma as "12345 Town,
// Germany".
TEST(PrintoutHead, TheAwardManagersAddressFillsItsLinesOrLeavesThemBlank)
{
    Application a = application(false, 1);
    EXPECT_TRUE(named(applicationReport(a, today).texts(), "manager").isEmpty());

    a.awardManager = "Award Manager Name\n\nSome Street 1\n12345 Town\nGermany";
    const QList<PlacedText> manager = named(applicationReport(a, today).texts(), "manager");
    ASSERT_EQ(manager.size(), 3);  // three lines on the form: the last takes the rest
    EXPECT_EQ(manager[0].text, "Award Manager Name");
    EXPECT_EQ(manager[1].text, "Some Street 1");
    EXPECT_EQ(manager[2].text, "12345 Town, Germany");
    for (const PlacedText& line : manager) {
        // The address has to stay in the left part of the head, between its own margin and the
        // divider.
        EXPECT_GE(line.at.x(), head::leftFieldsLeft - 1e-6);
        EXPECT_LE(rightEdge(line), head::divider);
    }
    EXPECT_LT(manager[0].at.y(), manager[1].at.y());
    EXPECT_LT(manager[1].at.y(), manager[2].at.y());
}

TEST(PrintoutCover, TheScoreIsTheTotalOfTheAwardsAppliedFor)
{
    const QList<CoverRow> cover{{"14 MHz", 300, {100, 40, 140}}, {"TTY", 100, {0, 120, 120}}};
    const QList<PlacedText> texts = applicationReport(application(true, 0, cover), today).texts();
    const QList<PlacedText> score = named(texts, "score");
    ASSERT_EQ(score.size(), 1);
    EXPECT_EQ(score[0].text, "260");
    EXPECT_EQ(score[0].at.y(), named(texts, "tipo")[0].at.y());  // on the line of the awards applied for
    EXPECT_GT(score[0].at.x(), rightEdge(formWords(texts, "Score:")));
    EXPECT_TRUE(
        named(applicationReport(application(false, 3), today).texts(), "score").isEmpty());  // no cover, no score
}

// The first application takes a cover and two list pages for its 31 rows, the second a single page
// without rows, so the file has four pages. The second must start on a fresh page with its own
// head and numbering.
TEST(PrintoutPdf, ApplicationsFollowEachOtherInOneFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("applications.pdf");
    const QList<CoverRow> cover{{"14 MHz", 300, {100, 40, 140}}, {"SSB", 100, {0, 120, 120}}};
    Application second = application(false, 0);
    second.award = *awardFromKey("SSB", 100);
    const QString failure = writeApplicationsPdf({application(true, 31, cover), second}, today, path);
    // An empty text means success; otherwise the returned text says what went wrong.
    ASSERT_EQ(failure, "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"applications.pdf"});  // no scratch file left

    // The line break in the pattern makes the number end there, so a file of 40 pages would not
    // match.
    EXPECT_TRUE(runTool("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+4\\n")));
    const QString page1 = runTool("pdftotext", {"-f", "1", "-l", "1", path, "-"});
    EXPECT_TRUE(page1.contains("Application for DLD Award")) << qPrintable(page1);
    EXPECT_TRUE(page1.contains("DL9XYZ"));
    EXPECT_TRUE(page1.contains("DLD_300_100"));
    EXPECT_TRUE(page1.contains("Printed on"));
    EXPECT_TRUE(page1.contains("Page 1"));
    const QString page2 = runTool("pdftotext", {"-f", "2", "-l", "2", path, "-"});
    EXPECT_TRUE(page2.contains("Award Application")) << qPrintable(page2);
    EXPECT_TRUE(page2.contains("REMARKS"));
    EXPECT_TRUE(page2.contains("DL0ABC"));
    EXPECT_TRUE(page2.contains("Page 2"));
    const QString page3 = runTool("pdftotext", {"-f", "3", "-l", "3", path, "-"});
    EXPECT_FALSE(page3.contains("Award Application"));  // the strip alone
    EXPECT_TRUE(page3.contains("REMARKS"));
    // DL30ABC is the 31st QSO, the first one that no longer fits under the head on page 2.
    EXPECT_TRUE(page3.contains("DL30ABC"));
    const QString page4 = runTool("pdftotext", {"-f", "4", "-l", "4", path, "-"});
    EXPECT_TRUE(page4.contains("Award Application")) << qPrintable(page4);  // the second begins with the head
    EXPECT_TRUE(page4.contains("Page 1"));  // and counts its own pages
    EXPECT_FALSE(page4.contains("Application for DLD Award"));
}

// A logbook as the logbook keeps it after these QSOs: every band or mode
// table holds one row per DOK worked there, its counting QSO (the highest
// letter, the first in LOG's order among equals), and the RUZ rows hold the
// highest letter in each column. Written here row by row, as it must look.
class ApplicationFromTheLogbook : public ::testing::Test {
protected:
    ruz::test::TestLogbook logbook;

    void SetUp() override
    {
        struct Qso {
            const char *ruz, *spec, *band, *mode, *call, *letter;
        };
        const Qso qsos[] = {
            {"A01", nullptr, "14", "SSB", "DL1AAA", "A"},
            {"A02", nullptr, "14", "CW", "DL1AAB", "A"},
            {"A02", nullptr, "14", "SSB", "DL1AAC", "C"},
            {"B01", nullptr, "14", "SSB", "DL2BBA", "C"},
            {"B02", nullptr, "14", "SSB", "DL2FIRST", "*"},  // unconfirmed first,
            {"B02", nullptr, "14", "CW", "DL2LATER", "C"},  // confirmed later
            {"C01", nullptr, "14", "SSB", "DL3CCA", "*"},  // never confirmed
            {"C01", nullptr, "14", "CW", "DL3CCB", "*"},
            {"C02", nullptr, "14", "SSB", "DL3CCC", "C"},
            {"C02", nullptr, "14", "SSB", "DL3CCD", "C"},
            {"50DARC", "S", "14", "SSB", "DA0EVT", "C"},  // a special DOK
            {"D01", nullptr, "21", "SSB", "DL4DDD", "C"},
        };
        for (const Qso& q : qsos) {
            db::Statement insert = logbook.db().prepare(
                "INSERT INTO LOG (ruz, spec, call, loc, data, banda, modo, conf, mhz) "
                "VALUES (?, ?, ?, 'Somewhere', '01/02/2010', ?, ?, ?, ?)");
            insert.bindText(1, q.ruz).bindText(2, q.spec ? QString(q.spec) : QString()).bindText(3, q.call);
            insert.bindText(4, q.band).bindText(5, q.mode).bindText(6, q.letter).bindInt(7, QString(q.band).toInt());
            insert.run();
        }
        // The counting QSO of each DOK in each table, by its call.
        const std::pair<const char*, QStringList> tables[] = {
            {"LOG14", {"DL1AAA", "DL1AAB", "DL2BBA", "DL2LATER", "DL3CCA", "DL3CCC", "DA0EVT"}},
            {"LOG21", {"DL4DDD"}},
            {"LOGSSB", {"DL1AAA", "DL1AAC", "DL2BBA", "DL2FIRST", "DL3CCA", "DL3CCC", "DA0EVT", "DL4DDD"}},
            {"LOGCW", {"DL1AAB", "DL2LATER", "DL3CCB"}},
        };
        for (const auto& [table, calls] : tables) {
            logbook.db().exec(QStringLiteral("DELETE FROM %1").arg(table));  // the placeholder
            for (const QString& call : calls) {
                db::Statement copy = logbook.db().prepare(
                    QStringLiteral("INSERT INTO %1 (call, data, banda, modo, ruz, spec, loc, conf, num) "
                                   "SELECT call, data, banda, modo, ruz, spec, loc, conf, id FROM LOG WHERE call = ?")
                        .arg(table));
                copy.bindText(1, call).run();
            }
        }
        logbook.db().exec("INSERT INTO RUZ (RUZ, DESCR, SPEC) VALUES ('50DARC', 'Jubilee', 'S')");
        const std::pair<const char*, const char*> statuses[] = {
            {"A01", "SSB14 = 'A', T14 = 'A', SSB = 'A', CONF = 'C'"},
            {"A02", "SSB14 = 'C', CW14 = 'A', T14 = 'A', SSB = 'C', CW = 'A', CONF = 'C'"},
            {"B01", "SSB14 = 'C', T14 = 'C', SSB = 'C', CONF = 'C'"},
            {"B02", "SSB14 = '*', CW14 = 'C', T14 = 'C', SSB = '*', CW = 'C', CONF = 'C'"},
            {"C01", "SSB14 = '*', CW14 = '*', T14 = '*', SSB = '*', CW = '*', CONF = '*'"},
            {"C02", "SSB14 = 'C', T14 = 'C', SSB = 'C', CONF = 'C'"},
            {"50DARC", "SSB14 = 'C', T14 = 'C', SSB = 'C', CONF = 'C'"},
            {"D01", "SSB21 = 'C', T21 = 'C', SSB = 'C', CONF = 'C'"},
        };
        for (const auto& [ruz, columns] : statuses)
            logbook.db().exec(QStringLiteral("UPDATE RUZ SET %1 WHERE RUZ = '%2'").arg(columns, ruz));
        // Counters of an older refresh, out of step with the tables.
        logbook.db().exec("UPDATE RIEP SET CT14 = 295, AT14 = 26, CSSB = 12, ASSB = 0");
        logbook.db().exec("UPDATE INFO SET CALL = 'DL9XYZ'");
    }

    // The words of the PDF's pages first to last, laid out as printed.
    static QString pdfText(const QString& path, int first, int last)
    {
        return runTool("pdftotext", {"-layout", "-f", QString::number(first), "-l", QString::number(last), path, "-"});
    }
    // "number call RUZ" of every QSO row in a page's text.
    static QStringList listedRows(const QString& text)
    {
        QStringList rows;
        const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+(\\S+)\\s+(\\S+)\\s+01/02/2010\\b"),
                                     QRegularExpression::MultilineOption);
        for (auto match = row.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            rows << found.captured(1) + ' ' + found.captured(2) + ' ' + found.captured(3);
        }
        return rows;
    }
    // "previously newly total" of the cover row whose Band cell is `label`.
    static QString coverCounts(const QString& text, const QString& label)
    {
        const QRegularExpression row(QRegularExpression::escape(label)
                                     + QStringLiteral("\\s+X\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)"));
        const auto found = row.match(text);
        if (!found.hasMatch())
            return QStringLiteral("(no row for %1)").arg(label);
        return found.captured(1) + ' ' + found.captured(2) + ' ' + found.captured(3);
    }
};

TEST_F(ApplicationFromTheLogbook, ListsTheConfirmedDoksAndCountsTheSameRowsOnTheCover)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("applications.pdf");
    const QStringList entries{"DLD_100 , 14 mhz - New Application", "DLD_100 , SSB mod - Endorsement"};
    ASSERT_EQ(writeApplicationsPdf(readApplications(logbook.db(), entries), today, path), "");
    ASSERT_TRUE(runTool("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+3\\n")));

    // Cover: previously = the "A" rows, newly = the "C" rows listed, total their sum.
    const QString cover = pdfText(path, 1, 1);
    // A01 and A02 have an A in LOG14, which makes 2; B01, B02, C02 and 50DARC have a C, which
    // makes 4; C01 with "*" counts in neither. The counters put into RIEP differ from this, so
    // using them for the cover would show here.
    EXPECT_EQ(coverCounts(cover, "14 MHz"), "2 4 6") << qPrintable(cover);
    // In LOGSSB only A01 has an A. A02, B01, C02, D01 and 50DARC have a C, and B02 and C01 are
    // unconfirmed there, giving 1 + 5 = 6.
    EXPECT_EQ(coverCounts(cover, "SSB"), "1 5 6") << qPrintable(cover);

    // 14 MHz: B02 with its confirmed QSO; A01, A02 accredited; C01 unconfirmed; the special DOK last.
    const QString band = pdfText(path, 2, 2);
    // The four rows are the same ones the cover counts as new, and the numbering starts at 1 for
    // each application.
    EXPECT_EQ(listedRows(band), (QStringList{"1 DL2BBA B01", "2 DL2LATER B02", "3 DL3CCC C02", "4 DA0EVT 50DARC"}))
        << qPrintable(band);
    // SSB: A02 is confirmed here though accredited on 14 MHz; B02's only SSB QSO is unconfirmed.
    const QString mode = pdfText(path, 3, 3);
    EXPECT_EQ(listedRows(mode),
              (QStringList{"1 DL1AAC A02", "2 DL2BBA B01", "3 DL3CCC C02", "4 DL4DDD D01", "5 DA0EVT 50DARC"}))
        << qPrintable(mode);
}

// The parent folder does not exist, so the file cannot be created. The failure must come back as a
// text naming the full path, with nothing left under that name.
TEST(PrintoutPdf, AFolderThatCannotBeWrittenLeavesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("missing/applications.pdf");
    const QString failure = writeApplicationsPdf({application(false, 3)}, today, path);
    EXPECT_TRUE(failure.startsWith("The file " + path + " cannot be written")) << qPrintable(failure);
    EXPECT_FALSE(QFile::exists(path));
}
