#include "bordericons.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace ruz::ui {

namespace {

// The Motif window-manager hints, which X11 window managers read for the
// functions and decorations of a window's frame.
struct MotifHints {
    uint32_t flags, functions, decorations;
    int32_t inputMode;
    uint32_t status;
};
constexpr uint32_t motifFunctionsGiven = 1u << 0;
constexpr uint32_t motifDecorationsGiven = 1u << 1;
constexpr uint32_t motifMove = 1u << 2;
constexpr uint32_t motifBorder = 1u << 1;
constexpr uint32_t motifTitle = 1u << 3;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

// Qt writes its own hints when it creates the native window; these are
// written over them each time the window is about to be shown.
class TitleOnly : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
                writeHints(*window);
        return false;
    }

private:
    static void writeHints(QWidget& window)
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return;  // another platform (offscreen, Wayland): the window flags are all there is
        xcb_connection_t* connection = x11->connection();
        const xcb_atom_t hintsAtom = atom(connection, "_MOTIF_WM_HINTS");
        if (hintsAtom == XCB_ATOM_NONE)
            return;
        const MotifHints hints{motifFunctionsGiven | motifDecorationsGiven, motifMove, motifBorder | motifTitle, 0, 0};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), hintsAtom, hintsAtom, 32,
                            sizeof(hints) / 4, &hints);
        xcb_flush(connection);
    }
};

}  // namespace

void setBorderIcons(QWidget& window, BorderIcons icons)
{
    if (icons == BorderIcons::Standard) {
        window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                              | Qt::WindowCloseButtonHint);
        return;
    }
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (!window.findChild<TitleOnly*>(QString(), Qt::FindDirectChildrenOnly))
        window.installEventFilter(new TitleOnly(&window));
}

}  // namespace ruz::ui
