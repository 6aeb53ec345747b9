/*
 * Scans one recording through the given session and turns each failure into a printed error and
 * false. A folder is refused before scanning, an error from Scan is printed with its text, and an
 * empty result counts as too short.
 */
#include "recording_scan.h"

#include "commands.h"
#include "platform/files.h"

namespace vudodu::cli {

bool ScanRecording(const std::string& file, streaminfo::ScanSession& session,
                   const streaminfo::ScanSettings& settings) {
    if (platform::IsDirectory(file)) {
        PrintError(file + ": is a folder");
        return false;
    }
    std::error_code error;
    const auto result = session.Scan(file, settings, error);
    if (error) {
        PrintError(file + ": " + platform::ErrorText(error));
        return false;
    }
    if (!result) {
        PrintError(file + ": too short for a transport stream");
        return false;
    }
    return true;
}

}  // namespace vudodu::cli
