#pragma once
// The program's sounds: WAV files beside the executable in a build or a
// portable copy, in share/ruz/sounds when installed; played without waiting.
// A missing file or a machine without sound stays silent.

#include <QString>
#include <QStringList>

namespace ruz::ui {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path) = 0;
};

// Where an installed program's sounds lie: the sound folder of the
// installation the program folder (its bin/) belongs to.
QString installedSoundFolder(const QString& programFolder);
// The folders searched for a sound, in order: the logbook's folder, where a
// user may put sounds of his own, the program's (a build or a portable copy),
// then the installed sound folder.
QStringList soundFolders(const QString& logbookFolder, const QString& programFolder);

// Plays the sound file of that bare name ("newdok.wav"), the first found in
// the sound folders (without a logbook folder set: the program's and the
// installed one).
void playSound(const QString& fileName);
void setSoundFolders(const QStringList& folders);
// Tests put their own player; nullptr: back to the desktop's.
void setSoundPlayer(SoundPlayer* player);

}  // namespace ruz::ui
