#pragma once
// The EPG report: the programme guide of every listed recording, each found
// by the fast EPG search of the stream-info window's session. For each
// recording in list order a line of 41 asterisks, the recording file's name
// and the lines of its guide listing as the window's EPG box shows them;
// written in the 8-bit code page (Windows-1252) with CR LF after every line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/save_result.h"
#include "dvb/text_options.h"
#include "recinfo/recinfo_object.h"
#include "streaminfo/epg_session.h"
#include "times/time_texts.h"

namespace vudodu::exporting {

inline constexpr std::string_view kReportSeparator = "*****************************************";

// The lines of the EPG box after a scan: the listing of each event, a line
// break inside a text starting a line of its own.
std::vector<std::u16string> EpgBoxLines(const streaminfo::EpgScanResult& result, const DateTimeFormat& format);

class EpgReport {
public:
    void Add(const std::string& recordingFile, std::span<const std::u16string> boxLines);
    std::string Bytes() const { return bytes_; }
    // Replaces path in one step.
    SaveResult Save(const std::string& path) const;

private:
    void Line(std::u16string_view text);
    std::string bytes_;
};

struct EpgReportSettings {
    dvb::TextOptions Text;  // the text mode's preset bits and table, without line-break bits
    // The service of the event filter for every recording; without it, the
    // service id of each recording's header (0 scans without a filter).
    std::optional<std::uint16_t> ServiceId;
    DateTimeFormat Format;
};

struct EpgReportFailure {
    std::string RecordingFile;
    std::error_code Error;
};

struct EpgReportOutcome {
    bool Cancelled = false;  // nothing is to be written then
    EpgReport Report;
    std::vector<EpgReportFailure> Failures;  // recordings whose stream could not be read; listed without guide
};

// Called before each recording with its position and the count, and after
// each block of a scan; false stops the run (it is cancelled).
using EpgReportProgress = std::function<bool(std::size_t recording, std::size_t count)>;

// The service id of a loaded header, as the main window's box shows it; 0
// without one.
std::uint16_t HeaderServiceId(const recinfo::TRecInfoObject& recording);

// Loads each recording and runs its fast EPG search, one after the other.
EpgReportOutcome CollectEpgReport(std::span<recinfo::TRecInfoObject* const> recordings,
                                  const EpgReportSettings& settings, const EpgReportProgress& progress = {});

}  // namespace vudodu::exporting
