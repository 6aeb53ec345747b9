#pragma once
// How the main window shows an Enigma 2 event file: the file's event fills
// the boxes of "Sendung" and "Sendung (erweiterte Informationen)" that have
// a counterpart in an EIT event; of "Aufnahme" only the start time (the
// file's date) and of "Sender" only the scrambling flag are filled. The
// transponder, bookmark and preview groups stay cleared.

#include "display/display_options.h"
#include "display/recording_display.h"
#include "recinfo/recinfo_object.h"

namespace vudodu::display {

// Fills the groups of display (in the window's order) from the object's
// current event; every group is cleared when there is none.
void ShowEnigmaEvent(const recinfo::TRecInfoObject& object, const DisplayOptions& options,
                     RecordingDisplay& display);

}  // namespace vudodu::display
