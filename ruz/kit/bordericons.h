#pragma once
// What a window asks the window manager to put in its title bar.

class QWidget;

namespace ruz::ui {

enum class BorderIcons {
    None,      // a title and nothing to press: the window closes through its own buttons
    Standard,  // the system menu, minimise, maximise and close
};

// Sets the window's flags for these icons. For None the window manager is
// also told, under X11, that the window can neither be minimised, maximised
// nor closed from its frame; Qt's flags alone leave a window manager such
// as openbox showing all three buttons.
void setBorderIcons(QWidget& window, BorderIcons icons);

}  // namespace ruz::ui
