#pragma once
// What the benchmarks of the real windows share: a scratch copy of a synthetic
// logbook, dialogs that answer by themselves, silence, and progress lines.

#include "benchsupport.h"
#include "kit/dialogs.h"
#include "kit/flatbutton.h"
#include "kit/sounds.h"
#include "logbookfiles.h"
#include "mainwindow/mainwindow.h"
#include "program/program.h"
#include "program/splashwindow.h"
#include "settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>
#include <functional>

namespace ruzbench {

// A window's control by its object name, as the tests reach it; a benchmark
// whose window lacks it stops there.
template <typename T> T* child(const QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    require(found != nullptr, (QByteArray(name) + " not found").constData());
    return found;
}

// Questions get Yes (a save goes on as a replacement); errors are told on stderr.
// File choices are cancelled.
class AnsweringDialogs : public ruz::ui::Dialogs {
public:
    ruz::ui::Answer ask(ruz::ui::MessageKind kind, const QString& text, ruz::ui::Buttons buttons, QWidget*,
                        std::optional<ruz::ui::Answer>) override
    {
        if (kind == ruz::ui::MessageKind::Error)
            QTextStream(stderr) << text << "\n" << Qt::flush;
        return buttons == ruz::ui::Buttons::Ok ? ruz::ui::Answer::Ok : ruz::ui::Answer::Yes;
    }
    QString chooseFile(ruz::ui::FileChoice, const QString&, const QString&, const QString&, QWidget*) override
    {
        return QString();  // no benchmark chooses files
    }
};

// Starting a sound is the desktop's work, not ours.
class SilentPlayer : public ruz::ui::SoundPlayer {
public:
    void play(const QString&) override {}
};

// A copy of the logbook in folder, in bench/out/name, to write into.
inline QString scratchCopy(const QString& folder, const QString& name)
{
    const QString scratch = outPath(name);
    QDir(scratch).removeRecursively();
    require(QDir().mkpath(scratch), "the scratch folder cannot be made");
    require(QFile::copy(ruz::logbookPath(folder), ruz::logbookPath(scratch)), "the logbook cannot be copied");
    if (QFile::exists(ruz::settingsPath(folder)))
        QFile::copy(ruz::settingsPath(folder), ruz::settingsPath(scratch));
    return scratch;
}

// What a benchmark of the windows does: prepare (optional) works on the
// scratch copy's folder before the program opens it; measure gets the program
// with its main window shown and active, and the seed.
struct WindowBench {
    const char* name;
    std::function<void(const QString& folder)> prepare;
    std::function<void(ruz::Program& program, quint32 seed)> measure;
};

// main() of a benchmark of windows that sets up what it measures itself:
// "[N] [SEED]", the windows offscreen.
inline int offscreenBenchMain(int argc, char** argv, const char* name,
                              const std::function<int(qint64 count, quint32 seed)>& run)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ruz::ui::pressFocusedButtonsWithReturn(app);
    QApplication::setQuitOnLastWindowClosed(false);
    return runFigures(app.arguments(), QString::fromLatin1(name), run);
}

// main() of such a benchmark: "[N] [SEED]", the program offscreen on a scratch
// copy of the synthetic logbook of N QSOs, removed afterwards.
inline int windowBenchMain(int argc, char** argv, const WindowBench& bench)
{
    return offscreenBenchMain(argc, argv, bench.name, [&](qint64 count, quint32 seed) {
        const QString scratch = scratchCopy(syntheticLogbook(count, seed),
                                            QString::fromLatin1(bench.name) + QStringLiteral("-scratch"));
        if (bench.prepare)
            bench.prepare(scratch);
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
            bench.measure(program, seed);
        }
        ruz::ui::setSoundPlayer(nullptr);
        ruz::ui::Dialogs::setInstance(nullptr);
        QDir(scratch).removeRecursively();
        return 0;
    });
}

}  // namespace ruzbench
