#include "flatbutton.h"

namespace ruz::ui {

QPushButton* flatButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton:focus { border: 1px solid palette(highlight); border-radius: 3px; }"));
    button->setGeometry(place);
    return button;
}

}  // namespace ruz::ui
