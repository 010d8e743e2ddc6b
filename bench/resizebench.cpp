// ruzbench-resize [N] [SEED]: windows being enlarged and made smaller again by
// the user, on a copy of the synthetic logbook of N QSOs, with the real windows
// offscreen. One step is what a drag of the window's edge asks for each new
// size: the new size, the controls placed anew, the window painted whole.
//   resize_main_views   the main window with the status views' band grid
//   resize_main_entry   the main window with the entry panel's QSO grid on the busiest DOK
//   resize_modify       the modification window, its grid on every QSO
//   resize_district     the district window of the busiest district, its map scaled
// Each as the median and the slowest step (_max), in ms. One figure a line,
// "name value unit", on stdout; progress on stderr.

#include "benchsupport.h"
#include "data/logbooksession.h"
#include "kit/dbgrid.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "maps/districts.h"
#include "maps/districtwindow.h"
#include "program/program.h"
#include "views/modifywindow.h"
#include "views/qsofields.h"
#include "views/statusviewpanel.h"
#include "windowbench.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace ruzbench;

constexpr int steps = 60;  // out and back again: 120 sizes
constexpr QSize step{8, 6};

// Grows window step by step and back, painting it whole each time.
void measureResize(const char* name, QWidget& window)
{
    const QSize first = window.size();
    std::vector<double> times;
    for (int i = 1; i <= 2 * steps; ++i) {
        const int out = i <= steps ? i : 2 * steps - i;
        const QSize size = first + step * out;
        const auto start = Clock::now();
        window.resize(size);
        QApplication::processEvents();  // the platform's resize reaches the window
        window.repaint();
        times.push_back(millisecondsSince(start));
        require(window.size() == size, "the window did not take its new size");
    }
    print(name, median(times), "ms", 2);
    print((std::string(name) + "_max").c_str(), *std::max_element(times.begin(), times.end()), "ms", 2);
}

QString busiestDok(ruz::LogbookSession& session)
{
    ruz::db::Statement query = session.database().prepare(QStringLiteral(
        "SELECT upper(ruz), count(*) AS n FROM LOG WHERE banda = '14' AND modo = 'SSB' GROUP BY upper(ruz) "
        "ORDER BY n DESC LIMIT 1"));
    require(query.step(), "the logbook has no QSOs on 14 MHz in SSB");
    return query.textAt(0);
}

void measure(ruz::Program& program, quint32)
{
    ruz::MainWindow& main = program.mainWindow();
    const QString dok = busiestDok(program.session());

    progress(QStringLiteral("Main window, status views"));
    main.openStatusViews();
    require(main.statusViewPanel()->isVisible(), "the status views did not open");
    measureResize("resize_main_views", main);
    main.closePanelOrEnd();

    progress(QStringLiteral("Main window, entry panel on %1").arg(dok));
    child<QAction>(main, "newQsoItem")->trigger();
    ruz::EntryPanel& entry = *main.entryPanel();
    ruz::QsoFields& fields = *child<ruz::QsoFields>(entry, "qsoFields");
    child<QLineEdit>(fields, "ruzField")->setFocus();
    QTest::keyClicks(child<QLineEdit>(fields, "ruzField"), dok);
    require(child<ruz::ui::DbGrid>(entry, "qsoGrid")->model()->rowCount() > 0, "the busiest DOK shows no QSOs");
    measureResize("resize_main_entry", main);
    main.closePanelOrEnd();

    progress(QStringLiteral("Modification window"));
    main.openStatusViews();
    {
        ruz::ModifyWindow modify(program.session(), &main);
        modify.show();
        require(QTest::qWaitForWindowExposed(&modify), "the modification window did not show");
        child<QPushButton>(modify, "searchByCallButton")->click();
        measureResize("resize_modify", modify);
        child<QPushButton>(modify, "exitButton")->click();
    }
    main.closePanelOrEnd();

    progress(QStringLiteral("District window %1").arg(dok.left(1)));
    program.session().ruz.setFiltered(true);
    ruz::DistrictWindow district(program.session(), *ruz::maps::districtOf(dok.at(0)), &main);
    district.show();
    require(QTest::qWaitForWindowExposed(&district), "the district window did not show");
    measureResize("resize_district", district);
    district.leave();
}

}  // namespace

int main(int argc, char** argv)
{
    return ruzbench::windowBenchMain(argc, argv, {"ruzbench-resize", nullptr, measure});
}
