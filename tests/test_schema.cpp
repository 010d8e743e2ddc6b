/*
 * Pins down the table layout of the logbook, the contents of a fresh one, and what happens to
 * logbooks of older schema versions when they are opened. The upgrade tests share one path: take a
 * fresh TestLogbook, turn it into an older version, close it, call upgradeLogbook on its path,
 * reopen it, then check version, schema and rows. The database is closed before the upgrade
 * because that call works on the file by its path. storesRuz and storesMode probe the text rules
 * by inserting, so every accepted probe stays in LOG as a row that later checks in the same test
 * will see.
 */
#include "bandtables.h"
#include "earlierversions.h"
#include "freshlogbook.h"
#include "logbookcheck.h"
#include "logbookfiles.h"
#include "qsostore.h"
#include "refresh.h"
#include "settings.h"
#include "schema.h"
#include "syncrecorder.h"
#include "testlogbook.h"
#include "vocabulary.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::DbError;
using ruz::test::rewriteTableDefinitions;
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

// Turns a fresh logbook into one as version 1 wrote it: lengths limited,
// control characters let through.
void makeVersionOne(db::Database& database)
{
    test::makeVersionFive(database);  // the columns of versions 1 to 4
    // Matches one whole constraint, from the space before CONSTRAINT to the bracket that closes
    // its CHECK. The pattern allows exactly one quoted literal inside the CHECK, so a rule written
    // with several literals would not be removed.
    static const QRegularExpression controlRule(
        " CONSTRAINT \"[^\"]* takes no control characters\" CHECK \\([^']*'[^']*'\\)");
    // All definitions are gathered before any is rewritten, so the query over sqlite_master has
    // run out by the time the schema changes.
    QList<std::pair<QString, QString>> tables;
    db::Statement list = database.prepare(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE '%CONSTRAINT%'");
    while (list.step())
        tables.append({list.textAt(0), list.textAt(1).remove(controlRule)});
    // A failing ASSERT leaves only this helper, and the calling test runs on with a logbook that
    // was not rewritten. The count and the check below it catch a pattern that no longer matches,
    // which remove() would pass over in silence.
    ASSERT_EQ(tables.size(), 22);  // RIEP has no text
    ASSERT_FALSE(tables[0].second.contains("control")) << qPrintable(tables[0].second);
    rewriteTableDefinitions(database, tables, 1);
}

// Binds the text into a new LOG row's ruz; false when the database refuses it.
bool storesRuz(db::Database& database, const QString& text)
{
    try {
        // The text is bound and not written into the SQL, because SQLite reads SQL text only up to
        // the first NUL and the tests store text that begins with one.
        database.prepare("INSERT INTO LOG (ruz) VALUES (?)").bindText(1, text).run();
        return true;
    } catch (const DbError& error) {
        // Only a constraint counts as a refusal. Another kind of error also returns false, but it
        // fails the test, so a broken statement cannot pass for a working rule.
        EXPECT_EQ(error.kind(), DbError::Kind::Constraint);
        return false;
    }
}

}  // namespace

TEST(Schema, RuzColumnsThreeToEightyAreTheStatusColumns)
{
    TestLogbook logbook;
    const QStringList columns = columnsInFile(logbook.db(), "RUZ");
    // 83 is id and RUZ, 78 status columns, then DESCR, SPEC and RETIRED.
    ASSERT_EQ(columns.size(), 83);
    EXPECT_EQ(columns[0], "id");
    EXPECT_EQ(columns[1], "RUZ");
    // mid() counts from 0, so indexes 2 to 79 are positions 3 to 80. Twelve bands to a group put
    // T50 at 2 and SSB50 at 2 + 12 = 14; with five mode groups after the T group the last band
    // column, FM433, is at 2 + 72 - 1 = 73. The five modes without a band follow, then CONF at 79.
    EXPECT_EQ(columns.mid(2, 78), statusColumns());  // positions 3 to 80
    EXPECT_EQ(columns[2], "T50");
    EXPECT_EQ(columns[14], "SSB50");
    EXPECT_EQ(columns[73], "FM433");
    EXPECT_EQ(columns[74], "SSB");
    EXPECT_EQ(columns[79], "CONF");
    EXPECT_EQ(columns[80], "DESCR");
    EXPECT_EQ(columns[81], "SPEC");
    EXPECT_EQ(columns[82], "RETIRED");
}

TEST(Schema, RiepCountersFollowTheStatusColumnsConfirmedFirst)
{
    TestLogbook logbook;
    const QStringList columns = columnsInFile(logbook.db(), "RIEP");
    // Four leading columns, then a C and an A counter for each of 77 status columns. That is one
    // fewer than the 78 in RUZ, because CONF has no such pair.
    ASSERT_EQ(columns.size(), 4 + 154);
    EXPECT_EQ(columns.mid(1, 3).join(' '), "dataagg conf nconf");
    EXPECT_EQ(columns.mid(4, 4).join(' '), "CT50 AT50 CT28 AT28");
    // The twelve T columns take two counters each, so the pair for SSB50 starts at 4 + 24 = 28.
    EXPECT_EQ(columns.mid(4 + 2 * 12, 2).join(' '), "CSSB50 ASSB50");
    EXPECT_EQ(columns.mid(columns.size() - 4).join(' '), "CPSK APSK CFM AFM");
    for (const QString& column : countedStatusColumns()) {
        const qsizetype confirmed = columns.indexOf("C" + column);
        // indexOf gives -1 for a missing column, so this bound catches both a missing counter and
        // one among the four leading columns. It has to be an ASSERT, as the next line uses the
        // index.
        ASSERT_GE(confirmed, 4) << qPrintable(column);
        EXPECT_EQ(columns[confirmed + 1], "A" + column);
    }
}

TEST(Schema, TablesOfTheLogbook)
{
    TestLogbook logbook;
    // The name filter leaves out SQLite's own tables, such as sqlite_sequence, which the
    // FreshLogbook test below does count and so arrives at 25.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'"),
              24);
    const QStringList diplome = columnsInFile(logbook.db(), "Diplome");
    // Two leading columns, twelve bands and five modes.
    ASSERT_EQ(diplome.size(), 19);
    EXPECT_EQ(diplome.mid(2).join(' '), "50 28 24 21 18 14 10 7 3 1 144 433 SSB CW RTTY PSK FM");
    // LOG and the band and mode tables begin with the same eight columns in the same order and
    // differ only in what follows.
    const QString qsoColumns = "id ruz call loc data banda modo conf";
    EXPECT_EQ(columnsInFile(logbook.db(), "LOG").join(' '), qsoColumns + " spec mhz confby");
    for (const QString& table : bandAndModeTables())
        EXPECT_EQ(columnsInFile(logbook.db(), table).join(' '), qsoColumns + " num spec") << qPrintable(table);
    EXPECT_EQ(columnsInFile(logbook.db(), "INFO").join(' '),
              "id CALL NOME COGN INDIR CITTA ZIP PROV stato LOCATOR OM EMAIL sound");
    EXPECT_EQ(columnsInFile(logbook.db(), "DXCC").join(' '), "id coun");
}

TEST(Schema, FreshLogbookContents)
{
    TestLogbook logbook;
    // This check follows the shipped list, while the next fixes its length. A list that lost
    // entries would still match the table here, but fail there.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), qint64(shippedDokList().size()));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), 1192);
    // Builds one condition per status column and joins them with AND, so a single row with another
    // value in any of them brings the count below 1192.
    QStringList allStars;
    for (const QString& column : statusColumns())
        allStars << QStringLiteral("\"%1\" = '*'").arg(column);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE " + allStars.join(" AND ")), 1192);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE SPEC IS NOT NULL OR DESCR IS NULL"), 0);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM INFO WHERE CALL IS NULL AND sound = 1"), 1);
    // RIEP starts with a single row of totals: no date yet, and counters at zero, of which a few
    // stand for the rest.
    EXPECT_EQ(logbook.countRows(
                  "SELECT count(*) FROM RIEP WHERE dataagg IS NULL AND conf = 0 AND CT14 = 0 AND AFM = 0"),
              1);
    // Ten rows, whose lowest and highest class are checked on the next line.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM Diplome WHERE \"50\" = '*' AND \"433\" = '*' AND FM = '*'"), 10);
    EXPECT_EQ(logbook.firstRow("SELECT min(class), max(class) FROM Diplome"), "100 1000");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM DXCC"), 340);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM DXCC WHERE coun = 'FEDERAL REPUBLIC OF GERMANY'"), 1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 0);
    for (const QString& table : bandAndModeTables())
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM " + table), 0);
    const LogbookReport report = checkLogbook(logbook.db());
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join('\n'));
    EXPECT_EQ(report.rowCounts.size(), 24u);
}

// Every test starts from a copy of a fresh logbook the build wrote: it holds what
// createFreshLogbook writes now, row for row, and is alone in its folder.
TEST(FreshLogbook, TestsStartFromOneAsWrittenNow)
{
    TestLogbook copy;
    QTemporaryDir folder;
    // Writes a second logbook in a folder of its own and opens it beside the copy, so that both
    // can be read in the same run.
    createFreshLogbook(folder.path(), Settings::defaultPassword);
    const auto fresh = db::Database::open(logbookPath(folder.path()), Settings::defaultPassword);
    const QString schema = "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name";
    EXPECT_EQ(test::allRows(copy.db(), schema), test::allRows(*fresh, schema));
    EXPECT_EQ(copy.db().userVersion(), fresh->userVersion());
    // This list is not filtered, so sqlite_sequence is compared too, and with it the next ids the
    // tables will hand out.
    const QStringList tables = test::allRows(*fresh,
                                             "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    EXPECT_EQ(tables.size(), 25);  // with sqlite_sequence
    for (const QString& table : tables) {
        // Ordering by rowid makes the comparison cover the row numbers' order as well as the
        // values, and keeps it from depending on the order SQLite happens to read in.
        const QString rows = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table);
        EXPECT_EQ(test::allRows(copy.db(), rows), test::allRows(*fresh, rows)) << qPrintable(table);
    }
    // Hidden entries are listed as well, so a journal or temporary file left beside the logbook
    // would fail the test.
    EXPECT_EQ(QDir(copy.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{logbookFileName});
}

TEST(Schema, TheDatabaseEnforcesTextLimitsAndOneRowPerRuz)
{
    TestLogbook logbook;
    struct Case {
        const char* sql;
        DbError::Kind kind;
    };
    // Each statement breaks one rule. ABCDEFGHIJK, for example, has eleven characters, where the
    // ten of ABCDEFGHIJ are accepted further down. The last case needs both inserts, since the
    // second is refused only because the first has stored X1.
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
            // Reached only when exec() did not throw; the trace above names the statement that got
            // through.
            ADD_FAILURE() << "accepted";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), c.kind) << qPrintable(error.message());
        }
    }
    // Text of exactly the limit is accepted; characters count, not bytes.
    logbook.db().exec("INSERT INTO LOG (ruz, loc) VALUES ('ABCDEFGHIJ', 'Überlingen am Bodensee, Südbad')");
    // The place name has 30 characters but takes 32 bytes in UTF-8, as Ü and ü need two each, so a
    // limit in bytes would have refused it. A count of one also shows that the refused inserts
    // left nothing in LOG.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
}

TEST(Schema, SpecialDoksSortAfterOrdinaryOnes)
{
    TestLogbook logbook;
    logbook.db().exec("INSERT INTO RUZ (RUZ, DESCR, SPEC) VALUES ('00DLD', 'Special', 'S')");
    // SQLite sorts NULL before any value, and ordinary DOKs have no SPEC. The row with 'S'
    // therefore comes last, although by its code alone 00DLD would stand near the front.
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
    // The name is used when there is one, otherwise the remarks. Text over 30 characters is cut at
    // the end of a word and gets an ellipsis: the Naturpark name has 34 and becomes 26 plus the
    // mark, and a slash ends a word as a space does. A single long word has no such place, so 29
    // characters are kept and the ellipsis makes 30.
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
        // size() counts UTF-16 units, in which the ellipsis and each umlaut here count as one,
        // though they take more bytes in UTF-8.
        EXPECT_LE(description.size(), 30);
    }
    // The same limits are tried on every shipped DOK, so a new entry with neither name nor remarks
    // fails here under its code.
    for (const DokRecord& dok : shippedDokList()) {
        const QString description = dokDescription(dok);
        EXPECT_FALSE(description.isEmpty()) << qPrintable(dok.code);
        EXPECT_LE(description.size(), 30) << qPrintable(dok.code);
    }
}

TEST(FreshLogbook, ReadsQuotedFieldsAndKeepsDissolvedDoks)
{
    // The first line is a header and gives no record. In the W35 line the outer quotes enclose the
    // field and each doubled quote inside stands for one, so the remarks keep one pair of quotes.
    const auto doks = readDokList("code;name;district;remarks;replaced_by\n"
                                  "W35;MLU Halle;Sachsen-Anhalt;\"\"\"Martin-Luther-Universität\"\"\";\n"
                                  "A49;;Baden;ehem. Enztal - 2001 zu A12;A12\n");
    ASSERT_EQ(doks.size(), 2u);
    EXPECT_EQ(doks[0].remarks, QString::fromUtf8("\"Martin-Luther-Universität\""));
    EXPECT_EQ(doks[1].replacedBy, "A12");
    // A49 has an empty name, so its description comes from the remarks.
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
    // Closed first, so that the bytes read next are the finished file and no open connection
    // changes it during the comparison.
    logbook.closeDatabase();
    const QByteArray before = test::fileBytes(logbook.path());
    EXPECT_THROW(createFreshLogbook(logbook.folder(), "kzr61TW"), DbError);
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
}

TEST(Schema, VersionOneLogbookGetsTheControlCharacterRuleWhenItHoldsNoSuchText)
{
    TestLogbook logbook;
    // The tab in the call is deliberate: the control character rule lets U+0009 through, so this
    // row must neither block the upgrade nor be altered by it.
    logbook.addQso("A01", "14", "SSB", "DL1\tTAB");
    makeVersionOne(logbook.db());
    logbook.closeDatabase();

    EXPECT_TRUE(upgradeLogbook(logbook.path(), Settings::defaultPassword));
    logbook.reopen();
    // The upgrade adds the text rule but does not recompute the status columns and band tables, so
    // it stops at this version, and the check below reports one note about the earlier rule.
    EXPECT_EQ(logbook.db().userVersion(), textRulesVersion);  // its figures are brought up apart
    // SQLite's length() of this text is 0, because it stops at the NUL in front, so a length limit
    // alone would accept all 5001 characters. Only the control character rule can refuse it.
    EXPECT_FALSE(storesRuz(logbook.db(), QString(QChar(0)) + QString(5000, 'x')));
    EXPECT_FALSE(storesRuz(logbook.db(), "A\x02"));
    EXPECT_TRUE(storesRuz(logbook.db(), "B02"));
    EXPECT_EQ(logbook.firstRow("SELECT call FROM LOG ORDER BY id"), "DL1\tTAB");
    const LogbookReport report = checkLogbook(logbook.db());
    EXPECT_TRUE(report.problems.isEmpty()) << qPrintable(report.problems.join('\n'));
    ASSERT_EQ(report.notes.size(), 1);
    EXPECT_TRUE(report.notes[0].startsWith("The logbook's status columns and band and mode tables were computed by an "
                                           "earlier rule"))
        << qPrintable(report.notes[0]);
    logbook.closeDatabase();
    // Comparing bytes and not just the version also shows up a rewrite that would end in the same
    // contents. The result is true although nothing was changed, so true does not mean that an
    // upgrade took place.
    const QByteArray current = test::fileBytes(logbook.path());
    EXPECT_TRUE(upgradeLogbook(logbook.path(), Settings::defaultPassword));  // the current version is left as it is
    EXPECT_EQ(test::fileBytes(logbook.path()), current);
}

TEST(Schema, VersionOneLogbookHoldingRefusedTextStaysAsItIs)
{
    TestLogbook logbook;
    makeVersionOne(logbook.db());
    // Reopened so that the insert meets the version 1 definitions as they stand in the file.
    logbook.reopen();
    // The hole of version 1: SQLite's length() stops at a NUL.
    ASSERT_TRUE(storesRuz(logbook.db(), QString(QChar(0)) + QString(5000, 'x')));
    // Kept for the expected message below, which names the row.
    const qint64 row = logbook.db().lastInsertId();
    logbook.closeDatabase();
    const QByteArray before = test::fileBytes(logbook.path());

    // One row that the new rule would refuse holds back the whole upgrade: the result is false and
    // the file keeps its version and every byte.
    EXPECT_FALSE(upgradeLogbook(logbook.path(), Settings::defaultPassword));
    logbook.reopen();
    EXPECT_EQ(logbook.db().userVersion(), 1);
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
    const LogbookReport report = checkLogbook(logbook.db());
    // The check applies today's rule to the old logbook and names table, row, character code and
    // position, with positions counted from 1.
    EXPECT_EQ(report.problems,
              QStringList{
                  QStringLiteral("Table LOG, row %1: LOG.ruz takes no control characters; the text holds U+0000 "
                                 "at character 1.")
                      .arg(row)});
    ASSERT_EQ(report.notes.size(), 2);
    EXPECT_TRUE(report.notes[0].startsWith("The logbook has schema version 1;")) << qPrintable(report.notes[0]);
}

TEST(FreshLogbook, IsOnDiskBeforeItsRenameAndItsFolderAfter)
{
    QTemporaryDir parent;
    // The events are compared as plain text, so the folder must be written in its resolved form; a
    // temporary directory may be reached through a symbolic link.
    const QString folder = QFileInfo(parent.path()).canonicalFilePath();
    // Has to exist before the logbook is created, so that the calls made during creation are
    // recorded.
    test::SyncRecorder recorder;
    createFreshLogbook(folder, "kzr61TW");
    const QStringList& events = recorder.events();
    const int rename = int(events.indexOf("rename " + folder + "/log.mdb.new " + folder + "/log.mdb"));
    ASSERT_GE(rename, 0) << qPrintable(events.join('\n'));
    // Searches backwards from the rename, so a hit means the new file was synced before it took
    // its final name. Without that order, a crash could leave the final name on a file whose
    // contents never reached the disk.
    EXPECT_GE(events.lastIndexOf("fsync " + folder + "/log.mdb.new", rename), 0) << qPrintable(events.join('\n'));
    // Searches forwards from the rename. The rename is an entry in the folder, and syncing the
    // folder afterwards is what makes it last through a crash. A missing event gives -1 and fails
    // as well.
    EXPECT_GT(events.indexOf("fsync " + folder, rename), rename) << qPrintable(events.join('\n'));
}

TEST(Schema, CurrentLogbookGetsTheIndexesItLacks)
{
    TestLogbook logbook;
    // The version number stays current, so the upgrade can notice the loss only by looking at the
    // indexes themselves.
    logbook.db().exec("DROP INDEX ix_log_call");
    logbook.closeDatabase();
    EXPECT_TRUE(upgradeLogbook(logbook.path(), Settings::defaultPassword));
    logbook.reopen();
    EXPECT_EQ(logbook.firstRow("SELECT sql FROM sqlite_master WHERE name = 'ix_log_call'"),
              "CREATE INDEX ix_log_call ON LOG (call, id)");
}

// An index an earlier version made and today's code reads through no longer
// goes on costing every write: opening the logbook drops it.
TEST(Schema, RetiredIndexesLeaveOnOpen)
{
    TestLogbook logbook;
    logbook.db().exec("CREATE INDEX ix_log_ruz_banda_conf ON LOG (ruz, banda, conf, id)");
    logbook.closeDatabase();
    EXPECT_TRUE(upgradeLogbook(logbook.path(), Settings::defaultPassword));
    logbook.reopen();
    // Indexes that SQLite makes for UNIQUE and PRIMARY KEY have no SQL text and are left out.
    // Comparing the whole list shows both that the retired index is gone and that the five in use
    // remain.
    EXPECT_EQ(test::allRows(logbook.db(), "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'LOG' "
                                          "AND sql IS NOT NULL ORDER BY name"),
              QStringList(
                  {"ix_log_call", "ix_log_ruz", "ix_log_ruz_cell_conf", "ix_log_ruz_mhz", "ix_log_ruz_modo_conf"}));
}

namespace {

// Turns a fresh logbook into one as versions 2 and 3 wrote it: the
// control-character rule built by char() and ||, the version stamped.
void makeEarlierVersion(db::Database& database, int version)
{
    test::makeVersionFive(database);  // the columns of versions 1 to 4
    // Finds the rule in its present form, a single quoted literal with the character class inside.
    static const QRegularExpression literalPattern("NOT GLOB '\\*\\[[^']*\\]\\*'");
    // Builds the same class at run time: 1 to 8, 11, 12, 14 to 31 and 127 to 159. Only the wording
    // of the definition differs, not what it refuses.
    const QString built = "NOT GLOB '*[' || char(1) || '-' || char(8) || char(11) || char(12) || char(14) || '-' "
                          "|| char(31) || char(127) || '-' || char(159) || ']*'";
    QList<std::pair<QString, QString>> tables;
    db::Statement list = database.prepare(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE '%GLOB%'");
    while (list.step())
        tables.append({list.textAt(0), list.textAt(1).replace(literalPattern, built)});
    ASSERT_EQ(tables.size(), 22);
    // replace() leaves the text as it is when the pattern does not match, so this makes sure that
    // the older wording really went in.
    ASSERT_TRUE(tables[0].second.contains("char(159)")) << qPrintable(tables[0].second);
    rewriteTableDefinitions(database, tables, version);
}

}  // namespace

// Versions 2 and 3 get the literal pattern in place when opened, in one
// transaction; 3 becomes current, 2 stays 2 until its derived data are brought up.
TEST(Schema, VersionsTwoAndThreeGetTheLiteralControlCharacterRule)
{
    for (const int version : {derivedRuleVersion, textRulesVersion}) {
        SCOPED_TRACE(version);
        TestLogbook logbook;
        logbook.addQso("A01", "14", "SSB", "DL1\tTAB");
        makeEarlierVersion(logbook.db(), version);
        logbook.reopen();
        ASSERT_FALSE(storesRuz(logbook.db(), "A\x02"));  // the earlier form refuses them too
        logbook.closeDatabase();

        EXPECT_TRUE(upgradeLogbook(logbook.path(), Settings::defaultPassword));
        logbook.reopen();
        // textRulesVersion marks a logbook with the text rules but older figures, so it keeps its
        // number, while derivedRuleVersion needs only the new wording and goes straight to the
        // current version.
        EXPECT_EQ(logbook.db().userVersion(), version == derivedRuleVersion ? logbookSchemaVersion : textRulesVersion);
        EXPECT_EQ(logbook.firstRow("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%char(159)%'"), "0");
        EXPECT_EQ(schemaProblems(logbook.db()), QStringList());
        // Each end of each range of the class, and their neighbours that pass.
        for (const char32_t refused : {1, 8, 11, 12, 14, 31, 127, 0x85, 159})
            EXPECT_FALSE(storesRuz(logbook.db(), "A" + QString::fromUcs4(&refused, 1))) << uint(refused);
        // Tab, line feed and carriage return (9, 10, 13) lie in the gaps between the refused
        // ranges; 32, 126 and 160 lie just outside 14 to 31 and 127 to 159.
        for (const char32_t taken : {9, 10, 13, 32, 126, 160})
            EXPECT_TRUE(storesRuz(logbook.db(), "A" + QString::fromUcs4(&taken, 1))) << uint(taken);
        // The accepted probes have higher ids, so the first row is still the QSO logged before the
        // upgrade, with its tab in place.
        EXPECT_EQ(logbook.firstRow("SELECT call FROM LOG ORDER BY id"), "DL1\tTAB");
    }
}

namespace {

// Binds the text into a new LOG row's modo; false when the database refuses it.
bool storesMode(db::Database& database, const QString& mode)
{
    try {
        // The ruz is a fixed, valid one, so a refusal can only come from the mode.
        database.prepare("INSERT INTO LOG (ruz, modo) VALUES ('A01', ?)").bindText(1, mode).run();
        return true;
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::Constraint);
        return false;
    }
}

}  // namespace

// Version 4 kept modes to four characters; opened now, it takes ADIF's longer
// modes, keeps its rows, and is current, in one step.
TEST(Schema, VersionFourTakesLongModesWhenOpened)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB", "DL1ABC");
    test::makeVersionFour(logbook.db());
    logbook.reopen();
    // Makes sure the old limit is in force before the upgrade; otherwise the long modes accepted
    // later would prove nothing.
    ASSERT_FALSE(storesMode(logbook.db(), "OLIVIA"));
    ASSERT_TRUE(storesMode(logbook.db(), "RTTY"));
    logbook.closeDatabase();

    EXPECT_TRUE(upgradeLogbook(logbook.path(), Settings::defaultPassword));
    logbook.reopen();
    EXPECT_EQ(logbook.db().userVersion(), logbookSchemaVersion);
    EXPECT_EQ(schemaProblems(logbook.db()), QStringList());
    EXPECT_TRUE(storesMode(logbook.db(), "DIGITALVOICE"));
    // The new limit is 20 characters, tried at exactly 20 and at 21.
    EXPECT_TRUE(storesMode(logbook.db(), QString(20, 'M')));
    EXPECT_FALSE(storesMode(logbook.db(), QString(21, 'M')));
    // The inner query fixes the order in which the modes are joined. The result shows that the
    // rows from before the upgrade are kept and that the refused modes left none.
    EXPECT_EQ(logbook.firstRow("SELECT group_concat(modo, ',') FROM (SELECT modo FROM LOG ORDER BY id)"),
              "SSB,RTTY,DIGITALVOICE," + QString(20, 'M'));
    // The band tables hold copies of the mode, so their limit has to be widened along with the one
    // in LOG.
    db::Statement bandTable = logbook.db().prepare("INSERT INTO LOG14 (ruz, modo) VALUES ('A01', 'DIGITALVOICE')");
    EXPECT_NO_THROW(bandTable.run());
    EXPECT_TRUE(checkLogbook(logbook.db()).notes.isEmpty()) << qPrintable(checkLogbook(logbook.db()).notes.join('\n'));
}

// Versions 4 and 5 had no periods of special DOKs and marked DOKs no longer
// issued in their names; opened now, they keep the periods and have the mark
// as the flag, the names without it, in one step that can meet them again.
TEST(Schema, VersionsFourAndFiveGetDokPeriodsAndTheRetiredFlagOutOfTheNames)
{
    for (const int version : {4, 5}) {
        SCOPED_TRACE(version);
        TestLogbook logbook;
        logbook.addQso("A01", "14", "SSB", "DL1ABC");
        if (version == 4)
            test::makeVersionFour(logbook.db());
        else
            test::makeVersionFive(logbook.db());
        // Four places for the mark: after a name, after a shortened name, as the whole name, and
        // in the middle. Only a mark at the end becomes the flag, so A04 keeps its text and is not
        // retired, and A03 is left with no name at all, which the query below shows as '-'.
        logbook.db().exec("UPDATE RUZ SET DESCR = 'Bruchsal (no longer issued)' WHERE RUZ = 'A02';"
                          "UPDATE RUZ SET DESCR = 'Aachen… (no longer issued)' WHERE RUZ = 'G01';"
                          "UPDATE RUZ SET DESCR = '(no longer issued)' WHERE RUZ = 'A03';"
                          "UPDATE RUZ SET DESCR = 'Issued (no longer issued) once' WHERE RUZ = 'A04';"
                          // A01 confirmed on 14 MHz, with the counters an earlier refresh left.
                          "UPDATE RUZ SET T14 = 'C', SSB14 = 'C', SSB = 'C', CONF = 'C' WHERE RUZ = 'A01';"
                          "UPDATE RIEP SET conf = 0, nconf = 0;");
        // Counted before the upgrade, so the totals checked at the end also show that no DOK was
        // lost.
        const qint64 doks = logbook.countRows("SELECT count(*) FROM RUZ");
        logbook.closeDatabase();

        EXPECT_TRUE(upgradeLogbook(logbook.path(), Settings::defaultPassword));
        logbook.reopen();
        EXPECT_EQ(logbook.db().userVersion(), logbookSchemaVersion);
        EXPECT_EQ(schemaProblems(logbook.db()), QStringList());
        EXPECT_EQ(test::allRows(logbook.db(), "SELECT RUZ, ifnull(DESCR, '-'), RETIRED FROM RUZ WHERE RETIRED <> 0 "
                                              "OR RUZ IN ('A01', 'A04') ORDER BY RUZ"),
                  QStringList({"A01 Konstanz 0", "A02 Bruchsal 1", "A03 - 1", "A04 Issued (no longer issued) once 0",
                               QString::fromUtf8("G01 Aachen… 1")}));
        logbook.db().exec("INSERT INTO PERIODS (RUZ, CALL, VALIDFROM, VALIDTO) VALUES ('01ALT', 'DK0AI', "
                          "'2004-05-16', '2004-06-15')");
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM PERIODS"), 1);
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 1);
        // The counters set to zero above have been counted afresh: A01 is the one confirmed DOK,
        // also on 14 MHz, in SSB and in both together, while CW on 14 MHz stays 0. nconf is all
        // the others, those no longer issued included.
        EXPECT_EQ(logbook.firstRow("SELECT conf, nconf, CT14, CSSB14, CSSB, CCW14 FROM RIEP"),
                  QStringLiteral("1 %1 1 1 1 0").arg(doks - 1));
    }
}

// Version 7 keeps how each QSO was confirmed (LOG.confby, last in LOG). The
// QSOs of every earlier version get 0, not known, and keep their letters,
// also when the confirmations that count are counted again.
TEST(Schema, EarlierVersionsGetHowEachQsoWasConfirmedAndKeepTheirLetters)
{
    for (const int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        TestLogbook logbook;
        // One QSO with a confirmation letter and one without, so that both can be followed through
        // the upgrade.
        logbook.addQso("A01", "14", "SSB", "DL1ABC", "C");
        logbook.addQso("B02", "7", "CW", "DL2XYZ", "*");
        // The derived tables and scores are brought in line with the two QSOs first, so the final
        // check for problems speaks for the upgrade alone.
        rebuildBandAndModeTables(logbook.db());
        refreshScores(logbook.db());
        // The highest id LOG has handed out. If the upgrade lost it, the ids of deleted QSOs could
        // be given out again.
        const QString before = logbook.firstRow("SELECT seq FROM sqlite_sequence WHERE name = 'LOG'");
        if (version == 4)
            test::makeVersionFour(logbook.db());
        else if (version == 5)
            test::makeVersionFive(logbook.db());
        else
            test::makeVersionSix(logbook.db());
        ASSERT_EQ(logbook.db().userVersion(), version);
        // Checks the aged logbook against the layout of its own version, so that the upgrade
        // really starts from that layout.
        EXPECT_EQ(schemaProblems(logbook.db(), version), QStringList());
        EXPECT_FALSE(columnsInFile(logbook.db(), "LOG").contains("confby"));
        logbook.closeDatabase();

        EXPECT_TRUE(upgradeLogbook(logbook.path(), Settings::defaultPassword));
        logbook.reopen();
        EXPECT_EQ(logbook.db().userVersion(), logbookSchemaVersion);
        EXPECT_EQ(schemaProblems(logbook.db()), QStringList());
        EXPECT_EQ(columnsInFile(logbook.db(), "LOG").last(), "confby");
        EXPECT_EQ(logbook.firstRow("SELECT seq FROM sqlite_sequence WHERE name = 'LOG'"), before);
        EXPECT_EQ(test::allRows(logbook.db(), "SELECT call, conf, confby FROM LOG ORDER BY id"),
                  (QStringList{"DL1ABC C 0", "DL2XYZ * 0"}));
        // Deciding again with lotwQsl changes no letter: a confby of 0 does not say how the QSO
        // was confirmed, so its C stays.
        EXPECT_EQ(decideLettersAgain(logbook.db(), lotwQsl), 0);
        EXPECT_EQ(test::allRows(logbook.db(), "SELECT conf FROM LOG ORDER BY id"), (QStringList{"C", "*"}));
        EXPECT_EQ(checkLogbook(logbook.db()).problems, QStringList());
    }
}

// A logbook whose tables are not ours is left as it is, whatever its version.
TEST(Schema, VersionFourWithForeignTablesIsLeftAsItIs)
{
    TestLogbook logbook;
    test::makeVersionFour(logbook.db());
    // One missing table is enough for the layout to match no version 4 logbook.
    logbook.db().exec("DROP TABLE DXCC");
    logbook.closeDatabase();

    EXPECT_FALSE(upgradeLogbook(logbook.path(), Settings::defaultPassword));
    logbook.reopen();
    EXPECT_EQ(logbook.db().userVersion(), 4);
    // The limit of four characters still holds, so the refused upgrade did not stop halfway with
    // the new rules in place.
    EXPECT_FALSE(storesMode(logbook.db(), "OLIVIA"));
}
