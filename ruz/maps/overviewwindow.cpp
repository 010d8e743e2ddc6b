#include "maps/overviewwindow.h"

#include "maps/districts.h"
#include "maps/districtwindow.h"
#include "maps/focusarea.h"
#include "maps/hotspots.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace ruz {

namespace {

// An invisible click area over one district; Return or Space opens it too.
class ClickArea : public maps::FocusArea {
public:
    ClickArea(const maps::OverviewArea& area, OverviewWindow& window) : FocusArea(&window), m_window(window)
    {
        setObjectName(area.objectName);
        setGeometry(area.rect);
        setToolTip(area.hint);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_window.ImaMClick(this);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            m_window.ImaMClick(this);
        else
            FocusArea::keyPressEvent(event);
    }

private:
    OverviewWindow& m_window;
};

}  // namespace

OverviewWindow::OverviewWindow(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TForm13"));
    setWindowTitle(QStringLiteral("RUZ Map: click to enlarge"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(maps::overviewSize);

    // The picture stretches with the window; the click areas keep their places.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Ima = new QLabel(this);
    Ima->setObjectName(QStringLiteral("Ima"));
    Ima->setScaledContents(true);
    Ima->setMinimumSize(1, 1);
    Ima->setPixmap(QPixmap(maps::mapResource(QStringLiteral("overview.jpg"))));
    layout->addWidget(Ima);
    for (const maps::OverviewArea& area : maps::overviewAreas()) {
        auto* clickArea = new ClickArea(area, *this);
        clickArea->raise();
        areas << clickArea;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void OverviewWindow::ImaMClick(QWidget* sender)
{
    for (int i = 0; i < areas.size(); ++i) {
        if (areas[i] != sender)
            continue;
        const maps::District* district = maps::districtOf(maps::overviewAreas()[i].district);
        if (!district)
            return;
        DistrictWindow window(m_dm, *district, this);
        window.exec();
        return;
    }
}

}  // namespace ruz
