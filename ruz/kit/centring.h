#pragma once
// Windows that open in the middle of their screen.

class QWidget;

namespace ruz::ui {

// Puts a window in the middle of its screen.
void centreOnScreen(QWidget& window);

}  // namespace ruz::ui
