#pragma once
// A sound player for tests: keeps the names and paths of the files it was
// asked to play.

#include "kit/sounds.h"

#include <QFileInfo>
#include <QStringList>

namespace ruz::test {

class RecordingPlayer : public ui::SoundPlayer {
public:
    RecordingPlayer() { ui::setSoundPlayer(this); }
    ~RecordingPlayer() override { ui::setSoundPlayer(nullptr); }
    void play(const QString& path) override
    {
        played << QFileInfo(path).fileName();
        paths << path;
    }
    QStringList played;
    QStringList paths;
};

}  // namespace ruz::test
