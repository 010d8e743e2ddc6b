#include "maps/overviewwindow.h"

#include "kit/accessibility.h"
#include "kit/looks.h"
#include "kit/windowplaces.h"
#include "maps/districts.h"
#include "maps/districtwindow.h"
#include "maps/focusarea.h"
#include "maps/hotspots.h"

#include <QBitmap>
#include <algorithm>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace ruz {

namespace {

// The area of one district, shaped as the picture draws it: the widget is
// masked to the district's pixels of the hit map, so a click or a hint there
// reaches this district and no other. Return or Space opens it too.
class ClickArea : public maps::FocusArea {
public:
    ClickArea(const maps::OverviewArea& area, OverviewWindow& window) : FocusArea(&window), m_window(window)
    {
        setObjectName(area.objectName);
        setGeometry(area.rect);
        setToolTip(area.hint);
        setAccessibleName(area.hint);
        ui::setAccessibleRole(*this, QAccessible::Button);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_window.districtAreaClicked(this);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            m_window.districtAreaClicked(this);
        else
            FocusArea::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent*) override
    {
        // The focused district lit up (the mask keeps the paint inside it).
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 255, 255, 110));
        painter.fillRect(rect(), QBrush(QColor(40, 40, 120, 120), Qt::BDiagPattern));
    }

private:
    OverviewWindow& m_window;
};

}  // namespace

OverviewWindow::OverviewWindow(LogbookSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("overviewWindow"));
    setWindowTitle(tr("RUZ Map: click to enlarge"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(maps::overviewSize);

    // The picture stretches with the window, and the district areas with it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mapPicture = new QLabel(this);
    mapPicture->setObjectName(QStringLiteral("mapPicture"));
    mapPicture->setScaledContents(true);
    mapPicture->setMinimumSize(1, 1);
    mapPicture->setPixmap(QPixmap(maps::mapResource(QStringLiteral("overview.jpg"))));
    layout->addWidget(mapPicture);
    // The picture leaves its title to the window, which speaks the interface's language.
    title = new QLabel(tr("DLD districts"), mapPicture);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(ui::looks::mapTitle());
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hits = QImage(maps::mapResource(QStringLiteral("overview-areas.png"))).convertToFormat(QImage::Format_Grayscale8);
    for (const maps::OverviewArea& area : maps::overviewAreas()) {
        auto* clickArea = new ClickArea(area, *this);
        clickArea->raise();
        areas << clickArea;
    }
    // The areas are fitted by the resize event the window gets as it is first
    // shown, not while the program starts.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ui::rememberPlace(*this);
}

void OverviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitAreas();
    placeTitle();
}

void OverviewWindow::placeTitle()
{
    // Right-aligned at the picture's x = 470, y = 12, moved as the picture stretches.
    title->adjustSize();
    const QSize shown = mapPicture->size();
    const int right = shown.width() * 470 / maps::overviewSize.width();
    const int top = shown.height() * 12 / maps::overviewSize.height();
    title->move(std::max(0, right - title->width()), top);
}

void OverviewWindow::fitAreas()
{
    if (m_hits.isNull() || m_fittedTo == size())
        return;
    m_fittedTo = size();
    const QSize shown = size();
    // One pass over the hit map draws every district's shape.
    QList<QImage> shapes;
    int areaOfLetter[256];
    std::fill(std::begin(areaOfLetter), std::end(areaOfLetter), -1);
    for (int i = 0; i < areas.size(); ++i) {
        areaOfLetter[uchar(maps::overviewAreas()[i].district.toLatin1())] = i;
        shapes << QImage(m_hits.size(), QImage::Format_ARGB32);
        shapes.last().fill(Qt::transparent);
    }
    for (int y = 0; y < m_hits.height(); ++y) {
        const uchar* hits = m_hits.constScanLine(y);
        for (int x = 0; x < m_hits.width(); ++x)
            if (const int area = areaOfLetter[hits[x]]; area >= 0)
                reinterpret_cast<QRgb*>(shapes[area].scanLine(y))[x] = qRgba(0, 0, 0, 255);
    }
    for (int i = 0; i < areas.size(); ++i) {
        QImage& shape = shapes[i];
        if (shown != m_hits.size())
            shape = shape.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QRegion region(QBitmap::fromImage(shape.createAlphaMask()));
        const QRect bounds = region.boundingRect();
        areas[i]->setGeometry(bounds);
        areas[i]->setMask(region.translated(-bounds.topLeft()));
    }
}

void OverviewWindow::districtAreaClicked(QWidget* sender)
{
    for (int i = 0; i < areas.size(); ++i) {
        if (areas[i] != sender)
            continue;
        const maps::District* district = maps::districtOf(maps::overviewAreas()[i].district);
        if (!district)
            return;
        DistrictWindow window(m_session, *district, this);
        window.exec();
        return;
    }
}

}  // namespace ruz
