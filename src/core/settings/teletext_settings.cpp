#include "settings/teletext_settings.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/files.h"
#include "settings/ini_file.h"
#include "settings/settings_text.h"
#include "settings/typed_store.h"

namespace vudodu::settings {
namespace {

using teletext::TeletextSettings;

struct IntegerValue {
    std::string_view name;
    int TeletextSettings::*member;
};
struct FlagValue {
    std::string_view name;
    bool TeletextSettings::*member;
};

constexpr IntegerValue kIntegers[] = {
    {"PresentationLevel", &TeletextSettings::presentationLevel},
    {"EncodingMode", &TeletextSettings::encodingMode},
    {"DefaultEncodingGroup", &TeletextSettings::defaultEncodingGroup},
    {"DefaultG0G2Encoding", &TeletextSettings::defaultG0G2Encoding},
    {"SecondG0Encoding", &TeletextSettings::secondG0Encoding},
};
constexpr FlagValue kFlags[] = {
    {"PersianEncoding", &TeletextSettings::persianEncoding},
    {"JoinArabicTailFragment", &TeletextSettings::joinArabicTailFragment},
    {"NoBreakSpace", &TeletextSettings::noBreakSpace},
    {"AllowBoxing", &TeletextSettings::allowBoxing},
    {"TeletextLayout", &TeletextSettings::teletextLayout},
};

constexpr int kIniDefaultLevel = 0;

// Reads every value through read(name), which gives nothing for a value that
// is missing or of another type, onto the given defaults.
template <typename Read>
TeletextSettings ReadValues(TeletextSettings settings, const Read& read) {
    for (const IntegerValue& value : kIntegers)
        if (const std::optional<std::int32_t> number = read(value.name)) settings.*value.member = *number;
    for (const FlagValue& value : kFlags)
        if (const std::optional<std::int32_t> number = read(value.name)) settings.*value.member = *number != 0;
    settings.presentationLevel = std::clamp(settings.presentationLevel, 0, 3);
    if (settings.encodingMode != 1) settings.encodingMode = 0;
    return settings;
}

TeletextSettings IniDefaults() {
    TeletextSettings settings;
    settings.presentationLevel = kIniDefaultLevel;
    return settings;
}

TeletextSettings ReadIni(const IniFile& ini) {
    return ReadValues(IniDefaults(), [&ini](std::string_view name) { return ini.ReadInteger(kTeletextIniSection, name); });
}

TeletextSettings ReadStore(const TypedStore& store) {
    return ReadValues(TeletextSettings{}, [&store](std::string_view name) -> std::optional<std::int32_t> {
        if (const auto number = store.ReadInteger(kTeletextSettingsKey, name)) return static_cast<std::int32_t>(*number);
        return std::nullopt;
    });
}

// Every value with its name, as the places store it.
template <typename Write>
void WriteValues(const TeletextSettings& settings, const Write& write) {
    for (const IntegerValue& value : kIntegers) write(value.name, settings.*value.member);
    for (const FlagValue& value : kFlags) write(value.name, settings.*value.member ? 1 : 0);
}

}  // namespace

TeletextSettings LoadTeletextSettings(const SettingsPlaces& places) {
    std::error_code error;
    if (platform::IsRegularFile(places.iniFile)) {
        const auto ini = ReadIniFile(places.iniFile, error);
        return ini ? ReadIni(*ini) : IniDefaults();
    }
    const auto store = ReadTypedStore(places.storeFile, error);
    return store ? ReadStore(*store) : TeletextSettings{};
}

SaveResult SaveTeletextSettings(const SettingsPlaces& places, const TeletextSettings& settings) {
    SaveResult result;
    std::error_code error;
    if (platform::IsRegularFile(places.iniFile)) {
        if (auto ini = ReadIniFile(places.iniFile, error)) {
            WriteValues(settings, [&ini](std::string_view name, int value) {
                ini->WriteInteger(kTeletextIniSection, name, value);
            });
            if (!WriteIniFile(places.iniFile, *ini, error)) result = SaveResult::Failure(places.iniFile, error);
        } else {
            result = SaveResult::Failure(places.iniFile, error);
        }
    }

    auto store = ReadTypedStore(places.storeFile, error);
    if (!store) return result ? SaveResult::Failure(places.storeFile, error) : result;
    store->CreateKey(kTeletextSettingsKey);
    WriteValues(settings, [&store](std::string_view name, int value) {
        store->WriteInteger(kTeletextSettingsKey, name, static_cast<std::uint32_t>(value));
    });
    if (!WriteTypedStore(places.storeFile, *store, error) && result)
        result = SaveResult::Failure(places.storeFile, error);
    return result;
}

}  // namespace vudodu::settings
