/*
 * Drives the DOK list window and the ADIF import window from the keyboard, inside the running
 * program. A test writes a file into the logbook's folder, opens the window from the Utility menu
 * and does its work in a callback while the window is modal. Answers to questions are handed to
 * the dialogs object before the key that raises them, and it records what was shown. The database
 * is read during the callback to prove that nothing is written too early, and after it for the
 * final state.
 */
#include "dialogs/adifwindows.h"
#include "dialogs/doklistwindow.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "windowtest.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <gtest/gtest.h>

using namespace ruz;

namespace {

// Widgets are found by their object names, so renaming one in the window breaks these helpers at
// run time and not when compiling. The overloads for AdifImportWindow further down use names
// spelled in their own way.
QLineEdit* fileField(const DokListWindow& window)
{
    return test::child<QLineEdit>(window, "fileField");
}
QPlainTextEdit* planText(const DokListWindow& window)
{
    return test::child<QPlainTextEdit>(window, "planText");
}
QPushButton* updateButton(const DokListWindow& window)
{
    return test::child<QPushButton>(window, "updateButton");
}
QPushButton* closeButton(const DokListWindow& window)
{
    return test::child<QPushButton>(window, "closeButton");
}

QLineEdit* fileField(const AdifImportWindow& window)
{
    return test::child<QLineEdit>(window, "FileEdit");
}
QPlainTextEdit* reportText(const AdifImportWindow& window)
{
    return test::child<QPlainTextEdit>(window, "ReportText");
}
QPushButton* addDoksButton(const AdifImportWindow& window)
{
    return test::child<QPushButton>(window, "addDoksButton");
}

class DokListWindowFixture : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        startAtTheMainWindow();
        // Key presses and focus checks depend on an active window, so a test does not start before
        // the main window is one.
        QApplication::setActiveWindow(&main());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }


    // Opens a Utility menu item from the keyboard; work runs in the modal window it opens.
    void fromUtilityMenu(Qt::Key item, const std::function<void(QWidget&)>& work)
    {
        // The flag proves that the callback ran. Without it, a menu key that opens nothing would
        // skip all the checks in the work and still pass.
        bool ran = false;
        // Has to be set up before the keys are sent: choosing the item does not return until the
        // modal window is closed, so the work can run only from inside that wait. The captured
        // references stay good because this method is still running then.
        test::whenModal<QWidget>([&](QWidget& window) {
            ran = true;
            QApplication::setActiveWindow(&window);
            if (!QTest::qWaitForWindowActive(&window))
                ADD_FAILURE() << "the window did not become active";
            work(window);
            // A failed ASSERT inside the work returns from that callback only and may leave the
            // window open. Closing it here lets the menu key click return instead of hanging the
            // test.
            if (window.isVisible())
                window.close();
        });
        QTest::keyClick(&main(), Qt::Key_U, Qt::AltModifier);
        // Alt+U must have opened a menu; the null check keeps the next key from being sent to
        // nothing.
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, item);
        EXPECT_TRUE(ran);
    }
};

TEST_F(DokListWindowFixture, ThePlanFirstThenTheUpdateFromTheKeyboardWithAPastedPath)
{
    // The blank in the file name is there on purpose for the paste: the path must arrive in the
    // field whole.
    const QString path = QDir(logbook.folder()).filePath("doks 2026.csv");
    test::writeFileBytes(path, "DOK;Name\nA01;Konstanz am See\nZ99;Neustadt\n");
    // The file names A01 and the new Z99 only, so of these DOKs all but A01 are due to be retired.
    const qint64 listed = logbook.countRows("SELECT count(*) FROM RUZ");
    fromUtilityMenu(Qt::Key_U, [&](QWidget& window) {
        auto& update = static_cast<DokListWindow&>(window);
        EXPECT_EQ(update.objectName(), "dokListWindow");
        EXPECT_EQ(update.windowTitle(), "Update DOK list");
        // The field has the focus on opening, so a path can be pasted without the mouse or the Tab
        // key.
        ASSERT_EQ(QApplication::focusWidget(), fileField(update));
        QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(path));
        QTest::keyClick(fileField(update), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(fileField(update), Qt::Key_Return);  // "Show the changes"
        const QStringList plan = planText(update)->toPlainText().split('\n');
        EXPECT_TRUE(plan.contains("  Z99 Neustadt")) << qPrintable(plan.join('\n'));
        EXPECT_TRUE(plan.contains("  A01 Konstanz -> Konstanz am See"));
        EXPECT_TRUE(plan.contains(QStringLiteral("To be noted as no longer issued: %1").arg(listed - 1)));
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), listed);  // nothing written yet
        // Once the plan is shown the focus moves to the update button, so the next key press can
        // carry it out.
        ASSERT_EQ(QApplication::focusWidget(), updateButton(update));
        // Retiring asks first, saying plainly that it is more than a tenth; No writes nothing.
        dialogs.answer(ui::Answer::No);
        QTest::keyClick(updateButton(update), Qt::Key_Space);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text,
                  QStringLiteral("Warning: %1 of the %2 DOKs this list speaks for would be noted as no longer issued, "
                                 "more than a tenth. Is the file the whole list?\nNote %1 DOKs the file lacks as no "
                                 "longer issued? Their QSOs stay and keep counting.")
                      .arg(listed - 1)
                      .arg(listed));
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), listed);
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RETIRED = 1"), 0);
        // After No the plan is still in place and the button keeps the focus, so the same key can
        // ask again.
        ASSERT_EQ(QApplication::focusWidget(), updateButton(update));
        dialogs.answer(ui::Answer::Yes);
        QTest::keyClick(updateButton(update), Qt::Key_Space);
        EXPECT_TRUE(planText(update)->toPlainText().startsWith("The RUZ list was updated: 1 DOKs added"));
        // A plan that has been carried out cannot be applied twice: the button goes off and the
        // focus passes to Close.
        EXPECT_FALSE(updateButton(update)->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), closeButton(update));
        QTest::keyClick(closeButton(update), Qt::Key_Space);
        EXPECT_FALSE(update.isVisible());
    });
    // Only Z99 was added. The retired DOKs keep their rows, so they still count in this total and
    // show up in the RETIRED count below.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), listed + 1);
    EXPECT_EQ(logbook.firstRow("SELECT DESCR FROM RUZ WHERE RUZ = 'A01'"), "Konstanz am See");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RETIRED = 1"), listed - 1);
    // One question answered with No and one with Yes make two; a further message box would show
    // here.
    EXPECT_EQ(dialogs.shown.size(), 2) << qPrintable(dialogs.texts().join('\n'));
}

TEST_F(DokListWindowFixture, TheKindOfListIsChosenFromTheKeyboardAndTheSpecialListRetiresNoRegularDok)
{
    const QString path = QDir(logbook.folder()).filePath("sonder.txt");
    // Latin-1 and six fields without a header, the shape by which a special list is recognised.
    test::writeFileBytes(path, QString::fromUtf8("01ALT;OV-Feierlichkeit;DK0AI;16.05.04;15.06.04;H56\n"
                                                 "WFFDL;WFF-Aktivitäten in DL;DL0WFF;01.04.10;;S49\n")
                                   .toLatin1());
    const qint64 listed = logbook.countRows("SELECT count(*) FROM RUZ");
    fromUtilityMenu(Qt::Key_U, [&](QWidget& window) {
        auto& update = static_cast<DokListWindow&>(window);
        fileField(update)->setText(path);
        // Read as a regular list, the two lines would retire every district DOK.
        QTest::keyClick(&update, Qt::Key_K, Qt::AltModifier);
        auto* kind = test::child<QComboBox>(update, "kindChooser");
        ASSERT_EQ(QApplication::focusWidget(), kind);
        // One step down from the entry chosen at the start is the regular list, and one more,
        // further below, the special list. Changing the order of the entries breaks these steps.
        QTest::keyClick(kind, Qt::Key_Down);
        EXPECT_EQ(kind->currentText(), "Regular DOK list");
        QTest::keyClick(kind, Qt::Key_Return);  // "Show the changes"
        // Neither of the two codes is in the table, so as a regular list the file would retire all
        // the listed DOKs. This plan is only shown, not applied.
        EXPECT_TRUE(
            planText(update)->toPlainText().contains(QStringLiteral("To be noted as no longer issued: %1").arg(listed)))
            << qPrintable(planText(update)->toPlainText());
        QTest::keyClick(&update, Qt::Key_K, Qt::AltModifier);
        QTest::keyClick(kind, Qt::Key_Down);
        EXPECT_EQ(kind->currentText(), "Special-DOK list");
        // Changing the kind has to take the button away until a new plan is shown; otherwise the
        // plan for the regular list could still be written.
        EXPECT_FALSE(updateButton(update)->isEnabled());  // the plan shown is for the other kind
        QTest::keyClick(kind, Qt::Key_Return);  // "Show the changes"
        const QString plan = planText(update)->toPlainText();
        EXPECT_TRUE(plan.startsWith("Special DOKs in the file: 2\n")) << qPrintable(plan);
        EXPECT_TRUE(plan.contains("To be noted as no longer issued: 0\n"));
        ASSERT_EQ(QApplication::focusWidget(), updateButton(update));
        QTest::keyClick(updateButton(update), Qt::Key_Space);
        EXPECT_TRUE(dialogs.shown.isEmpty())
            << qPrintable(dialogs.texts().join('\n'));  // nothing to retire, no question
    });
    EXPECT_EQ(logbook.firstRow("SELECT SPEC, DESCR FROM RUZ WHERE RUZ = 'WFFDL'"),
              QString::fromUtf8("S WFF-Aktivitäten in DL"));
    // Each of the two lines brings one period, and the one without an end date counts as well.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM PERIODS"), 2);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RETIRED = 1"), 0);
}

// A picture picked as the list, as a new user might: refused with the reason,
// nothing offered to write.
TEST_F(DokListWindowFixture, APicturePickedAsTheListIsRefusedWithItsReason)
{
    const QString path = QDir(logbook.folder()).filePath("logo.png");
    // The length of 16 is given because of the zero bytes in the signature, at which the text
    // would otherwise end.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // A fixed pattern instead of random bytes, with a line break at each 61st place, so the file
    // has many lines and none of them by accident of a run.
    for (int i = 0; i < 3000; ++i)
        png += char(i % 61 == 0 ? '\n' : (i * 37) % 256);
    png += "\n2\n";
    test::writeFileBytes(path, png);
    // Number of DOKs and number of retired ones in one text, so that one comparison after the
    // window has closed covers both adding and retiring.
    const QString before = logbook.firstRow("SELECT count(*) || ' ' || sum(RETIRED) FROM RUZ");
    // The path is laid ready before Browse is pressed, as the file dialog is answered from here
    // and not by a user.
    dialogs.chooseFile(path);
    fromUtilityMenu(Qt::Key_U, [&](QWidget& window) {
        auto& update = static_cast<DokListWindow&>(window);
        QTest::keyClick(fileField(update), Qt::Key_B, Qt::AltModifier);  // Browse, a moment later
        // The plan text appears only after events have been handled, so the test waits for it
        // instead of reading the field at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !planText(update)->toPlainText().isEmpty(); }));
        const QString plan = planText(update)->toPlainText();
        EXPECT_TRUE(plan.startsWith("Most lines of the file are no DOK (")) << qPrintable(plan);
        EXPECT_FALSE(plan.contains("DOKs in the file"));
        EXPECT_FALSE(updateButton(update)->isEnabled());
        // With nothing to write the update button stays off, and Close gets the focus so that the
        // keyboard user is not left on a dead button.
        EXPECT_EQ(QApplication::focusWidget(), closeButton(update));
    });
    EXPECT_EQ(logbook.firstRow("SELECT count(*) || ' ' || sum(RETIRED) FROM RUZ"), before);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join('\n'));
}

TEST_F(DokListWindowFixture, TheImportReportOffersToAddUnknownDoksAndAsksFirst)
{
    const QString path = QDir(logbook.folder()).filePath("special.adi");
    // The number in each tag is the length of its value, such as 6 for DL1ABC, and has to be
    // changed along with it. DA75 is not in the table, which is what brings up the offer to add
    // it.
    test::writeFileBytes(path, "x\n<EOH>\n<CALL:6>DL1ABC <QSO_DATE:8>20090305 <BAND:3>20m <MODE:3>SSB <DARC_DOK:4>DA75 "
                               "<QTH:6>Kassel <QSL_RCVD:1>Y <EOR>\n");
    fromUtilityMenu(Qt::Key_I, [&](QWidget& window) {
        auto& import = static_cast<AdifImportWindow&>(window);
        fileField(import)->setText(path);
        QTest::keyClick(fileField(import), Qt::Key_Return);
        ASSERT_TRUE(addDoksButton(import)->isVisible());
        // The window is active again once the progress has gone, the offer in focus.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == addDoksButton(import); }));
        dialogs.answer(ui::Answer::No);
        QTest::keyClick(addDoksButton(import), Qt::Key_Space);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, "Add these DOKs to the RUZ list, named by the QTH of their "
                                         "first QSO, and import their QSOs?\nDA75");
        // No leaves the table alone and the offer standing, so the same button can be pressed
        // again for Yes.
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'DA75'"), 0);
        dialogs.answer(ui::Answer::Yes);
        QTest::keyClick(addDoksButton(import), Qt::Key_Space);
        EXPECT_TRUE(reportText(import)->toPlainText().split('\n').contains("  DA75 Kassel (special)"));
        // The offer goes away once its only unknown DOK has been added.
        EXPECT_FALSE(addDoksButton(import)->isVisible());
    });
    // The name comes from the QTH, the S marks it as special, and the C comes from the confirmed
    // QSL of the QSO, so the QSO already counts for the new DOK.
    EXPECT_EQ(logbook.firstRow("SELECT DESCR, SPEC, CONF FROM RUZ WHERE RUZ = 'DA75'"), "Kassel S C");
    // Exactly one row: the QSO is brought in along with its DOK and not entered twice by the two
    // passes over the file.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE ruz = 'DA75'"), 1);
}

}  // namespace
