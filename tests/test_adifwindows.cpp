/*
 * Drives the ADIF import window and the export command through the real main window, mostly by key
 * presses. Each import test opens the window from the Utility menu and runs its checks from a
 * timer inside that window's event loop, because the key press that opens it returns only after it
 * has closed. Results are read from the report text, from row counts in LOG and from the messages
 * and file choices that dialogs records. The fixture's three-record file gives one record to
 * import, one unconfirmed and one in an unsupported mode.
 */
#include "dialogs/adifwindows.h"
#include "kit/longwork.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <utility>

using namespace ruz;

namespace {

// Builds one ADIF record on a line of its own. ADIF states each value's length in its tag, so the
// lengths of CALL and MODE are counted (DL1ABC gives CALL:6), while DARC_DOK is fixed at 3 and
// QSL_RCVD at 1: dok must have exactly three characters and confirmed exactly one.
QByteArray record(const char* call, const char* dok, const char* mode, const char* confirmed)
{
    return QByteArray("<CALL:") + QByteArray::number(qstrlen(call)) + ">" + call + " <QSO_DATE:8>20090305 <BAND:3>20m <MODE:"
           + QByteArray::number(qstrlen(mode)) + ">" + mode + " <DARC_DOK:3>" + dok + " <QSL_RCVD:1>" + confirmed + " <EOR>\n";
}

class AdifWindowsFixture : public test::ProgramFixture {
protected:
    QString adiPath;

    void SetUp() override
    {
        adiPath = QDir(logbook.folder()).filePath("from other logger.adi");
        test::writeFileBytes(adiPath, "other logger\n<EOH>\n" + record("DL1ABC", "A01", "SSB", "Y")
                                          + record("DL2XYZ", "B02", "CW", "N") + record("DL3FT8", "A01", "FT8", "Y"));
        startAtTheMainWindow();
        // The Alt+U shortcut needs an active main window, so activation is requested and then
        // waited for before a test sends keys.
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    MainWindow& main() { return program->mainWindow(); }
    qint64 qsos() { return logbook.countRows("SELECT count(*) FROM LOG"); }

    // Opens a Utility menu item from the keyboard; work runs in the modal window it opens.
    void fromUtilityMenu(Qt::Key item, const std::function<void(QWidget&)>& work = {})
    {
        bool ran = false;
        // The timer has to be set before the keys are sent, as the item's key press blocks while
        // the modal window is open. An ASSERT that fails inside work leaves only work, so the
        // closing step after it still runs.
        if (work)
            QTimer::singleShot(0, [&] {
                QWidget* window = QApplication::activeModalWidget();
                if (!window) {
                    ADD_FAILURE() << "no modal window";
                    return;
                }
                ran = true;
                QApplication::setActiveWindow(window);  // the window manager's part
                if (!QTest::qWaitForWindowActive(window))
                    ADD_FAILURE() << "the window did not become active";
                work(*window);
                if (window->isVisible())
                    window->close();  // never left open, whatever work found
            });
        QTest::keyClick(&main(), Qt::Key_U, Qt::AltModifier);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, item);
        // Without work both sides are false. With work this also fails when no modal window was
        // found, as ran is then never set.
        EXPECT_EQ(ran, bool(work));
    }
};

}  // namespace

TEST_F(AdifWindowsFixture, ImportFromTheKeyboardWithAPastedPath)
{
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        EXPECT_EQ(import.objectName(), "AdifImportWindow");
        EXPECT_EQ(import.windowTitle(), "Import ADIF");
        ASSERT_EQ(QApplication::focusWidget(), import.FileEdit);
        QApplication::clipboard()->setText(adiPath);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Browse
        // The second Tab lands on the check box, so the Return that follows is pressed away from
        // the Import button and has to reach it as the window's default.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), import.AllRecords);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the default button: Import
        EXPECT_EQ(import.ReportText->toPlainText(),
                  adiPath + "\n"
                            "Records in the file: 3\n"
                            "Imported: 1\n"
                            "Already in the logbook: 0\n"
                            "Skipped: 2\n"
                            "  not confirmed (no QSL card, nothing from the online DOK log): 1\n"
                            "    line 4: DL2XYZ, DOK B02, 14 MHz CW, 05/03/2009\n"
                            "  in a mode that is none of ours: 1\n"
                            "    line 5: mode FT8 is none of ours");
        EXPECT_EQ(qsos(), 1);
        EXPECT_EQ(session().log.count(), 1);  // the lists are read anew
        // The window is active again once the progress has gone.
        const auto focusOnClose = [&] { return QApplication::focusWidget() == import.CloseButton; };
        // Activation comes back through the event loop, so the focus is polled for; keys sent
        // earlier could miss the button.
        ASSERT_TRUE(QTest::qWaitFor(focusOnClose));

        // Once more with the unconfirmed ones: back to the check box, Space, Return.
        QTest::keyClick(import.CloseButton, Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), import.AllRecords);
        QTest::keyClick(import.AllRecords, Qt::Key_Space);
        EXPECT_TRUE(import.AllRecords->isChecked());
        QTest::keyClick(import.AllRecords, Qt::Key_Return);
        // DL1ABC is now found in the logbook, DL2XYZ goes in because unconfirmed records are
        // allowed, and the FT8 record still stays out: LOG grows from 1 row to 2.
        EXPECT_TRUE(import.ReportText->toPlainText().contains("Imported: 1\nAlready in the logbook: 1\n"));
        EXPECT_EQ(qsos(), 2);
        ASSERT_TRUE(QTest::qWaitFor(focusOnClose));
        QTest::keyClick(import.CloseButton, Qt::Key_Return);
        EXPECT_FALSE(import.isVisible());
    });
    // Two columns give two values from one row, and the ordering puts A01 first: C is its
    // confirmed SSB contact, the star its CW column, for which nothing was imported.
    EXPECT_EQ(logbook.firstRow("SELECT SSB14, CW14 FROM RUZ WHERE RUZ IN ('A01', 'B02') ORDER BY RUZ"), "C *");
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join('\n'));
}

TEST_F(AdifWindowsFixture, BrowseChoosesTheFileAndEscapeCancelsTheImport)
{
    QByteArray many = "many\n<EOH>\n";
    // The calls run from DL0A to DL299A, so no record repeats another, and all are confirmed SSB
    // contacts. Only the cancelling can therefore explain an empty LOG at the end.
    for (int i = 0; i < 300; ++i)
        many += record(qPrintable(QStringLiteral("DL%1A").arg(i)), "A01", "SSB", "Y");
    const QString manyPath = QDir(logbook.folder()).filePath("many.adx.adi");
    test::writeFileBytes(manyPath, many);
    // The answer to the file dialog is laid down beforehand, since the dialog is asked for while
    // the hot key is being handled.
    dialogs.chooseFile(manyPath);
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        // A button's hot key clicks it a moment later, as it shows being pressed.
        QTest::keyClick(import.FileEdit, Qt::Key_B, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.fileChoices.isEmpty(); }));
        EXPECT_EQ(dialogs.fileChoices[0].first, ui::FileChoice::Open);
        EXPECT_EQ(import.FileEdit->text(), manyPath);
        ASSERT_EQ(QApplication::focusWidget(), import.ImportButton);

        // The user presses Escape as soon as the progress shows.
        QTimer::singleShot(0, [&import] {
            auto* progress = import.findChild<QProgressDialog*>("AdifProgress");
            if (!progress)
                return ADD_FAILURE() << "no progress";
            progress->show();
            QApplication::setActiveWindow(progress);
            if (!QTest::qWaitForWindowActive(progress))
                return ADD_FAILURE() << "the progress did not become active";
            QTest::keyClick(progress, Qt::Key_Escape);
        });
        QTest::keyClick(import.ImportButton, Qt::Key_Space);
        EXPECT_EQ(import.ReportText->toPlainText(), manyPath + "\nThe import was cancelled; the logbook is as it was.");
        // Cancelling undoes the whole import: no record remains, not even one handled before the
        // Escape, and the program is no longer busy.
        EXPECT_EQ(qsos(), 0);
        EXPECT_FALSE(program->isBusy());
    });
}

TEST_F(AdifWindowsFixture, AMissingFileIsToldAndTheFocusGoesBackToIt)
{
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        // Return with an empty path gives the first message. The focus is later moved to the
        // Import button on purpose, so that finding it in FileEdit proves the window put it back.
        QTest::keyClick(import.FileEdit, Qt::Key_Return);
        QTest::keyClicks(import.FileEdit, "/no/such/file.adi");
        import.ImportButton->setFocus();
        QTest::keyClick(import.ImportButton, Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), import.FileEdit);
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{"Choose the ADIF file to import.", "There is no file /no/such/file.adi."}));
}

TEST_F(AdifWindowsFixture, ExportFromTheMenuTellsWhereAndHowMany)
{
    logbook.addQso("A01", "14", "SSB");
    logbook.addQso("B02", "7", "CW");
    const QString path = QDir(logbook.folder()).filePath("out.adx");
    fromUtilityMenu(Qt::Key_E);  // the choice cancelled: nothing happens
    EXPECT_TRUE(dialogs.shown.isEmpty());
    dialogs.chooseFile(path);
    fromUtilityMenu(Qt::Key_E);
    // The cancelled choice is recorded too, so the export that wrote the file is the second one,
    // at index 1.
    ASSERT_EQ(dialogs.fileChoices.size(), 2);
    EXPECT_EQ(dialogs.fileChoices[1], std::pair(ui::FileChoice::Save, QStringLiteral("Export ADIF")));
    EXPECT_EQ(dialogs.texts(), QStringList{path + "\nExported: 2 QSOs"});
    EXPECT_TRUE(test::fileBytes(path).contains("<DARC_DOK>B02</DARC_DOK>"));
}

TEST_F(AdifWindowsFixture, ImportWaitsWhileAQsoIsTyped)
{
    EXPECT_TRUE(main().importAdif.item->isEnabled());
    main().openEntryPanel();
    // An open entry panel blocks the import only; the export stays available, and closing the
    // panel enables the import again.
    EXPECT_FALSE(main().importAdif.item->isEnabled());
    EXPECT_TRUE(main().exportAdif.item->isEnabled());
    main().closePanelOrEnd();
    EXPECT_TRUE(main().importAdif.item->isEnabled());
}

TEST_F(AdifWindowsFixture, AKeyReachingTheWindowWhileAnImportRunsStartsNoOther)
{
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        QTest::keyClicks(import.FileEdit, adiPath);
        // The keys arrive while another long work's progress shows.
        std::promise<void> keysSent;
        bool sent = false;
        ui::LongWork other{QStringLiteral("OtherWork"), QStringLiteral("Other work"), &import};
        other.shown = [&](const QString&, qint64, qint64) {
            // shown may be called more than once. The keys must go out a single time, and a second
            // set_value on the promise would throw.
            if (std::exchange(sent, true))
                return;
            QTest::keyClick(import.FileEdit, Qt::Key_Return);
            QTest::keyClick(import.FileEdit, Qt::Key_Escape);
            EXPECT_TRUE(import.isVisible());
            keysSent.set_value();
        };
        ui::runLongWork(other, [&](ui::WorkProgress& progress) {
            progress.tell(QStringLiteral("Working"), 0, 1);
            // Holds the other work open until the keys have been delivered, so that it cannot
            // finish before them.
            keysSent.get_future().wait();
        });
        ASSERT_TRUE(sent);
        // With the other work over, the same key starts the import, which shows that the earlier
        // Return was ignored and not that the window was unusable.
        QTest::keyClick(import.FileEdit, Qt::Key_Return);
    });
    EXPECT_EQ(qsos(), 1);  // one import, not two
    EXPECT_TRUE(dialogs.shown.isEmpty());
}
