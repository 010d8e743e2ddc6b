#pragma once
// What a screen reader (Orca, through AT-SPI) is told about the windows.
//
// A control is named by the label in front of it: every window, as it shows,
// gives each focusable control without a name of its own the text of its
// buddy label without the '&' (Qt finds a buddy only among the control's
// siblings, and reads a label's markup as text). The hint of a control is its
// description (`applyHint`). Texts that tell an outcome while the user works
// on (a verdict, a count, a saved notice) are announced as they show or change.

#include <QAccessible>
#include <functional>

class QApplication;
class QLabel;
class QWidget;

namespace ruz::ui {

// Installed by `Application` for every window of the program.
void describeWindowsForScreenReaders(QApplication& application);

// Names the focusable controls of window by their buddy labels (see above);
// a name a window gave a control itself is kept.
void nameControlsByTheirLabels(QWidget& window);

// A label's text without its '&' and without markup: what a screen reader says.
QString spokenText(const QString& labelText);

// The label tells an outcome: screen readers hear its text whenever it shows
// or its text changes while shown (it is a notification to them).
void announceChanges(QLabel& label);

// What the program tells screen readers by itself goes through here. Qt passes
// it on only while a screen reader is there; a test listens in its place.
void tellScreenReaders(QAccessibleEvent& event);
using ScreenReaderListener = std::function<void(QObject* object, QAccessible::Event told)>;
void listenInPlaceOfScreenReaders(ScreenReaderListener listener);  // empty: nobody

// The role a screen reader gives a control of our own that Qt knows only as a
// plain widget (a hot spot on a map is a button).
void setAccessibleRole(QWidget& control, QAccessible::Role role);

}  // namespace ruz::ui
