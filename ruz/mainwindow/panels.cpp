/*
 * Builds the status view panel as a framed box that fills its own background, with one label for
 * the RUZ count that stays empty until its text is set.
 */
#include "panels.h"

#include <QLabel>

namespace ruz {

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

}  // namespace

StatusViewPanel::StatusViewPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelViews"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    all = label(this, QStringLiteral("all"), QString(), {10, 8, 120, 18});
}

}  // namespace ruz
