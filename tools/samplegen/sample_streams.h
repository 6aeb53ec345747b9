#pragma once
// Transport streams for tests, benchmarks, fuzz seeds and the demo: single
// packets built field by field, PSI/SI sections and PES packets, a
// multiplexer that packs them into 188- or 192-byte packets with running
// continuity counters and arrival timestamps, and a whole programme (PAT,
// PMT, EIT present/following, TOT, video, audio, teletext, null packets) with
// faults injected on request.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vudodu::samplegen {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kTsPacketSize = 188;
inline constexpr std::uint16_t kNullPid = 0x1FFF;

// One transport packet. Payload bytes follow the header (and the adaptation
// field); the rest of the packet is 0xFF.
struct TsPacketSpec {
    std::uint16_t Pid = kNullPid;
    bool UnitStart = false;
    std::uint8_t Continuity = 0;
    bool TransportError = false;
    std::uint8_t Scrambling = 0;
    bool HasPayload = true;
    // An adaptation field of this length (flags byte, then stuffing).
    std::optional<std::uint8_t> AdaptationLength;
    bool Discontinuity = false;  // needs an adaptation field of length 1 or more
    Bytes Payload;
};
Bytes BuildPacket(const TsPacketSpec& spec);
// A packet with payload only.
TsPacketSpec PayloadPacket(std::uint16_t pid, bool unitStart, std::uint8_t continuity,
                           std::span<const std::uint8_t> payload);

// A long-form section with its CRC-32/MPEG-2.
struct SectionSpec {
    std::uint8_t TableId = 0;
    std::uint16_t Extension = 0;  // transport_stream_id, program_number, service_id ...
    std::uint8_t Version = 0;
    bool Current = true;
    std::uint8_t Number = 0;
    std::uint8_t LastNumber = 0;
};
Bytes LongSection(const SectionSpec& spec, std::span<const std::uint8_t> body);

struct PatProgram {
    std::uint16_t Number = 0;
    std::uint16_t Pid = 0;
};
Bytes PatSection(std::uint16_t transportStreamId, const std::vector<PatProgram>& programs, std::uint8_t version = 0,
                 bool current = true, std::uint8_t number = 0, std::uint8_t lastNumber = 0);

struct PmtStream {
    std::uint8_t StreamType = 0;
    std::uint16_t Pid = 0;
    Bytes Descriptors;
};
Bytes PmtSection(std::uint16_t programNumber, std::uint16_t pcrPid, const std::vector<PmtStream>& streams);

struct EitEvent {
    std::uint16_t EventId = 0;
    std::uint32_t Start = 0;     // seconds since 1970, UTC
    std::uint32_t Duration = 0;  // seconds
    std::uint8_t RunningStatus = 4;
    bool FreeCa = false;
    std::string Language = "deu";
    Bytes Name;       // DVB strings
    Bytes ShortText;
    Bytes ExtendedText;
};
// EIT present/following of the actual stream (table_id 0x4E): section 0 the
// present event, section 1 the following one. Another tableId (0x50..0x5F)
// gives a section of the schedule.
struct EitService {
    std::uint16_t ServiceId = 0;
    std::uint16_t TransportStreamId = 0;
    std::uint16_t OriginalNetworkId = 0;
};
Bytes EitSection(const EitService& service, std::uint8_t number, const std::vector<EitEvent>& events,
                 std::uint8_t version = 0, std::uint8_t tableId = 0x4E);

// TOT with one local_time_offset entry per country.
struct LocalTimeOffset {
    std::string Country = "DEU";
    int OffsetMinutes = 60;
    std::uint32_t TimeOfChange = 0;
    int NextOffsetMinutes = 120;
};
Bytes TotSection(std::uint32_t utc, const std::vector<LocalTimeOffset>& offsets);

// A PES packet. Video and audio stream_ids get the optional PES header with a
// PTS; an unbounded packet (length 0, as video uses) runs to the next one.
Bytes PesPacket(std::uint8_t streamId, std::span<const std::uint8_t> data, bool unbounded = false,
                std::uint64_t pts = 0);

// The five bytes of a PES header that carry a PTS (prefix 0010, marker bits).
Bytes PtsBytes(std::uint64_t pts);

// Packs units into transport packets.
class TsMux {
public:
    // 192-byte packets carry the arrival time of the 27 MHz clock, which
    // starts at firstTimestamp and advances by ticksPerPacket.
    explicit TsMux(std::size_t packetSize = kTsPacketSize, std::uint64_t firstTimestamp = 0,
                   std::uint64_t ticksPerPacket = 0);

    // pointer_field 0, the section, 0xFF stuffing after it.
    void Section(std::uint16_t pid, std::span<const std::uint8_t> section);
    // The last packet is padded with adaptation stuffing so that the PES
    // packet ends with it.
    void Pes(std::uint16_t pid, std::span<const std::uint8_t> pes);
    void Null();
    // A packet as given (its continuity counter included).
    void Packet(const TsPacketSpec& spec);

    // The counter the next packet of the PID gets; Take also advances it.
    std::uint8_t PeekContinuity(std::uint16_t pid) const;
    std::uint8_t TakeContinuity(std::uint16_t pid);
    void SetClock(std::uint64_t ticks) { clock_ = ticks; }

    std::size_t PacketSize() const { return packetSize_; }
    std::size_t Packets() const { return packets_; }
    const Bytes& Stream() const { return stream_; }
    // Hands the stream written so far to the caller and starts afresh.
    Bytes Take();

    // Called with every finished packet (timestamp prefix included) before
    // it is stored; it may change the bytes, and returns how often the packet
    // is sent: 1 as a rule, 0 when it is lost, 2 when it is repeated.
    std::function<int(Bytes& packet, std::uint16_t pid)> OnPacket;

private:
    void Emit(Bytes packet, std::uint16_t pid);

    std::size_t packetSize_;
    std::uint64_t clock_;
    std::uint64_t ticksPerPacket_;
    std::map<std::uint16_t, std::uint8_t> continuity_;
    std::size_t packets_ = 0;
    Bytes stream_;
};

// Faults a generated programme can carry, each once, early in the stream.
struct StreamFaults {
    bool SyncLoss = false;              // a damaged sync byte
    bool TransportError = false;
    bool Scrambled = false;
    bool Duplicate = false;             // a video packet sent twice in a row
    bool ContinuityGap = false;         // a video packet lost
    bool BadCrc = false;                // a PAT section with a broken CRC
    bool PointerBeyondPayload = false;  // an EIT packet with pointer_field 200
};

struct SampleStreamSpec {
    std::size_t Packets = 4000;
    std::size_t PacketSize = kTsPacketSize;
    // Near the top of the 30-bit range, so that the timestamps wrap early.
    std::uint64_t FirstTimestamp = 0x3FF00000;
    std::uint64_t TicksPerPacket = 6750;  // 4000 packets a second
    std::uint32_t Start = 0;              // UTC of the first packet; 0: 2026-03-14 19:15
    std::uint16_t TransportStreamId = 1019;
    std::uint16_t OriginalNetworkId = 1;
    std::uint16_t ServiceId = 28106;
    std::uint16_t PmtPid = 100;
    std::uint16_t VideoPid = 101;
    std::uint16_t AudioPid = 102;
    std::uint16_t TeletextPid = 103;
    // 44-byte teletext data fields (line byte, framing code, address, data),
    // sent in turn, seven to a PES packet; none: stuffing units only.
    std::vector<Bytes> TeletextFields;
    StreamFaults Faults;
};

// What went into a generated stream, for the expectations of tests.
struct SampleStreamFacts {
    std::map<std::uint16_t, std::uint64_t> PidPackets;
    std::uint64_t Packets = 0;
    // The 1-based numbers of the packets that carry the injected faults (0 = none).
    std::uint64_t SyncLoss = 0;
    std::uint64_t TransportError = 0;
    std::uint64_t Scrambled = 0;
    std::uint64_t Duplicate = 0;     // the second copy
    std::uint64_t ContinuityGap = 0;  // the packet after the lost one
    std::uint64_t BadCrc = 0;
    std::uint64_t PointerBeyondPayload = 0;
};

// Writes the stream in pieces to sink (so that large streams need little memory).
SampleStreamFacts WriteSampleStream(const SampleStreamSpec& spec,
                                    const std::function<void(std::span<const std::uint8_t>)>& sink);
Bytes MakeSampleStream(const SampleStreamSpec& spec, SampleStreamFacts* facts = nullptr);

// Creates the file at path and lets write fill it through the sink it is
// handed, piece by piece, so that a stream of any size needs little memory.
// Throws std::runtime_error naming the file when it cannot be written.
using PieceSink = std::function<void(std::span<const std::uint8_t>)>;
void WriteFileInPieces(const std::string& path, const std::function<void(const PieceSink& sink)>& write);

}  // namespace vudodu::samplegen
