#pragma once
// The windows' own buttons: flat over the background pictures, with a frame
// while they have the keyboard focus, so a keyboard user sees where it is.
//
// Every push button and tool button of the program, flat or not, is pressed
// by Return (or Enter) as well as by Space while it has the keyboard focus:
// a rule the kit installs in the application when it starts, so that no
// window has to remember it.

#include <QPushButton>

namespace ruz::ui {

QPushButton* flatButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place);

}  // namespace ruz::ui
