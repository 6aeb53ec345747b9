#include "streaminfo/program_times.h"

#include <algorithm>

#include "teletext/pes_time.h"
#include "ts/program_map.h"

namespace vudodu::streaminfo {

void ProgramTimes::Attach(ts::TTSInfoObject& scanner) {
    scanner_ = &scanner;
    scanner.SectionHandlers[ts::kProgramMapTableId] = [this](std::span<const std::uint8_t> section) {
        return Code(ProgramMapHandler(section));
    };
    scanner.OnPesStart = [this](std::uint16_t pid, std::span<const std::uint8_t> start) { PesStarted(pid, start); };
}

void ProgramTimes::Reset() {
    programs_.clear();
    streams_.clear();
    if (scanner_) scanner_->PesStartPids.reset();
}

// A map that changes keeps the streams it named before: a stream that ended
// still counted for the recording's start.
ts::SectionResult ProgramTimes::ProgramMapHandler(std::span<const std::uint8_t> section) {
    ts::ProgramMap map;
    const ts::SectionResult result = ts::ReadProgramMap(section, map);
    if (result != ts::SectionResult::Accepted || !map.Current) return result;
    std::set<std::uint16_t>& pids = programs_[map.ProgramNumber];
    for (const ts::ElementaryStream& stream : map.Streams) {
        pids.insert(stream.Pid);
        if (scanner_ && stream.Pid < ts::kPidCount) scanner_->PesStartPids.set(stream.Pid);
    }
    return result;
}

void ProgramTimes::PesStarted(std::uint16_t pid, std::span<const std::uint8_t> start) {
    const teletext::PesTimestamps times = teletext::ReadPesTimestamps(start);
    if (!times.Pts) return;
    auto found = streams_.find(pid);
    if (found == streams_.end()) {
        found = streams_.emplace(pid, StreamTimes{}).first;
        found->second.First = found->second.Previous = times.Dts.value_or(*times.Pts);
    }
    if (times.Dts) found->second.Add(*times.Dts);
    found->second.Add(*times.Pts);
}

void ProgramTimes::StreamTimes::Add(std::uint64_t time) {
    Elapsed += teletext::PtsDifference(time, Previous);
    Previous = time;
    Earliest = std::min(Earliest, Elapsed);
    Latest = std::max(Latest, Elapsed);
}

std::optional<ProgramTimes::Span> ProgramTimes::SpanOf(std::uint16_t pid, std::uint64_t reference) const {
    const auto program = std::find_if(programs_.begin(), programs_.end(),
                                      [pid](const auto& entry) { return entry.second.contains(pid); });
    if (program == programs_.end()) return std::nullopt;
    std::optional<Span> span;
    for (const std::uint16_t member : program->second) {
        const auto stream = streams_.find(member);
        if (stream == streams_.end()) continue;
        const std::int64_t offset = teletext::PtsDifference(stream->second.First, reference);
        const Span own{offset + stream->second.Earliest, offset + stream->second.Latest};
        span = span ? Span{std::min(span->Start, own.Start), std::max(span->End, own.End)} : own;
    }
    return span;
}

}  // namespace vudodu::streaminfo
