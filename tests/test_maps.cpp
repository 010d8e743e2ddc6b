// The generated hot-spot list against the DOK list, and the look-ups the
// district maps make.

#include "maps/doklookup.h"
#include "maps/districts.h"
#include "maps/hotspots.h"
#include "testlogbook.h"

#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::TestLogbook;

namespace {

QList<QStringList> csvRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.readLine();
    QList<QStringList> rows;
    while (!in.atEnd())
        rows << in.readLine().split(';');
    return rows;
}

TEST(HotSpotList, EveryNumberedDokHasOneSpotInsideItsPictureApartFromTheOthers)
{
    // A DOK of districts A to Y with a name has a number on its map; one
    // without (dissolved or moved on) has none.
    QSet<QString> numbered;
    for (const QStringList& row : csvRows(RUZ_SOURCE_DIR "/resources/data/dok-list.csv"))
        if (row.size() >= 2 && maps::districtOf(row[0].at(0)) && !row[1].trimmed().isEmpty())
            numbered << row[0];
    ASSERT_GT(numbered.size(), 900);

    QSet<QString> spotted;
    for (const maps::District& district : maps::districts()) {
        SCOPED_TRACE(district.caption.toStdString());
        QImageReader picture(maps::mapResource(district.pictureName()));
        EXPECT_EQ(picture.size(), district.pictureSize);
        const QList<maps::HotSpot> spots = maps::hotSpotsOf(district.letter);
        EXPECT_FALSE(spots.isEmpty());
        for (int i = 0; i < spots.size(); ++i) {
            const maps::HotSpot& spot = spots[i];
            EXPECT_EQ(spot.ruz.at(0), district.letter) << spot.ruz.toStdString();
            EXPECT_TRUE(numbered.contains(spot.ruz)) << spot.ruz.toStdString() << " has no number";
            EXPECT_FALSE(spotted.contains(spot.ruz)) << spot.ruz.toStdString() << " twice";
            spotted << spot.ruz;
            EXPECT_TRUE(QRect(QPoint(0, 0), district.pictureSize).contains(spot.rect)) << spot.ruz.toStdString();
            for (int side : {spot.rect.width(), spot.rect.height()}) {
                EXPECT_GE(side, 10) << spot.ruz.toStdString();
                EXPECT_LE(side, 25) << spot.ruz.toStdString();
            }
            for (int j = i + 1; j < spots.size(); ++j)
                EXPECT_FALSE(spot.rect.intersects(spots[j].rect))
                    << spot.ruz.toStdString() << " overlaps " << spots[j].ruz.toStdString();
        }
    }
    EXPECT_EQ(spotted, numbered);
    EXPECT_EQ(QImageReader(maps::mapResource("overview.jpg")).size(), maps::overviewSize);
}

TEST(Districts, FiltersKeepTheRegularDoksFromTheLetterToTheNext)
{
    EXPECT_EQ(maps::districtOf('a')->ruzFilter(), "ruz<'B' and spec=null");
    EXPECT_EQ(maps::districtOf('I')->ruzFilter(), "ruz>'I' and ruz<'K' and spec=null");
    EXPECT_EQ(maps::districtOf('M')->ruzFilter(), "ruz>'M' and ruz<'N' and spec=null");
    EXPECT_EQ(maps::districtOf('J'), nullptr);
    EXPECT_EQ(maps::districtOf('Z'), nullptr);
    EXPECT_EQ(maps::districts().size(), 24);
    EXPECT_EQ(maps::overviewAreas().size(), 24);
}

class DokLookup : public ::testing::Test {
protected:
    TestLogbook logbook;
    const QString mFilter = maps::districtOf('M')->ruzFilter();

    void describe(const QString& ruz, const QString& descr)
    {
        db::Statement update = logbook.db().prepare("UPDATE RUZ SET DESCR = ? WHERE RUZ = ?");
        update.bindText(1, descr).bindText(2, ruz).run();
    }
    static int filled(const maps::DokHover& hover)
    {
        return int(std::count_if(hover.calls.begin(), hover.calls.end(), [](const QString& c) { return !c.isEmpty(); }));
    }
};

TEST_F(DokLookup, LowerCaseHotSpotFindsTheUpperCaseRuzInBothTables)
{
    describe("M01", "Kiel");
    logbook.addQso("M01", "7", "SSB", "DL1KI");
    const maps::DokHover hover = maps::lookUpDok(logbook.db(), mFilter, "m01");
    EXPECT_EQ(hover.description, "M01  -  Kiel");
    EXPECT_EQ(hover.calls[0], "DL1KI");  // SSB
    EXPECT_EQ(hover.calls[7], "DL1KI");  // 40 m
    EXPECT_EQ(filled(hover), 2);
}

TEST_F(DokLookup, ADokWorkedOnlyInCwOn20MetresFillsExactlyTwoValues)
{
    logbook.addQso("M05", "14", "CW", "DK5CW");
    const maps::DokHover hover = maps::lookUpDok(logbook.db(), mFilter, "m05");
    EXPECT_EQ(hover.calls[1], "DK5CW");  // CW
    EXPECT_EQ(hover.calls[9], "DK5CW");  // 20 m
    EXPECT_EQ(filled(hover), 2);
}

TEST_F(DokLookup, EveryLabelHasItsModeOrBandAndTheFirstQsoInTheListWins)
{
    const QStringList bands{"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "433"};
    const QStringList modes{"SSB", "CW", "RTTY", "FM", "PSK"};
    for (int i = 0; i < bands.size(); ++i)
        logbook.addQso("M07", bands[i], modes[i % 5], "B" + bands[i]);
    logbook.addQso("M07", "1.8", "SSB", "LATER");
    const maps::DokHover hover = maps::lookUpDok(logbook.db(), mFilter, "M07");
    // Modes: the first QSO in each mode, in the order they were entered.
    EXPECT_EQ(hover.calls[0], "B1.8");
    EXPECT_EQ(hover.calls[1], "B3.5");
    EXPECT_EQ(hover.calls[2], "B7");
    EXPECT_EQ(hover.calls[3], "B10");
    EXPECT_EQ(hover.calls[4], "B14");
    for (int i = 0; i < bands.size(); ++i)
        EXPECT_EQ(hover.calls[5 + i], "B" + bands[i]);
}

TEST_F(DokLookup, ADokTheFilterLeavesOutHasNoDescriptionButItsQsos)
{
    logbook.addQso("N01", "14", "SSB", "DL1NO");
    const maps::DokHover hover = maps::lookUpDok(logbook.db(), mFilter, "n01");
    EXPECT_EQ(hover.description, "");
    EXPECT_EQ(hover.calls[0], "DL1NO");
    // A special DOK is not among the regular ones.
    db::Statement special = logbook.db().prepare("UPDATE RUZ SET SPEC = 'S' WHERE RUZ = 'M02'");
    special.run();
    EXPECT_EQ(maps::lookUpDok(logbook.db(), mFilter, "m02").description, "");
    EXPECT_NE(maps::lookUpDok(logbook.db(), QString(), "m02").description, "");
}

TEST_F(DokLookup, StatusesTellConfirmedWorkedAndNotWorked)
{
    db::Statement confirm = logbook.db().prepare("UPDATE RUZ SET CONF = 'C' WHERE RUZ = 'M03'");
    confirm.run();
    logbook.addQso("m04", "14", "SSB", "DL4AA", "*");
    logbook.addQso("N04", "14", "SSB", "DL4NN", "*");
    const QHash<QString, maps::DokStatus> statuses = maps::dokStatuses(logbook.db(), 'm');
    EXPECT_EQ(statuses.value("M03"), maps::DokStatus::Confirmed);
    EXPECT_EQ(statuses.value("M04"), maps::DokStatus::Worked);
    ASSERT_TRUE(statuses.contains("M05"));
    EXPECT_EQ(statuses.value("M05"), maps::DokStatus::NotWorked);
    EXPECT_FALSE(statuses.contains("N04"));
}

TEST_F(DokLookup, ConfirmedIsConfCWorkedIsAQsoNotWorkedIsNone)
{
    struct Case {
        QString ruz;
        QString conf;            // the RUZ row's CONF
        QStringList qsoLetters;  // its QSOs' letters, in the order logged
        maps::DokStatus status;
    };
    // CONF is "C" exactly when a QSO is "C" or "A"; the map takes CONF.
    const Case cases[] = {
        {"M10", "C", {"*", "C"}, maps::DokStatus::Confirmed},  // a later QSO confirmed it
        {"M11", "C", {"A"}, maps::DokStatus::Confirmed},       // accredited QSOs are confirmed ones
        {"M12", "*", {"*", "*"}, maps::DokStatus::Worked},      // worked, nothing confirmed
        {"M13", "*", {}, maps::DokStatus::NotWorked},
        {"M14", "A", {"*"}, maps::DokStatus::Worked},           // CONF never holds "A": no confirmation
    };
    for (const Case& c : cases) {
        db::Statement conf = logbook.db().prepare("UPDATE RUZ SET CONF = ? WHERE RUZ = ?");
        conf.bindText(1, c.conf).bindText(2, c.ruz).run();
        for (const QString& letter : c.qsoLetters)
            logbook.addQso(c.ruz, "14", "SSB", "DL1ABC", letter);
    }
    const QHash<QString, maps::DokStatus> statuses = maps::dokStatuses(logbook.db(), 'M');
    for (const Case& c : cases) {
        ASSERT_TRUE(statuses.contains(c.ruz)) << qPrintable(c.ruz);
        EXPECT_EQ(statuses.value(c.ruz), c.status) << qPrintable(c.ruz);
    }
}

}  // namespace
