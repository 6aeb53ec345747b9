// vudodu-cli dvbtext: decodes the bytes of one DVB string as the program
// would and names the table that was selected, for a broadcast string that
// shows up wrong.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "base/utf.h"
#include "commands.h"
#include "dvb/ascii.h"
#include "dvb/dvb_text.h"
#include "json_writer.h"
#include "text_arguments.h"

namespace vudodu::cli {
namespace {

// Decoding as the field display does, with line breaks as LF.
constexpr std::uint16_t kDefaultFlags = dvb::tfTrimTrailing | dvb::tfReselect;

// Pairs of hexadecimal digits, optionally after "0x" and separated by blanks.
std::vector<std::uint8_t> ParseHexBytes(std::string_view text) {
    // The 0x prefix is removed once, before parsing: "0x10 02 41" yields the three bytes 10, 02
    // and 41.
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (const char c : text) {
        // Blanks are skipped only between bytes. A blank after a lone high digit is not skipped
        // but is handed to HexDigitValue like any other character.
        if ((c == ' ' || c == '\t') && high < 0) continue;
        const int digit = dvb::HexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0) throw UsageError("'" + std::string(text) + "' is no run of hexadecimal byte values");
        if (high < 0) {
            high = digit;
        } else {
            // The high digit is shifted left by four, so the digits 4 and 1 give 0x41.
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    // A lone trailing digit is an error rather than being padded.
    if (high >= 0) throw UsageError("an odd number of hexadecimal digits");
    return bytes;
}

std::uint16_t ParseFlags(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    // An odd digit count gets a leading 0, so the value is read right-aligned: "1f3" becomes
    // "01f3", giving the bytes 01 and f3 and the flags 0x01f3.
    const auto bytes = ParseHexBytes(std::string(text.size() % 2 ? "0" : "") + std::string(text));
    if (bytes.size() > 2) throw UsageError("--flags takes a 16-bit value");
    std::uint16_t flags = 0;
    // The bytes are combined with the first byte highest, and an empty text gives 0.
    for (const std::uint8_t byte : bytes) flags = static_cast<std::uint16_t>(flags << 8 | byte);
    return flags;
}

}  // namespace

int RunDvbText(std::span<const std::string> args) {
    OptionSpec spec{{"--json"}, {"--flags"}};
    AddTextModeOptions(spec);
    AddTextTableOptions(spec);
    const Arguments arguments(args, spec);
    if (arguments.Positional().size() != 1) throw UsageError("give the bytes of one DVB string in hexadecimal");
    const std::vector<std::uint8_t> bytes = ParseHexBytes(arguments.Positional()[0]);
    const dvb::TEncodingInformation* encoding = EncodingFrom(arguments);
    const dvb::TextMode mode = TextModeFrom(arguments);
    // A text mode other than Auto needs an explicit table to apply.
    if (mode != dvb::TextMode::Auto && !encoding)
        throw UsageError("--text-mode " + std::string(dvb::TextModeName(mode)) + " needs --encoding");
    const auto flagsText = arguments.Value("--flags");
    // Flags that are given replace the defaults entirely; they are not added to them.
    const std::uint16_t flags = flagsText ? ParseFlags(*flagsText) : kDefaultFlags;

    dvb::TextContext context(TextTableFilesFrom(arguments), StderrSink());
    // The preset flags of the mode and table are ORed into the chosen flags.
    const dvb::TextOptions options{static_cast<std::uint16_t>(flags | dvb::PresetFlags(mode, encoding)), encoding,
                                   &context};
    dvb::DecodedText details;
    // details receives the table that was actually selected and the position where decoding
    // stopped; the UTF-16 result is converted to UTF-8 for printing.
    const std::string text = Utf16ToUtf8(dvb::DecodeTextToString(bytes, options, &details));

    if (arguments.Has("--json")) {
        JsonWriter json;
        json.BeginObject();
        json.Key("text").String(text);
        json.Key("encoding");
        if (details.Encoding) json.String(details.Encoding->Name);
        else json.Null();
        json.Key("stop_position").Number(static_cast<std::int64_t>(details.StopPosition));
        json.EndObject();
        std::printf("%s\n", json.Text().c_str());
    } else {
        std::printf("%s\n", text.c_str());
        // When no table was selected, the text output says so in words, while JSON gives null.
        const std::string name = details.Encoding ? std::string(details.Encoding->Name) : "keine";
        std::printf("Zeichenkodierung: %s\n", name.c_str());
    }
    return kExitOk;
}

}  // namespace vudodu::cli
