/*
 * Restores a top-level window's stored rectangle, then follows the window through its events to
 * store the next one. rememberPlace reads the settings, fits the rectangle to the current screens
 * through placeOnScreens and leaves a PlaceKeeper on the window. The keeper updates its rectangle
 * on show, move and resize, and writes it back under the window's object name. Both directions go
 * through the shared settings pointer, so setWindowPlaces has to come before the first
 * rememberPlace for a place to be restored.
 */
#include "kit/windowplaces.h"

#include "settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ruz::ui {

namespace {

// Not owned, and read again at every write: it must stay alive until setWindowPlaces replaces it
// or sets null, which stops both restoring and writing.
Settings* places = nullptr;

// Follows one window: its last place while it was neither maximised nor
// minimised, written when it hides or closes and when the program ends.
class PlaceKeeper : public QObject {
public:
    // Being a child of the window, the keeper is deleted with it, so callers hold no pointer.
    explicit PlaceKeeper(QWidget& window) : QObject(&window), m_window(window), m_normal(window.pos(), window.size())
    {
        window.installEventFilter(this);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            if (m_window.isVisible())
                keep();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show: m_shown = true; [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
            if (!(m_window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
                m_normal = QRect(m_window.pos(), m_window.size());
            break;
        case QEvent::Hide:
        case QEvent::Close: keep(); break;
        default: break;
        }
        return false;
    }

private:
    void keep()
    {
        // A window that was never shown writes nothing, so its stored place survives.
        if (!places || !m_shown || m_window.objectName().isEmpty())
            return;
        const Settings::WindowPlace place{m_normal, m_window.isMaximized()};
        if (place.rect.isValid())
            places->setWindowPlace(m_window.objectName(), place);
    }

    QWidget& m_window;
    QRect m_normal;
    bool m_shown = false;
};

}  // namespace

void setWindowPlaces(Settings* settings)
{
    places = settings;
}

QRect placeOnScreens(const QRect& remembered, const QSize& minimum, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return QRect(remembered.topLeft(), remembered.size().expandedTo(minimum));
    // The screen holding most of the window; none: the primary one, centred.
    QRect screen = screens.first();
    qint64 most = 0;
    for (const QRect& candidate : screens) {
        const QRect common = candidate.intersected(remembered);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            screen = candidate;
        }
    }
    // The minimum is applied last and wins over the screen: 1000 wide on a screen of 800 with a
    // minimum of 900 gives 900.
    const QSize size = remembered.size().boundedTo(screen.size()).expandedTo(minimum);
    if (most == 0)
        return QRect(screen.topLeft()
                         + QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
                     size);
    // With room 1920 from 0, a window 800 wide at 1500 moves to 1120. One as long as the room or
    // longer starts at the screen's edge, since std::clamp needs its low bound not above its high
    // one.
    const auto within = [](int at, int length, int first, int room) {
        return length >= room ? first : std::clamp(at, first, first + room - length);
    };
    return QRect(QPoint(within(remembered.left(), size.width(), screen.left(), screen.width()),
                        within(remembered.top(), size.height(), screen.top(), screen.height())),
                 size);
}

void rememberPlace(QWidget& window)
{
    const Settings::WindowPlace remembered = places ? places->windowPlace(window.objectName())
                                                    : Settings::WindowPlace{};
    if (remembered.rect.isEmpty()) {
        new PlaceKeeper(window);
        return;
    }
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens << screen->availableGeometry();
    const QRect place = placeOnScreens(remembered.rect, window.minimumSize(), screens);
    window.resize(place.size());
    window.move(place.topLeft());
    // Made before maximising, so the keeper starts from the normal rectangle.
    new PlaceKeeper(window);
    if (remembered.maximised)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

}  // namespace ruz::ui
