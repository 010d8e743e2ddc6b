// ruzbench-entry [N] [SEED]: the QSO entry as the user meets it, on a copy of
// the synthetic logbook of N QSOs, with the real windows offscreen:
//   ruz_keystroke           one keystroke in the RUZ field, handled completely
//   ruz_keystroke_complete  the keystroke that completes a RUZ (locate, labels, QSO check)
//   qso_save                one whole save, from the Save command to the panel ready again
// One figure a line, "name value unit", on stdout; progress on stderr.

#include "benchsupport.h"
#include "data/dm.h"
#include "data/program.h"
#include "data/splashwindow.h"
#include "kit/chooser.h"
#include "kit/dialogs.h"
#include "kit/sounds.h"
#include "logbookfiles.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "settings.h"
#include "vocabulary.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>
#include <random>

namespace {

using namespace ruzbench;

constexpr int typedDoks = 200;
constexpr int saves = 60;

// Questions get Yes (a save goes on as a replacement), messages are dropped.
class AnsweringDialogs : public ruz::ui::Dialogs {
public:
    ruz::ui::Answer ask(ruz::ui::MessageKind, const QString&, ruz::ui::Buttons buttons, QWidget*) override
    {
        return buttons == ruz::ui::Buttons::Ok ? ruz::ui::Answer::Ok : ruz::ui::Answer::Yes;
    }
};

// Starting a sound is the desktop's work, not ours.
class SilentPlayer : public ruz::ui::SoundPlayer {
public:
    void play(const QString&) override {}
};

void progress(const QString& text)
{
    QTextStream(stderr) << text << "\n" << Qt::flush;
}

QString scratchCopy(const QString& folder)
{
    const QString scratch = outPath(QStringLiteral("entry-scratch"));
    QDir(scratch).removeRecursively();
    require(QDir().mkpath(scratch), "the scratch folder cannot be made");
    require(QFile::copy(ruz::logbookPath(folder), ruz::logbookPath(scratch)), "the logbook cannot be copied");
    if (QFile::exists(ruz::settingsPath(folder)))
        QFile::copy(ruz::settingsPath(folder), ruz::settingsPath(scratch));
    return scratch;
}

// DOKs of QSOs picked at random: the busy ones come up most, as in real typing.
QStringList doksOfRandomQsos(ruz::Dm& dm, std::mt19937& random, int count)
{
    ruz::db::Statement range = dm.database().prepare(QStringLiteral("SELECT min(id), max(id) FROM LOG"));
    range.step();
    std::uniform_int_distribution<qint64> id(range.intAt(0), range.intAt(1));
    ruz::db::Statement qso = dm.database().prepare(QStringLiteral("SELECT ruz FROM LOG WHERE id = ?"));
    QStringList doks;
    while (doks.size() < count) {
        qso.bindInt(1, id(random));
        if (qso.step())
            doks << qso.textAt(0);
        qso.reset();
    }
    return doks;
}

void measureKeystrokes(ruz::EntryPanel& entry, const QStringList& doks)
{
    std::vector<double> every;
    std::vector<double> completing;
    for (const QString& dok : doks) {
        entry.ruz->setFocus();
        entry.ruz->clear();
        for (int i = 0; i < dok.size(); ++i) {
            const Clock::time_point start = Clock::now();
            QTest::keyClick(entry.ruz, dok[i].toLatin1());
            const double us = millisecondsSince(start) * 1000;
            every.push_back(us);
            if (i == dok.size() - 1)
                completing.push_back(us);
        }
        require(entry.mhz->hasFocus(), "a whole DOK did not move the focus on");
    }
    print("ruz_keystroke", median(every), "us");
    print("ruz_keystroke_complete", median(completing), "us");
    print("ruz_keystroke_complete_max", *std::max_element(completing.begin(), completing.end()), "us");
}

void measureSaves(ruz::Program& program, const QStringList& doks, std::mt19937& random)
{
    ruz::EntryPanel& entry = *program.mainWindow().entryPanel();
    const auto& bands = ruz::bandsAscending();
    std::uniform_int_distribution<size_t> band(0, bands.size() - 1);
    std::uniform_int_distribution<qsizetype> mode(0, ruz::modes().size() - 1);
    std::vector<double> perSave;
    for (int i = 0; i < saves; ++i) {
        entry.ruz->setText(doks[i % doks.size()]);
        entry.mhz->setEditText(bands[band(random)].text);
        entry.modo->setEditText(ruz::modes()[mode(random)]);
        entry.call->setText(QStringLiteral("DL%1BNC").arg(i % 10));
        entry.Ged->setText(QStringLiteral("1"));
        entry.Med->setText(QStringLiteral("2"));
        entry.Aed->setText(QStringLiteral("2026"));
        entry.LOC->setText(QStringLiteral("BENCH"));
        const Clock::time_point start = Clock::now();
        entry.Registra1Click();
        perSave.push_back(millisecondsSince(start));
        require(entry.ruz->text().isEmpty(), "a save did not go through");
    }
    ruz::db::Statement written = program.dm().database().prepare(QStringLiteral("SELECT count(*) FROM LOG WHERE loc = 'BENCH'"));
    require(written.step() && written.intAt(0) > 0, "the saves wrote nothing");
    print("qso_save", median(perSave), "ms");
    print("qso_save_max", *std::max_element(perSave.begin(), perSave.end()), "ms");
}

int run(qint64 count, quint32 seed)
{
    const QString scratch = scratchCopy(syntheticLogbook(count, seed));
    AnsweringDialogs dialogs;
    ruz::ui::Dialogs::setInstance(&dialogs);
    SilentPlayer silence;
    ruz::ui::setSoundPlayer(&silence);
    {
        ruz::Program program(scratch, ruz::Settings(scratch));
        require(program.start(), "the logbook did not open");
        program.splash().hide();
        ruz::MainWindow& main = program.mainWindow();
        main.show();
        main.activateWindow();
        require(QTest::qWaitForWindowActive(&main), "the main window did not become active");
        main.NewClick();
        program.dm().soundsOn = true;

        std::mt19937 random(seed);
        const QStringList doks = doksOfRandomQsos(program.dm(), random, typedDoks);
        progress(QStringLiteral("Typing DOKs"));
        measureKeystrokes(*main.entryPanel(), doks);
        progress(QStringLiteral("Saving QSOs"));
        measureSaves(program, doks, random);
    }
    ruz::ui::setSoundPlayer(nullptr);
    ruz::ui::Dialogs::setInstance(nullptr);
    QDir(scratch).removeRecursively();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return ruzbench::runFigures(app.arguments(), QStringLiteral("ruzbench-entry"), run);
}
