#pragma once
// What the benchmarks of the real windows share: a scratch copy of a synthetic
// logbook, dialogs that answer by themselves, silence, and progress lines.

#include "benchsupport.h"
#include "kit/dialogs.h"
#include "kit/sounds.h"
#include "logbookfiles.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace ruzbench {

// Questions get Yes (a save goes on as a replacement); errors are told on stderr.
class AnsweringDialogs : public ruz::ui::Dialogs {
public:
    ruz::ui::Answer ask(ruz::ui::MessageKind kind, const QString& text, ruz::ui::Buttons buttons, QWidget*) override
    {
        if (kind == ruz::ui::MessageKind::Error)
            QTextStream(stderr) << text << "\n" << Qt::flush;
        return buttons == ruz::ui::Buttons::Ok ? ruz::ui::Answer::Ok : ruz::ui::Answer::Yes;
    }
};

// Starting a sound is the desktop's work, not ours.
class SilentPlayer : public ruz::ui::SoundPlayer {
public:
    void play(const QString&) override {}
};

inline void progress(const QString& text)
{
    QTextStream(stderr) << text << "\n" << Qt::flush;
}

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

}  // namespace ruzbench
