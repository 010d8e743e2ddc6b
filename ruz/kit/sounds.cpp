#include "sounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <canberra.h>

namespace ruz::ui {

namespace {

// libcanberra plays asynchronously through the desktop's sound system.
class CanberraPlayer : public SoundPlayer {
public:
    ~CanberraPlayer() override
    {
        if (m_context)
            ca_context_destroy(m_context);
    }

    void play(const QString& path) override
    {
        if (!m_context && ca_context_create(&m_context) != CA_SUCCESS) {
            m_context = nullptr;
            return;
        }
        // Errors (no file, no sound device) are deliberately ignored: a beep
        // that cannot sound must not stop the user.
        ca_context_play(m_context, 0, CA_PROP_MEDIA_FILENAME, QFile::encodeName(path).constData(), nullptr);
    }

private:
    ca_context* m_context = nullptr;
};

SoundPlayer* testPlayer = nullptr;
QStringList chosenFolders;

}  // namespace

QString installedSoundFolder(const QString& programFolder)
{
    // Set by the build from the installation's layout (bin/ and share/).
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(RUZ_INSTALLED_SOUNDS)));
}

QStringList soundFolders(const QString& logbookFolder, const QString& programFolder)
{
    QStringList folders;
    if (!logbookFolder.isEmpty())
        folders << logbookFolder;
    folders << programFolder << installedSoundFolder(programFolder);
    return folders;
}

void playSound(const QString& fileName)
{
    static CanberraPlayer desktop;
    SoundPlayer& player = testPlayer ? *testPlayer : desktop;
    const QStringList folders = chosenFolders.isEmpty()
                                    ? soundFolders(QString(), QCoreApplication::applicationDirPath())
                                    : chosenFolders;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path)) {
            player.play(path);
            return;
        }
    }
}

void setSoundFolders(const QStringList& folders)
{
    chosenFolders = folders;
}

void setSoundPlayer(SoundPlayer* player)
{
    testPlayer = player;
}

}  // namespace ruz::ui
