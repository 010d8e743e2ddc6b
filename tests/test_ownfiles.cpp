// Every writer of a file the user names refuses the files the logbook folder
// owns, however the name is spelt, and leaves them as they were.

#include "adifexport.h"
#include "db/dberror.h"
#include "logbookfiles.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "windowtest.h"
#include "scoring/awardwindow.h"
#include "ruzdbrun.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>
#include <unistd.h>

using namespace ruz;
using test::CommandResult;
using test::ruzdb;

namespace {

// The path is kept exactly as a user might type it, not normalised, because the spelling itself is
// under test.
struct Target {
    const char* how;  // the spelling, for failure messages
    QString path;
};

// Sets up a logbook folder with its backup and settings, and a second folder outside it with links
// leading back in. Each test sends the whole list of spellings to one writer, then compares the
// folder's bytes with a snapshot.
class OwnFiles : public test::ProgramFixture {
protected:
    QTemporaryDir elsewhere;

    void SetUp() override
    {
        logbook.addQso("A01", "14", "SSB");
        // An award to apply for: class 100 on 3.5 MHz.
        setCallsign("DL9XYZ");
        // Set after the QSO is added, because saving a QSO brings the award cells in line with the
        // counters and could overwrite a value set by hand.
        logbook.db().exec("UPDATE Diplome SET \"3\" = 'To claim' WHERE class = 100");
        logbook.addTableRow("LOG3", "A01", "DL1AAA");
        // The folder must exist before the two backup files can be written into it. mkdir() also
        // returns false for a folder already there, so the fixture relies on starting without one.
        ASSERT_TRUE(QDir(logbook.folder()).mkdir(backupFolderName));
        test::writeFileBytes(backupPath(logbook.folder()), "the backup");
        test::writeFileBytes(beforeRestorePath(logbook.folder()), "the logbook before the last restore");
        test::writeFileBytes(settingsPath(logbook.folder()), "[database]\npassword=kzr61TW\n");
        const QDir there(elsewhere.path());
        ASSERT_TRUE(QFile::link(logbook.folder(), there.filePath("folder")));
        ASSERT_TRUE(QFile::link(backupFolder(logbook.folder()), there.filePath("backup")));
        // The name has neither the logbook's base name nor its extension, so only following the
        // link shows where a write would end up.
        ASSERT_TRUE(QFile::link(logbook.path(), there.filePath("link.pdf")));
        // A link to a file the folder owns that does not exist yet.
        ASSERT_TRUE(QFile::link(compactionPath(logbook.folder()), there.filePath("dangling.pdf")));
        // A hard link has no target to follow: only the device and inode numbers tell that it is
        // the logbook. Both temporary folders must be on one file system, or link() fails.
        ASSERT_EQ(::link(QFile::encodeName(logbook.path()).constData(),
                         QFile::encodeName(there.filePath("hard.pdf")).constData()),
                  0);
    }

    QList<Target> ownFiles() const
    {
        const QString folder = logbook.folder();
        const QDir there(elsewhere.path());
        // For a folder /tmp/x this gives /tmp/x/../x, which leads back to the same place.
        const QString parentSpelling = folder + "/../" + QFileInfo(folder).fileName();
        // The names are written out here, not taken from the path helpers. Files marked "not
        // there" must be refused although nothing exists to compare with. "backup/../log.mdb"
        // under the outside folder needs care: tidied as text it becomes a harmless outside
        // log.mdb, but the system follows the link first and arrives at the real logbook.
        return {
            {"the logbook", folder + "/log.mdb"},
            {"the logbook in capitals", folder + "/LOG.MDB"},
            {"the logbook through ./", folder + "/./log.mdb"},
            {"the logbook through ..", folder + "/backup/../log.mdb"},
            {"the logbook through the folder's parent", parentSpelling + "/log.mdb"},
            {"the logbook's journal, not there", folder + "/log.mdb-journal"},
            {"the settings", folder + "/ruz.ini"},
            {"the lock", folder + "/ruz.lock"},
            {"the compaction's copy, not there", folder + "/temp.mdb"},
            {"the restore's copy, not there", folder + "/log.mdb.restore"},
            {"the backup", folder + "/backup/log.mdb"},
            {"the logbook before the restore", folder + "/backup/log-before-restore.mdb"},
            {"the backup's copy, not there", folder + "/backup/log.mdb.new"},
            {"the backup folder's name", folder + "/backup"},
            {"the logbook through a link to the folder", there.filePath("folder/log.mdb")},
            {"the settings through a link to the folder", there.filePath("folder/ruz.ini")},
            {"the backup through a link to its folder", there.filePath("backup/log.mdb")},
            {"the logbook through a link and ..", there.filePath("backup/../log.mdb")},
            {"a link to the logbook", there.filePath("link.pdf")},
            {"a link to the compaction's copy, not there", there.filePath("dangling.pdf")},
            {"a second hard link of the logbook", there.filePath("hard.pdf")},
        };
    }

    // Every file of the folder and the backup folder with its bytes.
    std::map<QString, QByteArray> folderContents() const
    {
        // Keyed by path, so comparing two maps reveals a file added or removed as well as one
        // whose bytes changed.
        std::map<QString, QByteArray> contents;
        QDirIterator files(logbook.folder(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            contents[path] = test::fileBytes(path);
        }
        return contents;
    }

    // The message repeats the path as the user gave it, not the file it resolves to, so each
    // spelling has its own expected text.
    static QString refusal(const QString& path, const char* kind)
    {
        return "The file " + path + " belongs to the logbook; choose another name for the " + kind + ".";
    }
};

}  // namespace

TEST_F(OwnFiles, TheAdifExportRefusesThem)
{
    const auto before = folderContents();
    // A target that is wrongly accepted is recorded without ending the test, so one run names
    // every spelling that gets through.
    for (const Target& target : ownFiles()) {
        try {
            exportAdifFile(logbook.db(), target.path);
            ADD_FAILURE() << "exported over " << target.how;
        } catch (const db::DbError& error) {
            EXPECT_EQ(error.message(), refusal(target.path, "ADIF file")) << target.how;
        }
    }
    EXPECT_TRUE(folderContents() == before);
    // Two names that must be accepted: the logbook's name in another folder, and a free name
    // inside the logbook folder. Neither the file name nor the folder alone is a reason to refuse.
    // They come after the comparison because log.adi adds a file to the folder.
    EXPECT_EQ(exportAdifFile(logbook.db(), QDir(elsewhere.path()).filePath("log.mdb")).written, 1);
    EXPECT_EQ(exportAdifFile(logbook.db(), QDir(logbook.folder()).filePath("log.adi")).written, 1);
}

// ruzdb's commands that write a file the user names, each with the kind of
// file its refusal names, what it tells after the refusal, and (where it
// writes no ADIF file) a command that writes to a free file of the logbook's name.
TEST_F(OwnFiles, RuzdbCommandsRefuseThem)
{
    const QString free = QDir(elsewhere.path()).filePath("log.mdb");  // the logbook's name, but elsewhere
    struct Case {
        QStringList before;  // the words before the file's name
        const char* kind;
        QString after;  // what follows the refusal
        QStringList freeOne;  // writes to free, or nothing
    };
    // The export has no free command here, as its output would not start with "%PDF". The chart
    // case is refused as SVG but writes its free file as PDF, so one check of the first bytes
    // serves both.
    const Case cases[] = {
        {{"export", logbook.folder()}, "ADIF file", "\n", {}},
        {{"application", logbook.folder(), "--award", "3.5:100", "--pdf"},
         "PDF file",
         "\n",
         {"application", logbook.folder(), "--award", "3.5:100", "--pdf", free}},
        {{"chart", logbook.folder(), "--band", "14", "--svg"},
         "SVG file",
         "\n",
         {"chart", logbook.folder(), "--band", "14", "--pdf", free}},
    };
    for (const Case& command : cases) {
        SCOPED_TRACE(qPrintable(command.before[0]));
        const auto before = folderContents();
        for (const Target& target : ownFiles()) {
            const CommandResult result = ruzdb(command.before + QStringList{target.path});
            EXPECT_EQ(result.exitCode, 1) << target.how;
            // The whole output is compared, so a refused command may print nothing besides the
            // refusal, not even a progress line.
            EXPECT_EQ(result.output, refusal(target.path, command.kind) + command.after) << target.how;
        }
        EXPECT_TRUE(folderContents() == before);
        if (command.freeOne.isEmpty())
            continue;
        // Both cases write to the same free name. Without the removal, the PDF of the application
        // could pass for that of the chart.
        QFile::remove(free);
        const CommandResult written = ruzdb(command.freeOne);
        EXPECT_EQ(written.exitCode, 0) << qPrintable(written.output);
        EXPECT_TRUE(test::fileBytes(free).startsWith("%PDF"));
    }
}

TEST_F(OwnFiles, ThePreviewsSaveAsPdfRefusesThem)
{
    startProgram();
    program->splash().enterButton()->click();
    AwardWindow window(session(), program->settings(), &program->mainWindow());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableWidget* grid = test::child<QTableWidget>(window, "awardGrid");
    grid->setFocus();
    grid->setCurrentCell(1, 9);  // 3.5 MHz, class 100
    QTest::keyClick(grid, Qt::Key_Return);
    // Checks that the Return key really entered the application; without an entry there would be
    // nothing to preview.
    ASSERT_EQ(window.entries(), QStringList{"DLD_100 , 3.5 mhz - New Application"});

    const QList<Target> targets = ownFiles();
    // The file names are queued in the order the saves will ask for them, with the free one last,
    // so the refusals can be compared in sequence.
    for (const Target& target : targets)
        dialogs.chooseFile(target.path);
    const QString free = QDir(elsewhere.path()).filePath("application.pdf");
    dialogs.chooseFile(free);
    const auto before = folderContents();
    // The preview is modal: the user's clicks on its "Save as PDF..." come once it is up
    // (after the progress window of reading the applications).
    bool saved = false;
    QTimer waitForPreview;
    // The progress window can be the active modal widget first. It has no "savePdf" action, so the
    // callback returns and looks again at the next timeout.
    QObject::connect(&waitForPreview, &QTimer::timeout, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        QAction* save = preview ? preview->findChild<QAction*>("savePdf") : nullptr;
        if (!save)
            return;
        // Stopped before the first save, since a dialog that runs its own event loop would let the
        // timer fire again and start a second round of saves.
        waitForPreview.stop();
        // The <= gives one save more than there are targets: 21 refused names, then the free one,
        // makes 22.
        for (qsizetype i = 0; i <= targets.size(); ++i)
            save->trigger();
        saved = true;
        // Closing the preview ends its modal loop, which lets the key click on the prepare button
        // return.
        preview->close();
    });
    // Started before the button is pressed, because from then on only the preview's own event loop
    // runs and the timer must fire inside it.
    waitForPreview.start(0);
    QPushButton* prepare = test::child<QPushButton>(window, "prepareButton");
    prepare->setFocus();
    QTest::keyClick(prepare, Qt::Key_Space);
    ASSERT_TRUE(saved);
    QStringList expected;
    for (const Target& target : targets)
        expected << refusal(target.path, "PDF file");
    // Equality of the whole list also proves that the last save, to the free name, brought up no
    // message.
    EXPECT_EQ(dialogs.texts(), expected);
    EXPECT_TRUE(folderContents() == before);
    EXPECT_TRUE(test::fileBytes(free).startsWith("%PDF"));
}
