/*
 * Fills a worksheet with one row per recording. Each header is loaded afresh with one shared set
 * of folder listings, and VolumeLabels looks up each folder's label once, so thousands of files
 * from a few folders cost only a few lookups.
 */
#include "export/recordings_sheet.h"

#include "export/spreadsheet_row.h"

namespace vudodu::exporting {

VolumeLabels::VolumeLabels(VolumeLabelLookup lookup) : lookup_(std::move(lookup)) {}

// The cache key is SheetFolderName, so all files of a folder share one lookup, and files without a
// '/' share the empty key. The lookup receives the path of the first file seen in that folder. The
// returned reference stays valid because unordered_map insertion does not move stored elements.
const std::string& VolumeLabels::Of(const std::string& file) {
    const std::string folder = SheetFolderName(file);
    auto found = byFolder_.find(folder);
    if (found == byFolder_.end()) found = byFolder_.emplace(folder, lookup_(file)).first;
    return found->second;
}

std::optional<Worksheet> RecordingsSheet(std::span<recinfo::TRecInfoObject* const> recordings,
                                         const dvb::TextOptions& options, VolumeLabels& labels,
                                         const std::function<bool(std::size_t done)>& progress,
                                         std::vector<UnreadRecording>* unread) {
    Worksheet sheet;
    WriteSheetHeader(sheet);
    recinfo::FolderListings listings;
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        recinfo::TRecInfoObject& recording = *recordings[i];
        // A header that cannot be read leaves its columns empty.
        if (const std::error_code error = recording.Load(listings); error && unread)
            unread->push_back({recording.RecordingFileName(), error});
        // The row is written even when Load failed, so that recording shows at least its file
        // columns. List entry 0 lands in row 2, below the header row.
        WriteSpreadsheetRow(recording, labels.Of(recording.RecordingFileName()), sheet, 1, i + 2, options);
        // Progress is asked after the row is written; a false answer discards the whole sheet.
        if (progress && !progress(i + 1)) return std::nullopt;
    }
    return sheet;
}

}  // namespace vudodu::exporting
