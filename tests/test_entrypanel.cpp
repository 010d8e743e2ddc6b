/*
 * Drives the QSO entry panel of the running program the way a user does, by key, mouse and
 * clipboard, and checks what the fields, labels, dialogs, sounds and the logbook's tables show
 * afterwards. Each test starts with the panel open on a small logbook. An action goes through the
 * real widgets, its questions meet answers given beforehand, and the outcome is then read both
 * from the widgets and by SQL. Focus is part of what is tested, so the main window must be active
 * before keys are sent, and a QSO left typed must be discarded before the next one begins.
 */
#include "program/splashwindow.h"
#include "dialogs/doklisteditor.h"
#include "kit/chooser.h"
#include "kit/dbgrid.h"
#include "kit/sounds.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "views/qsofields.h"
#include "programfixture.h"
#include "windowtest.h"
#include "qsodate.h"
#include "recordingplayer.h"
#include "ruzlist.h"
#include "vocabulary.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace ruz;
using ruz::test::ProgramFixture;
using ruz::test::RecordingPlayer;

namespace {

// Shared start of the tests: a logbook with three QSOs of B02, the main window active and the
// entry panel open on a new QSO. The helpers find their widgets by object name on each call and
// keep no pointers, so they still hold after startAgainAtTheEntryPanel() has put another program
// in place.
class EntryFixture : public ProgramFixture {
protected:
    // Notes the names of the sounds asked for in `played`, in order. Tests compare either the
    // whole list, to show that nothing else sounded, or its last entry.
    RecordingPlayer sounds;

    // The QSOs go into the logbook before the program starts, and the window is activated before
    // New is triggered: New puts the focus in the RUZ field, and Qt reports a widget as focused
    // only in an active window.
    void SetUp() override
    {
        // Three QSOs of one DOK, spread so that band and mode can be told apart: on 14 MHz in CW,
        // on 7 MHz in SSB, on 21 MHz in CW. None is on 14 MHz in SSB, the panel's presets. Several
        // tests count on these rows and on the date 01/02/2010 which addQso gives them.
        logbook.addQso("B02", "14", "CW", "DL2AAA");
        logbook.addQso("B02", "7", "SSB", "DL2BBB");
        logbook.addQso("B02", "21", "CW", "DL2CCC");
        startAtTheMainWindow();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        test::child<QAction>(main(), "newQsoItem")->trigger();
    }

    // Dereferences the main window's panel unchecked, so it may be called only while a program is
    // running with its main window open.
    EntryPanel& entry() { return *main().entryPanel(); }
    QsoFields& fields() { return *test::child<QsoFields>(entry(), "qsoFields"); }
    // A box of the QSO's fields by its object name ("ruzField"), a line or a chooser.
    QLineEdit* field(const char* name) { return test::child<QLineEdit>(fields(), name); }
    // Band and mode are choosers and not line edits, so field() would not find them; their text is
    // reached through currentText() or lineEdit().
    ui::Chooser* chooser(const char* name) { return test::child<ui::Chooser>(fields(), name); }
    QWidget* focus() { return QApplication::focusWidget(); }

    // Sends every key to the given widget, even when the focus moves on halfway. A field that
    // already has the focus is not entered again, so further text is appended: "q", "9" and "X"
    // typed in three calls make "Q9X". Use keys() where the text must follow the focus.
    void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // Replaces the chooser's text instead of adding to it: with everything selected, the first key
    // overwrites what was there. Without the selection, "2" typed after the preset 14 would make
    // "142", which is refused.
    void choose(QComboBox* chooser, const QString& text)
    {
        chooser->setFocus();
        chooser->lineEdit()->selectAll();
        QTest::keyClicks(chooser, text);
    }

    // Keys as the keyboard sends them: each to the widget that has the focus when it is pressed.
    void keys(const QString& text)
    {
        // The focus is asked for anew for each character. So "05032024" fills three boxes: "05"
        // completes the day, "03" the month and "2024" the year, each full box handing the focus
        // on.
        for (const QChar key : text)
            QTest::keyClicks(focus(), QString(key));
    }

    // A QSO typed as a keyboard user types it: the DOK (a whole one moves on to
    // the band), Return past band and mode, the callsign, Return, the date's
    // digits (each full box moves on) and the QTH. Return in the QTH is left to the test.
    void typeQso(const QString& dok, const QString& call, const QString& dateDigits, const QString& qth)
    {
        // The ASSERTs in here end only this helper, not the test that called it, so after a
        // failure the test runs on with a QSO half typed; the first failure reported is the one to
        // look at. The panel must be on an empty QSO, as the text is added to whatever the fields
        // hold.
        field("ruzField")->setFocus();
        keys(dok);
        ASSERT_TRUE(chooser("bandField")->hasFocus());
        QTest::keyClick(focus(), Qt::Key_Return);
        QTest::keyClick(focus(), Qt::Key_Return);
        ASSERT_TRUE(field("callField")->hasFocus());
        keys(call);
        QTest::keyClick(focus(), Qt::Key_Return);
        ASSERT_TRUE(field("dayField")->hasFocus());
        keys(dateDigits);
        // One Return is enough only when the missing digits belong to the last box. "0704" fills
        // day and month, leaves the focus in the empty year, and this Return moves on to the QTH.
        if (dateDigits.size() < 8)
            QTest::keyClick(focus(), Qt::Key_Return);  // a box not full is left with Return
        ASSERT_TRUE(field("qthField")->hasFocus());
        keys(qth);
    }

    // The program once more, at the entry panel: after a case that ended it.
    void startAgainAtTheEntryPanel()
    {
        // The ended program is destroyed before another is started. Pointers to its windows or
        // fields taken earlier dangle from here on, so fetch them again through the helpers.
        program.reset();
        passTheSplash();  // the callsign is stored
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        test::child<QAction>(main(), "newQsoItem")->trigger();
    }
};

}  // namespace

// The state every other test starts from. The band and mode choosers also name two columns of the
// RUZ grid: column 3 is headed by the band, column 4 by the mode.
TEST_F(EntryFixture, NewPresetsTheFieldsAndEmptiesTheQsoList)
{
    EXPECT_EQ(chooser("bandField")->currentText(), "14");
    EXPECT_EQ(chooser("modeField")->currentText(), "SSB");
    EXPECT_TRUE(field("ruzField")->hasFocus());
    EXPECT_EQ(session().log.filterText(), "ruz='' and banda='14' and modo='SSB'");
    EXPECT_EQ(session().log.count(), 0);
    EXPECT_EQ(test::child<ui::DbGrid>(entry(), "ruzGrid")->model()->headerData(3, Qt::Horizontal).toString(), "14");
    EXPECT_EQ(test::child<ui::DbGrid>(entry(), "ruzGrid")->model()->headerData(4, Qt::Horizontal).toString(), "SSB");
    // The QSO list's columns fit beside its scroll bar.
    int widths = 0;
    // Adds up the columns and compares them with the room left for them: the grid's width less its
    // frame on both sides and less a vertical scroll bar, whether or not one is showing at the
    // moment.
    for (int i = 0; i < test::child<ui::DbGrid>(entry(), "qsoGrid")->model()->columnCount(); ++i)
        widths += test::child<ui::DbGrid>(entry(), "qsoGrid")->columnWidth(i);
    EXPECT_LE(widths,
              test::child<ui::DbGrid>(entry(), "qsoGrid")->width()
                  - 2 * test::child<ui::DbGrid>(entry(), "qsoGrid")->frameWidth()
                  - test::child<ui::DbGrid>(entry(), "qsoGrid")->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // There is nothing to save yet. The next test shows the item enabled by the first character
    // typed in the RUZ field.
    EXPECT_FALSE(test::child<QAction>(main(), "saveItem")->isEnabled());
    EXPECT_FALSE(test::child<QAction>(main(), "managementItem")->isEnabled());
}

// Up to two characters Save stays enabled without regard to the list. With the third, the text
// must begin a RUZ of the list: "Q9X" begins none, so the menu item and the button are disabled
// together, and the focus stays for the text to be mended.
TEST_F(EntryFixture, TwoCharactersPassAndTheThirdMustBeginARuz)
{
    type(field("ruzField"), "q");
    EXPECT_EQ(field("ruzField")->text(), "Q");
    EXPECT_TRUE(test::child<QAction>(main(), "saveItem")->isEnabled());
    type(field("ruzField"), "9");
    EXPECT_TRUE(test::child<QAction>(main(), "saveItem")->isEnabled());
    EXPECT_FALSE(test::child<QLabel>(entry(), "unknownRuzLabel")->isVisible());
    type(field("ruzField"), "X");
    EXPECT_FALSE(test::child<QAction>(main(), "saveItem")->isEnabled());
    EXPECT_FALSE(test::child<QPushButton>(entry(), "saveButton")->isEnabled());
    EXPECT_TRUE(test::child<QLabel>(entry(), "unknownRuzLabel")->isVisible());
    EXPECT_TRUE(test::child<QLabel>(entry(), "pressReturnLabel")->isVisible());
    EXPECT_TRUE(field("ruzField")->hasFocus());
}

TEST_F(EntryFixture, TypingAWholeRuzMovesOnAndTellsWhetherItIsNew)
{
    // Two characters are still a beginning: the list goes to the first RUZ that starts with them,
    // A01, while the field keeps the focus. The third character makes A02 whole, and only then do
    // the verdict, the sound and the move to the band follow.
    type(field("ruzField"), "a0");
    EXPECT_EQ(session().ruz.field("RUZ").asText(), "A01");  // the list follows the typed text
    EXPECT_TRUE(field("ruzField")->hasFocus());
    type(field("ruzField"), "2");
    EXPECT_TRUE(chooser("bandField")->hasFocus());
    EXPECT_EQ(session().ruz.field("RUZ").asText(), "A02");
    EXPECT_TRUE(test::child<QLabel>(entry(), "newRuzLabel")->isVisible());
    // Compared as a whole list, so it also shows that the partly typed "A0" played nothing.
    EXPECT_EQ(sounds.played, QStringList{"newdok.wav"});

    // QSOs on 14 MHz (CW) and in SSB (7 MHz): confirmed, and the list shows both.
    field("ruzField")->setFocus();
    // Of B02's three QSOs two match the presets: the CW one by its band 14, the 7 MHz one by its
    // mode SSB. The QSO on 21 MHz in CW shares neither and is not listed.
    field("ruzField")->setText("B02");
    EXPECT_TRUE(test::child<QLabel>(entry(), "confirmedLabel")->isVisible());
    EXPECT_FALSE(test::child<QLabel>(entry(), "newRuzLabel")->isVisible());
    EXPECT_EQ(session().log.count(), 2);
    EXPECT_EQ(sounds.played.last(), "confdok.wav");

    // Nothing on 28 MHz: new, whatever the mode has elsewhere.
    choose(chooser("bandField"), "28");
    EXPECT_TRUE(test::child<QLabel>(entry(), "newRuzLabel")->isVisible());
    EXPECT_EQ(session().log.count(), 0);
    choose(chooser("bandField"), "21");
    // Typed in small letters and shown in capitals. The band alone was already changed to 21, so
    // both choosers now differ from the presets when the verdict is read.
    choose(chooser("modeField"), "cw");
    EXPECT_EQ(chooser("modeField")->currentText(), "CW");
    EXPECT_TRUE(test::child<QLabel>(entry(), "confirmedLabel")->isVisible());
    EXPECT_EQ(session().log.count(), 2);  // B02 on 21, and in CW on 14
}

// The verdict goes by confirmation, not by QSOs worked: two QSOs marked "*" on the very band and
// mode leave the DOK new, though both are listed.
TEST_F(EntryFixture, ADokWorkedButNotConfirmedHereIsStillNew)
{
    logbook.addQso("C03", "14", "SSB", "DL3AAA", "*");
    logbook.addQso("C03", "14", "SSB", "DL3BBB", "*");
    type(field("ruzField"), "c03");  // 14 MHz and SSB are preset
    EXPECT_TRUE(test::child<QLabel>(entry(), "newRuzLabel")->isVisible());
    EXPECT_FALSE(test::child<QLabel>(entry(), "confirmedLabel")->isVisible());
    EXPECT_EQ(sounds.played.last(), "newdok.wav");
    EXPECT_EQ(session().log.count(), 2);  // its QSOs here are listed all the same

    // Confirmed on 14 MHz (in CW) and in SSB (on 7 MHz): not needed here any more.
    logbook.addQso("C03", "14", "CW", "DL3CCC", "C");
    logbook.addQso("C03", "7", "SSB", "DL3DDD", "A");
    // The two QSOs were written behind the panel's back, so it has to be made to look again. Going
    // to CW and back to SSB does that and ends on the same band and mode as before. The list then
    // holds four rows: three on 14 MHz and the one in SSB on 7 MHz.
    choose(chooser("modeField"), "CW");
    choose(chooser("modeField"), "SSB");
    EXPECT_TRUE(test::child<QLabel>(entry(), "confirmedLabel")->isVisible());
    EXPECT_FALSE(test::child<QLabel>(entry(), "newRuzLabel")->isVisible());
    EXPECT_EQ(sounds.played.last(), "confdok.wav");
    EXPECT_EQ(session().log.count(), 4);
}

// Why the field is entered decides whether its text survives. The focus events are sent straight
// to the field with the reason to be tested, as no real menu or second window is needed for that.
TEST_F(EntryFixture, ComingBackFromAMenuOrWindowKeepsThePartlyTypedRuz)
{
    type(field("ruzField"), "A0");
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent back(QEvent::FocusIn, reason);
        QApplication::sendEvent(field("ruzField"), &back);
        EXPECT_EQ(field("ruzField")->text(), "A0");
    }
    QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);  // entering with an empty callsign empties it
    QApplication::sendEvent(field("ruzField"), &entered);
    EXPECT_EQ(field("ruzField")->text(), "");
}

// Switching sounds off silences the player but not the verdict: the label still appears for B02.
TEST_F(EntryFixture, WithSoundsOffNoSoundIsPlayed)
{
    test::child<QAction>(main(), "soundItem")->trigger();
    ASSERT_FALSE(session().soundsOn);
    type(field("ruzField"), "B02");
    EXPECT_TRUE(test::child<QLabel>(entry(), "confirmedLabel")->isVisible());
    EXPECT_TRUE(sounds.played.isEmpty());
}

// A chooser accepts text as long as some item begins with it. Text that begins none brings a
// message, and the chooser goes back to the value it had when it was entered, not to the last
// beginning that was accepted.
TEST_F(EntryFixture, ChoosersRefuseWhatNoItemBeginsWith)
{
    chooser("bandField")->setFocus();  // remembers 14
    QTest::keyClicks(chooser("bandField")->lineEdit(), "2");  // appended: "142"
    EXPECT_EQ(dialogs.texts().last(), "The value 142 is not allowed!");
    EXPECT_EQ(chooser("bandField")->currentText(), "14");
    // Accepted although it is no band, as 21 and 28 begin with it. It is also not remembered: that
    // happens only on entering the chooser.
    choose(chooser("bandField"), "2");
    EXPECT_EQ(chooser("bandField")->currentText(), "2");
    choose(chooser("bandField"), "4");  // the beginning of 433
    EXPECT_EQ(chooser("bandField")->currentText(), "4");
    field("callField")->setFocus();
    chooser("bandField")->setFocus();  // entered again: now it remembers 4
    // The number of dialogs before the refusal, so that exactly one message for the one wrong key
    // can be shown.
    const int shown = int(dialogs.shown.size());
    choose(chooser("bandField"), "6");
    EXPECT_EQ(dialogs.shown.size(), shown + 1);
    EXPECT_EQ(dialogs.texts().last(), "The value 6 is not allowed!");
    EXPECT_EQ(chooser("bandField")->currentText(), "4");  // what it had when entered

    // Digits only: "." and letters are swallowed.
    choose(chooser("bandField"), "1.8");
    EXPECT_EQ(chooser("bandField")->currentText(), "18");
    choose(chooser("modeField"), "X");
    EXPECT_EQ(dialogs.texts().last(), "The value X is not allowed!");
    EXPECT_EQ(chooser("modeField")->currentText(), "SSB");
}

// A day or month is checked when its second digit arrives. A refused box is emptied, so the next
// digits start afresh.
TEST_F(EntryFixture, DayAndMonthAreChecked)
{
    type(field("dayField"), "32");
    EXPECT_EQ(dialogs.texts().last(), "Invalid Day!");
    EXPECT_EQ(field("dayField")->text(), "");
    // One digit might still become two, so the box neither complains nor moves on: "7" stays, and
    // so does the focus.
    type(field("dayField"), "7");
    EXPECT_EQ(field("dayField")->text(), "7");
    EXPECT_TRUE(field("dayField")->hasFocus());
    type(field("monthField"), "13");
    EXPECT_EQ(dialogs.texts().last(), "Invalid Month!");
    type(field("monthField"), "00");
    EXPECT_EQ(dialogs.texts().last(), "Invalid Month!");
    EXPECT_EQ(field("monthField")->text(), "");
    // The letter is dropped while typing and does not count as a digit, so "1a2" is a full and
    // valid 12 and the focus goes on to the year. Pasted text is treated differently, see
    // DateBoxesHoldDigitsOnlyWhateverReachesThem.
    type(field("monthField"), "1a2");
    EXPECT_EQ(field("monthField")->text(), "12");
    EXPECT_TRUE(field("yearField")->hasFocus());
}

// The whole way of a QSO, step by step and without typeQso(), so that a failure names the field at
// which the focus went astray. It ends with the Save button; Return in the QTH has its own test.
TEST_F(EntryFixture, AQsoTypedFromTheKeyboardIsSavedAndThePanelIsReady)
{
    QTest::keyClicks(field("ruzField"), "c03");
    ASSERT_TRUE(chooser("bandField")->hasFocus());
    QTest::keyClick(chooser("bandField"), Qt::Key_Return);
    ASSERT_TRUE(chooser("modeField")->hasFocus());
    QTest::keyClick(chooser("modeField"), Qt::Key_Return);
    ASSERT_TRUE(field("callField")->hasFocus());
    QTest::keyClicks(field("callField"), "dk5xy");
    QTest::keyClick(field("callField"), Qt::Key_Return);
    ASSERT_TRUE(field("dayField")->hasFocus());
    // Sent to whatever has the focus instead of to a named box: the digits reach month and year
    // only if each full box has passed the focus on.
    QTest::keyClicks(focus(), "05");
    QTest::keyClicks(focus(), "03");
    QTest::keyClicks(focus(), "2009");
    ASSERT_TRUE(field("qthField")->hasFocus());
    QTest::keyClicks(field("qthField"), "kassel");
    test::child<QPushButton>(entry(), "saveButton")->click();

    // The row as stored: call and QTH in capitals, the date as day/month/year with slashes, the
    // preset band and mode, the confirmation letter C and the band once more as a number in mhz.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE ruz = 'C03' AND call = 'DK5XY' AND data = '05/03/2009' "
                                "AND loc = 'KASSEL' AND banda = '14' AND modo = 'SSB' AND conf = 'C' AND mhz = 14"),
              1);
    // Saving also marks the DOK itself, in the column for mode and band together (SSB14) and in
    // the overall CONF.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'C03' AND SSB14 = 'C' AND CONF = 'C'"), 1);
    EXPECT_EQ(field("ruzField")->text(), "");
    EXPECT_EQ(field("callField")->text(), "");
    EXPECT_EQ(field("dayField")->text(), "");
    EXPECT_EQ(chooser("bandField")->currentText(), "14");
    EXPECT_TRUE(field("ruzField")->hasFocus());
    // The band's own dataset follows the band of the QSO saved.
    EXPECT_EQ(session().bandDataset.table().name, "LOG14");
}

// What Save does depends on the letter the RUZ list holds for the band and mode. With C it asks
// first, and how it asks depends on whether a QSO stands behind the letter; with A it refuses.
// Missing fields are refused before any of that.
TEST_F(EntryFixture, SaveOutcomesForConfirmedAndAccredited)
{
    // Sets the fields directly instead of typing, so neither the focus nor the automatic moves
    // between the fields play a part here. It works on top of any earlier contents, as every field
    // it needs is overwritten.
    auto fill = [&](const QString& ruz, const QString& band, const QString& mode) {
        field("ruzField")->setText(ruz);
        chooser("bandField")->setEditText(band);
        chooser("modeField")->setEditText(mode);
        field("callField")->setText("DL7NEW");
        field("dayField")->setText("1");
        field("monthField")->setText("2");
        field("yearField")->setText("2011");
    };
    // Refused at the checks: the fields stay, the focus goes to the field.
    fill("B02", "14", "CW");
    field("callField")->clear();
    test::child<QPushButton>(entry(), "saveButton")->click();
    EXPECT_EQ(dialogs.texts().last(), "You need to write a valid callsign");
    EXPECT_TRUE(field("callField")->hasFocus());
    EXPECT_EQ(field("ruzField")->text(), "B02");

    // Confirmed by DL2AAA's QSO: the question names the QSO it would replace;
    // Cancel writes nothing and leaves the QSO in the fields.
    logbook.db().exec("UPDATE RUZ SET CW14 = 'C' WHERE RUZ = 'B02'");
    field("callField")->setText("DL7NEW");
    // The answer has to be given before the click: the question comes up and is answered while
    // click() is still running.
    dialogs.answer(ui::Answer::Cancel);
    test::child<QPushButton>(entry(), "saveButton")->click();
    EXPECT_EQ(
        dialogs.texts().last(),
        "Replace the QSO with DL2AAA of 01/02/2010 on 14 MHz CW?\nYes replaces it, No keeps both QSOs, Cancel saves nothing.");
    EXPECT_EQ(dialogs.shown.last().kind, ui::MessageKind::Confirmation);
    EXPECT_EQ(dialogs.shown.last().buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL7NEW'"), 0);
    EXPECT_EQ(field("ruzField")->text(), "B02");
    EXPECT_EQ(field("callField")->text(), "DL7NEW");

    // Filled in again although Cancel left the fields as they were; the earlier checks have shown
    // that much.
    fill("B02", "14", "CW");
    dialogs.answer(ui::Answer::Yes);
    test::child<QPushButton>(entry(), "saveButton")->click();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL7NEW' AND ruz = 'B02' AND banda = '14'"), 1);
    // Still three: DL2AAA's QSO went and DL7NEW's came. A count of four would mean that both were
    // kept.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 3);

    // Confirmed by a letter typed by hand, no QSO behind it: nothing to replace, the QSO is kept as a new one.
    logbook.db().exec("UPDATE RUZ SET SSB28 = 'C' WHERE RUZ = 'B02'");
    // Only the letter speaks of 28 MHz, LOG has no QSO there. So the question is the plainer one,
    // with Yes and Cancel but no No: there are no two QSOs to choose between.
    fill("B02", "28", "SSB");
    dialogs.answer(ui::Answer::Cancel);
    test::child<QPushButton>(entry(), "saveButton")->click();
    EXPECT_EQ(dialogs.texts().last(),
              "This RUZ has been already Confirmed on this Band/Mode.\nWould you like to save anyway ?");
    EXPECT_EQ(dialogs.shown.last().kind, ui::MessageKind::Information);
    EXPECT_EQ(dialogs.shown.last().buttons, ui::Buttons::YesCancel);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE banda = '28'"), 0);
    fill("B02", "28", "SSB");
    dialogs.answer(ui::Answer::Yes);
    test::child<QPushButton>(entry(), "saveButton")->click();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL7NEW' AND banda = '28'"), 1);
    // One more than before, since nothing was replaced this time.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG"), 4);

    // With A there is no question to answer, only the message, and the fields are emptied although
    // nothing was written. It is different when Save is chosen on leaving the panel: there the QSO
    // stays in the fields.
    logbook.db().exec("UPDATE RUZ SET FM50 = 'A' WHERE RUZ = 'B02'");
    fill("B02", "50", "FM");
    test::child<QPushButton>(entry(), "saveButton")->click();
    EXPECT_EQ(dialogs.texts().last(), "This RUZ has been already Accredited on this Band/Mode.");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE banda = '50'"), 0);
    EXPECT_EQ(field("ruzField")->text(), "");
}

// The insert into LOG is made to fail inside the database. The user must get the database's own
// words, the typed QSO must stay, and the DOK must not be marked as confirmed by a QSO that was
// never stored.
TEST_F(EntryFixture, FailedSaveTellsTheUserAndKeepsTheFields)
{
    // RAISE(ABORT) in a trigger makes SQLite refuse the statement with the given text, which is
    // what the message is searched for below.
    logbook.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON LOG BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;");
    type(field("ruzField"), "D04");
    field("callField")->setText("DL8X");
    field("dayField")->setText("1");
    field("monthField")->setText("2");
    field("yearField")->setText("2012");
    test::child<QPushButton>(entry(), "saveButton")->click();
    EXPECT_TRUE(dialogs.texts().last().startsWith("The QSO was not saved."));
    EXPECT_TRUE(dialogs.texts().last().contains("disk trouble"));
    EXPECT_EQ(field("ruzField")->text(), "D04");
    EXPECT_EQ(field("callField")->text(), "DL8X");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'D04' AND CONF = 'C'"), 0);
}

// Typing an unknown RUZ only shows labels; the question comes when the field is left. Yes leads to
// the editor and, once the DOK is stored, back to a panel that knows it; Cancel brings the user
// back to the emptied field.
TEST_F(EntryFixture, UnknownRuzOffersTheDokListEditor)
{
    type(field("ruzField"), "dq7");
    dialogs.answer(ui::Answer::Yes);
    // Set up before the focus moves, as the question and the editor both come and go within the
    // setFocus() below. The last step here has to close the editor so that the call can return.
    test::whenModal<DokListEditor>([](DokListEditor& editor) {
        EXPECT_EQ(editor.windowTitle(), "Add new RUZ");
        EXPECT_EQ(test::child<QLineEdit>(editor, "ruz")->text(), "DQ7");
        EXPECT_EQ(test::child<QComboBox>(editor, "specialChoice")->currentText(), "N");
        // "Y" in the editor is stored as "S" in SPEC, as the query below shows.
        test::child<QComboBox>(editor, "specialChoice")->setEditText("Y");
        QTest::keyClicks(test::child<QLineEdit>(editor, "qthEdit"), "fieldday");
        test::child<QPushButton>(editor, "saveButton")->click();
    });
    field("callField")->setFocus();  // leaving the RUZ field
    EXPECT_EQ(dialogs.shown.last().text,
              "This RUZ does not exists or typing error?\nDo you want to add it, right now?");
    EXPECT_EQ(dialogs.shown.last().buttons, ui::Buttons::YesCancel);
    // A DOK just added starts with "*", not worked, in its band, mode and overall columns. Its
    // name was typed in small letters and is stored in capitals.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'DQ7' AND SPEC = 'S' AND DESCR = 'FIELDDAY' "
                                "AND T50 = '*' AND FM433 = '*' AND CONF = '*'"),
              1);
    // The DOK is now in the list, so everything the unknown text had blocked is open again,
    // without the user typing it a second time.
    EXPECT_TRUE(test::child<QAction>(main(), "saveItem")->isEnabled());
    EXPECT_EQ(session().ruz.field("RUZ").asText(), "DQ7");
    EXPECT_TRUE(test::child<QLabel>(entry(), "newRuzLabel")->isVisible());
    EXPECT_FALSE(test::child<QLabel>(entry(), "unknownRuzLabel")->isVisible());
    EXPECT_FALSE(test::child<QLabel>(entry(), "pressReturnLabel")->isVisible());

    // Cancel instead: the field is emptied and keeps the focus.
    main().activateWindow();
    // The editor was the active window for a while. The focus checks below mean something only
    // once the main window is active again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    field("ruzField")->setFocus();
    type(field("ruzField"), "ZZ9");
    dialogs.answer(ui::Answer::Cancel);
    field("callField")->setFocus();
    EXPECT_EQ(field("ruzField")->text(), "");
    EXPECT_TRUE(field("ruzField")->hasFocus());
}

// Each case goes through a fresh editor: a refused one stays open with a single message and an
// unchanged list, an accepted one closes and leaves exactly one new row.
TEST_F(EntryFixture, DokListEditorRefusesEmptyAndKnownRuzAndTakesOnlyYOrSAsSpecial)
{
    struct Case {
        const char *ruz, *special;
        const char* refusal;  // nullptr: stored
        const char* spec;
    };
    // A small "y" put in directly is not taken for "Y": DQ2 is stored like DQ3, without a special
    // mark, and only the capital "S" of DQ1 sets SPEC.
    const Case cases[] = {
        {"", "N", "Please write the RUZ you want to add.", nullptr},
        {"A01", "N", "The RUZ A01 is already in the RUZ list.", nullptr},
        {"DQ1", "S", nullptr, "S"},
        {"DQ2", "y", nullptr, nullptr},
        {"DQ3", "N", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ruz);
        // Dialogs and rows are counted anew for each case, as the cases share one logbook and
        // earlier ones have already added to both.
        const qsizetype shown = dialogs.shown.size();
        const qint64 before = logbook.countRows("SELECT count(*) FROM RUZ");
        DokListEditor editor(session(), field("ruzField"));
        editor.show();
        test::child<QLineEdit>(editor, "ruz")->setText(c.ruz);
        test::child<QComboBox>(editor, "specialChoice")->setEditText(c.special);
        test::child<QPushButton>(editor, "saveButton")->click();
        if (c.refusal) {
            EXPECT_TRUE(editor.isVisible());
            ASSERT_EQ(dialogs.shown.size(), shown + 1);
            EXPECT_EQ(dialogs.shown.last().text, c.refusal);
            EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), before);
        } else {
            EXPECT_FALSE(editor.isVisible());
            // DESCR must be NULL because no name was entered: an empty box is stored as no value,
            // not as empty text.
            EXPECT_EQ(logbook.countRows(
                          QStringLiteral("SELECT count(*) FROM RUZ WHERE RUZ = '%1' AND DESCR IS NULL AND SPEC %2")
                              .arg(c.ruz, c.spec ? "= 'S'" : "IS NULL")),
                      1);
        }
    }
    // The editor takes over what stands in the RUZ field, here only a beginning. Leaving it
    // without saving empties that field and gives it the focus.
    field("ruzField")->setText("QQ");
    DokListEditor editor(session(), field("ruzField"));
    editor.show();
    EXPECT_EQ(test::child<QLineEdit>(editor, "ruz")->text(), "QQ");
    const qint64 rows = logbook.countRows("SELECT count(*) FROM RUZ");
    QTest::keyClick(&editor, Qt::Key_Escape);  // as "Exit without saving"
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), rows);
    EXPECT_EQ(field("ruzField")->text(), "");
    EXPECT_TRUE(field("ruzField")->hasFocus());
}

// Removing always asks first, and No changes nothing. After Yes, a DOK without QSOs goes together
// with its periods, while one with QSOs stays and the message says how many there are.
TEST_F(EntryFixture, DokListEditorRemovesADokWithoutQsosAfterAskingAndKeepsOneWithQsos)
{
    // addDok gives back an error text, so an empty answer means that the DOK was added.
    ASSERT_TRUE(addDok(logbook.db(), "2", false, "junk").isEmpty());  // what a picture taken for a list added once
    logbook.db().exec("INSERT INTO PERIODS (RUZ, CALL, VALIDFROM) VALUES ('2', 'DL0X', '2004-01-01')");
    // One QSO for A01, so that its removal has something to be refused for. It is also the number
    // the last message names.
    logbook.db().exec("INSERT INTO LOG (ruz, call, data, banda, modo, conf, mhz) "
                      "VALUES ('A01', 'DL1AA', '05/03/2009', '14', 'SSB', 'C', 14)");
    const qint64 rows = logbook.countRows("SELECT count(*) FROM RUZ");
    // Taken after "2" was added and so counting it among the DOKs not yet confirmed; removing it
    // must lower the number by one.
    const qint64 notWorked = logbook.countRows("SELECT nconf FROM RIEP");
    DokListEditor editor(session(), field("ruzField"));
    editor.show();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    auto* dok = test::child<QLineEdit>(editor, "ruz");
    ASSERT_TRUE(dok->hasFocus());
    // Each code is tried twice, first with No and then with Yes, which makes three dialogs: the
    // question, the question again, and what came of it. Two codes make the six expected after the
    // loop.
    for (const char* code : {"2", "A01"}) {
        SCOPED_TRACE(code);
        dok->clear();
        QTest::keyClicks(dok, code);
        dialogs.answer(ui::Answer::No);
        const qsizetype shown = dialogs.shown.size();
        // A button's hot key clicks it a moment later, as it shows being pressed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        // Waits for the dialog instead of checking at once, and still demands exactly one more
        // than before.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == shown + 1; }));
        EXPECT_EQ(dialogs.shown.last().text, QStringLiteral("Remove the RUZ %1 from the RUZ list?").arg(code));
        EXPECT_EQ(logbook.countRows(QStringLiteral("SELECT count(*) FROM RUZ WHERE RUZ = '%1'").arg(code)), 1);
        dialogs.answer(ui::Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        // Counted from before the first question: one for No and two for Yes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == shown + 3; }));
        EXPECT_TRUE(dok->hasFocus());
    }
    // The order is question, question, result for "2" and then the same for A01. So index 2 is the
    // outcome for "2" and the last entry the one for A01.
    ASSERT_EQ(dialogs.shown.size(), 6) << qPrintable(dialogs.texts().join('|'));
    EXPECT_EQ(dialogs.shown[2].text, "The RUZ 2 was removed from the RUZ list.");
    EXPECT_EQ(dialogs.shown.last().text, "The logbook holds 1 QSOs of the RUZ A01, so it stays in the RUZ list.");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ"), rows - 1);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = '2'"), 0);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM PERIODS"), 0);
    EXPECT_EQ(logbook.countRows("SELECT nconf FROM RIEP"), notWorked - 1);  // the counters follow
    EXPECT_TRUE(editor.isVisible());
}

// A DOK typed or pasted as DOKs are commonly mistyped shows as the DOK of the
// list it was meant for, and the entry goes on with it; a real special DOK
// with a hyphen stays as typed.
TEST_F(EntryFixture, AMistypedDokIsMendedInTheFieldAsTyped)
{
    // Adds a DOK whose hyphen belongs to it, so that mending has something it must leave alone.
    // The session has already read its list, hence the refresh, without which the new row would
    // not be found.
    ASSERT_TRUE(addDok(logbook.db(), "BOB-WM", true, "Bobfahr-WM").isEmpty());
    session().ruz.refresh();
    // Each row is mended in its own way: a hyphen or a blank between letter and digits is dropped,
    // the letter o where a digit belongs becomes 0, and so does a slashed zero. `paste` sends the
    // text through the clipboard in one piece instead of key by key.
    const struct {
        const char* typed;
        bool paste;
        const char* shown;
    } cases[] = {{"h-24", false, "H24"},
                 {"h 24", true, "H24"},
                 {"ho4", false, "H04"},
                 {"aØ1", false, "A01"},
                 {"bob-wm", false, "BOB-WM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        test::child<QAction>(main(), "newQsoItem")->trigger();
        field("ruzField")->setFocus();
        if (c.paste) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
            QTest::keyClick(field("ruzField"), Qt::Key_V, Qt::ControlModifier);
        } else {
            keys(QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(field("ruzField")->text(), QString::fromUtf8(c.shown));
        // The field alone is not enough: the list must stand on the same DOK, or the QSO would be
        // entered against another row.
        EXPECT_EQ(session().ruz.field("RUZ").asText(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(test::child<QLabel>(entry(), "unknownRuzLabel")->isVisible());
        // The move to the band shows that the mended text counts as a whole DOK, just like one
        // typed correctly.
        EXPECT_EQ(focus(), chooser("bandField")) << qPrintable(focus() ? focus()->objectName() : "none");
    }
    EXPECT_FALSE(dialogs.texts().join(" | ").contains("This RUZ does not exists"));
}

// A DOK no longer issued says so after its name in the RUZ grid; its name stays as stored.
TEST_F(EntryFixture, TheRuzGridShowsADokNoLongerIssuedBesideItsName)
{
    // Changed directly in the database, so the session must read the list again before the grid
    // can show it.
    logbook.db().exec("UPDATE RUZ SET RETIRED = 1 WHERE RUZ = 'C05'");
    session().ruz.refresh();
    type(field("ruzField"), "c05");
    ui::DbGrid* grid = test::child<ui::DbGrid>(entry(), "ruzGrid");
    // The column is searched by its field, so the test does not depend on the order of the grid's
    // columns. If there is none, name stays -1 and the ASSERT below stops the test before it is
    // used as an index.
    int name = -1;
    for (int column = 0; column < grid->datasetModel()->columns().size(); ++column)
        if (grid->datasetModel()->columns()[column].field == "DESCR")
            name = column;
    ASSERT_GE(name, 0);
    const QString stored = logbook.firstRow("SELECT DESCR FROM RUZ WHERE RUZ = 'C05'");
    EXPECT_EQ(grid->model()->index(session().ruz.position(), name).data().toString(), stored + " (no longer issued)");
    // The counterpart: C06 is still issued and shows its stored name with nothing added.
    ASSERT_TRUE(session().ruz.locate("RUZ", {"C06"}));
    EXPECT_EQ(grid->model()->index(session().ruz.position(), name).data().toString(),
              logbook.firstRow("SELECT DESCR FROM RUZ WHERE RUZ = 'C06'"));
}

// One click picks a DOK for the QSO; a double click turns the grid into a table whose cells can be
// edited, until the focus leaves it.
TEST_F(EntryFixture, RuzGridClickChoosesAndDoubleClickEditsTheRow)
{
    ui::DbGrid* grid = test::child<ui::DbGrid>(entry(), "ruzGrid");
    ASSERT_TRUE(session().ruz.locate("RUZ", {"C05"}));
    // The dataset's position serves as the grid's row: both count the same rows in the same order.
    const QModelIndex cell = grid->model()->index(session().ruz.position(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(field("ruzField")->text(), "C05");

    // Sends only the signal, so the grid changes to editing without a cell editor opening. The
    // model can then be written to directly below.
    emit grid->doubleClicked(cell);
    EXPECT_TRUE(grid->datasetModel()->isEditable());
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectItems);
    const QModelIndex status = grid->model()->index(session().ruz.position(), 4);  // the SSB column
    // A status letter goes through the model to the database at once. The name cell of the same
    // row refuses, although the grid as a whole is editable.
    EXPECT_TRUE(grid->model()->setData(status, "C"));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'C05' AND SSB = 'C'"), 1);
    EXPECT_FALSE(grid->model()->setData(cell, "NEW NAME"));  // the name is the RUZ list editor's to change
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE DESCR = 'NEW NAME'"), 0);
    // With a cell editor open, the focus is in a child of the grid and not in the grid itself.
    // Leaving from there must end the editing too and bring back the selection of whole rows.
    grid->edit(status);  // the focus is in the cell editor when the user clicks away
    field("callField")->setFocus();
    EXPECT_FALSE(grid->datasetModel()->isEditable());
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
}

// A chooser has a text and a current item, and the two can part when text is typed or set. The
// open list starts from the item, so it must follow the text in every way the text can change.
TEST_F(EntryFixture, ChooserListOpensOnTheItemItsTextShows)
{
    ui::Chooser* band = chooser("bandField");
    // The item's text, or an empty string when no item is current. Compared with currentText(), it
    // shows whether both agree.
    auto itemShown = [](QComboBox* chooser) {
        return chooser->currentIndex() < 0 ? QString() : chooser->itemText(chooser->currentIndex());
    };
    band->setFocus();
    band->setCurrentIndex(0);  // 1.8 picked from the list
    EXPECT_EQ(band->currentText(), "1.8");
    test::child<QAction>(main(), "newQsoItem")->trigger();  // back to 14
    EXPECT_EQ(itemShown(band), "14");
    EXPECT_EQ(itemShown(chooser("modeField")), "SSB");

    // Alt+Down opens the list on 14; three times Up is 3.5.
    band->setFocus();
    QTest::keyClick(band, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(band->view()->isVisible());
    // Three steps up reach 3.5 only if the list opened on 14. Had it still stood on 1.8, picked
    // above and first in the list, there would be nothing further up to go to.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(band->view(), Qt::Key_Up);
    QTest::keyClick(band->view(), Qt::Key_Return);
    EXPECT_EQ(band->currentText(), "3.5");
    EXPECT_EQ(itemShown(band), "3.5");

    // Typed: a beginning names no item, a whole band names its own; a refusal restores both.
    choose(band, "2");
    // "2" begins both 21 and 28, so no item may be current, not even the one that was current
    // before.
    EXPECT_EQ(band->currentText(), "2");
    EXPECT_EQ(band->currentIndex(), -1);
    choose(band, "21");
    EXPECT_EQ(itemShown(band), "21");
    // Left so that choose() enters it again: only entering makes the chooser remember 21 as the
    // value to go back to.
    field("callField")->setFocus();
    choose(band, "6");  // remembered 21 when entered
    EXPECT_EQ(dialogs.texts().last(), "The value 6 is not allowed!");
    EXPECT_EQ(band->currentText(), "21");
    EXPECT_EQ(itemShown(band), "21");
    choose(chooser("modeField"), "rt");
    EXPECT_EQ(chooser("modeField")->currentIndex(), -1);
    choose(chooser("modeField"), "rtty");
    EXPECT_EQ(itemShown(chooser("modeField")), "RTTY");
}

// Save is refused while the focus is in the RUZ field. The focus must go straight to the field the
// message names, without the steps that leaving the RUZ field brings otherwise: no sound and no
// other filter on the QSO list.
TEST_F(EntryFixture, RefusedSaveFromTheRuzFieldPutsTheFocusInTheRefusedField)
{
    struct Case {
        const char* ruz;  // typed; a whole RUZ is followed by Tab from the QTH, which comes back to the RUZ field
        const char *call, *band, *mode, *day;
        const char* message;
        const char* focus;
    };
    // The RUZ takes two forms, as a whole one sends the focus on and a beginning does not. The
    // first row lacks both a callsign and a whole RUZ, and it is the callsign that is asked for;
    // the last has a callsign and so comes to the RUZ. The B02 rows need their callsign: with
    // none, the Tab into the RUZ field would empty it.
    const Case cases[] = {
        {"A0", "", "14", "SSB", "1", "You need to write a valid callsign", "callField"},
        {"B02", "DL7ZZ", "", "SSB", "1", "You need to choose a valid Band", "bandField"},
        {"B02", "DL7ZZ", "14", "", "1", "You need to choose a valid Mode", "modeField"},
        {"B02", "DL7ZZ", "14", "SSB", "", "You need to write a valid Date", "dayField"},
        {"A0", "DL7ZZ", "14", "SSB", "1", "You need to write the RUZ", "ruzField"},
    };
    for (const Case& c : cases) {
        // Compares addresses: true for every case but the first, which finds no QSO left over and
        // so gets no question.
        if (&c != cases)
            dialogs.answer(ui::Answer::Discard);  // New drops the QSO the case before left typed
        test::child<QAction>(main(), "newQsoItem")->trigger();
        field("callField")->setText(c.call);
        field("dayField")->setText(c.day);
        field("monthField")->setText("3");
        field("yearField")->setText("2010");
        type(field("ruzField"), c.ruz);
        // Set after the RUZ and without a key press, so that an empty band or mode, which the
        // presets would otherwise prevent, is in place when Save is clicked.
        chooser("bandField")->setText(c.band);
        chooser("modeField")->setText(c.mode);
        // B02 has moved the focus to the band, so it is brought back by Tab from the last field.
        // "A0" has never left the RUZ field.
        if (QString(c.ruz).size() > 2) {
            field("qthField")->setFocus();
            QTest::keyClick(field("qthField"), Qt::Key_Tab);
        }
        ASSERT_TRUE(field("ruzField")->hasFocus()) << c.message;
        const qsizetype shown = dialogs.shown.size();
        // Sounds and filter as they are just before Save. Typing B02 has already played a sound,
        // so the comparison must be with this moment and not with an empty list.
        const QStringList played = sounds.played;
        const QString logFilter = session().log.filterText();

        // click() does not move the focus to the button, so where the focus ends up is the panel's
        // doing alone.
        test::child<QPushButton>(entry(), "saveButton")->click();
        ASSERT_EQ(dialogs.shown.size(), shown + 1) << c.message << ": " << qPrintable(dialogs.texts().join(" | "));
        EXPECT_EQ(dialogs.texts().last(), c.message);
        EXPECT_EQ(focus()->objectName(), c.focus) << c.message;
        EXPECT_EQ(field("ruzField")->text(), c.ruz) << c.message;
        EXPECT_EQ(sounds.played, played) << c.message;  // the RUZ field was not left: no sound, no QSO check
        EXPECT_EQ(session().log.filterText(), logFilter) << c.message;
    }
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL7ZZ'"), 0);
}

// The fields form a ring: Tab in the QTH, the last of them, leads back to the RUZ.
TEST_F(EntryFixture, TabFromTheQthStaysAmongTheFields)
{
    // The first half of the rule: a tool button that takes no focus cannot be reached by Tab.
    for (QToolButton* button : main().findChildren<QToolButton*>())
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << qPrintable(button->objectName());
    type(field("qthField"), "bonn");
    QTest::keyClick(field("qthField"), Qt::Key_Tab);
    EXPECT_EQ(focus(), field("ruzField"));
    // On a focused button, Space would be a click and might close the panel. In the RUZ field it
    // does no such thing, so the panel is still there.
    QTest::keyClick(focus(), Qt::Key_Space);
    EXPECT_TRUE(entry().isVisible());
    EXPECT_EQ(field("qthField")->text(), "BONN");
}

// Typed letters are dropped one by one, but pasted text is taken or refused as a whole: "2x1y"
// leaves the year empty and does not become "21". Pasted digits that fill the box move the focus
// on as typed ones do.
TEST_F(EntryFixture, DateBoxesHoldDigitsOnlyWhateverReachesThem)
{
    QApplication::clipboard()->setText("2x1y");
    field("yearField")->setFocus();
    QTest::keyClick(field("yearField"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field("yearField")->text(), "");
    QApplication::clipboard()->setText("2009");
    QTest::keyClick(field("yearField"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field("yearField")->text(), "2009");
    EXPECT_TRUE(field("qthField")->hasFocus());  // complete: on to the QTH
    QApplication::clipboard()->setText("1.");
    field("dayField")->setFocus();
    QTest::keyClick(field("dayField"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field("dayField")->text(), "");
}

// The same editing as above, but with real mouse and keys through the cell editor. Storing a
// letter must not move the list to another row, or the RUZ field and the grid would speak of
// different DOKs.
TEST_F(EntryFixture, RuzGridCellEditsAreUpperCaseAndTheRowStays)
{
    ui::DbGrid* grid = test::child<ui::DbGrid>(entry(), "ruzGrid");
    type(field("ruzField"), "C05");
    ASSERT_EQ(session().ruz.field("RUZ").asText(), "C05");
    const QModelIndex status = grid->model()->index(session().ruz.position(), 4);  // the SSB column
    // Worked out once and used for both edits. That holds only because the row stays where it is
    // after the first letter is stored.
    const QPoint cell = grid->visualRect(status).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(grid->datasetModel()->isEditable());
    // The cell editor is simply whatever has the focus after the double click. If no editor
    // opened, the cast gives null and the ASSERT stops the test.
    auto* editor = qobject_cast<QLineEdit*>(focus());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "c");
    EXPECT_EQ(editor->text(), "C");
    QTest::keyClick(editor, Qt::Key_Return);  // the grid stores the value once the key is handled
    EXPECT_TRUE(QTest::qWaitFor([&] { return logbook.firstRow("SELECT SSB FROM RUZ WHERE RUZ = 'C05'") == "C"; }));
    // Back in the grid, not out of it: the grid stays open for editing the next cell.
    EXPECT_EQ(focus(), grid);
    EXPECT_EQ(session().ruz.field("RUZ").asText(), "C05");  // the row the RUZ field names stays current
    EXPECT_EQ(grid->currentIndex().row(), session().ruz.position());
    EXPECT_EQ(field("ruzField")->text(), "C05");

    // A letter pasted into the editor is upper-cased too.
    QApplication::clipboard()->setText("a");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    // The first editor is finished with, so the pointer must be fetched anew before it is used.
    editor = qobject_cast<QLineEdit*>(focus());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logbook.firstRow("SELECT SSB FROM RUZ WHERE RUZ = 'C05'") == "A"; }));
    EXPECT_EQ(session().ruz.field("RUZ").asText(), "C05");

    // The name is not typed over here: the RUZ list editor is its place.
    const QString name = logbook.firstRow("SELECT DESCR FROM RUZ WHERE RUZ = 'C05'");
    // Column 2 holds the name. Neither a double click nor F2, Qt's usual key for editing a cell,
    // may open an editor there; the focus is then on something that is no line edit and the cast
    // gives null.
    const QPoint nameCell = grid->visualRect(grid->model()->index(session().ruz.position(), 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, nameCell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, nameCell);
    EXPECT_EQ(qobject_cast<QLineEdit*>(focus()), nullptr);
    QTest::keyClick(focus(), Qt::Key_F2);
    EXPECT_EQ(qobject_cast<QLineEdit*>(focus()), nullptr);
    EXPECT_EQ(logbook.firstRow("SELECT DESCR FROM RUZ WHERE RUZ = 'C05'"), name);
}

// The editor used without a mouse: where it appears, which box has the focus, how Tab gets to
// Save, and Space and Escape as the two ways out.
TEST_F(EntryFixture, DokListEditorFromTheKeyboard)
{
    main().move(0, 0);  // away from the middle of the screen, where the editor belongs
    type(field("ruzField"), "dq8");
    {
        DokListEditor editor(session(), field("ruzField"), &entry());
        editor.show();
        QApplication::setActiveWindow(&editor);  // the window manager's part
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        const QPoint screenCentre = editor.screen()->availableGeometry().center();
        // Centred within a few pixels: the sum of the horizontal and vertical distance may be up
        // to 4, which leaves room for rounding.
        EXPECT_LE((editor.frameGeometry().center() - screenCentre).manhattanLength(), 4);
        EXPECT_TRUE(test::child<QLineEdit>(editor, "ruz")->hasFocus());
        // Three stops lie between the RUZ box and Save, so the fourth Tab arrives there.
        for (int i = 0; i < 4; ++i)  // past Remove, the special choice and the QTH
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), test::child<QPushButton>(editor, "saveButton"));
        QTest::keyClick(test::child<QPushButton>(editor, "saveButton"), Qt::Key_Space);
        EXPECT_FALSE(editor.isVisible());
    }
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'DQ8'"), 1);
    // Shown once in the RUZ grid, which has as many rows as the list.
    auto* model = test::child<ui::DbGrid>(entry(), "ruzGrid")->model();
    int shown = 0;
    // The comparison counts as 1 or 0, so the sum is the number of rows showing DQ8. Two would
    // mean that the grid had added the new row twice.
    for (int row = 0; row < model->rowCount(); ++row)
        shown += model->index(row, 0).data().toString() == "DQ8";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(model->rowCount(), session().ruz.count());

    // Escape leaves without saving.
    type(field("ruzField"), "dq9");
    {
        DokListEditor editor(session(), field("ruzField"), &entry());
        editor.show();
        QApplication::setActiveWindow(&editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(editor.isVisible());
    }
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'DQ9'"), 0);
    EXPECT_EQ(field("ruzField")->text(), "");
}

// A date is refused with the reason that applies to it, the QSO stays whole in the fields and the
// focus goes to the day. The same typing with a good date is saved without any message.
TEST_F(EntryFixture, SaveRefusesADateThatIsNoQsoDateAndKeepsTheQso)
{
    // Holds today at 8 March 2021 while the test runs, since two of the cases stand on either side
    // of "a day ahead": the 9th is accepted, the 10th refused.
    const FixedQsoToday today(QDate(2021, 3, 8));
    struct Case {
        const char *day, *month, *year;
        const char* refusal;  // nullptr: saved
    };
    // The cases come in pairs around each limit: 29 February in 2009 and in 2008, the last day of
    // 1929 and the first of 1930. The year "21" is refused for its length, and its message shows
    // day and month filled up to two digits.
    const Case cases[] = {
        {"31", "04", "2009", "31/04/2009 is not a date: April has 30 days."},
        {"29", "02", "2009", "29/02/2009 is not a date: February 2009 has 28 days."},
        {"30", "02", "2008", "30/02/2008 is not a date: February 2008 has 29 days."},
        {"31", "12", "1929", "31/12/1929 is too early: the logbook takes QSOs from 1930 on."},
        {"8", "3", "21", "08/03/21 is not a date: the year needs four digits."},
        {"10", "03", "2021", "10/03/2021 is more than a day ahead: today is 08/03/2021."},
        {"29", "02", "2008", nullptr},
        {"9", "3", "2021", nullptr},  // tomorrow
        {"01", "01", "1930", nullptr},
    };
    bool qsoLeftTyped = false;  // by a refused case
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.day, c.month, c.year).toStdString());
        // After a refusal New finds a typed QSO and asks about it. After a saved one the fields
        // are empty and no question comes, so no answer is given.
        if (qsoLeftTyped)
            dialogs.answer(ui::Answer::Discard);
        qsoLeftTyped = c.refusal != nullptr;
        test::child<QAction>(main(), "newQsoItem")->trigger();
        // From the keyboard: the RUZ moves on to the band, Return on through mode and callsign to the date.
        QTest::keyClicks(field("ruzField"), "c03");
        ASSERT_TRUE(chooser("bandField")->hasFocus());
        QTest::keyClick(focus(), Qt::Key_Return);
        QTest::keyClick(focus(), Qt::Key_Return);
        QTest::keyClicks(focus(), "dk5xy");
        QTest::keyClick(focus(), Qt::Key_Return);
        ASSERT_TRUE(field("dayField")->hasFocus());
        // A box that is not full is left with Return.
        for (const auto& [part, full] : {std::pair{c.day, 2}, std::pair{c.month, 2}, std::pair{c.year, 4}}) {
            QTest::keyClicks(focus(), part);
            if (QString(part).size() < full)
                QTest::keyClick(focus(), Qt::Key_Return);
        }
        ASSERT_TRUE(field("qthField")->hasFocus());
        QApplication::clipboard()->setText("kassel");
        QTest::keyClick(focus(), Qt::Key_V, Qt::ControlModifier);
        const qsizetype shown = dialogs.shown.size();
        test::child<QPushButton>(entry(), "saveButton")->click();
        if (c.refusal) {
            ASSERT_EQ(dialogs.shown.size(), shown + 1);
            EXPECT_EQ(dialogs.texts().last(), c.refusal);
            EXPECT_TRUE(field("dayField")->hasFocus());
            // All six fields in one comparison, so a single changed field shows up beside the
            // others in the failure.
            EXPECT_EQ(QStringList({field("ruzField")->text(), field("callField")->text(), field("dayField")->text(),
                                   field("monthField")->text(), field("yearField")->text(), field("qthField")->text()})
                          .join(' '),
                      QStringLiteral("C03 DK5XY %1 %2 %3 KASSEL").arg(c.day, c.month, c.year));
            EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DK5XY'"), 0);
        } else {
            EXPECT_EQ(dialogs.shown.size(), shown);
            // The date is stored with two digits each for day and month, however it was typed: 9,
            // 3 and 2021 are looked up as the text qsoDateText makes of them.
            EXPECT_EQ(logbook.countRows(
                          QStringLiteral("SELECT count(*) FROM LOG WHERE call = 'DK5XY' AND data = '%1'")
                              .arg(qsoDateText(QString(c.day).toInt(), QString(c.month).toInt(), c.year))),
                      1);
            // The next case is a new QSO again.
            logbook.db().exec("DELETE FROM LOG WHERE call = 'DK5XY'; UPDATE RUZ SET SSB14 = '*' WHERE RUZ = 'C03'");
        }
    }
}

// A wheel turned over a chooser without the focus must not change the band or mode unnoticed.
// Inside the chooser, the wheel and the arrow keys step through the items and the verdict follows
// each step.
TEST_F(EntryFixture, TheWheelMovesOnlyTheChooserTheUserIsInAndArrowKeysStayInIt)
{
    type(field("ruzField"), "B02");  // confirmed on 14 MHz SSB
    ASSERT_TRUE(chooser("bandField")->hasFocus());
    field("callField")->setFocus();
    // Qt counts 120 units of angle for one notch. Positive turns go up the list and negative ones
    // down, so +1 leads from 18 back to 14. The event goes straight to the widget, as if the
    // pointer were over its middle.
    auto notch = [](QWidget* widget, int notches) {
        const QPointF centre = QPointF(widget->rect().center());
        QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    };
    notch(chooser("bandField"), -1);
    notch(chooser("modeField"), -1);
    EXPECT_EQ(chooser("bandField")->currentText(), "14");
    EXPECT_EQ(chooser("modeField")->currentText(), "SSB");
    EXPECT_TRUE(field("callField")->hasFocus());

    // In the chooser: arrow keys and the wheel step the band, and the QSO check follows.
    chooser("bandField")->setFocus();
    QTest::keyClick(chooser("bandField"), Qt::Key_Down);
    EXPECT_EQ(chooser("bandField")->currentText(), "18");
    EXPECT_TRUE(test::child<QLabel>(entry(), "newRuzLabel")->isVisible());
    notch(chooser("bandField"), 1);
    EXPECT_EQ(chooser("bandField")->currentText(), "14");
    EXPECT_TRUE(test::child<QLabel>(entry(), "confirmedLabel")->isVisible());
    EXPECT_EQ(test::child<ui::DbGrid>(entry(), "ruzGrid")->model()->headerData(3, Qt::Horizontal).toString(), "14");
    EXPECT_TRUE(chooser("bandField")->hasFocus());
}

// A special DOK given on a day outside its periods is named before the QSO
// is saved; Cancel goes back to the date, Yes saves it, and it counts.
TEST_F(EntryFixture, ASpecialDokOutsideItsPeriodsIsToldBeforeSaving)
{
    // A special DOK with a single period, from 16 May to 15 June 2004. The first QSO below is of 1
    // July, after its end, the second of 1 June, within it.
    ASSERT_TRUE(addDok(logbook.db(), "01ALT", true, "OV-Feierlichkeit").isEmpty());
    logbook.db().exec("INSERT INTO PERIODS (RUZ, CALL, VALIDFROM, VALIDTO) VALUES ('01ALT', 'DK0AI', '2004-05-16', "
                      "'2004-06-15')");
    session().ruz.refresh();
    typeQso("01alt", "dk0ai", "01072004", "altena");
    dialogs.answer(ui::Answer::Cancel);
    QTest::keyClick(focus(), Qt::Key_Return);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("01ALT was valid 16.05.2004–15.06.2004.\nThe QSO counts all "
                                                       "the same. Save it?"));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE ruz = '01ALT'"), 0);
    EXPECT_TRUE(field("dayField")->hasFocus());
    // Cancel kept the QSO, so going back to the QTH and pressing Return again is enough; the date
    // is unchanged and the question comes a second time.
    field("qthField")->setFocus();
    dialogs.answer(ui::Answer::Yes);
    QTest::keyClick(focus(), Qt::Key_Return);
    // firstRow gives the columns of the first row joined by blanks, which is how the expected text
    // is to be read.
    EXPECT_EQ(logbook.firstRow("SELECT ruz, data FROM LOG WHERE ruz = '01ALT'"), "01ALT 01/07/2004");
    EXPECT_EQ(logbook.firstRow("SELECT SSB14, CONF FROM RUZ WHERE RUZ = '01ALT'"), "C C");
    // Within the period, nothing is told (only that the DOK is confirmed there already).
    typeQso("01alt", "dk0ai", "01062004", "altena");
    dialogs.answer(ui::Answer::No);
    QTest::keyClick(focus(), Qt::Key_Return);
    // Two questions about the period, for Cancel and Yes, and now only the one about replacing.
    // The No given to it keeps both QSOs, hence two rows at the end.
    ASSERT_EQ(dialogs.shown.size(), 3) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_TRUE(dialogs.shown[2].text.startsWith("Replace the QSO with DK0AI of 01/07/2004"));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE ruz = '01ALT'"), 2);
}

// Return in the last field does the same as the Save button, so a row of QSOs can be entered
// without leaving the keyboard. The second QSO is typed wherever the focus is, which works only if
// the panel is really ready.
TEST_F(EntryFixture, ReturnInTheQthSavesTheQsoAndThePanelIsReadyForTheNext)
{
    typeQso("s01", "dl2sss", "07042024", "goslar");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(logbook.firstRow("SELECT ruz, call, data, loc, banda, modo, conf FROM LOG WHERE call = 'DL2SSS'"),
              "S01 DL2SSS 07/04/2024 GOSLAR 14 SSB C");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'S01' AND SSB14 = 'C'"), 1);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    // Ready as after Save: empty fields, the presets, the focus in the RUZ.
    EXPECT_TRUE(field("ruzField")->hasFocus());
    // Six values joined by single blanks. RUZ, call and QTH are empty and three empty date boxes
    // read "//", which gives two blanks, "//", two blanks, then the presets 14 and SSB.
    EXPECT_EQ(QStringList({field("ruzField")->text(), field("callField")->text(), fields().value(QsoField::Date),
                           field("qthField")->text(), chooser("bandField")->currentText(),
                           chooser("modeField")->currentText()})
                  .join(' '),
              "  //  14 SSB");

    // The next DOK is a QSO of its own: nothing carries over.
    keys("s02");
    EXPECT_EQ(field("ruzField")->text(), "S02");
    EXPECT_EQ(field("callField")->text(), "");
    ASSERT_TRUE(chooser("bandField")->hasFocus());
    QTest::keyClick(focus(), Qt::Key_Return);
    QTest::keyClick(focus(), Qt::Key_Return);
    keys("dl3ttt");
    QTest::keyClick(focus(), Qt::Key_Return);
    keys("08042024");
    keys("riesa");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(logbook.firstRow("SELECT ruz, call, data, loc FROM LOG WHERE call = 'DL3TTT'"),
              "S02 DL3TTT 08/04/2024 RIESA");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE ruz IN ('S01', 'S02')"), 2);
}

// Return in the QTH makes the same checks as the Save button. A year left out makes the whole date
// missing, and the focus goes to the day, the first of its three boxes.
TEST_F(EntryFixture, ReturnInTheQthWithAFieldMissingNamesItAndKeepsTheQso)
{
    struct Case {
        const char *call, *dateDigits;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"", "07042024", "You need to write a valid callsign", "callField"},
        {"dl2sss", "0704", "You need to write a valid Date", "dayField"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (&c != cases) {
            dialogs.answer(ui::Answer::Discard);  // the QSO the case before left typed
            test::child<QAction>(main(), "newQsoItem")->trigger();
        }
        // Drops the question New has just asked, so that the count below covers only this case's
        // save.
        dialogs.shown.clear();
        typeQso("s01", c.call, c.dateDigits, "goslar");
        QTest::keyClick(focus(), Qt::Key_Return);
        ASSERT_EQ(dialogs.shown.size(), 1) << qPrintable(dialogs.texts().join(" | "));
        EXPECT_EQ(dialogs.shown.last().text, c.message);
        EXPECT_EQ(dialogs.shown.last().kind, ui::MessageKind::Plain);
        EXPECT_EQ(focus()->objectName(), c.focus);
        EXPECT_EQ(field("ruzField")->text(), "S01");
        // The case holds the call as typed, while the field shows it in capitals.
        EXPECT_EQ(field("callField")->text(), QString(c.call).toUpper());
        EXPECT_EQ(field("qthField")->text(), "GOSLAR");
        EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE ruz = 'S01'"), 0);
    }
}

// Closing the window, Exit and New all pass through the same question. Cancel, or closing the
// question itself, keeps everything as it was; Discard leaves without writing; Save writes first
// and then leaves.
TEST_F(EntryFixture, LeavingTheEntryWithATypedQsoAsksWhetherToSaveIt)
{
    enum class Way { CloseBox, Exit, New };
    struct Case {
        Way way;
        ui::Answer answer;
        bool left, saved;
    };
    // `left` tells whether the way was taken after the answer, `saved` whether the QSO is in LOG.
    // Saved without left does not occur: Save either writes and goes on, or stays.
    const Case cases[] = {
        {Way::CloseBox, ui::Answer::Cancel, false, false}, {Way::CloseBox, ui::Answer::Discard, true, false},
        {Way::CloseBox, ui::Answer::Save, true, true},     {Way::Exit, ui::Answer::Cancel, false, false},
        {Way::Exit, ui::Answer::Discard, true, false},     {Way::Exit, ui::Answer::Save, true, true},
        {Way::New, ui::Answer::Cancel, false, false},      {Way::New, ui::Answer::Discard, true, false},
        {Way::New, ui::Answer::Save, true, true},          {Way::CloseBox, ui::Answer::Closed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "way " << int(c.way) << ", answer " << int(c.answer));
        typeQso("s01", "dl2sss", "07042024", "goslar");
        dialogs.shown.clear();
        dialogs.answer(c.answer);
        switch (c.way) {
        // close() returns false when the window refuses to close, so its result is the same as
        // `left`.
        case Way::CloseBox: EXPECT_EQ(main().close(), c.left); break;
        case Way::Exit: test::child<QAction>(main(), "exitItem")->trigger(); break;
        case Way::New: test::child<QAction>(main(), "newQsoItem")->trigger(); break;
        }
        ASSERT_EQ(dialogs.shown.size(), 1) << qPrintable(dialogs.texts().join(" | "));
        EXPECT_EQ(dialogs.shown[0].text, "The QSO with DL2SSS is not saved. Save it?");
        EXPECT_EQ(dialogs.shown[0].buttons, ui::Buttons::SaveDiscardCancel);
        EXPECT_EQ(dialogs.shown[0].byDefault, ui::Answer::Cancel);
        EXPECT_EQ(logbook.countRows(
                      "SELECT count(*) FROM LOG WHERE ruz = 'S01' AND call = 'DL2SSS' AND data = '07/04/2024' "
                      "AND loc = 'GOSLAR'"),
                  c.saved ? 1 : 0);
        // Only closing the window ends the program. Exit goes back to the idle main window, and
        // New stays in the entry.
        EXPECT_EQ(program->hasEnded(), c.left && c.way == Way::CloseBox);
        if (!c.left) {
            // Still typing: everything as it was.
            EXPECT_EQ(main().state(), MainWindow::State::Entry);
            EXPECT_TRUE(entry().isVisible());
            EXPECT_EQ(QStringList({field("ruzField")->text(), field("callField")->text(),
                                   fields().value(QsoField::Date), field("qthField")->text()})
                          .join(' '),
                      "S01 DL2SSS 07/04/2024 GOSLAR");
        } else if (c.way == Way::Exit) {
            EXPECT_EQ(main().state(), MainWindow::State::Idle);
            EXPECT_FALSE(entry().isVisible());
        } else if (c.way == Way::New) {
            EXPECT_EQ(main().state(), MainWindow::State::Entry);
            EXPECT_EQ(field("callField")->text(), "");
            EXPECT_TRUE(field("ruzField")->hasFocus());
        }

        // The next case starts from an empty panel on a logbook without the QSO.
        logbook.db().exec("DELETE FROM LOG WHERE call = 'DL2SSS'; UPDATE RUZ SET SSB14 = '*', T14 = '*', SSB = '*', "
                          "CONF = '*' WHERE RUZ = 'S01'");
        if (program->hasEnded()) {
            startAgainAtTheEntryPanel();
        } else {
            // After a refused leave the QSO is still typed, so New asks once more and needs its
            // answer. In the other cases the fields are already empty.
            if (!c.left)
                dialogs.answer(ui::Answer::Discard);
            test::child<QAction>(main(), "newQsoItem")->trigger();
        }
    }
}

// One panel is taken through several attempts to leave, each building on the last. Leaving goes
// ahead only when there is nothing typed or the QSO was really written: choosing Save is not
// enough if the save is refused, cancelled or told off as accredited.
TEST_F(EntryFixture, LeavingAsksOnlyForATypedQsoAndStaysWhenTheSaveDoesNotWrite)
{
    // The presets alone, a band chosen too, are no QSO: Exit leaves at once.
    choose(chooser("bandField"), "7");
    test::child<QAction>(main(), "exitItem")->trigger();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_EQ(main().state(), MainWindow::State::Idle);

    // Without a callsign the question names the DOK.
    test::child<QAction>(main(), "newQsoItem")->trigger();
    // A DOK alone already counts as a typed QSO, unlike a changed band.
    QTest::keyClicks(field("ruzField"), "s01");
    dialogs.answer(ui::Answer::Cancel);
    EXPECT_FALSE(main().close());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.last().text, "The QSO with RUZ S01 is not saved. Save it?");

    // Save, refused for the missing date: the message, and the QSO stays to be mended.
    field("qthField")->setFocus();
    QTest::keyClicks(field("qthField"), "goslar");
    field("callField")->setFocus();
    QTest::keyClicks(field("callField"), "dl2sss");
    dialogs.answer(ui::Answer::Save);
    EXPECT_FALSE(main().close());
    // One question from the attempt before, then the question and the refusal of this one. That is
    // why indexes 1 and 2 are read below.
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[1].text, "The QSO with DL2SSS is not saved. Save it?");
    EXPECT_EQ(dialogs.shown[2].text, "You need to write a valid Date");
    EXPECT_FALSE(program->hasEnded());
    EXPECT_TRUE(field("dayField")->hasFocus());
    EXPECT_EQ(field("callField")->text(), "DL2SSS");
    EXPECT_EQ(field("qthField")->text(), "GOSLAR");

    // Save, and the replacement asked is cancelled: nothing written, and the entry stays.
    logbook.addQso("S01", "14", "SSB", "DL1AAA");
    logbook.db().exec("UPDATE RUZ SET SSB14 = 'C' WHERE RUZ = 'S01'");
    // Goes into the day without setting the focus first: the refused save has put it there. The
    // eight digits complete the QSO that had lacked only its date.
    keys("07042024");
    // Two answers for two questions in a row: Save for the leaving, Cancel for the replacement
    // that the save then asks about.
    dialogs.answer(ui::Answer::Save);
    dialogs.answer(ui::Answer::Cancel);
    test::child<QAction>(main(), "exitItem")->trigger();
    ASSERT_EQ(dialogs.shown.size(), 5);
    EXPECT_EQ(
        dialogs.shown[4].text,
        "Replace the QSO with DL1AAA of 01/02/2010 on 14 MHz SSB?\nYes replaces it, No keeps both QSOs, Cancel saves nothing.");
    EXPECT_EQ(field("callField")->text(), "DL2SSS");
    // group_concat lists every call stored for S01, so this shows both that the old QSO is still
    // there and that the new one is not.
    EXPECT_EQ(logbook.firstRow("SELECT group_concat(call) FROM LOG WHERE ruz = 'S01'"), "DL1AAA");
    EXPECT_EQ(main().state(), MainWindow::State::Entry);
    EXPECT_TRUE(entry().isVisible());

    // Save, and the DOK is accredited there: told, nothing written, and the QSO stays in the fields.
    logbook.db().exec("UPDATE RUZ SET SSB14 = 'A' WHERE RUZ = 'S01'");
    dialogs.shown.clear();
    dialogs.answer(ui::Answer::Save);
    EXPECT_FALSE(main().close());
    ASSERT_EQ(dialogs.shown.size(), 2) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_EQ(dialogs.shown[1].text, "This RUZ has been already Accredited on this Band/Mode.");
    EXPECT_EQ(field("callField")->text(), "DL2SSS");
    EXPECT_EQ(field("qthField")->text(), "GOSLAR");
    EXPECT_EQ(main().state(), MainWindow::State::Entry);
}

// The four answers to the question about replacing, tried one after the other on the same logbook.
// Closing the question counts as Cancel, and No is the default, so Return pressed too quickly
// loses no stored QSO.
TEST_F(EntryFixture, ReplacingAStoredQsoNamesItAndKeepingBothIsTheDefault)
{
    logbook.db().exec("UPDATE RUZ SET CW14 = 'C' WHERE RUZ = 'B02'");  // DL2AAA of 01/02/2010 confirms it
    struct Case {
        ui::Answer answer;
        const char* stored;  // B02's QSOs on 14 MHz CW afterwards, in LOG's order
        bool fieldsKept;  // the typed QSO still in the fields
    };
    // The order matters, as LOG is not reset between the cases. No adds DL7NEW beside DL2AAA. Yes
    // then finds both and replaces DL2AAA, the one its question names, which leaves two rows of
    // DL7NEW with the same contents.
    const Case cases[] = {
        {ui::Answer::Cancel, "DL2AAA 01/02/2010 SOMEWHERE", true},
        {ui::Answer::Closed, "DL2AAA 01/02/2010 SOMEWHERE", true},  // Escape
        {ui::Answer::No, "DL2AAA 01/02/2010 SOMEWHERE | DL7NEW 05/03/2024 GOSLAR", false},
        {ui::Answer::Yes, "DL7NEW 05/03/2024 GOSLAR | DL7NEW 05/03/2024 GOSLAR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        QTest::keyClicks(field("ruzField"), "b02");
        ASSERT_TRUE(chooser("bandField")->hasFocus());
        QTest::keyClick(focus(), Qt::Key_Return);
        // Needed in each case, as both a save and New bring back SSB. It also selects the old
        // text; typed without that, "cw" would be added to "SSB".
        choose(chooser("modeField"), "cw");
        QTest::keyClick(focus(), Qt::Key_Return);
        keys("dl7new");
        QTest::keyClick(focus(), Qt::Key_Return);
        keys("05032024");
        keys("goslar");
        dialogs.shown.clear();
        dialogs.answer(c.answer);
        QTest::keyClick(focus(), Qt::Key_Return);
        ASSERT_EQ(dialogs.shown.size(), 1) << qPrintable(dialogs.texts().join(" | "));
        EXPECT_EQ(dialogs.shown[0].text, "Replace the QSO with DL2AAA of 01/02/2010 on 14 MHz CW?\n"
                                         "Yes replaces it, No keeps both QSOs, Cancel saves nothing.");
        EXPECT_EQ(dialogs.shown[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(dialogs.shown[0].byDefault, ui::Answer::No);
        // The inner query sorts by id before the rows are joined into one text, so that it can be
        // compared with `stored`. Call and QTH are put in capitals here, whichever way they were
        // stored.
        EXPECT_EQ(logbook.firstRow(
                      "SELECT group_concat(x, ' | ') FROM (SELECT upper(call) || ' ' || data || ' ' || upper(loc) AS x "
                      "FROM LOG WHERE ruz = 'B02' AND banda = '14' AND modo = 'CW' ORDER BY id)"),
                  c.stored);
        EXPECT_EQ(field("callField")->text(), c.fieldsKept ? "DL7NEW" : "");
        EXPECT_EQ(field("ruzField")->hasFocus(), !c.fieldsKept);
        if (c.fieldsKept) {  // the next case starts on an empty panel
            dialogs.answer(ui::Answer::Discard);
            test::child<QAction>(main(), "newQsoItem")->trigger();
            ASSERT_EQ(field("callField")->text(), "");
            ASSERT_TRUE(field("ruzField")->hasFocus());
        }
    }
}

// Blanks around pasted text are not part of it, while those within it are: "  bad harzburg  " is
// stored as "BAD HARZBURG".
TEST_F(EntryFixture, PastedTextIsStoredWithoutItsOuterBlanks)
{
    QTest::keyClicks(field("ruzField"), "s01");
    // Inside the loop, `field` is the line edit at hand and hides the fixture's field(). The calls
    // in the list are still the fixture's, as they are made before the loop variable exists.
    for (const auto& [field, text] : {std::pair<QLineEdit*, const char*>{field("callField"), " dl7pst/p "},
                                      std::pair<QLineEdit*, const char*>{field("qthField"), "  bad harzburg  "}}) {
        field->setFocus();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    field("dayField")->setFocus();
    keys("07042024");
    field("qthField")->setFocus();
    QTest::keyClick(focus(), Qt::Key_Return);
    // When this fails, call and QTH are printed in brackets, so that a blank left at either end
    // can be seen.
    EXPECT_EQ(logbook.countRows(
                  "SELECT count(*) FROM LOG WHERE call = 'DL7PST/P' AND loc = 'BAD HARZBURG' AND ruz = 'S01'"),
              1)
        << qPrintable(logbook.firstRow("SELECT '[' || call || '][' || loc || ']' FROM LOG WHERE ruz = 'S01'"));

    // A DOK pasted with blanks is the DOK: found in the list, stored as it is named there.
    test::child<QAction>(main(), "newQsoItem")->trigger();
    field("ruzField")->setFocus();
    QApplication::clipboard()->setText(" s02 ");
    QTest::keyClick(field("ruzField"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(test::child<QLabel>(entry(), "unknownRuzLabel")->isVisible());
    EXPECT_EQ(session().ruz.field("RUZ").asText(), "S02");
    // Leaving the field is what would bring up the question about an unknown RUZ. None comes, so
    // the DOK was recognised despite its blanks.
    field("callField")->setFocus();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    keys("dl3ttt");
    QTest::keyClick(focus(), Qt::Key_Return);
    keys("08042024");
    keys("riesa");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL3TTT' AND ruz = 'S02'"), 1);
}

// The same rule in the editor, where it matters more: a DOK stored with its blanks would be a
// different entry in the list from the one without them.
TEST_F(EntryFixture, DokListEditorStoresAPastedRuzWithoutItsBlanks)
{
    DokListEditor editor(session(), field("ruzField"));
    editor.show();
    for (const auto& [edit, text] :
         {std::pair<QLineEdit*, const char*>{test::child<QLineEdit>(editor, "ruz"), " DQ6 "},
          std::pair<QLineEdit*, const char*>{test::child<QLineEdit>(editor, "qthEdit"), "  FIELDDAY "}}) {
        edit->setFocus();
        QApplication::clipboard()->setText(text);
        // Selects everything first, so that the paste replaces whatever the editor has put in the
        // box.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    test::child<QPushButton>(editor, "saveButton")->click();
    EXPECT_FALSE(editor.isVisible()) << qPrintable(dialogs.texts().join(" | "));
    // LIKE with % on both sides finds the row even if blanks were stored with it, and the brackets
    // would then show them.
    EXPECT_EQ(logbook.firstRow("SELECT '[' || RUZ || '][' || DESCR || ']' FROM RUZ WHERE RUZ LIKE '%DQ6%'"),
              "[DQ6][FIELDDAY]");
}

// An FT8 QSO from the keyboard: the mode is typed (the chooser offers it
// after the five), the verdict speaks of the band alone, and the save keeps
// it as a new QSO beside the band's confirmation, counted for the band only.
TEST_F(EntryFixture, AnFt8QsoTypedFromTheKeyboardCountsForItsBandOnly)
{
    EXPECT_EQ(chooser("modeField")->count(), 12);
    EXPECT_EQ(chooser("modeField")->itemText(5), "FT8");
    // Arriving in a chooser by key does not select its text, so the preset must be removed first:
    // two characters for "14", three for "SSB". Otherwise "7" would make "147".
    const auto erase = [&](int characters) {
        for (int i = 0; i < characters; ++i)
            QTest::keyClick(focus(), Qt::Key_Backspace);
    };
    // Says in one word which label is showing. It returns a plain C string, which is why the
    // checks use EXPECT_STREQ: EXPECT_EQ would compare addresses.
    const auto verdict = [&] {
        return test::child<QLabel>(entry(), "confirmedLabel")->isVisible() ? "confirmed"
               : test::child<QLabel>(entry(), "newRuzLabel")->isVisible()  ? "new"
                                                                           : "none";
    };
    keys("b02");
    ASSERT_TRUE(chooser("bandField")->hasFocus());
    erase(2);
    keys("7");  // B02 is confirmed on 7 MHz in SSB (DL2BBB), in no other mode there
    QTest::keyClick(focus(), Qt::Key_Return);
    ASSERT_TRUE(chooser("modeField")->hasFocus());
    erase(3);
    // "F" and "FT" are passed on the way and must be accepted as beginnings, or a dialog would
    // have come up by the check below.
    keys("ft8");
    EXPECT_EQ(chooser("modeField")->currentText(), "FT8");
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_STREQ(verdict(), "confirmed");  // on the band, whatever the mode
    // For FT8 the mode brings no further rows into the list. With SSB on 14 MHz, two of B02's QSOs
    // were listed, one for the band and one for the mode.
    EXPECT_EQ(session().log.count(), 1);  // B02's QSOs on 7 MHz
    EXPECT_TRUE(test::child<ui::DbGrid>(entry(), "ruzGrid")->isColumnHidden(4));  // FT8 has no column of its own

    QTest::keyClick(focus(), Qt::Key_Return);
    keys("dl7ft");
    QTest::keyClick(focus(), Qt::Key_Return);
    keys("15042023");
    keys("bonn");
    QTest::keyClick(focus(), Qt::Key_Return);
    // No question: an FT8 QSO takes no other's place.
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_EQ(logbook.firstRow("SELECT ruz, call, data, banda, modo, conf, mhz FROM LOG WHERE call = 'DL7FT'"),
              "B02 DL7FT 15/04/2023 7 FT8 C 7");
    EXPECT_EQ(logbook.firstRow("SELECT call FROM LOG7 WHERE ruz = 'B02'"), "DL2BBB");  // the first confirmation stays
    EXPECT_TRUE(field("ruzField")->hasFocus());

    // A DOK never worked: new on the band; saved, it is confirmed on the band and nowhere else.
    keys("c03");
    // Typing the DOK has moved the focus to the band, and the mode is SSB again after the save, so
    // FT8 must be chosen once more.
    choose(chooser("modeField"), "FT8");
    EXPECT_STREQ(verdict(), "new");
    chooser("modeField")->setFocus();
    QTest::keyClick(focus(), Qt::Key_Return);
    keys("dl8ft");
    QTest::keyClick(focus(), Qt::Key_Return);
    keys("16042023");
    keys("kiel");
    QTest::keyClick(focus(), Qt::Key_Return);
    // In order: the band 14 is confirmed, SSB on 14 is not, SSB on any band is not, and the DOK as
    // a whole is. An FT8 QSO therefore leaves the SSB columns open for a later QSO.
    EXPECT_EQ(logbook.firstRow("SELECT T14, SSB14, SSB, CONF FROM RUZ WHERE RUZ = 'C03'"), "C * * C");
    EXPECT_EQ(logbook.firstRow("SELECT call, modo FROM LOG14 WHERE ruz = 'C03'"), "DL8FT FT8");
    EXPECT_EQ(session().bandDataset.table().name, "LOG14");
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
}

// Any mode LOG keeps may be typed, also one the chooser does not offer; a
// text that begins none is refused as before.
TEST_F(EntryFixture, AnyAdifModeMayBeTypedInTheModeChooser)
{
    // Typed key by key, so "J" and "JS" must pass as beginnings as well, although the chooser's
    // own list has nothing to do with JS8.
    choose(chooser("modeField"), "JS8");
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_EQ(chooser("modeField")->currentText(), "JS8");
    // The "J" passes, as it did for JS8; the refusal comes with the "X".
    choose(chooser("modeField"), "JX");
    EXPECT_EQ(dialogs.texts().last(), "The value JX is not allowed!");
}
// The open mode list shows every mode whole, also one wider than the field.
TEST_F(EntryFixture, TheOpenModeListShowsItsLongestModeWhole)
{
    ui::Chooser* modes = chooser("modeField");
    modes->setFocus();
    QTest::keyClick(modes, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modes->view()->isVisible(); }));
    const QFontMetrics metrics(modes->view()->font());
    // A condition for the test to mean anything: if the name fitted into the field, the list would
    // show it whole without being widened.
    EXPECT_GT(metrics.horizontalAdvance("DIGITALVOICE"), modes->lineEdit()->width());  // wider than the field
    // Measured on the viewport, the part of the list that is really free for text, without its
    // frame or a scroll bar.
    EXPECT_GE(modes->view()->viewport()->width(), metrics.horizontalAdvance("DIGITALVOICE"));
    QTest::keyClick(modes->view(), Qt::Key_Escape);
}

// A call worked outside Germany (a foreign prefix before a slash, /MM, /AM)
// gives a DOK that does not count: asked before saving, Cancel goes back to
// the call, Yes saves.
TEST_F(EntryFixture, ACallWorkedOutsideGermanyIsAskedAboutBeforeSaving)
{
    typeQso("a01", "oe/dl1aa", "05032009", "wien");
    dialogs.answer(ui::Answer::Cancel);
    QTest::keyClick(focus(), Qt::Key_Return);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "OE/DL1AA: worked outside Germany: prefix OE.\nA DOK counts only for a station "
                                     "in Germany. Save the QSO all the same?");
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE ruz = 'A01'"), 0);
    EXPECT_TRUE(field("callField")->hasFocus());
    // The question has sent the focus to the call, but nothing is changed there: the same QSO is
    // saved from the QTH, and this time the answer is Yes.
    field("qthField")->setFocus();
    dialogs.answer(ui::Answer::Yes);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(logbook.firstRow("SELECT call, ruz FROM LOG WHERE ruz = 'A01'"), "OE/DL1AA A01");
    // At home, portable or mobile: nothing asked.
    typeQso("b02", "dl1aa/p", "05032009", "furth");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(dialogs.shown.size(), 2) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL1AA/P'"), 1);
}

// A station has one DOK: a call logged before with another DOK than the one
// typed is told, with the earlier DOK and its QSOs, before the QSO is saved;
// Cancel goes back to the DOK, Yes saves.
TEST_F(EntryFixture, AnotherDokThanTheCallGaveBeforeIsToldBeforeSaving)
{
    typeQso("a01", "dl7dok", "05032009", "konstanz");
    QTest::keyClick(focus(), Qt::Key_Return);
    ASSERT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call = 'DL7DOK'"), 1);
    ASSERT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    // The same station as before, now with "/p": the suffix is left out when earlier QSOs are
    // looked for, and the message names the call without it.
    typeQso("b02", "dl7dok/p", "06032009", "ansbach");
    dialogs.answer(ui::Answer::Cancel);
    QTest::keyClick(focus(), Qt::Key_Return);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "DL7DOK was logged before with DOK A01 (QSOs: 1). Save the QSO with DOK B02?");
    // LIKE with % covers DL7DOK and DL7DOK/P alike, so one row means that only the first QSO is
    // stored.
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM LOG WHERE call LIKE 'DL7DOK%'"), 1);
    EXPECT_TRUE(field("ruzField")->hasFocus());
    // Saved as typed after all, from the Save button.
    dialogs.answer(ui::Answer::Yes);
    test::child<QPushButton>(entry(), "saveButton")->click();
    EXPECT_EQ(logbook.firstRow("SELECT ruz FROM LOG WHERE call = 'DL7DOK/P'"), "B02")
        << qPrintable(dialogs.texts().join(" | "));
}
