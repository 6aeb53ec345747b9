#include "export/recordings_sheet.h"

#include "export/spreadsheet_row.h"

namespace vudodu::exporting {

VolumeLabels::VolumeLabels(VolumeLabelLookup lookup) : lookup_(std::move(lookup)) {}

const std::string& VolumeLabels::Of(const std::string& file) {
    const std::string folder = SheetFolderName(file);
    auto found = byFolder_.find(folder);
    if (found == byFolder_.end()) found = byFolder_.emplace(folder, lookup_(file)).first;
    return found->second;
}

Worksheet RecordingsSheet(filelist::FileList& list, const dvb::TextOptions& options, VolumeLabels& labels,
                          const std::function<void(std::size_t done)>& progress) {
    Worksheet sheet;
    WriteSheetHeader(sheet);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        recinfo::TRecInfoObject& recording = list.GetRecording(i);
        // A header that cannot be read leaves its columns empty.
        (void)recording.Load();
        WriteSpreadsheetRow(recording, labels.Of(recording.RecordingFileName()), sheet, 1, i + 2, options);
        if (progress) progress(i + 1);
    }
    return sheet;
}

}  // namespace vudodu::exporting
