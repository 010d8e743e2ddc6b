#include "hintpanel.h"

#include <QApplication>
#include <QLabel>
#include <QStatusTipEvent>

namespace ruz::ui {

HintPanel::HintPanel(QLabel* panel, QWidget* window) : QObject(panel), m_panel(panel), m_window(window)
{
    // The control a hint comes from is only seen on the way: the event
    // reaches the control first and then its parents up to the window.
    qApp->installEventFilter(this);
}

void HintPanel::show(const QString& hint)
{
    m_source = hint.isEmpty() || !m_candidate || m_candidate->statusTip() != hint ? nullptr : m_candidate.data();
    m_candidate = nullptr;
    m_panel->setText(hint);
}

void HintPanel::sourceChanged()
{
    // The pointer still on the control: its hint as it is now; otherwise none.
    QWidget* source = m_source;
    const bool stillShown = source->isVisible() && source->underMouse();
    m_panel->setText(stillShown ? source->statusTip() : QString());
    if (!stillShown)
        m_source = nullptr;
}

bool HintPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == m_window) {
            const QString hint = static_cast<QStatusTipEvent*>(event)->tip();
            if (!hint.isEmpty() && widget->statusTip() == hint && !(m_candidate && widget->isAncestorOf(m_candidate)))
                m_candidate = widget;
        }
        break;
    case QEvent::Hide:  // the control, or a panel holding it
        if (m_source && watched->isWidgetType()
            && (watched == m_source || static_cast<QWidget*>(watched)->isAncestorOf(m_source)))
            sourceChanged();
        break;
    case QEvent::ToolTipChange:  // a hint is set as a whole, tooltip and long part
        if (m_source && watched == m_source)
            sourceChanged();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ruz::ui
