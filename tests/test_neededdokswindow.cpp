// The "Needed DOKs" window: its list by district against a count from LOG,
// chosen by keyboard, and the list saved as CSV.

#include "dialogs/neededdokswindow.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "windowtest.h"
#include "qsostore.h"
#include "testlogbook.h"
#include "userfile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

// These four helpers look widgets up by object name, so a name changed in the window has to change
// here too.
QComboBox* bandOrMode(const NeededDoksWindow& window)
{
    return test::child<QComboBox>(window, "bandOrMode");
}
QTreeWidget* neededList(const NeededDoksWindow& window)
{
    return test::child<QTreeWidget>(window, "neededList");
}
QLabel* totalsLabel(const NeededDoksWindow& window)
{
    return test::child<QLabel>(window, "totals");
}
QPushButton* csvButton(const NeededDoksWindow& window)
{
    return test::child<QPushButton>(window, "csvButton");
}

// The seeded log gives each outcome on 14 MHz: A01 and B02 are confirmed and drop out, A02 is
// listed as worked, and B03, confirmed only on 7 MHz, is listed as not worked.
class NeededDoksWindowFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        // On 14 MHz: A01 confirmed in SSB, A02 worked only unconfirmed, B02 confirmed in CW.
        QsoStore store(logbook.db());
        store.append({"DL1AA", "A01", "14", "SSB", "05", "03", "2009", ""}, "C");
        store.append({"DL2BB", "A02", "14", "SSB", "06", "03", "2009", ""}, "*");
        store.append({"DL3CC", "B02", "14", "CW", "07", "03", "2009", ""}, "C");
        store.append({"DL4DD", "B03", "7", "CW", "08", "03", "2009", ""}, "C");
        startAtTheMainWindow();
        // Qt delivers shortcuts and reports a focus widget only for the active window, so the
        // Alt+K of the tests depends on this wait.
        QApplication::setActiveWindow(&program->mainWindow());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&program->mainWindow()));
    }

    // The DOKs of the RUZ list without a confirmed QSO where, counted from LOG alone.
    qint64 expectedNeeded(const QString& where, const QString& dokLike = "%")
    {
        // Both values go into one arg() call, which substitutes in a single pass, so the "%" of
        // the default pattern is not taken for a place marker. "%" matches every DOK, "A__" only
        // an A with exactly two characters after it, such as A02. For banda = '14' the inner query
        // yields A01 and B02, and the other DOKs are counted.
        return logbook.countRows(QStringLiteral("SELECT count(*) FROM RUZ WHERE RUZ LIKE '%1' AND RUZ NOT IN "
                                                "(SELECT ruz FROM LOG WHERE %2 AND conf IN ('C', 'A'))")
                                     .arg(dokLike, where));
    }
};

TEST_F(NeededDoksWindowFixture, TheListByDistrictAgreesWithACountFromTheQsosAndSavesAsCsv)
{
    QTemporaryDir elsewhere;
    const QString csvPath = elsewhere.filePath("needed.csv");
    // The answer to the file dialog has to be waiting before Alt+C asks for a name inside the
    // modal window.
    dialogs.chooseFile(csvPath);
    // Failed assertions in the callback leave only the callback, not the test. This flag lets the
    // test body stop if the window never came up.
    bool ran = false;
    QStringList districtA;
    int shownDoks = 0;
    QString totals, csvTotals;
    // The callback is registered before the menu is opened, because the window is modal and holds
    // up the key click that opens it. What the later checks need is copied into locals while the
    // window is there.
    test::whenModal<NeededDoksWindow>([&](NeededDoksWindow& window) {
        ran = true;
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, bandOrMode(window));
        // Step by keyboard to 14 MHz.
        QTest::keyClick(focus, Qt::Key_Home);
        // The index check ends the loop at the last entry, so a missing "14 MHz" fails the
        // assertion below instead of looping for ever.
        while (bandOrMode(window)->currentText() != "14 MHz"
               && bandOrMode(window)->currentIndex() < bandOrMode(window)->count() - 1)
            QTest::keyClick(focus, Qt::Key_Down);
        ASSERT_EQ(bandOrMode(window)->currentText(), "14 MHz");
        // Top-level items are districts and their children the needed DOKs, so the children summed
        // over the districts must equal the count from LOG.
        for (int i = 0; i < neededList(window)->topLevelItemCount(); ++i) {
            QTreeWidgetItem* district = neededList(window)->topLevelItem(i);
            shownDoks += district->childCount();
            // The colon keeps out any other district whose name merely begins with A. The heading
            // goes in first, then one "DOK|call" entry per row, such as "A02|DL2BB".
            if (district->text(0).startsWith("A:")) {
                districtA << district->text(0);
                for (int row = 0; row < district->childCount(); ++row)
                    districtA << district->child(row)->text(0) + "|" + district->child(row)->text(2);
            }
        }
        totals = totalsLabel(window)->text();
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);  // Save CSV
        QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);  // Close
    });
    // Alt+K opens a popup menu without blocking, so the menu can be fetched and sent N. That
    // second key opens the modal window and runs the callback.
    QTest::keyClick(&program->mainWindow(), Qt::Key_K, Qt::AltModifier);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_N);
    ASSERT_TRUE(ran);

    const qint64 expected = expectedNeeded("banda = '14'");
    EXPECT_EQ(shownDoks, expected);
    const qint64 expectedA = expectedNeeded("banda = '14'", "A__");
    ASSERT_FALSE(districtA.isEmpty());
    // The count from LOG includes A02, since an unconfirmed QSO does not meet the need. Taking off
    // that one worked DOK leaves those not worked.
    EXPECT_EQ(districtA[0], QStringLiteral("A: 1 worked, %1 not worked").arg(expectedA - 1));
    EXPECT_EQ(districtA.value(1), "A02|DL2BB");  // the worked ones first, with the QSO
    EXPECT_FALSE(districtA.join(',').contains("A01|"));
    EXPECT_EQ(totals, QStringLiteral("14 MHz: 1 DOKs worked, not confirmed; %1 DOKs not worked").arg(expected - 1));

    // A message here would mean the save was refused or failed, so its text is printed before the
    // file is opened.
    ASSERT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join('\n'));
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), "district;DOK;name;worked;call;date");
    // One header line plus one line per needed DOK. SkipEmptyParts drops the empty piece after the
    // final line break, which would otherwise count as a line.
    EXPECT_EQ(lines.size(), expected + 1);
}

// DOKs no longer issued that were not worked on the band are not needed
// there any more: left out of the list, and the totals say how many.
TEST_F(NeededDoksWindowFixture, DoksNoLongerIssuedAndNotWorkedAreLeftOutAndCounted)
{
    // Three DOKs are retired but only two should go: A02 has a QSO on 14 MHz and stays, A03 and
    // A04 have none. The change is made before the window opens and reads the list.
    logbook.db().exec("UPDATE RUZ SET RETIRED = 1 WHERE RUZ IN ('A02', 'A03', 'A04')");  // A02 worked on 14 MHz
    QStringList districtA;
    QString totals;
    test::whenModal<NeededDoksWindow>([&](NeededDoksWindow& window) {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, bandOrMode(window));
        QTest::keyClick(focus, Qt::Key_Home);
        while (bandOrMode(window)->currentText() != "14 MHz"
               && bandOrMode(window)->currentIndex() < bandOrMode(window)->count() - 1)
            QTest::keyClick(focus, Qt::Key_Down);
        for (int i = 0; i < neededList(window)->topLevelItemCount(); ++i) {
            QTreeWidgetItem* district = neededList(window)->topLevelItem(i);
            if (district->text(0).startsWith("A:"))
                for (int row = 0; row < district->childCount(); ++row)
                    districtA << district->child(row)->text(0);
        }
        totals = totalsLabel(window)->text();
        QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);  // Close
    });
    QTest::keyClick(&program->mainWindow(), Qt::Key_K, Qt::AltModifier);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_N);
    EXPECT_TRUE(districtA.contains("A02"));
    EXPECT_FALSE(districtA.contains("A03"));
    EXPECT_FALSE(districtA.contains("A04"));
    // A05 is neither retired nor worked, so its presence shows that only the retired DOKs were
    // dropped and not the unworked ones in general.
    EXPECT_TRUE(districtA.contains("A05"));
    EXPECT_TRUE(totals.endsWith("; Left out: 2 DOKs no longer issued and not worked here")) << qPrintable(totals);
}

// The dialog answers with the logbook's own path. The save must end in one error message, with the
// start of the logbook unchanged.
TEST_F(NeededDoksWindowFixture, TheCsvIsNotWrittenOverTheLogbooksOwnFiles)
{
    dialogs.chooseFile(logbookPath(logbook.folder()));
    // The lambda runs at once and its QFile closes on return, so the test holds no open handle on
    // the logbook while the save is tried.
    const QByteArray before = [&] {
        QFile file(logbookPath(logbook.folder()));
        file.open(QIODevice::ReadOnly);
        return file.read(4096);
    }();
    // Built directly and never run modally: click() calls the connected slots before it returns,
    // so the result can be checked on the next line.
    NeededDoksWindow window(session(), &program->mainWindow());
    csvButton(window)->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Error);
    QFile file(logbookPath(logbook.folder()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4096), before);
}

// A pipe or a full disk as the CSV file: told in words, the pipe stays a
// pipe, an earlier CSV stays whole.
TEST_F(NeededDoksWindowFixture, TheCsvIsWrittenOnlyOverARegularFileAndWholeOrNotAtAll)
{
    QTemporaryDir elsewhere;
    const QString fifo = elsewhere.filePath("needed.csv");
    // Opening a FIFO for writing normally blocks until somebody reads from it. The type therefore
    // has to be checked before the open, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString earlier = elsewhere.filePath("earlier.csv");
    test::writeFileBytes(earlier, "the list before");
    NeededDoksWindow window(session(), &program->mainWindow());
    dialogs.chooseFile(fifo);
    csvButton(window)->click();
    dialogs.chooseFile(earlier);
    // The fault is shared state outside the window. It is set only for the second save, as the
    // pipe must be refused for its type, and cleared right after so that later writes are not hit.
    setUserFileFaultForTests(UserFileFault{ENOSPC, 10});
    csvButton(window)->click();
    setUserFileFaultForTests(std::nullopt);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"The file " + fifo + " cannot be written: it is a pipe (FIFO), not a regular file.",
                           "The file " + earlier + " cannot be written: No space left on device"}));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(test::fileBytes(earlier), "the list before");
    // QDir::System is needed for the FIFO to be listed, and Hidden would show a scratch file with
    // a leading dot. Two entries, the pipe and the earlier CSV, mean nothing was left behind.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 2);
}

}  // namespace
