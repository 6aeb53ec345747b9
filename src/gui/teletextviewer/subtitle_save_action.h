#pragma once
// "Untertitel &speichern…" of the subtitle menu: the subtitles of the
// window's recording as an SRT or WebVTT file, as "vudodu-cli subtitles"
// writes them. The cues need the times of the stream, so the recording is
// scanned once more, on a thread of its own, while a progress dialog offers
// to cancel.

#include <cstdint>
#include <optional>

namespace vudodu::gui {

class TTSInfoForm;

// Asks for the file (SRT or WebVTT as the chosen file type says; a name
// without an extension gets the type's),
// then scans the window's recording on the window's teletext PID for page
// (none: the first page in the stream to show a subtitle) and writes the file. Returns
// whether it was written; what went wrong is shown in a message box,
// cancelling shows nothing.
bool SaveSubtitlesOfRecording(TTSInfoForm& window, std::optional<std::uint16_t> page);

}  // namespace vudodu::gui
