#include "maps/districtwindow.h"

#include "data/logbooksession.h"
#include "kit/accessibility.h"
#include "kit/bordericons.h"
#include "kit/centring.h"
#include "kit/errorreport.h"
#include "kit/designsize.h"
#include "kit/looks.h"
#include "kit/pictures.h"
#include "kit/windowplaces.h"
#include "maps/focusarea.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ruz {

namespace {

// The design frame: the outer sizes of the windows are given with a title bar
// of 34 and borders of 4 pixels.
constexpr QSize frame{8, 34};

const QColor windowColour(228, 233, 230);

QColor statusColour(maps::DokStatus status)
{
    switch (status) {
    case maps::DokStatus::Confirmed: return QColor(40, 160, 60);
    case maps::DokStatus::Worked: return QColor(235, 150, 20);
    case maps::DokStatus::NotWorked: break;
    }
    return QColor(210, 40, 40);
}

QFont boldFont(const QWidget* widget, int pixels = 0)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place, const QColor& colour,
              bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (place.isValid())
        label->setGeometry(place);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    if (bold)
        label->setFont(boldFont(label));
    return label;
}

// Shows the whole text: a callsign too long for its label is written smaller
// (down to a legible floor), never cut at the window's edge.
void fitText(QLabel* label, const QString& text)
{
    QFont font = label->window()->font();
    auto smaller = [&font] {
        if (font.pointSizeF() > 0) {
            if (font.pointSizeF() <= 6)
                return false;
            font.setPointSizeF(font.pointSizeF() - 0.5);
        } else {
            if (font.pixelSize() <= 8)
                return false;
            font.setPixelSize(font.pixelSize() - 1);
        }
        return true;
    };
    const int room = label->contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(text) > room && smaller()) {}
    label->setFont(font);
    label->setText(text);
}

QGroupBox* group(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setStyleSheet(ui::looks::districtGroup());
    return box;
}

// The narrowest room a callsign can have: fitText writes it down to 6 points.
int smallestCallsignWidth(const QWidget* widget)
{
    QFont smallest = widget->font();
    smallest.setPointSizeF(6);
    return QFontMetrics(smallest).horizontalAdvance(QStringLiteral("DJ9ZB/MM")) + 2;
}

// One invisible rectangle over a DOK's number; the mouse over it, or the
// keyboard focus on it, shows that DOK.
class HotSpotArea : public maps::FocusArea {
public:
    HotSpotArea(DistrictWindow& window, const maps::HotSpot& spot, QWidget* parent)
        : FocusArea(parent), m_window(window)
    {
        setObjectName(spot.dok.toLower());
        setGeometry(spot.rect);
        setMouseTracking(true);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(spot.dok);
        ui::setAccessibleRole(*this, QAccessible::Button);
    }

protected:
    void mouseMoveEvent(QMouseEvent*) override { m_window.showDok(objectName()); }
    void focusInEvent(QFocusEvent* event) override
    {
        FocusArea::focusInEvent(event);
        m_window.showDok(objectName());
    }
    // Return on a number shows its DOK; it does not reach the default button Close.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            m_window.showDok(objectName());
        else
            FocusArea::keyPressEvent(event);
    }

private:
    DistrictWindow& m_window;
};

}  // namespace

// The areas are children of the picture, which owns them, and are made in the order of m_spots;
// resizeEvent pairs the two lists by index.
DistrictPicture::DistrictPicture(DistrictWindow& window, const QList<maps::HotSpot>& spots, QSize designSize)
    : QLabel(&window), m_window(window), m_spots(spots), m_design(designSize)
{
    setObjectName(QStringLiteral("districtPicture"));
    setMouseTracking(true);
    for (const maps::HotSpot& spot : spots)
        m_areas << new HotSpotArea(window, spot, this);
}

// Scales by the smaller of the two ratios and centres the result. A 320 by 401 design shown in 640
// by 900 has scale 2 and offset (0, 49), so a rect at (10, 20) of 20 by 12 comes out at (20, 89),
// 40 by 24.
QRect DistrictPicture::shown(const QRect& design) const
{
    // An empty design size would divide by zero below.
    if (size() == m_design || m_design.isEmpty())
        return design;
    const double scale = std::min(double(width()) / m_design.width(), double(height()) / m_design.height());
    const QPointF offset((width() - m_design.width() * scale) / 2, (height() - m_design.height() * scale) / 2);
    const auto at = [&](QPoint point) { return (QPointF(point) * scale + offset).toPoint(); };
    // Both corners are rounded as points, so rects that touch in the design still touch when
    // scaled. QRect's bottom right corner is inclusive, hence the step back by one pixel.
    return QRect(at(design.topLeft()), at(design.topLeft() + QPoint(design.width(), design.height())) - QPoint(1, 1));
}

void DistrictPicture::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    for (int i = 0; i < m_areas.size(); ++i)
        m_areas[i]->setGeometry(shown(m_spots[i].rect));
}

void DistrictPicture::setStatuses(QHash<QString, maps::DokStatus> statuses)
{
    m_statuses = std::move(statuses);
    update();
}

void DistrictPicture::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    m_window.pictureHovered();
}

void DistrictPicture::paintEvent(QPaintEvent* event)
{
    if (size() == m_design) {
        QLabel::paintEvent(event);
    } else {
        QPainter picture(this);
        picture.setRenderHint(QPainter::SmoothPixmapTransform);
        picture.drawPixmap(shown(QRect(QPoint(0, 0), m_design)), pixmap());
    }
    // Each number framed in the colour of its DOK's status.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const maps::HotSpot& spot : m_spots) {
        const QColor colour = statusColour(m_statuses.value(spot.dok.toUpper(), maps::DokStatus::NotWorked));
        painter.setPen(QPen(colour, 1.6));
        QColor fill = colour;
        fill.setAlpha(50);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(shown(spot.rect)).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
}

DistrictWindow::DistrictWindow(LogbookSession& session, const maps::District& district, QWidget* parent)
    : QDialog(parent), m_session(session), m_district(district)
{
    setObjectName(district.windowName());
    setWindowTitle(district.caption);
    const bool titleBarButtons = district.letter == QLatin1Char('B') || district.letter == QLatin1Char('E');
    ui::setBorderIcons(*this, titleBarButtons ? ui::BorderIcons::Standard : ui::BorderIcons::None);
    const QSize client = district.windowSize - frame;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, windowColour);
    setPalette(palette);

    // The picture keeps the place and size it was drawn for; the boxes beside
    // and below it are as designed at the default font, as much larger as the
    // font needs.
    const QPoint pictureAt = district.letter == QLatin1Char('R') ? QPoint(32, 16) : QPoint(0, 0);
    districtPicture = new DistrictPicture(*this, maps::hotSpotsOf(district.letter), district.pictureSize);
    districtPicture->setMinimumSize(district.pictureSize);
    districtPicture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    districtPicture->setPixmap(QPixmap(maps::mapResource(district.pictureName())));
    const QRect picture(pictureAt, district.pictureSize);

    const QFont boldTitles = boldFont(this);
    const QFontMetrics titleMetrics(boldTitles);
    const int callsign = smallestCallsignWidth(this);
    // BAND: the twelve bands in a column to the right of the picture.
    const int bandLeft = picture.right() + 6;
    const int rowHeight = std::max(ui::scaled(15, font()), titleMetrics.height());
    const int titleWidth = titleMetrics.horizontalAdvance(QStringLiteral("70cm")) + 4;
    const int bandWidth = std::max(client.width() - bandLeft - 4, titleWidth + callsign + 9);
    const int bandTop = std::max(18, titleMetrics.height() + 4);
    bandBox = group(this, QStringLiteral("bandBox"), QStringLiteral("BAND"));
    bandBox->setFixedSize(bandWidth, bandTop + 12 * rowHeight + 8);

    // The description line below the picture.
    const int descriptionTop = picture.bottom() + 2;
    dokDescription = label(this, QStringLiteral("dokDescription"), {}, {}, QColor(0, 0, 128), false);
    dokDescription->setFont(boldFont(dokDescription, 13));
    dokDescription->setFixedHeight(std::max(18, dokDescription->fontMetrics().height()));
    // MODE: the five modes in a row below the picture, spread over the box.
    const int modeTop = descriptionTop + 19;
    modeBox = group(this, QStringLiteral("modeBox"), QStringLiteral("MODE"));
    auto* modes = new QGridLayout(modeBox);
    modes->setContentsMargins(4, 0, 4, 0);
    modes->setHorizontalSpacing(0);
    modes->setVerticalSpacing(0);

    const QColor title(0, 0, 0), value(0, 0, 255);
    for (int n = 1; n <= maps::valueLabelCount; ++n) {
        const maps::ValueLabelKey& key = maps::valueLabelKeys()[n - 1];
        if (n <= 5) {
            QLabel* shownTitle = label(modeBox, QStringLiteral("title%1").arg(n), key.title, {}, title, true);
            QLabel* shownValue = label(modeBox, QStringLiteral("value%1").arg(n), {}, {}, value, false);
            shownValue->setMinimumWidth(callsign);
            shownValue->setMinimumHeight(ui::scaled(14, font()));
            modes->addWidget(shownTitle, 0, n - 1);
            modes->addWidget(shownValue, 1, n - 1);
            modes->setColumnStretch(n - 1, 1);
        } else {
            const int top = bandTop + (n - 6) * rowHeight;
            label(bandBox, QStringLiteral("title%1").arg(n), key.title, QRect(6, top, titleWidth, rowHeight), title,
                  true);
            label(bandBox, QStringLiteral("value%1").arg(n), {},
                  QRect(6 + titleWidth, top, bandWidth - titleWidth - 9, rowHeight), value, false);
        }
    }
    // As tall as designed (48) where the window leaves the room, and as its texts need.
    modeBox->ensurePolished();  // its title's room is known once the style has seen it
    const int modeHeight = std::max(std::min(48, client.height() - modeTop - 4), modeBox->minimumSizeHint().height());
    modeBox->setFixedHeight(modeHeight);

    // The legend of the status marks, below the bands.
    const QList<std::pair<maps::DokStatus, QString>> legend = {
        {maps::DokStatus::Confirmed, tr("confirmed")},
        {maps::DokStatus::Worked, tr("worked")},
        {maps::DokStatus::NotWorked, tr("not worked")},
    };
    auto* bandColumn = new QVBoxLayout;
    bandColumn->setSpacing(0);
    bandColumn->addWidget(bandBox);
    bandColumn->addSpacing(4);
    for (int i = 0; i < legend.size(); ++i) {
        auto* swatch = new QLabel(this);
        swatch->setFixedSize(12, 10);
        swatch->setStyleSheet(ui::looks::statusFrame(statusColour(legend[i].first)));
        auto* line = new QHBoxLayout;
        line->setContentsMargins(4, 0, 0, 0);
        line->setSpacing(4);
        line->addWidget(swatch);
        line->addWidget(label(this, QStringLiteral("Legend%1").arg(i + 1), legend[i].second, {}, QColor(40, 40, 40),
                              false),
                        1);
        bandColumn->addLayout(line);
    }
    bandColumn->addStretch();

    for (int n = 1; n <= maps::valueLabelCount; ++n)
        m_values[n - 1] = valueLabel(n);

    closeButton = new QPushButton(tr("&Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setMinimumSize(ui::scaled(QSize(80, 26), font()));
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &DistrictWindow::leave);

    // Grown, the map takes the extra room: the band column and the legend keep
    // to the right edge, the description and the modes (spread over their
    // wider box) to the bottom, Close to the corner.
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->setContentsMargins(0, pictureAt.y(), 0, std::max(1, client.height() - modeTop - modeHeight));
    pictureColumn->setSpacing(1);
    auto* pictureRoom = new QHBoxLayout;
    pictureRoom->setContentsMargins(pictureAt.x(), 0, 0, 0);
    pictureRoom->addWidget(districtPicture);
    pictureColumn->addLayout(pictureRoom, 1);
    auto* below = new QVBoxLayout;
    below->setContentsMargins(4, 0, 0, 0);
    below->setSpacing(1);
    below->addWidget(dokDescription);
    below->addWidget(modeBox);
    pictureColumn->addLayout(below);
    bandColumn->setContentsMargins(0, 4, 0, 6);
    bandColumn->addWidget(closeButton, 0, Qt::AlignRight);
    auto* window = new QHBoxLayout(this);
    window->setContentsMargins(0, 0, 4, 0);
    window->setSpacing(5);
    window->addLayout(pictureColumn, 1);
    window->addLayout(bandColumn);
    ui::openAtDesignSize(*this, client);

    // The F window opens at its own place, the others in the middle of the screen.
    if (district.letter == QLatin1Char('F'))
        move(343, 17);
    else
        ui::centreOnScreen(*this);
    ui::rememberPlace(*this);
}

QLabel* DistrictWindow::valueLabel(int n)
{
    return findChild<QLabel*>(QStringLiteral("value%1").arg(n));
}

void DistrictWindow::emptyValues()
{
    dokDescription->clear();
    for (QLabel* value : m_values)
        value->clear();
}

void DistrictWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window also gets a show event when it comes back from being minimised; the DOK on display
    // and the filter are then left alone.
    if (m_shown)
        return;
    m_shown = true;
    prepareToShow();
}

void DistrictWindow::prepareToShow()
{
    emptyValues();
    // With the focus here no hot-spot takes it on opening, which would look up a DOK at once.
    closeButton->setFocus();
    m_hoverFailed = false;
    ui::reportingDbErrors(this, [this] {
        // The filter must be set before the count below, so that the title tells the district's
        // total and not that of the whole table.
        m_session.ruz.setFilterText(m_district.ruzFilter());
        setWindowTitle(m_district.caption + tr(" - Total ") + QString::number(m_session.ruz.count()));
        districtPicture->setStatuses(maps::dokStatuses(m_session.database(), m_district.letter));
    });
}

void DistrictWindow::showDok(const QString& hotSpot)
{
    // Every mouse move hovers: a failure is told once while the window shows.
    if (m_hoverFailed)
        return;
    m_hoverFailed = !ui::reportingDbErrors(this, [&] {
        const maps::DokHover hover = maps::lookUpDok(m_session.database(),
                                                     m_session.ruz.isFiltered() ? m_session.ruz.filterText()
                                                                                : QString(),
                                                     hotSpot);
        dokDescription->setText(hover.description);
        for (int n = 1; n <= maps::valueLabelCount; ++n)
            fitText(m_values[n - 1], hover.calls[n - 1]);
    });
}

void DistrictWindow::pictureHovered()
{
    emptyValues();
}

void DistrictWindow::leave()
{
    reject();  // done() shows all DOKs again
}

// Escape and the title bar's close button end here too, by way of reject, so this is the one place
// that has to lift the filter.
void DistrictWindow::done(int result)
{
    // However the window closes, the RUZ table shows all DOKs again; the
    // window closes even when the list cannot be read anew.
    ui::reportingDbErrors(this, [this] { m_session.ruz.setFilterText(QString()); });
    // QDialog::done hides the window and emits finished, so it comes after the attempt to lift the
    // filter.
    QDialog::done(result);
}

void DistrictWindow::paintEvent(QPaintEvent* event)
{
    ui::paintBackground(*this);
    QDialog::paintEvent(event);
}

}  // namespace ruz
