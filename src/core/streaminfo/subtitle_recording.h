#pragma once
// The subtitles of a recording as a file: a scan of its own follows the
// subtitle pages of one teletext PID and times their cues by the stream's
// PTS from where a player starts the recording (which the viewer's scan does
// not keep), then one page's cues become an SRT or WebVTT text.

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "streaminfo/scan_session.h"
#include "streaminfo/subtitle_scan.h"
#include "teletext/subtitle_file.h"
#include "teletext/teletext_pes.h"

namespace vudodu::streaminfo {

struct SubtitleRequest {
    int Pid = teletext::TeletextPidSelection::kNone;  // none: the first teletext PID
    std::optional<std::uint16_t> Page;                // none: the first page in the stream to show a subtitle
    teletext::SubtitleFormat Format = teletext::SubtitleFormat::Srt;
    bool Crlf = false;
    teletext::TeletextOptions Options;
};

class SubtitleRecording {
public:
    explicit SubtitleRecording(const SubtitleRequest& request);

    // Progress and abort of the scan (RequestAbort may come from any thread).
    // A scan run through it directly takes SubtitleScan::Settings().
    ScanSession& Session() { return session_; }

    // Scans the recording and closes the last cues. An error when the file
    // could not be opened; false without an error when it was too short.
    bool Scan(const std::string& recordingFile, std::error_code& error);
    // Closes the last cues after a scan run through Session() directly.
    void Finish() { subtitles_.Finish(); }

    // The decoded PID, kNone when the recording has no teletext.
    int Pid() const { return decoder_.Pids().SelectedPid(); }
    // The page of the file: the one asked for, else the first in the stream to show a subtitle.
    std::optional<std::uint16_t> Page() const { return subtitles_.ChosenPage(); }
    const SubtitleScan& Subtitles() const { return subtitles_; }
    // The file's text for Page(); call only when there is one.
    std::string FileText() const;

private:
    SubtitleRequest request_;
    teletext::PageStore store_;
    teletext::TeletextDecoder decoder_{store_};
    SubtitleScan subtitles_;
    ScanSession session_;
};

}  // namespace vudodu::streaminfo
