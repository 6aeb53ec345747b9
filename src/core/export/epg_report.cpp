/*
 * Builds the EPG report of a list of recordings. CollectEpgReport loads each recording in turn,
 * runs a fast EPG scan of its recording file through one shared scan session, and hands the file
 * name and the guide's box lines to EpgReport::Add. Each line goes through Line, which converts it
 * to the 8-bit code page and adds CR LF, so the report grows as bytes until Save writes them in
 * one call. The progress callback is asked before each recording and again from the scan's own
 * progress. A refusal stops the loop or aborts the running scan, and the outcome comes back
 * cancelled with the report unfinished.
 */
#include "export/epg_report.h"

#include "base/bytes.h"
#include "base/utf.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "streaminfo/epg_listing.h"
#include "streaminfo/scan_session.h"

namespace vudodu::exporting {
namespace {

constexpr std::size_t kServiceIdOffset = 4;  // in the service record of a header

// Each '\n' ends a line and a '\r' just before it is dropped. A text without a break still gives
// one line, so an empty text adds one empty line, and "a\r\nb\n" gives "a", "b" and an empty line.
void SplitLines(std::u16string_view text, std::vector<std::u16string>& lines) {
    while (true) {
        const std::size_t end = text.find(u'\n');
        std::u16string_view line = text.substr(0, end);
        if (line.ends_with(u'\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::u16string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

std::vector<std::u16string> EpgBoxLines(const streaminfo::EpgScanResult& result, const DateTimeFormat& format) {
    std::vector<std::u16string> lines;
    for (const ts::TEventObject& event : result.Events)
        for (const std::u16string& line : streaminfo::EpgEntryLines(event, format, result.Zone)) SplitLines(line, lines);
    return lines;
}

// Every line gets CR LF after it, so the report's bytes always end with a line end once anything
// was added.
void EpgReport::Line(std::u16string_view text) {
    bytes_ += platform::EncodeCodePage(text);
    bytes_ += "\r\n";
}

void EpgReport::Add(const std::string& recordingFile, std::span<const std::u16string> boxLines) {
    Line(Utf8ToUtf16(kReportSeparator));
    Line(Utf8ToUtf16(recordingFile));
    for (const std::u16string& line : boxLines) Line(line);
}

SaveResult EpgReport::Save(const std::string& path) const {
    std::error_code error;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes_.data());
    if (!platform::WriteWholeFile(path, {data, bytes_.size()}, error)) return SaveResult::Failure(path, error);
    return {};
}

// Reads the two little-endian bytes at offset 4 of the service area. A header without a service
// area gives 0, the same value a scan is given when no service is known.
std::uint16_t HeaderServiceId(const recinfo::TRecInfoObject& recording) {
    const recinfo::AreaRef& area = recording.Areas().ServiceArea;
    if (area.IsNull()) return 0;
    return ByteReader(recording.Area(area), Endian::Little).U16At(kServiceIdOffset);
}

EpgReportOutcome CollectEpgReport(std::span<recinfo::TRecInfoObject* const> recordings,
                                  const EpgReportSettings& settings, const EpgReportProgress& progress) {
    EpgReportOutcome outcome;
    streaminfo::ScanSession session;
    streaminfo::EpgSession guide(session);
    recinfo::FolderListings listings;
    std::size_t current = 0;
    // True when there is no callback. current is captured by reference, so a call made from inside
    // a scan reports the recording being scanned and the list's count.
    const auto goOn = [&] { return !progress || progress(current, recordings.size()); };
    // The scan's byte counts are ignored. A refusal only asks the session to abort, and the loop
    // then sees that as result->Scan.Aborted.
    session.OnProgress = [&](std::uint64_t, std::uint64_t) {
        if (!goOn()) session.RequestAbort();
    };
    for (; current < recordings.size(); ++current) {
        if (!goOn()) {
            outcome.Cancelled = true;
            return outcome;
        }
        recinfo::TRecInfoObject& recording = *recordings[current];
        (void)recording.Load(listings);
        streaminfo::EpgSettings epg;
        epg.Epg = true;
        epg.Search = streaminfo::EpgSearch::Fast;
        // A service set in the settings applies to every recording; without one, each recording's
        // own header id is used.
        epg.ServiceId = settings.ServiceId.value_or(HeaderServiceId(recording));
        epg.Text = settings.Text;
        std::error_code error;
        const auto result = guide.Scan(recording.RecordingFileName(), {}, epg, error);
        if (result && result->Scan.Aborted) {
            outcome.Cancelled = true;
            return outcome;
        }
        // The Scan error takes precedence over the scan's read error. A failed recording is still
        // added below with its separator and name, and with no guide lines when there was no
        // result.
        if (error || (result && result->Scan.ReadError))
            outcome.Failures.push_back({recording.RecordingFileName(), error ? error : result->Scan.ReadError});
        outcome.Report.Add(recording.RecordingFileName(),
                           result ? EpgBoxLines(*result, settings.Format) : std::vector<std::u16string>());
    }
    return outcome;
}

}  // namespace vudodu::exporting
