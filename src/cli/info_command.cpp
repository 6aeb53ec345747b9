// vudodu-cli info: the header information of recordings.
#include <cstdio>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "json_writer.h"
#include "platform/files.h"
#include "recinfo/recinfo_object.h"
#include "recinfo/recording_names.h"

namespace vudodu::cli {
namespace {

using recinfo::TRecInfoObject;

std::string KindList(recinfo::TRecInfoKinds kinds) {
    std::string text;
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
    for (std::size_t i = 0; i < object.Companions().size(); ++i)
        std::printf("%s %s\n", i == 0 ? "Begleitdateien: " : "                ", object.Companions()[i].path.c_str());
    std::printf("Aufnahmedatei:   %s\n", object.RecordingFileName().c_str());
    std::printf("Kopfdatei:       %s\n", object.HeaderFileName().c_str());
    std::printf("Mögliche Arten:  %s\n", KindList(object.Kinds()).c_str());
    std::printf("Erkannte Art:    %s\n", mapped ? std::string(recinfo::KindName(*mapped)).c_str() : "keine");
    std::printf("Transponder:     %s\n", std::string(recinfo::TransponderKindName(object.Areas().TransponderKind)).c_str());
    std::printf("Kopfgröße:       %d (gelesen: %d)\n", object.HeaderSize(), object.ReadSize());
    if (object.Areas().IsEmpty()) return;
    std::printf("Bereiche:\n");
    for (const auto& [name, member] : recinfo::kNamedAreas) {
        const recinfo::AreaRef& area = object.Areas().*member;
        if (area.IsNull()) continue;
        std::printf("  %-16.*s %7u  (%u Bytes)\n", static_cast<int>(name.size()), name.data(), area.offset,
                    area.length);
    }
}

void WriteJson(JsonWriter& json, const TRecInfoObject& object, const std::string& givenName) {
    const auto mapped = object.MappedKind();
    json.BeginObject();
    json.Key("name").String(givenName);
    json.Key("recording_name").String(object.FileName());
    json.Key("companions").BeginArray();
    for (const auto& companion : object.Companions()) json.String(companion.path);
    json.EndArray();
    json.Key("recording_file").String(object.RecordingFileName());
    json.Key("header_file").String(object.HeaderFileName());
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
        json.Key(name);
        if (area.IsNull()) json.Null();
        else json.Number(area.offset);
    }
    json.EndObject();
    json.EndObject();
}

}  // namespace

int RunInfo(std::span<const std::string> args) {
    const Arguments arguments(args, {{"--json"}, {}});
    if (arguments.Positional().empty()) throw UsageError("no file given");
    const bool asJson = arguments.Has("--json");

    int exitCode = kExitOk;
    JsonWriter json;
    json.BeginArray();
    bool first = true;
    for (const std::string& name : arguments.Positional()) {
        if (platform::IsDirectory(name)) {
            PrintError(name + ": is a folder");
            exitCode = kExitFailure;
            continue;
        }
        TRecInfoObject object(recinfo::RecordingName(name));
        const std::error_code error = object.Load();
        if (!platform::IsRegularFile(name) && !platform::IsRegularFile(object.HeaderFileName())) {
            PrintError(name + ": " + platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory)));
            exitCode = kExitFailure;
            continue;
        }
        if (error) {
            PrintError(object.HeaderFileName() + ": " + platform::ErrorText(error));
            exitCode = kExitFailure;
            continue;
        }
        if (asJson) {
            WriteJson(json, object, name);
        } else {
            if (!first) std::printf("\n");
            PrintText(object);
        }
        first = false;
    }
    json.EndArray();
    if (asJson) std::printf("%s\n", json.Text().c_str());
    return exitCode;
}

}  // namespace vudodu::cli
