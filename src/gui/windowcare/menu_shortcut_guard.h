#pragma once
// Lets the shortcuts of a window's actions win over a focused child that
// would take the same key for itself: a line edit claims Ctrl+E (end of
// line), Ctrl+A and others before the menu sees them. The guard refuses the
// child's claim for exactly the keys the window's actions use.

#include <QObject>

class QWidget;

namespace vudodu::gui {

class MenuShortcutGuard : public QObject {
public:
    // Watches the application for the key claims of window's children.
    explicit MenuShortcutGuard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsWindowShortcut(const QKeyCombination& key) const;

    QWidget* window_;
};

}  // namespace vudodu::gui
