#pragma once
// One command of the main window, reachable from a menu item and perhaps a
// tool-bar button: both are enabled and disabled together.

#include <QAction>
#include <QToolButton>

namespace ruz {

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
