// vudodu-cli rename: renames every file of a recording as the stream-info
// window's rename button does.
#include <cstdio>
#include <string>

#include "arguments.h"
#include "base/utf.h"
#include "commands.h"
#include "platform/files.h"
#include "recinfo/recinfo_object.h"
#include "recinfo/recording_names.h"
#include "recinfo/renaming.h"

namespace vudodu::cli {

int RunRename(std::span<const std::string> args) {
    const Arguments arguments(args, {});
    if (arguments.Positional().size() != 2) throw UsageError("give one recording and its new name");
    const std::string& name = arguments.Positional()[0];
    // The new name is converted to UTF-16 because the sanitizing and renaming functions take it in
    // that form.
    const std::u16string newName = Utf8ToUtf16(arguments.Positional()[1]);
    // Both checks use the sanitized name and throw UsageError before any file is looked at.
    if (recinfo::SanitizeFileName(newName).empty()) throw UsageError("the new name is empty as a file name");
    if (!recinfo::IsUsableNewName(recinfo::SanitizeFileName(newName)))
        throw UsageError("der neue Name „" + arguments.Positional()[1] + "“ ist kein Dateiname");
    if (IsRefusedInput(name)) return kExitFailure;
    if (!platform::IsRegularFile(name)) {
        PrintError(name + ": " + platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory)));
        return kExitFailure;
    }

    // Any file of the family names it; the window renames by its stream file.
    recinfo::TRecInfoObject recording(recinfo::RecordingName(name));
    recording.Load();
    bool renamed = false;
    const recinfo::RenameResult result =
        recinfo::RenameKVFile(recording.RecordingFileName(), newName, [&renamed](const Message& message) {
            renamed = message.Level == MessageLevel::Information;
            if (renamed) std::printf("%s\n", Utf16ToUtf8(message.Text).c_str());
            else PrintError(Utf16ToUtf8(message.Text));
        });
    // Success comes from the messages, not from result, and NewFileName is printed only after a
    // successful rename.
    if (!renamed) return kExitFailure;
    std::printf("NewFileName: %s\n", Utf16ToUtf8(result.NewFileName).c_str());
    return kExitOk;
}

}  // namespace vudodu::cli
