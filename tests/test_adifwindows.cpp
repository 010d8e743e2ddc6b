/*
 * Drives the ADIF import, the export and the choice of counted confirmations with key events, then
 * compares report text, message boxes and database rows with what the keys should have caused. The
 * way in is fromUtilityMenu: it sets up a callback, presses the menu's hot keys, and the callback
 * works in the modal window while the key press that opened it has not yet returned. Records are
 * built as bytes, and the line numbers in expected reports follow from the order in which a test
 * joins them. Answers and file choices are queued in dialogs before the keys that need them, and
 * what was shown is read from it afterwards. Keys go where the focus is, so tests wait for the
 * active window or the focus before going on.
 */
#include "dialogs/adifwindows.h"
#include "kit/language.h"
#include "logbookcheck.h"
#include "kit/longwork.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "windowtest.h"
#include "qtwarnings.h"
#include "windowtest.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <utility>

using namespace ruz;

namespace {

// The string is the name the widget is looked up by, so renaming the widget in the window means
// renaming it here too.
QLineEdit* fileField(const AdifImportWindow& window)
{
    return test::child<QLineEdit>(window, "FileEdit");
}
QCheckBox* unconfirmedToo(const AdifImportWindow& window)
{
    return test::child<QCheckBox>(window, "AllRecords");
}
QPushButton* importButton(const AdifImportWindow& window)
{
    return test::child<QPushButton>(window, "ImportButton");
}
QPushButton* closeButton(const AdifImportWindow& window)
{
    return test::child<QPushButton>(window, "CloseButton");
}
QPlainTextEdit* reportText(const AdifImportWindow& window)
{
    return test::child<QPlainTextEdit>(window, "ReportText");
}
// The button can be found while it is hidden, so the tests ask isVisible() to learn whether adding
// DOKs is offered.
QPushButton* addDoksButton(const AdifImportWindow& window)
{
    return test::child<QPushButton>(window, "addDoksButton");
}

// Builds one ADIF record on a line of its own, each length counted from its text: DL1ABC, A01,
// SSB, Y gives <CALL:6>DL1ABC, <MODE:3>SSB, <DARC_DOK:3>A01 and <QSL_RCVD:1>Y. Date and band are
// fixed, which is why the expected reports speak of 05/03/2009 and 14 MHz. Whatever is passed in
// more goes in just before <EOR>, so it has to be whole fields with their own lengths.
QByteArray record(const char* call, const char* dok, const char* mode, const char* confirmed,
                  const QByteArray& more = {})
{
    return QByteArray("<CALL:") + QByteArray::number(qstrlen(call)) + ">" + call
           + " <QSO_DATE:8>20090305 <BAND:3>20m <MODE:" + QByteArray::number(qstrlen(mode)) + ">" + mode + " <DARC_DOK:"
           + QByteArray::number(qstrlen(dok)) + ">" + dok + " <QSL_RCVD:1>" + confirmed + " " + more + "<EOR>\n";
}

// A QTH field to hand to record() as its last argument. The length is the number of bytes:
// "Festplatz Kassel" becomes <QTH:16>Festplatz Kassel, with a blank after it to part it from
// <EOR>.
QByteArray qth(const QByteArray& text)
{
    return "<QTH:" + QByteArray::number(text.size()) + ">" + text + " ";
}

// Starts the program at its main window, with an ADIF file lying ready in the logbook's folder,
// and gives the tests their way through the Utility menu. A failed ASSERT in a helper or in a
// callback leaves just that function, so the test itself goes on to its later checks.
class AdifWindowsFixture : public test::ProgramFixture {
protected:
    QString adiPath;
    Qt::Key utilityMenuKey = Qt::Key_U;  // its hot key in the interface's language

    void SetUp() override
    {
        adiPath = QDir(logbook.folder()).filePath("from other logger.adi");
        // One record for each outcome: DL1ABC is confirmed and can be imported, DL2XYZ is not
        // confirmed, and DL3LORA is confirmed but in a mode the logbook does not take. A plain
        // import of this file therefore adds one QSO, and one with the unconfirmed ones ticked
        // adds DL2XYZ as well.
        test::writeFileBytes(adiPath, "other logger\n<EOH>\n" + record("DL1ABC", "A01", "SSB", "Y")
                                          + record("DL2XYZ", "B02", "CW", "N") + record("DL3LORA", "A01", "LORA", "Y"));
        startAtTheMainWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // main window has to be active before a test sends keys by focus.
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    // Counts in the database itself, so a report that tells of an import is checked against what
    // was really stored.
    qint64 qsos() { return logbook.countRows("SELECT count(*) FROM LOG"); }

    // Types the path into the file field and presses Return (Import), as a user does.
    void importByKeyboard(AdifImportWindow& import, const QString& path)
    {
        // The focus may be on a button or a check box after an earlier import, so it is brought to
        // the file field first.
        fileField(import)->setFocus();
        // Select all, so that the typed path replaces what the field held instead of being added
        // to it.
        QTest::keyClick(fileField(import), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fileField(import), path);
        QTest::keyClick(fileField(import), Qt::Key_Return);
    }

    QString writeAdi(const char* name, const QByteArray& records)
    {
        const QString path = QDir(logbook.folder()).filePath(name);
        test::writeFileBytes(path, "other logger\n<EOH>\n" + records);
        return path;
    }

    // Opens a Utility menu item from the keyboard; work runs in the modal window it opens.
    void fromUtilityMenu(Qt::Key item, const std::function<void(QWidget&)>& work = {})
    {
        // Set by the callback and compared at the end, so a menu key that opens no window fails
        // the test instead of skipping its checks unseen.
        bool ran = false;
        // The callback has to be set up before the menu key is sent, as that key press does not
        // return until the modal window is closed. This is also why it can hold ran and work by
        // reference: both outlive the window.
        if (work)
            test::whenModal<QWidget>([&](QWidget& window) {
                ran = true;
                QApplication::setActiveWindow(&window);  // the window manager's part
                if (!QTest::qWaitForWindowActive(&window))
                    ADD_FAILURE() << "the window did not become active";
                // A failed ASSERT inside work returns here, and the window is then closed below;
                // left open, it would keep the key press that opened it from returning.
                work(window);
                if (window.isVisible())
                    window.close();  // never left open, whatever work found
            });
        QTest::keyClick(&main(), utilityMenuKey, Qt::AltModifier);
        // The open menu is the active popup; a wrong hot key for the interface's language leaves
        // none, and the check below stops before a null menu gets the key.
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, item);
        // True is expected where work was given and false where it was not, as with the export,
        // which is started without a callback.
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
        // The window opens with the focus in the file field, so a path can be pasted at once, and
        // the Tab steps below are counted from there.
        ASSERT_EQ(QApplication::focusWidget(), fileField(import));
        QApplication::clipboard()->setText(adiPath);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Browse
        // The order of the names is the Tab order. Each step is checked, so a check box that is
        // moved in the window fails here by name and not later at a wrong widget.
        for (const char* counted : {"countsPaperQsl", "countsDcl", "countsLotw", "countsEqslAg"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), test::child<QCheckBox>(import, counted));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), unconfirmedToo(import));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the default button: Import
        EXPECT_EQ(reportText(import)->toPlainText(),
                  adiPath
                      + "\n"
                        "Records in the file: 3\n"
                        "Imported: 1\n"
                        "  SSB: 1\n"
                        "Already in the logbook: 0\n"
                        "Skipped: 2\n"
                        "  not confirmed (no QSL card, nothing from the online DOK log): 1\n"
                        "    line 4: DL2XYZ, DOK B02, 14 MHz CW, 05/03/2009\n"
                        "  in a mode that is none of ours: 1\n"
                        "    line 5: mode LORA is none of ours");
        EXPECT_EQ(qsos(), 1);
        // Asks the session's own open list, which would still be empty if the import had written
        // to the database without having the list read again.
        EXPECT_EQ(session().log.count(), 1);  // the lists are read anew
        // The window is active again once the progress has gone.
        const auto focusOnClose = [&] { return QApplication::focusWidget() == closeButton(import); };
        // The focus reaches Close a while after the report is written, so it is waited for; keys
        // sent earlier could go to another widget.
        ASSERT_TRUE(QTest::qWaitFor(focusOnClose));

        // Once more with the unconfirmed ones: back to the check box, Space, Return.
        QTest::keyClick(closeButton(import), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), unconfirmedToo(import));
        QTest::keyClick(unconfirmedToo(import), Qt::Key_Space);
        EXPECT_TRUE(unconfirmedToo(import)->isChecked());
        QTest::keyClick(unconfirmedToo(import), Qt::Key_Return);
        // The same file again: DL1ABC is found in the logbook and not stored twice, DL2XYZ now
        // comes in, and the LORA record is still skipped. That makes two QSOs.
        EXPECT_TRUE(reportText(import)->toPlainText().contains("Imported: 1\n  CW: 1\nAlready in the logbook: 1\n"));
        EXPECT_EQ(qsos(), 2);
        ASSERT_TRUE(QTest::qWaitFor(focusOnClose));
        QTest::keyClick(closeButton(import), Qt::Key_Return);
        EXPECT_FALSE(import.isVisible());
    });
    // Two values for two columns, so this is a single row, and by the order it is A01's: C for the
    // confirmed SSB QSO, * for CW, where A01 has none confirmed. The CW QSO belongs to B02.
    EXPECT_EQ(logbook.firstRow("SELECT SSB14, CW14 FROM RUZ WHERE RUZ IN ('A01', 'B02') ORDER BY RUZ"), "C *");
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join('\n'));
}

TEST_F(AdifWindowsFixture, BrowseChoosesTheFileAndEscapeCancelsTheImport)
{
    QByteArray many = "many\n<EOH>\n";
    // Calls DL0A to DL299A, each different, so no record is a repeat of another; all are confirmed
    // and on a known DOK, and would be imported if nothing stopped them.
    for (int i = 0; i < 300; ++i)
        many += record(qPrintable(QStringLiteral("DL%1A").arg(i)), "A01", "SSB", "Y");
    const QString manyPath = QDir(logbook.folder()).filePath("many.adx.adi");
    test::writeFileBytes(manyPath, many);
    // Queued before the window opens; the file dialog asked for by Browse then gives this path
    // without being shown to anyone.
    dialogs.chooseFile(manyPath);
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        // A button's hot key clicks it a moment later, as it shows being pressed.
        QTest::keyClick(fileField(import), Qt::Key_B, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.fileChoices.isEmpty(); }));
        EXPECT_EQ(dialogs.fileChoices[0].first, ui::FileChoice::Open);
        EXPECT_EQ(fileField(import)->text(), manyPath);
        // After a file is chosen the focus goes on to Import, so the user can start with the next
        // key.
        ASSERT_EQ(QApplication::focusWidget(), importButton(import));

        // The user presses Escape as soon as the progress shows.
        QTimer::singleShot(0, [&import] {
            auto* progress = import.findChild<QProgressDialog*>("AdifProgress");
            if (!progress)
                return ADD_FAILURE() << "no progress";
            // A QProgressDialog shows itself only after its minimum duration, so it is shown here
            // at once, as Escape needs a visible, active window.
            progress->show();
            QApplication::setActiveWindow(progress);
            if (!QTest::qWaitForWindowActive(progress))
                return ADD_FAILURE() << "the progress did not become active";
            QTest::keyClick(progress, Qt::Key_Escape);
        });
        QTest::keyClick(importButton(import), Qt::Key_Space);
        EXPECT_EQ(reportText(import)->toPlainText(),
                  manyPath + "\nThe import was cancelled; the logbook is as it was.");
        // The report's promise is checked in the database: a cancelled import leaves none of the
        // 300 records behind, not even those it had got to.
        EXPECT_EQ(qsos(), 0);
        // A cancelled work has to end as fully as a finished one, otherwise the program would go
        // on counting as busy.
        EXPECT_FALSE(program->isBusy());
    });
}

TEST_F(AdifWindowsFixture, AMissingFileIsToldAndTheFocusGoesBackToIt)
{
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        // Return with the field still empty brings the first of the two messages expected below;
        // the path typed next brings the second.
        QTest::keyClick(fileField(import), Qt::Key_Return);
        QTest::keyClicks(fileField(import), "/no/such/file.adi");
        // Moves the focus away from the file field first; otherwise the check that it comes back
        // would hold without the window doing anything.
        importButton(import)->setFocus();
        QTest::keyClick(importButton(import), Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), fileField(import));
    });
    // The whole list is compared, so the order of the two messages counts and a third one would
    // fail the test.
    EXPECT_EQ(dialogs.texts(), (QStringList{"Choose the ADIF file to import.", "There is no file /no/such/file.adi."}));
}

TEST_F(AdifWindowsFixture, ExportFromTheMenuTellsWhereAndHowMany)
{
    logbook.addQso("A01", "14", "SSB");
    logbook.addQso("B02", "7", "CW");
    const QString path = QDir(logbook.folder()).filePath("out.adx");
    // No file was queued, so the dialog answers as if cancelled. It is still recorded, which is
    // why two file choices are counted below and the second one is looked at.
    fromUtilityMenu(Qt::Key_E);  // the choice cancelled: nothing happens
    EXPECT_TRUE(dialogs.shown.isEmpty());
    dialogs.chooseFile(path);
    fromUtilityMenu(Qt::Key_E);
    ASSERT_EQ(dialogs.fileChoices.size(), 2);
    EXPECT_EQ(dialogs.fileChoices[1], std::pair(ui::FileChoice::Save, QStringLiteral("Export ADIF")));
    EXPECT_EQ(dialogs.texts(), QStringList{path + "\nExported: 2 QSOs"});
    // The name ends in .adx, so the file is written in ADIF's XML form, with the DOK as an element
    // and not as a tag with a length.
    EXPECT_TRUE(test::fileBytes(path).contains("<DARC_DOK>B02</DARC_DOK>"));
}

TEST_F(AdifWindowsFixture, ImportWaitsWhileAQsoIsTyped)
{
    EXPECT_TRUE(test::child<QAction>(main(), "importAdifItem")->isEnabled());
    // An open entry panel blocks the import, which would change the log under the QSO being typed,
    // but not the export; closing the panel frees the import again.
    main().openEntryPanel();
    EXPECT_FALSE(test::child<QAction>(main(), "importAdifItem")->isEnabled());
    EXPECT_TRUE(test::child<QAction>(main(), "exportAdifItem")->isEnabled());
    main().closePanelOrEnd();
    EXPECT_TRUE(test::child<QAction>(main(), "importAdifItem")->isEnabled());
}

TEST_F(AdifWindowsFixture, AKeyReachingTheWindowWhileAnImportRunsStartsNoOther)
{
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        QTest::keyClicks(fileField(import), adiPath);
        // The keys arrive while another long work's progress shows.
        std::promise<void> keysSent;
        // Both sent and the promise are held by reference in the callbacks, so they are declared
        // before the work and outlive it.
        bool sent = false;
        ui::LongWork other{QStringLiteral("OtherWork"), QStringLiteral("Other work"), &import};
        other.shown = [&](const QString&, qint64, qint64) {
            // The callback may come more than once, also while the keys below are being handled.
            // The flag is set before they are sent, so they go out once and set_value() is not
            // called a second time, which would throw.
            if (std::exchange(sent, true))
                return;
            QTest::keyClick(fileField(import), Qt::Key_Return);
            QTest::keyClick(fileField(import), Qt::Key_Escape);
            // Escape would close an idle window; while a work runs it has to stay open, as the
            // work was given it as its window.
            EXPECT_TRUE(import.isVisible());
            keysSent.set_value();
        };
        // The work tells its progress once, which brings the callback, and then waits for the
        // promise. So it cannot end before both keys have been sent, whatever the timing.
        ui::runLongWork(other, [&](ui::WorkProgress& progress) {
            progress.tell(QStringLiteral("Working"), 0, 1);
            keysSent.get_future().wait();
        });
        // Shows that the callback did run; without it the test would pass with no key having met a
        // running work.
        ASSERT_TRUE(sent);
        // With the other work over, the same key starts the import as usual, so the block does not
        // outlast the work.
        QTest::keyClick(fileField(import), Qt::Key_Return);
    });
    EXPECT_EQ(qsos(), 1);  // one import, not two
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The button that adds the unknown DOKs asks first, naming exactly the DOKs it
// adds and those it cannot add with why, and adds those it named.
TEST_F(AdifWindowsFixture, AddingTheUnknownDoksNamesExactlyWhatItAdds)
{
    const QString path = writeAdi("unknown doks.adi",
                                  record("DL1AA", "DA75", "SSB", "Y", qth("Festplatz Kassel"))
                                      + record("DL2BB", "BAD/DOK", "SSB", "Y") + record("DL3CC", "DX1", "LORA", "Y")
                                      + record("DL4DD", "Z98", "CW", "Y") + record("DL5EE", "A01", "SSB", "Y")
                                      + record("DL6FF", "BOB-WM", "SSB", "Y"));
    // The answer to the question the button asks later; it has to be queued before the button is
    // pressed.
    dialogs.answer(ui::Answer::Yes);
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        importByKeyboard(import, path);
        // The DOK is looked at before the mode: DX1's LORA record is counted among the 5 unknown
        // DOKs. A reason lists three records and then how many more, so 5 gives "and 2 more",
        // while the lists of DOKs that can and cannot be added are complete.
        EXPECT_EQ(reportText(import)->toPlainText(),
                  path
                      + "\n"
                        "Records in the file: 6\n"
                        "Imported: 1\n"
                        "  SSB: 1\n"
                        "Already in the logbook: 0\n"
                        "Skipped: 5\n"
                        "  DOK not in the RUZ list: 5\n"
                        "    line 3: DOK DA75 is not in the RUZ list\n"
                        "    line 4: DOK BAD/DOK holds '/', which no DOK has\n"
                        "    line 5: DOK DX1 is not in the RUZ list\n"
                        "    and 2 more\n"
                        "Unknown DOKs that can be added to the RUZ list: 2\n"
                        "  DA75 Festplatz Kassel (special)\n"
                        "  BOB-WM (special)\n"
                        "Unknown DOKs that cannot be added: 3\n"
                        "  BAD/DOK: not a DOK (letters, digits and hyphens)\n"
                        "  DX1: their records are skipped for another reason too: in a mode that is none of ours\n"
                        "  Z98: district codes the DARC's list does not hold (add them by hand if they are real)");
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == addDoksButton(import); }));
        // Returns when the question has been answered, the DOKs added and the file imported again,
        // so the new report can be read straight after it.
        QTest::keyClick(addDoksButton(import), Qt::Key_Space);
        ASSERT_EQ(dialogs.texts(),
                  QStringList{
                      "Add these DOKs to the RUZ list, named by the QTH of their first QSO, and import their QSOs?\n"
                      "DA75, BOB-WM\n"
                      "\n"
                      "These unknown DOKs cannot be added:\n"
                      "BAD/DOK: not a DOK (letters, digits and hyphens)\n"
                      "DX1: their records are skipped for another reason too: in a mode that is none of ours\n"
                      "Z98: district codes the DARC's list does not hold (add them by hand if they are real)"});
        EXPECT_EQ(dialogs.shown[0].buttons, ui::Buttons::YesNo);
        const QString report = reportText(import)->toPlainText();
        // The second run over the same file: DA75 and BOB-WM now come in, and the A01 QSO of the
        // first run is found again and not doubled.
        EXPECT_TRUE(report.contains("\nImported: 2\n  SSB: 2\nAlready in the logbook: 1\n"
                                    "DOKs added to the RUZ list: 2\n"
                                    "  DA75 Festplatz Kassel (special)\n"
                                    "  BOB-WM (special)\n"))
            << qPrintable(report);
        EXPECT_FALSE(addDoksButton(import)->isVisible());  // nothing more it could add
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == closeButton(import); }));
    });
    // ifnull turns a missing value into "-", so BOB-WM shows that a DOK whose QSO has no QTH is
    // added without a name. The three refused DOKs are asked for too and must give no row.
    EXPECT_EQ(test::allRows(logbook.db(), "SELECT RUZ, ifnull(DESCR, '-'), ifnull(SPEC, '-') FROM RUZ WHERE RUZ IN "
                                          "('DA75', 'Z98', 'BAD/DOK', 'DX1', 'BOB-WM') ORDER BY RUZ"),
              QStringList({"BOB-WM - S", "DA75 Festplatz Kassel S"}));
    // One QSO from the first run and two from the second.
    EXPECT_EQ(qsos(), 3);
}

// Where no unknown DOK can be added, the button is not offered and the report
// says why; a report of DOKs that can be added offers it only for its file
// and its choice of QSOs.
TEST_F(AdifWindowsFixture, TheAddDoksButtonIsOfferedOnlyForWhatItCanAdd)
{
    // BAD/DOK can never be a DOK, but DX1 is held back just by its unconfirmed QSO, so what can be
    // added depends on the check box.
    const QString none = writeAdi("none to add.adi",
                                  record("DL2BB", "BAD/DOK", "SSB", "Y") + record("DL3CC", "DX1", "SSB", "N"));
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        importByKeyboard(import, none);
        EXPECT_TRUE(reportText(import)->toPlainText().endsWith(
            "\nUnknown DOKs that cannot be added: 2\n"
            "  BAD/DOK: not a DOK (letters, digits and hyphens)\n"
            "  DX1: their records are skipped for another reason too: not confirmed (no QSL card, nothing from the online DOK log)"))
            << qPrintable(reportText(import)->toPlainText());
        EXPECT_FALSE(addDoksButton(import)->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == closeButton(import); }));

        // With the unconfirmed QSOs too, DX1 can be added; ticking the box again makes the offer stale.
        QTest::keyClick(closeButton(import), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), unconfirmedToo(import));
        QTest::keyClick(unconfirmedToo(import), Qt::Key_Space);
        QTest::keyClick(unconfirmedToo(import), Qt::Key_Return);
        EXPECT_TRUE(reportText(import)->toPlainText().contains(
            "\nUnknown DOKs that can be added to the RUZ list: 1\n  DX1 (special)\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == addDoksButton(import); }));
        unconfirmedToo(import)->setFocus();
        // Unticks the box, so the report no longer fits the choice; ticking it once more below
        // gives the old choice back but not the offer.
        QTest::keyClick(unconfirmedToo(import), Qt::Key_Space);
        EXPECT_FALSE(addDoksButton(import)->isVisible());
        QTest::keyClick(unconfirmedToo(import), Qt::Key_Space);
        EXPECT_FALSE(addDoksButton(import)->isVisible());  // until the file is imported again
        // So does another file.
        QTest::keyClick(unconfirmedToo(import), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return addDoksButton(import)->isVisible(); }));
        fileField(import)->setFocus();
        // End clears no text but puts the cursor behind the path, so Backspace takes off its last
        // letter: one changed letter is enough to withdraw the offer.
        QTest::keyClick(fileField(import), Qt::Key_End);
        QTest::keyClick(fileField(import), Qt::Key_Backspace);
        EXPECT_FALSE(addDoksButton(import)->isVisible());
    });
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join('\n'));
    // The button was offered twice and not pressed, so neither DOK may have got into the list.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ IN ('BAD/DOK', 'DX1')"), 0);
}

// A report longer than the window scrolls, from the keyboard as well, and
// lists every DOK it could add.
TEST_F(AdifWindowsFixture, ALongReportScrollsFromTheKeyboard)
{
    QByteArray records;
    // Sixty records with DOKs DX1 to DX60, so the report has at least a line for each DOK and
    // outgrows the window.
    for (int i = 1; i <= 60; ++i)
        records += record(qPrintable(QStringLiteral("DL%1AA").arg(i)), qPrintable(QStringLiteral("DX%1").arg(i)), "SSB",
                          "Y");
    const QString path = writeAdi("many unknown doks.adi", records);
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        importByKeyboard(import, path);
        const QString report = reportText(import)->toPlainText();
        // Three of the 60 skipped records are listed and 57 summed up; the DOKs to be added are
        // not cut that way.
        EXPECT_TRUE(report.contains("    and 57 more\nUnknown DOKs that can be added to the RUZ list: 60\n"));
        // The text after the number keeps DX1 from being found in DX10. The last DOK ends the
        // report without a line break, hence the second way to match.
        for (int i = 1; i <= 60; ++i)
            EXPECT_TRUE(report.contains(QStringLiteral("\n  DX%1 (special)\n").arg(i))
                        || report.endsWith(QStringLiteral("\n  DX%1 (special)").arg(i)))
                << i;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == addDoksButton(import); }));
        // Tab order: the button is last, the report before it.
        QTest::keyClick(addDoksButton(import), Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), reportText(import));
        QScrollBar* bar = reportText(import)->verticalScrollBar();
        // Without something to scroll, the checks below would say nothing about the keys.
        ASSERT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), 0);
        QTest::keyClick(reportText(import), Qt::Key_PageDown);
        EXPECT_GT(bar->value(), 0);
        QTest::keyClick(reportText(import), Qt::Key_End, Qt::ControlModifier);
        EXPECT_TRUE(reportText(import)->textCursor().atEnd());
        // The cursor at the end is not enough: the view has to have followed it, or the user would
        // not see the last lines.
        EXPECT_TRUE(reportText(import)->viewport()->rect().contains(reportText(import)->cursorRect()));
        EXPECT_GT(bar->value(), bar->maximum() / 2);
        QTest::keyClick(reportText(import), Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(bar->value(), 0);
        // Tab leaves the report; it types nothing.
        QTest::keyClick(reportText(import), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), addDoksButton(import));
        EXPECT_EQ(reportText(import)->toPlainText(), report);
    });
}

// The same program in German. The menu's hot key changes with the language, while the key of the
// import item stays I.
class GermanAdifWindowsFixture : public AdifWindowsFixture {
protected:
    void SetUp() override
    {
        // Set before the base class starts the program, so that the main window and its menus are
        // made with German texts.
        ui::useLanguage(ui::Language::German);
        utilityMenuKey = Qt::Key_E;  // "&Extras"
        AdifWindowsFixture::SetUp();
    }
    void TearDown() override
    {
        AdifWindowsFixture::TearDown();
        // The language is set for the whole process, not for one window, so it is put back for the
        // tests that run after this one, once the base class has finished its own clean-up.
        ui::useLanguage(ui::Language::English);
    }
};

// The import report in German: the reasons, the cut QTH, the DOKs added, how
// many more a reason holds and what the reader says of a record it cannot
// read, with no English left and no word from Qt.
TEST_F(GermanAdifWindowsFixture, TheImportReportSpeaksGerman)
{
    // Made before the window opens, so it also catches what Qt says while the window is built and
    // while the import runs.
    const test::QtWarnings warnings;
    const QString path = writeAdi("deutsch.adi", record("DL1AA", "DA75", "SSB", "Y", qth(QByteArray(40, 'q')))
                                                     + record("DL2BB", "A01", "LORA", "Y")
                                                     + record("DL3CC", "A01", "LORA", "Y")
                                                     + record("DL4DD", "A01", "LORA", "Y")
                                                     + record("DL5EE", "A01", "LORA", "Y") + "<CALL 4>DL1Y <EOR>\n");
    dialogs.answer(ui::Answer::Yes);
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        EXPECT_EQ(import.windowTitle(), "ADIF importieren");
        importByKeyboard(import, path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == addDoksButton(import); }));
        QTest::keyClick(addDoksButton(import), Qt::Key_Space);
        // The report after DA75 was added: the cut QTH of 30 letters shows up twice, as a change
        // to the QSO and as the new DOK's name. The 5 skipped are the 4 LORA records and the
        // unreadable one.
        EXPECT_EQ(reportText(import)->toPlainText(), path
                                                         + "\n"
                                                           "Datensätze in der Datei: 6\n"
                                                           "Importiert: 1\n"
                                                           "  SSB: 1\n"
                                                           "Schon im Logbuch: 0\n"
                                                           "Mit einer Änderung importiert:\n"
                                                           "  QTH auf 30 Zeichen gekürzt: 1\n"
                                                           "    Zeile 3: DL1AA, DOK DA75: \""
                                                         + QString(30, 'q')
                                                         + "\"\n"
                                                           "Zur RUZ-Liste hinzugefügte DOKs: 1\n"
                                                           "  DA75 "
                                                         + QString(30, 'q')
                                                         + " (Sonder-DOK)\n"
                                                           "Übersprungen: 5\n"
                                                           "  in einer Betriebsart, die das Logbuch nicht kennt: 4\n"
                                                           "    Zeile 4: die Betriebsart LORA kennt das Logbuch nicht\n"
                                                           "    Zeile 5: die Betriebsart LORA kennt das Logbuch nicht\n"
                                                           "    Zeile 6: die Betriebsart LORA kennt das Logbuch nicht\n"
                                                           "    und 1 weitere\n"
                                                           "  nicht lesbar: 1\n"
                                                           "    Zeile 8: <CALL 4> ist kein Feld");
    });
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Diese DOKs zur RUZ-Liste hinzufügen")) << qPrintable(dialogs.texts()[0]);
    EXPECT_EQ(warnings.texts(), QStringList());
}

// The window shows which confirmations count (ruz.ini, paper QSL and DCL
// unless set); ticked otherwise, the import follows and the choice is kept.
TEST_F(AdifWindowsFixture, TheConfirmationsThatCountAreShownAndKept)
{
    // No paper card but a LoTW confirmation, so it depends on the LoTW box alone whether this
    // record counts as confirmed.
    const QString lotw = writeAdi("lotw.adi", record("DL4LOTW", "C03", "SSB", "N", "<LOTW_QSL_RCVD:1>Y "));
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        QCheckBox* paper = test::child<QCheckBox>(import, "countsPaperQsl");
        QCheckBox* lotwBox = test::child<QCheckBox>(import, "countsLotw");
        EXPECT_TRUE(paper->isChecked());
        EXPECT_TRUE(test::child<QCheckBox>(import, "countsDcl")->isChecked());
        EXPECT_FALSE(lotwBox->isChecked());
        EXPECT_FALSE(test::child<QCheckBox>(import, "countsEqslAg")->isChecked());
        importByKeyboard(import, lotw);
        EXPECT_TRUE(reportText(import)->toPlainText().contains("Imported: 0\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == closeButton(import); }));
        // Back to LoTW, Space ticks it, Return imports.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), lotwBox);
        QTest::keyClick(lotwBox, Qt::Key_Space);
        EXPECT_TRUE(lotwBox->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(reportText(import)->toPlainText().contains("Imported: 1\n"))
            << qPrintable(reportText(import)->toPlainText());
    });
    EXPECT_EQ(program->settings().countedConfirmations(), paperQsl | dclQsl | lotwQsl);
    // A second Settings object reads the folder anew, so this shows that the choice was written to
    // disk and not just kept in memory.
    EXPECT_EQ(Settings(logbook.folder()).countedConfirmations(), paperQsl | dclQsl | lotwQsl);
    EXPECT_EQ(logbook.firstRow("SELECT call, conf FROM LOG WHERE ruz = 'C03'"), "DL4LOTW C");
    // Nothing ticked is no choice.
    QApplication::setActiveWindow(&main());
    // The modal window has closed, and the main window must be active again before it can take the
    // menu's hot key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        EXPECT_TRUE(test::child<QCheckBox>(import, "countsLotw")->isChecked());
        // Cleared from code, not by keys, as just the refusal to import is at stake here.
        for (const char* counted : {"countsPaperQsl", "countsDcl", "countsLotw", "countsEqslAg"})
            test::child<QCheckBox>(import, counted)->setChecked(false);
        importByKeyboard(import, lotw);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.shown.last().text, "Choose at least one confirmation that counts.");
    });
    // The refused choice was not stored: the last valid one still stands in the folder.
    EXPECT_EQ(Settings(logbook.folder()).countedConfirmations(), paperQsl | dclQsl | lotwQsl);
}

// Utility -> "Confirmations that count…": the choice is kept, and the QSOs
// whose confirmations are known get their letters by it, both ways.
TEST_F(AdifWindowsFixture, ChangingTheConfirmationsThatCountDecidesTheLettersAgain)
{
    const QByteArray lotw = "<EOH>\n" + record("DL4LOTW", "C03", "SSB", "N", "<LOTW_QSL_RCVD:1>Y ");
    // Imported past the window, with the unconfirmed ones let in: the LoTW confirmation does not
    // count yet, so the QSO is stored with * and not C.
    ASSERT_EQ(importAdif(session().database(), lotw, {true}).imported, 1);
    // The import went straight to the database, so the session's open lists have to be read again
    // by hand.
    session().refreshOpenDatasets();
    const QString stored = "SELECT conf FROM LOG WHERE call = 'DL4LOTW'";
    ASSERT_EQ(logbook.firstRow(stored), "*");
    // Opens the window, walks to the named box with Tab, turns it over and saves. Space toggles,
    // so a first call with a name ticks the box and a second one with the same name unticks it.
    const auto choose = [&](const char* box) {
        fromUtilityMenu(Qt::Key_F, [&](QWidget& window) {
            EXPECT_EQ(window.objectName(), "confirmationsWindow");
            ASSERT_EQ(QApplication::focusWidget(), test::child<QCheckBox>(window, "countsPaperQsl"));
            // Ends when the named box has the focus, so the name must be that of a box that Tab
            // can reach.
            while (QApplication::focusWidget() != test::child<QCheckBox>(window, box))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Save
        });
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    };
    choose("countsLotw");
    EXPECT_EQ(program->settings().countedConfirmations(), paperQsl | dclQsl | lotwQsl);
    EXPECT_EQ(logbook.firstRow(stored), "C");
    // The new letter has to reach the RUZ list too, both the field for the band and mode and the
    // DOK's overall one.
    EXPECT_EQ(logbook.firstRow("SELECT SSB14, CONF FROM RUZ WHERE RUZ = 'C03'"), "C C");
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.last().text, "The letters of 1 QSOs were decided again.");
    // Unticks LoTW again: the QSO falls back from C to * and so does its DOK, as no other QSO
    // there is confirmed.
    choose("countsLotw");
    EXPECT_EQ(Settings(logbook.folder()).countedConfirmations(), paperQsl | dclQsl);
    EXPECT_EQ(logbook.firstRow(stored), "*");
    EXPECT_EQ(logbook.firstRow("SELECT SSB14, CONF FROM RUZ WHERE RUZ = 'C03'"), "* *");
    // After letters were changed both ways, the logbook check must find no disagreement left
    // behind.
    EXPECT_TRUE(checkLogbook(logbook.db()).problems.isEmpty());
}
