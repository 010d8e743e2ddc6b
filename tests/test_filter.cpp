#include "db/filter.h"
#include "schema.h"

#include <gtest/gtest.h>

using namespace ruz;
using ruz::db::compileFilter;
using ruz::db::DbError;

TEST(Filter, TextsBecomeConditionsWithBoundValues)
{
    const TableDef& log = *findTable("LOG");
    struct Case {
        const char *text, *sql;
        QVariantList values;
    };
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
         "\"banda\" = ? COLLATE NOCASE AND (\"ruz\" = ? COLLATE NOCASE OR \"ruz\" = ? COLLATE NOCASE)", {"14", "A01", "B02"}},
        {"(ruz='A01' and banda='14') or (ruz='B02' and modo='CW')",
         "\"ruz\" = ? COLLATE NOCASE AND \"banda\" = ? COLLATE NOCASE OR \"ruz\" = ? COLLATE NOCASE AND \"modo\" = ? COLLATE NOCASE",
         {"A01", "14", "B02", "CW"}},
        {"ruz='A01' or (ruz='A01' and modo='CW')", "\"ruz\" = ? COLLATE NOCASE", {"A01"}},
        {"mhz=14 or (mhz>7 and (conf='C' or conf='A'))",
         "\"mhz\" = ? OR \"mhz\" > ? AND (\"conf\" = ? COLLATE NOCASE OR \"conf\" = ? COLLATE NOCASE)", {14, 7, "C", "A"}},
        {"id>0", "\"id\" > ?", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const db::SqlCondition condition = compileFilter(c.text, log);
        EXPECT_EQ(condition.sql, c.sql);
        ASSERT_EQ(condition.values.size(), c.values.size());
        for (int i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(condition.values[i].toString(), c.values[i].toString());
    }
}

TEST(Filter, MalformedTextsAndUnknownColumnsAreErrorsWithMessages)
{
    const TableDef& log = *findTable("LOG");
    struct Case {
        const char* text;
        DbError::Kind kind;
    };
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
        try {
            compileFilter(c.text, log);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_TRUE(error.message().contains(c.text)) << qPrintable(error.message());
        }
    }
}
