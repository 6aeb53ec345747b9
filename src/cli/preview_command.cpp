// vudodu-cli preview: writes the preview images of a Quen/Wend header as the
// main window's save buttons do, as 32-bit bitmap files.
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "display/header_groups.h"
#include "display/preview_bitmap.h"
#include "filelist/file_list.h"
#include "platform/files.h"
#include "recinfo/input_recordings.h"
#include "recinfo/recinfo_object.h"
#include "recinfo/recording_names.h"

namespace vudodu::cli {
namespace {

// On success the path is printed to stdout, one per line, so a script can collect the files
// written; on failure the error is printed and false returned.
bool Write(const std::string& path, const display::PreviewImage& image) {
    std::error_code error;
    if (!display::WritePreviewBitmap(path, image, error)) {
        PrintError(path + ": " + platform::ErrorText(error));
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

int ImageNumber(const std::string& text) {
    // Only a single digit from 1 to 4 is accepted: "01", "0" or "5" throw UsageError, and '3'
    // gives 3.
    if (text.size() != 1 || text[0] < '1' || text[0] > '4') throw UsageError("the image number is 1, 2, 3 or 4");
    return text[0] - '0';
}

// "film" of /videos/film.rec.
std::string BaseName(const std::string& recordingName) {
    return std::string(recinfo::FileNameOf(recinfo::ReplaceCompoundExtension(recordingName, "")));
}

}  // namespace

int RunPreview(std::span<const std::string> args) {
    // There are no plain flags; --save and --all each take a value.
    const Arguments arguments(args, {{}, {"--save", "--all"}});
    const std::vector<std::string>& positional = arguments.Positional();
    const bool save = arguments.Has("--save");
    // Exactly one mode must be chosen, so giving both or neither is a usage error.
    if (save == arguments.Has("--all")) throw UsageError("give either --save N OUT.bmp or --all DIR");
    // With --save the positional arguments are OUT.bmp and then the recording, so the recording is
    // always the last one.
    if (positional.size() != (save ? 2u : 1u)) throw UsageError(save ? "give OUT.bmp and one recording" : "give one recording");
    const std::string& file = positional.back();
    if (IsRefusedInput(file)) return kExitFailure;
    if (!platform::IsRegularFile(file)) {
        PrintError(file + ": " + platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory)));
        return kExitFailure;
    }

    // No picture replaces the recording or its header.
    const OutputGuard guard(recinfo::RecordingInputFiles(std::vector{file}));
    // The --save target is checked against the guard before the header is loaded, so a refused
    // target fails before any work is done.
    if (save && !guard.Allows(positional[0])) return kExitFailure;
    recinfo::TRecInfoObject recording(recinfo::RecordingName(file));
    if (const std::error_code error = recording.Load()) {
        PrintError(recording.HeaderFileName() + ": " + platform::ErrorText(error));
        return kExitFailure;
    }
    std::error_code error;
    const std::vector<display::PreviewImage> images = display::PreviewImages(recording, &error);
    if (error) {
        PrintError(recording.HeaderFileName() + ": " + platform::ErrorText(error));
        return kExitFailure;
    }
    if (save) {
        const int number = ImageNumber(*arguments.Value("--save"));
        // The number is at least 1, so only the upper bound needs a check: image 3 of a header
        // with two images is an error.
        if (static_cast<std::size_t>(number) > images.size()) {
            PrintError(file + ": the header holds " + std::to_string(images.size()) + " preview image(s), not image " +
                       std::to_string(number));
            return kExitFailure;
        }
        // Image numbers start at 1, while the vector index starts at 0.
        return Write(positional[0], images[static_cast<std::size_t>(number - 1)]) ? kExitOk : kExitFailure;
    }
    // No images is reported but does not return: the loops below do nothing, ok stays false and
    // the exit code is failure.
    if (images.empty()) PrintError(file + ": the header holds no preview images");
    const std::string prefix = filelist::JoinPath(*arguments.Value("--all"), BaseName(recording.FileName()));
    std::vector<std::string> outputs;
    // The file names are the prefix plus "-N.bmp", with N counting from 1 as the image numbers do.
    for (std::size_t n = 0; n < images.size(); ++n) outputs.push_back(prefix + "-" + std::to_string(n + 1) + ".bmp");
    // Every target is checked before the first write, so one refused name leaves no file written.
    for (const std::string& output : outputs)
        if (!guard.Allows(output)) return kExitFailure;
    bool ok = !images.empty();
    // Write comes before && ok, so every image is still tried after one fails, and ok records
    // whether all of them succeeded.
    for (std::size_t n = 0; n < images.size(); ++n) ok = Write(outputs[n], images[n]) && ok;
    return ok ? kExitOk : kExitFailure;
}

}  // namespace vudodu::cli
