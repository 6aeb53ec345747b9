/*
 * Runs one scan of a recording file. It probes the first bytes for the receiver header and the
 * packet size, then parses the typed packet limit. It then feeds blocks of kPacketsPerBlock
 * packets to the scanner, either in one pass or in pieces through the settings' Search. The
 * scanner's progress hook drives the session's block-end and progress callbacks, and the result
 * collects statistics, PID counts, the abort flag, the first read error and the report.
 */
#include "streaminfo/scan_session.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/file_reader.h"
#include "platform/files.h"
#include "streaminfo/scan_report.h"
#include "times/stopwatch.h"

namespace vudodu::streaminfo {
namespace {

constexpr std::size_t kProbeSize = 188;
constexpr std::uint8_t kSyncByte = 0x47;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Calls the hook when the scan is left, also by an exception.
class BlockEndGuard {
public:
    // The guard holds a reference, not a copy, so it calls whatever OnBlockEnd holds when the scan
    // is left; the session's own member outlives it.
    explicit BlockEndGuard(const std::function<void()>& onBlockEnd) : onBlockEnd_(onBlockEnd) {}
    BlockEndGuard(const BlockEndGuard&) = delete;
    BlockEndGuard& operator=(const BlockEndGuard&) = delete;
    ~BlockEndGuard() {
        if (onBlockEnd_) onBlockEnd_();
    }

private:
    const std::function<void()>& onBlockEnd_;
};

}  // namespace

std::size_t DetectPacketSize(std::span<const std::uint8_t> start, bool embeddedHeader) {
    const bool syncAt0 = start.size() > 0 && start[0] == kSyncByte;
    const bool syncAt4 = start.size() > 4 && start[4] == kSyncByte;
    // When both offsets or neither hold the sync byte, the header decides; e.g. 0x47 at 0 and at 4
    // in a file without header gives 192.
    if (syncAt0 && !syncAt4) return 188;
    if (!syncAt0 && syncAt4) return 192;
    return embeddedHeader ? 188 : 192;
}

std::uint64_t PacketLimitFromText(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::uint64_t limit = 0;
    // from_chars into an unsigned type rejects signs and overflow, and a trailing non-digit leaves
    // end short. So " 500 " gives 500, while "5x", "-3", an empty text and a number beyond 64 bits
    // all give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return limit;
}

ScanSession::ScanSession() {
    scanner_.OnProgress = [this](ts::TTSInfoObject&, std::uint64_t, std::uint64_t) { Progress(); };
}

void ScanSession::RequestAbort() {
    aborted_ = true;
    scanner_.RequestAbort();
}

void ScanSession::Progress() {
    // OnBlockEnd runs before OnProgress, so a decoder has let go of its per-block hold before the
    // progress callback shows results or aborts.
    if (OnBlockEnd) OnBlockEnd();
    ++progressPosition_;
    if (OnProgress) OnProgress(progressPosition_, progressMaximum_);
    // An abort asked for before the scanner started still counts.
    if (aborted_) scanner_.RequestAbort();
}

std::optional<ScanResult> ScanSession::Scan(const std::string& recordingFile, const ScanSettings& settings,
                                              std::error_code& error) {
    // Clearing the flag here keeps an abort from an earlier scan from ending this one.
    aborted_ = false;
    times::StartStopwatch();
    platform::FileReader file;
    if (!file.Open(recordingFile, error)) return std::nullopt;

    std::array<std::uint8_t, kProbeSize> probe{};
    if (file.Read(std::span(probe).first(kHeaderMagic.size()), error) < kHeaderMagic.size()) return std::nullopt;
    const bool embeddedHeader = std::equal(kHeaderMagic.begin(), kHeaderMagic.end(), probe.begin());
    ScanResult result;
    result.StreamStart = embeddedHeader ? kEmbeddedHeaderSize : 0;
    // The probe of one packet is read from the stream start; fewer than 188 bytes there end the
    // scan without a result.
    if (!file.Seek(result.StreamStart, error) || file.Read(probe, error) < probe.size()) return std::nullopt;
    result.PacketSize = DetectPacketSize(probe, embeddedHeader);
    if (!file.Seek(result.StreamStart, error)) return std::nullopt;

    result.PacketLimit = PacketLimitFromText(settings.PacketLimitText);
    const std::size_t blockSize = kPacketsPerBlock * result.PacketSize;
    std::vector<std::uint8_t> block(blockSize);
    progressPosition_ = 0;
    // One progress step per block, rounded up and counting the header bytes too: a 1,000,000-byte
    // file with 188-byte packets (188,000-byte blocks) gives 6 steps, and an unknown size gives 0.
    progressMaximum_ = (file.Size().value_or(0) + blockSize - 1) / blockSize;

    if (OnScanStart) OnScanStart();
    // However the scan ends, nothing stays held for a block.
    const BlockEndGuard blockEnd(OnBlockEnd);
    scanner_.SectionProcessing = settings.SectionProcessing;
    scanner_.ResetStatistics();
    std::uint64_t position = result.StreamStart;
    // A read error ends the scan as the end of the file would, but the
    // result keeps it, and the report says so.
    const auto read = [&](std::span<std::uint8_t> into) {
        std::error_code readError;
        const std::size_t got = file.Read(into, readError);
        // The position advances by the bytes actually read, so the recorded position is where
        // reading stopped; only the first error is kept.
        position += got;
        if (readError && !result.ReadError) {
            result.ReadError = readError;
            result.ReadErrorPosition = position;
        }
        return got;
    };
    if (settings.Search) {
        const auto scanFrom = [&](std::uint64_t offset, std::uint64_t limit) {
            std::error_code seekError;
            position = result.StreamStart + offset;
            // A piece whose seek fails is skipped and leaves no trace in the result.
            if (file.Seek(position, seekError))
                scanner_.ScanBlocks(read, kPacketsPerBlock, limit, result.PacketSize, block);
        };
        const std::uint64_t size = file.Size().value_or(0);
        // The length is 0 when the file is no longer than the header; Stopped lets the search end
        // on an abort or a read error.
        settings.Search({size > result.StreamStart ? size - result.StreamStart : 0, result.PacketSize, scanFrom,
                         [this, &result] { return aborted_ || result.ReadError; }});
    } else {
        scanner_.ScanBlocks(read, kPacketsPerBlock, result.PacketLimit, result.PacketSize, block);
    }

    result.Statistics = scanner_.Statistics;
    result.Pids = scanner_.PidCounts();
    result.Aborted = aborted_;
    result.Lines = ScanReportLines(times::StopwatchText(), result.Statistics, result.Pids, result.Aborted);
    if (result.ReadError)
        result.Lines.push_back(ReadErrorLine(result.ReadErrorPosition, platform::ErrorText(result.ReadError)));
    // The statistics are copied and the report built before the scanner releases them.
    scanner_.ReleaseStatistics();
    progressPosition_ = 0;
    return result;
}

}  // namespace vudodu::streaminfo
