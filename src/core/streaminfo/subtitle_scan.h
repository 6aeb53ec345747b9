#pragma once
// Subtitles in a scan of a recording: follows the subtitle pages of the
// decoded teletext PID (every page with C6 set, or only the page asked for)
// and builds each page's cues while the scan runs. A cue starts at the PTS
// of the PES packet that carried the header of the page version it shows.
// Times count from where a player starts the recording: the earliest time
// stamp of the program that carries the decoded teletext PID (by its program
// map), else the first PTS of that PID.

#include <cstdint>
#include <map>
#include <optional>

#include "streaminfo/program_times.h"
#include "streaminfo/scan_session.h"
#include "teletext/page_assembly.h"
#include "teletext/pes_time.h"
#include "teletext/subtitle_cues.h"
#include "teletext/teletext_pes.h"

namespace vudodu::streaminfo {

class SubtitleScan : public teletext::PageListener {
public:
    // page: the page to follow whether it is marked as subtitle page or
    // not; nothing follows every subtitle page.
    SubtitleScan(teletext::TeletextDecoder& decoder, std::optional<std::uint16_t> page,
                 const teletext::TeletextOptions& options);
    ~SubtitleScan() override;
    SubtitleScan(const SubtitleScan&) = delete;
    SubtitleScan& operator=(const SubtitleScan&) = delete;

    // Installs the decoder and this scan in the session; both must outlive
    // its scans, which must be run with Settings().
    void Attach(ScanSession& session);
    // What the scans need: sections are assembled, for the program maps.
    static ScanSettings Settings();
    // After the scan: every page on show (rows stored since its last erase,
    // its version still open) becomes a cue, and every cue on show ends at
    // the last time stamp of the program (of the teletext PID without one).
    void Finish();

    // The pages followed, ascending, with their cues.
    const std::map<std::uint16_t, teletext::SubtitleCueBuilder>& Pages() const { return pages_; }
    // The page asked for, else the first page in stream order (by its first
    // header) that shows a subtitle, else the first subtitle page; nothing
    // when no subtitle page was seen.
    std::optional<std::uint16_t> ChosenPage() const;
    const std::vector<teletext::SubtitleCue>& CuesOf(std::uint16_t page) const;

    void PageCompleted(teletext::PageId page, teletext::ControlWord control) override;
    void RowStored(unsigned magazine, teletext::PageId page, unsigned row,
                   const teletext::PacketRecord& record) override;

private:
    // A followed page: its cues, the time of its last header and whether a
    // version of it is open in its magazine.
    struct Followed {
        std::uint64_t HeaderTime = 0;
        std::optional<teletext::PageId> Open;
        std::size_t Order = 0;  // of its first header among the pages followed
    };

    void Restart();
    void Follow(std::uint16_t page);
    void Show(std::uint16_t page, teletext::PageId version);

    teletext::TeletextDecoder& decoder_;
    std::optional<std::uint16_t> page_;
    teletext::TeletextOptions options_;
    teletext::StreamClock clock_;
    std::uint64_t now_ = 0;
    ProgramTimes programTimes_;
    std::map<std::uint16_t, teletext::SubtitleCueBuilder> pages_;
    std::map<std::uint16_t, Followed> followed_;
};

}  // namespace vudodu::streaminfo
