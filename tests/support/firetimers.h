#pragma once
// Timers fired at once: a test checks what a timer does without waiting out its interval.

#include <QMetaObject>
#include <QObject>
#include <QTimer>

namespace ruz::test {

// Fires every running timer among owner's children, as if its interval had
// passed; a timer that is not running stays as it is. Returns how many fired.
inline int fireRunningTimers(QObject& owner)
{
    int fired = 0;
    for (QTimer* timer : owner.findChildren<QTimer*>()) {
        if (!timer->isActive())
            continue;
        if (timer->isSingleShot())
            timer->stop();  // as it would when its time came
        QMetaObject::invokeMethod(timer, "timeout");
        ++fired;
    }
    return fired;
}

}  // namespace ruz::test
