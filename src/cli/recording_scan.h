#pragma once
// The scan behind the commands that decode along (teletext, subtitles).

#include <string>

#include "streaminfo/scan_session.h"

namespace vudodu::cli {

// Scans the recording with the decoders installed in session (and the
// settings they need). Prints the error and returns false when file is a
// folder, cannot be read or is too short for a transport stream.
bool ScanRecording(const std::string& file, streaminfo::ScanSession& session,
                   const streaminfo::ScanSettings& settings = {});

}  // namespace vudodu::cli
