#pragma once
// The ZI-Dodo mode of vudodu-screenshot.

#include <QStringList>

namespace vudodu::gui {

// arguments: what follows "--window zi-dodo". Returns the exit code.
int ZiDodoScreenshot(const QStringList& arguments);

}  // namespace vudodu::gui
