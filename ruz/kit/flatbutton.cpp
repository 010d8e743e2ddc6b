#include "flatbutton.h"

#include "designsize.h"
#include "looks.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace ruz::ui {

QPushButton* flatButton(QWidget* parent, const QString& name, const QString& caption, QSize designSize)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setStyleSheet(looks::focusFrame());
    button->setMinimumSize(scaled(designSize, button->font()));
    return button;
}

namespace {

// Return on a focused button presses it. Qt's own buttons do so only as the
// default button of a dialog, and Space already works everywhere.
class ReturnPressesButtons : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QAbstractButton* button = qobject_cast<QPushButton*>(watched);
        if (!button)
            button = qobject_cast<QToolButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        if (!key->isAutoRepeat())  // held down, it presses once
            button->click();
        return true;
    }
};

}  // namespace

void pressFocusedButtonsWithReturn(QCoreApplication& application)
{
    application.installEventFilter(new ReturnPressesButtons(&application));
}

}  // namespace ruz::ui
