#pragma once
// A sound player for tests: keeps the names of the files it was asked to play.

#include "kit/sounds.h"

#include <QFileInfo>
#include <QStringList>

namespace ruz::test {

class RecordingPlayer : public ui::SoundPlayer {
public:
    RecordingPlayer() { ui::setSoundPlayer(this); }
    ~RecordingPlayer() override { ui::setSoundPlayer(nullptr); }
    void play(const QString& path) override { played << QFileInfo(path).fileName(); }
    QStringList played;
};

}  // namespace ruz::test
