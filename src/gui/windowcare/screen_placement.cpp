/*
 * Converts between Qt rectangles and the settings' screen rectangles. A stored place is handed to
 * FitToScreens together with the available area of every current screen, and only the frame it
 * returns is applied. On closing, the normal frame and the maximised flag are stored.
 */
#include "windowcare/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <vector>

#include "settings/window_place.h"

namespace vudodu::gui {
namespace {

settings::ScreenRect ToScreenRect(const QRect& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

QRect ToRect(const settings::ScreenRect& rect) { return {rect.Left, rect.Top, rect.Width, rect.Height}; }

}  // namespace

void RestoreWindowPlace(QWidget* window, const std::string& storeFile) {
    const auto stored = settings::LoadWindowPlace(storeFile);
    if (!stored) return;
    std::vector<settings::ScreenRect> screens;
    // Each screen's available geometry leaves out areas such as task bars.
    for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(ToScreenRect(screen->availableGeometry()));
    const auto fitted = settings::FitToScreens(*stored, screens);
    if (!fitted) return;
    window->setGeometry(ToRect(fitted->Frame));
    if (fitted->Maximized) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void RememberWindowPlace(const QWidget* window, const std::string& storeFile) {
    // For a maximised or full-screen window, normalGeometry is the frame it returns to. Storing
    // that frame lets the next run restore a usable size beneath the maximised state.
    QRect normal = window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
    if (normal.isEmpty()) normal = window->geometry();  // maximised from the start
    settings::StoreWindowPlace(storeFile, {ToScreenRect(normal), window->isMaximized()});
}

}  // namespace vudodu::gui
