// The generated hot-spot list against the DOK list, and the look-ups the
// district maps make.

#include "maps/doklookup.h"
#include "maps/districts.h"
#include "maps/hotspots.h"
#include "overviewplaces.h"
#include "testlogbook.h"

#include <QFile>
#include <cmath>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::TestLogbook;

namespace {

// Splits on each semicolon with no regard for quotes, so no field of the list may contain one. A
// file that can't be opened gives an empty list, which the caller notices by its count.
QList<QStringList> csvRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    // The first line is the heading and is dropped unread; a list without one would lose its first
    // DOK.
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
    // A blank line splits into a single empty field, so the size test has to come first: it keeps
    // at(0) away from that empty string and row[1] from a field that isn't there. Letters without
    // a district fall out through the null that districtOf gives for them.
    for (const QStringList& row : csvRows(RUZ_SOURCE_DIR "/resources/data/dok-list.csv"))
        if (row.size() >= 2 && maps::districtOf(row[0].at(0)) && !row[1].trimmed().isEmpty())
            numbered << row[0];
    // An unreadable list would leave the set empty and every spot below would be reported as
    // unnumbered, so the test stops here instead.
    ASSERT_GT(numbered.size(), 900);

    // Filled across all districts rather than one at a time, so a DOK that turns up twice is found
    // even when the two spots are on different maps.
    QSet<QString> spotted;
    for (const maps::District& district : maps::districts()) {
        SCOPED_TRACE(district.caption.toStdString());
        // The reader takes the size from the picture without decoding it. A picture that is
        // missing or unreadable gives an invalid size, so it fails the comparison as well.
        QImageReader picture(maps::mapResource(district.pictureName()));
        EXPECT_EQ(picture.size(), district.pictureSize);
        const QList<maps::HotSpot> spots = maps::hotSpotsOf(district.letter);
        EXPECT_FALSE(spots.isEmpty());
        // Each pair of spots is compared once, since j starts after i. Growing only one of the two
        // by a pixel is enough to demand a free pixel between them: a spot over columns 10 to 19
        // grows to 9 to 20, so a neighbour starting at 20 fails and one starting at 21 passes.
        for (int i = 0; i < spots.size(); ++i) {
            const maps::HotSpot& spot = spots[i];
            EXPECT_EQ(spot.dok.at(0), district.letter) << spot.dok.toStdString();
            EXPECT_TRUE(numbered.contains(spot.dok)) << spot.dok.toStdString() << " has no number";
            EXPECT_FALSE(spotted.contains(spot.dok)) << spot.dok.toStdString() << " twice";
            spotted << spot.dok;
            // QRect counts its last row and column as inside: a picture 400 wide allows columns 0
            // to 399.
            EXPECT_TRUE(QRect(QPoint(0, 0), district.pictureSize).contains(spot.rect)) << spot.dok.toStdString();
            for (int side : {spot.rect.width(), spot.rect.height()}) {
                EXPECT_GE(side, 10) << spot.dok.toStdString();
                EXPECT_LE(side, 25) << spot.dok.toStdString();
            }
            // Apart by more than the status frames the window draws around them.
            for (int j = i + 1; j < spots.size(); ++j)
                EXPECT_FALSE(spot.rect.adjusted(-1, -1, 1, 1).intersects(spots[j].rect))
                    << spot.dok.toStdString() << " overlaps " << spots[j].dok.toStdString();
        }
    }
    // The loop shows only that each spot has a number. Comparing the sets also finds the reverse,
    // a numbered DOK that has no spot.
    EXPECT_EQ(spotted, numbered);
    EXPECT_EQ(QImageReader(maps::mapResource("overview.jpg")).size(), maps::overviewSize);
}

// Where placement.txt says each DOK is drawn: its last two fields.
QHash<QString, QPointF> drawnPlaces()
{
    QHash<QString, QPointF> places;
    QFile file(RUZ_SOURCE_DIR "/resources/pictures/maps/placement.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return places;
    // Two spaces end the DOK and two more stand before the last pair of numbers; the greedy middle
    // part takes whatever lies between, spaces included. Lines of another shape, such as headings,
    // don't match and are skipped.
    static const QRegularExpression line(QStringLiteral("^([A-Y]\\d\\d)  .*  (-?[\\d.]+) (-?[\\d.]+)$"));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QRegularExpressionMatch match = line.match(in.readLine());
        // The file gives latitude before longitude, while a place holds longitude as x and
        // latitude as y, hence the third capture first. A line ending in "53.9 10.3" becomes the
        // point (10.3, 53.9). If a DOK has two lines, the later one replaces the earlier.
        if (match.hasMatch())
            places.insert(match.captured(1), QPointF(match.captured(3).toDouble(), match.captured(2).toDouble()));
    }
    return places;
}

// Treats the ground between the points as flat, which is close enough over the few kilometres that
// matter here. Both points are in degrees, x the longitude and y the latitude.
double kilometresBetween(QPointF a, QPointF b)
{
    // A degree of longitude shrinks with the cosine of the latitude: at 50 degrees it is about
    // 71.5 km instead of 111.3. The mean latitude of both points makes the result the same in
    // either direction.
    const double dx = (a.x() - b.x()) * 111.3 * std::cos((a.y() + b.y()) / 2 * M_PI / 180);
    const double dy = (a.y() - b.y()) * 111.3;
    return std::hypot(dx, dy);
}

TEST(Placement, DoksAreDrawnWhereTheyAre)
{
    // The table gives latitude first, as placement.txt does, so the two are swapped when the point
    // for the comparison is made. The last field appears only in the message of a failure.
    struct Case {
        const char* dok;
        double lat, lon;  // the true place, from GeoNames
        const char* why;
    };
    const Case cases[] = {
        // Towns of the same name: the one in the district, or the one the name means.
        {"P16", 47.6895, 9.8325, "Wangen im Allgäu, not Wangen by Göppingen"},
        {"P21", 48.0935, 9.7905, "Biberach an der Riß, not Biberach in the Kinzig valley"},
        {"E33", 53.3578, 10.2116, "Winsen (Luhe), not Winsen (Aller)"},
        {"R07", 51.352, 7.121, "Langenberg in the Rhineland, not by Gütersloh"},
        {"U22", 48.561, 12.109, "Altdorf by Landshut"},
        {"T08", 48.7322, 11.1871, "Neuburg an der Donau"},
        {"B01", 49.4771, 10.9887, "Fürth in Franken, not Fürth in the Odenwald"},
        {"N13", 51.9624, 7.6257, "Münster in Westfalen"},
        {"W19", 51.4828, 11.9697, "Halle (Saale), not Halle in Westfalen"},
        {"U01", 49.4448, 11.8627, "Amberg in the Oberpfalz, not Amberg in Schwaben"},
        {"O10", 51.6806, 7.8214, "Hamm in Westfalen"},
        // Town and river or region.
        {"C29", 48.0525, 12.2234, "Wasserburg am Inn"},
        {"B16", 49.5795, 10.6113, "Neustadt an der Aisch"},
        {"B27", 49.7062, 10.8133, "Höchstadt an der Aisch"},
        {"C22", 48.5305, 11.5050, "Pfaffenhofen an der Ilm"},
        {"U24", 48.8071, 11.7695, "Neustadt an der Donau"},
        {"A28", 48.2777, 8.0894, "Haslach im Kinzigtal"},
        {"H61", 52.5046, 9.4597, "Neustadt am Rübenberge"},
        {"S15", 51.0240, 14.2160, "Neustadt in Sachsen"},
        {"C21", 48.0476, 10.8830, "Landsberg am Lech"},
        {"K13", 49.3501, 8.1389, "Neustadt an der Weinstraße"},
        {"Y22", 52.3471, 14.5506, "Frankfurt (Oder)"},
        // Landscapes and groups of municipalities: their seat.
        {"K30", 50.5688, 7.2845, "Linzer Höhe: Linz am Rhein"},
        {"K36", 50.3441, 6.5814, "Verbandsgemeinde Obere Kyll: Jünkerath"},
        {"K31", 50.011, 6.300, "Verbandsgemeinde Südeifel: Neuerburg"},
        {"K57", 49.7038, 8.3242, "Verbandsgemeinde Wonnegau: Osthofen"},
        {"M28", 54.4122, 9.5085, "Amt Kropp-Stapelholm: Kropp"},
        {"E30", 53.6997, 10.7726, "Kreis Herzogtum Lauenburg: Ratzeburg"},
        {"K34", 50.1972, 6.8294, "Vulkaneifel: Daun"},
        {"Y01", 53.3170, 13.8640, "Uckermark: Prenzlau"},
        {"B37", 50.0352, 10.5156, "Haßberge: Haßfurt"},
        {"S21", 51.2680, 14.0937, "Westlausitz: Kamenz"},
        {"X13", 51.5018, 10.7957, "Südharz in Thüringen: Nordhausen"},
        // Remarks: a former name of the club counts, the number's earlier place does not.
        {"C07", 47.7611, 11.5589, "Isarwinkel: Bad Tölz, not Kempten of the remark"},
        {"C20", 47.8415, 11.1548, "Pfaffenwinkel: Weilheim, not Ottobeuren of the remark"},
        {"L22", 51.606, 6.925, "Kirchhellen, not Velbert of the remark"},
        {"N10", 51.904, 7.636, "Hiltrup, not Lemgo of the remark"},
        {"A23", 49.7597, 9.5088, "Wertheim, not Eberbach of the remark"},
        {"A09", 47.6157, 7.6615, "Dreiländereck, formerly Lörrach"},
        {"F02", 49.6811, 8.6170, "Bergstraße, formerly Bensheim"},
        {"C08", 47.6591, 11.3678, "Oberland, formerly Kochel"},
        // Once in the middle of their district.
        {"K41", 50.7909, 7.8719, "Sieg-Hellertal: Betzdorf"},
        {"P45", 48.0748, 8.7351, "Primtal: Spaichingen"},
        {"P43", 48.1546, 9.4756, "Donau-Bussen: Riedlingen"},
        {"R32", 51.0910, 6.5827, "Vollrather Höhe: Grevenbroich"},
        {"U27", 49.2038, 12.0445, "Städtedreieck: Burglengenfeld"},
        {"Q19", 49.4837, 7.0369, "Bergweiler: Tholey"},
        {"H39", 52.1620, 9.7835, "Marienburg: Nordstemmen"},
        {"N38", 51.754, 6.997, "Herrlichkeit Lembeck: Lembeck"},
        {"G22", 50.577, 6.497, "Gemünd in the Eifel"},
        // Württemberg's DOKs in the Freiburg region.
        {"P10", 48.1686, 8.6275, "Rottweil"},
        {"P13", 47.9850, 8.8188, "Tuttlingen"},
        {"P19", 48.4633, 8.4112, "Freudenstadt"},
        {"P27", 48.2261, 8.3842, "Schramberg"},
    };
    const QHash<QString, QPointF> drawn = drawnPlaces();
    ASSERT_GT(drawn.size(), 900);
    for (const Case& c : cases) {
        // A missing DOK would read as the point (0, 0) and be reported as thousands of kilometres
        // off, so it ends the test under its own name.
        ASSERT_TRUE(drawn.contains(c.dok)) << c.dok;
        const double off = kilometresBetween(drawn[c.dok], QPointF(c.lon, c.lat));
        // Four kilometres leave room for a different idea of a town's centre but not for another
        // town of the same name. A place 0.03 degrees too far north is 3.3 km off and passes; 0.04
        // degrees is 4.5 km and fails.
        EXPECT_LT(off, 4.0) << c.dok << " (" << c.why << ") is drawn " << off << " km away";
    }
}

TEST(OverviewHitMap, EveryDoksPlaceLiesInItsOwnDistrictAndEveryDistrictHasItsArea)
{
    // In this format a pixel is one byte, and that byte is the character code of the district's
    // letter: 77 for M, 0 for no district. A picture that can't be loaded has an empty size and
    // fails the next check before any pixel is read.
    const QImage hits = QImage(maps::mapResource("overview-areas.png")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(hits.size(), maps::overviewSize);
    const QHash<QString, QPointF> places = overviewPlaces();
    ASSERT_GT(places.size(), 900);
    for (auto it = places.begin(); it != places.end(); ++it) {
        const QPoint at(int(it.value().x()), int(it.value().y()));  // the pixel the place lies in
        const uchar letter = hits.constScanLine(at.y())[at.x()];
        // An unmarked pixel is turned into '-', which no DOK starts with, so it fails with a
        // readable message.
        EXPECT_EQ(QChar(letter ? char(letter) : '-'), it.key().at(0)) << qPrintable(it.key());
    }
    // Every district has an area of its own, and nothing else is marked but the 24 letters.
    QHash<uchar, int> pixels;
    // Counts the pixels of each value; a value seen for the first time starts at 0, so the number
    // of keys is the number of different values in the picture.
    for (int y = 0; y < hits.height(); ++y)
        for (int x = 0; x < hits.width(); ++x)
            pixels[hits.constScanLine(y)[x]]++;
    for (const maps::District& district : maps::districts())
        EXPECT_GT(pixels.value(uchar(district.letter.toLatin1())), 20) << district.letter.toLatin1();
    // The 24 letters and 0. As the checks around this one show that each of these occurs, a count
    // of 25 leaves no room for a stray value, such as a blended shade at the edge of an area.
    EXPECT_EQ(pixels.size(), 25);
    EXPECT_GT(pixels.value(0), 1000);  // the sea and the neighbours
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

// Each test gets a new fixture and with it a new logbook, so changes to RUZ rows don't carry over.
// The filter is that of district M throughout: M DOKs are inside it, N DOKs outside.
class DokLookup : public ::testing::Test {
protected:
    TestLogbook logbook;
    const QString mFilter = maps::districtOf('M')->ruzFilter();

    // Changes a row that is already there; for a RUZ the table doesn't hold, the update does
    // nothing and reports nothing.
    void describe(const QString& ruz, const QString& descr)
    {
        db::Statement update = logbook.db().prepare("UPDATE RUZ SET DESCR = ? WHERE RUZ = ?");
        update.bindText(1, descr).bindText(2, ruz).run();
    }
    // Lets a test show that nothing was filled beyond the values it names.
    static int filled(const maps::DokHover& hover)
    {
        return int(
            std::count_if(hover.calls.begin(), hover.calls.end(), [](const QString& c) { return !c.isEmpty(); }));
    }
};

TEST_F(DokLookup, LowerCaseHotSpotFindsTheUpperCaseRuzInBothTables)
{
    describe("M01", "Kiel");
    logbook.addQso("M01", "7", "SSB", "DL1KI");
    // The 17 values are five modes followed by twelve bands from 1.8 MHz up. 7 MHz is the third
    // band, so it stands at 5 + 2 = 7, and a single SSB QSO there fills 0 and 7.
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

// An FT8 QSO counts for its band: the band's label shows it, no mode's does.
TEST_F(DokLookup, ADokWorkedOnlyInFt8On40MetresFillsOnlyItsBand)
{
    logbook.addQso("M06", "7", "FT8", "DK6FT");
    const maps::DokHover hover = maps::lookUpDok(logbook.db(), mFilter, "m06");
    EXPECT_EQ(hover.calls[7], "DK6FT");  // 40 m
    EXPECT_EQ(filled(hover), 1);
}

TEST_F(DokLookup, EveryLabelHasItsModeOrBandAndTheFirstQsoInTheListWins)
{
    const QStringList bands{"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "433"};
    const QStringList modes{"SSB", "CW", "RTTY", "FM", "PSK"};
    // The modes repeat every five bands, so SSB comes on 1.8, 18 and 144 MHz. Only the first of
    // these may show at the SSB label, while each band has its own callsign.
    for (int i = 0; i < bands.size(); ++i)
        logbook.addQso("M07", bands[i], modes[i % 5], "B" + bands[i]);
    // Same band and mode as the very first QSO, so it must displace neither the SSB value nor the
    // 1.8 MHz one.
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
    // N01 lies outside the filter of M. The filter decides only about the description; the QSOs
    // are found without it.
    logbook.addQso("N01", "14", "SSB", "DL1NO");
    const maps::DokHover hover = maps::lookUpDok(logbook.db(), mFilter, "n01");
    EXPECT_EQ(hover.description, "");
    EXPECT_EQ(hover.calls[0], "DL1NO");
    // A special DOK is not among the regular ones.
    db::Statement special = logbook.db().prepare("UPDATE RUZ SET SPEC = 'S' WHERE RUZ = 'M02'");
    special.run();
    EXPECT_EQ(maps::lookUpDok(logbook.db(), mFilter, "m02").description, "");
    // Without a filter M02 has its description, which proves that the row exists and that the
    // filter alone kept it out above.
    EXPECT_NE(maps::lookUpDok(logbook.db(), QString(), "m02").description, "");
}

TEST_F(DokLookup, StatusesTellConfirmedWorkedAndNotWorked)
{
    db::Statement confirm = logbook.db().prepare("UPDATE RUZ SET CONF = 'C' WHERE RUZ = 'M03'");
    confirm.run();
    logbook.addQso("m04", "14", "SSB", "DL4AA", "*");
    // A worked DOK of the neighbouring district, which must not appear among those of M.
    logbook.addQso("N04", "14", "SSB", "DL4NN", "*");
    const QHash<QString, maps::DokStatus> statuses = maps::dokStatuses(logbook.db(), 'm');
    EXPECT_EQ(statuses.value("M03"), maps::DokStatus::Confirmed);
    EXPECT_EQ(statuses.value("M04"), maps::DokStatus::Worked);
    // For a missing key value() gives the enum's zero value, which could pass for a real status,
    // so presence is checked first.
    ASSERT_TRUE(statuses.contains("M05"));
    EXPECT_EQ(statuses.value("M05"), maps::DokStatus::NotWorked);
    EXPECT_FALSE(statuses.contains("N04"));
}

TEST_F(DokLookup, ConfirmedIsConfCWorkedIsAQsoNotWorkedIsNone)
{
    struct Case {
        QString dok;
        QString conf;  // the RUZ row's CONF
        QStringList qsoLetters;  // its QSOs' letters, in the order logged
        maps::DokStatus status;
    };
    // CONF is "C" exactly when a QSO is "C" or "A"; the map takes CONF.
    const Case cases[] = {
        {"M10", "C", {"*", "C"}, maps::DokStatus::Confirmed},  // a later QSO confirmed it
        {"M11", "C", {"A"}, maps::DokStatus::Confirmed},  // accredited QSOs are confirmed ones
        {"M12", "*", {"*", "*"}, maps::DokStatus::Worked},  // worked, nothing confirmed
        {"M13", "*", {}, maps::DokStatus::NotWorked},
        {"M14", "A", {"*"}, maps::DokStatus::Worked},  // CONF never holds "A": no confirmation
    };
    // CONF is written straight into the row, which allows pairs such as M14's. M13 shows that "*"
    // in CONF is not enough for Worked: that takes a QSO.
    for (const Case& c : cases) {
        db::Statement conf = logbook.db().prepare("UPDATE RUZ SET CONF = ? WHERE RUZ = ?");
        conf.bindText(1, c.conf).bindText(2, c.dok).run();
        for (const QString& letter : c.qsoLetters)
            logbook.addQso(c.dok, "14", "SSB", "DL1ABC", letter);
    }
    const QHash<QString, maps::DokStatus> statuses = maps::dokStatuses(logbook.db(), 'M');
    for (const Case& c : cases) {
        ASSERT_TRUE(statuses.contains(c.dok)) << qPrintable(c.dok);
        EXPECT_EQ(statuses.value(c.dok), c.status) << qPrintable(c.dok);
    }
}

}  // namespace
