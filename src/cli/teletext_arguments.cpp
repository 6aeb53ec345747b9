#include "teletext_arguments.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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
    const std::optional<int> pid = CodeOf(text);
    if (!pid || *pid < 0 || *pid > 0x1FFF)
        throw UsageError("--pid braucht eine PID von 0 bis 8191 (oder 0x0 bis 0x1FFF), nicht „" + text + "“");
    return *pid;
}

namespace {

// Exactly count hexadecimal digits.
std::optional<unsigned> HexDigits(std::string_view text, std::size_t count) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != count || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "PPP", "PPPSSSS" or "PPP/SSSS", as --list prints a page; nothing for anything else.
std::optional<teletext::PageId> PageOf(std::string_view text) {
    const std::string_view page = text.substr(0, std::min<std::size_t>(3, text.size()));
    std::string_view subcode = text.substr(page.size());
    if (subcode.starts_with('/')) subcode.remove_prefix(1);
    const std::optional<unsigned> number = HexDigits(page, 3);
    const std::optional<unsigned> sub = subcode.empty() && text.size() == 3 ? 0u : HexDigits(subcode, 4);
    if (!number || !sub || *number < 0x100 || *number > 0x8FF) return std::nullopt;
    return teletext::PageId{static_cast<std::uint16_t>(*number), static_cast<std::uint16_t>(*sub)};
}

}  // namespace

teletext::PageId TeletextPageFrom(const std::string& option, const std::string& text) {
    if (const std::optional<teletext::PageId> page = PageOf(text)) return *page;
    throw UsageError(option + " braucht eine Seite von 100 bis 8FF, wahlweise mit Unterseite (PPP, PPP/SSSS oder " +
                     "PPPSSSS), nicht „" + text + "“");
}

void CheckPageList(const std::string& text) {
    bool any = false;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(";, \t", at), text.size());
        const std::string item = text.substr(at, end - at);
        at = end + 1;
        if (item.empty()) continue;
        any = true;
        const std::size_t dash = item.find_first_of("-=");
        const std::string fromText = item.substr(0, dash);
        const std::optional<teletext::PageId> from = PageOf(fromText);
        const std::string toText = dash == std::string::npos ? fromText : item.substr(dash + 1);
        std::optional<teletext::PageId> to = PageOf(toText);
        if (!from || !to)
            throw UsageError("--pages: „" + item + "“ ist keine Seite (PPP oder PPPSSSS) und kein Bereich (VON-BIS)");
        if (toText.size() == 3) to->Subcode = 0xFFFF;  // a range to a page ends after its last subpage
        if (std::pair(to->Page, to->Subcode) < std::pair(from->Page, from->Subcode))
            throw UsageError("--pages: der Bereich „" + item + "“ endet vor seinem Anfang");
    }
    if (!any) throw UsageError("--pages braucht mindestens eine Seite");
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
