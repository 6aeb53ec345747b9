/*
 * Builds a subtitle file from one recording. The constructor wires the decoder, subtitle scan and
 * session together, Scan runs the session with SubtitleScan::Settings and closes the open cues,
 * and FileText renders the chosen page.
 */
#include "streaminfo/subtitle_recording.h"

namespace vudodu::streaminfo {

SubtitleRecording::SubtitleRecording(const SubtitleRequest& request)
    : request_(request), subtitles_(decoder_, request.Page, request.Options) {
    // kNone leaves the choice of PID to the decoder.
    if (request.Pid != teletext::TeletextPidSelection::kNone) decoder_.Pids().ChoosePid(request.Pid);
    subtitles_.Attach(session_);
}

bool SubtitleRecording::Scan(const std::string& recordingFile, std::error_code& error) {
    const bool scanned = session_.Scan(recordingFile, SubtitleScan::Settings(), error).has_value();
    if (scanned) Finish();
    return scanned;
}

std::string SubtitleRecording::FileText() const {
    return teletext::SubtitleFileText(subtitles_.CuesOf(*Page()), request_.Format, request_.Crlf);
}

}  // namespace vudodu::streaminfo
