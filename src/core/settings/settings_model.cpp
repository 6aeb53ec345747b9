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
    std::string_view name;
    std::int32_t Settings::*member;
};
struct StringSetting {
    std::string_view name;
    std::string Settings::*member;
};

constexpr IntegerSetting kIntegers[] = {
    {kUserProhibitions, &Settings::userProhibitions},
    {kEncodingMode, &Settings::encodingMode},
    {kDefaultEncoding, &Settings::defaultEncoding},
};
constexpr StringSetting kStrings[] = {
    {kKSX1001EncodingFileName, &Settings::ksx1001EncodingFileName},
    {kGB2312EncodingFileName, &Settings::gb2312EncodingFileName},
    {kBig5EncodingFileName, &Settings::big5EncodingFileName},
    {kBBCEncodingFileDir, &Settings::bbcEncodingFileDir},
};

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string(".") : std::string(path.substr(0, slash == 0 ? 1 : slash));
}

// The user level is only written when it is above 0.
bool Writes(const IntegerSetting& setting, const Settings& settings) {
    return setting.member != &Settings::userProhibitions || settings.userProhibitions > 0;
}

Settings ReadIni(const IniFile& ini) {
    Settings settings;
    for (const IntegerSetting& setting : kIntegers)
        settings.*setting.member = ini.ReadInteger(kIniSection, setting.name).value_or(0);
    for (const StringSetting& setting : kStrings)
        settings.*setting.member = ini.ReadString(kIniSection, setting.name).value_or(std::string());
    return settings;
}

Settings ReadStore(const TypedStore& store) {
    Settings settings;
    for (const IntegerSetting& setting : kIntegers)
        if (const auto value = store.ReadInteger(kSettingsKey, setting.name))
            settings.*setting.member = static_cast<std::int32_t>(*value);
    for (const StringSetting& setting : kStrings)
        if (auto value = store.ReadString(kSettingsKey, setting.name)) settings.*setting.member = std::move(*value);
    return settings;
}

SaveResult WriteIni(const std::string& iniFile, const Settings& settings) {
    std::error_code error;
    // An INI file that cannot be read is replaced rather than kept broken.
    IniFile ini = ReadIniFile(iniFile, error).value_or(IniFile{});
    for (const IntegerSetting& setting : kIntegers)
        if (Writes(setting, settings)) ini.WriteInteger(kIniSection, setting.name, settings.*setting.member);
    for (const StringSetting& setting : kStrings) ini.WriteString(kIniSection, setting.name, settings.*setting.member);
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
    updated.CreateKey(kSettingsKey);
    for (const IntegerSetting& setting : kIntegers)
        if (Writes(setting, settings))
            updated.WriteInteger(kSettingsKey, setting.name, static_cast<std::uint32_t>(settings.*setting.member));
    for (const StringSetting& setting : kStrings) updated.WriteString(kSettingsKey, setting.name, settings.*setting.member);
    if (WriteTypedStore(storeFile, updated, error)) return {};
    return SaveResult::Failure(storeFile, error);
}

}  // namespace

std::string IniFileFor(std::string_view programPath) {
    const std::size_t slash = programPath.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = programPath.find_last_of('.');
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    return std::string(hasExtension ? programPath.substr(0, dot) : programPath) + ".ini";
}

std::string UserStoreFile() {
    if (platform::kHasRegistry) return std::string(kRegistryPlace) + "Software\\Brightwell\\VUDodu";
    const std::string config = platform::ConfigFolder();
    return config.empty() ? std::string() : config + "/VUDodu/VUDodu.conf";
}

SettingsPlaces PlacesFor(std::string_view programPath) { return {IniFileFor(programPath), UserStoreFile()}; }

LoadedSettings LoadSettings(const SettingsPlaces& places) {
    LoadedSettings loaded;
    if (platform::IsRegularFile(places.iniFile)) {
        loaded.UseIniFile = true;
        std::error_code error;
        if (const auto ini = ReadIniFile(places.iniFile, error)) loaded.settings = ReadIni(*ini);
        return loaded;
    }
    std::error_code error;
    if (const auto store = ReadTypedStore(places.storeFile, error)) loaded.settings = ReadStore(*store);
    return loaded;
}

SaveResult SaveSettings(const SettingsPlaces& places, const Settings& settings, bool useIniFile) {
    SaveResult result = useIniFile ? WriteIni(places.iniFile, settings) : SaveResult{};
    const SaveResult stored = WriteStore(places.storeFile, settings);
    // The INI file goes only once the store holds the settings, so a store
    // that cannot be written leaves them readable where they were.
    if (!useIniFile && stored) result = RemoveIni(places.iniFile);
    return result ? stored : result;
}

bool IniFileInUse(const SettingsPlaces& places) { return platform::IsRegularFile(places.iniFile); }

std::string FreesatTableFolder(const Settings& settings, std::string_view programPath) {
    return FreesatTableFolder(settings.bbcEncodingFileDir, programPath);
}

std::string FreesatTableFolder(std::string_view folderSetting, std::string_view programPath) {
    return folderSetting.empty() ? FolderOf(programPath) : std::string(folderSetting);
}

}  // namespace vudodu::settings
