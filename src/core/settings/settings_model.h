#pragma once
// The program's settings and their two storage places: the per-user typed
// store (key "Software\Brightwell\VUDodu\CurrentVersion\Settings") and the
// INI file beside the program (section "Settings"). The INI file wins when it
// exists; its existence is the stored form of the choice to use it.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/save_result.h"

namespace vudodu::settings {

inline constexpr std::string_view kSettingsKey = "Software\\Brightwell\\VUDodu\\CurrentVersion\\Settings";
inline constexpr std::string_view kTemplatesKey = "Software\\Brightwell\\VUDodu\\CurrentVersion\\Templates";
inline constexpr std::string_view kIniSection = "Settings";

inline constexpr std::string_view kUserProhibitions = "UserProhibitions";
inline constexpr std::string_view kEncodingMode = "EncodingMode";
inline constexpr std::string_view kDefaultEncoding = "DefaultEncoding";
inline constexpr std::string_view kKSX1001EncodingFileName = "KSX1001EncodingFileName";
inline constexpr std::string_view kGB2312EncodingFileName = "GB2312EncodingFileName";
inline constexpr std::string_view kBig5EncodingFileName = "Big5EncodingFileName";
inline constexpr std::string_view kBBCEncodingFileDir = "BBCEncodingFileDir";

// A user level at or above this shows the developer functions.
inline constexpr std::int32_t kDeveloperLevel = 10;

struct Settings {
    std::int32_t UserProhibitions = 0;  // 0 hides the expiry and CI+ detail boxes
    std::int32_t EncodingMode = 0;      // item of the text-mode box: Auto, Vorgabe, Immer
    std::int32_t DefaultEncoding = 0;   // item of the encoding box
    std::string Ksx1001EncodingFileName;
    std::string Gb2312EncodingFileName;
    std::string Big5EncodingFileName;
    std::string BbcEncodingFileDir;  // folder of the Freesat tables; empty: the program's folder

    bool operator==(const Settings&) const = default;
};

struct SettingsPlaces {
    std::string IniFile;    // beside the program
    std::string StoreFile;  // the user's typed store
};

// The INI file of the program at programPath: its name with the extension
// replaced by ".ini" (vudodu -> vudodu.ini, vudodu.exe -> vudodu.ini).
std::string IniFileFor(std::string_view programPath);
// The typed store of the current user: CONFIG/VUDodu/VUDodu.conf.
std::string UserStoreFile();
// The places of the program at programPath for the current user.
SettingsPlaces PlacesFor(std::string_view programPath);

struct LoadedSettings {
    Settings Values;
    bool UseIniFile = false;
};

// The INI file when it exists (every key, integers 0 and strings empty when
// missing or unreadable); else the typed store, each value only when it is
// stored with its type (integers as integers, strings as either kind of
// string). A store that cannot be read leaves every default.
LoadedSettings LoadSettings(const SettingsPlaces& places);

// With useIniFile the INI file gets every key; without, an existing INI file
// is deleted once the typed store holds the settings (a store that cannot be
// written leaves the INI file in place). The typed store always gets every
// value as well. On a failure the first error is reported; IniFileInUse then
// tells where the settings will be read from at the next start.
// "UserProhibitions" is written only when it is greater than 0, so a level
// stored by hand stays when the program runs at level 0.
SaveResult SaveSettings(const SettingsPlaces& places, const Settings& settings, bool useIniFile);

// For a window that holds the settings while another window of the program
// may save its own: only the values that changed in this window since it
// read them (read -> now) are written, onto the settings as they are stored
// at this moment, so the last window closed never undoes what another saved.
// The choice of the INI file counts the same way: only a window that changed
// it moves the settings. When the place in use cannot be read, the window's
// own values are written as SaveSettings writes them.
SaveResult SaveSettingsChanges(const SettingsPlaces& places, const LoadedSettings& read, const LoadedSettings& now);

// Whether the next start reads the INI file: it exists.
bool IniFileInUse(const SettingsPlaces& places);

// The folder of the Freesat Huffman tables: the setting, or the program's
// own folder when it is empty.
std::string FreesatTableFolder(const Settings& settings, std::string_view programPath);
std::string FreesatTableFolder(std::string_view folderSetting, std::string_view programPath);

}  // namespace vudodu::settings
