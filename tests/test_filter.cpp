/*
 * Checks how a filter text typed by the user becomes an SQL condition with bound values, and how
 * unreadable texts are refused. Some tests compare the generated SQL and the error messages word
 * for word. Others run the conditions on a small logbook: filters at the size limits must work in
 * a TableDataset, and rewritten conditions must find the same rows as the text run as plain SQL.
 * Most are tables of cases, with SCOPED_TRACE naming the case that failed.
 */
#include "db/filter.h"
#include "db/tabledataset.h"
#include "schema.h"
#include "testlogbook.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

using namespace ruz;
using ruz::db::compileFilter;
using ruz::db::DbError;
using ruz::db::TableDataset;
using ruz::test::TestLogbook;

namespace {

// The error a filter text on LOG gives; a failure of the test when it is accepted.
std::optional<DbError> refusalOf(const QString& text)
{
    // Catches DbError alone; an exception of another type leaves the function and fails the test
    // by itself.
    try {
        compileFilter(text, *findTable("LOG"));
    } catch (const DbError& error) {
        return error;
    }
    // Reached when nothing was thrown. The empty result lets a caller skip its checks on the error
    // and go on with the next case.
    ADD_FAILURE() << "accepted";
    return std::nullopt;
}

}  // namespace

TEST(Filter, TextsBecomeConditionsWithBoundValues)
{
    const TableDef& log = *findTable("LOG");
    struct Case {
        const char *text, *sql;
        // In the order of the question marks in sql, which can differ from the order in the text
        // once a shared comparison has moved to the front.
        QVariantList values;
    };
    // Text compares without regard to case, numbers without a collation, and null and '' both turn
    // into IS NULL. In ruz='A01' or (ruz='A01' and modo='CW') the shared part is all of the first
    // alternative, so nothing remains to be asked and the condition shrinks to ruz alone, with one
    // value.
    const Case cases[] = {
        {"", "", {}},
        {"   ", "", {}},
        {"ruz='A01'", "\"ruz\" = ? COLLATE NOCASE", {"A01"}},
        {"RUZ='A01' and banda='14'", "\"ruz\" = ? COLLATE NOCASE AND \"banda\" = ? COLLATE NOCASE", {"A01", "14"}},
        {"ruz<>'*'", "\"ruz\" <> ? COLLATE NOCASE", {"*"}},
        {"spec=null", "\"spec\" IS NULL", {}},
        {"spec<>NULL", "\"spec\" IS NOT NULL", {}},
        {"spec=''", "\"spec\" IS NULL", {}},
        {"mhz>=14 and mhz<144", "\"mhz\" >= ? AND \"mhz\" < ?", {14, 144}},
        {"(ruz='A01' or ruz='B02') and conf='C'",
         "(\"ruz\" = ? COLLATE NOCASE OR \"ruz\" = ? COLLATE NOCASE) AND \"conf\" = ? COLLATE NOCASE",
         {"A01", "B02", "C"}},
        {"ruz='O''Brien'", "\"ruz\" = ? COLLATE NOCASE", {"O'Brien"}},
        // What all alternatives share is taken out, so that an index serves it.
        {"(ruz='A01' and banda='14') or (ruz='A01' and modo='SSB')",
         "\"ruz\" = ? COLLATE NOCASE AND (\"banda\" = ? COLLATE NOCASE OR \"modo\" = ? COLLATE NOCASE)",
         {"A01", "14", "SSB"}},
        {"(ruz='A01' and banda='14') or (ruz='B02' and banda='14')",
         "\"banda\" = ? COLLATE NOCASE AND (\"ruz\" = ? COLLATE NOCASE OR \"ruz\" = ? COLLATE NOCASE)",
         {"14", "A01", "B02"}},
        {"(ruz='A01' and banda='14') or (ruz='B02' and modo='CW')",
         "\"ruz\" = ? COLLATE NOCASE AND \"banda\" = ? COLLATE NOCASE OR \"ruz\" = ? COLLATE NOCASE AND \"modo\" = ? COLLATE NOCASE",
         {"A01", "14", "B02", "CW"}},
        {"ruz='A01' or (ruz='A01' and modo='CW')", "\"ruz\" = ? COLLATE NOCASE", {"A01"}},
        {"mhz=14 or (mhz>7 and (conf='C' or conf='A'))",
         "\"mhz\" = ? OR \"mhz\" > ? AND (\"conf\" = ? COLLATE NOCASE OR \"conf\" = ? COLLATE NOCASE)",
         {14, 7, "C", "A"}},
        {"id>0", "\"id\" > ?", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const db::SqlCondition condition = compileFilter(c.text, log);
        EXPECT_EQ(condition.sql, c.sql);
        // ASSERT, because the loop below indexes both lists by the expected size.
        ASSERT_EQ(condition.values.size(), c.values.size());
        // Compared as strings, so a number matches whichever numeric type the compiler chose for
        // it.
        for (int i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(condition.values[i].toString(), c.values[i].toString());
    }
}

TEST(Filter, MalformedTextsAndUnknownColumnsAreErrorsWithMessages)
{
    struct Case {
        const char* text;
        DbError::Kind kind;
    };
    // BadFilter stands for a text that cannot be read, UnknownColumn for a comparison that reads
    // well but names something LOG does not have. Null goes with = and <>, as the cases above
    // show, but not with <.
    const Case cases[] = {
        {"ruz='A01", DbError::Kind::BadFilter},
        {"ruz=", DbError::Kind::BadFilter},
        {"ruz 'A01'", DbError::Kind::BadFilter},
        {"='A01'", DbError::Kind::BadFilter},
        {"ruz='A01' and", DbError::Kind::BadFilter},
        {"(ruz='A01'", DbError::Kind::BadFilter},
        {"ruz='A01')", DbError::Kind::BadFilter},
        {"ruz='A01'; DROP TABLE LOG", DbError::Kind::BadFilter},
        {"ruz='A01' -- comment", DbError::Kind::BadFilter},
        {"ruz<null", DbError::Kind::BadFilter},
        {"ruz=A01", DbError::Kind::BadFilter},
        {"dok='A01'", DbError::Kind::UnknownColumn},
        {"ruz='A01' or sqlite_master='x'", DbError::Kind::UnknownColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (const auto error = refusalOf(c.text)) {
            EXPECT_EQ(error->kind(), c.kind);
            // The message must quote the whole text, so that users can find their mistake in it.
            EXPECT_TRUE(error->message().contains(c.text)) << qPrintable(error->message());
        }
    }
}

TEST(Filter, NumbersItCannotReadAndDeepNestingAreErrors)
{
    const TableDef& log = *findTable("LOG");
    // 12000 levels would exhaust the stack of a parser that recursed without a limit, so the
    // refusal has to come while the text is being read.
    const QString deep = QString(12000, '(') + "mhz=14" + QString(12000, ')');
    struct Case {
        QString text, reason;
    };
    // The long numbers have 20 digits, while the largest signed 64-bit value, 9223372036854775807,
    // has 19. The digits of other scripts count as digits for QChar::isDigit, yet here they must
    // be refused, even after an ASCII digit.
    const Case cases[] = {
        {"mhz=99999999999999999999", "the number 99999999999999999999 is too large"},
        {"mhz>-99999999999999999999", "the number -99999999999999999999 is too large"},
        {QString::fromUtf8("mhz=\u0661\u0664"), "is not understood"},  // Arabic-Indic 14
        {QString::fromUtf8("mhz=1\u0664"), "is not understood"},
        {QString::fromUtf8("mhz=\uff11\uff14"), "is not understood"},  // full-width 14
        {deep, "parentheses nest more than 10 deep"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, since the nested case is over 24000 long. The error output below
        // is cut for the same reason, from the right, where the reason stands.
        SCOPED_TRACE(c.text.left(40).toStdString());
        if (const auto error = refusalOf(c.text)) {
            EXPECT_EQ(error->kind(), DbError::Kind::BadFilter);
            EXPECT_TRUE(error->message().contains(c.reason)) << qPrintable(error->message().right(200));
        }
    }
    // Nesting up to the limit is read.
    EXPECT_EQ(compileFilter(QString(10, '(') + "mhz=14" + QString(10, ')'), log).values, QVariantList{14});
}

// A filter that is accepted runs: SQLite refuses an expression more than 1000
// deep, more than 999 values, and more groups than its parser's stack holds.
// Filters of a thousand comparisons and groups nested 36 deep were accepted and
// then failed in the dataset's query, after the dataset had taken them.
TEST(Filter, FiltersAtTheLimitsRunInADatasetAndBeyondThemAreRefused)
{
    TestLogbook logbook;
    logbook.addQso("A01", "14", "CW", "DL1ABC");
    TableDataset log("LOG");
    log.setDatabase(&logbook.db());
    log.setFiltered(true);
    log.open();

    // Joins count comparisons in all: first, then the pattern filled with 1 to count - 1. For 200
    // that is first and 199 more.
    const auto chain = [](const QString& first, int count, const char* comparison, const char* glue) {
        QStringList comparisons{first};
        for (int i = 1; i < count; ++i)
            comparisons << QString(comparison).arg(i);
        return comparisons.join(glue);
    };
    // The groups that fill SQLite's parser stack fastest: "a OR b AND (...)".
    const auto nested = [](int depth) {
        // Two levels give call='X1' or call='DL1ABC' and (call='X0' or call='DL1ABC' and
        // (call='DL1ABC')). The QSO matches at any depth, and ten levels hold 21 comparisons, so
        // the depth limit is met long before the one of 200.
        QString text = "call='DL1ABC'";
        for (int i = 0; i < depth; ++i)
            text = QStringLiteral("call='X%1' or call='DL1ABC' and (%2)").arg(i).arg(text);
        return text;
    };
    struct Case {
        const char* shape;
        QString allowed, refused, reason;
    };
    // In each pair the refused text is one step beyond the allowed one, 201 against 200 or 11
    // against 10, which pins the limit exactly. The allowed texts all let the single QSO through.
    const Case cases[] = {
        {"and", chain("call='DL1ABC'", 200, "call<>'X%1'", " and "),
         chain("call='DL1ABC'", 201, "call<>'X%1'", " and "), "more than 200 comparisons"},
        {"or", chain("call='DL1ABC'", 200, "mhz=%1", " or "), chain("call='DL1ABC'", 201, "mhz=%1", " or "),
         "more than 200 comparisons"},
        {"nested", nested(10), nested(11), "parentheses nest more than 10 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        log.setFilterText(c.allowed);
        EXPECT_EQ(log.count(), 1);
        // locate() has to work under the largest filter too, as count() does above.
        EXPECT_TRUE(log.locate("call", {"DL1ABC"}));
        try {
            log.setFilterText(c.refused);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbError::Kind::BadFilter);
            EXPECT_TRUE(error.message().contains(c.reason)) << qPrintable(error.message().right(100));
        }
        EXPECT_EQ(log.filterText(), c.allowed);  // the dataset keeps the filter it had
        // The refused text must not leave the dataset closed or empty: it still finds its row
        // under the old filter.
        EXPECT_EQ(log.count(), 1);
    }
}

TEST(Filter, PlaceholdersTypedIntoTheTextStayInTheMessage)
{
    struct Case {
        const char *text, *message;
    };
    // A message put together with chained QString::arg calls would fill in a %1 the user typed.
    // Positions count from 1: "ruz='%1%2' and" has 14 characters, so the missing name is reported
    // at 15. In x%1='A' the name ends before the percent sign, and x is looked up first.
    const Case cases[] = {
        {"ruz='%1%2' and", "The filter \"ruz='%1%2' and\" cannot be read: a column name is missing at character 15."},
        {"call='%3' or ruz=", "The filter \"call='%3' or ruz=\" cannot be read: a value is missing at character 18."},
        {"%1", "The filter \"%1\" cannot be read: the character \"%\" is not understood at character 1."},
        {"ruz='%1' and x%1='A'",
         "The filter \"ruz='%1' and x%1='A'\" names the column x, which table LOG does not have."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (const auto error = refusalOf(c.text)) {
            EXPECT_EQ(error->message(), c.message);
        }
    }
}

namespace {

// The ids of the LOG rows a condition lets through, in id order.
QList<qint64> matchingIds(db::Database& database, const QString& where, const QVariantList& values = {})
{
    // An empty condition drops the WHERE clause and gives every row. The fixed order lets two
    // results be compared as lists.
    db::Statement select = database.prepare("SELECT id FROM LOG" + (where.isEmpty() ? QString() : " WHERE " + where)
                                            + " ORDER BY id");
    // SQLite numbers its parameters from 1, the list from 0.
    for (int i = 0; i < values.size(); ++i)
        select.bind(i + 1, values[i]);
    QList<qint64> ids;
    while (select.step())
        ids << select.intAt(0);
    return ids;
}

// A filter text read as SQL as it stands: its forms are SQL already, but for
// the empty value, which the logbook stores as NULL. The columns' own
// collation ignores letter case as the filter does.
QString plainTranslation(QString text)
{
    // For example, conf<>'' becomes conf IS NOT NULL. Without this, SQL would compare with NULL,
    // which is true for no row.
    text.replace(QRegularExpression("<>\\s*(null|'')", QRegularExpression::CaseInsensitiveOption), " IS NOT NULL");
    text.replace(QRegularExpression("=\\s*(null|'')", QRegularExpression::CaseInsensitiveOption), " IS NULL");
    return text;
}

}  // namespace

TEST(Filter, RewrittenConditionsLetThroughTheRowsOfThePlainText)
{
    test::TestLogbook logbook;
    struct Qso {
        const char *ruz, *band, *mode, *conf;
    };
    // The rows mix what the filters tell apart: A01 in both cases, one band with several modes,
    // bands on both sides of 14 and an empty conf.
    const Qso qsos[] = {
        {"A01", "14", "SSB", "C"}, {"a01", "7", "CW", "A"},   {"A01", "7", "SSB", "*"}, {"B02", "14", "CW", "C"},
        {"B02", "14", "SSB", "C"}, {"C03", "144", "FM", "A"}, {"C03", "1.8", "CW", ""}, {"D04", "14", "RTTY", "C"},
    };
    for (const Qso& qso : qsos)
        logbook.addQso(qso.ruz, qso.band, qso.mode, "DL1ABC", qso.conf);
    // Gives spec a value on the two C03 rows, so that the filters on spec have something to find
    // and something to leave out.
    logbook.db().exec("UPDATE LOG SET spec = 'S' WHERE ruz = 'C03'");
    ASSERT_EQ(matchingIds(logbook.db(), "").size(), 8);

    // Most of these share a comparison between alternatives, the case the compiler rewrites. The
    // first one finds two rows, A01 on 14 and a01 in CW, and holds back A01 on 7 in SSB.
    const char* filters[] = {
        "(ruz='A01' and banda='14') or (ruz='A01' and modo='CW')",
        "(ruz='A01' and banda='7') or (ruz='B02' and banda='7')",
        "(ruz='a01' and banda='7' and conf='A') or (ruz='A01' and conf='A')",
        "(ruz='B02' and modo='SSB') or ruz='B02'",
        "ruz='B02' or (ruz='B02' and modo='SSB')",
        "(banda='14' and (modo='CW' or modo='SSB')) or (banda='14' and conf='C')",
        "(ruz='A01' and banda='14') or (ruz='B02' and modo='CW') or (ruz='A01' and modo='CW')",
        "((ruz='C03' and spec=null) or (ruz='C03' and spec<>null)) and conf<>''",
        "(mhz>=14 and conf='C') or (mhz>=14 and ruz<'C')",
        "(ruz='A01' and ruz='A01') or (ruz='A01' and modo='FM')",
        "(conf='' or conf='*') and (modo='CW' or modo='SSB')",
        "(spec=null and mhz<14) or (spec=null and mhz>14) or spec='s'",
        "((ruz='A01' and banda='7') or (ruz='A01' and banda='14')) or (ruz='D04' and banda='14')",
        "ruz>'A01' and ruz<'D04' and (modo='CW' or (banda='14' and modo='SSB'))",
    };
    for (const char* filter : filters) {
        SCOPED_TRACE(filter);
        const db::SqlCondition condition = compileFilter(filter, *findTable("LOG"));
        // The reference: SQLite evaluates the text nearly as typed, with no factoring. A rewrite
        // that changed the meaning would give other ids.
        const QList<qint64> plain = matchingIds(logbook.db(), plainTranslation(filter));
        EXPECT_EQ(matchingIds(logbook.db(), condition.sql, condition.values), plain);
        // A filter that finds nothing, or all eight rows, could agree with a wrong rewrite by
        // chance. New cases have to keep to both bounds.
        EXPECT_FALSE(plain.isEmpty());  // every case lets something through
        EXPECT_LT(plain.size(), 8);  // and holds something back
    }
}
