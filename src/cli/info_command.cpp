// vudodu-cli info: the header information of recordings.
#include <cstdio>
#include <string>

#include "arguments.h"
#include "base/utf.h"
#include "commands.h"
#include "display/describe_recording.h"
#include "dvb/encoding_catalogue.h"
#include "json_writer.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "recinfo/recinfo_object.h"
#include "recinfo/recording_names.h"
#include "text_arguments.h"

namespace vudodu::cli {
namespace {

using display::CheckState;
using display::FieldGroup;
using display::RecordingDisplay;
using recinfo::TRecInfoObject;

// Greyed, and any value outside the named cases, shows as [-].
std::string CheckMark(CheckState state) {
    switch (state) {
        case CheckState::Checked: return "[x]";
        case CheckState::Unchecked: return "[ ]";
        case CheckState::Greyed: break;
    }
    return "[-]";
}

std::string FieldText(const display::FieldValue& field) {
    // Check boxes print as marks, and every other field prints its text converted from UTF-16.
    return field.IsCheckBox ? CheckMark(field.Check) : Utf16ToUtf8(field.Text);
}

// Multi-line texts (memos) continue on indented lines.
std::string Indented(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // CR is dropped, so CRLF memos indent like LF ones, and each LF is followed by six spaces
        // of indent.
        if (c == '\r') continue;
        out += c;
        if (c == '\n') out += "      ";
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    return out;
}

// A box without a label of its own shares the line of the box before it:
// "ONID / TSID: 1 / 1019".
void PrintGroups(const RecordingDisplay& display) {
    for (const FieldGroup& group : display.Groups) {
        std::printf("\n%s\n", Utf16ToUtf8(group.Title).c_str());
        std::string line;
        // flush prints the collected line, if there is one, and then starts a new one. It runs
        // before each labelled field and once after the group.
        const auto flush = [&] {
            if (!line.empty()) std::printf("  %s\n", Indented(line).c_str());
            line.clear();
        };
        for (const display::FieldValue& field : group.Fields) {
            // An unlabelled field continues the previous line. If it comes first, with nothing to
            // join, it starts its own line as ": value".
            if (field.Label.empty() && !line.empty()) {
                line += " / " + FieldText(field);
                continue;
            }
            flush();
            line = Utf16ToUtf8(field.Label) + ": " + FieldText(field);
        }
        flush();
        // The hints follow all lines of the group and are named by field.Name; check boxes never
        // show a hint in the text output.
        for (const display::FieldValue& field : group.Fields)
            if (!field.Hint.empty() && !field.IsCheckBox)
                std::printf("  (%s: %s)\n", field.Name.c_str(), Utf16ToUtf8(field.Hint).c_str());
    }
}

void WriteGroups(JsonWriter& json, const RecordingDisplay& display) {
    json.Key("groups").BeginArray();
    for (const FieldGroup& group : display.Groups) {
        json.BeginObject();
        json.Key("title").String(Utf16ToUtf8(group.Title));
        json.Key("fields").BeginArray();
        for (const display::FieldValue& field : group.Fields) {
            json.BeginObject();
            json.Key("name").String(field.Name);
            json.Key("label").String(Utf16ToUtf8(field.Label));
            json.Key("value");
            // In JSON a check box is true or false, or null when greyed; every other field is a
            // string.
            if (!field.IsCheckBox) json.String(Utf16ToUtf8(field.Text));
            else if (field.Check == CheckState::Greyed) json.Null();
            else json.Bool(field.Check == CheckState::Checked);
            // hint is always present, possibly empty, and here check-box hints are kept, unlike in
            // the text output.
            json.Key("hint").String(Utf16ToUtf8(field.Hint));
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

display::DisplayOptions DisplayOptionsFrom(const Arguments& arguments, dvb::TextContext& context) {
    display::DisplayOptions options;
    // Dates use the user's date-time format. The text mode, the table and the shared context come
    // from the arguments, and decoding messages go to stderr.
    options.DateFormat = platform::UserDateTimeFormat();
    options.TextMode = TextModeFrom(arguments);
    options.Encoding = EncodingFrom(arguments);
    options.TextContext = &context;
    options.Sink = StderrSink();
    return options;
}

std::string KindList(recinfo::TRecInfoKinds kinds) {
    std::string text;
    // Every kind index is walked in order, so the list follows the kinds' numbering, with ", "
    // between names.
    for (std::size_t k = 0; k < recinfo::kKindCount; ++k) {
        const auto kind = static_cast<recinfo::TRecInfoKind>(k);
        if (!kinds.Contains(kind)) continue;
        if (!text.empty()) text += ", ";
        text += recinfo::KindName(kind);
    }
    return text;
}

void PrintText(const TRecInfoObject& object) {
    const auto mapped = object.MappedKind();
    std::printf("Aufnahme:        %s\n", object.FileName().c_str());
    // The first companion shares the labelled line, and further ones line up under it behind the
    // blank prefix.
    for (std::size_t i = 0; i < object.Companions().size(); ++i)
        std::printf("%s %s\n", i == 0 ? "Begleitdateien: " : "                ", object.Companions()[i].Path.c_str());
    std::printf("Aufnahmedatei:   %s\n", object.RecordingFileName().c_str());
    std::printf("Kopfdatei:       %s\n", object.HeaderFileName().c_str());
    std::printf("Mögliche Arten:  %s\n", KindList(object.Kinds()).c_str());
    std::printf("Erkannte Art:    %s\n", mapped ? std::string(recinfo::KindName(*mapped)).c_str() : "keine");
    std::printf("Transponder:     %s\n", std::string(recinfo::TransponderKindName(object.Areas().TransponderKind)).c_str());
    std::printf("Kopfgröße:       %d (gelesen: %d)\n", object.HeaderSize(), object.ReadSize());
    // With no areas known, the listing ends after the header facts.
    if (object.Areas().IsEmpty()) return;
    std::printf("Bereiche:\n");
    // kNamedAreas pairs each name with a pointer to an AreaRef member of the areas. Null areas are
    // left out here, while JSON writes them as null.
    for (const auto& [name, member] : recinfo::kNamedAreas) {
        const recinfo::AreaRef& area = object.Areas().*member;
        if (area.IsNull()) continue;
        // The name is padded to 16 columns and the offset right-aligned in 7.
        std::printf("  %-16.*s %7u  (%u Bytes)\n", static_cast<int>(name.size()), name.data(), area.Offset,
                    area.Length);
    }
}

void WriteJson(JsonWriter& json, const TRecInfoObject& object, const RecordingDisplay& display,
               const std::string& givenName) {
    const auto mapped = object.MappedKind();
    json.BeginObject();
    // name is the argument as given, and recording_name is the name the object holds after
    // resolving it.
    json.FileName("name", givenName);
    json.FileName("recording_name", object.FileName());
    json.Key("companions").BeginArray();
    for (const auto& companion : object.Companions()) json.String(companion.Path);
    json.EndArray();
    json.FileName("recording_file", object.RecordingFileName());
    json.FileName("header_file", object.HeaderFileName());
    json.Key("candidate_kinds").BeginArray();
    for (std::size_t k = 0; k < recinfo::kKindCount; ++k)
        if (object.Kinds().Contains(static_cast<recinfo::TRecInfoKind>(k)))
            json.String(recinfo::KindName(static_cast<recinfo::TRecInfoKind>(k)));
    json.EndArray();
    json.Key("kind");
    if (mapped) json.String(recinfo::KindName(*mapped));
    else json.Null();
    json.Key("transponder_kind").String(recinfo::TransponderKindName(object.Areas().TransponderKind));
    json.Key("header_size").Number(object.HeaderSize());
    json.Key("read_size").Number(object.ReadSize());
    json.Key("areas").BeginObject();
    for (const auto& [name, member] : recinfo::kNamedAreas) {
        const recinfo::AreaRef& area = object.Areas().*member;
        // Every named area appears as a key, but only its offset is written; the length shown in
        // the text output is left out.
        json.Key(name);
        if (area.IsNull()) json.Null();
        else json.Number(area.Offset);
    }
    json.EndObject();
    WriteGroups(json, display);
    json.EndObject();
}

}  // namespace

int RunInfo(std::span<const std::string> args) {
    OptionSpec spec{{"--json"}, {}};
    AddTextModeOptions(spec);
    AddTextTableOptions(spec);
    const Arguments arguments(args, spec);
    if (arguments.Positional().empty()) throw UsageError("no file given");
    const bool asJson = arguments.Has("--json");
    dvb::TextContext context(TextTableFilesFrom(arguments), StderrSink());
    const display::DisplayOptions options = DisplayOptionsFrom(arguments, context);

    int exitCode = kExitOk;
    JsonWriter json;
    json.BeginArray();
    bool first = true;
    // A shell's "*.rec" may name thousands of recordings of one folder: each
    // folder is listed once for all of them.
    recinfo::FolderListings listings;
    // With only one name there is nothing to share, so batch is null.
    recinfo::FolderListings* batch = arguments.Positional().size() > 1 ? &listings : nullptr;
    for (const std::string& name : arguments.Positional()) {
        // A refused input marks the run as failed, but the remaining names are still described.
        if (IsRefusedInput(name)) {
            exitCode = kExitFailure;
            continue;
        }
        TRecInfoObject object(recinfo::RecordingName(name));
        std::error_code error;
        // The description is built before the existence check, and its error is read only after
        // it, so a missing recording is reported as missing rather than through the read error.
        const RecordingDisplay display = display::DescribeRecording(object, options, &error, batch);
        // A recording counts as missing only when neither the given name nor its header file is a
        // regular file; one of the two is enough to go on.
        if (!platform::IsRegularFile(name) && !platform::IsRegularFile(object.HeaderFileName())) {
            PrintError(name + ": " + platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory)));
            exitCode = kExitFailure;
            continue;
        }
        // A read error skips the output for this recording.
        if (error) {
            PrintError(object.HeaderFileName() + ": " + platform::ErrorText(error));
            exitCode = kExitFailure;
            continue;
        }
        // What was found is shown, but empty fields are no information.
        if (!object.MappedKind()) {
            // The header file's size: the reader takes only the bytes the
            // largest layout needs.
            const std::uint64_t size = platform::FileSize(object.HeaderFileName()).value_or(0);
            // Zero bytes read, or a header file that is empty or of unknown size, reads as no
            // header data. Otherwise the size is reported: a 300-byte header of unknown layout
            // gives ": 300 Bytes gelesen, …".
            PrintError(object.HeaderFileName() + (object.ReadSize() == 0 || size == 0
                                                      ? std::string(": keine Kopfdaten gefunden")
                                                      : ": " + std::to_string(size) +
                                                            " Bytes gelesen, aber keine bekannte Kopfart erkannt"));
            // An unrecognized kind still shows what was found, but it makes the exit code 1.
            exitCode = kExitFailure;
        }
        // In JSON mode each recording is added to the one array, which is printed after the loop,
        // so the output is a single document even when it holds none.
        if (asJson) {
            WriteJson(json, object, display, name);
        } else {
            // Text output separates recordings with a blank line. first changes only when a
            // recording is shown, so skipped ones add no gap.
            if (!first) std::printf("\n");
            PrintText(object);
            PrintGroups(display);
        }
        first = false;
    }
    json.EndArray();
    // A JSON run in which every recording failed still prints the empty array.
    if (asJson) std::printf("%s\n", json.Text().c_str());
    // The exit code is 1 when any recording failed, even if later ones succeeded.
    return exitCode;
}

}  // namespace vudodu::cli
