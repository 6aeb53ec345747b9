// vudodu-screenshot --window teletext OUT.png FILE: the ZI-Dodo window after
// a whole scan of FILE with the viewer following the subtitle page.
#include <QAbstractButton>
#include <QWidget>

#include "tools/zi_dodo_screenshot.h"

namespace vudodu::gui {

int TeletextViewerScreenshot(const QStringList& arguments) {
    return ZiDodoScreenshot(arguments, [](QWidget* window) {
        if (auto* subtitles = window->findChild<QAbstractButton*>(QStringLiteral("SubtitleButton"))) subtitles->click();
    });
}

}  // namespace vudodu::gui
