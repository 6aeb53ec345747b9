#pragma once
// The worksheet of all listed recordings: the header row, then one row per
// recording of the list in its order (entry i in row i + 2), each recording
// loaded afresh from its files (each folder listed once for all of them).

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "dvb/text_options.h"
#include "export/worksheet.h"
#include "recinfo/recinfo_object.h"

namespace vudodu::exporting {

using VolumeLabelLookup = std::function<std::string(const std::string& path)>;

// Asks for the label of each folder once: a list of thousands of recordings
// is mostly a few folders.
class VolumeLabels {
public:
    explicit VolumeLabels(VolumeLabelLookup lookup);
    const std::string& Of(const std::string& file);

private:
    VolumeLabelLookup lookup_;
    std::unordered_map<std::string, std::string> byFolder_;
};

// A recording whose header could not be read: its row holds the file
// columns only.
struct UnreadRecording {
    std::string RecordingFile;
    std::error_code Error;
};

// options: SheetTextOptions. progress (may be empty) gets the number of rows
// written after each; when it answers false the sheet is given up (nothing).
// unread (may be null) collects the recordings whose header could not be
// read, for the caller to report.
std::optional<Worksheet> RecordingsSheet(std::span<recinfo::TRecInfoObject* const> recordings,
                                         const dvb::TextOptions& options, VolumeLabels& labels,
                                         const std::function<bool(std::size_t done)>& progress = {},
                                         std::vector<UnreadRecording>* unread = nullptr);

}  // namespace vudodu::exporting
