// Program maps and the time stamps of PES starts over arbitrary bytes, as the
// subtitles' program times take them from a scan.
//
// Input: the length of a section (2 bytes, big-endian), the section without
// its CRC (which the target appends so that the parser gets past the check),
// then PES starts of 21 bytes each: the PID (2 bytes) and the first 19 bytes
// of the PES packet. Whatever the bytes say, the result codes stay within
// 0..4, a map taken names only PIDs of 13 bits, and the span of every listed
// PID ends no earlier than it starts.
#include <algorithm>

#include "fuzz_support.h"
#include "sample_streams.h"
#include "sample_teletext.h"
#include "streaminfo/program_times.h"
#include "teletext/pes_time.h"
#include "ts/program_map.h"
#include "ts/section_crc.h"

namespace {

using namespace vudodu;

constexpr std::size_t kStartSize = 21;

void AppendStart(fuzz::Input& input, std::uint16_t pid, samplegen::Bytes pes) {
    pes.resize(kStartSize - 2, 0xFF);
    input.push_back(static_cast<std::uint8_t>(pid >> 8));
    input.push_back(static_cast<std::uint8_t>(pid));
    input.insert(input.end(), pes.begin(), pes.end());
}

// Video, audio and teletext of one program; the video with a DTS, starting
// just before the wrap of the 33-bit clock.
fuzz::Seeds MakeSeeds() {
    samplegen::Bytes map = samplegen::PmtSection(7, 101, {{0x02, 101, {}}, {0x03, 102, {0x0A, 0x00}}, {0x06, 103, {}}});
    map.resize(map.size() - 4);  // the target appends the CRC
    fuzz::Input input{static_cast<std::uint8_t>(map.size() >> 8), static_cast<std::uint8_t>(map.size())};
    input.insert(input.end(), map.begin(), map.end());
    const std::uint64_t nearWrap = teletext::kPtsModulus - 45000;
    samplegen::Bytes video = samplegen::PesPacket(0xE0, {}, true, nearWrap);
    video[7] = 0xC0;
    video[8] = 10;
    const samplegen::Bytes dts = samplegen::PtsBytes(nearWrap - 3600);
    video.insert(video.end(), dts.begin(), dts.end());
    AppendStart(input, 101, video);
    AppendStart(input, 102, samplegen::PesPacket(0xC0, {}, false, 1000));
    AppendStart(input, 103, samplegen::TeletextPesAt(90000, std::vector<samplegen::TeletextFieldBytes>{}));
    AppendStart(input, 101, samplegen::PesPacket(0xE0, {}, true, 180000));
    return {input};
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t length = std::min<std::size_t>(data[0] << 8 | data[1], size - 2);
    std::vector<std::uint8_t> section(data + 2, data + 2 + length);
    const std::uint32_t crc = ts::Crc32Mpeg2(section);
    for (int shift = 24; shift >= 0; shift -= 8) section.push_back(static_cast<std::uint8_t>(crc >> shift));

    ts::ProgramMap map;
    const int read = Code(ts::ReadProgramMap(section, map));
    fuzz::Check(read >= 0 && read <= 4, "a result code out of range");
    fuzz::Check(map.PcrPid < ts::kPidCount, "a PCR_PID beyond 13 bits");
    for (const ts::ElementaryStream& stream : map.Streams)
        fuzz::Check(stream.Pid < ts::kPidCount, "an elementary PID beyond 13 bits");
    fuzz::Check(read == 0 || map.Streams.empty(), "a map taken from a section with an error");

    ts::TTSInfoObject scanner;
    streaminfo::ProgramTimes times;
    times.Attach(scanner);
    fuzz::Check(Code(times.ProgramMapHandler(section)) == read, "the handler reads the map otherwise");
    fuzz::Check(map.Current || scanner.PesStartPids.none(), "PIDs of a map not yet in force are watched");
    std::uint64_t reference = 0;
    for (std::size_t at = 2 + length; at + kStartSize <= size; at += kStartSize) {
        const auto pid = static_cast<std::uint16_t>((data[at] << 8 | data[at + 1]) & 0x1FFF);
        const std::span<const std::uint8_t> start(data + at + 2, kStartSize - 2);
        if (const auto pts = teletext::PesPresentationTime(start)) reference = *pts;
        times.PesStarted(pid, start);
    }
    for (const ts::ElementaryStream& stream : map.Streams) {
        const auto span = times.SpanOf(stream.Pid, reference);
        if (span) fuzz::Check(span->Start <= span->End, "a program that ends before it starts");
    }
    return 0;
}
