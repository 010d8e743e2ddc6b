#include "kit/chooser.h"
#include "kit/dbgrid.h"
#include "mainwindow/mainwindow.h"
#include "qsodate.h"
#include "qsostore.h"
#include "ruzlist.h"
#include "program/splashwindow.h"
#include "programfixture.h"
#include "recordingplayer.h"
#include "views/modifywindow.h"
#include "views/qsofields.h"
#include "views/statusviewpanel.h"
#include "windowtest.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

class ModifyFixture : public ProgramFixture {
protected:
    test::RecordingPlayer sounds;
    qint64 first = 0;  // A01 14 SSB DL1ABC
    qint64 second = 0;  // B02 7 CW DL2XYZ
    // Held by pointer so that a test can drop the window early, as the one for the modify command
    // does.
    std::unique_ptr<ModifyWindow> window;

    void SetUp() override
    {
        startAtTheMainWindow();
        first = save("A01", "14", "SSB", "DL1ABC");
        second = save("B02", "7", "CW", "DL2XYZ");
        test::child<QAction>(main(), "managementItem")->trigger();
        ASSERT_TRUE(main().statusViewPanel()->isVisible());
        window = std::make_unique<ModifyWindow>(session(), &main());
        main().statusViewPanel()->listenTo(*window);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        ProgramFixture::TearDown();
    }

    QsoFields& fields() { return *test::child<QsoFields>(*window, "qsoFields"); }
    // A box of the QSO's fields by its object name ("ruzField"), a line or a chooser.
    QLineEdit* field(const char* name) { return test::child<QLineEdit>(fields(), name); }
    ui::Chooser* chooser(const char* name) { return test::child<ui::Chooser>(fields(), name); }
    QLineEdit* callSearchBox() { return test::child<QLineEdit>(*window, "callSearchBox"); }
    QLineEdit* dokSearchBox() { return test::child<QLineEdit>(*window, "ruzSearchBox"); }
    QLabel* savedLabel() { return test::child<QLabel>(*window, "savedLabel"); }
    QWidget* focus() { return QApplication::focusWidget(); }
    QString row(const QString& sql) { return logbook.firstRow(sql); }

    qint64 save(const QString& ruz, const QString& band, const QString& mode, const QString& call)
    {
        QsoStore store(session().database());
        const QsoInput qso{call, ruz, band, mode, "05", "03", "2009", "BONN"};
        const qint64 id = store.saveNew(qso);
        session().showSaved(qso);
        return id;
    }
    // A button's hot key: the button is clicked a moment later, as it shows being pressed.
    void hotKey(Qt::Key key, std::function<bool()> done)
    {
        QTest::keyClick(focus(), key, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor(done));
    }
    // Search by callsign from the keyboard, then to the callsign field.
    void findByCall(const QString& call)
    {
        hotKey(Qt::Key_C, [&] { return focus() == callSearchBox(); });
        QTest::keyClicks(callSearchBox(), call);
        ASSERT_TRUE(fields().isEnabled());
        QTest::keyClick(callSearchBox(), Qt::Key_Return);
        ASSERT_EQ(focus(), field("callField"));
    }
    void tabTo(QWidget* field)
    {
        for (int i = 0; i < 12 && focus() != field; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), field);
    }
    void retype(QWidget* field, const QString& text)
    {
        tabTo(field);
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), text);
    }
};

}  // namespace

TEST_F(ModifyFixture, ShownWithoutASearchKind)
{
    EXPECT_FALSE(callSearchBox()->isEnabled());
    EXPECT_FALSE(dokSearchBox()->isEnabled());
    EXPECT_FALSE(test::child<ui::DbGrid>(*window, "qsoGrid")->isEnabled());
    EXPECT_FALSE(fields().isEnabled());
    EXPECT_FALSE(savedLabel()->isVisible());
    EXPECT_FALSE(session().log.isFiltered());
    EXPECT_EQ(session().log.order(), "call");
    EXPECT_EQ(window->windowTitle(), "Modify QSOs");
}

TEST_F(ModifyFixture, SearchFollowsTheTypedText)
{
    hotKey(Qt::Key_R, [&] { return focus() == dokSearchBox(); });
    EXPECT_TRUE(test::child<QLabel>(*window, "ruzSearchHint")->isVisible());
    EXPECT_FALSE(callSearchBox()->isEnabled());
    QTest::keyClicks(dokSearchBox(), "B");
    EXPECT_TRUE(fields().isEnabled());
    EXPECT_EQ(field("callField")->text(), "DL2XYZ");
    EXPECT_EQ(chooser("bandField")->currentText(), "7");
    EXPECT_EQ(session().bandDataset.tableName(), "LOG7");
    EXPECT_EQ(session().bandDataset.field("num").asInteger(), second);
    EXPECT_EQ(session().modeDataset.tableName(), "LOGCW");
    QTest::keyClicks(dokSearchBox(), "9");  // no RUZ begins with B9
    EXPECT_FALSE(fields().isEnabled());
    dokSearchBox()->clear();
    EXPECT_EQ(session().log.position(), 0);
    EXPECT_FALSE(fields().isEnabled());

    // By callsign, pasted.
    hotKey(Qt::Key_C, [&] { return focus() == callSearchBox(); });
    QApplication::clipboard()->setText("DL1");
    QTest::keyClick(callSearchBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field("ruzField")->text(), "A01");
    EXPECT_EQ(window->shownQso().id, first);
}

TEST_F(ModifyFixture, WholeModificationFromTheKeyboard)
{
    findByCall("DL1");
    retype(field("qthField"), "koeln");
    EXPECT_EQ(field("qthField")->text(), "KOELN");
    QTest::keyClick(focus(), Qt::Key_Return);  // on to the status: the QTH is written
    EXPECT_EQ(focus(), chooser("statusField"));
    EXPECT_TRUE(savedLabel()->isVisible());
    EXPECT_EQ(savedLabel()->text(), "Data have been saved");
    EXPECT_EQ(row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(first)), "KOELN");
    EXPECT_EQ(row("SELECT loc FROM LOG14"), "KOELN");
    EXPECT_EQ(row("SELECT loc FROM LOGSSB"), "KOELN");
    EXPECT_EQ(row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(second)), "BONN");
    EXPECT_EQ(sounds.played, QStringList{"saved.wav"});
    test::fireRunningTimers(*window);  // the notice's time is up
    EXPECT_FALSE(savedLabel()->isVisible());

    // The band, from the keyboard: 7 is a whole band and moves on by itself.
    QTest::keyClick(focus(), Qt::Key_Return);  // the status goes back to the callsign
    EXPECT_EQ(focus(), field("callField"));
    retype(chooser("bandField"), "7");
    EXPECT_EQ(focus(), chooser("modeField"));
    EXPECT_EQ(row(QStringLiteral("SELECT banda, mhz FROM LOG WHERE id = %1").arg(first)), "7 7");
    EXPECT_EQ(row("SELECT count(*), ruz FROM LOG14"), "1 *");
    EXPECT_EQ(row("SELECT count(*) FROM LOG7"), "2");

    // Leaving a field unchanged writes nothing.
    const QString before = row(
        QStringLiteral("SELECT call, ruz, banda, modo, data, loc, conf FROM LOG WHERE id = %1").arg(first));
    savedLabel()->hide();
    tabTo(chooser("statusField"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_FALSE(savedLabel()->isVisible());
    EXPECT_EQ(row(QStringLiteral("SELECT call, ruz, banda, modo, data, loc, conf FROM LOG WHERE id = %1").arg(first)),
              before);

    hotKey(Qt::Key_X, [&] { return !window->isVisible(); });
    StatusViewPanel& panel = *main().statusViewPanel();
    EXPECT_EQ(test::child<QLabel>(panel, "heading")->text(), "RUZ on 7 MHz");
    EXPECT_TRUE(panel.bandButton("7")->isChecked());
    EXPECT_TRUE(session().log.isFiltered());
    EXPECT_EQ(session().log.order(), "ruz");
}

TEST_F(ModifyFixture, RefusedValuesGetTheEntryValueBack)
{
    findByCall("DL1");
    // Only the beginning of a band: refused when the box is left.
    retype(chooser("bandField"), "2");
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts(), QStringList{"The value 2 is not allowed!"});
    EXPECT_EQ(chooser("bandField")->currentText(), "14");
    // A text that begins no item is refused at once.
    retype(chooser("modeField"), "X");
    EXPECT_EQ(dialogs.texts().last(), "The value X is not allowed!");
    EXPECT_EQ(chooser("modeField")->currentText(), "SSB");
    // A RUZ the list does not have.
    retype(field("ruzField"), "ZZ99");
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts().last(), "This RUZ does not exists or typing error");
    EXPECT_EQ(field("ruzField")->text(), "A01");
    // Day and month.
    retype(field("dayField"), "32");
    EXPECT_EQ(dialogs.texts().last(), "Invalid Day!");
    EXPECT_EQ(field("dayField")->text(), "");
    EXPECT_EQ(focus(), field("dayField"));
    QTest::keyClicks(field("dayField"), "x");  // not a digit: dropped
    EXPECT_EQ(field("dayField")->text(), "");
    QTest::keyClicks(field("dayField"), "5");
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(row(QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(first)), "05/03/2009");
    retype(field("monthField"), "13");
    EXPECT_EQ(dialogs.texts().last(), "Invalid Month!");
    EXPECT_EQ(row(QStringLiteral("SELECT ruz, banda, modo FROM LOG WHERE id = %1").arg(first)), "A01 14 SSB");
    EXPECT_EQ(row("SELECT count(*) FROM LOG WHERE banda = '2' OR modo = 'X' OR ruz = 'ZZ99'"), "0");
}

TEST_F(ModifyFixture, StatusIsWrittenAndTheColumnsFollowTheQsos)
{
    logbook.db().exec("UPDATE RUZ SET SSB14 = 'A' WHERE RUZ = 'A01'");
    logbook.db().exec(QStringLiteral("UPDATE LOG SET confby = 2 WHERE id = %1").arg(first));  // the DCL's
    session().ruz.refresh();
    findByCall("DL1");
    retype(chooser("statusField"), "*");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), field("callField"));
    // The hand-typed "A" goes with the DOK's next change: no QSO of it is accredited.
    EXPECT_EQ(row("SELECT T14, SSB14, SSB FROM RUZ WHERE RUZ = 'A01'"), "* * *");
    EXPECT_EQ(row("SELECT conf FROM LOG14"), "*");
    // A letter changed here is set by hand: no change of the confirmations that count decides it again.
    EXPECT_EQ(row(QStringLiteral("SELECT conf, confby FROM LOG WHERE id = %1").arg(first)), "* 18");
}

TEST_F(ModifyFixture, ExitWritesThePendingChange)
{
    findByCall("DL2");
    retype(field("qthField"), "HAMBURG");
    test::child<QPushButton>(*window, "exitButton")->click();  // the focus is still in the QTH
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(second)), "HAMBURG");
    EXPECT_EQ(row("SELECT loc FROM LOG7"), "HAMBURG");
    EXPECT_EQ(test::child<QLabel>(*main().statusViewPanel(), "heading")->text(), "RUZ on 7 MHz");
}

TEST_F(ModifyFixture, AFailedWriteTellsTheUserAndChangesNothing)
{
    findByCall("DL1");
    logbook.db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON RUZ BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    retype(field("qthField"), "KOELN");
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith("The change was not saved.")) << qPrintable(dialogs.texts().last());
    EXPECT_EQ(field("qthField")->text(), "BONN");
    EXPECT_FALSE(savedLabel()->isVisible());
    EXPECT_EQ(row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(first)), "BONN");
    EXPECT_EQ(row("SELECT loc FROM LOG14"), "BONN");
}

TEST_F(ModifyFixture, PickingInTheGridShowsTheClickedQso)
{
    const qint64 third = save("B02", "14", "CW", "DL2XYZ");  // the same callsign again
    hotKey(Qt::Key_C, [&] { return focus() == callSearchBox(); });
    session().log.locate("id", {third});
    const int position = session().log.position();
    ui::DbGrid* grid = test::child<ui::DbGrid>(*window, "qsoGrid");
    const QRect cell = grid->visualRect(grid->datasetModel()->index(position, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(callSearchBox()->text(), "DL2XYZ");
    EXPECT_EQ(window->shownQso().id, third);
    EXPECT_EQ(chooser("bandField")->currentText(), "14");
    EXPECT_EQ(session().bandDataset.tableName(), "LOG14");
    EXPECT_TRUE(fields().isEnabled());
}

TEST_F(ModifyFixture, ModifyCommandOpensTheWindowModally)
{
    window.reset();
    bool seen = false;
    test::whenModal<ModifyWindow>([&](ModifyWindow& modal) {
        seen = true;
        test::child<QPushButton>(modal, "exitButton")->click();
    });
    test::child<QAction>(main(), "modifyItem")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(session().bandDataset.tableName(), "LOG14");  // the band view of the QSO shown
}

TEST_F(ModifyFixture, StoredLettersStayAsTheyAreUnlessTyped)
{
    logbook.db().exec(QStringLiteral("UPDATE LOG SET loc = 'Bonn-Beuel' WHERE id = %1").arg(first));
    session().log.refresh();
    findByCall("DL1");
    EXPECT_EQ(field("qthField")->text(), "Bonn-Beuel");
    QTest::keyClick(focus(), Qt::Key_End);
    QTest::keyClicks(focus(), "x");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(row(QStringLiteral("SELECT call, loc FROM LOG WHERE id = %1").arg(first)), "DL1ABCX Bonn-Beuel");
}

namespace {

// One notch of the mouse wheel over a widget: down steps to the next item.
void wheelNotch(QWidget* widget, int notches = -1)
{
    const QPointF centre = QPointF(widget->rect().center());
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// Message boxes as the user meets them: a window of their own, which takes
// the focus while it is up and hands it back when the user presses Return;
// the window behind becomes active again only afterwards, as under a window
// manager. What they said is kept in the fixture's scripted dialogs.
class RealMessageBoxes : public ui::Dialogs {
public:
    // Takes over as the program's dialogs for its own lifetime; the destructor puts the scripted
    // ones back. The object therefore has to end before the record it refers to.
    explicit RealMessageBoxes(test::ScriptedDialogs& record) : m_record(record) { ui::Dialogs::setInstance(this); }
    ~RealMessageBoxes() override { ui::Dialogs::setInstance(&m_record); }

    ui::Answer ask(ui::MessageKind kind, const QString& text, ui::Buttons buttons, QWidget* parent,
                   std::optional<ui::Answer> byDefault) override
    {
        m_record.ask(kind, text, buttons, parent, byDefault);
        test::whenModal<QMessageBox>([](QMessageBox& box) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            QTest::keyClick(&box, Qt::Key_Return);
        });
        const ui::Answer answer = ui::MessageBoxDialogs().ask(kind, text, buttons, parent, byDefault);
        // The window manager's part, once the box is gone: the window behind is active again.
        QTimer::singleShot(0, [behind = QPointer<QWidget>(parent ? parent->window() : nullptr)] {
            if (behind)
                QApplication::setActiveWindow(behind);
        });
        return answer;
    }
    QString chooseFile(ui::FileChoice choice, const QString& caption, const QString& suggested, const QString& filter,
                       QWidget* parent) override
    {
        return m_record.chooseFile(choice, caption, suggested, filter, parent);
    }

private:
    test::ScriptedDialogs& m_record;
};

}  // namespace

TEST_F(ModifyFixture, ArrowKeysAndTheWheelStepTheBandAndModeAndTheLeaveWrites)
{
    findByCall("DL1");  // A01 14 SSB
    const QString stored = QStringLiteral("SELECT banda, modo FROM LOG WHERE id = %1").arg(first);

    // The wheel over a box the user is not in does nothing.
    for (QWidget* box : {static_cast<QWidget*>(chooser("bandField")), static_cast<QWidget*>(chooser("modeField"))})
        wheelNotch(box);
    EXPECT_EQ(chooser("bandField")->currentText(), "14");
    EXPECT_EQ(chooser("modeField")->currentText(), "SSB");
    EXPECT_EQ(focus(), field("callField"));

    // Arrow keys step through the bands; the user stays, nothing is written until the box is left.
    tabTo(chooser("bandField"));
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_EQ(chooser("bandField")->currentText(), "18");
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_EQ(chooser("bandField")->currentText(), "21");
    wheelNotch(chooser("bandField"));  // the wheel over the box the user is in steps too
    EXPECT_EQ(chooser("bandField")->currentText(), "24");
    wheelNotch(chooser("bandField"), 1);
    EXPECT_EQ(chooser("bandField")->currentText(), "21");
    EXPECT_EQ(focus(), chooser("bandField"));
    EXPECT_FALSE(savedLabel()->isVisible());
    EXPECT_EQ(row(stored), "14 SSB");
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), chooser("modeField"));
    EXPECT_TRUE(savedLabel()->isVisible());
    EXPECT_EQ(row(stored), "21 SSB");
    EXPECT_EQ(row("SELECT count(*), ruz FROM LOG14"), "1 *");
    EXPECT_EQ(row("SELECT ruz, num FROM LOG21"), QStringLiteral("A01 %1").arg(first));

    // The mode the same way; Return leaves it.
    savedLabel()->hide();
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_EQ(chooser("modeField")->currentText(), "CW");
    EXPECT_EQ(focus(), chooser("modeField"));
    EXPECT_FALSE(savedLabel()->isVisible());
    EXPECT_EQ(row(stored), "21 SSB");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), field("dayField"));
    EXPECT_EQ(row(stored), "21 CW");
    EXPECT_EQ(row("SELECT ruz FROM LOGCW WHERE num = " + QString::number(first)), "A01");

    // A pick from the open list is a choice: on to the next field, and written.
    savedLabel()->hide();
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QTest::keyClick(focus(), Qt::Key_Backtab);
    ASSERT_EQ(focus(), chooser("bandField"));
    QTest::keyClick(chooser("bandField"), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(chooser("bandField")->view()->isVisible());
    QTest::keyClick(chooser("bandField")->view(), Qt::Key_Down);
    QTest::keyClick(chooser("bandField")->view(), Qt::Key_Return);
    EXPECT_EQ(chooser("bandField")->currentText(), "24");
    EXPECT_EQ(focus(), chooser("modeField"));
    EXPECT_EQ(row(stored), "24 CW");
}

// A QSO of a special DOK moved to a date outside its periods is saved and
// counts; the window says it was not valid then.
TEST_F(ModifyFixture, ADateOutsideTheSpecialDoksPeriodsIsToldAfterSaving)
{
    ASSERT_TRUE(addDok(session().database(), "01ALT", true, "OV-Feierlichkeit").isEmpty());
    session().database().exec("INSERT INTO PERIODS (RUZ, CALL, VALIDFROM, VALIDTO) VALUES ('01ALT', 'DK0AI', "
                              "'2004-05-16', '2004-06-15')");
    session().ruz.refresh();
    const qint64 id = save("01ALT", "14", "SSB", "DK0AI");  // 05/03/2009
    findByCall("DK0AI");
    retype(field("dayField"), "01");
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), "06");
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), "2004");  // within the period: nothing told
    EXPECT_EQ(row(QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(id)), "01/06/2004");
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    retype(field("dayField"), "01");
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), "07");
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), "2004");
    EXPECT_EQ(row(QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(id)), "01/07/2004");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("01ALT was valid 16.05.2004–15.06.2004.\nThe QSO was saved "
                                                       "and counts all the same."));
    EXPECT_EQ(row("SELECT SSB14, CONF FROM RUZ WHERE RUZ = '01ALT'"), "C C");
}

TEST_F(ModifyFixture, ADateIsWrittenOnlyWhenItIsAQsoDate)
{
    const FixedQsoToday today(QDate(2021, 3, 8));
    findByCall("DL1");  // 05/03/2009
    const QString stored = QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(first);
    struct Case {
        const char *day, *month, *year;  // typed; a box left empty keeps what it has
        const char* refusal;  // nullptr: written
        const char* written;
    };
    const Case cases[] = {
        {"31", "04", "2009", "31/04/2009 is not a date: April has 30 days.", nullptr},
        {"29", "02", "2009", "29/02/2009 is not a date: February 2009 has 28 days.", nullptr},
        {"29", "02", "2008", nullptr, "29/02/2008"},
        {"31", "12", "1929", "31/12/1929 is too early: the logbook takes QSOs from 1930 on.", nullptr},
        {"01", "01", "1930", nullptr, "01/01/1930"},
        {"08", "03", "21", "08/03/21 is not a date: the year needs four digits.", nullptr},
        {"10", "03", "2021", "10/03/2021 is more than a day ahead: today is 08/03/2021.", nullptr},
        {"09", "03", "2021", nullptr, "09/03/2021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.day, c.month, c.year).toStdString());
        const QString before = row(stored);
        const qsizetype shown = dialogs.shown.size();
        // Typed from the day on: complete boxes move on by themselves, within the date nothing is written.
        while (focus() == field("monthField")
               || focus() == field("yearField"))  // after a refusal: back within the date
            QTest::keyClick(focus(), Qt::Key_Backtab);
        retype(field("dayField"), c.day);
        EXPECT_EQ(focus(), field("monthField"));
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), c.month);
        EXPECT_EQ(focus(), field("yearField"));
        EXPECT_EQ(row(stored), before);
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), c.year);
        if (QString(c.year).size() < 4)
            QTest::keyClick(focus(), Qt::Key_Tab);
        if (c.refusal) {
            ASSERT_EQ(dialogs.shown.size(), shown + 1);
            EXPECT_EQ(dialogs.texts().last(), c.refusal);
            EXPECT_EQ(focus(), field("yearField"));
            EXPECT_EQ(field("dayField")->text() + "/" + field("monthField")->text() + "/" + field("yearField")->text(),
                      QStringLiteral("%1/%2/%3").arg(c.day, c.month, c.year));
            EXPECT_EQ(row(stored), before);
        } else {
            EXPECT_EQ(dialogs.shown.size(), shown);
            EXPECT_EQ(focus(), field("qthField"));
            EXPECT_EQ(row(stored), c.written);
            EXPECT_EQ(row(QStringLiteral("SELECT data FROM LOG14 WHERE num = %1").arg(first)), c.written);
        }
    }
}

TEST_F(ModifyFixture, APastedYearIsCheckedAsATypedOne)
{
    findByCall("DL1");
    tabTo(field("yearField"));
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText("09");
    QTest::keyClick(focus(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(dialogs.texts().last(), "05/03/09 is not a date: the year needs four digits.");
    EXPECT_EQ(focus(), field("yearField"));
    EXPECT_EQ(field("yearField")->text(), "09");
    QApplication::clipboard()->setText("2010");
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focus(), Qt::Key_V, Qt::ControlModifier);  // four digits: on to the QTH, and written
    EXPECT_EQ(focus(), field("qthField"));
    EXPECT_EQ(row(QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(first)), "05/03/2010");
}

TEST_F(ModifyFixture, ExitWithAnInvalidDateKeepsTheWindowAndTheDate)
{
    findByCall("DL2");  // 05/03/2009
    retype(field("dayField"), "31");
    QTest::keyClicks(focus(), "06");  // June has 30 days
    ASSERT_EQ(focus(), field("yearField"));
    hotKey(Qt::Key_X, [&] { return !dialogs.shown.isEmpty(); });
    EXPECT_EQ(dialogs.texts().last(), "31/06/2009 is not a date: June has 30 days.");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(focus(), field("yearField"));
    EXPECT_EQ(field("dayField")->text() + field("monthField")->text() + field("yearField")->text(), "31062009");
    EXPECT_EQ(row(QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(second)), "05/03/2009");

    // Mended, Exit writes it and closes.
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QTest::keyClick(focus(), Qt::Key_Backtab);
    ASSERT_EQ(focus(), field("dayField"));
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), "30");
    hotKey(Qt::Key_X, [&] { return !window->isVisible(); });
    EXPECT_EQ(row(QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(second)), "30/06/2009");
}

TEST_F(ModifyFixture, DateChecksStillFireWhenAMessageBoxHandsTheFocusBack)
{
    const RealMessageBoxes boxes(dialogs);
    findByCall("DL1");
    // A day emptied and the date left: refused, and the focus comes back from the box into the date.
    tabTo(field("dayField"));
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focus(), Qt::Key_Backspace);
    for (int i = 0; i < 3; ++i)  // to the month, the year, and out of the date: refused, back to the year
        QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(dialogs.texts().last(), "You need to write a valid Date");
    EXPECT_EQ(focus(), field("yearField"));
    // The checks still fire.
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QTest::keyClick(focus(), Qt::Key_Backtab);
    ASSERT_EQ(focus(), field("dayField"));
    QTest::keyClicks(focus(), "32");
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(dialogs.texts().last(), "Invalid Day!");
    EXPECT_EQ(field("dayField")->text(), "");
    EXPECT_EQ(focus(), field("dayField"));
    QTest::keyClicks(focus(), "30");
    EXPECT_EQ(focus(), field("monthField"));
    QTest::keyClicks(focus(), "13");
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(dialogs.texts().last(), "Invalid Month!");
    EXPECT_EQ(focus(), field("monthField"));
    QTest::keyClicks(focus(), "02");
    EXPECT_EQ(focus(), field("yearField"));
    QTest::keyClick(focus(), Qt::Key_Return);  // 30 February: refused again
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(dialogs.texts().last(), "30/02/2009 is not a date: February 2009 has 28 days.");
    EXPECT_EQ(focus(), field("yearField"));
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), "01");
    EXPECT_EQ(focus(), field("yearField"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), field("qthField"));
    EXPECT_EQ(row(QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(first)), "30/01/2009");
}

TEST_F(ModifyFixture, TheFieldsShowTheHighlightedRowAlsoWhileTheyCannotBeEdited)
{
    auto shownMatchesHighlighted = [&] {
        const int highlighted = test::child<ui::DbGrid>(*window, "qsoGrid")->currentIndex().row();
        const QString call =
            test::child<ui::DbGrid>(*window, "qsoGrid")->model()->index(highlighted, 1).data().toString();
        return highlighted >= 0 && field("callField")->text() == call
               && window->shownQso().id == session().log.currentId();
    };
    // Shown: the grid ordered by call stands on its first row, and so do the fields.
    EXPECT_FALSE(fields().isEnabled());
    EXPECT_TRUE(shownMatchesHighlighted());
    EXPECT_EQ(field("callField")->text(), "DL1ABC");

    // A QSO found, then a text nothing begins with: the grid stays on the QSO, the fields with it.
    hotKey(Qt::Key_C, [&] { return focus() == callSearchBox(); });
    QTest::keyClicks(callSearchBox(), "DL2");
    EXPECT_TRUE(fields().isEnabled());
    EXPECT_EQ(field("callField")->text(), "DL2XYZ");
    QTest::keyClicks(callSearchBox(), "Q");
    EXPECT_FALSE(fields().isEnabled());
    EXPECT_TRUE(shownMatchesHighlighted());
    // The text deleted: the grid goes back to its first row, the fields too.
    QTest::keyClick(callSearchBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(callSearchBox(), Qt::Key_Backspace);
    EXPECT_FALSE(fields().isEnabled());
    EXPECT_EQ(field("callField")->text(), "DL1ABC");
    EXPECT_TRUE(shownMatchesHighlighted());
    // Another search kind, after a QSO was shown: the first row again.
    QTest::keyClicks(callSearchBox(), "DL2");
    hotKey(Qt::Key_R, [&] { return focus() == dokSearchBox(); });
    EXPECT_FALSE(fields().isEnabled());
    EXPECT_TRUE(shownMatchesHighlighted());
    EXPECT_EQ(field("ruzField")->text(), "A01");
}

TEST_F(ModifyFixture, TheBandAndTheDateBoxesTakeDigitsOnly)
{
    findByCall("DL1");  // 14 MHz, 05/03/2009
    auto text = [](QWidget* box) {
        if (auto* chooser = qobject_cast<QComboBox*>(box))
            return chooser->currentText();
        return static_cast<QLineEdit*>(box)->text();
    };
    for (QWidget* box : std::initializer_list<QWidget*>{chooser("bandField"), field("dayField"), field("monthField"),
                                                        field("yearField")}) {
        SCOPED_TRACE(qPrintable(box->objectName()));
        tabTo(box);
        const QString before = text(box);
        QTest::keyClick(focus(), Qt::Key_End);
        QTest::keyClicks(focus(), "x.");  // swallowed: no "14x" for the band to refuse
        EXPECT_EQ(text(box), before);
        EXPECT_EQ(focus(), box);
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_EQ(row(QStringLiteral("SELECT banda, data FROM LOG WHERE id = %1").arg(first)), "14 05/03/2009");
}

TEST_F(ModifyFixture, PastedTextIsWrittenWithoutItsOuterBlanks)
{
    findByCall("DL1");
    for (const auto& [field, text] : {std::pair<QLineEdit*, const char*>{field("callField"), " dl7pst/p "},
                                      std::pair<QLineEdit*, const char*>{field("qthField"), "  bad harzburg  "}}) {
        tabTo(field);
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(focus(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(focus(), Qt::Key_Return);  // on to the next field: the change is written
    }
    EXPECT_EQ(row(QStringLiteral("SELECT '[' || call || '][' || loc || ']' FROM LOG WHERE id = %1").arg(first)),
              "[DL7PST/P][BAD HARZBURG]");
    EXPECT_EQ(row("SELECT '[' || call || '][' || loc || ']' FROM LOG14 WHERE ruz = 'A01'"), "[DL7PST/P][BAD HARZBURG]");
    EXPECT_EQ(field("callField")->text(), "DL7PST/P");  // shown as stored
}

// A QSO moved to a band-only mode from the keyboard: FT8 is offered and moves
// on when whole; any mode LOG keeps may be typed. The QSO then counts for its
// band only: the SSB columns and table let the DOK go, the band keeps it.
TEST_F(ModifyFixture, AQsoMovedToFt8CountsForItsBandOnly)
{
    findByCall("DL1");
    retype(chooser("modeField"), "ft8");
    EXPECT_EQ(focus(), field("dayField"));  // a whole mode moves on, and is written
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_EQ(row(QStringLiteral("SELECT modo FROM LOG WHERE id = %1").arg(first)), "FT8");
    EXPECT_EQ(row("SELECT T14, SSB14, SSB, CONF FROM RUZ WHERE RUZ = 'A01'"), "C * * C");
    EXPECT_EQ(row("SELECT call, modo FROM LOG14"), "DL1ABC FT8");
    EXPECT_EQ(row("SELECT ruz FROM LOGSSB"), "*");  // its only row became the placeholder

    retype(chooser("modeField"), "olivia 8/250");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_EQ(row(QStringLiteral("SELECT modo FROM LOG WHERE id = %1").arg(first)), "OLIVIA 8/250");
    EXPECT_EQ(row("SELECT call, modo FROM LOG14"), "DL1ABC OLIVIA 8/250");
}

// A call changed to one worked outside Germany is asked about before it is
// written: Cancel puts the call back, Yes writes it.
TEST_F(ModifyFixture, ACallWorkedOutsideGermanyIsAskedAboutBeforeItIsWritten)
{
    const qint64 id = save("A01", "14", "SSB", "DL1AA");
    findByCall("DL1AA");
    const QString stored = QStringLiteral("SELECT call FROM LOG WHERE id = %1").arg(id);
    retype(field("callField"), "dl1aa/mm");
    dialogs.answer(ui::Answer::Cancel);
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "DL1AA/MM: worked outside Germany: /MM.\nA DOK counts only for a station in "
                                     "Germany. Save the QSO all the same?");
    EXPECT_EQ(row(stored), "DL1AA");
    EXPECT_EQ(field("callField")->text(), "DL1AA");
    retype(field("callField"), "dl1aa/mm");
    dialogs.answer(ui::Answer::Yes);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(row(stored), "DL1AA/MM");
}
