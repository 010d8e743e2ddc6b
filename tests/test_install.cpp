// `cmake --install` into a temporary prefix: the tree it lays out, the
// installed programs at work, and the desktop file and metadata as the
// desktop's own validators judge them.

#include "kit/sounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The installed desktop file, metadata file and icon take their base names from this id, and both
// texts must repeat it: as Icon in the desktop file and as the id element in the metadata.
const QString appId = QStringLiteral("org.ruzlog.ruz");

// An exitCode of -1 means that the program did not end normally; output then holds the reason
// instead of what the program printed, so a failed comparison with 0 can print it either way.
struct Outcome {
    int exitCode = -1;
    QString output;
};

Outcome run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Errors go into the same text as normal output, so a failure message shows both, and
    // DesktopFileValidates, which wants the output empty, also notices what goes to stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished also returns false for a program that could not start, so a missing program,
    // a run beyond 60 seconds and a crash come back alike as -1.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("%1 did not finish: %2").arg(program, process.errorString())};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// The keys of a desktop file's main group (QSettings would read its lists and commas as its own).
QMap<QString, QString> desktopEntry(const QString& file)
{
    QMap<QString, QString> keys;
    QFile desktop(file);
    if (!desktop.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(desktop.readAll()).split('\n')) {
        // Each group header switches the flag on or off, so keys of a later group, say an Exec
        // under [Desktop Action New], do not replace those of the main one. A value keeps its
        // further equals signs: Exec=ruz --a=b gives the key Exec and the value ruz --a=b.
        if (line.startsWith('['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.contains('='))
            keys.insert(line.section('=', 0, 0), line.section('=', 1));
    }
    return keys;
}

class Installed : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // cmake --install copies what is already built, so RUZ_BUILD_DIR has to hold a finished
        // build. It runs anew for each test, and a failed assertion here keeps the test body from
        // running.
        const Outcome install = run(QStringLiteral(CMAKE_COMMAND),
                                    {"--install", QStringLiteral(RUZ_BUILD_DIR), "--prefix", prefix()});
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }

    QString prefix() const { return root.filePath("prefix"); }
    QString path(const QString& relative) const { return QDir(prefix()).filePath(relative); }
    QString desktopFile() const { return path("share/applications/" + appId + ".desktop"); }
    QString metainfoFile() const { return path("share/metainfo/" + appId + ".metainfo.xml"); }

    // Its destructor deletes the installed tree, and also the logbook that a test puts beside the
    // prefix.
    QTemporaryDir root;
};

TEST_F(Installed, ProgramsSoundsDesktopFileIconAndMetadataLieWhereTheDesktopLooks)
{
    for (const char* program : {"ruz", "tablemend", "ruzdb"}) {
        const QFileInfo info(path(QStringLiteral("bin/") + program));
        EXPECT_TRUE(info.isFile() && info.isExecutable()) << program;
    }
    const QString sounds = ruz::ui::installedSoundFolder(path("bin"));
    EXPECT_EQ(sounds, path("share/ruz/sounds"));
    for (const char* sound : {"newdok.wav", "confdok.wav", "saved.wav"})
        EXPECT_GT(QFileInfo(QDir(sounds).filePath(sound)).size(), 44) << sound;  // more than a WAV header
    EXPECT_TRUE(QFileInfo::exists(desktopFile()));
    EXPECT_TRUE(QFileInfo::exists(metainfoFile()));
    // A missing or unreadable picture gives a null image of size 0 x 0, so the size check covers
    // that too.
    const QImage icon(path("share/icons/hicolor/128x128/apps/" + appId + ".png"));
    EXPECT_EQ(icon.size(), QSize(128, 128));  // the size its folder names
}

TEST_F(Installed, DesktopFileStartsTheInstalledProgramWithTheInstalledIcon)
{
    const QMap<QString, QString> entry = desktopEntry(desktopFile());
    EXPECT_EQ(entry.value("Type"), "Application");
    EXPECT_EQ(entry.value("Name"), "RUZ");
    EXPECT_TRUE(entry.value("Comment").contains("DLD award"));
    EXPECT_EQ(entry.value("Exec"), "ruz");
    EXPECT_TRUE(QFileInfo(path("bin/" + entry.value("Exec"))).isExecutable());
    EXPECT_EQ(entry.value("Icon"), appId);
    EXPECT_TRUE(entry.value("Categories").split(';').contains("HamRadio"));

    QFile metainfo(metainfoFile());
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(metainfo.readAll());
    EXPECT_TRUE(xml.contains("<id>" + appId + "</id>"));
    // Escaping makes the dots of the file name match literally.
    EXPECT_TRUE(xml.contains(QRegularExpression("<launchable type=\"desktop-id\">"
                                                + QRegularExpression::escape(QFileInfo(desktopFile()).fileName())
                                                + "</launchable>")));
}

TEST_F(Installed, InstalledCompanionCreatesAndChecksALogbook)
{
    const QString folder = root.filePath("logbook");
    const Outcome create = run(path("bin/ruzdb"), {"create", folder});
    ASSERT_EQ(create.exitCode, 0) << create.output.toStdString();
    const Outcome check = run(path("bin/ruzdb"), {"check", folder});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

// The validators come with the set-up's packages; a machine without them
// skips these two.
TEST_F(Installed, DesktopFileValidates)
{
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    const Outcome validation = run(validator, {desktopFile()});
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    EXPECT_TRUE(validation.output.trimmed().isEmpty()) << validation.output.toStdString();  // no warning either
}

TEST_F(Installed, MetadataValidates)
{
    const QString validator = QStandardPaths::findExecutable("appstreamcli");
    if (validator.isEmpty())
        GTEST_SKIP() << "appstreamcli (appstream) is not installed";
    // --no-net keeps the validator from looking up the metadata's links, so the result does not
    // hang on a connection.
    const Outcome validation = run(validator, {"validate", "--no-net", metainfoFile()});
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    // MultilineOption lets ^ match at the start of any line, not just of the whole output, so a W:
    // line fails the test even with exit code 0.
    EXPECT_FALSE(validation.output.contains(QRegularExpression("^[EW]:", QRegularExpression::MultilineOption)))
        << validation.output.toStdString();
}

}  // namespace
