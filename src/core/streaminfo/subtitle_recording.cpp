#include "streaminfo/subtitle_recording.h"

namespace vudodu::streaminfo {

SubtitleRecording::SubtitleRecording(const SubtitleRequest& request)
    : request_(request), subtitles_(decoder_, request.page, request.options) {
    if (request.pid != teletext::TeletextPidSelection::kNone) decoder_.Pids().ChoosePid(request.pid);
    subtitles_.Attach(session_);
}

bool SubtitleRecording::Scan(const std::string& recordingFile, std::error_code& error) {
    const bool scanned = session_.Scan(recordingFile, ScanSettings{}, error).has_value();
    if (scanned) Finish();
    return scanned;
}

std::string SubtitleRecording::FileText() const {
    return teletext::SubtitleFileText(subtitles_.CuesOf(*Page()), request_.format, request_.crlf);
}

}  // namespace vudodu::streaminfo
