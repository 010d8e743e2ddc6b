#pragma once
// An invisible area over a picture that the keyboard reaches too: it shows a
// dotted frame while it has the focus.

#include <QPainter>
#include <QWidget>

namespace ruz::maps {

class FocusArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace ruz::maps
