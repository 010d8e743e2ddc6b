/*
 * Moves and resizes a widget's children as the widget grows beyond its design size. Each child's
 * geometry is recorded when it is anchored, so it must be in its design place by then. Every
 * resize of the parent starts again from these records, so rounding errors do not add up.
 */
#include "kit/growth.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

namespace ruz::ui {

Growth::Growth(QWidget& parent, QSize designSize) : QObject(&parent), m_parent(parent), m_design(designSize)
{
    parent.setMinimumSize(designSize);
    parent.resize(designSize);
    parent.installEventFilter(this);
}

Growth& Growth::anchor(QWidget* child, Anchor anchor)
{
    m_children.append({child, child->geometry(), anchor});
    place();
    return *this;
}

Growth& Growth::anchor(std::initializer_list<QWidget*> children, Anchor anchor)
{
    for (QWidget* child : children)
        this->anchor(child, anchor);
    return *this;
}

void Growth::place()
{
    // The parent never is smaller than its design size while shown; before
    // that its size may not be settled yet.
    const int dx = std::max(0, m_parent.width() - m_design.width());
    const int dy = std::max(0, m_parent.height() - m_design.height());
    const auto moved = [](int edge, double share, int growth) { return edge + int(std::lround(share * growth)); };
    for (const Anchored& anchored : std::as_const(m_children)) {
        // The child was destroyed since it was anchored.
        if (!anchored.child)
            continue;
        const QRect& at = anchored.design;
        const Anchor& by = anchored.anchor;
        const int left = moved(at.left(), by.left, dx);
        const int top = moved(at.top(), by.top, dy);
        // Edges are rounded, not widths, so neighbours stay joined: with dx 101 and share 0.5, a
        // right edge and a left edge both at 110 move by 51 to 161.
        const int right = moved(at.left() + at.width(), by.right, dx);
        const int bottom = moved(at.top() + at.height(), by.bottom, dy);
        anchored.child->setGeometry(left, top, right - left, bottom - top);
    }
}

bool Growth::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_parent && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

Growth& growing(QWidget& parent, QSize designSize)
{
    return *new Growth(parent, designSize);
}

}  // namespace ruz::ui
