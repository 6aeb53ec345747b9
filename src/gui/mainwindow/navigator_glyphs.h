#pragma once
// The glyphs of the file navigator, painted rather than loaded: small black
// arrows as database navigators have them, greyed when disabled.

#include <QIcon>

#include "filelist/file_list.h"

namespace vudodu::gui {

QIcon NavigatorGlyph(filelist::NavigatorButton button);

}  // namespace vudodu::gui
