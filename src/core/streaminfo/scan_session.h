#pragma once
// One scan of a recording as the stream-info window runs it: open the
// recording, find where the stream starts and how long its packets are, scan
// it block by block with the packet limit the user typed, and write the
// report. The window (and vudodu-cli scan) show what this computes.
//
// The session owns the scanner; whoever decodes more installs its handlers
// there before scanning (the programme guide by table_id, teletext by
// stream_id).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ts/ts_info_object.h"

namespace vudodu::streaminfo {

inline constexpr std::size_t kPacketsPerBlock = 1000;
// A recording that begins with this magic carries a receiver header of
// 3760 bytes (20 packets) before its stream.
inline constexpr std::string_view kHeaderMagic = "KVrc";
inline constexpr std::uint64_t kEmbeddedHeaderSize = 3760;

// The opened recording as a probing search sees it: a search scans pieces
// of the stream instead of all of it, each piece from a byte offset of the
// stream, with the scanner's packet limit (0 = none).
struct ScanStream {
    std::uint64_t Length = 0;  // bytes from the stream start to the end of the file
    std::size_t PacketSize = 0;
    std::function<void(std::uint64_t offset, std::uint64_t packetLimit)> ScanFrom;
    // The user aborted, or the file could not be read on: no more pieces.
    std::function<bool()> Stopped;
};

struct ScanSettings {
    std::string PacketLimitText = "0";  // as typed; 0 or not a number = the whole file
    bool SectionProcessing = false;     // the EPG switch
    // Runs in place of the one pass from the stream start (the programme
    // guide's searches); the packet limit does not apply then.
    std::function<void(const ScanStream& stream)> Search;
};

struct ScanResult {
    std::uint64_t StreamStart = 0;
    std::size_t PacketSize = 0;
    std::uint64_t PacketLimit = 0;
    ts::ScanStatistics Statistics;
    std::vector<ts::PidCount> Pids;  // ascending
    bool Aborted = false;
    // A read error in the middle of the stream ends the scan there; the
    // report's last line names it.
    std::error_code ReadError;
    std::uint64_t ReadErrorPosition = 0;  // byte of the file where reading failed
    std::vector<std::string> Lines;       // the report

    // Whether the scan read all it was asked to.
    bool Complete() const { return !Aborted && !ReadError; }
};

// 188 or 192 from the first bytes of the stream: a sync byte at 0 alone
// means 188, at 4 alone 192; undecided, recordings with an embedded header
// have 188-byte packets and all others 192.
std::size_t DetectPacketSize(std::span<const std::uint8_t> start, bool embeddedHeader);

// The packet limit from its text: a decimal number, blanks around it
// allowed; anything else counts as 0.
std::uint64_t PacketLimitFromText(std::string_view text);

class ScanSession {
public:
    ScanSession();
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    ts::TTSInfoObject& Scanner() { return scanner_; }

    // After every block: the progress bar's position and its maximum (one
    // step per block). The user may abort from here.
    std::function<void(std::uint64_t position, std::uint64_t maximum)> OnProgress;
    // Once the recording is open, before the scanner starts: whoever decodes
    // along (teletext) starts afresh here.
    std::function<void()> OnScanStart;
    // After every block, before OnProgress, and once more when the scan ends
    // (also by an error): whoever decodes along lets go of what it holds for
    // the length of a block (teletext: the page store's lock).
    std::function<void()> OnBlockEnd;

    // The Abort button and closing the window: the scan ends after the
    // current block and the report says so.
    void RequestAbort();

    // Scans a recording file. An error when it cannot be opened; no report
    // (and no error) when its start is too short to hold a packet.
    std::optional<ScanResult> Scan(const std::string& recordingFile, const ScanSettings& settings,
                                    std::error_code& error);

private:
    void Progress();

    ts::TTSInfoObject scanner_;
    bool aborted_ = false;
    std::uint64_t progressPosition_ = 0;
    std::uint64_t progressMaximum_ = 0;
};

}  // namespace vudodu::streaminfo
