#pragma once
// The windows' own buttons: flat over the background pictures, with a frame
// while they have the keyboard focus, so a keyboard user sees where it is.
//
// Every push button and tool button of the program, flat or not, is pressed
// by Return (or Enter) as well as by Space while it has the keyboard focus:
// a rule main() installs in the application before the first window, so that
// no window has to remember it.

#include <QPushButton>

class QCoreApplication;

namespace ruz::ui {

// For a layout: at least designSize at the default font, as much larger as the font is, and as its text needs.
QPushButton* flatButton(QWidget* parent, const QString& name, const QString& caption, QSize designSize);

// Return and Enter press the focused push or tool button in every window of
// application: called by main() of ruz, tablemend, the window tests and the
// window benchmarks.
void pressFocusedButtonsWithReturn(QCoreApplication& application);

}  // namespace ruz::ui
