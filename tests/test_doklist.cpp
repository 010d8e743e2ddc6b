#include "derivedrule.h"
#include "doklist.h"
#include "db/dberror.h"
#include "testlogbook.h"

#include <QDir>
#include <QFile>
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
        SCOPED_TRACE(c.form);
        const DokListFile file = readDokListFile(c.bytes);
        EXPECT_EQ(dokLines(file), QString::fromUtf8(c.doks));
        EXPECT_TRUE(file.malformed.isEmpty()) << qPrintable(file.malformed.join('|'));
    }
}

TEST(DokListFile, MalformedLinesAreNamedByTheirLineAndLeftOut)
{
    const DokListFile file = readDokListFile("DOK;Name\nA01;Konstanz\n;no code\nB-1;Hyphen\nA01;Again\n"
                                             "ABCDEFGHIJK;Too long\nB02;Mannheim\n");
    EXPECT_EQ(dokLines(file), "2:A01=Konstanz 7:B02=Mannheim");
    EXPECT_EQ(file.malformed,
              QStringList({"line 3: no DOK", "line 4: \"B-1\" is no DOK (letters and digits, at most 10)",
                           "line 5: DOK A01 again (first on line 2)",
                           "line 6: \"ABCDEFGHIJK\" is no DOK (letters and digits, at most 10)"}));
}

TEST(DokListFile, ANameOfCharactersBeyondTheBmpIsShortenedBetweenCharacters)
{
    const QString letter = QString::fromUcs4(U"\U0001D504");  // two UTF-16 units
    const DokListFile file = readDokListFile("A01;" + letter.repeated(40).toUtf8() + "\n");
    ASSERT_EQ(file.doks.size(), 1u);
    EXPECT_EQ(file.doks[0].name, letter.repeated(14) + QStringLiteral("…"));
}

TEST(DokListFile, AMalformedCodeOfCharactersBeyondTheBmpIsShownWithoutHalfACharacter)
{
    const QString letter = QString::fromUcs4(U"\U0001D504");
    const DokListFile file = readDokListFile(letter.repeated(25).toUtf8() + ";Name\n");
    EXPECT_EQ(file.malformed,
              QStringList("line 1: \"" + letter.repeated(20) + "\" is no DOK (letters and digits, at most 10)"));
}

TEST(DokListFile, ALineLongerThan64KbIsNamedAndLeftOut)
{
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
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = QDir(folder.path()).filePath("huge.csv");
    {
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
    for (const auto& c : cases) {
        try {
            readDokListFileAt(c.path);
            ADD_FAILURE() << "read " << qPrintable(c.path);
        } catch (const db::DbError& error) {
            EXPECT_EQ(error.message(), "The file " + c.path + " cannot be read: " + c.why);
        }
    }
}

class DokListUpdate : public ::testing::Test {
protected:
    test::TestLogbook logbook;
    qint64 count(const QString& sql) { return logbook.countRows(sql); }
    QString row(const QString& sql) { return logbook.firstRow(sql); }
};

TEST_F(DokListUpdate, AddsRenamesAndRetiresInOneGoAndTheNewDoksQsosCount)
{
    const qint64 listed = count("SELECT count(*) FROM RUZ");
    // A QSO of a DOK the list does not hold yet (an older import kept it, or a DOK removed by hand).
    logbook.db().exec("INSERT INTO LOG (ruz, call, data, banda, modo, conf, mhz) "
                      "VALUES ('Z99', 'DL1AA', '05/03/2009', '14', 'SSB', 'C', 14)");
    // Every DOK of the shipped list but A02, and three changes.
    QByteArray file = "DOK;Name\n";
    db::Statement rows = logbook.db().prepare("SELECT RUZ, DESCR FROM RUZ WHERE RUZ <> 'A02' ORDER BY RUZ");
    while (rows.step())
        file += (rows.textAt(0) == "A01" ? QStringLiteral("A01;Konstanz am See")
                                         : rows.textAt(0) + ";" + rows.textAt(1))
                    .toUtf8()
                + "\n";
    file += "Z99;Neustadt\nDA50;50 Jahre DARC\nbad line!;x\n";

    const DokListPlan plan = planDokListUpdate(logbook.db(), readDokListFile(file));
    EXPECT_EQ(plan.added.size(), 2);
    EXPECT_EQ(plan.renamed.size(), 1);
    EXPECT_EQ(plan.retired.size(), 1);
    EXPECT_EQ(plan.unchanged, listed - 2);
    const QString shown = plan.text();
    for (const char* line :
         {"To be added: 2", "  Z99 Neustadt", "  DA50 50 Jahre DARC (special)", "Names to be brought up to date: 1",
          "  A01 Konstanz -> Konstanz am See", "To be noted as no longer issued: 1",
          "  A02 Bruchsal -> Bruchsal (no longer issued)", "Lines skipped: 1"})
        EXPECT_TRUE(shown.split('\n').contains(QString::fromUtf8(line))) << line << "\n" << qPrintable(shown);
    EXPECT_EQ(count("SELECT count(*) FROM RUZ"), listed);  // planning writes nothing

    EXPECT_EQ(applyDokListUpdate(logbook.db(), plan),
              QStringLiteral("The RUZ list was updated: 2 DOKs added, 1 names brought up to date, 1 DOKs noted as no "
                             "longer issued; %1 unchanged.")
                  .arg(listed - 2));
    EXPECT_EQ(count("SELECT count(*) FROM RUZ"), listed + 2);
    EXPECT_EQ(row("SELECT DESCR, ifnull(SPEC, '-') FROM RUZ WHERE RUZ = 'Z99'"), "Neustadt -");
    EXPECT_EQ(row("SELECT DESCR, SPEC FROM RUZ WHERE RUZ = 'DA50'"), "50 Jahre DARC S");
    EXPECT_EQ(row("SELECT DESCR FROM RUZ WHERE RUZ = 'A01'"), "Konstanz am See");
    EXPECT_EQ(row("SELECT DESCR FROM RUZ WHERE RUZ = 'A02'"), "Bruchsal (no longer issued)");
    // Z99's QSO counts: its cells, the band table and the counters follow it.
    EXPECT_EQ(row("SELECT SSB14, T14, CONF FROM RUZ WHERE RUZ = 'Z99'"), "C C C");
    EXPECT_EQ(count("SELECT count(*) FROM LOG14 WHERE ruz = 'Z99'"), 1);
    EXPECT_EQ(count("SELECT CT14 FROM RIEP"), 1);
    EXPECT_EQ(derivedDifferences(logbook.db()).count, 0);

    // The same file again changes nothing; a retired DOK named again is issued again.
    EXPECT_TRUE(planDokListUpdate(logbook.db(), readDokListFile(file)).changesNothing());
    const DokListPlan again = planDokListUpdate(logbook.db(), readDokListFile(file + "A02\n"));
    ASSERT_EQ(again.renamed.size(), 1);
    EXPECT_EQ(again.renamed[0].name, "Bruchsal");
}

TEST_F(DokListUpdate, AFileWithoutAnyDokChangesNothing)
{
    const QString before = test::allRows(logbook.db(), "SELECT RUZ, DESCR, SPEC FROM RUZ ORDER BY id").join('|');
    for (const QByteArray& bytes : {QByteArray(), QByteArray("DOK;Name\n"), QByteArray("-;-\n!!\n")}) {
        const DokListPlan plan = planDokListUpdate(logbook.db(), readDokListFile(bytes));
        EXPECT_TRUE(plan.changesNothing());
        EXPECT_TRUE(plan.text().contains("The file holds no DOK; the RUZ list stays as it is."));
        applyDokListUpdate(logbook.db(), plan);
    }
    EXPECT_EQ(test::allRows(logbook.db(), "SELECT RUZ, DESCR, SPEC FROM RUZ ORDER BY id").join('|'), before);
}

}  // namespace
