#include "bordericons.h"

#include <QWidget>

namespace ruz::ui {

void setBorderIcons(QWidget& window, BorderIcons icons)
{
    if (icons == BorderIcons::Standard) {
        window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                              | Qt::WindowCloseButtonHint);
        return;
    }
    // On X11 Qt turns these flags into the Motif hints a window manager reads
    // for the frame's buttons.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

}  // namespace ruz::ui
