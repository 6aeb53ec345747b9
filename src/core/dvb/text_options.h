#pragma once
// The options of one DVB text decode or encode: the flag word, the preset
// table of the user's text mode and the text context with the user's table
// files. Every call takes them explicitly, so two callers with different
// options never disturb each other.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vudodu::dvb {

struct TEncodingInformation;
class TextContext;

enum TextFlag : std::uint16_t {
    tfServiceName = 0x0001,    // carried by callers for service names; no effect on coding
    tfCRLF = 0x0002,           // a line break decodes to CR LF
    tfBreakToSpace = 0x0004,   // without tfCRLF: a line break decodes to one space (else LF)
    tfKeepControls = 0x0008,   // other control codes stay as private codes (and are written back)
    tfKeepUndefined = 0x0010,  // undefined positions and undecodable bytes are delivered, not dropped
    tfSkipLeading = 0x0020,    // leading blanks are skipped
    tfTrimTrailing = 0x0040,   // trailing blanks are removed
    tfReselect = 0x0080,       // a byte 0x00..0x1F inside the text selects a new table
    tfUsePreset = 0x0100,      // text without a selector uses the preset table
    tfForcePreset = 0x0200,    // every text uses the preset table, whatever its selector
};

struct TextOptions {
    std::uint16_t TextFlags = 0;
    const TEncodingInformation* PresetEncoding = nullptr;
    // The user's mapping files and Freesat tables; without it, double-byte
    // text keeps only its ASCII and Freesat text decodes to nothing.
    TextContext* Context = nullptr;

    bool Has(TextFlag flag) const { return (TextFlags & flag) != 0; }
};

// The user's choice of how far a preset table counts.
enum class TextMode {
    Auto,     // the text's own selector counts
    Vorgabe,  // the preset table is the default for text without a selector
    Immer,    // the preset table always applies
};

// "Auto", "Vorgabe", "Immer".
std::string_view TextModeName(TextMode mode);
// Accepts the names above, ignoring ASCII case.
std::optional<TextMode> TextModeFromName(std::string_view name);

// The preset bits of a text mode: none without a chosen table.
std::uint16_t PresetFlags(TextMode mode, const TEncodingInformation* preset);

}  // namespace vudodu::dvb
