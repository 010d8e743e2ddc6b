#pragma once
// The pictures compiled into the program (drawn by tools/drawpictures).

#include <QIcon>
#include <QPixmap>

namespace ruz::ui {

enum class Picture { Background, SplashMap, SplashAntenna };

// A null pixmap when the picture is missing: windows then show their colour.
QPixmap picture(Picture which);

// A tool-bar icon by name ("new", "save", ...); null when it is missing.
QIcon toolIcon(const QString& name);

}  // namespace ruz::ui
