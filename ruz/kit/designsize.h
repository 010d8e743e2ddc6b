#pragma once
// Windows laid out by Qt's layouts that open as they were designed. Each
// window was drawn for one size at the default font (9 pt at 96 dpi); at that
// font it opens at that size and never gets smaller. A larger font (a larger
// system font, or a screen of more dots per inch that Qt does not scale) makes
// it open as much larger, and never smaller than its layout needs, so that no
// text is cut.

#include <QSize>

class QFont;
class QWidget;

namespace ruz::ui {

// How much larger font is than the font the windows were designed for, at least 1.
double fontScale(const QFont& font);

// A design measure (pixels at the default font) at font.
int scaled(int designPixels, const QFont& font);
QSize scaled(QSize designSize, const QFont& font);

// A control that comes and goes keeps its room in its layout while hidden,
// so that the controls around it do not move.
void keepRoomWhenHidden(QWidget* control);

// Gives window, whose layout is set, its minimum size (the design size, or
// what its layout needs if more) and its first size (the design size at its
// font, within the screen, or the minimum if more). Called before
// ui::rememberPlace.
void openAtDesignSize(QWidget& window, QSize designSize);

}  // namespace ruz::ui
