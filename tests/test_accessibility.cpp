// What a screen reader finds in every window: each window's tree of accessible
// interfaces, as Orca reads it through AT-SPI, walked for the controls the
// keyboard reaches; the verdicts and notices it is told as they show; the
// order in which Tab leads through the inputs.

#include "dialogs/userdatawindow.h"
#include "kit/accessibility.h"
#include "kit/dialogs.h"
#include "kit/hintpanel.h"
#include "kit/language.h"
#include "mainwindow/entrypanel.h"
#include "mainwindow/mainwindow.h"
#include "otherwindows.h"
#include "programfixture.h"
#include "tablemendwindow.h"
#include "views/detailwindow.h"
#include "views/modifywindow.h"
#include "views/statusviewpanel.h"
#include "windowtest.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

// What a screen reader should call a control of this kind; Client for a kind it cannot know.
QAccessible::Role expectedRole(const QWidget& control)
{
    if (qobject_cast<const QLineEdit*>(&control))
        return QAccessible::EditableText;
    if (qobject_cast<const QComboBox*>(&control))
        return QAccessible::ComboBox;
    if (qobject_cast<const QCheckBox*>(&control))
        return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton*>(&control))
        return QAccessible::RadioButton;
    // A button that stays down (a help topic) is a toggle: Qt tells it as a check box.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control); button && button->isCheckable())
        return QAccessible::CheckBox;
    if (const auto* tool = qobject_cast<const QToolButton*>(&control))
        return tool->menu() ? QAccessible::ButtonMenu : QAccessible::Button;
    if (qobject_cast<const QPushButton*>(&control))
        return QAccessible::Button;
    // A label that takes the focus to be read or copied; one that is announced is a notification;
    // tablemend's invitation, which Enter and Space press, is a button.
    if (qobject_cast<const QLabel*>(&control) && control.window()->inherits("ruz::TablemendWindow"))
        return QAccessible::Button;
    if (qobject_cast<const QLabel*>(&control))
        return QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&control))->role()
                       == QAccessible::Notification
                   ? QAccessible::Notification
                   : QAccessible::StaticText;
    if (qobject_cast<const QTreeView*>(&control))
        return QAccessible::Tree;
    if (qobject_cast<const QTableView*>(&control))
        return QAccessible::Table;
    if (qobject_cast<const QAbstractItemView*>(&control))
        return QAccessible::List;
    if (const auto* text = qobject_cast<const QTextEdit*>(&control))
        return text->isReadOnly() ? QAccessible::StaticText : QAccessible::EditableText;
    if (qobject_cast<const QPlainTextEdit*>(&control))
        return QAccessible::EditableText;
    if (qobject_cast<const QAbstractSpinBox*>(&control))
        return QAccessible::SpinBox;
    if (qobject_cast<const QTabBar*>(&control))
        return QAccessible::PageTabList;
    if (control.inherits("ruz::ProgressChartView"))
        return QAccessible::Chart;
    // Our own focusable areas (the hot spots on the maps) are buttons.
    return QAccessible::Button;
}

// A control the keyboard reaches by itself: not the edit inside a combo box or spin box, nor a
// control whose focus goes to another.
bool reachedByKeyboard(const QWidget& control, const QWidget& window)
{
    if (control.focusPolicy() == Qt::NoFocus || control.focusProxy() || !control.isVisibleTo(&window))
        return false;
    // A frame round fields that takes the focus only to leave them is no control of its own.
    for (const QWidget* inner : control.findChildren<QWidget*>())
        if (inner->focusPolicy() & Qt::TabFocus)
            return false;
    for (const QWidget* up = control.parentWidget(); up && up != &window; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up)
            || qobject_cast<const QAbstractItemView*>(up))
            return false;
    return true;
}

// A column without a title that only keeps two others apart: no text in it.
bool holdsNothing(const QAbstractItemView& view, int column)
{
    for (int row = 0; row < view.model()->rowCount(); ++row)
        if (!view.model()->index(row, column).data().toString().isEmpty())
            return false;
    return true;
}

QString described(const QWidget& control)
{
    return QStringLiteral("%1 %2").arg(control.metaObject()->className(), control.objectName());
}

// The name a screen reader says for the control: its own, or (a combo box on Linux, whose
// name is its current text) the text of the label that labels it.
QString spokenName(QAccessibleInterface& control)
{
    QString name = control.text(QAccessible::Name).trimmed();
    if (!name.isEmpty() && control.role() != QAccessible::ComboBox)
        return name;
    for (const auto& [label, relation] : control.relations(QAccessible::Label))
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty())
            return label->text(QAccessible::Name).trimmed();
    return control.role() == QAccessible::ComboBox ? QString() : name;
}

// What a screen reader would miss in the window: a control without a name, or with the wrong
// role; a grid column without its title.
QStringList missedByScreenReaders(QWidget& window)
{
    QStringList missed;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    if (!root || root->text(QAccessible::Name).trimmed().isEmpty())
        missed << QStringLiteral("the window has no name");
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child || !child->object() || !child->object()->isWidgetType())
                continue;
            auto* control = static_cast<QWidget*>(child->object());
            if (reachedByKeyboard(*control, window)) {
                if (spokenName(*child).isEmpty())
                    missed << described(*control) + QStringLiteral(": no name");
                if (child->role() != expectedRole(*control))
                    missed << described(*control) + QStringLiteral(": role %1").arg(child->role());
                // A grid or a list in columns (a tree) tells its column titles.
                auto* view = qobject_cast<QAbstractItemView*>(control);
                const auto* grid = qobject_cast<QTableView*>(control);
                const auto* tree = qobject_cast<QTreeView*>(control);
                if (grid || tree) {
                    QAccessibleTableInterface* table = child->tableInterface();
                    const auto hidden = [&](int column) {
                        return grid ? grid->isColumnHidden(column) : tree->isColumnHidden(column);
                    };
                    if (!table || table->columnCount() != view->model()->columnCount())
                        missed << described(*control) + QStringLiteral(": columns not told");
                    else
                        for (int column = 0; column < table->columnCount(); ++column)
                            if (!hidden(column) && table->columnDescription(column).trimmed().isEmpty()
                                && !holdsNothing(*view, column))
                                missed << described(*control) + QStringLiteral(": column %1 untitled").arg(column);
                }
            }
            // Item views are read as tables and lists, not child by child.
            if (!qobject_cast<QAbstractItemView*>(control))
                walk(child);
        }
    };
    if (root)
        walk(root);
    return missed;
}

// The controls Tab leads to from the focused one, until the focus comes back to where it began.
QList<QWidget*> tabChain(QWidget& window, QWidget* first)
{
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> chain{first};
    for (int steps = 0; steps < 200; ++steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first || !window.isAncestorOf(now))
            break;
        chain << now;
    }
    return chain;
}

QStringList names(const QList<QWidget*>& widgets)
{
    QStringList listed;
    for (const QWidget* widget : widgets)
        listed << widget->objectName();
    return listed;
}

// The accessible events raised while the handler is installed.
struct AccessibleEvents {
    struct Raised {
        QObject* object;
        QAccessible::Event type;
    };
    static inline std::vector<Raised> raised;

    AccessibleEvents()
    {
        raised.clear();
        QAccessible::setActive(true);
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            raised.push_back({event->object(), event->type()});
        });
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
    }
    static bool told(QObject* object, QAccessible::Event type)
    {
        return std::any_of(raised.begin(), raised.end(),
                           [&](const Raised& event) { return event.object == object && event.type == type; });
    }
};

class AccessibilityFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        logbook.addQso("M01", "14", "SSB", "DJ9ZB");
        startAtTheMainWindow();
    }

    // The window as the user meets it, what a screen reader would miss in it.
    QStringList missedIn(QWidget& window, const std::function<void()>& asTheUserHasIt = {})
    {
        return test::readAsShown(window, asTheUserHasIt, [](QWidget& shown) { return missedByScreenReaders(shown); });
    }
};

// The windows in English and in German, whose labels are written anew.
class InEachLanguage : public AccessibilityFixture, public ::testing::WithParamInterface<ui::Language> {
protected:
    void SetUp() override
    {
        ui::useLanguage(GetParam());
        AccessibilityFixture::SetUp();
    }
    void TearDown() override
    {
        AccessibilityFixture::TearDown();
        ui::useLanguage(ui::Language::English);
    }
};

}  // namespace

TEST(ScreenReaderKit, ALabelNamesItsBuddyWithoutItsHotKeyAndAHintDescribesIt)
{
    QWidget window;
    window.setWindowTitle("Window");
    auto* inner = new QWidget(&window);  // the label's buddy in another parent: Qt alone would not find it
    auto* field = new QLineEdit(inner);
    auto* label = new QLabel("Ca&llsign", &window);
    label->setBuddy(field);
    ui::applyHint(field, "Callsign|The other station's callsign");
    auto* named = new QLineEdit(&window);
    named->setAccessibleName("Own name");
    (new QLabel("&Other", &window))->setBuddy(named);
    window.show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), "Callsign");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description),
              "The other station's callsign");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name), "Own name");
    EXPECT_EQ(ui::spokenText("<b>D&ate</b> &amp;&& time"), "Date & time");
    EXPECT_EQ(ui::spokenText("R&&D"), "R&D");
}

TEST_P(InEachLanguage, EveryControlOfTheMainWindowIsNamedInEveryState)
{
    EXPECT_EQ(missedIn(main()), QStringList()) << "idle";
    EXPECT_EQ(missedIn(main(), [&] { test::child<QAction>(main(), "newQsoItem")->trigger(); }), QStringList())
        << "entry panel";
    // Said in the interface's language, without the hot key's mark.
    const bool english = GetParam() == ui::Language::English;
    const auto name = [&](const char* control) {
        return QAccessible::queryAccessibleInterface(test::child<QWidget>(*main().entryPanel(), control))
            ->text(QAccessible::Name);
    };
    EXPECT_EQ(name("callField"), english ? "Callsign" : "Rufz.");
    EXPECT_EQ(name("dayField"), english ? "Date (dd/mm/yyy)" : "Datum (TT/MM/JJJJ)");
    EXPECT_EQ(name("monthField"), english ? "Month" : "Monat");
    EXPECT_EQ(name("ruzGrid"), english ? "RUZ list" : "DOK-Liste");
    test::child<QAction>(main(), "exitItem")->trigger();
    EXPECT_EQ(missedIn(main(), [&] { test::child<QAction>(main(), "managementItem")->trigger(); }), QStringList())
        << "status views";
    EXPECT_EQ(missedIn(main(),
                       [&] { test::child<QPushButton>(*main().statusViewPanel(), "confirmedAllButton")->click(); }),
              QStringList())
        << "confirmed list";
    program->detail().setCaption("RUZ M01");  // as the details of a RUZ show it
    EXPECT_EQ(missedIn(program->detail()), QStringList()) << "detail";
}

TEST_P(InEachLanguage, EveryControlOfTheOtherWindowsIsNamed)
{
    std::map<std::string, QStringList> missed;
    main().hide();
    missed["splash"] = missedIn(program->splash());
    missed["user data"] = missedIn(program->userData());
    {
        test::child<QAction>(main(), "managementItem")->trigger();
        ModifyWindow modify(session(), &main());
        missed["modify"] = missedIn(modify);
        missed["modify by RUZ"] = missedIn(modify,
                                           [&] { test::child<QPushButton>(modify, "searchByRuzButton")->click(); });
        test::child<QPushButton>(modify, "exitButton")->click();
        test::child<QAction>(main(), "exitItem")->trigger();
    }
    test::eachOtherWindow(*program,
                          [&](const QString& name, QWidget& window) { missed[name.toStdString()] = missedIn(window); });
    {
        TablemendWindow tablemend(logbook.folder(), program->settings().password(), nullptr);
        missed["tablemend"] = missedIn(tablemend);
    }
    for (const auto& [window, what] : missed)
        EXPECT_EQ(what, QStringList()) << window;
}

INSTANTIATE_TEST_SUITE_P(ScreenReaders, InEachLanguage, ::testing::Values(ui::Language::English, ui::Language::German),
                         [](const ::testing::TestParamInfo<ui::Language>& language) {
                             return language.param == ui::Language::English ? std::string("English")
                                                                            : std::string("German");
                         });

namespace {

// What the program tells screen readers by itself while a test listens in their place.
struct ToldToScreenReaders {
    std::vector<std::pair<QObject*, QAccessible::Event>> told;

    ToldToScreenReaders()
    {
        ui::listenInPlaceOfScreenReaders(
            [this](QObject* object, QAccessible::Event type) { told.emplace_back(object, type); });
    }
    ~ToldToScreenReaders() { ui::listenInPlaceOfScreenReaders({}); }
    bool nameChangeOf(QObject* object) const
    {
        return std::find(told.begin(), told.end(), std::pair{object, QAccessible::NameChanged}) != told.end();
    }
};

// The keyboard-reachable controls that Tab does not lead to, and those it leads to more than once.
QStringList tabChainFaults(QWidget& window, QWidget* first, bool inReadingOrder = true)
{
    QList<QWidget*> chain = tabChain(window, first);
    // Read from the control nearest the top left, where the reading begins.
    const auto place = [&](const QWidget* control) {
        return QRect(control->mapTo(&window, QPoint()), control->size());
    };
    const auto start = std::min_element(chain.begin(), chain.end(), [&](const QWidget* a, const QWidget* b) {
        return std::pair(place(a).top(), place(a).left()) < std::pair(place(b).top(), place(b).left());
    });
    std::rotate(chain.begin(), start, chain.end());
    QStringList faults;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!reachedByKeyboard(*control, window) || !(control->focusPolicy() & Qt::TabFocus) || !control->isEnabled())
            continue;
        const qsizetype visits = chain.count(control);
        if (visits != 1)
            faults << QStringLiteral("%1 visited %2 times").arg(described(*control)).arg(visits);
    }
    // Reading order: on along a line, or down to a line below; back up only into a column to the
    // right of all read so far (a window's buttons beside its fields).
    int readRight = 0;
    for (qsizetype i = 1; inReadingOrder && i < chain.size(); ++i) {
        const QRect before = place(chain[i - 1]);
        const QRect now = place(chain[i]);
        readRight = std::max(readRight, before.right());
        const bool sameLine = now.top() < before.bottom() && before.top() < now.bottom();
        if (sameLine ? now.left() < before.left() : now.top() < before.top() && now.left() <= readRight)
            faults << QStringLiteral("%1 comes after %2").arg(described(*chain[i]), described(*chain[i - 1]));
    }
    return faults;
}

}  // namespace

TEST(ScreenReaderKit, AMessageBoxIsAnAlertThatCarriesItsText)
{
    ui::MessageBoxDialogs boxes;
    QString role, name, description;
    test::whenModal<QMessageBox>([&](QMessageBox& box) {
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(&box);
        role = told->role() == QAccessible::AlertMessage ? "alert" : QString::number(told->role());
        name = told->text(QAccessible::Name);
        description = told->text(QAccessible::Description);
        box.button(QMessageBox::Ok)->click();
    });
    boxes.ask(ui::MessageKind::Plain, "Invalid Day!", ui::Buttons::Ok);
    EXPECT_EQ(role, "alert");
    EXPECT_EQ(name, "RUZ");
    EXPECT_EQ(description, "Invalid Day!");
}

TEST_F(AccessibilityFixture, TheEntryPanelsVerdictsAreToldAsTheyShow)
{
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    test::child<QAction>(main(), "newQsoItem")->trigger();
    EntryPanel& entry = *main().entryPanel();
    auto* dok = test::child<QLineEdit>(entry, "ruzField");
    QLabel* confirmed = test::child<QLabel>(entry, "confirmedLabel");
    QLabel* newDok = test::child<QLabel>(entry, "newRuzLabel");
    QLabel* unknown = test::child<QLabel>(entry, "unknownRuzLabel");
    for (QLabel* verdict : {confirmed, newDok, unknown}) {
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(verdict);
        EXPECT_EQ(told->role(), QAccessible::Notification) << verdict->objectName().toStdString();
        EXPECT_EQ(told->text(QAccessible::Name), verdict->text());
    }
    {
        ToldToScreenReaders reader;
        dok->setFocus();
        QTest::keyClicks(dok, "M01");  // worked on 14 MHz in SSB, as the panel presets
        ASSERT_TRUE(confirmed->isVisible());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(confirmed)->text(QAccessible::Name), "RUZ Already confirmed");
        EXPECT_TRUE(reader.nameChangeOf(confirmed));
        EXPECT_FALSE(reader.nameChangeOf(newDok));
    }
    {
        ToldToScreenReaders reader;
        auto* mode = test::child<QComboBox>(entry, "modeField");
        mode->setFocus();
        mode->lineEdit()->selectAll();
        QTest::keyClicks(mode, "CW");
        ASSERT_TRUE(newDok->isVisible());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(newDok)->text(QAccessible::Name), "NEW RUZ");
        EXPECT_TRUE(reader.nameChangeOf(newDok));
    }
    {
        ToldToScreenReaders reader;
        dok->setFocus();
        dok->selectAll();
        QTest::keyClicks(dok, "QQQ");
        ASSERT_TRUE(unknown->isVisible());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(unknown)->text(QAccessible::Name),
                  "This RUZ does not exists or typing error");
        EXPECT_TRUE(reader.nameChangeOf(unknown));
    }
}

TEST_F(AccessibilityFixture, TheSavedNoticeAndTheCountAreNotifications)
{
    test::child<QAction>(main(), "managementItem")->trigger();
    QLabel* count = test::child<QLabel>(main(), "statusPanel1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(count)->role(), QAccessible::Notification);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(count)->text(QAccessible::Name),
              "0 RUZ confirmed on 14 MHz (0.0 %)");
    ModifyWindow modify(session(), &main());
    modify.show();
    QLabel* saved = test::child<QLabel>(modify, "savedLabel");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(saved)->role(), QAccessible::Notification);
    ToldToScreenReaders reader;
    saved->show();
    EXPECT_TRUE(reader.nameChangeOf(saved));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(saved)->text(QAccessible::Name), "Data have been saved");
    test::child<QPushButton>(modify, "exitButton")->click();
}

TEST_F(AccessibilityFixture, TabLeadsThroughTheEntryFieldsInReadingOrder)
{
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    test::child<QAction>(main(), "newQsoItem")->trigger();
    QWidget* dok = test::child<QLineEdit>(*main().entryPanel(), "ruzField");
    EXPECT_EQ(names(tabChain(main(), dok)), QStringList({"ruzField", "bandField", "modeField", "callField", "dayField",
                                                         "monthField", "yearField", "qthField"}));
}

TEST_F(AccessibilityFixture, TabReachesEveryInputOfAWindowOnce)
{
    std::map<std::string, QStringList> faults;
    // inReadingOrder false: the hot spots of a map follow the DOKs and districts, not the lines of the picture.
    auto check = [&](const std::string& name, QWidget& window, bool inReadingOrder = true) {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* first = QApplication::focusWidget();
        if (!first || !window.isAncestorOf(first))
            first = window.nextInFocusChain();
        faults[name] = tabChainFaults(window, first, inReadingOrder);
        window.hide();
    };
    test::child<QAction>(main(), "managementItem")->trigger();
    check("status views", main());
    {
        ModifyWindow modify(session(), &main());
        check("modify", modify);
        test::child<QPushButton>(modify, "exitButton")->click();
    }
    test::child<QAction>(main(), "exitItem")->trigger();
    main().hide();
    check("user data", program->userData());
    check("splash", program->splash());
    // The import's report follows its buttons, so that Tab after an import reads
    // it; the maps' hot spots follow the DOKs' order.
    const QStringList outOfReadingOrder{"ADIF import", "overview map", "district map"};
    test::eachOtherWindow(*program, [&](const QString& name, QWidget& window) {
        check(name.toStdString(), window, !outOfReadingOrder.contains(name));
    });
    for (const auto& [window, what] : faults)
        EXPECT_EQ(what, QStringList()) << window;
}
