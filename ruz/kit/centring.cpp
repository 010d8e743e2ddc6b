/*
 * Moves a window so that its middle meets that of its screen's available area.
 */
#include "centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ruz::ui {

void centreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace ruz::ui
