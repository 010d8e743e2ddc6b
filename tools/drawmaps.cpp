// Draws the map pictures from geographic data and places every DOK on them:
//   drawmaps RESOURCES_DIR
// reads RESOURCES_DIR/data/{germany-nuts2.geojson,places-de.csv,dok-list.csv}
// and writes into RESOURCES_DIR/pictures/maps the overview (overview.jpg), one
// picture per district (district-a.jpg …), the hot-spot list hotspots.csv
// (district;ruz;left;top;width;height) and placement.txt, which tells how each
// DOK found its place. The results are committed; run it again only to change
// them.
//
// Districts are unions of NUTS-2 regions. Two district lines follow no region
// border: the Ruhrgebiet (L) takes the points of the Düsseldorf, Münster and
// Arnsberg regions that lie nearer to an L DOK than to a DOK of the region's
// own district, and Lüneburg is shared between Nordsee (I) and Niedersachsen
// (H) the same way.

#include "freshlogbook.h"
#include "geojson.h"
#include "maps/districts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMultiMap>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

using ruz::maps::District;

namespace {

const QString geoBasisCredit = QStringLiteral("© GeoBasis-DE / BKG 2021 (Daten verändert)");
const QString geoNamesCredit = QStringLiteral("Place coordinates: GeoNames (geonames.org), CC BY 4.0");

// ---------------------------------------------------------------- regions

struct Region {
    QString code;
    QPainterPath path;  // longitude, latitude
};

QList<Region> readRegions(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<Region> regions;
    const QJsonArray features = QJsonDocument::fromJson(file.readAll()).object()["features"].toArray();
    for (const QJsonValue& value : features) {
        const QJsonObject feature = value.toObject();
        const QJsonObject geometry = feature["geometry"].toObject();
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        QJsonArray polygons = geometry["coordinates"].toArray();
        if (geometry["type"].toString() == "Polygon")
            polygons = QJsonArray{polygons};
        for (const QJsonValue& polygon : polygons)
            for (const QJsonValue& r : polygon.toArray())
                path.addPolygon(ring(r.toArray()));
        regions.append({feature["properties"].toObject()["nuts2"].toString(), path});
    }
    return regions;
}

// The district of each NUTS-2 region; "LR" and friends are the contested
// regions: the first letter is the region's own district, the second one
// takes the points nearer to its DOKs.
QString districtsOfRegion(const QString& code)
{
    static const QHash<QString, QString> table = {
        {"DE11", "P"},  {"DE12", "A"}, {"DE13", "A"},  {"DE14", "P"}, {"DE21", "C"},  {"DE22", "U"}, {"DE23", "U"},
        {"DE24", "B"},  {"DE25", "B"}, {"DE26", "B"},  {"DE27", "T"}, {"DE30", "D"},  {"DE40", "Y"}, {"DE50", "I"},
        {"DE60", "E"},  {"DE71", "F"}, {"DE72", "F"},  {"DE73", "F"}, {"DE80", "V"},  {"DE91", "H"}, {"DE92", "H"},
        {"DE93", "HI"}, {"DE94", "I"}, {"DEA1", "RL"}, {"DEA2", "G"}, {"DEA3", "NL"}, {"DEA4", "N"}, {"DEA5", "OL"},
        {"DEB1", "K"},  {"DEB2", "K"}, {"DEB3", "K"},  {"DEC0", "Q"}, {"DED2", "S"},  {"DED4", "S"}, {"DED5", "S"},
        {"DEE0", "W"},  {"DEF0", "M"}, {"DEG0", "X"},
    };
    return table.value(code);
}

// The GeoNames state names of the Länder a district lies in.
QStringList statesOf(QChar letter)
{
    switch (letter.unicode()) {
    case 'A':
    case 'P': return {"Baden-Wurttemberg"};
    case 'B':
    case 'C':
    case 'T':
    case 'U': return {"Bavaria"};
    case 'D': return {"State of Berlin"};
    case 'E': return {"Hamburg", "Schleswig-Holstein", "Lower Saxony"};
    case 'F': return {"Hesse"};
    case 'G':
    case 'L':
    case 'N':
    case 'O':
    case 'R': return {"North Rhine-Westphalia"};
    case 'H': return {"Lower Saxony"};
    case 'I': return {"Lower Saxony", "Bremen"};
    case 'K': return {"Rheinland-Pfalz"};
    case 'M': return {"Schleswig-Holstein"};
    case 'Q': return {"Saarland"};
    case 'S': return {"Saxony"};
    case 'V': return {"Mecklenburg-Vorpommern"};
    case 'W': return {"Saxony-Anhalt"};
    case 'X': return {"Thuringia"};
    case 'Y': return {"Brandenburg"};
    }
    return {};
}

// ---------------------------------------------------------------- places

struct Place {
    QString name;
    QPointF lonLat;
    QString state;
};

// Names compared without accents, case, dots and the hyphen/space difference.
QString folded(QString text)
{
    text = text.toLower();
    text.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    text = text.normalized(QString::NormalizationForm_D);
    QString plain;
    for (QChar c : text)
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c == QLatin1Char('-') || c == QLatin1Char('.') ? QLatin1Char(' ') : c;
    plain.replace(QStringLiteral("sankt "), QStringLiteral("st "));
    // "Ibbenbueren" is written without the umlaut.
    plain.replace(QStringLiteral("ae"), QStringLiteral("a"));
    plain.replace(QStringLiteral("oe"), QStringLiteral("o"));
    plain.replace(QStringLiteral("ue"), QStringLiteral("u"));
    return plain.simplified();
}

QList<QStringList> readCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    QTextStream in(&file);
    in.readLine();
    QList<QStringList> rows;
    while (!in.atEnd())
        rows << ruz::splitCsvLine(in.readLine());
    return rows;
}

// GeoNames gives some cities their English names.
const QHash<QString, QString>& englishNames()
{
    static const QHash<QString, QString> names = {
        {"munchen", "munich"},
        {"nurnberg", "nuremberg"},
    };
    return names;
}

// Landscapes and club names that name no town: their approximate centre.
struct Landscape {
    const char* word;  // folded, at the start of a word of the name or remark, or after "Nord", "Süd", …
    double lon, lat;
};
const Landscape landscapes[] = {
    // The more precise names first: the first one found wins.
    {"oberpfalz", 12.20, 49.60},
    {"schwarzwalder hochwald", 6.90, 49.60},
    {"hochschwarzwald", 8.10, 47.90},
    {"schwarzwald", 8.20, 48.30},
    {"odenwald", 9.00, 49.60},
    {"kaiserstuhl", 7.67, 48.10},
    {"kraichgau", 8.80, 49.15},
    {"hegau", 8.80, 47.80},
    {"dreilandereck", 7.66, 47.62},
    {"markgraflerland", 7.62, 47.80},
    {"ortenau", 7.95, 48.45},
    {"bodensee", 9.40, 47.65},
    {"taubertal", 9.70, 49.55},
    {"hohenlohe", 9.65, 49.25},
    {"schwabische alb", 9.40, 48.40},
    {"allgau", 10.30, 47.70},
    {"spessart", 9.45, 50.05},
    {"rhon", 10.00, 50.45},
    {"vogelsberg", 9.25, 50.55},
    {"taunus", 8.35, 50.20},
    {"westerwald", 7.85, 50.60},
    {"eifel", 6.70, 50.30},
    {"hunsruck", 7.30, 49.85},
    {"sauerland", 8.10, 51.25},
    {"siegerland", 8.05, 50.85},
    {"munsterland", 7.50, 51.95},
    {"lipper", 8.90, 51.95},
    {"harz", 10.60, 51.75},
    {"emsland", 7.35, 52.70},
    {"ostfriesland", 7.50, 53.40},
    {"vogtland", 12.20, 50.45},
    {"erzgebirge", 13.00, 50.60},
    {"lausitz", 14.30, 51.60},
    {"uckermark", 13.80, 53.20},
    {"prignitz", 12.00, 53.10},
    {"fichtelgebirge", 11.90, 50.05},
    {"frankenwald", 11.50, 50.35},
    {"bayerischer wald", 13.20, 48.95},
    {"chiemgau", 12.50, 47.85},
    {"werdenfels", 11.10, 47.50},
    {"oberland", 11.40, 47.75},
    {"pfalz", 7.90, 49.35},
    {"westpfalz", 7.60, 49.45},
    {"mosel", 7.10, 49.95},
    {"ruppin", 12.80, 52.93},
    {"fehmarn", 11.15, 54.45},
    {"sylt", 8.30, 54.90},
    {"rugen", 13.40, 54.42},
    {"usedom", 14.00, 53.95},
    {"altmark", 11.50, 52.65},
    {"elm", 10.85, 52.20},
    {"wesermarsch", 8.40, 53.35},
    {"solling", 9.55, 51.72},
    {"weserbergland", 9.35, 52.00},
    {"rheingau", 8.05, 50.00},
    {"wetterau", 8.80, 50.35},
    {"bergstrasse", 8.62, 49.70},
    {"ried", 8.45, 49.80},
    {"renchtal", 8.10, 48.50},
    {"pfinzgau", 8.50, 49.00},
    {"durlach", 8.47, 49.00},
    {"wiesental", 7.85, 47.70},
    {"murgtal", 8.35, 48.75},
    {"tauber", 9.65, 49.60},
    {"frankische schweiz", 11.30, 49.75},
    {"hassberge", 10.60, 50.10},
    {"ammersee", 11.12, 48.00},
    {"wurmsee", 11.33, 47.92},
    {"wurmtal", 11.40, 48.10},
    {"berchtesgaden", 12.90, 47.70},
    {"isartal", 11.50, 47.90},
    {"mangfall", 11.85, 47.85},
    {"alztal", 12.60, 48.10},
    {"steinhuder meer", 9.33, 52.47},
    {"wedemark", 9.72, 52.55},
    {"leinetal", 9.80, 52.10},
    {"ammerland", 8.00, 53.20},
    {"teufelsmoor", 8.90, 53.25},
    {"spreewald", 14.00, 51.85},
    {"barnim", 13.70, 52.80},
    {"elbe elster", 13.40, 51.60},
    {"rennsteig", 10.80, 50.60},
    {"eichsfeld", 10.13, 51.38},
    {"sachsische schweiz", 14.10, 50.90},
    {"selfkant", 5.95, 51.00},
    {"rurland", 6.35, 50.80},
    {"loreley", 7.73, 50.14},
    {"mittelrhein", 7.60, 50.20},
    {"wasgau", 7.70, 49.10},
    {"donnersberg", 7.92, 49.62},
    {"hohenzollern", 8.97, 48.32},
    {"ermstal", 9.35, 48.50},
    {"schussental", 9.60, 47.80},
    {"illertal", 10.10, 48.20},
    {"lechfeld", 10.85, 48.20},
    {"bayerwald", 13.00, 49.00},
    {"naabtal", 12.10, 49.40},
    {"stiftland", 12.30, 49.95},
    {"dortmund", 7.47, 51.51},
    {"wiehengebirge", 8.60, 52.28},
    {"eidertal", 9.90, 54.25},
    {"biggesee", 7.88, 51.10},
    {"volmetal", 7.55, 51.25},
    {"hohenschonhausen", 13.50, 52.56},
    {"vierlande", 10.20, 53.45},
    {"sachsenwald", 10.35, 53.55},
    {"suderelbe", 9.80, 53.47},
    {"oberalster", 10.10, 53.70},
    {"stormarn", 10.25, 53.60},
    {"trave", 10.60, 53.90},
    {"teufelsbruck", 9.86, 53.55},
    {"greifswald", 13.38, 54.09},
    {"spremberg", 14.38, 51.57},
    {"ahrweiler", 7.10, 50.54},
    {"niddatal", 8.80, 50.28},
    {"schwalm", 9.30, 50.90},
    {"rhein main", 8.60, 50.05},
    {"uberwald", 8.85, 49.55},
    {"osterland", 12.40, 50.95},
    {"saale holzland", 11.75, 50.90},
    {"ilmtal", 11.30, 50.95},
    {"drei gleichen", 10.85, 50.90},
    {"fahner hohe", 10.85, 51.05},
    {"monasterium", 7.63, 51.96},
    {"holten", 6.80, 51.52},
    {"walsum", 6.75, 51.53},
    {"muhlheim", 6.88, 51.43},
    {"aquisgranum", 6.08, 50.78},
    {"sudheide", 10.20, 52.75},
    {"donauried", 10.60, 48.60},
    {"brinkum", 8.80, 53.01},
    {"weyhe", 8.87, 52.99},
    {"huchting", 8.75, 53.05},
    {"osning", 8.10, 52.20},
    {"dorenberg", 7.98, 52.22},
    {"schinkel", 8.08, 52.28},
    {"bramgau", 7.97, 52.40},
    {"wittlage", 8.38, 52.32},
    {"gronegau", 8.30, 52.20},
    {"niedergrafschaft", 6.90, 52.50},
    {"fehngebiet", 7.60, 53.15},
    {"unterweser", 8.50, 53.40},
    {"brackwede", 8.50, 51.99},
    {"neubeckum", 8.02, 51.80},
    {"herbede", 7.27, 51.42},
    {"wullen", 6.95, 52.05},
    {"schiefbahn", 6.47, 51.24},
    {"reuschenberg", 6.68, 51.18},
    {"kannenbackerland", 7.75, 50.45},
    {"hochwald", 6.90, 49.60},
    {"wonnegau", 8.20, 49.65},
    {"untere nahe", 7.85, 49.85},
    {"eckental", 11.20, 49.58},
    {"ebrachtal", 10.60, 49.80},
    {"stromberg", 8.95, 49.05},
    {"hohenasperg", 9.14, 48.91},
    {"unterland", 9.20, 49.15},
    {"schoneck", 8.83, 50.20},
    {"steckelsburg", 9.55, 50.35},
    {"schiffenberg", 8.72, 50.55},
    {"wiesecktal", 8.75, 50.60},
    {"lausitz", 13.90, 51.25},
    {"kohrener", 12.60, 51.00},
    {"schmuttertal", 10.75, 48.45},
    {"wipper", 10.87, 51.37},
    {"klingenberg", 13.55, 50.92},
    {"saalkreis", 12.10, 51.50},
    {"swisttal", 6.95, 50.65},
};

enum class How { Hand, Name, NameSuffix, NamePart, Landscape, Remark, Centre };
const How allHows[] = {How::Hand, How::Name, How::NameSuffix, How::NamePart, How::Landscape, How::Remark, How::Centre};
const char* howText(How how)
{
    switch (how) {
    case How::Hand: return "hand";
    case How::Name: return "name";
    case How::NameSuffix: return "name and its river or region";
    case How::NamePart: return "part of the name";
    case How::Landscape: return "landscape";
    case How::Remark: return "remark";
    case How::Centre: return "district centre";
    }
    return "";
}

struct Dok {
    QString code;
    QChar letter;
    QString name, remarks;
    QPointF lonLat;
    How how = How::Centre;
    QString foundAs;
};

// A place chosen by hand where the rules cannot tell (dok-places.csv): a
// place of places-de.csv by name, or coordinates of its own.
struct HandPlace {
    QString place;
    std::optional<QPointF> lonLat;
    QString reason;
};

class Gazetteer {
public:
    Gazetteer(const QList<Place>& places, const QList<Region>& regions) : m_regions(regions)
    {
        for (const Place& place : places)
            for (const QString& key : keys(place.name)) {
                m_byName.insert(key, place);
                m_sorted.insert(key, place);
            }
    }

    // The best place of that name for a DOK of the district. Places of the
    // very name come before longer ones ("Frankfurt" is "Frankfurt am Main",
    // "Biberach" also "Biberach an der Riß"); a place inside the district's
    // own regions before one elsewhere in its Land; with `suffix` ("Inn" of
    // "Wasserburg/Inn", "Sa." of "Neustadt/Sa."), only a place whose name has
    // a word starting so ("Wasserburg am Inn", "Neustadt in Sachsen").
    // nullopt when there is none (or, unless anywhere, none in the Land).
    std::optional<Place> find(QString name, QChar letter, bool anywhere, const QString& suffix = {}) const
    {
        name = folded(name);
        name = englishNames().value(name, name);
        QList<std::pair<Place, bool>> candidates;  // place, the very name
        for (const Place& place : m_byName.values(name))
            candidates.append({place, true});
        const QString prefix = name + QLatin1Char(' ');
        for (auto it = m_sorted.lowerBound(prefix); it != m_sorted.end() && it.key().startsWith(prefix); ++it)
            candidates.append({it.value(), false});
        const QString start = folded(suffix);
        std::optional<Place> best;
        int bestScore = 100;
        for (const auto& [place, exact] : candidates) {
            if (!start.isEmpty() && !hasWordStarting(folded(place.name).mid(name.size()), start))
                continue;
            const bool inLand = statesOf(letter).contains(place.state);
            if (!inLand && !anywhere)
                continue;
            const int score = (inDistrict(place.lonLat, letter) ? 0 : inLand ? 2 : 4) + (exact ? 0 : 1);
            if (score < bestScore)
                best = place, bestScore = score;
        }
        return best;
    }

    // The place of that name for a hand-placed DOK: in its Land, else anywhere.
    std::optional<Place> findByHand(const QString& name, QChar letter) const { return find(name, letter, true); }

    bool inDistrict(QPointF lonLat, QChar letter) const
    {
        for (const Region& region : m_regions)
            if (districtsOfRegion(region.code).contains(letter) && region.path.contains(lonLat))
                return true;
        return false;
    }

private:
    static bool hasWordStarting(const QString& text, const QString& start)
    {
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (word.startsWith(start) || QString(word).remove(QRegularExpression("[()]")).startsWith(start))
                return true;
        return false;
    }
    // "Halle (Saale)" is also found as "Halle", "Hansestadt Stade" as "Stade".
    static QStringList keys(const QString& name)
    {
        static const QRegularExpression parentheses(QStringLiteral("\\s*\\(.*\\)"));
        static const QRegularExpression title(QStringLiteral("^(hansestadt|lutherstadt|bad|stadt|heilbad) "));
        QString plain = name;
        plain.remove(parentheses);
        QStringList keys{folded(name)};
        if (folded(plain) != keys[0])
            keys << folded(plain);
        QString untitled = folded(plain);
        untitled.remove(title);
        if (untitled != folded(plain))
            keys << untitled;
        return keys;
    }
    QMultiHash<QString, Place> m_byName;
    QMultiMap<QString, Place> m_sorted;
    const QList<Region>& m_regions;
};

// The names a DOK name or remark may be known by, most precise first:
// "Nürnberg-Süd" → "Nürnberg-Süd", "Nürnberg"; "Prenzlauer Berg 1" →
// "Prenzlauer Berg"; "ehem. Lörrach" → "Lörrach".
QStringList nameVariants(QString text)
{
    static const QRegularExpression parentheses(QStringLiteral("\\(.*?\\)"));
    static const QRegularExpression trailingNumber(QStringLiteral("\\s+(\\d+|I+|[a-z])$"));
    static const QRegularExpression direction(
        QStringLiteral("[\\s-]+(Nord|Süd|Ost|West|Mitte|Stadt|Land|Nordwest|Nordost|Südwest|Südost|Ost/West)$"),
        QRegularExpression::CaseInsensitiveOption);
    text.remove(parentheses);
    text = text.simplified();
    QStringList variants{text};
    QString stripped = text;
    stripped.remove(trailingNumber);
    stripped.remove(direction);
    stripped.remove(trailingNumber);
    if (stripped != text)
        variants << stripped;
    for (const QString& separator : {QStringLiteral("/"), QStringLiteral(" und "), QStringLiteral(",")})
        if (stripped.contains(separator))
            for (const QString& part : stripped.split(separator, Qt::SkipEmptyParts))
                variants << part.simplified();
    if (stripped.contains('-'))
        variants << stripped.section('-', 0, 0) << stripped.section('-', -1);
    return variants;
}

// A town with its river or region: "Wasserburg/Inn", "Neustadt a.Rübenberge",
// "Neustadt/Sa.", "Mühlacker-Vaihingen/Enz" (→ "Vaihingen", "Enz").
QList<std::pair<QString, QString>> townsWithSuffix(const QString& name)
{
    static const QRegularExpression form(
        QStringLiteral("^(.*\\S)\\s*(?:/|\\ba\\.\\s*(?:d\\.\\s*)?|\\s(?:am|an der|im|in)\\s)\\s*(\\S+)$"));
    const QRegularExpressionMatch match = form.match(name.simplified());
    if (!match.hasMatch())
        return {};
    const QString town = match.captured(1), suffix = QString(match.captured(2)).remove('.');
    if (suffix.size() < 2)
        return {};
    QList<std::pair<QString, QString>> towns{{town, suffix}};
    if (town.contains('-'))
        towns.append({town.section('-', -1), suffix});
    return towns;
}

// The town names in a remark that tell where the club is or was under an
// earlier name: "ehem. Lörrach", "bis 1957 Säckingen". A remark that the
// number went elsewhere ("bis 1961 Kempten (wurde T04)") names where the DOK
// was before it became this club, not where it is.
QStringList remarkNames(const QString& remarks)
{
    QStringList names;
    static const QRegularExpression pattern(
        QStringLiteral("(?:ehem\\.|ehemals|bis \\d{4}|früher)\\s*([^,;()]+)(\\s*\\(wurde)?"));
    for (auto match = pattern.globalMatch(remarks); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        if (!next.captured(2).isEmpty())
            continue;
        QString name = next.captured(1).simplified();
        name.remove(QRegularExpression(QStringLiteral("\\s+-\\s+.*$")));
        name.remove(QRegularExpression(QStringLiteral("\\s+(wurde|zu|bis|davor)\\b.*$")));
        name.remove(QRegularExpression(QStringLiteral("\\s+\\d{4}\\s*-.*$")));
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void found(Dok& dok, How how, const Place& place)
{
    dok.lonLat = place.lonLat;
    dok.how = how;
    dok.foundAs = place.name;
}

double kilometres(QPointF a, QPointF b)
{
    const double dx = (a.x() - b.x()) * 111.3 * std::cos((a.y() + b.y()) / 2 * M_PI / 180);
    const double dy = (a.y() - b.y()) * 111.3;
    return std::hypot(dx, dy);
}

// Places a DOK by the best evidence: a hand-chosen place, its name (with its
// river or region, then as a whole, then a part: the city part of "Köln-Deutz"
// where it is found near the city), a word of it, a town its remark gives as
// the club's former name, a landscape its name names; else nowhere (the
// district's centre, later).
void place(Dok& dok, const Gazetteer& gazetteer, const QHash<QString, HandPlace>& byHand)
{
    if (byHand.contains(dok.code)) {
        const HandPlace& hand = byHand[dok.code];
        if (hand.lonLat) {
            dok.lonLat = *hand.lonLat;
            dok.how = How::Hand;
            dok.foundAs = hand.place;
        } else if (auto place = gazetteer.findByHand(hand.place, dok.letter)) {
            found(dok, How::Hand, *place);
        } else {
            qFatal("%s: no place %s", qPrintable(dok.code), qPrintable(hand.place));
        }
        dok.foundAs += QStringLiteral(": ") + hand.reason;
        return;
    }
    for (const auto& [town, suffix] : townsWithSuffix(dok.name))
        if (auto place = gazetteer.find(town, dok.letter, false, suffix))
            return found(dok, How::NameSuffix, *place);
    const QStringList variants = nameVariants(dok.name);
    if (auto place = gazetteer.find(variants.first(), dok.letter, false))
        return found(dok, How::Name, *place);
    // "Köln-Deutz", "Hamburg-Eilbek": the city part, when it lies in the city.
    const QString stripped = variants.size() > 1 ? variants[1] : variants[0];
    if (stripped.count('-') == 1) {
        const auto city = gazetteer.find(stripped.section('-', 0, 0), dok.letter, false);
        const auto part = gazetteer.find(stripped.section('-', 1), dok.letter, false);
        if (city && part && kilometres(city->lonLat, part->lonLat) < 12)
            return found(dok, How::NamePart, *part);
    }
    for (const QString& variant : variants.mid(1))
        if (auto place = gazetteer.find(variant, dok.letter, false))
            return found(dok, How::NamePart, *place);
    // Single words of a club name: "Alte Grafschaft Wertheim" → Wertheim.
    for (const QString& word : dok.name.split(QRegularExpression("[\\s/-]+"), Qt::SkipEmptyParts))
        if (word.size() >= 5)
            if (auto place = gazetteer.find(word, dok.letter, false))
                return found(dok, How::NamePart, *place);
    for (const QString& remark : remarkNames(dok.remarks))
        for (const QString& variant : nameVariants(remark))
            if (auto place = gazetteer.find(variant, dok.letter, false))
                return found(dok, How::Remark, *place);
    const QString text = folded(dok.name);
    for (const Landscape& landscape : landscapes)
        if (text.contains(QRegularExpression(QStringLiteral("\\b(nord|sud|ost|west|mittel|ober|unter|vulkan)?")
                                             + QLatin1String(landscape.word)))) {
            dok.lonLat = {landscape.lon, landscape.lat};
            dok.how = How::Landscape;
            dok.foundAs = landscape.word;
            return;
        }
    dok.how = How::Centre;
}

QHash<QString, HandPlace> readHandPlaces(const QList<QStringList>& rows)
{
    QHash<QString, HandPlace> places;
    for (const QStringList& row : rows) {
        if (row.size() < 5)
            continue;
        HandPlace hand{row[1], std::nullopt, row[4]};
        if (!row[2].isEmpty())
            hand.lonLat = QPointF(row[3].toDouble(), row[2].toDouble());
        places.insert(row[0], hand);
    }
    return places;
}

// ---------------------------------------------------------------- projection and raster

// Longitude/latitude to pixels: equirectangular, shortened east-west by the
// cosine of the middle latitude, so shapes look as on a map.
struct Projection {
    QPointF centre;  // lon, lat shown at the middle of `target`
    double scale = 1;  // pixels per degree of latitude
    QRectF target;
    double cosLat = 1;

    static Projection fitting(QRectF lonLat, QRectF target)
    {
        Projection p;
        p.cosLat = std::cos(lonLat.center().y() * M_PI / 180);
        p.scale = std::min(target.width() / (lonLat.width() * p.cosLat), target.height() / lonLat.height());
        p.centre = lonLat.center();
        p.target = target;
        return p;
    }
    QPointF toPixel(QPointF lonLat) const
    {
        return {target.center().x() + (lonLat.x() - centre.x()) * scale * cosLat,
                target.center().y() - (lonLat.y() - centre.y()) * scale};
    }
    QPointF toLonLat(QPointF pixel) const
    {
        return {centre.x() + (pixel.x() - target.center().x()) / (scale * cosLat),
                centre.y() - (pixel.y() - target.center().y()) / scale};
    }
    QTransform transform() const
    {
        QTransform t;
        t.translate(target.center().x(), target.center().y());
        t.scale(scale * cosLat, -scale);
        t.translate(-centre.x(), -centre.y());
        return t;
    }
};

// The district letter of every pixel (0 outside Germany), at `factor` times
// the picture's resolution.
struct DistrictRaster {
    int width, height;
    QByteArray letters;
    char at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return letters[y * width + x];
    }
};

// Which districts share each region. A district is a union of regions, but
// not every district line follows a region border: the Ruhrgebiet (L) has no
// region of its own, Nordsee (I) and Niedersachsen (H) share Lüneburg, and a
// DOK placed in another district's region (Rottweil of P in the Freiburg
// region of A) takes its district there too. Inside a shared region each
// point belongs to the district of the nearest DOK among those districts.
struct DistrictLines {
    QHash<QString, QString> letters;  // region code → districts, its own first
    QHash<QString, QList<const Dok*>> deciders;  // region code → the DOKs whose nearness decides
    QHash<QString, QStringList> guests;  // region code → the DOKs of other districts in it

    DistrictLines(const QList<Region>& regions, const QList<Dok>& doks)
    {
        for (const Region& region : regions) {
            QString shared = districtsOfRegion(region.code);
            const QString own = districtsOfRegion(region.code);
            for (const Dok& dok : doks)
                if (dok.how != How::Centre && !own.contains(dok.letter) && region.path.contains(dok.lonLat)) {
                    if (!shared.contains(dok.letter))
                        shared += dok.letter;
                    guests[region.code] << dok.code;
                }
            letters.insert(region.code, shared);
            if (shared.size() < 2)
                continue;
            for (const Dok& dok : doks)
                if (dok.how != How::Centre && shared.contains(dok.letter))
                    deciders[region.code] << &dok;
        }
    }
    QString of(const QString& region) const { return letters.value(region); }
};

DistrictRaster rasterise(const QList<Region>& regions, const DistrictLines& lines, const Projection& projection,
                         QSize size, int factor)
{
    QImage index(size * factor, QImage::Format_RGB32);
    index.fill(Qt::black);
    {
        QPainter painter(&index);
        painter.scale(factor, factor);
        painter.setTransform(projection.transform(), true);
        for (int i = 0; i < regions.size(); ++i)
            painter.fillPath(regions[i].path, QColor(i + 1, 0, 0));
    }
    QList<QString> letterLists;
    QList<QList<const Dok*>> deciderLists;
    for (const Region& region : regions) {
        letterLists << lines.of(region.code);
        deciderLists << lines.deciders.value(region.code);
    }
    DistrictRaster raster{index.width(), index.height(), QByteArray(index.width() * index.height(), 0)};
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x) {
            const int region = qRed(index.pixel(x, y)) - 1;
            if (region < 0)
                continue;
            const QString& letters = letterLists[region];
            char letter = letters[0].toLatin1();
            if (letters.size() > 1) {
                // The nearer DOK decides.
                const QPointF lonLat = projection.toLonLat(QPointF(x + 0.5, y + 0.5) / factor);
                double best = 1e9;
                for (const Dok* dok : deciderLists[region]) {
                    const double dx = (dok->lonLat.x() - lonLat.x()) * projection.cosLat;
                    const double dy = dok->lonLat.y() - lonLat.y();
                    const double distance = dx * dx + dy * dy;
                    if (distance < best)
                        best = distance, letter = dok->letter.toLatin1();
                }
            }
            raster.letters[y * raster.width + x] = letter;
        }
    return raster;
}

// Paints the districts, the colour of each from `fill`, and their borders.
QImage paintRaster(const DistrictRaster& raster, int factor, const std::function<QColor(char)>& fill, char own)
{
    QImage big(raster.width, raster.height, QImage::Format_RGB32);
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x) {
            const char here = raster.at(x, y);
            QColor colour = fill(here);
            bool border = false, strong = false;
            for (int d = 1; d <= factor && !strong; ++d)
                for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}}) {
                    const char there = raster.at(x + dx, y + dy);
                    if (there == here)
                        continue;
                    if (d == 1)
                        border = true;
                    if (here == own || there == own || (own == 0 && (here == 0 || there == 0)))
                        strong = true;
                }
            if (strong)
                colour = QColor(70, 60, 50);
            else if (border)
                colour = QColor(150, 145, 135);
            big.setPixel(x, y, colour.rgb());
        }
    return big.scaled(big.size() / factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QFont font(int pixels, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void drawCredits(QPainter& painter, QSize size, const QStringList& lines)
{
    painter.setFont(font(7, false));
    painter.setPen(QColor(60, 60, 60));
    int y = size.height() - 3 - 9 * (lines.size() - 1);
    for (const QString& line : lines) {
        painter.drawText(QPointF(4, y), line);
        y += 9;
    }
}

// ---------------------------------------------------------------- labels

struct Spot {
    const Dok* dok;
    QPointF point;
    QRect rect;
    bool moved = false;
    bool crossing = false;  // its leader line may cross other numbers
};

// Whether the segment from a to b crosses the rectangle; one that starts
// inside it (a number on the very place) does not count.
bool crosses(QPointF a, QPointF b, const QRectF& rect)
{
    if (rect.contains(a))
        return false;
    for (int i = 0; i <= 20; ++i)
        if (rect.contains(a + (b - a) * (i / 20.0)))
            return true;
    return false;
}

// The end of a leader line from a place to its moved number: the nearest
// point of the number's box.
QPointF leaderEnd(QPointF point, const QRect& rect)
{
    return {std::clamp(point.x(), double(rect.left()), double(rect.right() + 1)),
            std::clamp(point.y(), double(rect.top()), double(rect.bottom() + 1))};
}

// Puts each DOK's number at its place, or as near to it as it fits: inside
// its own district, `gap` pixels from every other number (so their
// status frames never touch), clear of the title, the credits and the other
// numbers' leader lines, and with a leader line that crosses no other number.
QList<Spot> layOut(const QList<const Dok*>& doks, const Projection& projection, QSize size,
                   const QList<QRect>& keepClear, QSize labelSize, const DistrictRaster& raster, int factor, char own)
{
    const int gap = 2;
    QList<Spot> spots;
    const QRect inside = QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1);
    auto inOwnDistrict = [&](const QRect& rect) {
        for (QPoint p : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight(), rect.center()})
            if (raster.at(p.x() * factor + 1, p.y() * factor + 1) != own)
                return false;
        return true;
    };
    // Tried in turn: everything, near the place (a long leader line is worse
    // than a number over a district line); then the number outside its
    // district; then leader lines crossing other numbers, where the place is
    // hemmed in.
    enum Pass { Everything, OutsideDistrict, CrossingLines };
    auto free = [&](const QRect& rect, QPointF point, Pass pass) {
        if (!inside.contains(rect))
            return false;
        if (pass == Everything && !inOwnDistrict(rect))
            return false;
        for (const QRect& clear : keepClear)
            if (clear.intersects(rect))
                return false;
        const bool moved = !rect.adjusted(-2, -2, 2, 2).contains(point.toPoint());
        const QPointF end = leaderEnd(point, rect);
        for (const Spot& spot : spots) {
            if (spot.rect.adjusted(-gap, -gap, gap, gap).intersects(rect))
                return false;
            if (pass == CrossingLines)
                continue;
            if (spot.moved
                && crosses(spot.point, leaderEnd(spot.point, spot.rect), QRectF(rect).adjusted(-1, -1, 1, 1)))
                return false;
            if (moved && crosses(point, end, QRectF(spot.rect).adjusted(-1, -1, 1, 1)))
                return false;
        }
        return true;
    };
    for (const Dok* dok : doks) {
        const QPointF point = projection.toPixel(dok->lonLat);
        Spot spot{dok, point, {}, false};
        bool found = false;
        for (Pass pass : {Everything, OutsideDistrict, CrossingLines})
            for (int radius = 0; radius <= (pass == Everything ? 30 : 200) && !found; radius += 2) {
                const int steps = radius == 0 ? 1 : std::max(8, radius);
                for (int step = 0; step < steps && !found; ++step) {
                    const double angle = 2 * M_PI * step / steps;
                    const QPointF centre = point + QPointF(std::cos(angle), std::sin(angle)) * radius;
                    const QRect rect(QPoint(qRound(centre.x() - labelSize.width() / 2.0),
                                            qRound(centre.y() - labelSize.height() / 2.0)),
                                     labelSize);
                    if (free(rect, point, pass)) {
                        spot.rect = rect;
                        spot.moved = !rect.adjusted(-2, -2, 2, 2).contains(point.toPoint());
                        spot.crossing = pass == CrossingLines;
                        found = true;
                    }
                }
            }
        if (!found)
            qFatal("no room for %s at %f,%f", qPrintable(dok->code), point.x(), point.y());
        spots << spot;
    }
    return spots;
}

// ---------------------------------------------------------------- pictures

QRectF boundsOf(const QList<Region>& regions, QChar letter, const QList<Dok>& doks)
{
    QRectF bounds;
    for (const Region& region : regions) {
        const QString letters = districtsOfRegion(region.code);
        if (letters.size() == 1 && letters[0] == letter)
            bounds |= region.path.boundingRect();
    }
    for (const Dok& dok : doks)
        if (dok.letter == letter)
            bounds |= QRectF(dok.lonLat - QPointF(0.03, 0.02), QSizeF(0.06, 0.04));
    return bounds;
}

QImage drawDistrict(const District& district, const QList<Region>& regions, const DistrictLines& lines,
                    const QList<Dok>& doks, QList<Spot>& spotsOut, QStringList& report)
{
    const QSize size = district.pictureSize;
    const int titleHeight = 20, creditHeight = 22;
    const QRectF target(8, titleHeight + 6, size.width() - 16, size.height() - titleHeight - creditHeight - 12);
    const Projection projection = Projection::fitting(boundsOf(regions, district.letter, doks), target);
    const int factor = 3;
    const DistrictRaster raster = rasterise(regions, lines, projection, size, factor);
    const char own = district.letter.toLatin1();
    QImage image = paintRaster(
        raster, factor,
        [own](char letter) {
            if (letter == 0)
                return QColor(221, 230, 236);
            if (letter == own)
                return QColor(250, 243, 212);
            return QColor(232, 229, 220);
        },
        own);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QString title = QStringLiteral("%1  %2").arg(district.letter, district.name);
    painter.setFont(font(14, true));
    const QRect titleRect = painter.fontMetrics()
                                .boundingRect(title)
                                .translated(6, 4 + painter.fontMetrics().ascent())
                                .adjusted(-2, -1, 2, 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 190));
    painter.drawRoundedRect(QRectF(titleRect), 3, 3);
    painter.setPen(QColor(120, 30, 30));
    painter.drawText(titleRect, Qt::AlignCenter, title);
    const QStringList credits{geoBasisCredit, geoNamesCredit};
    painter.setFont(font(7, false));
    int creditWidth = 0;
    for (const QString& line : credits)
        creditWidth = std::max(creditWidth, painter.fontMetrics().horizontalAdvance(line));
    const QRect creditRect(0, size.height() - creditHeight, creditWidth + 8, creditHeight);

    QList<const Dok*> own_doks;
    for (const Dok& dok : doks)
        if (dok.letter == district.letter)
            own_doks << &dok;
    const QList<Spot> spots = layOut(own_doks, projection, size, {titleRect, creditRect}, QSize(15, 12), raster, factor,
                                     own);

    for (const Spot& spot : spots) {
        const QPoint at = (spot.point * factor).toPoint();
        if (raster.at(at.x(), at.y()) != own)
            report << QStringLiteral("%1 lies outside its district's area").arg(spot.dok->code);
        if (raster.at(spot.rect.center().x() * factor, spot.rect.center().y() * factor) != own)
            report << QStringLiteral("%1: its number lies outside its district's area").arg(spot.dok->code);
        if (spot.crossing)
            report << QStringLiteral("%1: its leader line may cross other numbers").arg(spot.dok->code);
    }

    // Leader lines and place dots first, numbers on top.
    for (const Spot& spot : spots) {
        if (!spot.moved)
            continue;
        const QPointF end = leaderEnd(spot.point, spot.rect);
        painter.setPen(QPen(QColor(90, 90, 120), 0.8));
        painter.drawLine(spot.point, end);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 100));
        painter.drawEllipse(spot.point, 1.6, 1.6);
    }
    painter.setFont(font(10, true));
    for (const Spot& spot : spots) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.drawRoundedRect(QRectF(spot.rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter.setPen(QColor(20, 30, 110));
        painter.drawText(spot.rect, Qt::AlignCenter, spot.dok->code.mid(1));
    }
    drawCredits(painter, size, credits);
    painter.end();
    spotsOut = spots;
    return image;
}

QColor overviewColour(char letter)
{
    static const QHash<char, QColor> colours = {
        {'A', QColor(236, 204, 160)}, {'P', QColor(190, 216, 170)}, {'B', QColor(200, 200, 232)},
        {'C', QColor(244, 222, 170)}, {'T', QColor(220, 180, 200)}, {'U', QColor(180, 214, 214)},
        {'G', QColor(232, 196, 196)}, {'R', QColor(200, 224, 180)}, {'L', QColor(240, 220, 150)},
        {'N', QColor(196, 206, 236)}, {'O', QColor(236, 210, 180)}, {'I', QColor(190, 222, 226)},
        {'H', QColor(236, 226, 180)}, {'D', QColor(230, 150, 150)}, {'E', QColor(230, 150, 150)},
        {'F', QColor(214, 230, 190)}, {'K', QColor(226, 200, 226)}, {'M', QColor(236, 214, 190)},
        {'Q', QColor(190, 220, 200)}, {'S', QColor(236, 200, 170)}, {'V', QColor(200, 220, 200)},
        {'W', QColor(222, 208, 236)}, {'X', QColor(236, 232, 190)}, {'Y', QColor(236, 206, 206)},
    };
    return letter == 0 ? QColor(221, 230, 236) : colours.value(letter, Qt::white);
}

// For each district the point of its area farthest from its border (in the
// hit map), where its letter is written.
QHash<char, QPoint> innermostPoints(const QImage& hits)
{
    const int w = hits.width(), h = hits.height();
    // Chamfer distance to the nearest pixel of another district (or none).
    std::vector<int> distance(w * h, 0);
    auto letterAt = [&](int x, int y) { return hits.constScanLine(y)[x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uchar here = letterAt(x, y);
            if (!here || x == 0 || y == 0 || letterAt(x - 1, y) != here || letterAt(x, y - 1) != here)
                continue;
            distance[y * w + x] = std::min(distance[y * w + x - 1], distance[(y - 1) * w + x]) + 1;
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            const uchar here = letterAt(x, y);
            if (!here)
                continue;
            int d = distance[y * w + x];
            if (x + 1 < w)
                d = std::min(d, letterAt(x + 1, y) == here ? distance[y * w + x + 1] + 1 : 0);
            else
                d = 0;
            if (y + 1 < h)
                d = std::min(d, letterAt(x, y + 1) == here ? distance[(y + 1) * w + x] + 1 : 0);
            else
                d = 0;
            distance[y * w + x] = d;
        }
    QHash<char, QPoint> best;
    QHash<char, int> bestDistance;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char here = char(letterAt(x, y));
            if (here && distance[y * w + x] > bestDistance.value(here, -1))
                best[here] = QPoint(x, y), bestDistance[here] = distance[y * w + x];
        }
    return best;
}

struct Overview {
    QImage picture;
    QImage hits;  // the district letter of every pixel, 0 outside
    QHash<QString, QPointF> doks;  // the middle of the pixel each DOK's place lies in
};

Overview drawOverview(const QList<Region>& regions, const DistrictLines& lines, const QList<Dok>& doks,
                      QStringList& report)
{
    const QSize size = ruz::maps::overviewSize;
    QRectF germany;
    for (const Region& region : regions)
        germany |= region.path.boundingRect();
    const Projection projection = Projection::fitting(germany, QRectF(28, 30, 408, 510));
    const int factor = 3;
    const DistrictRaster raster = rasterise(regions, lines, projection, size, factor);
    Overview overview{paintRaster(raster, factor, overviewColour, 0), QImage(size, QImage::Format_Grayscale8), {}};

    // The hit map: what the picture shows at each pixel's middle, Berlin's
    // inset as Berlin, and each DOK's own pixel as the DOK's district.
    const QRect inset = ruz::maps::overviewAreas()[1].rect;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            overview.hits.scanLine(y)[x] = inset.contains(x, y)
                                               ? uchar('D')
                                               : uchar(raster.at(x * factor + factor / 2, y * factor + factor / 2));
    QHash<QPoint, QChar> claimed;
    for (const Dok& dok : doks) {
        const QPointF at = projection.toPixel(dok.lonLat);
        const QPoint pixel(int(at.x()), int(at.y()));
        overview.doks.insert(dok.code, QPointF(pixel) + QPointF(0.5, 0.5));
        uchar& hit = overview.hits.scanLine(pixel.y())[pixel.x()];
        if (hit != dok.letter.toLatin1()) {
            report << QStringLiteral("overview: %1's pixel shows district %2, made %3")
                          .arg(dok.code, hit ? QString(QChar(hit)) : QStringLiteral("none"), dok.letter);
            if (claimed.contains(pixel) && claimed[pixel] != dok.letter)
                report
                    << QStringLiteral("overview: %1 shares its pixel with a DOK of %2").arg(dok.code, claimed[pixel]);
            hit = uchar(dok.letter.toLatin1());
        }
        claimed.insert(pixel, dok.letter);
    }

    QPainter painter(&overview.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Berlin again, larger, in the corner.
    Region berlin = *std::find_if(regions.begin(), regions.end(), [](const Region& r) { return r.code == "DE30"; });
    painter.fillRect(inset, QColor(246, 244, 236));
    painter.setPen(QPen(QColor(70, 60, 50), 1));
    painter.drawRect(QRectF(inset).adjusted(0.5, 0.5, -0.5, -0.5));
    const Projection berlinProjection = Projection::fitting(berlin.path.boundingRect(),
                                                            QRectF(inset).adjusted(30, 6, -4, -6));
    painter.save();
    painter.setTransform(berlinProjection.transform());
    painter.setBrush(overviewColour('D'));
    painter.setPen(QPen(QColor(70, 60, 50), 0));
    painter.drawPath(berlin.path);
    painter.restore();
    const QPointF berlinPlace = projection.toPixel(berlin.path.boundingRect().center());
    painter.setPen(QPen(QColor(110, 60, 60), 0.8, Qt::DashLine));
    painter.drawLine(QPointF(inset.right(), inset.bottom()), berlinPlace);

    // Each district's letter at the innermost point of its area.
    const QHash<char, QPoint> innermost = innermostPoints(overview.hits);
    painter.setFont(font(15, true));
    for (const District& district : ruz::maps::districts()) {
        const char letter = district.letter.toLatin1();
        const QPointF at = letter == 'D' ? QPointF(inset.left() + 15, inset.center().y())
                                         : QPointF(innermost.value(letter)) + QPointF(0.5, 0.5);
        report << QStringLiteral("overview letter %1 at %2,%3").arg(district.letter).arg(at.x()).arg(at.y());
        QPainterPath text;
        const QRectF bounds = painter.fontMetrics().boundingRect(QString(district.letter));
        text.addText(at - QPointF(bounds.width() / 2, -painter.fontMetrics().ascent() / 2.0 + 2), painter.font(),
                     QString(district.letter));
        painter.setPen(QPen(QColor(255, 255, 255, 220), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(text);
        painter.setPen(Qt::NoPen);
        painter.setBrush(letter == 'D' || letter == 'E' ? QColor(150, 20, 20) : QColor(50, 40, 90));
        painter.drawPath(text);
    }
    // The title is the window's, in the interface's language (OverviewWindow).
    drawCredits(painter, size, {geoBasisCredit});
    painter.end();
    return overview;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawmaps RESOURCES_DIR\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QList<Region> regions = readRegions(resources.filePath("data/germany-nuts2.geojson"));

    QList<Place> places;
    for (const QStringList& row : readCsv(resources.filePath("data/places-de.csv")))
        if (row.size() >= 4)
            places << Place{row[0], QPointF(row[2].toDouble(), row[1].toDouble()), row[3]};
    const Gazetteer gazetteer(places, regions);
    const QHash<QString, HandPlace> byHand = readHandPlaces(readCsv(resources.filePath("data/dok-places.csv")));

    QList<Dok> doks;
    QStringList dissolved;
    for (const QStringList& row : readCsv(resources.filePath("data/dok-list.csv"))) {
        if (row.size() < 4 || !ruz::maps::districtOf(row[0].at(0)))
            continue;
        if (row[1].trimmed().isEmpty()) {
            dissolved << QStringLiteral("%1  no number (%2)").arg(row[0], row[3]);
            continue;
        }
        Dok dok{row[0], row[0].at(0), row[1], row[3], {}, How::Centre, {}};
        place(dok, gazetteer, byHand);
        doks << dok;
    }
    // A DOK found nowhere is drawn at the place of the DOK of its district
    // nearest to the middle of the others: a place inside its district.
    QHash<QChar, QPointF> sums;
    QHash<QChar, int> found;
    for (const Dok& dok : doks)
        if (dok.how != How::Centre)
            sums[dok.letter] += dok.lonLat, found[dok.letter]++;
    for (Dok& dok : doks) {
        if (dok.how != How::Centre)
            continue;
        const QPointF middle = sums[dok.letter] / found[dok.letter];
        const Dok* nearest = nullptr;
        for (const Dok& other : doks)
            if (other.letter == dok.letter && other.how != How::Centre
                && (!nearest || kilometres(other.lonLat, middle) < kilometres(nearest->lonLat, middle)))
                nearest = &other;
        dok.lonLat = nearest->lonLat;
        dok.foundAs = QStringLiteral("no place in its name or remark, drawn at %1").arg(nearest->code);
    }
    const DistrictLines lines(regions, doks);
    QStringList report;
    const QDir out(resources.filePath("pictures/maps"));
    out.mkpath(".");

    QFile hotspots(out.filePath("hotspots.csv"));
    if (!hotspots.open(QIODevice::WriteOnly | QIODevice::Text))
        qFatal("cannot write hotspots.csv");
    QTextStream list(&hotspots);
    list << "district;ruz;left;top;width;height\n";
    QStringList moved, pictured;
    for (const District& district : ruz::maps::districts()) {
        QList<Spot> spots;
        const QImage picture = drawDistrict(district, regions, lines, doks, spots, report);
        picture.save(out.filePath(district.pictureName()), "JPG", 92);
        for (const Spot& spot : spots) {
            list << district.letter << ';' << spot.dok->code << ';' << spot.rect.left() << ';' << spot.rect.top() << ';'
                 << spot.rect.width() << ';' << spot.rect.height() << '\n';
            if (spot.moved)
                moved << spot.dok->code;
            pictured << QStringLiteral("picture %1 %2 %3")
                            .arg(spot.dok->code)
                            .arg(spot.point.x(), 0, 'f', 1)
                            .arg(spot.point.y(), 0, 'f', 1);
        }
    }
    const Overview overview = drawOverview(regions, lines, doks, report);
    overview.picture.save(out.filePath("overview.jpg"), "JPG", 92);
    overview.hits.save(out.filePath("overview-areas.png"), "PNG");

    QFile placementFile(out.filePath("placement.txt"));
    if (!placementFile.open(QIODevice::WriteOnly | QIODevice::Text))
        qFatal("cannot write placement.txt");
    QTextStream placement(&placementFile);
    QHash<How, int> counts;
    for (const Dok& dok : doks)
        counts[dok.how]++;
    placement << "How each DOK found its place on the maps (written by tools/drawmaps).\n\n"
              << "DOKs with a number: " << doks.size() << "\n";
    for (How how : allHows)
        placement << "  by " << howText(how) << ": " << counts.value(how) << "\n";
    placement << "Dissolved or moved, no number: " << dissolved.size() << "\n"
              << "Numbers moved off their place (leader line): " << moved.size() << "\n\n"
              << "District lines: a district is a union of NUTS-2 regions, except where its DOKs lie in\n"
              << "another district's region. L takes the points of the Düsseldorf, Münster and Arnsberg regions\n"
              << "nearer to an L DOK than to a DOK of R, N or O; I and H share Lüneburg the same way; and a region\n"
              << "holding DOKs of another district is shared with it likewise. Shared regions:\n";
    for (const Region& region : regions)
        if (lines.of(region.code).size() > 1)
            placement << "  " << region.code << ": " << lines.of(region.code)
                      << (lines.guests.contains(region.code) ? "  (" + lines.guests[region.code].join(' ') + ")" : "")
                      << "\n";
    placement << "\n";
    for (const QString& line : report)
        placement << line << "\n";
    placement << "\nEach DOK: how it was placed, then the latitude and longitude it is drawn at.\n\n";
    for (const Dok& dok : doks)
        placement << dok.code << "  " << dok.name << "  → " << howText(dok.how)
                  << (dok.foundAs.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(dok.foundAs))
                  << QStringLiteral("  %1 %2").arg(dok.lonLat.y(), 0, 'f', 3).arg(dok.lonLat.x(), 0, 'f', 3) << "\n";
    placement << "\n";
    for (const QString& line : dissolved)
        placement << line << "\n";
    placement << "\nEach DOK's place on its district's picture (x y in pixels):\n\n";
    for (const QString& line : pictured)
        placement << line << "\n";
    placement << "\nEach DOK's place on the overview (x y of the middle of its pixel, at the design size):\n\n";
    for (const Dok& dok : doks)
        placement << "overview " << dok.code
                  << QStringLiteral(" %1 %2")
                         .arg(overview.doks[dok.code].x(), 0, 'f', 1)
                         .arg(overview.doks[dok.code].y(), 0, 'f', 1)
                  << "\n";
    return 0;
}
