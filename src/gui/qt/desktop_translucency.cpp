#include "qt/desktop_translucency.h"

#include <QByteArray>
#include <QGuiApplication>

// Where Qt draws on X11 and the build found libxcb, the X server is asked.
#ifdef VUDODU_HAVE_XCB
#if QT_CONFIG(xcb)
#define VUDODU_ASK_X11
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#endif
#endif

namespace vudodu::gui {
namespace {

std::optional<bool> override_;

#ifdef VUDODU_ASK_X11
// The screen of the display name ":0.1" is 1; without one it is 0.
int ScreenOf(const QByteArray& display) {
    const int colon = display.lastIndexOf(':');
    const int dot = display.indexOf('.', colon < 0 ? 0 : colon);
    return dot < 0 ? 0 : display.mid(dot + 1).toInt();
}

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool CompositingManagerRuns() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(ScreenOf(qgetenv("DISPLAY")));
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    if (!atom) return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}
#endif

}  // namespace

bool DesktopShowsTranslucency() {
    if (override_) return *override_;
#ifdef VUDODU_ASK_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return CompositingManagerRuns();
#endif
    return true;
}

void OverrideDesktopTranslucency(std::optional<bool> shows) { override_ = shows; }

}  // namespace vudodu::gui
