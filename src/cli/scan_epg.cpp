/*
 * Turns the programme-guide options into scan settings, then prints the guide as text or adds it
 * to a JSON object. EpgOptions is built once from the parsed arguments. It owns the text context
 * that its settings point to, so it must outlive any scan that uses Settings(); copying is deleted
 * so that pointer cannot go stale. PrintEpg writes the listing after the report, and WriteEpgJson
 * writes its keys into an object the caller has opened and will close.
 */
#include "scan_epg.h"

#include <cstdio>

#include "base/utf.h"
#include "platform/locale_format.h"
#include "streaminfo/epg_listing.h"
#include "text_arguments.h"

namespace vudodu::cli {
namespace {

streaminfo::EpgSearch SearchFrom(const Arguments& arguments) {
    // Both search modes together are a usage error; with neither, no search is set.
    if (arguments.Has("--fast-epg") && arguments.Has("--method2"))
        throw UsageError("--fast-epg and --method2 exclude each other");
    if (arguments.Has("--fast-epg")) return streaminfo::EpgSearch::Fast;
    if (arguments.Has("--method2")) return streaminfo::EpgSearch::Method2;
    return streaminfo::EpgSearch::None;
}

// Line breaks inside a text (CR LF) become the terminal's.
std::string Printable(std::u16string_view line) {
    std::string text = Utf16ToUtf8(line);
    // Removing CR turns CR LF into LF; a lone CR is removed too.
    std::erase(text, '\r');
    return text;
}

// The ISO 639 code as stored, each byte as the character of that number.
std::string LanguageText(const std::string& code) {
    std::u32string characters;
    // Each byte maps to the code point of the same number, so a byte 0xE9 becomes U+00E9 and comes
    // out as two UTF-8 bytes instead of an invalid byte.
    for (const char c : code) characters += static_cast<char32_t>(static_cast<unsigned char>(c));
    return Utf32ToUtf8(characters);
}

void OptionalString(JsonWriter& json, const char* key, const std::optional<std::u16string>& text) {
    json.Key(key);
    if (text) json.String(Utf16ToUtf8(*text));
    else json.Null();
}

}  // namespace

std::optional<std::uint16_t> ServiceIdOption(const Arguments& arguments) {
    const auto text = arguments.Value("--service-id");
    if (!text) return std::nullopt;
    const std::uint16_t serviceId = streaminfo::ServiceIdFromText(*text);
    // ServiceIdFromText gives 0 for text that is no number, so 0 counts as an error unless the
    // text is exactly "0".
    if (serviceId == 0 && *text != "0") throw UsageError("--service-id takes a number from 0 to 65535");
    return serviceId;
}

void AddEpgOptions(OptionSpec& spec) {
    spec.Flags.insert({"--epg", "--fast-epg", "--method2"});
    spec.WithValue.insert("--service-id");
    AddTextModeOptions(spec);
    AddTextTableOptions(spec);
}

EpgOptions::EpgOptions(const Arguments& arguments, std::uint16_t headerServiceId)
    : context_(TextTableFilesFrom(arguments), StderrSink()) {
    settings_.Search = SearchFrom(arguments);
    // Either search mode turns the listing on, so --fast-epg alone is enough.
    settings_.Epg = arguments.Has("--epg") || settings_.Search != streaminfo::EpgSearch::None;
    // An explicit --service-id takes precedence over the header's service.
    settings_.ServiceId = ServiceIdOption(arguments).value_or(headerServiceId);
    const dvb::TEncodingInformation* encoding = EncodingFrom(arguments);
    // The text settings store the address of context_, which is why EpgOptions cannot be copied.
    settings_.Text = {dvb::PresetFlags(TextModeFrom(arguments), encoding), encoding, &context_};
}

void PrintEpg(const streaminfo::EpgScanResult& result) {
    const DateTimeFormat format = platform::UserDateTimeFormat();
    std::printf("\n");
    for (const ts::TEventObject& event : result.Events)
        for (const std::u16string& line : streaminfo::EpgEntryLines(event, format, result.Zone)) std::printf("%s\n", Printable(line).c_str());
    if (result.OldFileName) std::printf("OldFileName: %s\n", Utf16ToUtf8(*result.OldFileName).c_str());
    if (result.NewFileName) std::printf("NewFileName: %s\n", Utf16ToUtf8(*result.NewFileName).c_str());
}

void WriteEpgJson(JsonWriter& json, const streaminfo::EpgScanResult& result) {
    // Only keys and values are written here, so the call must come while the caller's object is
    // open, as in PrintJson before EndObject.
    json.Key("events").BeginArray();
    for (const ts::TEventObject& event : result.Events) {
        json.BeginObject();
        json.Key("service_id").Number(event.ServiceId);
        json.Key("event_id").Number(event.EventId);
        json.Key("start").Number(event.StartTime);
        json.Key("duration").Number(event.Duration);
        json.Key("running_status").Number(event.RunningStatus);
        json.Key("free_ca").Number(event.FreeCA);
        // The language goes through LanguageText, so bytes above 0x7F keep their value as
        // characters instead of being written as U+FFFD by String.
        json.Key("language").String(LanguageText(event.Language));
        json.Key("name").String(Utf16ToUtf8(event.EventName));
        json.Key("short_text").String(Utf16ToUtf8(event.ShortText));
        json.Key("extended_text").String(Utf16ToUtf8(event.ExtendedText));
        json.EndObject();
    }
    json.EndArray();
    OptionalString(json, "old_file_name", result.OldFileName);
    OptionalString(json, "new_file_name", result.NewFileName);
}

}  // namespace vudodu::cli
