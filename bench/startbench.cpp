// ruzbench-start [N] [SEED]: the program's start in English and in German on the
// synthetic logbook of N QSOs, offscreen: from choosing the language (loading
// the catalogues) through opening the logbook and the splash window to the
// main window shown.
//   start_en  the start in English
//   start_de  the start in German
// The two languages take turns, after one start of each to warm up.
// One figure a line, "name value unit", on stdout; progress on stderr.

#include "db/database.h"
#include "kit/language.h"
#include "windowbench.h"

#include <QPushButton>

namespace {

using namespace ruzbench;

constexpr int repetitions = 15;

double startOnce(const QString& folder, const char* code)
{
    const auto start = Clock::now();
    ruz::ui::useChosenLanguage({QStringLiteral("ruz"), QStringLiteral("--lang"), QString::fromLatin1(code)}, QString());
    ruz::Program program(folder, ruz::Settings(folder));
    require(program.start(), "the logbook did not open");
    program.splash().enterButton()->click();
    require(program.mainWindow().isVisible(), "the main window is not shown");
    QApplication::processEvents();
    return millisecondsSince(start);
}

int run(qint64 count, quint32 seed)
{
    const QString folder = scratchCopy(syntheticLogbook(count, seed), QStringLiteral("start-scratch"));
    {
        // A callsign stored, as after the first start: the splash leads to the main window.
        const auto database = ruz::db::Database::open(ruz::logbookPath(folder), ruz::Settings(folder).password());
        database->exec(QStringLiteral("UPDATE INFO SET CALL = 'DL1ABC'"));
    }
    AnsweringDialogs dialogs;
    ruz::ui::Dialogs::setInstance(&dialogs);
    SilentPlayer silence;
    ruz::ui::setSoundPlayer(&silence);
    startOnce(folder, "en");
    startOnce(folder, "de");
    std::vector<double> english, german;
    for (int i = 0; i < repetitions; ++i) {
        english.push_back(startOnce(folder, "en"));
        german.push_back(startOnce(folder, "de"));
    }
    ruz::ui::setSoundPlayer(nullptr);
    ruz::ui::Dialogs::setInstance(nullptr);
    QDir(folder).removeRecursively();
    print("start_en", median(english), "ms");
    print("start_de", median(german), "ms");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return ruzbench::offscreenBenchMain(argc, argv, "ruzbench-start", run);
}
