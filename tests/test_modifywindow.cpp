#include "kit/chooser.h"
#include "kit/dbgrid.h"
#include "mainwindow/mainwindow.h"
#include "qsostore.h"
#include "program/splashwindow.h"
#include "programfixture.h"
#include "recordingplayer.h"
#include "views/modifywindow.h"
#include "views/statusviewpanel.h"

#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

class ModifyFixture : public ProgramFixture {
protected:
    test::RecordingPlayer sounds;
    qint64 first = 0;   // A01 14 SSB DL1ABC
    qint64 second = 0;  // B02 7 CW DL2XYZ
    std::unique_ptr<ModifyWindow> window;

    void SetUp() override
    {
        startAtTheMainWindow();
        first = save("A01", "14", "SSB", "DL1ABC");
        second = save("B02", "7", "CW", "DL2XYZ");
        main().management.item->trigger();
        ASSERT_TRUE(main().statusViewPanel()->isVisible());
        window = std::make_unique<ModifyWindow>(*program, &main());
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        ProgramFixture::TearDown();
    }

    MainWindow& main() { return program->mainWindow(); }
    QWidget* focus() { return QApplication::focusWidget(); }
    QString row(const QString& sql) { return logbook.firstRow(sql); }

    qint64 save(const QString& ruz, const QString& band, const QString& mode, const QString& call)
    {
        QsoStore store(dm().database());
        const QsoInput qso{call, ruz, band, mode, "05", "03", "2009", "BONN"};
        const qint64 id = store.saveNew(qso);
        dm().showSaved(qso);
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
        hotKey(Qt::Key_C, [&] { return focus() == window->Edicall; });
        QTest::keyClicks(window->Edicall, call);
        ASSERT_TRUE(window->Panel6->isEnabled());
        QTest::keyClick(window->Edicall, Qt::Key_Return);
        ASSERT_EQ(focus(), window->call);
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
    EXPECT_FALSE(window->Edicall->isEnabled());
    EXPECT_FALSE(window->Edidok->isEnabled());
    EXPECT_FALSE(window->DBGBand->isEnabled());
    EXPECT_FALSE(window->Panel6->isEnabled());
    EXPECT_FALSE(window->Labsaved->isVisible());
    EXPECT_FALSE(dm().log.isFiltered());
    EXPECT_EQ(dm().log.order(), "call");
    EXPECT_EQ(window->windowTitle(), "Modify QSOs");
}

TEST_F(ModifyFixture, SearchFollowsTheTypedText)
{
    hotKey(Qt::Key_R, [&] { return focus() == window->Edidok; });
    EXPECT_TRUE(window->Labdok->isVisible());
    EXPECT_FALSE(window->Edicall->isEnabled());
    QTest::keyClicks(window->Edidok, "B");
    EXPECT_TRUE(window->Panel6->isEnabled());
    EXPECT_EQ(window->call->text(), "DL2XYZ");
    EXPECT_EQ(window->mhz->currentText(), "7");
    EXPECT_EQ(dm().logbanda.tableName(), "LOG7");
    EXPECT_EQ(dm().logbanda.field("num").asInteger(), second);
    EXPECT_EQ(dm().logmodo.tableName(), "LOGCW");
    QTest::keyClicks(window->Edidok, "9");  // no RUZ begins with B9
    EXPECT_FALSE(window->Panel6->isEnabled());
    window->Edidok->clear();
    EXPECT_EQ(dm().log.position(), 0);
    EXPECT_FALSE(window->Panel6->isEnabled());

    // By callsign, pasted.
    hotKey(Qt::Key_C, [&] { return focus() == window->Edicall; });
    QApplication::clipboard()->setText("DL1");
    QTest::keyClick(window->Edicall, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->ruz->text(), "A01");
    EXPECT_EQ(window->shownQso().id, first);
}

TEST_F(ModifyFixture, WholeModificationFromTheKeyboard)
{
    findByCall("DL1");
    retype(window->loc, "koeln");
    EXPECT_EQ(window->loc->text(), "KOELN");
    QTest::keyClick(focus(), Qt::Key_Return);  // on to the status: the QTH is written
    EXPECT_EQ(focus(), window->status);
    EXPECT_TRUE(window->Labsaved->isVisible());
    EXPECT_EQ(window->Labsaved->text(), "Data have been saved");
    EXPECT_EQ(row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(first)), "KOELN");
    EXPECT_EQ(row("SELECT loc FROM LOG14"), "KOELN");
    EXPECT_EQ(row("SELECT loc FROM LOGSSB"), "KOELN");
    EXPECT_EQ(row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(second)), "BONN");
    EXPECT_EQ(sounds.played, QStringList{"saved.wav"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Labsaved->isVisible(); }, 3000));

    // The band, from the keyboard: 7 is a whole band and moves on by itself.
    QTest::keyClick(focus(), Qt::Key_Return);  // the status goes back to the callsign
    EXPECT_EQ(focus(), window->call);
    retype(window->mhz, "7");
    EXPECT_EQ(focus(), window->modo);
    EXPECT_EQ(row(QStringLiteral("SELECT banda, mhz FROM LOG WHERE id = %1").arg(first)), "7 7");
    EXPECT_EQ(row("SELECT count(*), ruz FROM LOG14"), "1 *");
    EXPECT_EQ(row("SELECT count(*) FROM LOG7"), "2");

    // Leaving a field unchanged writes nothing.
    const QString before = row(QStringLiteral("SELECT call, ruz, banda, modo, data, loc, conf FROM LOG WHERE id = %1").arg(first));
    window->Labsaved->hide();
    tabTo(window->status);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_FALSE(window->Labsaved->isVisible());
    EXPECT_EQ(row(QStringLiteral("SELECT call, ruz, banda, modo, data, loc, conf FROM LOG WHERE id = %1").arg(first)), before);

    hotKey(Qt::Key_X, [&] { return !window->isVisible(); });
    StatusViewPanel& panel = *main().statusViewPanel();
    EXPECT_EQ(panel.Label2->text(), "RUZ on 7 MHz");
    EXPECT_TRUE(panel.bandButton("7")->isChecked());
    EXPECT_TRUE(dm().log.isFiltered());
    EXPECT_EQ(dm().log.order(), "ruz");
}

TEST_F(ModifyFixture, RefusedValuesGetTheEntryValueBack)
{
    findByCall("DL1");
    // Only the beginning of a band: refused when the box is left.
    retype(window->mhz, "2");
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts(), QStringList{"The value 2 is not allowed!"});
    EXPECT_EQ(window->mhz->currentText(), "14");
    // A text that begins no item is refused at once.
    retype(window->modo, "X");
    EXPECT_EQ(dialogs.texts().last(), "The value X is not allowed!");
    EXPECT_EQ(window->modo->currentText(), "SSB");
    // A RUZ the list does not have.
    retype(window->ruz, "ZZ99");
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts().last(), "This RUZ does not exists or typing error");
    EXPECT_EQ(window->ruz->text(), "A01");
    // Day and month.
    retype(window->Ged, "32");
    EXPECT_EQ(dialogs.texts().last(), "Invalid Day!");
    EXPECT_EQ(window->Ged->text(), "");
    EXPECT_EQ(focus(), window->Ged);
    QTest::keyClicks(window->Ged, "x");  // not a digit: dropped
    EXPECT_EQ(window->Ged->text(), "");
    QTest::keyClicks(window->Ged, "5");
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(row(QStringLiteral("SELECT data FROM LOG WHERE id = %1").arg(first)), "05/03/2009");
    retype(window->Med, "13");
    EXPECT_EQ(dialogs.texts().last(), "Invalid Month!");
    EXPECT_EQ(row(QStringLiteral("SELECT ruz, banda, modo FROM LOG WHERE id = %1").arg(first)), "A01 14 SSB");
    EXPECT_EQ(row("SELECT count(*) FROM LOG WHERE banda = '2' OR modo = 'X' OR ruz = 'ZZ99'"), "0");
}

TEST_F(ModifyFixture, StatusIsWrittenAndTheColumnsFollowTheQsos)
{
    logbook.db().exec("UPDATE RUZ SET SSB14 = 'A' WHERE RUZ = 'A01'");
    dm().ruz.refresh();
    findByCall("DL1");
    retype(window->status, "*");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), window->call);
    // The hand-typed "A" goes with the DOK's next change: no QSO of it is accredited.
    EXPECT_EQ(row("SELECT T14, SSB14, SSB FROM RUZ WHERE RUZ = 'A01'"), "* * *");
    EXPECT_EQ(row("SELECT conf FROM LOG14"), "*");
}

TEST_F(ModifyFixture, ExitWritesThePendingChange)
{
    findByCall("DL2");
    retype(window->loc, "HAMBURG");
    window->SpeedButton1->click();  // the focus is still in the QTH
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(second)), "HAMBURG");
    EXPECT_EQ(row("SELECT loc FROM LOG7"), "HAMBURG");
    EXPECT_EQ(main().statusViewPanel()->Label2->text(), "RUZ on 7 MHz");
}

TEST_F(ModifyFixture, AFailedWriteTellsTheUserAndChangesNothing)
{
    findByCall("DL1");
    logbook.db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON RUZ BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    retype(window->loc, "KOELN");
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith("The change was not saved.")) << qPrintable(dialogs.texts().last());
    EXPECT_EQ(window->loc->text(), "BONN");
    EXPECT_FALSE(window->Labsaved->isVisible());
    EXPECT_EQ(row(QStringLiteral("SELECT loc FROM LOG WHERE id = %1").arg(first)), "BONN");
    EXPECT_EQ(row("SELECT loc FROM LOG14"), "BONN");
}

TEST_F(ModifyFixture, PickingInTheGridShowsTheClickedQso)
{
    const qint64 third = save("B02", "14", "CW", "DL2XYZ");  // the same callsign again
    hotKey(Qt::Key_C, [&] { return focus() == window->Edicall; });
    dm().log.locate("id", {third});
    const int position = dm().log.position();
    ui::DbGrid* grid = window->DBGBand;
    const QRect cell = grid->visualRect(grid->datasetModel()->index(position, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(window->Edicall->text(), "DL2XYZ");
    EXPECT_EQ(window->shownQso().id, third);
    EXPECT_EQ(window->mhz->currentText(), "14");
    EXPECT_EQ(dm().logbanda.tableName(), "LOG14");
    EXPECT_TRUE(window->Panel6->isEnabled());
}

TEST_F(ModifyFixture, ModifyCommandOpensTheWindowModally)
{
    window.reset();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* modal = qobject_cast<ModifyWindow*>(QApplication::activeModalWidget());
        seen = modal != nullptr;
        if (modal)
            modal->SpeedButton1->click();
        else if (QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    main().modify.item->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(dm().logbanda.tableName(), "LOG14");  // the band view of the QSO shown
}

TEST_F(ModifyFixture, StoredLettersStayAsTheyAreUnlessTyped)
{
    logbook.db().exec(QStringLiteral("UPDATE LOG SET loc = 'Bonn-Beuel' WHERE id = %1").arg(first));
    dm().log.refresh();
    findByCall("DL1");
    EXPECT_EQ(window->loc->text(), "Bonn-Beuel");
    QTest::keyClick(focus(), Qt::Key_End);
    QTest::keyClicks(focus(), "x");
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(row(QStringLiteral("SELECT call, loc FROM LOG WHERE id = %1").arg(first)), "DL1ABCX Bonn-Beuel");
}
