#pragma once
// The font of the guide's memo. Event texts come in every table of the DVB
// text catalogue: Latin, Cyrillic, Greek, Arabic, Hebrew and Thai, and the
// Korean and Chinese double-byte tables. The font that covers most of these
// scripts is taken ("Arial Unicode MS" when it is installed); without any
// such font the default font stays.

#include <QFont>
#include <QString>

namespace vudodu::gui {

QFont GuideTextFont(int pixelSize);

// How many of the catalogue's scripts the font family covers.
int GuideScriptsCovered(const QString& family);

}  // namespace vudodu::gui
