#include "text_arguments.h"

#include "platform/settings_files.h"
#include "settings/settings_model.h"
#include "settings_places.h"

#include <cstdio>

#include "base/utf.h"

namespace vudodu::cli {

void AddTextTableOptions(OptionSpec& spec) { spec.WithValue.insert({"--ksx1001", "--gb2312", "--big5", "--freesat-dir"}); }

namespace {

settings::Settings UserSettings() { return settings::LoadSettings(MainProgramSettingsPlaces()).Values; }

}  // namespace

dvb::TextTableFiles TextTableFilesFrom(const Arguments& arguments) {
    const settings::Settings user = UserSettings();
    dvb::TextTableFiles files;
    files.Ksx1001 = arguments.Value("--ksx1001").value_or(user.Ksx1001EncodingFileName);
    files.Gb2312 = arguments.Value("--gb2312").value_or(user.Gb2312EncodingFileName);
    files.Big5 = arguments.Value("--big5").value_or(user.Big5EncodingFileName);
    files.FreesatFolder =
        arguments.Value("--freesat-dir").value_or(settings::FreesatTableFolder(user, platform::ProgramPath()));
    return files;
}

void AddTextModeOptions(OptionSpec& spec) { spec.WithValue.insert({"--text-mode", "--encoding"}); }

const dvb::TEncodingInformation* EncodingFrom(const Arguments& arguments) {
    const auto name = arguments.Value("--encoding");
    if (!name) return nullptr;
    if (const dvb::TEncodingInformation* encoding = dvb::FindEncoding(*name)) return encoding;
    std::string known;
    for (const dvb::TEncodingInformation& encoding : dvb::Encodings())
        known += "\n  " + std::string(encoding.Name);
    throw UsageError("unknown encoding '" + *name + "'; the tables are:" + known);
}

dvb::TextMode TextModeFrom(const Arguments& arguments) {
    const auto name = arguments.Value("--text-mode");
    if (!name) return arguments.Has("--encoding") ? dvb::TextMode::Vorgabe : dvb::TextMode::Auto;
    const auto mode = dvb::TextModeFromName(*name);
    if (!mode) throw UsageError("unknown text mode '" + *name + "' (auto, vorgabe, immer)");
    return *mode;
}

MessageSink StderrSink() {
    return [](const Message& message) { std::fprintf(stderr, "vudodu-cli: %s\n", Utf16ToUtf8(message.Text).c_str()); };
}

}  // namespace vudodu::cli
