#pragma once
// A label at a fixed place in a window; with a buddy, its hot key moves the focus there.

#include <QLabel>

namespace ruz::ui {

inline QLabel* placedLabel(QWidget* parent, const QString& text, const QRect& place, QWidget* buddy = nullptr)
{
    auto* shown = new QLabel(text, parent);
    shown->setGeometry(place);
    if (buddy)
        shown->setBuddy(buddy);
    return shown;
}

}  // namespace ruz::ui
