#pragma once
// The status-bar panel that shows the long part of a hint: that of the
// control the pointer is on, or of the menu item being highlighted. It
// shows nothing once that control is gone (hidden with its panel, closed)
// and the new hint when the control's own hint changes under the pointer.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <type_traits>

class QLabel;
class QWidget;

namespace ruz::ui {

// A hint "short|long": the short part is the tooltip, the long part goes to
// the status bar. A hint without "|" is both. Works for actions and widgets.
// A widget's hint is what a screen reader tells as its description: the long
// part, or the short one where the long part is empty.
template <class Target> void applyHint(Target* target, const QString& hint)
{
    const qsizetype bar = hint.indexOf('|');
    const QString tip = bar < 0 ? hint : hint.left(bar);
    const QString status = bar < 0 ? hint : hint.mid(bar + 1);
    // The long part first: setting the tooltip tells that the hint changed.
    target->setStatusTip(status);
    target->setToolTip(tip);
    if constexpr (std::is_base_of_v<QWidget, Target>)
        target->setAccessibleDescription((status.trimmed().isEmpty() ? tip : status).trimmed());
}

class HintPanel : public QObject {
    Q_OBJECT
public:
    // window: the window whose hints the panel shows.
    HintPanel(QLabel* panel, QWidget* window);

    // A hint arrived at the window (a status tip event); empty clears.
    void show(const QString& hint);
    // The control whose hint is shown; none for a menu item's or none at all.
    QWidget* source() const { return m_source; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sourceChanged();

    QLabel* m_panel;
    QWidget* m_window;
    QPointer<QWidget> m_source;
    QPointer<QWidget> m_candidate;  // the control that sent the hint now arriving
};

}  // namespace ruz::ui
