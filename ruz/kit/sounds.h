#pragma once
// The program's sounds: WAV files beside the executable, played without
// waiting. A missing file or a machine without sound stays silent.

#include <QString>
#include <QStringList>

namespace ruz::ui {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path) = 0;
};

// Plays the sound file of that bare name ("newdok.wav"), the first found in
// the sound folders: the logbook's folder, where a user may put sounds of his
// own, then the program's, where ours are installed.
void playSound(const QString& fileName);
void setSoundFolders(const QStringList& folders);
// Tests put their own player; nullptr: back to the desktop's.
void setSoundPlayer(SoundPlayer* player);

}  // namespace ruz::ui
