// The stream scanner over arbitrary bytes: byte 0 chooses the packet size,
// the block size, section processing and which handlers want their units
// (whole, or teletext piece by piece, and the starts of PES packets on every
// PID); the rest is the stream. Whatever the
// bytes say, every packet is counted once, every counter stays within the
// packets seen, every unit handed to a handler is whole by its own length
// fields, and a PES packet handed over in pieces begins at its start code
// and ends at its length. The test command runs this target with a 64 MB
// limit on resident memory, which no stream may exceed.
#include <algorithm>
#include <functional>

#include "fuzz_support.h"
#include "sample_streams.h"
#include "ts/section_crc.h"
#include "ts/ts_info_object.h"

namespace {

using namespace vudodu;
using namespace vudodu::ts;

fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    const std::uint8_t options[] = {0x0F, 0x7E, 0x2D};
    std::size_t i = 0;
    for (const std::size_t size : {std::size_t{188}, std::size_t{192}}) {
        for (const bool faults : {false, true}) {
            samplegen::SampleStreamSpec spec;
            spec.Packets = 320;
            spec.PacketSize = size;
            if (faults) spec.Faults = {true, true, true, true, true, true, true};
            const samplegen::Bytes stream = samplegen::MakeSampleStream(spec);
            fuzz::Input input{static_cast<std::uint8_t>(options[i++ % 3] | (size == 192 ? 0x01 : 0x00))};
            input.insert(input.end(), stream.begin(), stream.end());
            seeds.push_back(std::move(input));
        }
    }
    return seeds;
}

void CheckCounter(const ErrorCounter& counter, std::uint64_t packets, const char* what) {
    fuzz::Check(counter.Count >= 0 && static_cast<std::uint64_t>(counter.Count) <= packets, what);
    fuzz::Check((counter.Count > 0) == (counter.First > 0) && counter.First <= packets, what);
}

std::size_t SectionSize(std::span<const std::uint8_t> s) { return 3 + ((s[1] & 0x0F) << 8 | s[2]); }

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::size_t packetSize = options & 0x01 ? 192 : 188;
    const std::size_t perBlock = options & 0x02 ? 1000 : 3;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);

    TTSInfoObject scanner;
    scanner.SectionProcessing = options & 0x04;
    const auto checkSection = [](std::span<const std::uint8_t> s) {
        fuzz::Check(s.size() >= 3 && s.size() == SectionSize(s), "a section handed over is not whole");
        return SectionCrcOk(s) ? 0 : 1;
    };
    const auto checkPes = [](std::uint16_t pid, std::span<const std::uint8_t> p) {
        fuzz::Check(pid < kPidCount, "PID out of range");
        fuzz::Check(p.size() >= 6 && p[0] == 0 && p[1] == 0 && p[2] == 1, "a PES packet without its start");
        const std::size_t length = p[4] << 8 | p[5];
        fuzz::Check(length == 0 ? p.size() <= kMaxPesSize : p.size() == 6 + length, "a PES packet not whole");
        return p[3] & 0x01;  // reject some, so that errors are counted too
    };
    if (options & 0x08) {
        scanner.SectionHandlers[0x4E] = checkSection;
        scanner.SectionHandlers[0x42] = checkSection;
        scanner.PesHandlers[0xBD] = checkPes;
        scanner.PesHandlers[0xE0] = checkPes;  // collects unbounded video packets
        scanner.PesHandlers[0xC0] = checkPes;
    }
    if (options & 0x10) scanner.PidKinds[0x100] = pkIgnore;
    if (options & 0x40) {
        scanner.PesStartPids.set();
        scanner.OnPesStart = [](std::uint16_t pid, std::span<const std::uint8_t> start) {
            fuzz::Check(pid < kPidCount, "PID out of range");
            fuzz::Check(start.size() >= 3 && start[0] == 0 && start[1] == 0 && start[2] == 1,
                        "a PES start without its start code");
        };
    }
    // Per PID: the bytes of the packet in pieces so far, and its size by its
    // length field (0: without a length, or not begun).
    std::vector<std::pair<std::size_t, std::size_t>> inPieces(kPidCount);
    if (options & 0x20) {
        scanner.PesPieceHandlers[0xBD] = [&inPieces](std::uint16_t pid, std::span<const std::uint8_t> piece,
                                                      bool first, bool last) {
            fuzz::Check(pid < kPidCount, "PID out of range");
            auto& [have, total] = inPieces[pid];
            if (first) {
                fuzz::Check(piece.size() >= 6 && piece[0] == 0 && piece[1] == 0 && piece[2] == 1 && piece[3] == 0xBD,
                            "a first piece without its start");
                have = 0;
                total = 6 + (piece[4] << 8 | piece[5]);
                if (total == 6) total = 0;
            }
            have += piece.size();
            fuzz::Check(total == 0 || have <= total, "pieces beyond the packet");
            if (last && total != 0) fuzz::Check(have == total, "a last piece before the packet's end");
            return piece.empty() ? 0 : piece.back() & 0x01;  // refuse some, so that errors are counted too
        };
    }

    std::size_t position = 0;
    const auto read = [&](std::span<std::uint8_t> into) {
        const std::size_t n = std::min(into.size(), stream.size() - position);
        std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(position), n, into.begin());
        position += n;
        return n;
    };
    std::vector<std::uint8_t> buffer(perBlock * packetSize);
    scanner.ResetStatistics();
    scanner.ScanBlocks(read, perBlock, 0, packetSize, buffer);

    const ScanStatistics& s = scanner.Statistics;
    fuzz::Check(s.PacketCount == stream.size() / packetSize, "not every packet was counted");
    std::uint64_t perPid = 0;
    for (const PidCount& pid : scanner.PidCounts()) perPid += pid.Packets;
    fuzz::Check(perPid == s.PacketCount, "the PID counts do not add up");
    for (const ErrorCounter* counter : {&s.SyncErrors, &s.TransportErrors, &s.ScrambledPackets,
                                         &s.DuplicatePackets, &s.MissingPackets, &s.DroppedUnits})
        CheckCounter(*counter, s.PacketCount, "a counter beyond the packets");
    // Several units may end in one packet, each with its data error.
    fuzz::Check(s.DataErrors.First <= s.PacketCount && (s.DataErrors.Count > 0) == (s.DataErrors.First > 0),
                "data errors without their first packet");
    fuzz::Check((s.TimestampWraps >= 0) == (packetSize == 192 && s.PacketCount > 0), "timestamps where none are");
    scanner.ReleaseStatistics();
    return 0;
}
