// The confirmed DOKs over time: the series of a band or a mode on a small
// logbook, written out by hand, and the dates the award classes were reached.

#include "dokprogress.h"
#include "qsostore.h"
#include "testlogbook.h"

#include <gtest/gtest.h>

using namespace ruz;

namespace {

// "2003-02-01:1 2006-06-15:2": the points of a series, date and count.
QString pointsOf(const ProgressSeries& series)
{
    QStringList points;
    for (const ProgressPoint& point : series.points)
        points << QStringLiteral("%1:%2").arg(point.date.toString(Qt::ISODate)).arg(point.doks);
    return points.join(' ');
}

void addDatedQso(test::TestLogbook& logbook, const QString& ruz, const QString& band, const QString& mode,
                 const QString& date, const QString& conf)
{
    db::Statement insert = logbook.db().prepare(
        "INSERT INTO LOG (ruz, call, loc, data, banda, modo, conf, mhz) VALUES (?, 'DL1AA', 'Q', ?, ?, ?, ?, 0)");
    insert.bindText(1, ruz).bindText(2, date).bindText(3, band).bindText(4, mode).bindText(5, conf).run();
}

TEST(DokProgress, EachDokCountsOnceFromItsEarliestConfirmedQsoThere)
{
    test::TestLogbook logbook;
    QsoStore store(logbook.db());
    store.append({"DL1AA", "A01", "14", "SSB", "10", "05", "2005", ""}, "C");
    store.append({"DL1AA", "A01", "14", "CW", "01", "02", "2003", ""}, "C");  // earlier, stored later
    store.append({"DL2BB", "A02", "14", "SSB", "01", "02", "2003", ""}, "*");  // worked, not confirmed
    store.append({"DL2BB", "A02", "14", "SSB", "15", "06", "2006", ""}, "A");  // accredited confirms too
    store.append({"DL3CC", "B01", "7", "CW", "01", "02", "2003", ""}, "C");
    store.append({"DL5EE", "B05", "7", "FT8", "01", "06", "2002", ""}, "C");  // a band-only mode: on 7 MHz alone
    store.append({"DL4DD", "B02", "21", "FM", "03", "03", "2003", ""}, "*");  // never confirmed
    addDatedQso(logbook, "zz999", "14", "SSB", "01/01/2000", "C");  // not in the RUZ list
    addDatedQso(logbook, "b03", "10", "PSK", "31/02/2001", "C");  // a date no calendar has
    addDatedQso(logbook, "B04", "10", "PSK", "04/04/2004", "c");  // letter case as the rule reads it

    struct Case {
        const char* given;
        const char* caption;
        const char* points;
        int undated;
        const char* onFirstOf2004;  // doksOn(2004-01-01)
        const char* lastConfirmed;
    };
    const Case cases[] = {
        {"14", "14 MHz", "2003-02-01:1 2006-06-15:2", 0, "1", "2006-06-15"},
        {" ssb ", "SSB", "2005-05-10:1 2006-06-15:2", 0, "0", "2006-06-15"},
        {"CW", "CW", "2003-02-01:2", 0, "2", "2003-02-01"},  // two DOKs on one day: one point
        {"7", "7 MHz", "2002-06-01:1 2003-02-01:2", 0, "2", "2003-02-01"},
        {"21", "21 MHz", "", 0, "0", ""},
        {"FM", "FM", "", 0, "0", ""},
        {"rtty", "TTY", "", 0, "0", ""},
        {"10", "10 MHz", "2004-04-04:1", 1, "0", "2004-04-04"},
        {"PSK", "PSK", "2004-04-04:1", 1, "0", "2004-04-04"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.given);
        const auto series = dokProgress(logbook.db(), one.given);
        ASSERT_TRUE(series.has_value());
        EXPECT_EQ(series->caption, one.caption);
        EXPECT_EQ(pointsOf(*series), one.points);
        EXPECT_EQ(series->undatedDoks, one.undated);
        EXPECT_EQ(QString::number(series->doksOn(QDate(2004, 1, 1))), one.onFirstOf2004);
        EXPECT_TRUE(series->classes.isEmpty());
        EXPECT_EQ(series->lastConfirmed.toString(Qt::ISODate), one.lastConfirmed);
    }
    // All of them in one reading: many series are picked from the rows here
    // rather than by the query, with the same result.
    QStringList allGiven;
    for (const Case& one : cases)
        allGiven << one.given;
    const QList<ProgressSeries> together = dokProgress(logbook.db(), allGiven);
    ASSERT_EQ(together.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].given);
        EXPECT_EQ(pointsOf(together[qsizetype(i)]), cases[i].points);
        EXPECT_EQ(together[qsizetype(i)].undatedDoks, cases[i].undated);
    }
    EXPECT_FALSE(dokProgress(logbook.db(), "11").has_value());
    EXPECT_FALSE(dokProgress(logbook.db(), "T14").has_value());
    EXPECT_FALSE(dokProgress(logbook.db(), "FT8").has_value());  // no mode of the award
    // Several at once, in the order given; what is neither band nor mode left out.
    const QList<ProgressSeries> several = dokProgress(logbook.db(), QStringList{"cw", "11", "14"});
    ASSERT_EQ(several.size(), 2);
    EXPECT_EQ(several[0].caption, "CW");
    EXPECT_EQ(several[1].caption, "14 MHz");
}

TEST(DokProgress, AnAwardClassIsReachedOnTheDateOfItsHundredthDok)
{
    test::TestLogbook logbook;
    const QStringList doks = test::allRows(logbook.db(), "SELECT RUZ FROM RUZ ORDER BY id LIMIT 260");
    ASSERT_EQ(doks.size(), 260);
    const QDate first(2001, 1, 1);
    logbook.inOneTransaction([&] {
        // Stored newest first, so that LOG's order is not the order of the dates.
        for (int i = 259; i >= 0; --i)
            addDatedQso(logbook, doks[i], "21", "CW", first.addDays(i).toString("dd/MM/yyyy"), i < 250 ? "C" : "*");
        // A DOK confirmed again later still counts from its first date.
        addDatedQso(logbook, doks[5], "21", "SSB", "01/01/2010", "C");
        // Ten unconfirmed QSOs before the first do not bring a class earlier.
        for (int i = 0; i < 10; ++i)
            addDatedQso(logbook, doks[250 + i], "21", "CW", "01/01/1999", "*");
    });
    const auto series = dokProgress(logbook.db(), "21");
    ASSERT_TRUE(series.has_value());
    EXPECT_EQ(series->doks(), 250);
    EXPECT_EQ(series->points.size(), 250);
    ASSERT_EQ(series->classes.size(), 2);
    EXPECT_EQ(series->classes[0].awardClass, 100);
    EXPECT_EQ(series->classes[0].date, QDate(2001, 4, 10));  // 1 January + 99 days
    EXPECT_EQ(series->classes[1].awardClass, 200);
    EXPECT_EQ(series->classes[1].date, QDate(2001, 7, 19));  // 1 January + 199 days
    EXPECT_EQ(series->doksOn(QDate(2001, 4, 9)), 99);
    EXPECT_EQ(series->doksOn(QDate(2001, 4, 10)), 100);
    EXPECT_EQ(series->doksOn(QDate(2030, 1, 1)), 250);
    EXPECT_EQ(series->doksOn(QDate(2000, 12, 31)), 0);
    // The standing holds to the latest confirmation there, a DOK's first or not.
    EXPECT_EQ(series->points.last().date, QDate(2001, 9, 7));  // 1 January + 249 days
    EXPECT_EQ(series->lastConfirmed, QDate(2010, 1, 1));
}

}  // namespace
