#include "recinfo/input_recordings.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "base/utf.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_case.h"
#include "recinfo/recording_names.h"

namespace vudodu::recinfo {
namespace {

std::string FoldedBase(std::string_view fileName) {
    return Utf32ToUtf8(platform::FoldCase(Utf8ToUtf32(ReplaceCompoundExtension(fileName, ""))));
}

}  // namespace

platform::InputFiles RecordingInputFiles(std::span<const std::string> names) {
    platform::InputFiles inputs;
    // Per folder, the names given by their recording's base name (without folder).
    std::map<std::string, std::unordered_map<std::string, std::vector<std::string>>> byFolder;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        inputs.Add(name);
        const std::string recording = RecordingName(name);
        byFolder[platform::FolderOf(recording)][FoldedBase(platform::FileNameOf(recording))].push_back(name);
    }
    for (const auto& [folder, recordings] : byFolder) {
        std::error_code error;
        for (const platform::DirectoryEntry& entry : platform::ListDirectory(folder, error)) {
            if (entry.IsDirectory) continue;
            const auto found = recordings.find(FoldedBase(entry.Name));
            if (found == recordings.end()) continue;
            for (const std::string& given : found->second) {
                // Case is ignored here even where the file system tells it apart: a
                // file that only might be the recording's is not written over.
                if (!RecordingFamily(RecordingName(given)).Holds(entry.Name, true)) continue;
                inputs.Add(folder + entry.Name, given);
                break;
            }
        }
    }
    return inputs;
}

}  // namespace vudodu::recinfo
