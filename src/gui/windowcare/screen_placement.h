#pragma once
// The main window's place and size between runs: taken from the user's store
// before the window is first shown, and written back when it closes.

#include <string>

class QWidget;

namespace vudodu::gui {

// Puts window where it was at the end of the last run, when that place is
// on a screen that still exists (moved inside it when it no longer fits),
// maximised when it was. Leaves the window alone otherwise.
void RestoreWindowPlace(QWidget* window, const std::string& storeFile);
// Remembers the window's normal frame and whether it is maximised.
void RememberWindowPlace(const QWidget* window, const std::string& storeFile);

}  // namespace vudodu::gui
