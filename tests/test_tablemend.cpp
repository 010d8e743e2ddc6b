/*
 * Drives TablemendWindow over a test logbook and checks what it shows, what it leaves in the
 * database and which program it starts. The fixture puts a recorder in place of the program
 * starter, so a start is only noted down. Fixture and window take turns on the database file: the
 * fixture's connection is closed before the window is built and opened again just for a look at
 * the result. The job runs inside the key or mouse event that starts it, so the checks can follow
 * directly after the event.
 */
#include "db/database.h"
#include "kit/programstart.h"
#include "logbookfiles.h"
#include "scripteddialogs.h"
#include "settings.h"
#include "tablemendwindow.h"
#include "testlogbook.h"
#include "windowtest.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::ScriptedDialogs;
using ruz::test::TestLogbook;

namespace {

QLabel* startLabel(const TablemendWindow& window)
{
    return test::child<QLabel>(window, "Label1");
}
QProgressBar* jobProgress(const TablemendWindow& window)
{
    return test::child<QProgressBar>(window, "ProgressBar1");
}
QProgressBar* tableProgress(const TablemendWindow& window)
{
    return test::child<QProgressBar>(window, "ProgressBar2");
}

class TablemendFixture : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TestLogbook logbook;
    QList<QStringList> started;  // program and arguments of every program started
    // Built by show(), so that a test can change or damage the logbook first.
    std::unique_ptr<TablemendWindow> window;

    void SetUp() override
    {
        // Returning true reports a successful start. The lambda captures the fixture, so it must
        // not outlive it.
        ui::setProgramStarter([this](const QString& path, const QStringList& arguments) {
            started << (QStringList(path) << arguments);
            return true;
        });
        logbook.addQso("A01", "14", "SSB", "DL1AAA");
        logbook.addQso("A01", "14", "CW", "DL1BBB");
        // A LOG7 row without any QSO behind it; the first job test expects the table still to hold
        // one row after the rebuild.
        logbook.db().exec("INSERT INTO LOG7 (ruz, call, num) VALUES ('C03', 'DL3GONE', 998)");
    }

    void TearDown() override
    {
        // The window goes first, while the starter it may call is still in place; then the lambda
        // is dropped before the fixture it points to is destroyed.
        window.reset();
        ui::setProgramStarter({});
    }

    void show()
    {
        // The window opens the file itself, so the fixture lets go of it first.
        logbook.closeDatabase();
        window = std::make_unique<TablemendWindow>(logbook.folder(), Settings::defaultPassword, nullptr);
        window->show();
        QApplication::setActiveWindow(window.get());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Opens the logbook for one query and closes it again, so the file is free for the window
    // between calls.
    qint64 rows(const QString& sql)
    {
        logbook.reopen();
        const qint64 count = logbook.countRows(sql);
        logbook.closeDatabase();
        return count;
    }
};

}  // namespace

TEST_F(TablemendFixture, ShowsItsCaptionAndWaitsWithTheLabelInFocus)
{
    show();
    EXPECT_EQ(window->windowTitle(), "Updating RUZ database");
    EXPECT_EQ(startLabel(*window)->text(), "Move the mouse over  here");
    EXPECT_EQ(jobProgress(*window)->value(), 0);
    EXPECT_EQ(tableProgress(*window)->value(), 0);
    EXPECT_TRUE(startLabel(*window)->hasFocus());
    EXPECT_FALSE(window->hasStarted());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(TablemendFixture, SpaceRebuildsCompactsTellsAndStartsRuzOnTheSameFolder)
{
    show();
    // The spy has to exist before the key is pressed, because the signal comes while keyClick is
    // still running.
    QSignalSpy ended(window.get(), &TablemendWindow::ended);
    QTest::keyClick(startLabel(*window), Qt::Key_Space);

    EXPECT_EQ(dialogs.texts(), QStringList("LOG database has been repaired and compacted !"));
    EXPECT_EQ(dialogs.shown.value(0).kind, ui::MessageKind::Information);
    EXPECT_EQ(ended.count(), 1);
    // Compared with the bar's own maximum, so the number of steps may change without touching the
    // test.
    EXPECT_EQ(jobProgress(*window)->value(), jobProgress(*window)->maximum());
    EXPECT_EQ(startLabel(*window)->text(), "Compacting the logbook");
    // The two QSOs of A01 on 14 MHz, one SSB and one CW, make one row.
    EXPECT_EQ(rows("SELECT count(*) FROM LOG14"), 1);
    EXPECT_EQ(rows("SELECT count(*) FROM LOG7"), 1);  // no QSO on 7 MHz: the table keeps its row
    EXPECT_FALSE(QFile::exists(compactionPath(logbook.folder())));
    // ruz is started from beside the tool when it is there (not in the test folder).
    if (QFileInfo(TablemendWindow::logbookProgramPath()).isExecutable())
        EXPECT_EQ(started,
                  QList<QStringList>({{TablemendWindow::logbookProgramPath(), "--data-dir", logbook.folder()}}));
    else
        EXPECT_TRUE(started.isEmpty());

    // The job runs once.
    QTest::keyClick(startLabel(*window), Qt::Key_Return);
    // Still the one message of the first run: the second key started nothing.
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(TablemendFixture, TheMouseOverTheLabelStartsTheJob)
{
    show();
    QTest::mouseMove(startLabel(*window), startLabel(*window)->rect().center());
    // Sent straight to the label, so the test does not depend on the platform delivering the
    // cursor move above. Should both arrive, the job still runs once and one message is expected.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), startLabel(*window)->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(startLabel(*window), &move);
    EXPECT_TRUE(window->hasStarted());
    EXPECT_EQ(dialogs.texts(), QStringList("LOG database has been repaired and compacted !"));
}

TEST_F(TablemendFixture, AFailedRebuildSaysWhyCompactsNothingAndStartsNothing)
{
    logbook.addQso("A01", "14", "FM");
    // The FM QSO now has no mode table to go into, which makes the rebuild fail.
    logbook.db().exec("DROP TABLE LOGFM");
    show();
    // Read after show(), so that the comparison below covers the job alone and not the opening of
    // the window.
    const QByteArray before = test::fileBytes(logbook.path());
    QSignalSpy ended(window.get(), &TablemendWindow::ended);
    QTest::keyClick(startLabel(*window), Qt::Key_Enter);

    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Error);
    // Only the beginning and the end of the message are fixed; the reason between them may vary.
    EXPECT_TRUE(
        dialogs.shown[0].text.startsWith("The band and mode tables could not be rebuilt; none of them was changed.\n"))
        << qPrintable(dialogs.shown[0].text);
    EXPECT_TRUE(dialogs.shown[0].text.endsWith("\nThe logbook was not compacted."));
    EXPECT_EQ(test::fileBytes(logbook.path()), before);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TablemendFixture, ALogbookThatCannotBeOpenedIsToldAndNothingStarts)
{
    logbook.closeDatabase();
    QFile::remove(logbook.path());
    show();
    // The message comes from opening the window, before any key is pressed.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Error);
    QTest::keyClick(startLabel(*window), Qt::Key_Space);
    EXPECT_FALSE(window->hasStarted());
    EXPECT_EQ(dialogs.shown.size(), 1);
}

// "Repaired" is said only of a logbook whose every index holds every row.
TEST_F(TablemendFixture, ADamagedIndexIsRepairedAndDamageItCannotMendIsToldInstead)
{
    const qint64 damaged = logbook.addQso("B02", "14", "SSB", "DL1CCC");
    logbook.closeDatabase();
    // The row stays in LOG and only its index entry is missing.
    test::leaveOutOfIndex(logbook.path(), "ix_log_call", damaged);
    show();
    QTest::keyClick(startLabel(*window), Qt::Key_Space);
    EXPECT_EQ(dialogs.texts(), QStringList("LOG database has been repaired and compacted !"));
    // The window gives up the file before the fixture opens it again.
    window.reset();
    logbook.reopen();
    // SQLite answers with the single row "ok" when tables and indexes agree.
    EXPECT_EQ(test::allRows(logbook.db(), "PRAGMA integrity_check"), QStringList("ok"));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL1CCC'"), 1);

    // A DOK in the RUZ list twice, let in past its damaged unique index.
    const qint64 a01 = logbook.countRows("SELECT id FROM RUZ WHERE RUZ = 'A01'");
    logbook.closeDatabase();
    // Without the entry for A01 the unique index does not notice the second A01 inserted below.
    // Compacting has to write both rows under the same rule, and that is where it is refused.
    test::leaveOutOfIndex(logbook.path(), "ix_ruz_ruz", a01);
    logbook.reopen();
    logbook.db().exec("INSERT INTO RUZ (RUZ) VALUES ('A01')");
    // The first half left its message here, and the checks below count from zero.
    dialogs.shown.clear();
    started.clear();
    show();
    QTest::keyClick(startLabel(*window), Qt::Key_Space);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(dialogs.shown[0].text,
              "The band and mode tables have been rebuilt, but the logbook could not be compacted; it is as it was.\n"
              "The logbook "
                  + logbook.path()
                  + " is damaged in a way compacting cannot mend: "
                    "its table RUZ holds rows that its rules refuse.");
    EXPECT_TRUE(started.isEmpty());
}
