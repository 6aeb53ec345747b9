#include "dvb/text_options.h"

#include <array>
#include <utility>

#include "dvb/ascii.h"

namespace vudodu::dvb {
namespace {

constexpr std::array<std::pair<TextMode, std::string_view>, 3> kModeNames = {{
    {TextMode::Auto, "Auto"},
    {TextMode::Vorgabe, "Vorgabe"},
    {TextMode::Immer, "Immer"},
}};

}  // namespace

std::string_view TextModeName(TextMode mode) {
    for (const auto& [value, name] : kModeNames)
        if (value == mode) return name;
    return {};
}

std::optional<TextMode> TextModeFromName(std::string_view name) {
    for (const auto& [value, modeName] : kModeNames)
        if (EqualIgnoringAsciiCase(name, modeName)) return value;
    return std::nullopt;
}

std::uint16_t PresetFlags(TextMode mode, const TEncodingInformation* preset) {
    if (!preset) return 0;
    switch (mode) {
        case TextMode::Auto: return 0;
        case TextMode::Vorgabe: return tfUsePreset;
        case TextMode::Immer: return tfUsePreset | tfForcePreset;
    }
    return 0;
}

}  // namespace vudodu::dvb
