#include "teletext_arguments.h"

#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text_case.h"
#include "settings/teletext_settings.h"
#include "settings_places.h"
#include "teletext/character_sets.h"

namespace vudodu::cli {
namespace {

using teletext::TeletextSettings;

struct Switch {
    const char* On;
    const char* Off;
    bool TeletextSettings::*Member;
};

constexpr Switch kSwitches[] = {
    {"--persian", "--no-persian", &TeletextSettings::PersianEncoding},
    {"--join-tail", "--no-join-tail", &TeletextSettings::JoinArabicTailFragment},
    {"--nbsp", "--no-nbsp", &TeletextSettings::NoBreakSpace},
    {"--reference-layout", "--no-reference-layout", &TeletextSettings::TeletextLayout},
};

constexpr const char* kLevelNames[] = {"1", "1.5", "2.5", "3.5"};

// A code as the settings keep it: decimal with an optional sign, or
// hexadecimal after "0x".
std::optional<int> CodeOf(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return code;
}

std::string CodeColumn(int code) {
    const std::string digits = std::to_string(code);
    return std::string(digits.size() < 4 ? 4 - digits.size() : 0, ' ') + digits;
}

// The Code of the list entry that value names by its Name (ignoring case) or
// its Code; -1 for the list's first entry, named firstWord or -1.
template <typename Entry>
int ChooseCode(const Arguments& arguments, const std::string& option, int stored, std::span<const Entry* const> list,
               std::string_view firstWord, std::string_view kind) {
    const std::optional<std::string> value = arguments.Value(option);
    if (!value) return stored;
    const std::optional<int> code = CodeOf(*value);
    if (code == -1 || platform::EqualsIgnoringCase(*value, firstWord)) return -1;
    for (const Entry* entry : list)
        if (entry != nullptr && (code ? entry->Code == *code : platform::EqualsIgnoringCase(*value, entry->Name)))
            return entry->Code;

    std::string known = "\n" + CodeColumn(-1) + "  " + std::string(firstWord);
    for (const Entry* entry : list)
        if (entry != nullptr) known += "\n" + CodeColumn(entry->Code) + "  " + std::string(entry->Name);
    throw UsageError("unknown " + std::string(kind) + " '" + *value + "' for " + option + "; the " + std::string(kind) +
                     "s are (code and name):" + known);
}

int LevelFrom(const Arguments& arguments, int stored) {
    const std::optional<std::string> name = arguments.Value("--level");
    if (!name) return stored;
    for (int level = 0; level < static_cast<int>(std::size(kLevelNames)); ++level)
        if (*name == kLevelNames[level]) return level;
    throw UsageError("unknown level '" + *name + "' (1, 1.5, 2.5, 3.5)");
}

int EncodingModeFrom(const Arguments& arguments, int stored) {
    const std::optional<std::string> name = arguments.Value("--encoding-mode");
    if (!name) return stored;
    if (platform::EqualsIgnoringCase(*name, "vorgabe")) return 0;
    if (platform::EqualsIgnoringCase(*name, "immer")) return 1;
    throw UsageError("unknown encoding mode '" + *name + "' (vorgabe, immer)");
}

void ApplySwitches(const Arguments& arguments, TeletextSettings& choices) {
    for (const Switch& option : kSwitches) {
        const bool on = arguments.Has(option.On);
        const bool off = arguments.Has(option.Off);
        if (on && off) throw UsageError(std::string(option.On) + " and " + option.Off + " exclude each other");
        if (on || off) choices.*option.Member = on;
    }
}

}  // namespace

int TeletextPidFrom(const std::string& text) {
    int pid = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (error != std::errc() || end != text.data() + text.size() || pid < 0 || pid > 0x1FFF)
        throw UsageError("--pid needs a PID from 0 to 8191");
    return pid;
}

teletext::PageId TeletextPageFrom(const std::string& option, const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || (text.size() != 3 && text.size() != 7))
        throw UsageError(option + " needs a page of 3 hexadecimal digits, optionally followed by a subcode of 4");
    if (text.size() == 3) value <<= 16;
    if ((value >> 16) < 0x100 || (value >> 16) > 0x8FF) throw UsageError(option + " needs a page from 100 to 8FF");
    return {static_cast<std::uint16_t>(value >> 16), static_cast<std::uint16_t>(value)};
}

void AddTeletextOptions(OptionSpec& spec) {
    spec.WithValue.insert({"--level", "--group", "--g0g2", "--second-g0", "--encoding-mode"});
    for (const Switch& option : kSwitches) spec.Flags.insert({option.On, option.Off});
    spec.Flags.insert("--reveal");
}

teletext::TeletextOptions TeletextOptionsFrom(const Arguments& arguments) {
    TeletextSettings choices = settings::LoadTeletextSettings(MainProgramSettingsPlaces());
    choices.PresentationLevel = LevelFrom(arguments, choices.PresentationLevel);
    choices.EncodingMode = EncodingModeFrom(arguments, choices.EncodingMode);
    choices.DefaultEncodingGroup =
        ChooseCode(arguments, "--group", choices.DefaultEncodingGroup, teletext::GroupList(), "first", "group");
    choices.DefaultG0G2Encoding =
        ChooseCode(arguments, "--g0g2", choices.DefaultG0G2Encoding, teletext::DefaultG0G2List(), "auto", "set");
    choices.SecondG0Encoding =
        ChooseCode(arguments, "--second-g0", choices.SecondG0Encoding, teletext::SecondG0List(), "none", "set");
    ApplySwitches(arguments, choices);

    teletext::TeletextOptions options;
    teletext::ApplyTeletextSettings(choices, options);
    if (arguments.Has("--reveal")) options.Word |= teletext::kOptionReveal;
    return options;
}

}  // namespace vudodu::cli
