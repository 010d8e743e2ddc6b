#pragma once
// What a window asks the window manager to put in its title bar.

class QWidget;

namespace ruz::ui {

enum class BorderIcons {
    None,  // a title and nothing to press: the window closes through its own buttons
    Standard,  // the system menu, minimise, maximise and close
};

// Sets the window's flags for these icons. Openbox 3.6 keeps its minimise and
// close buttons whatever a window asks for (it drops maximise for fixed-size
// windows); window managers that follow the Motif hints show none.
void setBorderIcons(QWidget& window, BorderIcons icons);

}  // namespace ruz::ui
