/*
 * Turns the scan statistics into the report's German text lines. DurationMilliseconds derives the
 * span of the 27 MHz arrival timestamps and DurationText formats it. CounterLine formats each
 * error counter, and ScanReportLines puts everything in a fixed order with the PIDs last, sorted
 * ascending. The caller appends ReadErrorLine itself when reading failed.
 */
#include "streaminfo/scan_report.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "times/time_texts.h"

namespace vudodu::streaminfo {
namespace {

constexpr std::uint64_t kTicksPerMillisecond = 27'000;  // 27 MHz clock
constexpr std::uint64_t kTimestampPeriod = std::uint64_t{1} << 30;

// Every cut in a recording can hide up to one period of the 30-bit timestamp
// (2^30 ticks = 39.768 s).
constexpr const char* kCutNote = "              - 0..39,768 s pro Schnitt";

// A counter with nothing counted shows only its count; otherwise its first position follows after
// "ab", e.g. Count 3, First 1200 gives "Sync-Fehler: 3 ab 1200".
std::string CounterLine(const char* label, const ts::ErrorCounter& counter) {
    std::string line = label + std::to_string(counter.Count);
    if (counter.Count > 0) line += " ab " + std::to_string(counter.First);
    return line;
}

}  // namespace

std::optional<std::uint64_t> DurationMilliseconds(const ts::ScanStatistics& statistics) {
    // A negative wrap count marks the timestamps as not measured, so the report gets no duration
    // line.
    if (statistics.TimestampWraps < 0) return std::nullopt;
    // With no wrap the last timestamp is never below the first; with wraps the
    // whole periods outweigh the difference.
    const std::uint64_t ticks = static_cast<std::uint64_t>(statistics.TimestampWraps) * kTimestampPeriod +
                                statistics.LastTimestamp - statistics.FirstTimestamp;
    // Adding half a millisecond before dividing rounds to the nearest. With one wrap, first 2^30 −
    // 27000 and last 27000, ticks is 54000 and the result 2 ms; 40499 ticks give 1 ms, 40500 give
    // 2.
    return (ticks + kTicksPerMillisecond / 2) / kTicksPerMillisecond;
}

std::string DurationText(std::uint64_t milliseconds) {
    // Seconds are capped at the uint32 range FormatDuration is given, and %.3u pads the remainder
    // to three digits: 3723045 ms become FormatDuration(3723) followed by ",045".
    const std::uint64_t seconds = std::min<std::uint64_t>(milliseconds / 1000, std::numeric_limits<std::uint32_t>::max());
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ",%.3u", static_cast<unsigned>(milliseconds % 1000));
    return times::FormatDuration(static_cast<std::uint32_t>(seconds)) + fraction;
}

std::vector<std::string> ScanReportLines(const std::string& elapsedText, const ts::ScanStatistics& statistics,
                                         std::span<const ts::PidCount> pids, bool aborted) {
    std::vector<std::string> lines;
    lines.push_back("Scandauer: " + elapsedText);
    lines.push_back("TS-Pakete: " + std::to_string(statistics.PacketCount));
    if (const auto duration = DurationMilliseconds(statistics)) {
        lines.push_back("Dauer: " + DurationText(*duration));
        lines.push_back(kCutNote);
    }
    lines.push_back(CounterLine("Sync-Fehler: ", statistics.SyncErrors));
    lines.push_back(CounterLine("Fehlerhaft: ", statistics.TransportErrors));
    lines.push_back(CounterLine("Verschlüsselt: ", statistics.ScrambledPackets));
    lines.push_back(CounterLine("Doppelt: ", statistics.DuplicatePackets));
    // A negative missing-packet count means the check did not run, so the line is left out instead
    // of showing a negative number.
    if (statistics.MissingPackets.Count >= 0) lines.push_back(CounterLine("Fehlend: ", statistics.MissingPackets));
    lines.push_back(CounterLine("Daten-Fehler: ", statistics.DataErrors));
    // Only a stream that opens more units at once than memory allows has them.
    if (statistics.DroppedUnits.Count > 0)
        lines.push_back(CounterLine("Verworfen (Speichergrenze): ", statistics.DroppedUnits));
    // The caller's span is copied before sorting, so its own order stays as it was.
    std::vector<ts::PidCount> sorted(pids.begin(), pids.end());
    std::sort(sorted.begin(), sorted.end(), [](const ts::PidCount& a, const ts::PidCount& b) { return a.Pid < b.Pid; });
    for (const ts::PidCount& pid : sorted)
        lines.push_back("PID " + std::to_string(pid.Pid) + ": " + std::to_string(pid.Packets));
    if (aborted) lines.push_back("Abbruch durch Benutzer.");
    return lines;
}

std::string ReadErrorLine(std::uint64_t position, const std::string& errorText) {
    return "Lesefehler bei Byte " + std::to_string(position) + ": " + errorText;
}

}  // namespace vudodu::streaminfo
