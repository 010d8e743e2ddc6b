// ruzbench-views [N] [SEED]: the status views and the modification window as
// the user meets them, on a copy of the synthetic logbook of N QSOs, with the
// real windows offscreen:
//   views_open                opening the status view panel (Management)
//   views_switch              another band or mode view (a band or mode button)
//   views_detail              a click on a status cell in details mode
//   modify_search_keystroke   one keystroke in the callsign or RUZ search box,
//                             the boxes taken in turns
//   modify_search_first_keystroke  of those, the first after a switch of box
//   modify_search_enter       the switch itself: the box's button pressed
//   modify_save               a QTH change written when the field is left
//   modify_move               a mode change moving the QSO to another mode table
// One figure a line, "name value unit", on stdout; progress on stderr.

#include "benchsupport.h"
#include "data/logbooksession.h"
#include "kit/chooser.h"
#include "kit/dbgrid.h"
#include "mainwindow/mainwindow.h"
#include "program/program.h"
#include "program/splashwindow.h"
#include "refresh.h"
#include "settings.h"
#include "views/detailwindow.h"
#include "views/modifywindow.h"
#include "views/qsofields.h"
#include "views/statusviewpanel.h"
#include "vocabulary.h"
#include "windowbench.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <random>

namespace {

using namespace ruzbench;

constexpr int openings = 20;
constexpr int switches = 100;
constexpr int detailClicks = 100;
constexpr int searches = 100;
constexpr int changes = 60;

template <class Action> double timed(Action action)
{
    const Clock::time_point start = Clock::now();
    action();
    return millisecondsSince(start);
}

void printFigures(const char* name, const std::vector<double>& values, const char* unit = "ms")
{
    print(name, median(values), unit, unit[0] == 'u' ? 1 : 2);
    const std::string max = std::string(name) + "_max";
    print(max.c_str(), *std::max_element(values.begin(), values.end()), unit, unit[0] == 'u' ? 1 : 2);
}

void measurePanel(ruz::Program& program, std::mt19937& random)
{
    ruz::MainWindow& main = program.mainWindow();
    ruz::StatusViewPanel& panel = *main.statusViewPanel();
    std::vector<double> opening;
    for (int i = 0; i < openings; ++i) {
        opening.push_back(timed([&] { main.openStatusViews(); }));
        require(panel.isVisible(), "the panel did not open");
        main.closePanelOrEnd();
    }
    printFigures("views_open", opening);

    main.openStatusViews();
    const QList<QPushButton*> buttons = panel.bandAndModeButtons();
    std::uniform_int_distribution<qsizetype> button(0, buttons.size() - 1);
    std::vector<double> switching;
    for (int i = 0; i < switches; ++i) {
        QPushButton* chosen = buttons[button(random)];
        switching.push_back(timed([&] { chosen->click(); }));
    }
    printFigures("views_switch", switching);

    // Details mode on the confirmed list; clicks on its status cells.
    auto* detailsButton = child<QPushButton>(panel, "detailsButton");
    child<QPushButton>(panel, "confirmedAllButton")->click();
    detailsButton->click();
    require(panel.following == ruz::StatusViewPanel::Following::Details, "details mode did not start");
    ruz::ui::DbGrid* grid = child<ruz::ui::DbGrid>(panel, "ruzGrid");
    ruz::db::TableDataset& doks = program.session().ruz;
    // The rows the grid has read: the first screens, where the user clicks.
    std::uniform_int_distribution<int> row(0, std::max(grid->datasetModel()->rowCount() - 1, 0));
    std::uniform_int_distribution<int> column(1, grid->datasetModel()->columnCount() - 1);
    std::vector<double> details;
    for (int tries = 0; details.size() < detailClicks && tries < 100 * detailClicks; ++tries) {
        const QModelIndex cell = grid->datasetModel()->index(row(random), column(random));
        if (cell.data().toString() == ruz::status::notConfirmed)
            continue;  // a "*" cell only hides the window
        doks.moveTo(cell.row());
        details.push_back(timed([&] { panel.dokCellClicked(cell); }));
        require(program.detail().isVisible(), "a status cell showed no QSOs");
    }
    require(!details.empty(), "no confirmed status cell");
    printFigures("views_detail", details);
    detailsButton->click();
    panel.bandButton(QStringLiteral("14"))->click();
}

QStringList randomValues(ruz::LogbookSession& session, const QString& column, std::mt19937& random, int count)
{
    ruz::db::Statement range = session.database().prepare(QStringLiteral("SELECT min(id), max(id) FROM LOG"));
    range.step();
    std::uniform_int_distribution<qint64> id(range.intAt(0), range.intAt(1));
    ruz::db::Statement qso = session.database().prepare(QStringLiteral("SELECT %1 FROM LOG WHERE id = ?").arg(column));
    QStringList values;
    while (values.size() < count) {
        qso.bindInt(1, id(random));
        if (qso.step() && !qso.textAt(0).isEmpty())
            values << qso.textAt(0);
        qso.reset();
    }
    return values;
}

void measureModification(ruz::Program& program, std::mt19937& random)
{
    ruz::LogbookSession& session = program.session();
    ruz::ModifyWindow window(program.session(), &program.mainWindow());
    program.mainWindow().statusViewPanel()->listenTo(window);
    window.show();
    QApplication::setActiveWindow(&window);
    require(QTest::qWaitForWindowActive(&window), "the modification window did not become active");

    // The user goes back and forth between the two boxes: each switch orders
    // LOG anew, and the first keystroke after it finds a QSO in the new order.
    auto* callButton = child<QPushButton>(window, "searchByCallButton");
    auto* dokButton = child<QPushButton>(window, "searchByRuzButton");
    auto* callBox = child<QLineEdit>(window, "callSearchBox");
    auto* dokBox = child<QLineEdit>(window, "ruzSearchBox");
    const QStringList calls = randomValues(session, QStringLiteral("call"), random, searches / 2);
    const QStringList searchedDoks = randomValues(session, QStringLiteral("ruz"), random, searches / 2);
    std::vector<double> keystrokes, firstKeystrokes, entering;
    for (int i = 0; i < searches; ++i) {
        const bool byCall = i % 2 == 0;
        QLineEdit* box = byCall ? callBox : dokBox;
        entering.push_back(timed([&] { (byCall ? callButton : dokButton)->click(); }));
        require(box->hasFocus() && box->text().isEmpty(), "the search box was not entered");
        const QString value = (byCall ? calls : searchedDoks)[i / 2];
        for (qsizetype k = 0; k < value.size(); ++k) {
            keystrokes.push_back(timed([&] { QTest::keyClick(box, value[k].toLatin1()); }) * 1000);
            if (k == 0)
                firstKeystrokes.push_back(keystrokes.back());
        }
        require(child<ruz::QsoFields>(window, "qsoFields")->isEnabled(), "a whole callsign or RUZ found no QSO");
    }
    printFigures("modify_search_keystroke", keystrokes, "us");
    printFigures("modify_search_first_keystroke", firstKeystrokes, "us");
    printFigures("modify_search_enter", entering);

    std::vector<double> saves;
    std::vector<double> moves;
    const QStringList doks = randomValues(session, QStringLiteral("ruz"), random, changes);
    for (int i = 0; i < changes; ++i) {
        child<QLineEdit>(window, "ruzSearchBox")->setFocus();
        child<QLineEdit>(window, "ruzSearchBox")->setText(doks[i]);
        require(child<ruz::QsoFields>(window, "qsoFields")->isEnabled(), "the QSO to change was not found");
        child<QLineEdit>(window, "qthField")->setFocus();
        child<QLineEdit>(window, "qthField")->setText(QStringLiteral("BENCH %1").arg(i));
        saves.push_back(timed([&] { child<ruz::ui::Chooser>(window, "statusField")->setFocus(); }));
        require(child<QLabel>(window, "savedLabel")->isVisible(), "the QTH was not saved");

        // Another mode: picked whole, it moves the focus on and the QSO to its table.
        const QString mode =
            ruz::modes()[(ruz::modes().indexOf(child<ruz::ui::Chooser>(window, "modeField")->currentText()) + 1)
                         % ruz::modes().size()];
        child<ruz::ui::Chooser>(window, "modeField")->setFocus();
        child<QLabel>(window, "savedLabel")->hide();
        moves.push_back(timed([&] { child<ruz::ui::Chooser>(window, "modeField")->setEditText(mode); }));
        require(child<QLabel>(window, "savedLabel")->isVisible() && child<QLineEdit>(window, "dayField")->hasFocus(),
                "the mode change was not written");
    }
    printFigures("modify_save", saves);
    printFigures("modify_move", moves);
    child<QPushButton>(window, "exitButton")->click();
}

// The generator leaves the status columns to the refresh, as a rebuilt logbook does.
void refresh(const QString& folder)
{
    progress(QStringLiteral("Refreshing the status columns"));
    const auto database = ruz::db::Database::open(ruz::logbookPath(folder), ruz::Settings(folder).password());
    ruz::refreshScores(*database);
}

void measure(ruz::Program& program, quint32 seed)
{
    std::mt19937 random(seed);
    progress(QStringLiteral("Status views"));
    measurePanel(program, random);
    progress(QStringLiteral("Modification window"));
    measureModification(program, random);
}

}  // namespace

int main(int argc, char** argv)
{
    return ruzbench::windowBenchMain(argc, argv, {"ruzbench-views", refresh, measure});
}
