// vudodu-cli subtitles: the subtitles of a recording's teletext as an SRT or
// WebVTT file, timed by the PTS of the stream from where a player starts the
// recording.
#include <cstdio>
#include <optional>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "recording_scan.h"
#include "platform/files.h"
#include "streaminfo/scan_session.h"
#include "streaminfo/subtitle_recording.h"
#include "teletext/page_numbers.h"
#include "teletext/subtitle_file.h"
#include "teletext/teletext_pes.h"
#include "teletext_arguments.h"

namespace vudodu::cli {
namespace {

using teletext::PageNumberText;

// The streaminfo request plus the command-line fields: the recording given, the list mode, and an
// output path (without one, the file goes to stdout).
struct SubtitleRequest : streaminfo::SubtitleRequest {
    std::string File;
    bool List = false;
    std::optional<std::string> Output;
};

teletext::SubtitleFormat FormatFrom(const Arguments& arguments) {
    // srt is the default; any value other than srt or vtt is a usage error.
    const std::string format = arguments.Value("--format").value_or("srt");
    if (format == "srt") return teletext::SubtitleFormat::Srt;
    if (format == "vtt") return teletext::SubtitleFormat::WebVtt;
    throw UsageError("--format needs srt or vtt");
}

SubtitleRequest ParseRequest(std::span<const std::string> args) {
    OptionSpec spec{{"--list", "--crlf"}, {"--page", "--pid", "--format", "-o"}};
    AddTeletextOptions(spec);
    const Arguments arguments(args, spec);
    SubtitleRequest request;
    request.List = arguments.Has("--list");
    // With --list, each of the three options that shape the subtitle file is a usage error.
    for (const char* option : {"--format", "--crlf", "-o"})
        if (request.List && arguments.Has(option))
            throw UsageError(std::string(option) + " goes with the subtitle file, not --list");
    if (const auto pid = arguments.Value("--pid")) request.Pid = TeletextPidFrom(*pid);
    if (const auto page = arguments.Value("--page")) {
        // The length is checked here, so "8881" and "88" are refused before TeletextPageFrom
        // parses the digits.
        if (page->size() != 3) throw UsageError("--page needs a page of 3 hexadecimal digits");
        request.Page = TeletextPageFrom("--page", *page).Page;
    }
    request.Format = FormatFrom(arguments);
    request.Crlf = arguments.Has("--crlf");
    request.Output = arguments.Value("-o");
    request.Options = TeletextOptionsFrom(arguments);
    // The positional check comes after the options, so a bad option is reported first.
    if (arguments.Positional().size() != 1) throw UsageError("give exactly one recording");
    request.File = arguments.Positional().front();
    return request;
}

void PrintList(const streaminfo::SubtitleRecording& recording) {
    const int pid = recording.Pid();
    // With no teletext, the list prints a note and still exits successfully.
    if (pid == teletext::TeletextPidSelection::kNone) {
        std::printf("(Kein Teletext verfügbar)\n");
        return;
    }
    std::printf("PID %d\n", pid);
    // Each page is listed with its number of cues.
    for (const auto& [page, builder] : recording.Subtitles().Pages())
        std::printf("Seite %s  %zu Untertitel\n", PageNumberText(page).c_str(), builder.Cues().size());
}

int WriteSubtitles(const SubtitleRequest& request, const streaminfo::SubtitleRecording& recording) {
    // The failures are checked in order: no teletext PID, then no subtitle page, then a page
    // without cues.
    if (recording.Pid() == teletext::TeletextPidSelection::kNone) {
        PrintError(request.File + ": no teletext in the recording");
        return kExitFailure;
    }
    if (!recording.Page()) {
        PrintError(request.File + ": no subtitle page in the teletext");
        return kExitFailure;
    }
    // A page without subtitles leaves the target as it was: an empty file is no result.
    if (recording.Subtitles().CuesOf(*recording.Page()).empty()) {
        PrintError(request.File + ": Seite " + PageNumberText(*recording.Page()) + " enthält keine Untertitel" +
                   (request.Output ? "; " + *request.Output + " wurde nicht geschrieben" : std::string()));
        return kExitFailure;
    }
    // The recording builds the text from the request's format and line ending.
    const std::string text = recording.FileText();
    if (!request.Output) {
        // Without -o the bytes go unchanged to stdout, and a failed write there is not reported.
        std::fwrite(text.data(), 1, text.size(), stdout);
        return kExitOk;
    }
    std::error_code error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (platform::WriteWholeFile(*request.Output, std::span(bytes, text.size()), error)) return kExitOk;
    PrintError(*request.Output + ": " + platform::ErrorText(error));
    return kExitFailure;
}

}  // namespace

int RunSubtitles(std::span<const std::string> args) {
    // Parsing throws UsageError before any file is touched.
    SubtitleRequest request = ParseRequest(args);
    // Any file of the recording names it; its stream is read.
    std::optional<OutputGuard> guard;
    if (!TakeRecording(request.File, request.Output, guard)) return kExitFailure;
    streaminfo::SubtitleRecording recording(request);
    // The scan uses the subtitle scan's settings; Finish must run after it, before the PID, pages
    // and cues are read.
    if (!ScanRecording(request.File, recording.Session(), streaminfo::SubtitleScan::Settings())) return kExitFailure;
    recording.Finish();
    // List mode exits successfully even when the recording has no teletext.
    if (request.List) {
        PrintList(recording);
        return kExitOk;
    }
    return WriteSubtitles(request, recording);
}

}  // namespace vudodu::cli
