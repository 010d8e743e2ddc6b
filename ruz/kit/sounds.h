#pragma once
// The program's sounds: WAV files beside the executable, played without
// waiting. A missing file or a machine without sound stays silent.

#include <QString>

namespace ruz::ui {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path) = 0;
};

// Plays the sound file of that bare name ("newdok.wav") from the program's folder.
void playSound(const QString& fileName);
// Tests put their own player; nullptr: back to the desktop's.
void setSoundPlayer(SoundPlayer* player);

}  // namespace ruz::ui
