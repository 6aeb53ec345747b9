#include "windowcare/menu_shortcut_guard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vudodu::gui {

MenuShortcutGuard::MenuShortcutGuard(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

bool MenuShortcutGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* child = qobject_cast<QWidget*>(watched);
    if (!child || child == window_ || child->window() != window_) return false;
    // Not passing the claim on leaves it refused, so the shortcut map goes on
    // to the window's action.
    return IsWindowShortcut(static_cast<QKeyEvent*>(event)->keyCombination());
}

bool MenuShortcutGuard::IsWindowShortcut(const QKeyCombination& key) const {
    const QKeySequence pressed(key);
    for (const QAction* action : window_->findChildren<QAction*>())
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
    return false;
}

}  // namespace vudodu::gui
