#include "kit/designsize.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ruz::ui {

namespace {

constexpr int designPixelSize = 12;  // 9 pt at 96 dpi

}  // namespace

double fontScale(const QFont& font)
{
    QFont design = font;
    design.setPixelSize(designPixelSize);
    return std::max(1.0, QFontMetricsF(font).height() / QFontMetricsF(design).height());
}

int scaled(int designPixels, const QFont& font)
{
    return int(std::lround(designPixels * fontScale(font)));
}

QSize scaled(QSize designSize, const QFont& font)
{
    return {scaled(designSize.width(), font), scaled(designSize.height(), font)};
}

void keepRoomWhenHidden(QWidget* control)
{
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

void openAtDesignSize(QWidget& window, QSize designSize)
{
    // The style gives the controls their margins (a group box its title's room) as it polishes them.
    window.ensurePolished();
    if (window.layout())
        window.layout()->activate();
    const QSize minimum = designSize.expandedTo(window.minimumSizeHint());
    window.setMinimumSize(minimum);
    QSize first = scaled(designSize, window.font());
    // On a small screen no larger than it, unless the window needs more.
    if (const QScreen* screen = window.screen())
        first = first.boundedTo(screen->availableGeometry().size());
    window.resize(first.expandedTo(minimum));
}

}  // namespace ruz::ui
