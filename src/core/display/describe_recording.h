#pragma once
// Shows one recording: loads its object and computes every box of every
// group, as the main window does each time an entry becomes current.

#include <system_error>

#include "display/display_options.h"
#include "display/recording_display.h"
#include "recinfo/recinfo_object.h"

namespace vudodu::display {

// Every group cleared, the "Sat" page visible, no caption.
RecordingDisplay EmptyDisplay();

// Loads the object (the text mode is handed to it first, for event files)
// and fills the groups. A header that does not map gives cleared groups with
// the caption set. load receives the error of reading the header, if any.
// listings: those of a run over many recordings, which then find their
// companions without listing their folder each time.
RecordingDisplay DescribeRecording(recinfo::TRecInfoObject& object, const DisplayOptions& options,
                                   std::error_code* load = nullptr, recinfo::FolderListings* listings = nullptr);

}  // namespace vudodu::display
