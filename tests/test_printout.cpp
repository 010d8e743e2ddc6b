// The printed application: which band goes on which page, the fields of the
// cover, and the PDF as a reader sees it (pdftotext, pdfinfo).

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

const QString today = QStringLiteral("5/03/2009");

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
    QStringList pages;
    int rows = 0;
    int page = 0;
    QString line;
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
        if (p.row >= 0)
            ++rows;
        else
            line += ' ' + p.band;
    }
    flush();
    return pages;
}

QList<PlacedText> named(const QList<PlacedText>& texts, const QString& pattern)
{
    QList<PlacedText> found;
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    for (const PlacedText& t : texts)
        if (re.match(t.name).hasMatch())
            found << t;
    return found;
}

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
        {true, 31,
         {"1: TitleBand1 PageFooterBand1", "2: app app1 PageFooterBand1 30xDBand1", "3: app1 PageFooterBand1 1xDBand1"}},
        {false, 80,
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
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i].text, QStringLiteral("Page %1").arg(i + 1));
        EXPECT_EQ(pages[i].page, i + 1);
        EXPECT_NEAR(pages[i].at.x(), 163.0, 1e-9);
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
    EXPECT_EQ(named(texts, "Appl")[0].text, endorsement);
    EXPECT_NEAR(named(texts, "call")[0].at.x(), 128.1, 1e-9);
    EXPECT_NEAR(named(texts, "call")[0].at.y(), 54.5, 1e-9);
}

TEST(PrintoutLayout, OneMarkPerCoverRowUnderItsClass)
{
    const QList<CoverRow> cover{{"14 MHz", 300, {100, 40, 140}}, {"TTY", 100, {0, 120, 120}}, {"1.8 MHz", 1000, {0, 1000, 1000}}};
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
    b.qsos[0].remarks = QString(30, 'W');  // the longest remark fits in a smaller font
    b.qsos[0].call = QString(20, 'W');
    const QList<PlacedText> row = applicationReport(b, today).texts();
    EXPECT_EQ(named(row, "LOC")[0].text, QString(30, 'W'));
    EXPECT_TRUE(named(row, "CALL")[0].text.endsWith(QChar(0x2026))) << qPrintable(named(row, "CALL")[0].text);
}

TEST(PrintoutPdf, ApplicationsFollowEachOtherInOneFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("applications.pdf");
    const QList<CoverRow> cover{{"14 MHz", 300, {100, 40, 140}}, {"SSB", 100, {0, 120, 120}}};
    Application second = application(false, 0);
    second.award = *awardFromKey("SSB", 100);
    const QString failure = writeApplicationsPdf({application(true, 31, cover), second}, today, path);
    ASSERT_EQ(failure, "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"applications.pdf"});  // no scratch file left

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
    EXPECT_TRUE(page3.contains("DL30ABC"));
    const QString page4 = runTool("pdftotext", {"-f", "4", "-l", "4", path, "-"});
    EXPECT_TRUE(page4.contains("Award Application")) << qPrintable(page4);  // the second begins with the head
    EXPECT_TRUE(page4.contains("Page 1"));  // and counts its own pages
    EXPECT_FALSE(page4.contains("Application for DLD Award"));
}

TEST(PrintoutPdf, AFolderThatCannotBeWrittenLeavesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("missing/applications.pdf");
    const QString failure = writeApplicationsPdf({application(false, 3)}, today, path);
    EXPECT_TRUE(failure.startsWith("The file " + path + " cannot be written")) << qPrintable(failure);
    EXPECT_FALSE(QFile::exists(path));
}
