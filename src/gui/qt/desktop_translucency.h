#pragma once
// Whether the desktop shows what lies behind the transparent pixels of a
// translucent window. Windows, macOS and Wayland always compose their
// windows; an X11 desktop does so only while a compositing manager runs (it
// holds the selection _NET_WM_CM_S<screen>). Without one the X server draws
// a transparent pixel in its plain colour values, which for a fully
// transparent pixel is black.

#include <optional>

namespace vudodu::gui {

// Asks the display server each time (a compositing manager may start or
// stop while the program runs).
bool DesktopShowsTranslucency();

// Answers in place of the display server from now on (nothing: ask it
// again); for tests of what a desktop without compositing shows.
void OverrideDesktopTranslucency(std::optional<bool> shows);

}  // namespace vudodu::gui
