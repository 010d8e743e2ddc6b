#pragma once
// The overview map: Germany's 24 districts, each a click area that opens the
// district's own map window.

#include <QDialog>
#include <QList>

class QLabel;

namespace ruz {

class Dm;

class OverviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit OverviewWindow(Dm& dm, QWidget* parent = nullptr);

    // The one click handler of the 24 areas: opens the district window of `sender`.
    void ImaMClick(QWidget* sender);

    QLabel* Ima = nullptr;
    QList<QWidget*> areas;  // in the order they lie on top of each other, the last on top

private:
    Dm& m_dm;
};

}  // namespace ruz
