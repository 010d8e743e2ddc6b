#pragma once
// Windows open where the user left them: the size and place of a window (and
// whether it was maximised) are kept in ruz.ini when it hides or closes and
// when the program ends, and given back the next time it is made. A place on
// a screen that is no longer there is brought back onto a screen; a size
// below the window's minimum (or above the screen) is taken as that bound.

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace ruz {
class Settings;
}

namespace ruz::ui {

// The settings that keep the places; the program sets its own while it runs.
// Without (tests of single windows), windows open at their design places.
void setWindowPlaces(Settings* settings);

// Gives window its remembered place now and keeps it from now on. Called at
// the end of the window's constructor, after its design size, minimum and
// default place are set; the window is known by its object name.
void rememberPlace(QWidget& window);

// Where a remembered place (frame's top left, inner size) lies on today's
// screens (their available rects, the primary first): the size within the
// minimum and the screen; a place on no screen is centred on the primary one,
// a place reaching over a screen's edge is moved onto it.
QRect placeOnScreens(const QRect& remembered, const QSize& minimum, const QList<QRect>& screens);

}  // namespace ruz::ui
