// ruzbench-map [N] [SEED]: the district maps on the synthetic logbook of N
// QSOs, with the real windows offscreen:
//   map_hover       one hover over a DOK's number: 18 look-ups and the 18 labels
//   map_hover_busy  the same over the district's busiest DOK
//   map_open        opening a district window, from creation to shown (the busiest district)
// One figure a line, "name value unit", on stdout; progress on stderr.

#include "benchsupport.h"
#include "data/logbooksession.h"
#include "maps/districts.h"
#include "maps/districtwindow.h"
#include "maps/hotspots.h"
#include "settings.h"
#include "windowbench.h"

#include <QApplication>
#include <QTextStream>

namespace {

using namespace ruzbench;

constexpr int repetitions = 15;

// The district with the most QSOs and its busiest DOK.
std::pair<QChar, QString> busiest(ruz::LogbookSession& session)
{
    ruz::db::Statement query = session.database().prepare(
        QStringLiteral("SELECT upper(ruz), count(*) AS n FROM LOG GROUP BY upper(ruz) ORDER BY n DESC LIMIT 1"));
    require(query.step(), "the logbook has no QSOs");
    const QString dok = query.textAt(0);
    return {dok.at(0), dok};
}

int run(qint64 count, quint32 seed)
{
    const QString folder = syntheticLogbook(count, seed);
    ruz::LogbookSession session(folder, ruz::Settings(folder).password());
    session.openConnection();
    session.openDatasets();
    session.ruz.setFiltered(true);
    const auto [letter, busyDok] = busiest(session);
    const ruz::maps::District& district = *ruz::maps::districtOf(letter);
    progress(QStringLiteral("district %1, busiest DOK %2").arg(letter).arg(busyDok));

    std::vector<double> opens;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        ruz::DistrictWindow window(session, district);
        window.show();
        opens.push_back(millisecondsSince(start));
        window.leave();
    }

    ruz::DistrictWindow window(session, district);
    window.show();
    const QList<ruz::maps::HotSpot> spots = ruz::maps::hotSpotsOf(letter);
    std::vector<double> hovers, busyHovers;
    for (int i = 0; i < repetitions; ++i) {
        auto start = Clock::now();
        for (const ruz::maps::HotSpot& spot : spots)
            window.showDok(spot.dok.toLower());
        hovers.push_back(millisecondsSince(start) * 1000 / spots.size());
        start = Clock::now();
        for (int j = 0; j < 20; ++j)
            window.showDok(busyDok.toLower());
        busyHovers.push_back(millisecondsSince(start) * 1000 / 20);
    }
    window.leave();
    print("map_hover", median(hovers), "us");
    print("map_hover_busy", median(busyHovers), "us");
    print("map_open", median(opens), "ms");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return ruzbench::offscreenBenchMain(argc, argv, "ruzbench-map", run);
}
