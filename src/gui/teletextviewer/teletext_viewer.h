#pragma once
// Puts the teletext viewer into a ZI-Dodo window: the panel on the right,
// the option bar on top, the row monitor below the guide, and the settings
// between the option bar, the window's stored choices and the page on show.

namespace vudodu::gui {

class TTSInfoForm;
class TeletextPanel;

// Once per window; the viewer lives as long as the window.
TeletextPanel* AttachTeletextViewer(TTSInfoForm& window);

}  // namespace vudodu::gui
