#pragma once
// The pictures compiled into the program (drawn by tools/drawpictures).

#include <QPixmap>

namespace ruz::ui {

enum class Picture { Background, SplashMap, SplashAntenna };

// A null pixmap when the picture is missing: windows then show their colour.
QPixmap picture(Picture which);

}  // namespace ruz::ui
