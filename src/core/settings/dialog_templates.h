#pragma once
// The remembered folder and file type of the program's file dialogs. Four
// pairs of values live under the typed store's key
// "Software\Brightwell\VUDodu\CurrentVersion\Templates" (also when the other
// settings are kept in the INI file): a folder (string) and a 1-based filter
// index (integer). A dialog that has none yet opens in a folder of the user's
// desktop that suits its files.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vudodu::settings {

// The special folders by the numbers the receivers' home platform gives them.
enum SpecialFolder : int {
    sfPersonal = 0x05,     // the user's documents; the last fallback of every dialog
    sfMyDocuments = 0x0C,  // the documents folder as the desktop shows it
    sfMyVideo = 0x0E,
    sfMyPictures = 0x27,
};

struct DialogTemplate {
    std::string_view FolderValue;
    std::string_view FilterValue;
    SpecialFolder FallbackFolder;
};

inline constexpr DialogTemplate kRecInfoTemplate{"RecInfoDir", "RecInfoFilter", sfMyVideo};
inline constexpr DialogTemplate kImageTemplate{"ImageDir", "ImageFilter", sfMyPictures};
inline constexpr DialogTemplate kExportTemplate{"ExportDir", "ExportFilter", sfMyDocuments};
inline constexpr DialogTemplate kTextExportTemplate{"TextExportDir", "TextExportFilter", sfMyDocuments};
// Subtitle files go beside the recordings they belong to.
inline constexpr DialogTemplate kSubtitleTemplate{"SubtitleDir", "SubtitleFilter", sfMyVideo};

// The folder and filter of a dialog, in and out.
struct DialogPlace {
    std::string InitialDir;
    std::int32_t FilterIndex = 1;
};

using SpecialFolderLookup = std::function<std::string(SpecialFolder)>;

// The path of a special folder; empty when the desktop has none. sfPersonal
// falls back to the home folder, which every user has.
std::string SpecialFolderPath(SpecialFolder folder);

// Takes the remembered folder and filter index into place where they exist
// (an unreadable store or a value of the wrong type changes nothing); then,
// when the folder is still empty, the template's fallback folder, and
// sfPersonal when that is empty too.
void LoadDialogTemplate(const std::string& storeFile, const DialogTemplate& dialogTemplate, DialogPlace& place,
                        const SpecialFolderLookup& lookup = SpecialFolderPath);

// Remembers folder and filter index. Returns false (and remembers nothing)
// when the store cannot be read or written.
bool StoreDialogTemplate(const std::string& storeFile, const DialogTemplate& dialogTemplate, std::string_view folder,
                         std::int32_t filterIndex);

// The folder part of a chosen file name, without a trailing separator
// (the root folder stays "/").
std::string FolderOfFileName(std::string_view fileName);

}  // namespace vudodu::settings
