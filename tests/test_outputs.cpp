// Every file RUZ writes for the user goes through one writer: only over a
// regular file, into a scratch name beside it, flushed, checked and renamed.
// A failed write leaves the old file whole and says why in words.

#include "adifexport.h"
#include "db/dberror.h"
#include "ruzdblogbook.h"
#include "testlogbook.h"
#include "userfile.h"
#include "ruzdbrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace ruz;
using test::CommandResult;
using test::ruzdb;

namespace {

// The child's files cannot grow past bytes: a write beyond fails (EFBIG) as on a full disk.
std::function<void()> fileSizeLimit(rlim_t bytes)
{
    return [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
}

struct Logbook : test::RuzdbLogbook {
    Logbook() : RuzdbLogbook(QStringLiteral(RUZDB_PATH))
    {
        exec("UPDATE INFO SET CALL = 'DL9XYZ'");
        for (int i = 0; i < 40; ++i)
            addQso("A01", "3.5", "CW", "C", QStringLiteral("DL%1AA").arg(i), QDate(2010, 2, 1));
        // Set by hand after the QSOs, whose saves put the award cells in line with the counters.
        exec("UPDATE Diplome SET \"3\" = 'To claim' WHERE class = 100");
    }
};

// Each command of ruzdb that writes a file the user names, writing to target.
struct OutputCommand {
    const char* name;
    QStringList (*arguments)(const QString& folder, const QString& target);
};

const OutputCommand outputCommands[] = {
    {"chart --png",
     [](const QString& folder, const QString& target) {
         return QStringList{"chart", folder, "--band", "3.5", "--png", target};
     }},
    {"chart --svg",
     [](const QString& folder, const QString& target) {
         return QStringList{"chart", folder, "--band", "3.5", "--svg", target};
     }},
    {"chart --pdf",
     [](const QString& folder, const QString& target) {
         return QStringList{"chart", folder, "--band", "3.5", "--pdf", target};
     }},
    {"needed --csv",
     [](const QString& folder, const QString& target) {
         return QStringList{"needed", folder, "--band", "3.5", "--csv", target};
     }},
    {"export",
     [](const QString& folder, const QString& target) {
         return QStringList{"export", folder, target};
     }},
    {"application --pdf",
     [](const QString& folder, const QString& target) {
         return QStringList{"application", folder, "--award", "3.5:100", "--pdf", target};
     }},
};

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(Outputs, NoCommandWritesOverAFolderAPipeOrADevice)
{
    Logbook logbook;
    QTemporaryDir elsewhere;
    const QString fifo = elsewhere.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = elsewhere.filePath("folder.png");
    ASSERT_TRUE(QDir().mkdir(folder));
    struct Bad {
        QString path;
        QString why;
        bool (*stillThere)(const struct stat&);
    };
    QList<Bad> targets{{fifo, "it is a pipe (FIFO), not a regular file.",
                        [](const struct stat& s) { return S_ISFIFO(s.st_mode); }},
                       {folder, "it is a folder.", [](const struct stat& s) { return S_ISDIR(s.st_mode); }}};
    // A device of the test's own, the system's full device made again (only root may).
    const QString device = elsewhere.filePath("full.png");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        targets.append(
            {device, "it is a device, not a regular file.", [](const struct stat& s) { return S_ISCHR(s.st_mode); }});
    for (const OutputCommand& command : outputCommands) {
        for (const Bad& target : targets) {
            const CommandResult result = ruzdb(command.arguments(logbook.folder(), target.path));
            EXPECT_EQ(result.exitCode, 1) << command.name << " " << qPrintable(target.path);
            EXPECT_EQ(result.output, "The file " + target.path + " cannot be written: " + target.why + "\n")
                << command.name;
            struct stat status {};
            ASSERT_EQ(::stat(QFile::encodeName(target.path).constData(), &status), 0);
            EXPECT_TRUE(target.stillThere(status)) << command.name << " replaced " << qPrintable(target.path);
        }
    }
    EXPECT_EQ(entriesOf(elsewhere.path()).size(), targets.size());  // no scratch file left
}

TEST(Outputs, AWriteThatFailsLeavesTheOldFileWholeAndFails)
{
    Logbook logbook;
    QTemporaryDir elsewhere;
    const QByteArray old(4096, 'o');  // more than the limit lets through: the old file stays readable
    for (const OutputCommand& command : outputCommands) {
        const QString target = elsewhere.filePath("out.file");
        test::writeFileBytes(target, old);
        const CommandResult result = ruzdb(command.arguments(logbook.folder(), target), fileSizeLimit(200));
        EXPECT_EQ(result.exitCode, 1) << command.name << ": " << qPrintable(result.output);
        EXPECT_TRUE(result.output.contains("The file " + target + " cannot be written: File too large"))
            << command.name << ": " << qPrintable(result.output);
        EXPECT_FALSE(result.output.contains("Wrote")) << command.name;
        EXPECT_FALSE(result.output.contains("Unknown error")) << command.name;
        EXPECT_EQ(test::fileBytes(target), old) << command.name;
        EXPECT_EQ(entriesOf(elsewhere.path()), QStringList{"out.file"}) << command.name;
        // Without the limit it is written.
        EXPECT_EQ(ruzdb(command.arguments(logbook.folder(), target)).exitCode, 0) << command.name;
        EXPECT_NE(test::fileBytes(target), old) << command.name;
        QFile::remove(target);
    }
}

TEST(Outputs, AFullDiskIsToldInTheSystemsWords)
{
    test::TestLogbook logbook;
    logbook.addQso("A01", "14", "SSB");
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("export.adi");
    test::writeFileBytes(target, "the export before");
    setUserFileFaultForTests(UserFileFault{ENOSPC, 16});
    try {
        exportAdifFile(logbook.db(), target);
        ADD_FAILURE() << "the export went through";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.message(), "The file " + target + " cannot be written: No space left on device");
    }
    setUserFileFaultForTests(std::nullopt);
    EXPECT_EQ(test::fileBytes(target), "the export before");
    EXPECT_EQ(entriesOf(elsewhere.path()), QStringList{"export.adi"});
    EXPECT_NE(systemErrorText(ENOSPC), "Unknown error");
    EXPECT_EQ(systemErrorText(98765), "system error 98765");
}

TEST(Outputs, AReplacedFileKeepsItsPermissionsAndALinkStaysALink)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("chart.csv");
    test::writeFileBytes(target, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = elsewhere.filePath("link.csv");
    ASSERT_TRUE(QFile::link(target, link));
    UserFileWriter file(link);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(file.failure());
    EXPECT_EQ(file.write("new"), 3);
    ASSERT_TRUE(file.commit()) << qPrintable(file.failure());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::fileBytes(target), "new");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// What the user names to be read must be a regular file: a device or a pipe
// is refused at once, never read until memory runs out or waited on for ever.
TEST(Outputs, NoCommandReadsADeviceOrAPipe)
{
    Logbook logbook;
    QTemporaryDir elsewhere;
    const QString fifo = elsewhere.filePath("list.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        QString why;
    } inputs[] = {{"/dev/zero", "it is a device, not a regular file."},
                  {fifo, "it is a pipe (FIFO), not a regular file."}};
    for (const char* command : {"doklist", "import"}) {
        for (const auto& input : inputs) {
            const CommandResult result = ruzdb({command, logbook.folder(), input.path});
            EXPECT_EQ(result.exitCode, 1) << command;
            EXPECT_TRUE(result.output.startsWith("The file " + input.path + " cannot be read: " + input.why + "\n"))
                << command << ": " << qPrintable(result.output);
        }
    }
}
