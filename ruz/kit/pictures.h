#pragma once
// The pictures compiled into the program (drawn by tools/drawpictures).

#include <QIcon>
#include <QPixmap>

class QWidget;

namespace ruz::ui {

enum class Picture { Background, SplashMap, SplashAntenna };

// A null pixmap when the picture is missing: windows then show their colour.
QPixmap picture(Picture which);

// Paints the common background picture stretched over the widget (from a paintEvent).
void paintBackground(QWidget& widget);

// A tool-bar icon by name ("new", "save", ...); null when it is missing.
QIcon toolIcon(const QString& name);

}  // namespace ruz::ui
