#include "freshlogbook.h"
#include "logbookcheck.h"
#include "schema.h"
#include "testlogbook.h"
#include "vocabulary.h"

#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::DbError;
using ruz::test::TestLogbook;

namespace {

QStringList columnsInFile(db::Database& database, const QString& table)
{
    db::Statement info = database.prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    QStringList names;
    while (info.step())
        names << info.textAt(1);
    return names;
}

}  // namespace

TEST(Schema, RuzColumnsThreeToEightyAreTheStatusColumns)
{
    TestLogbook logbook;
    const QStringList columns = columnsInFile(logbook.db(), "RUZ");
    ASSERT_EQ(columns.size(), 82);
    EXPECT_EQ(columns[0], "id");
    EXPECT_EQ(columns[1], "RUZ");
    EXPECT_EQ(columns.mid(2, 78), statusColumns());  // positions 3 to 80
    EXPECT_EQ(columns[2], "T50");
    EXPECT_EQ(columns[14], "SSB50");
    EXPECT_EQ(columns[73], "FM433");
    EXPECT_EQ(columns[74], "SSB");
    EXPECT_EQ(columns[79], "CONF");
    EXPECT_EQ(columns[80], "DESCR");
    EXPECT_EQ(columns[81], "SPEC");
}

TEST(Schema, RiepCountersFollowTheStatusColumnsConfirmedFirst)
{
    TestLogbook logbook;
    const QStringList columns = columnsInFile(logbook.db(), "RIEP");
    ASSERT_EQ(columns.size(), 4 + 154);
    EXPECT_EQ(columns.mid(1, 3).join(' '), "dataagg conf nconf");
    EXPECT_EQ(columns.mid(4, 4).join(' '), "CT50 AT50 CT28 AT28");
    EXPECT_EQ(columns.mid(4 + 2 * 12, 2).join(' '), "CSSB50 ASSB50");
    EXPECT_EQ(columns.mid(columns.size() - 4).join(' '), "CPSK APSK CFM AFM");
    for (const QString& column : countedStatusColumns()) {
        const qsizetype confirmed = columns.indexOf("C" + column);
        ASSERT_GE(confirmed, 4) << qPrintable(column);
        EXPECT_EQ(columns[confirmed + 1], "A" + column);
    }
}

TEST(Schema, TablesOfTheLogbook)
{
    TestLogbook logbook;
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'"), 23);
    const QStringList diplome = columnsInFile(logbook.db(), "Diplome");
    ASSERT_EQ(diplome.size(), 19);
    EXPECT_EQ(diplome.mid(2).join(' '), "50 28 24 21 18 14 10 7 3 1 144 433 SSB CW RTTY PSK FM");
    const QString qsoColumns = "id ruz call loc data banda modo conf";
    EXPECT_EQ(columnsInFile(logbook.db(), "LOG").join(' '), qsoColumns + " spec mhz");
    for (const QString& table : bandAndModeTables())
        EXPECT_EQ(columnsInFile(logbook.db(), table).join(' '), qsoColumns + " num spec") << qPrintable(table);
    EXPECT_EQ(columnsInFile(logbook.db(), "INFO").join(' '),
              "id CALL NOME COGN INDIR CITTA ZIP PROV stato LOCATOR OM EMAIL sound");
    EXPECT_EQ(columnsInFile(logbook.db(), "DXCC").join(' '), "id coun");
}

TEST(Schema, FreshLogbookContents)
{
    TestLogbook logbook;
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), qint64(shippedDokList().size()));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), 1192);
    QStringList allStars;
    for (const QString& column : statusColumns())
        allStars << QStringLiteral("\"%1\" = '*'").arg(column);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE " + allStars.join(" AND ")), 1192);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE SPEC IS NOT NULL OR DESCR IS NULL"), 0);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM INFO WHERE CALL IS NULL AND sound = 1"), 1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RIEP WHERE dataagg IS NULL AND conf = 0 AND CT14 = 0 AND AFM = 0"), 1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM Diplome WHERE \"50\" = '*' AND \"433\" = '*' AND FM = '*'"), 10);
    EXPECT_EQ(logbook.firstRow("SELECT min(class), max(class) FROM Diplome"), "100 1000");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM DXCC"), 340);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM DXCC WHERE coun = 'FEDERAL REPUBLIC OF GERMANY'"), 1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 0);
    for (const QString& table : bandAndModeTables())
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM " + table), 0);
    const LogbookReport report = checkLogbook(logbook.db());
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join('\n'));
    EXPECT_EQ(report.rowCounts.size(), 23u);
}

TEST(Schema, TheDatabaseEnforcesTextLimitsAndOneRowPerRuz)
{
    TestLogbook logbook;
    struct Case {
        const char* sql;
        DbError::Kind kind;
    };
    const Case refused[] = {
        {"INSERT INTO LOG (ruz) VALUES ('ABCDEFGHIJK')", DbError::Kind::Constraint},
        {"INSERT INTO LOG (banda) VALUES ('1440')", DbError::Kind::Constraint},
        {"INSERT INTO INFO (PROV) VALUES ('ABC')", DbError::Kind::Constraint},
        {"UPDATE RUZ SET T14 = 'CC' WHERE RUZ = 'A01'", DbError::Kind::Constraint},
        {"INSERT INTO RUZ (RUZ) VALUES ('a01')", DbError::Kind::Constraint},  // A01 exists: case does not matter
        {"INSERT INTO LOG14 (ruz) VALUES ('X1'); INSERT INTO LOG14 (ruz) VALUES ('x1')", DbError::Kind::Constraint},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.sql);
        try {
            logbook.db().exec(c.sql);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), c.kind) << qPrintable(error.message());
        }
    }
    // Text of exactly the limit is accepted; characters count, not bytes.
    logbook.db().exec("INSERT INTO LOG (ruz, loc) VALUES ('ABCDEFGHIJ', 'Überlingen am Bodensee, Südbad')");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
}

TEST(Schema, SpecialDoksSortAfterOrdinaryOnes)
{
    TestLogbook logbook;
    logbook.db().exec("INSERT INTO RUZ (RUZ, DESCR, SPEC) VALUES ('00DLD', 'Special', 'S')");
    db::Statement ordered = logbook.db().prepare("SELECT RUZ FROM RUZ ORDER BY SPEC, RUZ");
    QString last;
    while (ordered.step())
        last = ordered.textAt(0);
    EXPECT_EQ(last, "00DLD");
}

TEST(FreshLogbook, DescriptionsFitAndMarkTheirCuts)
{
    struct Case {
        const char *name, *remarks, *description;
    };
    const Case cases[] = {
        {"Konstanz", "", "Konstanz"},
        {"", "aufgelöst (Bodensee)", "aufgelöst (Bodensee)"},
        {"", "ehem. Enztal - 2001 zu A12", "ehem. Enztal - 2001 zu A12"},
        {"Naturpark Mecklenburgische Schweiz", "ehem. Stavenhagen", "Naturpark Mecklenburgische…"},
        {"Oer-Erkenschwick/Recklinghausen", "", "Oer-Erkenschwick…"},
        {"Donaudampfschifffahrtsgesellschaftskapitän", "", "Donaudampfschifffahrtsgesells…"},
    };
    for (const Case& c : cases) {
        const QString description = dokDescription({"X01", c.name, "", c.remarks, ""});
        EXPECT_EQ(description, QString::fromUtf8(c.description));
        EXPECT_LE(description.size(), 30);
    }
    for (const DokRecord& dok : shippedDokList()) {
        const QString description = dokDescription(dok);
        EXPECT_FALSE(description.isEmpty()) << qPrintable(dok.code);
        EXPECT_LE(description.size(), 30) << qPrintable(dok.code);
    }
}

TEST(FreshLogbook, ReadsQuotedFieldsAndKeepsDissolvedDoks)
{
    const auto doks = readDokList("code;name;district;remarks;replaced_by\n"
                                  "W35;MLU Halle;Sachsen-Anhalt;\"\"\"Martin-Luther-Universität\"\"\";\n"
                                  "A49;;Baden;ehem. Enztal - 2001 zu A12;A12\n");
    ASSERT_EQ(doks.size(), 2u);
    EXPECT_EQ(doks[0].remarks, QString::fromUtf8("\"Martin-Luther-Universität\""));
    EXPECT_EQ(doks[1].replacedBy, "A12");
    EXPECT_EQ(dokDescription(doks[1]), "ehem. Enztal - 2001 zu A12");
    bool hasDissolved = false;
    for (const DokRecord& dok : shippedDokList())
        hasDissolved = hasDissolved || dok.code == "A49";
    EXPECT_TRUE(hasDissolved);
}

TEST(FreshLogbook, NeverReplacesAnExistingLogbook)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB");
    logbook.closeDatabase();
    const QByteArray before = test::fileBytes(logbook.path());
    EXPECT_THROW(createFreshLogbook(logbook.folder(), "kzr61TW"), DbError);
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
}
