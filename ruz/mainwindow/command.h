#pragma once
// One command of the main window, reachable from a menu item and perhaps a
// tool-bar button: both are enabled and disabled together.

#include <QAction>
#include <QToolButton>

namespace ruz {

// A hint "short|long": the short part is the tooltip, the long part goes to
// the status bar. A hint without "|" is both. Works for actions and widgets.
template <class Target>
void applyHint(Target* target, const QString& hint)
{
    const qsizetype bar = hint.indexOf('|');
    // The long part first: setting the tooltip tells that the hint changed.
    target->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    target->setToolTip(bar < 0 ? hint : hint.left(bar));
}

struct Command {
    QAction* item = nullptr;
    QToolButton* button = nullptr;
    QAbstractButton* panelButton = nullptr;  // a button of a panel running the same command

    void setEnabled(bool enabled) const
    {
        if (item)
            item->setEnabled(enabled);
        if (button)
            button->setEnabled(enabled);
        if (panelButton)
            panelButton->setEnabled(enabled);
    }
    bool isEnabled() const { return item ? item->isEnabled() : button->isEnabled(); }
};

}  // namespace ruz
