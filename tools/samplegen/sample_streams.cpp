/*
 * Generates MPEG transport streams for tests. Helpers build PSI/SI sections (PAT, PMT, EIT, TOT,
 * each closed by a CRC-32) and PES packets as byte vectors, and TsMux cuts them into 188-byte
 * packets with per-PID continuity counters and an optional 4-byte timestamp prefix. Every packet
 * passes through TsMux::Emit, whose OnPacket hook may drop, keep or duplicate it. ProgrammeWriter
 * drives one TsMux frame by frame for a single service. It injects requested faults through that
 * hook, notes each one's packet number, and Flush cuts the output at the requested count and hands
 * it to the sink. WriteFileInPieces supplies a sink that appends to a file.
 */
#include "sample_streams.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "base/bytes.h"
#include "sample_recordings.h"
#include "ts/section_crc.h"

namespace vudodu::samplegen {
namespace {

// Payload bytes left after the 4-byte TS header: 184.
constexpr std::size_t kPayloadSpace = kTsPacketSize - 4;
// The timestamp prefix of a 192-byte packet keeps the low 30 bits of the clock.
constexpr std::uint32_t kTimestampMask = 0x3FFFFFFF;
// DVB's fixed PIDs for EIT and for TDT/TOT.
constexpr std::uint16_t kEitPid = 0x12;
constexpr std::uint16_t kTotPid = 0x14;
// Each teletext data unit carries 44 bytes; with its id and length bytes it takes 46.
constexpr std::size_t kTeletextFieldSize = 44;

// Two BCD digits. Values of 100 or more lose their hundreds, so 19 gives 0x19 and 123 gives 0x23.
std::uint8_t Bcd(unsigned value) { return static_cast<std::uint8_t>((value / 10 % 10) << 4 | value % 10); }

// Modified Julian Date and BCD clock time (EN 300 468 Annex C).
void WriteUtc(ByteWriter& w, std::uint32_t unix) {
    // Five bytes: the 16-bit MJD, then hh, mm and ss in BCD. Unix 155700 gives MJD 40588 and 0x19
    // 0x15 0x00.
    const std::uint32_t ofDay = unix % 86400;
    w.U16(static_cast<std::uint16_t>(40587 + unix / 86400));
    w.U8(Bcd(ofDay / 3600));
    w.U8(Bcd(ofDay / 60 % 60));
    w.U8(Bcd(ofDay % 60));
}

// Three BCD bytes hh mm ss. For example, 5400 seconds gives 0x01 0x30 0x00.
void WriteBcdDuration(ByteWriter& w, std::uint32_t seconds) {
    w.U8(Bcd(seconds / 3600));
    w.U8(Bcd(seconds / 60 % 60));
    w.U8(Bcd(seconds % 60));
}

void Append(Bytes& to, std::span<const std::uint8_t> bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

void AppendText(Bytes& to, const std::string& text) { to.insert(to.end(), text.begin(), text.end()); }

// Big-endian, the order of MPEG and DVB header fields.
void AppendU16(Bytes& to, std::uint16_t value) {
    to.push_back(static_cast<std::uint8_t>(value >> 8));
    to.push_back(static_cast<std::uint8_t>(value));
}

// The 33-bit PTS in five bytes with marker bits: a 0010 prefix with bits 32-30, then bits 29-15
// and bits 14-0, each followed by a 1 marker. Example: 3600 gives 0x21, 0x00 0x01, 0x1C 0x21.
void AppendPts(Bytes& to, std::uint64_t pts) {
    to.push_back(static_cast<std::uint8_t>(0x21 | (pts >> 29 & 0x0E)));
    AppendU16(to, static_cast<std::uint16_t>((pts >> 14 & 0xFFFE) | 1));
    AppendU16(to, static_cast<std::uint16_t>((pts << 1 & 0xFFFE) | 1));
}

// Name and short text are each cut at 120 bytes. The descriptor payload is then at most
// 3+1+120+1+120 = 245 bytes and fits its one-byte length. Each length byte just pushed is reused
// as the count of bytes to copy.
Bytes ShortEventDescriptor(const EitEvent& event) {
    Bytes d{0x4D, 0};
    AppendText(d, event.Language.substr(0, 3));
    d.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(event.Name.size(), 120)));
    d.insert(d.end(), event.Name.begin(), event.Name.begin() + d.back());
    d.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(event.ShortText.size(), 120)));
    d.insert(d.end(), event.ShortText.begin(), event.ShortText.begin() + d.back());
    d[1] = static_cast<std::uint8_t>(d.size() - 2);
    return d;
}

// Extended texts longer than one descriptor holds go into several, numbered.
Bytes ExtendedEventDescriptors(const EitEvent& event) {
    // Example: 450 bytes of text give three descriptors of 200, 200 and 50 bytes, with number
    // bytes 0x02, 0x12 and 0x22 (own number high, last number low). Empty text gives none. At most
    // 16 are written, the range of the 4-bit number.
    constexpr std::size_t kPiece = 200;
    Bytes all;
    const std::size_t count = (event.ExtendedText.size() + kPiece - 1) / kPiece;
    for (std::size_t i = 0; i < count && i < 16; ++i) {
        const auto begin = event.ExtendedText.begin() + static_cast<std::ptrdiff_t>(i * kPiece);
        const std::size_t length = std::min(kPiece, event.ExtendedText.size() - i * kPiece);
        Bytes d{0x4E, 0, static_cast<std::uint8_t>(i << 4 | (count - 1))};
        AppendText(d, event.Language.substr(0, 3));
        d.push_back(0);  // no items
        d.push_back(static_cast<std::uint8_t>(length));
        d.insert(d.end(), begin, begin + static_cast<std::ptrdiff_t>(length));
        d[1] = static_cast<std::uint8_t>(d.size() - 2);
        Append(all, d);
    }
    return all;
}

// Each entry is 13 bytes. It holds 3 country bytes (zero-padded when shorter), the flags byte, the
// BCD offset hh mm, the 5-byte time of change and the BCD next offset. An offset of 60 minutes
// gives 0x01 0x00.
Bytes LocalTimeOffsetDescriptor(const std::vector<LocalTimeOffset>& offsets) {
    Bytes d{0x58, 0};
    for (const LocalTimeOffset& o : offsets) {
        Bytes entry(13, 0);
        ByteWriter w(entry);
        w.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(o.Country.data()), std::min<std::size_t>(o.Country.size(), 3)));
        w.Seek(3);
        w.U8(static_cast<std::uint8_t>(0x02 | (o.OffsetMinutes < 0 ? 1 : 0)));  // region 0, reserved, polarity
        const unsigned offset = static_cast<unsigned>(std::abs(o.OffsetMinutes));
        w.U8(Bcd(offset / 60));
        w.U8(Bcd(offset % 60));
        WriteUtc(w, o.TimeOfChange);
        const unsigned next = static_cast<unsigned>(std::abs(o.NextOffsetMinutes));
        w.U8(Bcd(next / 60));
        w.U8(Bcd(next % 60));
        Append(d, entry);
    }
    d[1] = static_cast<std::uint8_t>(d.size() - 2);
    return d;
}

// A teletext PES packet (stream_id 0xBD, data_identifier 0x10): each field
// becomes a unit of id 0x02; stuffing units fill the packet to a whole number
// of TS packets.
Bytes TeletextPacket(const std::vector<Bytes>& dataFields, std::uint64_t pts) {
    // The PES header is stretched to 45 bytes so that the data units line up
    // with the TS packets; the units fill a whole number of packets.
    std::size_t units = dataFields.size();
    while ((units + 1) % 4 != 0) ++units;
    // The header data length 0x24 = 36 covers bytes 9 to 44 (5 PTS bytes and 31 stuffing bytes),
    // so data_identifier lands at byte 45. Those 46 bytes plus 46 per unit give 46*(units+1), and
    // units+1 is a multiple of four, so the total is a multiple of 184. Seven fields give 8 units
    // and 368 bytes, two TS payloads. No fields give three stuffing units and one payload.
    Bytes p{0x00, 0x00, 0x01, 0xBD, 0, 0, 0x84, 0x80, 0x24};
    AppendPts(p, pts);
    p.resize(45, 0xFF);
    p.push_back(0x10);  // data_identifier: EBU data
    for (std::size_t i = 0; i < units; ++i) {
        if (i < dataFields.size()) {
            p.push_back(0x02);  // teletext, not subtitle
            p.push_back(kTeletextFieldSize);
            // Fields shorter than 44 bytes are padded with 0xFF, and longer ones are cut.
            Bytes field = dataFields[i];
            field.resize(kTeletextFieldSize, 0xFF);
            Append(p, field);
        } else {
            p.push_back(0xFF);  // stuffing unit
            p.push_back(kTeletextFieldSize);
            p.insert(p.end(), kTeletextFieldSize, 0xFF);
        }
    }
    // PES_packet_length counts the bytes after the length field, so 368 bytes give 362.
    const std::size_t length = p.size() - 6;
    p[4] = static_cast<std::uint8_t>(length >> 8);
    p[5] = static_cast<std::uint8_t>(length);
    return p;
}

}  // namespace

// The caller supplies the continuity value. BuildPacket later drops any payload bytes beyond the
// room left in the packet.
TsPacketSpec PayloadPacket(std::uint16_t pid, bool unitStart, std::uint8_t continuity,
                           std::span<const std::uint8_t> payload) {
    TsPacketSpec spec;
    spec.Pid = pid;
    spec.UnitStart = unitStart;
    spec.Continuity = continuity;
    spec.Payload.assign(payload.begin(), payload.end());
    return spec;
}

// The packet starts as 188 bytes of 0xFF, so skipped adaptation bytes and room after a short
// payload are 0xFF stuffing. An adaptation length of 0 writes only its length byte. A longer one
// writes a flags byte, where only the discontinuity bit can be set, and skips the rest, up to 182
// bytes.
Bytes BuildPacket(const TsPacketSpec& spec) {
    Bytes packet(kTsPacketSize, 0xFF);
    ByteWriter w(packet);
    w.U8(0x47);
    w.U16(static_cast<std::uint16_t>((spec.TransportError ? 0x8000 : 0) | (spec.UnitStart ? 0x4000 : 0) |
                                     (spec.Pid & 0x1FFF)));
    w.U8(static_cast<std::uint8_t>((spec.Scrambling & 0x03) << 6 | (spec.AdaptationLength ? 0x20 : 0) |
                                   (spec.HasPayload ? 0x10 : 0) | (spec.Continuity & 0x0F)));
    if (spec.AdaptationLength) {
        w.U8(*spec.AdaptationLength);
        if (*spec.AdaptationLength > 0) {
            w.U8(spec.Discontinuity ? 0x80 : 0x00);
            w.Skip(std::min<std::size_t>(*spec.AdaptationLength - 1u, kPayloadSpace - 2));
        }
    }
    const std::size_t room = kTsPacketSize - std::min(w.Position(), kTsPacketSize);
    w.Bytes(std::span(spec.Payload).first(std::min(room, spec.Payload.size())));
    return packet;
}

// section_length counts from after itself: 5 header bytes, the body and 4 CRC bytes, and it must
// fit 12 bits. A PAT with two programmes has length 5+8+4 = 17. The CRC covers everything from
// table_id and is appended big-endian.
Bytes LongSection(const SectionSpec& spec, std::span<const std::uint8_t> body) {
    const std::size_t length = 5 + body.size() + 4;  // header after section_length, body, CRC
    if (length > 0x0FFF) throw std::length_error("section too long");
    // Section syntax indicator set; DVB tables also set the reserved_future_use bit.
    const std::uint8_t flags = spec.TableId >= 0x40 ? 0xF0 : 0xB0;
    Bytes s{spec.TableId, static_cast<std::uint8_t>(flags | length >> 8), static_cast<std::uint8_t>(length)};
    AppendU16(s, spec.Extension);
    // Two reserved bits, a 5-bit version and the current flag: version 1, current, gives 0xC3.
    s.push_back(static_cast<std::uint8_t>(0xC0 | (spec.Version & 0x1F) << 1 | (spec.Current ? 1 : 0)));
    s.push_back(spec.Number);
    s.push_back(spec.LastNumber);
    Append(s, body);
    const std::uint32_t crc = ts::Crc32Mpeg2(s);
    AppendU16(s, static_cast<std::uint16_t>(crc >> 16));
    AppendU16(s, static_cast<std::uint16_t>(crc));
    return s;
}

// Each programme takes 4 bytes, its PID under three reserved bits; programme number 0 names the
// network PID.
Bytes PatSection(std::uint16_t transportStreamId, const std::vector<PatProgram>& programs, std::uint8_t version,
                 bool current, std::uint8_t number, std::uint8_t lastNumber) {
    Bytes body;
    for (const PatProgram& program : programs) {
        AppendU16(body, program.Number);
        AppendU16(body, static_cast<std::uint16_t>(0xE000 | program.Pid));
    }
    return LongSection({0x00, transportStreamId, version, current, number, lastNumber}, body);
}

// Writes the PCR PID and a zero program_info_length. Each stream then adds its type, PID, a 12-bit
// ES_info_length under four reserved bits, and its descriptors. Version and section number are
// fixed at 0.
Bytes PmtSection(std::uint16_t programNumber, std::uint16_t pcrPid, const std::vector<PmtStream>& streams) {
    Bytes body;
    AppendU16(body, static_cast<std::uint16_t>(0xE000 | pcrPid));
    AppendU16(body, 0xF000);  // no program descriptors
    for (const PmtStream& stream : streams) {
        body.push_back(stream.StreamType);
        AppendU16(body, static_cast<std::uint16_t>(0xE000 | stream.Pid));
        AppendU16(body, static_cast<std::uint16_t>(0xF000 | stream.Descriptors.size()));
        Append(body, stream.Descriptors);
    }
    return LongSection({0x02, programNumber, 0, true, 0, 0}, body);
}

// The section is number 0 or 1 of a two-section table, since last_section_number and
// segment_last_section_number are fixed at 1. Each event is a 12-byte head followed by its short
// and extended descriptors. The head holds the id, the 5-byte start, the 3-byte BCD duration, and
// a word of running status, free-CA bit and loop length.
Bytes EitSection(const EitService& service, std::uint8_t number, const std::vector<EitEvent>& events,
                 std::uint8_t version, std::uint8_t tableId) {
    Bytes body;
    AppendU16(body, service.TransportStreamId);
    AppendU16(body, service.OriginalNetworkId);
    body.push_back(1);        // segment_last_section_number
    body.push_back(tableId);  // last_table_id
    for (const EitEvent& event : events) {
        Bytes descriptors = ShortEventDescriptor(event);
        Append(descriptors, ExtendedEventDescriptors(event));
        Bytes head(12, 0);
        ByteWriter w(head);
        w.U16(event.EventId);
        WriteUtc(w, event.Start);
        WriteBcdDuration(w, event.Duration);
        w.U16(static_cast<std::uint16_t>((event.RunningStatus & 0x07) << 13 | (event.FreeCa ? 0x1000 : 0) |
                                         descriptors.size()));
        Append(body, head);
        Append(body, descriptors);
    }
    return LongSection({tableId, service.ServiceId, version, true, number, 1}, body);
}

// A TOT has no section syntax. After the three-byte header come the 5-byte UTC, a 2-byte loop
// length, the descriptor and the CRC, so length is 5+2+descriptor+4.
Bytes TotSection(std::uint32_t utc, const std::vector<LocalTimeOffset>& offsets) {
    const Bytes descriptor = LocalTimeOffsetDescriptor(offsets);
    const std::size_t length = 5 + 2 + descriptor.size() + 4;
    Bytes s{0x73, static_cast<std::uint8_t>(0x70 | length >> 8), static_cast<std::uint8_t>(length), 0, 0, 0, 0, 0};
    // The UTC goes into the five reserved zero bytes before anything is appended. Appending may
    // reallocate s, which would leave this writer's span pointing at freed memory.
    ByteWriter w(std::span<std::uint8_t>(s).subspan(3));
    WriteUtc(w, utc);
    AppendU16(s, static_cast<std::uint16_t>(0xF000 | descriptor.size()));
    Append(s, descriptor);
    const std::uint32_t crc = ts::Crc32Mpeg2(s);
    AppendU16(s, static_cast<std::uint16_t>(crc >> 16));
    AppendU16(s, static_cast<std::uint16_t>(crc));
    return s;
}

Bytes PtsBytes(std::uint64_t pts) {
    Bytes bytes;
    AppendPts(bytes, pts);
    return bytes;
}

// Only audio and video ids (0xC0-0xEF) get the optional header with a PTS. Other ids, such as
// 0xBD, take data that carries its own header. An unbounded packet writes length 0; a bounded one
// over 65535 bytes throws. Example: 576 bytes of audio give length 8+576 = 584.
Bytes PesPacket(std::uint8_t streamId, std::span<const std::uint8_t> data, bool unbounded, std::uint64_t pts) {
    const bool optionalHeader = streamId >= 0xC0 && streamId <= 0xEF;  // audio and video
    Bytes header;
    if (optionalHeader) {
        header = {0x80, 0x80, 5};  // PTS only
        AppendPts(header, pts);
    }
    const std::size_t length = header.size() + data.size();
    if (!unbounded && length > 0xFFFF) throw std::length_error("PES packet too long for its length field");
    Bytes p{0x00, 0x00, 0x01, streamId};
    AppendU16(p, static_cast<std::uint16_t>(unbounded ? 0 : length));
    Append(p, header);
    Append(p, data);
    return p;
}

// Accepts plain 188-byte packets or 192-byte packets with a timestamp prefix. The clock starts at
// firstTimestamp and gains ticksPerPacket for each packet built.
TsMux::TsMux(std::size_t packetSize, std::uint64_t firstTimestamp, std::uint64_t ticksPerPacket)
    : packetSize_(packetSize), clock_(firstTimestamp), ticksPerPacket_(ticksPerPacket) {
    if (packetSize != kTsPacketSize && packetSize != kTsPacketSize + 4)
        throw std::invalid_argument("packets are 188 or 192 bytes");
}

// Reads the next continuity value without using it; a PID not yet seen reads 0.
std::uint8_t TsMux::PeekContinuity(std::uint16_t pid) const {
    const auto it = continuity_.find(pid);
    return it == continuity_.end() ? 0 : it->second;
}

// Hands out the PID's counter and advances it modulo 16: 0, 1, ..., 15, 0.
std::uint8_t TsMux::TakeContinuity(std::uint16_t pid) {
    std::uint8_t& next = continuity_[pid];
    const std::uint8_t value = next;
    next = (next + 1) & 0x0F;
    return value;
}

// The pointer field is 0, so the section starts right after it. The first packet holds 183 section
// bytes and each later one 184. A 400-byte section takes three packets (183, 184, 33), and the
// 0xFF tail of the last counts as stuffing after a section.
void TsMux::Section(std::uint16_t pid, std::span<const std::uint8_t> section) {
    Bytes first{0};  // pointer_field
    const std::size_t head = std::min(section.size(), kPayloadSpace - 1);
    first.insert(first.end(), section.begin(), section.begin() + static_cast<std::ptrdiff_t>(head));
    Packet(PayloadPacket(pid, true, TakeContinuity(pid), first));
    for (std::size_t at = head; at < section.size(); at += kPayloadSpace) {
        const auto piece = section.subspan(at, std::min(kPayloadSpace, section.size() - at));
        Packet(PayloadPacket(pid, false, TakeContinuity(pid), piece));
    }
}

void TsMux::Pes(std::uint16_t pid, std::span<const std::uint8_t> pes) {
    // The at == 0 test forces one packet even for empty data. A piece shorter than 184 bytes gets
    // an adaptation field of 183 minus its size: a 38-byte tail gets 145, and 4+1+145+38 = 188.
    // Data in whole multiples of 184 needs no adaptation field.
    for (std::size_t at = 0; at < pes.size() || at == 0; at += kPayloadSpace) {
        const auto piece = pes.subspan(at, std::min(kPayloadSpace, pes.size() - at));
        TsPacketSpec spec = PayloadPacket(pid, at == 0, TakeContinuity(pid), piece);
        if (piece.size() < kPayloadSpace) spec.AdaptationLength = static_cast<std::uint8_t>(kPayloadSpace - 1 - piece.size());
        Packet(spec);
    }
}

void TsMux::Null() { Packet({}); }

// In 192-byte mode the low 30 bits of the clock are prefixed big-endian. The clock advances once
// per built packet, before OnPacket decides on copies. A duplicate therefore repeats the same
// timestamp, and a dropped packet still uses up one step.
void TsMux::Packet(const TsPacketSpec& spec) {
    Bytes packet;
    packet.reserve(packetSize_);
    if (packetSize_ > kTsPacketSize) {
        const auto t = static_cast<std::uint32_t>(clock_ & kTimestampMask);
        packet = {static_cast<std::uint8_t>(t >> 24), static_cast<std::uint8_t>(t >> 16),
                  static_cast<std::uint8_t>(t >> 8), static_cast<std::uint8_t>(t)};
    }
    Append(packet, BuildPacket(spec));
    clock_ += ticksPerPacket_;
    Emit(std::move(packet), spec.Pid);
}

// OnPacket returns how many copies to append: 0 drops the packet and 2 duplicates it. Without a
// hook each packet is kept once. Packets() counts appended copies.
void TsMux::Emit(Bytes packet, std::uint16_t pid) {
    const int copies = OnPacket ? OnPacket(packet, pid) : 1;
    for (int i = 0; i < copies; ++i) {
        Append(stream_, packet);
        ++packets_;
    }
}

// Hands over everything since the last Take and leaves the buffer empty; Packets() keeps its
// running count.
Bytes TsMux::Take() {
    Bytes taken;
    taken.swap(stream_);
    return taken;
}

namespace {

// The programme of a generated stream, frame by frame (40 ms, 160 packets).
class ProgrammeWriter {
public:
    // spec and sink are held by reference and must outlive the writer. The hook captures this, so
    // the writer must not be copied or moved after construction. A zero spec start falls back to a
    // fixed default start.
    ProgrammeWriter(const SampleStreamSpec& spec, const std::function<void(std::span<const std::uint8_t>)>& sink)
        : spec_(spec), sink_(sink), mux_(spec.PacketSize, spec.FirstTimestamp, spec.TicksPerPacket) {
        start_ = spec.Start != 0 ? spec.Start : UnixTime(2026, 3, 14, 19, 15);
        mux_.OnPacket = [this](Bytes& packet, std::uint16_t pid) { return Injure(packet, pid); };
    }

    // Writes and flushes whole frames until spec.Packets have been written; Flush cuts the last
    // frame short.
    SampleStreamFacts Run() {
        for (std::size_t frame = 0; written_ < spec_.Packets; ++frame) {
            WriteFrame(frame);
            Flush();
        }
        facts_.Packets = written_;
        return facts_;
    }

private:
    static constexpr std::size_t kFramePackets = 160;
    // Ordinals of the video packets that carry the faults.
    static constexpr std::uint64_t kSyncLossAt = 150, kTransportErrorAt = 300, kScrambledAt = 450,
                                   kDuplicateAt = 600, kLostAt = 750;

    // The one-based number the next appended packet will have, which is how the facts count
    // packets.
    std::uint64_t NextNumber() const { return mux_.Packets() + 1; }
    // Records a fault position only if that packet survives the cut at spec.Packets, so a fact
    // never points past the written stream.
    void Note(std::uint64_t& fact, std::uint64_t number) {
        if (number <= spec_.Packets) fact = number;
    }

    // Writes one 40 ms frame; pts advances 3600 ticks at 90 kHz. PSI goes out every 10 frames, EIT
    // every 25 (one second) and TOT every 125. Then come two 576-byte audio PES 1800 ticks apart,
    // teletext on even frames and video. Nulls pad to 160 packets per frame, counted from the mux,
    // so dropped or duplicated video only changes the number of nulls.
    void WriteFrame(std::size_t frame) {
        const std::uint64_t pts = frame * 3600;  // 90 kHz
        if (frame % 10 == 0) WritePsi(frame);
        if (frame % 25 == 0) WriteEit();
        if (frame % 125 == 0) WriteTot(frame);
        if (frame == 5 && spec_.Faults.PointerBeyondPayload) WriteBadPointer();
        for (int i = 0; i < 2; ++i) {
            Bytes audio(576);
            for (std::size_t b = 0; b < audio.size(); ++b) audio[b] = static_cast<std::uint8_t>(frame * 7 + b);
            mux_.Pes(spec_.AudioPid, PesPacket(0xC0, audio, false, pts + static_cast<std::uint64_t>(i) * 1800));
        }
        if (frame % 2 == 0) WriteTeletext(pts);
        // With the 14-byte PES header this fills exactly 100 + frame*37 % 40 payloads of 184 bytes
        // (137 for frame 1), so video never needs adaptation stuffing.
        Bytes video((100 + frame * 37 % 40) * kPayloadSpace - 14);
        for (std::size_t b = 0; b < video.size(); ++b) video[b] = static_cast<std::uint8_t>(b * 13 + frame);
        mux_.Pes(spec_.VideoPid, PesPacket(0xE0, video, true, pts));
        while (mux_.Packets() < (frame + 1) * kFramePackets) mux_.Null();
    }

    // The PAT lists programme 0 on PID 0x10 and then the service. The PMT names video as the PCR
    // PID and lists video, audio and teletext.
    void WritePsi(std::size_t frame) {
        Bytes pat = PatSection(spec_.TransportStreamId, {{0, 0x10}, {spec_.ServiceId, spec_.PmtPid}});
        // The CRC is damaged once, in frame 10's PAT; at that point NextNumber is the number of
        // the packet that carries that PAT.
        if (frame == 10 && spec_.Faults.BadCrc) {
            pat.back() ^= 0x01;
            Note(facts_.BadCrc, NextNumber());
        }
        mux_.Section(0, pat);
        const Bytes teletextDescriptor{0x56, 5, 'd', 'e', 'u', 0x09, 0x00};  // initial page 100
        mux_.Section(spec_.PmtPid, PmtSection(spec_.ServiceId, spec_.VideoPid,
                                              {{0x02, spec_.VideoPid, {}},
                                               {0x03, spec_.AudioPid, {}},
                                               {0x06, spec_.TeletextPid, teletextDescriptor}}));
    }

    // The present event started 15 minutes before start_ and runs 90 minutes, and the following
    // event begins as it ends. They go out as sections 0 and 1 on the EIT PID.
    void WriteEit() {
        const EitService service{spec_.ServiceId, spec_.TransportStreamId, spec_.OriginalNetworkId};
        EitEvent present;
        present.EventId = 4711;
        present.Start = start_ - 15 * 60;
        present.Duration = 90 * 60;
        present.RunningStatus = 4;
        present.Name = DvbString("Tatort: M\xC8" "unchen");
        present.ShortText = DvbString("Kriminalfilm, Deutschland 2026");
        present.ExtendedText = DvbString("Ein Fall f\xC8" "ur zwei Kommissare.\x8A" "Mit \x86Spannung\x87 bis zum Schluss.");
        EitEvent following;
        following.EventId = 4712;
        following.Start = present.Start + present.Duration;
        following.Duration = 30 * 60;
        following.RunningStatus = 1;
        following.Name = DvbString("Tagesthemen");
        following.ShortText = DvbString("Nachrichten");
        mux_.Section(kEitPid, EitSection(service, 0, {present}));
        mux_.Section(kEitPid, EitSection(service, 1, {following}));
    }

    void WriteTot(std::size_t frame) {
        // The TOT time advances one second per 25 frames of 40 ms, tracking stream time to the
        // second.
        const std::uint32_t utc = start_ + static_cast<std::uint32_t>(frame / 25);
        mux_.Section(kTotPid, TotSection(utc, {{"DEU", 60, UnixTime(2026, 3, 29, 1, 0), 120}}));
    }

    // Writes a lone EIT packet whose pointer field, 200, points past the 183 bytes left in its
    // payload. It takes the EIT PID's next continuity value, so only the pointer is wrong.
    void WriteBadPointer() {
        Note(facts_.PointerBeyondPayload, NextNumber());
        const Bytes pointer{200};
        mux_.Packet(PayloadPacket(kEitPid, true, mux_.TakeContinuity(kEitPid), pointer));
    }

    // Takes up to seven fields per packet, round-robin across calls from TeletextFields, so the
    // pages cycle. An empty list still writes a packet of stuffing units.
    void WriteTeletext(std::uint64_t pts) {
        std::vector<Bytes> fields;
        for (std::size_t i = 0; i < 7 && !spec_.TeletextFields.empty(); ++i)
            fields.push_back(spec_.TeletextFields[teletextNext_++ % spec_.TeletextFields.size()]);
        mux_.Pes(spec_.TeletextPid, TeletextPacket(fields, pts));
    }

    // Runs on every packet through OnPacket. Only video packets count toward the ordinals,
    // including those later dropped or duplicated, and at most one fault hits a packet. p is the
    // offset of the TS header in a 188- or 192-byte packet. Sync loss alters the sync byte. The
    // error and scrambling faults set the top bit of header bytes 1 and 3. A duplicate's fact is
    // the second copy's number. A lost packet returns 0, and the next video packet records the gap
    // at its own number.
    int Injure(Bytes& packet, std::uint16_t pid) {
        if (pid != spec_.VideoPid) return 1;
        const std::uint64_t ordinal = ++videoPackets_;
        const std::size_t p = packet.size() - kTsPacketSize;  // behind a timestamp prefix
        const StreamFaults& f = spec_.Faults;
        if (lostBefore_) {
            lostBefore_ = false;
            Note(facts_.ContinuityGap, NextNumber());
        }
        if (f.SyncLoss && ordinal == kSyncLossAt) {
            packet[p] = 0x46;
            Note(facts_.SyncLoss, NextNumber());
        } else if (f.TransportError && ordinal == kTransportErrorAt) {
            packet[p + 1] |= 0x80;
            Note(facts_.TransportError, NextNumber());
        } else if (f.Scrambled && ordinal == kScrambledAt) {
            packet[p + 3] |= 0x80;
            Note(facts_.Scrambled, NextNumber());
        } else if (f.Duplicate && ordinal == kDuplicateAt) {
            Note(facts_.Duplicate, NextNumber() + 1);
            return 2;
        } else if (f.ContinuityGap && ordinal == kLostAt) {
            lostBefore_ = true;
            return 0;
        }
        return 1;
    }

    // Takes the frame's packets and cuts them at the remaining count, so the stream ends at
    // exactly spec.Packets. It tallies each kept packet's 13-bit PID read after any prefix, and
    // passes non-empty chunks to the sink. Counts come from the emitted bytes, so a packet with a
    // damaged sync byte is still counted under its PID.
    void Flush() {
        Bytes chunk = mux_.Take();
        const std::size_t size = spec_.PacketSize;
        std::size_t count = chunk.size() / size;
        count = std::min<std::size_t>(count, spec_.Packets - written_);
        chunk.resize(count * size);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* packet = chunk.data() + i * size + (size - kTsPacketSize);
            ++facts_.PidPackets[static_cast<std::uint16_t>((packet[1] & 0x1F) << 8 | packet[2])];
        }
        written_ += count;
        if (!chunk.empty()) sink_(chunk);
    }

    const SampleStreamSpec& spec_;
    const std::function<void(std::span<const std::uint8_t>)>& sink_;
    TsMux mux_;
    std::uint32_t start_ = 0;
    SampleStreamFacts facts_;
    std::size_t written_ = 0;
    std::size_t teletextNext_ = 0;
    std::uint64_t videoPackets_ = 0;
    bool lostBefore_ = false;
};

}  // namespace

// The writer lives only for this call, so spec and sink need only outlive it.
SampleStreamFacts WriteSampleStream(const SampleStreamSpec& spec,
                                    const std::function<void(std::span<const std::uint8_t>)>& sink) {
    return ProgrammeWriter(spec, sink).Run();
}

// Collects the sink's chunks into one buffer reserved for the full size; facts are copied out only
// when a pointer is given.
Bytes MakeSampleStream(const SampleStreamSpec& spec, SampleStreamFacts* facts) {
    Bytes stream;
    stream.reserve(spec.Packets * spec.PacketSize);
    const SampleStreamFacts written = WriteSampleStream(spec, [&stream](std::span<const std::uint8_t> chunk) {
        stream.insert(stream.end(), chunk.begin(), chunk.end());
    });
    if (facts) *facts = written;
    return stream;
}

void WriteFileInPieces(const std::string& path, const std::function<void(const PieceSink& sink)>& write) {
    // The unique_ptr closes the file on return, and also when write, or a short fwrite inside the
    // sink, throws. A write error reaches the caller as runtime_error raised in the sink and
    // passed out through write.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error(path + ": cannot be created");
    write([&](std::span<const std::uint8_t> piece) {
        if (std::fwrite(piece.data(), 1, piece.size(), file.get()) != piece.size())
            throw std::runtime_error(path + ": cannot be written");
    });
}

}  // namespace vudodu::samplegen
