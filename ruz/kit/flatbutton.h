#pragma once
// The windows' own buttons: flat over the background pictures, with a frame
// while they have the keyboard focus, so a keyboard user sees where it is.

#include <QPushButton>

namespace ruz::ui {

QPushButton* flatButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place);

}  // namespace ruz::ui
