#pragma once
// The ZI-Dodo mode of vudodu-screenshot.

#include <QStringList>

#include <functional>

class QWidget;

namespace vudodu::gui {

// arguments: what follows "--window zi-dodo". Returns the exit code.
// beforeScan sets the window up as a user would before "Aktualisieren".
int ZiDodoScreenshot(const QStringList& arguments, const std::function<void(QWidget* window)>& beforeScan = {});
// --window teletext: the same with "U&ntertitel" pressed, so the viewer
// shows the subtitle page as the scan leaves it.
int TeletextViewerScreenshot(const QStringList& arguments);

}  // namespace vudodu::gui
