/*
 * Exercises the building blocks of the user interface on real widgets, with a test logbook and
 * with recorders for dialogs and sounds. The grid and edit tests share a fixture in which a data
 * source joins one dataset to the widgets: a move or an edit on either side has to show on the
 * other. Message boxes and long work block their caller, so those tests plant a callback
 * beforehand, which looks at the window and acts on it from inside its event loop. The sound
 * folders are program-wide state, which the test that sets them also has to reset.
 */
#include "kit/boundcontrols.h"
#include "kit/datasetmodel.h"
#include "kit/errorreport.h"
#include "kit/longwork.h"
#include "kit/dbgrid.h"
#include "kit/links.h"
#include "kit/memoryload.h"
#include "kit/flatbutton.h"
#include "kit/uppercase.h"
#include "kit/sounds.h"
#include "recordingplayer.h"
#include "scripteddialogs.h"
#include "testlogbook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::TestLogbook;

namespace {

// Members are destroyed in reverse order, so the source goes before the dataset it refers to, and
// the dataset before the logbook it reads. Keep that order when adding one.
struct KitFixture : ::testing::Test {
    test::ScriptedDialogs dialogs;
    TestLogbook logbook;
    db::TableDataset doks{"RUZ"};
    ui::DataSource source{"ruzSource", doks};

    void SetUp() override
    {
        doks.setDatabase(&logbook.db());
        // With filtering on from the start, a test needs just setFilterText to narrow the rows.
        // The order by SPEC and then RUZ decides which row next() reaches.
        doks.setFiltered(true);
        doks.setOrder("SPEC;RUZ");
        doks.open();
    }
};

}  // namespace

TEST_F(KitFixture, GridsOnOneDatasetFollowTheSameCurrentRow)
{
    ui::DbGrid first, second;
    first.bind(source, {{"RUZ", "RUZ", 85}, {"DESCR", "NAME", 247}});
    // Bound without a column list, this grid shows the dataset's fields by itself, hence the 83
    // columns below.
    second.bind(source);
    // The grid shows what the dataset has read and asks for the rest as it scrolls.
    EXPECT_EQ(first.model()->rowCount(), doks.loadBatch());
    ASSERT_TRUE(first.model()->canFetchMore({}));
    // One fetch through the first grid also raises the row count of the second, because the rows
    // read belong to the shared dataset and not to a model.
    first.model()->fetchMore({});
    EXPECT_EQ(first.model()->rowCount(), 1192);
    EXPECT_EQ(second.model()->rowCount(), 1192);
    EXPECT_FALSE(second.model()->canFetchMore({}));
    EXPECT_EQ(first.model()->headerData(1, Qt::Horizontal).toString(), "NAME");
    EXPECT_EQ(first.columnWidth(0), 85);
    EXPECT_EQ(second.model()->columnCount(), 83);

    // Here a grid moves the dataset, which moves the other grid; locate below goes the opposite
    // way, from the dataset to both grids.
    first.setCurrentIndex(first.model()->index(5, 0));
    EXPECT_EQ(doks.position(), 5);
    EXPECT_EQ(second.currentIndex().row(), 5);

    ASSERT_TRUE(doks.locate("RUZ", {"B02"}));
    EXPECT_EQ(first.model()->data(first.currentIndex()).toString(), "B02");
    EXPECT_EQ(second.currentIndex().row(), doks.position());

    // A filter changes what both show, and the current row with it.
    doks.setFilterText("RUZ='C03'");
    EXPECT_EQ(first.model()->rowCount(), 1);
    EXPECT_EQ(second.currentIndex().row(), 0);
}

TEST_F(KitFixture, AGridPutOnAnotherDatasetLeavesTheFirstBehindEntirely)
{
    db::TableDataset countries{"DXCC"};
    countries.setDatabase(&logbook.db());
    countries.open();
    ui::DataSource countrySource{"dxccSource", countries};
    ui::DbGrid grid;
    grid.bind(source, {{"RUZ", "RUZ", 85}});
    // A QPointer turns null once its object is deleted, which makes it possible to ask later
    // whether the grid really dropped its first model and selection model.
    const QPointer<QAbstractItemModel> firstModel = grid.model();
    const QPointer<QItemSelectionModel> firstSelection = grid.selectionModel();
    ASSERT_TRUE(doks.locate("RUZ", {"B02"}));
    const int ruzRow = doks.position();

    // Going back and forth several times would pile up models if bind left the old one behind; the
    // counts of 1 below rule that out.
    grid.bind(countrySource);
    grid.bind(source, {{"RUZ", "RUZ", 85}});
    grid.bind(countrySource);
    // What the grid showed before is gone with it: one model, one selection model.
    EXPECT_TRUE(firstModel.isNull());
    EXPECT_TRUE(firstSelection.isNull());
    EXPECT_EQ(grid.findChildren<ui::DatasetModel*>().size(), 1);
    EXPECT_EQ(grid.findChildren<QItemSelectionModel*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(grid.model(), grid.selectionModel()->model());
    EXPECT_EQ(doks.position(), ruzRow);  // putting the grid elsewhere moved no dataset

    // The grid follows and moves the dataset it shows now, and no other.
    grid.setCurrentIndex(grid.model()->index(3, 0));
    EXPECT_EQ(countries.position(), 3);
    EXPECT_EQ(doks.position(), ruzRow);
    // This moves doks to its first row. If the grid still listened to it, the grid's row would
    // jump from 3 to 0.
    doks.first();
    EXPECT_EQ(grid.currentIndex().row(), 3);
    countries.moveTo(5);
    EXPECT_EQ(grid.currentIndex().row(), 5);
}

TEST_F(KitFixture, EditableGridWritesTheCellsRowAndRefusesBadValues)
{
    ui::DbGrid grid;
    grid.bind(source, {{"RUZ", "RUZ", 0}, {"T14", "14", 0}});
    grid.datasetModel()->setEditable(true);
    ASSERT_TRUE(doks.locate("RUZ", {"A05"}));
    // The model's row is the dataset's position, so the index is taken after locate. Column 1 is
    // T14, the second of the two bound columns.
    const QModelIndex cell = grid.model()->index(doks.position(), 1);
    // setData writes straight to the logbook: the SQL count below finds the value although the
    // test does not call post().
    EXPECT_TRUE(grid.model()->setData(cell, "C"));
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'A05' AND T14 = 'C'"), 1);
    // T14 holds one character, so CC is refused: setData returns false, one dialog gives the
    // reason, and the dataset is back in Browse instead of stuck in an edit.
    EXPECT_FALSE(grid.model()->setData(cell, "CC"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains("RUZ.T14 takes at most 1 character; \"CC\" has 2."));
    EXPECT_EQ(doks.state(), db::TableDataset::State::Browse);
}

TEST_F(KitFixture, BoundEditShowsTheCurrentRowAndWritesUpperCaseAsTyped)
{
    ui::DbEdit edit;
    edit.setUpperCase(true);
    edit.bind(source, "DESCR");
    EXPECT_EQ(edit.maxLength(), 30);
    ASSERT_TRUE(doks.locate("RUZ", {"A02"}));
    EXPECT_EQ(edit.text(), "Bruchsal");
    edit.clear();
    QTest::keyClicks(&edit, "new name");
    EXPECT_EQ(edit.text(), "NEW NAME");
    EXPECT_EQ(doks.state(), db::TableDataset::State::Edit);
    doks.post();
    EXPECT_EQ(logbook.countRows("SELECT count(*) FROM RUZ WHERE RUZ = 'A02' AND DESCR = 'NEW NAME'"), 1);
    doks.next();
    EXPECT_EQ(edit.text(), doks.field("DESCR").asText());

    ui::DbLabel label;
    label.bind(source, "RUZ");
    EXPECT_EQ(label.text(), "A03");
}

TEST(UpperCase, LettersThatGrowAsCapitalsLeaveTheCursorAfterWhatWasTyped)
{
    struct Case {
        QString before;  // the text, with | where the cursor is
        QString typed;
        int maxLength;
        QString after;
    };
    // ß becomes SS, so one key can add two characters: stra|e has the cursor at 4, and typing ß
    // gives STRASSE with the cursor at 6. With a limit of 2, A plus SS would need 3 characters;
    // with a limit of 5, ABC plus SS needs exactly 5.
    const Case cases[] = {
        {"stra|e", "ß", 30, "STRASS|E"},   {"|", "ß", 30, "SS|"},
        {"gie|en", "ßx", 30, "GIESSX|EN"}, {"a|", "ß", 2, "Aß|"},  // "ASS" would not fit: the letter stays
        {"abc|", "ß", 5, "ABCSS|"},  // just fits
        {"|road", "ǰ", 30, "J̌|ROAD"},  // a capital of two characters from another script
    };
    for (const Case& c : cases) {
        // The same cases run through both ways to capitals, the validator and the handler on
        // textEdited, and have to give the same text and cursor.
        for (const bool validated : {true, false}) {
            QLineEdit edit;
            edit.setMaxLength(c.maxLength);
            if (validated)
                edit.setValidator(new ui::UpperCaseValidator(&edit));
            else
                QObject::connect(&edit, &QLineEdit::textEdited, &edit,
                                 [&edit](const QString& typed) { ui::upperCaseTyped(edit, typed); });
            const int cursor = int(c.before.indexOf('|'));
            edit.setText(QString(c.before).remove('|').toUpper());
            edit.setCursorPosition(cursor);
            // Letters go in one at a time, so the x of ßx has to land behind the SS that the first
            // key made. Key_unknown carries the letter as text, so no key code is needed for ß or
            // ǰ.
            for (const QChar letter : c.typed)
                QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            QString shown = edit.text();
            shown.insert(edit.cursorPosition(), '|');
            EXPECT_EQ(shown, c.after) << qPrintable(c.before) << (validated ? " validated" : " typed");
        }
    }
}

TEST(Buttons, ReturnEnterAndSpaceOnAFocusedButtonPressItInAnyWindow)
{
    QWidget window;  // not a dialog: Qt's buttons take Return only as a dialog's default button
    window.resize(300, 100);
    QPushButton* flat = ui::flatButton(&window, "Flat", "&Flat", QSize(80, 30));
    flat->setGeometry(10, 10, 80, 30);
    auto* plain = new QPushButton("&Plain", &window);
    plain->setGeometry(100, 10, 80, 30);
    auto* tool = new QToolButton(&window);
    tool->setText("Tool");
    tool->setFocusPolicy(Qt::StrongFocus);
    tool->setGeometry(190, 10, 80, 30);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window; without it setFocus below would not take hold.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{flat, plain, tool}) {
        int clicks = 0;
        const QMetaObject::Connection counting = QObject::connect(button, &QAbstractButton::clicked, button,
                                                                  [&clicks] { ++clicks; });
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(clicks, 1) << qPrintable(button->text());
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(clicks, 2) << qPrintable(button->text());
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(clicks, 3) << qPrintable(button->text());
        QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);  // not a press of its own
        EXPECT_EQ(clicks, 3) << qPrintable(button->text());
        button->setEnabled(false);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(clicks, 3) << qPrintable(button->text());
        // The handler refers to clicks, which ends with this turn of the loop, so it must not stay
        // connected.
        QObject::disconnect(counting);
    }
}

TEST(Desktop, MailLinkKeepsAHostileCallsignInsideTheSubject)
{
    // The characters &, ?, = and # have a meaning of their own in a URL. Unless they are encoded,
    // the text after & would become a body of its own and the text after # a fragment.
    const QString hostile = "DL1&body=X?cc=a@b.c#frag 1";
    const QUrl url = ui::mailLink("ruz@example.org", "Da " + hostile, "Hello & good bye");
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "ruz@example.org");
    EXPECT_TRUE(url.fragment().isEmpty());
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Da " + hostile);
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "Hello & good bye");
    EXPECT_FALSE(query.hasQueryItem("cc"));
    EXPECT_EQ(ui::mailLink("ruz@example.org", "Da ", "x").toEncoded(), "mailto:ruz@example.org?subject=Da%20&body=x");
}

TEST(Desktop, MemoryLoadIsAPercentage)
{
    const int load = ui::memoryLoadPercent();
    EXPECT_GT(load, 0);
    EXPECT_LE(load, 100);
}

TEST(Sounds, InstalledProgramFindsItsSoundsInTheSharedFolderOfItsInstallation)
{
    EXPECT_EQ(ui::installedSoundFolder("/usr/local/bin"), "/usr/local/share/ruz/sounds");
    EXPECT_EQ(ui::installedSoundFolder("/home/dl1abc/.local/bin/"), "/home/dl1abc/.local/share/ruz/sounds");
    EXPECT_EQ(ui::soundFolders("/home/dl1abc/log", "/opt/ruz/bin"),
              QStringList({"/home/dl1abc/log", "/opt/ruz/bin", "/opt/ruz/share/ruz/sounds"}));
}

TEST(Sounds, FirstFolderHoldingTheFileIsPlayed)
{
    QTemporaryDir root;
    const QString logbook = root.filePath("logbook"), program = root.filePath("prefix/bin"),
                  installed = root.filePath("prefix/share/ruz/sounds");
    for (const QString& folder : {logbook, program, installed})
        ASSERT_TRUE(QDir().mkpath(folder));
    // An empty file is enough, because the player below records paths. The result tells whether
    // the file could be created.
    const auto put = [](const QString& folder, const char* name) {
        QFile file(QDir(folder).filePath(name));
        return file.open(QIODevice::WriteOnly);
    };
    // newdok.wav lies in three folders, confdok.wav in two and saved.wav in one, so each folder is
    // the first match once. missing.wav lies in none and must add no path.
    ASSERT_TRUE(put(logbook, "newdok.wav") && put(program, "newdok.wav") && put(installed, "newdok.wav"));
    ASSERT_TRUE(put(program, "confdok.wav") && put(installed, "confdok.wav"));
    ASSERT_TRUE(put(installed, "saved.wav"));

    test::RecordingPlayer player;
    ui::setSoundFolders(ui::soundFolders(logbook, program));
    for (const char* name : {"newdok.wav", "confdok.wav", "saved.wav", "missing.wav"})
        ui::playSound(name);
    // The folder list outlives this test, while its folders vanish with root, so it is emptied
    // here.
    ui::setSoundFolders({});
    EXPECT_EQ(player.paths, QStringList({logbook + "/newdok.wav", program + "/confdok.wav", installed + "/saved.wav"}));
}

TEST(MessageBoxes, TypedTextIsPlainAndAShortMessageKeepsRoomForTheTitle)
{
    QString shownText;
    Qt::TextFormat format = Qt::AutoText;
    int width = 0;
    // message() does not return until the box is closed, so the look at the box is queued first
    // and runs inside the box's event loop. Clicking Ok there lets message() return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        format = box->textFormat();
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    ui::MessageBoxDialogs().message("The value <B> is not allowed!");
    EXPECT_EQ(shownText, "The value <B> is not allowed!");
    EXPECT_EQ(format, Qt::PlainText);

    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    ui::MessageBoxDialogs().message("Invalid Day!");
    EXPECT_GE(width, 260);
}

TEST(MessageBoxes, EscapeAndTheCloseBoxAnswerNoYesNoQuestion)
{
    // How the box is left, and what the question must hear.
    struct Case {
        const char* how;
        ui::Buttons buttons;
        std::function<void(QMessageBox&)> leave;
        ui::Answer answer;
        // Empty means that the question names no default. Return then answers Yes on Yes/No, but
        // Cancel on Save/Discard/Cancel.
        std::optional<ui::Answer> byDefault = std::nullopt;
    };
    const auto pressReturn = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); };
    const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    const auto closeBox = [](QMessageBox& box) { box.close(); };
    // Yes/No has no button that means leaving, so Escape and the close box give Closed, which a
    // caller can tell from No. Where there is a Cancel button Escape gives Cancel, and on a box
    // with just Ok it gives Ok.
    const Case cases[] = {
        {"Escape on Yes/No", ui::Buttons::YesNo, escape, ui::Answer::Closed},
        {"close box on Yes/No", ui::Buttons::YesNo, closeBox, ui::Answer::Closed},
        {"No", ui::Buttons::YesNo, [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, ui::Answer::No},
        {"Return on Yes/No", ui::Buttons::YesNo, pressReturn, ui::Answer::Yes},
        // The repeats of the Return that started a save do not answer its question.
        {"a held Return on Yes/No, then Escape", ui::Buttons::YesNo,
         [](QMessageBox& box) {
             QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
             for (int repeat = 0; repeat < 3; ++repeat) {
                 // The last argument marks the press as an auto-repeat. Three of these must leave
                 // the box open; if one counted, the answer would be Yes, not Closed.
                 QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
                 QApplication::sendEvent(focused, &held);
             }
             QTest::keyClick(&box, Qt::Key_Escape);
         },
         ui::Answer::Closed},
        {"Return on Yes/No, No the default", ui::Buttons::YesNo, pressReturn, ui::Answer::No, ui::Answer::No},
        {"Escape on Yes/Cancel", ui::Buttons::YesCancel, escape, ui::Answer::Cancel},
        {"Return on Yes/Cancel, Cancel the default", ui::Buttons::YesCancel, pressReturn, ui::Answer::Cancel,
         ui::Answer::Cancel},
        {"Escape on Ok", ui::Buttons::Ok, escape, ui::Answer::Ok},
        {"Return on Save/Discard/Cancel", ui::Buttons::SaveDiscardCancel, pressReturn, ui::Answer::Cancel},
        {"Return on Yes/No/Cancel, No the default", ui::Buttons::YesNoCancel, pressReturn, ui::Answer::No,
         ui::Answer::No},
        {"Escape on Yes/No/Cancel", ui::Buttons::YesNoCancel, escape, ui::Answer::Cancel},
        {"Escape on Save/Discard/Cancel", ui::Buttons::SaveDiscardCancel, escape, ui::Answer::Cancel},
        {"close box on Save/Discard/Cancel", ui::Buttons::SaveDiscardCancel, closeBox, ui::Answer::Cancel},
        {"Discard", ui::Buttons::SaveDiscardCancel, [](QMessageBox& box) { box.button(QMessageBox::Discard)->click(); },
         ui::Answer::Discard},
        {"Save", ui::Buttons::SaveDiscardCancel, [](QMessageBox& box) { box.button(QMessageBox::Save)->click(); },
         ui::Answer::Save},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int visibleButtons = 0;
        // Queued before ask(), which blocks until the box is left. Buttons are counted before
        // c.leave, because that closes the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                visibleButtons += button->isVisibleTo(box) ? 1 : 0;
            c.leave(*box);
        });
        EXPECT_EQ(ui::MessageBoxDialogs().ask(ui::MessageKind::Confirmation, "Go on?", c.buttons, nullptr, c.byDefault),
                  c.answer);
        EXPECT_EQ(visibleButtons, c.buttons == ui::Buttons::Ok ? 1
                                  : c.buttons == ui::Buttons::SaveDiscardCancel || c.buttons == ui::Buttons::YesNoCancel
                                      ? 3
                                      : 2);
    }
}

namespace {

// An object whose handler fails as a handler might.
class FailingReceiver : public QObject {
public:
    // Numbers from QEvent::User upwards are free for a program's own events; the three must
    // differ, as event() tells them apart by type.
    static constexpr QEvent::Type dbFailure = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type otherFailure = QEvent::Type(QEvent::User + 2);
    static constexpr QEvent::Type plain = QEvent::Type(QEvent::User + 3);
    int plainEvents = 0;

    bool event(QEvent* event) override
    {
        if (event->type() == dbFailure)
            throw db::DbError(db::DbError::Kind::Sql, "The logbook /x/log.mdb is damaged.");
        if (event->type() == otherFailure)
            throw std::runtime_error("out of range");
        if (event->type() == plain) {
            ++plainEvents;
            return true;
        }
        return QObject::event(event);
    }
};

}  // namespace

TEST(ErrorPolicy, AnErrorNoHandlerCaughtIsToldAndTheProgramKeepsRunning)
{
    test::ScriptedDialogs dialogs;
    FailingReceiver receiver;
    for (const QEvent::Type type : {FailingReceiver::dbFailure, FailingReceiver::otherFailure, FailingReceiver::plain})
        QCoreApplication::postEvent(&receiver, new QEvent(type));
    // The plain event is posted last. It arrives just when each earlier exception is caught around
    // its own event, since one that left this call would end the test.
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(dialogs.texts(), (QStringList{"The logbook /x/log.mdb is damaged.",
                                            "Something went wrong: out of range\nThe program keeps running."}));
    for (const auto& shown : dialogs.shown)
        EXPECT_EQ(shown.kind, ui::MessageKind::Error);
    EXPECT_EQ(receiver.plainEvents, 1);  // the events after the failures still arrive
}

TEST(ErrorPolicy, AHandlersDatabaseErrorIsToldInOneFormAndTheResultSaysSo)
{
    test::ScriptedDialogs dialogs;
    const db::DbError error(db::DbError::Kind::Constraint, "The logbook refused a value; nothing was written.");
    // The leading text goes on a line of its own above the error. The next call has none, and the
    // successful one adds no dialog, so two texts are expected in the end.
    EXPECT_FALSE(ui::reportingDbErrors(
        nullptr, [&] { throw error; }, "The QSO was not saved."));
    EXPECT_FALSE(ui::reportingDbErrors(nullptr, [&] { throw error; }));
    bool ran = false;
    EXPECT_TRUE(ui::reportingDbErrors(nullptr, [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialogs.texts(), (QStringList{"The QSO was not saved.\nThe logbook refused a value; nothing was written.",
                                            "The logbook refused a value; nothing was written."}));
}

TEST_F(KitFixture, AGridThatCannotReadTellsOnceAndShowsEmptyCells)
{
    ui::DatasetModel model(source, {{"RUZ", "RUZ"}, {"SPEC", "Spec"}});
    ASSERT_GT(model.rowCount(), 3);
    ASSERT_TRUE(model.canFetchMore({}));  // the DOK list is longer than the first batch
    const QString firstDok = model.data(model.index(0, 0)).toString();
    ASSERT_FALSE(firstDok.isEmpty());

    logbook.db().exec("ALTER TABLE RUZ RENAME TO RUZ_away");  // every read of a row now fails
    // Six failed reads and a failed fetch must end in one dialog. It is queued instead of opened
    // at once, since a modal box would run an event loop in the middle of painting; processEvents
    // lets it appear.
    for (int row = 1; row < 4; ++row)  // as a view asks at every paint
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(model.data(model.index(row, column)).toString(), "") << row << "," << column;
    model.fetchMore({});
    EXPECT_TRUE(dialogs.shown.isEmpty()) << "no box inside a paint";
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("The logbook %1").arg(logbook.path())))
        << qPrintable(dialogs.texts()[0]);
    model.data(model.index(2, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown.size(), 1);

    // Once the rows are read anew the grid shows them, and a new failure is told again.
    logbook.db().exec("ALTER TABLE RUZ_away RENAME TO RUZ");
    // refresh() is what arms the message again: the next failure below raises the count from 1 to
    // 2.
    doks.refresh();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), firstDok);
    logbook.db().exec("ALTER TABLE RUZ RENAME TO RUZ_away");
    model.data(model.index(3, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown.size(), 2);
    logbook.db().exec("ALTER TABLE RUZ_away RENAME TO RUZ");
}

TEST(LongWork, RunsBesideTheUserInterfaceWhichRepaintsAndTakesNoInputMeanwhile)
{
    QWidget below;
    below.show();
    // Set by the window's callback and awaited by the work, so the two threads meet at the step
    // "half".
    std::promise<void> seen;
    std::future<void> seenByTheWindow = seen.get_future();
    bool told = false;
    std::thread::id workThread;
    QString modalWindow;
    bool runningWhileShown = false;
    bool busyCursorWhileShown = false;
    ui::LongWork window{"TestProgress", "Working", &below};
    window.shown = [&](const QString& step, qint64 done, qint64 total) {
        // The callback may run more than once. Without told, a second run for "half" would call
        // set_value again, which throws on a promise already fulfilled.
        if (told || step != "half")
            return;
        told = true;
        EXPECT_EQ(done, 1);
        EXPECT_EQ(total, 2);
        if (QWidget* modal = QApplication::activeModalWidget())
            modalWindow = modal->objectName();
        runningWhileShown = ui::longWorkRunning();
        busyCursorWhileShown = QApplication::overrideCursor()
                               && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        seen.set_value();
    };
    ui::runLongWork(window, [&](ui::WorkProgress& progress) {
        workThread = std::this_thread::get_id();
        EXPECT_TRUE(progress.tell("half", 1, 2));
        // The work goes on only once the window has shown its step: the
        // user-interface thread runs its event loop meanwhile.
        ASSERT_EQ(seenByTheWindow.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    });
    EXPECT_TRUE(told);
    // runLongWork returns after the work has ended, so what the work thread wrote can be read
    // here.
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(modalWindow, "TestProgress");
    EXPECT_TRUE(runningWhileShown);
    EXPECT_TRUE(busyCursorWhileShown);
    // The flag, the cursor and the window belong to the run and must be gone with it, or the
    // program would go on looking busy.
    EXPECT_FALSE(ui::longWorkRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(below.findChild<QWidget*>("TestProgress"), nullptr) << "the progress window is gone";
}

TEST(LongWork, WhatTheWorkThrowsIsThrownOnTheUserInterfaceThread)
{
    try {
        ui::runLongWork({"TestProgress", "Working"}, [](ui::WorkProgress&) {
            throw db::DbError(db::DbError::Kind::Io, "The disk of the logbook /x/log.mdb is full.");
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.message(), "The disk of the logbook /x/log.mdb is full.");
    }
    // The clearing up has to happen on the way out of an exception as well.
    EXPECT_FALSE(ui::longWorkRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(LongWork, EscapeAndTheCloseBoxCancelOnlyWorkThatCanStop)
{
    for (const bool cancellable : {true, false}) {
        SCOPED_TRACE(cancellable ? "cancellable" : "not cancellable");
        // Both threads use pressed while the work runs, hence atomic. sawCancel is plain, as it is
        // read after runLongWork has returned.
        std::atomic<bool> pressed{false};
        std::atomic<bool> stillShownAfterwards{false};
        bool sawCancel = false;
        ui::LongWork window{"TestProgress", "Working", nullptr, cancellable};
        window.shown = [&](const QString& step, qint64, qint64) {
            if (step != "waiting" || pressed)
                return;
            // The progress window may not be the active modal one yet; the work keeps telling, so
            // a later call tries again.
            QWidget* progress = QApplication::activeModalWidget();
            if (!progress)
                return;
            QTest::keyClick(progress, Qt::Key_Escape);
            progress->close();
            stillShownAfterwards = progress->isVisible();
            // Set last, because it releases the work: set before the key press, the work could
            // tell its last step before the cancel arrived.
            pressed = true;
        };
        ui::runLongWork(window, [&](ui::WorkProgress& progress) {
            // Tells until the keys were pressed, then once more: is it cancelled?
            while (!pressed)
                progress.tell("waiting", 0, 0);
            // tell returns false once the work is cancelled. The loop above passes over that
            // result, so the answer is taken from this last call: false when cancellable, true
            // otherwise.
            sawCancel = !progress.tell("after", 1, 1);
        });
        EXPECT_EQ(sawCancel, cancellable);
        EXPECT_TRUE(stillShownAfterwards) << "only the work's end closes the progress";
    }
}
