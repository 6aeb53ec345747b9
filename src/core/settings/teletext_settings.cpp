/*
 * Loads and saves the teletext choices through two tables that pair each stored name with a member
 * pointer, so reading, writing and merging all walk the same list. Reading goes through a name
 * lookup function over either the INI file or the typed store, then clamps the results. Saving
 * writes the INI file first when it exists, then the typed store. The three-argument save reads
 * the stored settings again and puts only the window's changed values onto them.
 */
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
    std::string_view Name;
    int TeletextSettings::*Member;
};
struct FlagValue {
    std::string_view Name;
    bool TeletextSettings::*Member;
};

constexpr IntegerValue kIntegers[] = {
    {"PresentationLevel", &TeletextSettings::PresentationLevel},
    {"EncodingMode", &TeletextSettings::EncodingMode},
    {"DefaultEncodingGroup", &TeletextSettings::DefaultEncodingGroup},
    {"DefaultG0G2Encoding", &TeletextSettings::DefaultG0G2Encoding},
    {"SecondG0Encoding", &TeletextSettings::SecondG0Encoding},
};
// Flags are stored as integers too: any nonzero number reads as true, and true writes as 1.
constexpr FlagValue kFlags[] = {
    {"PersianEncoding", &TeletextSettings::PersianEncoding},
    {"JoinArabicTailFragment", &TeletextSettings::JoinArabicTailFragment},
    {"NoBreakSpace", &TeletextSettings::NoBreakSpace},
    {"AllowBoxing", &TeletextSettings::AllowBoxing},
    {"TeletextLayout", &TeletextSettings::TeletextLayout},
};

constexpr int kIniDefaultLevel = 0;

// Reads every value through read(name), which gives nothing for a value that
// is missing or of another type, onto the given defaults.
template <typename Read>
TeletextSettings ReadValues(TeletextSettings settings, const Read& read) {
    for (const IntegerValue& value : kIntegers)
        if (const std::optional<std::int32_t> number = read(value.Name)) settings.*value.Member = *number;
    for (const FlagValue& value : kFlags)
        if (const std::optional<std::int32_t> number = read(value.Name)) settings.*value.Member = *number != 0;
    // A level of 5 becomes 3 and -2 becomes 0; an encoding mode of 2 becomes 0.
    settings.PresentationLevel = std::clamp(settings.PresentationLevel, 0, 3);
    if (settings.EncodingMode != 1) settings.EncodingMode = 0;
    return settings;
}

// An existing INI file without a level gets kIniDefaultLevel instead of the struct's own default.
TeletextSettings IniDefaults() {
    TeletextSettings settings;
    settings.PresentationLevel = kIniDefaultLevel;
    return settings;
}

TeletextSettings ReadIni(const IniFile& ini) {
    return ReadValues(IniDefaults(), [&ini](std::string_view name) { return ini.ReadInteger(kTeletextIniSection, name); });
}

TeletextSettings ReadStore(const TypedStore& store) {
    return ReadValues(TeletextSettings{}, [&store](std::string_view name) -> std::optional<std::int32_t> {
        // The store holds unsigned numbers. The cast gives back negative codes, so 0xFFFFFFFF
        // reads as -1, and the cast on writing turns -1 back into 0xFFFFFFFF.
        if (const auto number = store.ReadInteger(kTeletextSettingsKey, name)) return static_cast<std::int32_t>(*number);
        return std::nullopt;
    });
}

// Every value with its name, as the places store it.
template <typename Write>
void WriteValues(const TeletextSettings& settings, const Write& write) {
    for (const IntegerValue& value : kIntegers) write(value.Name, settings.*value.Member);
    for (const FlagValue& value : kFlags) write(value.Name, settings.*value.Member ? 1 : 0);
}

// The values of now that differ from read, put onto stored.
TeletextSettings MergeChanges(TeletextSettings stored, const TeletextSettings& read, const TeletextSettings& now) {
    // Example: read.NoBreakSpace is false, now is true and stored is false, so stored becomes
    // true. A level another window saved stays, since this window's level equals what it read.
    for (const IntegerValue& value : kIntegers)
        if (now.*value.Member != read.*value.Member) stored.*value.Member = now.*value.Member;
    for (const FlagValue& value : kFlags)
        if (now.*value.Member != read.*value.Member) stored.*value.Member = now.*value.Member;
    return stored;
}

// The settings of the place in use; nothing when it exists but cannot be read.
std::optional<TeletextSettings> ReadStoredSettings(const SettingsPlaces& places) {
    std::error_code error;
    // When the INI file exists, an unreadable one gives nothing rather than falling back to the
    // store. A missing store file reads as an empty store and so yields defaults.
    if (platform::IsRegularFile(places.IniFile)) {
        const auto ini = ReadIniFile(places.IniFile, error);
        return ini ? std::optional(ReadIni(*ini)) : std::nullopt;
    }
    const auto store = ReadTypedStore(places.StoreFile, error);
    return store ? std::optional(ReadStore(*store)) : std::nullopt;
}

}  // namespace

TeletextSettings LoadTeletextSettings(const SettingsPlaces& places) {
    if (auto stored = ReadStoredSettings(places)) return *stored;
    return platform::IsRegularFile(places.IniFile) ? IniDefaults() : TeletextSettings{};
}

SaveResult SaveTeletextSettings(const SettingsPlaces& places, const TeletextSettings& settings) {
    SaveResult result;
    std::error_code error;
    if (platform::IsRegularFile(places.IniFile)) {
        if (auto ini = ReadIniFile(places.IniFile, error)) {
            WriteValues(settings, [&ini](std::string_view name, int value) {
                ini->WriteInteger(kTeletextIniSection, name, value);
            });
            if (!WriteIniFile(places.IniFile, *ini, error)) result = SaveResult::Failure(places.IniFile, error);
        } else {
            result = SaveResult::Failure(places.IniFile, error);
        }
    }

    auto store = ReadTypedStore(places.StoreFile, error);
    // A store that exists but cannot be read is left alone. Its error is reported only when result
    // still tests true, so an INI failure recorded before stays the reported one.
    if (!store) return result ? SaveResult::Failure(places.StoreFile, error) : result;
    store->CreateKey(kTeletextSettingsKey);
    WriteValues(settings, [&store](std::string_view name, int value) {
        store->WriteInteger(kTeletextSettingsKey, name, static_cast<std::uint32_t>(value));
    });
    if (!WriteTypedStore(places.StoreFile, *store, error) && result)
        result = SaveResult::Failure(places.StoreFile, error);
    return result;
}

SaveResult SaveTeletextSettings(const SettingsPlaces& places, const TeletextSettings& read,
                                const TeletextSettings& now) {
    // When the stored settings cannot be read, read stands in for them: merging now onto read
    // yields now itself, the window's own values.
    return SaveTeletextSettings(places, MergeChanges(ReadStoredSettings(places).value_or(read), read, now));
}

}  // namespace vudodu::settings
