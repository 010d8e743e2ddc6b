#pragma once
// The pictures (drawn by tools/drawpictures) and texts compiled into the program.

#include <QIcon>
#include <QPixmap>

class QWidget;

namespace ruz::ui {

enum class Picture { Background, SplashMap, SplashAntenna, ProgramIcon };

// A null pixmap when the picture is missing: windows then show their colour.
QPixmap picture(Picture which);

// Paints the common background picture stretched over the widget (from a paintEvent).
void paintBackground(QWidget& widget);

// A tool-bar icon by name ("new", "save", ...); null when it is missing.
QIcon toolIcon(const QString& name);

// The national flag of a language of the rules ("it", "en", "de", "fr", "es").
QPixmap flagPicture(const QString& language);

// A text shipped with the program ("rules-de", "help-qso", ...), in German
// where a German one is shipped ("help-qso.de") and the windows speak German;
// empty when missing.
QString shippedText(const QString& name);

}  // namespace ruz::ui
