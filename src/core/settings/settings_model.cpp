/*
 * Loads and saves the program settings, either in an INI file beside the program or in the
 * per-user typed store. Two tables of member pointers list each setting's name and field. Every
 * reader, writer and merge walks those tables, so a setting added there is handled everywhere.
 * Where settings are read from depends on whether the INI file exists as a regular file. Saving
 * always writes the store; it writes the INI file only in INI mode, and otherwise removes that
 * file once the store was written. SaveSettingsChanges re-reads what is stored and applies only
 * the fields changed since loading.
 */
#include "settings/settings_model.h"

#include <optional>
#include <utility>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/settings_files.h"
#include "platform/user_folders.h"
#include "settings/ini_file.h"
#include "settings/settings_text.h"
#include "settings/typed_store.h"

namespace vudodu::settings {
namespace {

struct IntegerSetting {
    std::string_view Name;
    std::int32_t Settings::*Member;
};
struct StringSetting {
    std::string_view Name;
    std::string Settings::*Member;
};

constexpr IntegerSetting kIntegers[] = {
    {kUserProhibitions, &Settings::UserProhibitions},
    {kEncodingMode, &Settings::EncodingMode},
    {kDefaultEncoding, &Settings::DefaultEncoding},
};
constexpr StringSetting kStrings[] = {
    {kKSX1001EncodingFileName, &Settings::Ksx1001EncodingFileName},
    {kGB2312EncodingFileName, &Settings::Gb2312EncodingFileName},
    {kBig5EncodingFileName, &Settings::Big5EncodingFileName},
    {kBBCEncodingFileDir, &Settings::BbcEncodingFileDir},
};

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    // "/opt/vudodu" gives "/opt", "/vudodu" gives "/", and a bare name gives the current folder
    // ".".
    return slash == std::string_view::npos ? std::string(".") : std::string(path.substr(0, slash == 0 ? 1 : slash));
}

// The user level is only written when it is above 0.
bool Writes(const IntegerSetting& setting, const Settings& settings) {
    // A level of 0 or below is skipped, so a positive level already in the INI file or store stays
    // there.
    return setting.Member != &Settings::UserProhibitions || settings.UserProhibitions > 0;
}

Settings ReadIni(const IniFile& ini) {
    Settings settings;
    for (const IntegerSetting& setting : kIntegers)
        settings.*setting.Member = ini.ReadInteger(kIniSection, setting.Name).value_or(0);
    for (const StringSetting& setting : kStrings)
        settings.*setting.Member = ini.ReadString(kIniSection, setting.Name).value_or(std::string());
    return settings;
}

Settings ReadStore(const TypedStore& store) {
    Settings settings;
    for (const IntegerSetting& setting : kIntegers)
        if (const auto value = store.ReadInteger(kSettingsKey, setting.Name))
            settings.*setting.Member = static_cast<std::int32_t>(*value);
    for (const StringSetting& setting : kStrings)
        if (auto value = store.ReadString(kSettingsKey, setting.Name)) settings.*setting.Member = std::move(*value);
    return settings;
}

// The values of now that differ from read, put onto stored.
Settings MergeChanges(Settings stored, const Settings& read, const Settings& now) {
    for (const IntegerSetting& setting : kIntegers)
        if (now.*setting.Member != read.*setting.Member) stored.*setting.Member = now.*setting.Member;
    for (const StringSetting& setting : kStrings)
        if (now.*setting.Member != read.*setting.Member) stored.*setting.Member = now.*setting.Member;
    return stored;
}

// The settings as the next start reads them; nothing when the place in use
// exists but cannot be read.
std::optional<LoadedSettings> ReadStoredSettings(const SettingsPlaces& places) {
    LoadedSettings loaded;
    std::error_code error;
    // When the INI file exists, it alone is read and the store is not consulted. An unreadable INI
    // file gives nothing rather than falling back to the store.
    if (platform::IsRegularFile(places.IniFile)) {
        loaded.UseIniFile = true;
        const auto ini = ReadIniFile(places.IniFile, error);
        if (!ini) return std::nullopt;
        loaded.Values = ReadIni(*ini);
        return loaded;
    }
    const auto store = ReadTypedStore(places.StoreFile, error);
    if (!store) return std::nullopt;
    loaded.Values = ReadStore(*store);
    return loaded;
}

SaveResult WriteIni(const std::string& iniFile, const Settings& settings) {
    std::error_code error;
    // An INI file that cannot be read is replaced rather than kept broken.
    IniFile ini = ReadIniFile(iniFile, error).value_or(IniFile{});
    for (const IntegerSetting& setting : kIntegers)
        if (Writes(setting, settings)) ini.WriteInteger(kIniSection, setting.Name, settings.*setting.Member);
    // Strings are always written, an empty one as an empty value.
    for (const StringSetting& setting : kStrings) ini.WriteString(kIniSection, setting.Name, settings.*setting.Member);
    if (WriteIniFile(iniFile, ini, error)) return {};
    return SaveResult::Failure(iniFile, error);
}

SaveResult RemoveIni(const std::string& iniFile) {
    std::error_code error;
    if (platform::RemoveFile(iniFile, error)) return {};
    return SaveResult::Failure(iniFile, error);
}

SaveResult WriteStore(const std::string& storeFile, const Settings& settings) {
    std::error_code error;
    // Never overwrite a store that exists but cannot be read: it holds the
    // dialogs' folders and the teletext settings as well.
    const auto store = ReadTypedStore(storeFile, error);
    if (!store) return SaveResult::Failure(storeFile, error);
    TypedStore updated = *store;
    // Creates the settings key in the copy before any values go under it.
    updated.CreateKey(kSettingsKey);
    for (const IntegerSetting& setting : kIntegers)
        if (Writes(setting, settings))
            updated.WriteInteger(kSettingsKey, setting.Name, static_cast<std::uint32_t>(settings.*setting.Member));
    for (const StringSetting& setting : kStrings) updated.WriteString(kSettingsKey, setting.Name, settings.*setting.Member);
    if (WriteTypedStore(storeFile, updated, error)) return {};
    return SaveResult::Failure(storeFile, error);
}

}  // namespace

std::string IniFileFor(std::string_view programPath) {
    const std::size_t slash = programPath.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = programPath.find_last_of('.');
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    // "C:\Prog\VUDodu.exe" gives "C:\Prog\VUDodu.ini". A dot only in a folder name, as in
    // "/a.b/vudodu", is no extension, so that gives "/a.b/vudodu.ini".
    return std::string(hasExtension ? programPath.substr(0, dot) : programPath) + ".ini";
}

std::string UserStoreFile() {
    // With a registry the store is a registry path. Elsewhere it is a file under the user's
    // configuration folder, or empty when there is no such folder.
    if (platform::kHasRegistry) return std::string(kRegistryPlace) + "Software\\Brightwell\\VUDodu";
    const std::string config = platform::ConfigFolder();
    return config.empty() ? std::string() : config + "/VUDodu/VUDodu.conf";
}

SettingsPlaces PlacesFor(std::string_view programPath) { return {IniFileFor(programPath), UserStoreFile()}; }

LoadedSettings LoadSettings(const SettingsPlaces& places) {
    if (auto stored = ReadStoredSettings(places)) return std::move(*stored);
    // Settings that cannot be read fall back to defaults, with the INI mode taken from whether the
    // file exists.
    return {Settings{}, IniFileInUse(places)};
}

SaveResult SaveSettings(const SettingsPlaces& places, const Settings& settings, bool useIniFile) {
    // The store is written in both modes.
    SaveResult result = useIniFile ? WriteIni(places.IniFile, settings) : SaveResult{};
    const SaveResult stored = WriteStore(places.StoreFile, settings);
    // The INI file goes only once the store holds the settings, so a store
    // that cannot be written leaves them readable where they were.
    if (!useIniFile && stored) result = RemoveIni(places.IniFile);
    // When the INI step (write or removal) succeeded, the store's result is returned. When it
    // failed, its failure is returned instead.
    return result ? stored : result;
}

SaveResult SaveSettingsChanges(const SettingsPlaces& places, const LoadedSettings& read, const LoadedSettings& now) {
    // Re-reading picks up what was saved since loading. When that read fails, the loaded state
    // stands in.
    const LoadedSettings stored = ReadStoredSettings(places).value_or(read);
    // A mode the user switched wins; otherwise the mode found on disk now is kept.
    const bool useIniFile = now.UseIniFile != read.UseIniFile ? now.UseIniFile : stored.UseIniFile;
    return SaveSettings(places, MergeChanges(stored.Values, read.Values, now.Values), useIniFile);
}

bool IniFileInUse(const SettingsPlaces& places) { return platform::IsRegularFile(places.IniFile); }

std::string FreesatTableFolder(const Settings& settings, std::string_view programPath) {
    return FreesatTableFolder(settings.BbcEncodingFileDir, programPath);
}

std::string FreesatTableFolder(std::string_view folderSetting, std::string_view programPath) {
    // An empty folder setting means the program's own folder.
    return folderSetting.empty() ? FolderOf(programPath) : std::string(folderSetting);
}

}  // namespace vudodu::settings
