/*
 * Scans a transport stream block by block. For each packet it counts the stream's faults (sync
 * byte, transport errors, scrambling, missing and duplicate packets) and per-PID statistics, and
 * it reassembles each PID's sections or PES packets for the handlers registered by table_id or
 * stream_id. ScanPacket follows continuity and then either steps over a unit nobody reads or
 * passes the payload to StartSections, StartPes and FeedUnits. FeedUnits drives each PID's states
 * from asReady through asHeader and asBody to CompleteUnit and HandOver. StartBody decides whether
 * a unit is collected, streamed in pieces or only measured, and collected units share one byte
 * budget, collected_. Which handlers read is cached by ReadHandlers at the start of each
 * ScanBlocks call.
 */
#include "ts/ts_info_object.h"

#include <algorithm>

namespace vudodu::ts {

// What tells the two kinds of unit apart while they are reassembled: the
// header that holds the unit's length, and how a PID's payload may end.
struct UnitFormat {
    std::size_t HeaderSize;
    std::size_t (*Size)(std::span<const std::uint8_t> header);  // header included
    bool (*Unbounded)(std::span<const std::uint8_t> header);
    bool EndsAtStuffing;  // a stuffing byte where a unit would start fills the rest of the packet
};

namespace {

constexpr std::size_t kPacketSize = 188;
constexpr std::size_t kTimestampSize = 4;
constexpr std::size_t kPayloadSpace = kPacketSize - 4;  // after the 4-byte packet header
constexpr std::uint8_t kSyncByte = 0x47;
constexpr std::uint8_t kStuffingByte = 0xFF;
// Only the low 30 bits of the 4-byte prefix form the timestamp; the top two bits are dropped.
constexpr std::uint32_t kTimestampMask = 0x3FFFFFFF;

bool StartsWithStartCode(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0x00 && bytes[1] == 0x00 && bytes[2] == 0x01;
}

// section_length is the low 4 bits of byte 1 plus byte 2. Example: bytes 0xB0 0x1D give 29, so the
// unit is 3 + 29 = 32 bytes.
std::size_t SectionSize(std::span<const std::uint8_t> header) {
    return kSectionHeaderSize + ((header[1] & 0x0F) << 8 | header[2]);
}

// PES_packet_length is bytes 4 and 5. Example: 0x07 0xEC gives 2028, so PesSize is 2034.
std::size_t PesLength(std::span<const std::uint8_t> header) { return header[4] << 8 | header[5]; }

std::size_t PesSize(std::span<const std::uint8_t> header) { return kPesHeaderSize + PesLength(header); }

// Video PES packets may leave their length 0: they run to the next unit start.
bool IsUnbounded(std::span<const std::uint8_t> header) {
    // Both a zero length and a start code are needed; a zero length without a start code is read
    // as a bounded unit of just its 6-byte header.
    return PesLength(header) == 0 && StartsWithStartCode(header);
}

bool NeverUnbounded(std::span<const std::uint8_t>) { return false; }

// Sections may be followed by 0xFF stuffing up to the end of the packet; PES packets never are.
constexpr UnitFormat kSectionFormat{kSectionHeaderSize, SectionSize, NeverUnbounded, true};
constexpr UnitFormat kPesFormat{kPesHeaderSize, PesSize, IsUnbounded, false};

// The format is chosen at compile time, so FeedUnits is built once for sections and once for PES.
template <bool kPes>
constexpr const UnitFormat& kFormat = kPes ? kPesFormat : kSectionFormat;

}  // namespace

TTSInfoObject::TTSInfoObject() {
    PidKinds.fill(pkUndecided);
    // PIDs 0, 1 and 2 carry sections by definition; every other PID is decided at its first unit
    // start.
    PidKinds[0] = PidKinds[1] = PidKinds[2] = pkSection;
    // 0xBD gets a handler that reads nothing. ReadHandlers recognises it by its address and treats
    // it as no handler, so those packets are never collected.
    PesHandlers[0xBD] = &AcceptUnread;
    const auto accept = [](std::span<const std::uint8_t>) { return 0; };
    SectionHandlers[0x00] = [this](std::span<const std::uint8_t> section) { return Code(PatHandler(section)); };
    // Registering these table_ids makes their sections collected and handed over; the handler then
    // accepts them without looking.
    SectionHandlers[0x02] = accept;
    SectionHandlers[0x42] = accept;
    SectionHandlers[0x46] = accept;
    SectionHandlers[0x73] = [](std::span<const std::uint8_t> section) { return Code(TotHandler(section)); };
}

// A plain function rather than a lambda, so ReadHandlers can compare its address through
// std::function::target.
int TTSInfoObject::AcceptUnread(std::uint16_t, std::span<const std::uint8_t>) { return 0; }

void TTSInfoObject::ReadHandlers() {
    using Plain = int (*)(std::uint16_t, std::span<const std::uint8_t>);
    // A piece handler takes precedence over a whole handler for the same stream_id; target returns
    // null for anything other than a plain function pointer.
    for (std::size_t id = 0; id < 256; ++id) {
        const Plain* plain = PesHandlers[id].target<Plain>();
        const bool reads = PesHandlers[id] && !(plain && *plain == &AcceptUnread);
        pesUse_[id] = PesPieceHandlers[id] ? puPieces : reads ? puWhole : puNone;
        sectionWanted_[id] = static_cast<bool>(SectionHandlers[id]);
    }
}

// Unlike ReleaseStatistics, this also clears the counters and the previous-packet state used for
// duplicate detection.
void TTSInfoObject::ResetStatistics() {
    Statistics = {};
    for (auto& record : pids_) record.reset();
    collected_ = 0;
    patVersions_.Reset();
    previousPid_ = -1;
    previousWasDuplicate_ = false;
}

void TTSInfoObject::ReleaseStatistics() {
    for (auto& record : pids_) record.reset();
    collected_ = 0;
    patVersions_.Reset();
}

// Returns null for a PID outside 0..8191 or one no packet has been seen on yet.
const TPidStatistics* TTSInfoObject::PidStatistics(std::uint16_t pid) const {
    return pid < kPidCount ? pids_[pid].get() : nullptr;
}

// Lists the PIDs in ascending order, since pids_ is indexed by PID.
std::vector<PidCount> TTSInfoObject::PidCounts() const {
    std::vector<PidCount> counts;
    for (const auto& record : pids_)
        if (record) counts.push_back({record->Pid, record->PacketCount});
    return counts;
}

void TTSInfoObject::ScanBlocks(const ReadBlock& read, std::size_t packetsPerBlock, std::uint64_t packetLimit,
                               std::size_t packetSize, std::span<std::uint8_t> buffer) {
    abort_ = false;
    // Only 188-byte packets, or 192-byte packets with a 4-byte timestamp prefix, are scanned; any
    // other size returns without reading.
    if (packetSize != kPacketSize && packetSize != kPacketSize + kTimestampSize) return;
    const std::size_t perBlock = std::min(packetsPerBlock, buffer.size() / packetSize);
    if (perBlock == 0) return;
    ReadHandlers();
    // Whatever came before this call may lie elsewhere in the stream.
    previousTimestamp_ = 0xFFFFFFFF;
    // With no previous PID, the first packet of this call cannot be taken for a duplicate of one
    // read before.
    previousPid_ = -1;
    previousWasDuplicate_ = false;

    const std::size_t blockSize = perBlock * packetSize;
    std::size_t packets = perBlock;
    while (packets == perBlock) {
        const std::size_t got = read(buffer.first(blockSize));
        // A short read ends the loop after its whole packets are scanned; a trailing partial
        // packet is dropped. Example: 100-packet blocks, 1000 bytes read gives 5 packets, and 60
        // bytes are ignored.
        if (got < blockSize) packets = got / packetSize;
        if (packetSize == kPacketSize) ScanPackets<false>(buffer.data(), packets);
        else ScanPackets<true>(buffer.data(), packets);
        if (OnProgress) OnProgress(*this, packetLimit, Statistics.PacketCount);
        if (abort_) break;
        // The limit is checked only between blocks, so up to a block's worth of packets beyond it
        // may already be counted; a limit of 0 means no limit.
        if (packetLimit != 0 && Statistics.PacketCount >= packetLimit) break;
    }
}

template <bool kTimestamps>
void TTSInfoObject::ScanPackets(const std::uint8_t* packet, std::size_t count) {
    constexpr std::size_t kSize = kTimestamps ? kPacketSize + kTimestampSize : kPacketSize;
    for (const std::uint8_t* end = packet + count * kSize; packet != end; packet += kSize) {
        if constexpr (kTimestamps) {
            ScanTimestamp(packet);
            ScanPacket(packet + kTimestampSize);
        } else {
            ScanPacket(packet);
        }
    }
}

void TTSInfoObject::ScanTimestamp(const std::uint8_t* prefix) {
    const std::uint32_t t =
        (std::uint32_t{prefix[0]} << 24 | std::uint32_t{prefix[1]} << 16 | std::uint32_t{prefix[2]} << 8 | prefix[3]) &
        kTimestampMask;
    Statistics.LastTimestamp = t;
    // A negative wrap count marks that no timestamp has been seen yet. After that, any decrease
    // counts as a wrap: 0x3FFFFF00 followed by 0x10 adds one.
    if (Statistics.TimestampWraps < 0) {
        Statistics.FirstTimestamp = t;
        Statistics.TimestampWraps = 0;
    } else if (t < previousTimestamp_) {
        ++Statistics.TimestampWraps;
    }
    previousTimestamp_ = t;
}

void TTSInfoObject::Count(ErrorCounter& counter) {
    // PacketCount already includes the current packet, so First is the 1-based number of the first
    // faulty packet.
    if (counter.Count++ == 0) counter.First = Statistics.PacketCount;
}

TPidStatistics& TTSInfoObject::Record(std::uint16_t pid) {
    std::unique_ptr<TPidStatistics>& slot = pids_[pid];
    if (!slot) {
        slot = std::make_unique<TPidStatistics>();
        slot->Pid = pid;
        // Kind is copied only when the record is created; whether a PID is ignored is read from
        // PidKinds on every packet.
        slot->Kind = PidKinds[pid];
    }
    return *slot;
}

void TTSInfoObject::CountFaults(std::uint32_t header) {
    if (header >> 24 != kSyncByte) Count(Statistics.SyncErrors);  // analysed all the same
    if (header & 0x00800000) Count(Statistics.TransportErrors);
    if (header & 0x000000C0) Count(Statistics.ScrambledPackets);
}

// The step of one packet is inlined into the loop over a block: a call for
// every packet costs a good part of what the step itself costs.
#if defined(__GNUC__)
#define VUDODU_PACKET_STEP [[gnu::always_inline]] inline
#else
#define VUDODU_PACKET_STEP inline
#endif

// The packet's header is read once into a word: the statistics written
// below are bytes' neighbours to the compiler, which would otherwise read
// the packet again after every write.
VUDODU_PACKET_STEP void TTSInfoObject::ScanPacket(const std::uint8_t* p) {
    const std::uint32_t header = std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    ++Statistics.PacketCount;
    // Sync byte, transport_error_indicator, transport_scrambling_control.
    if (((header ^ std::uint32_t{kSyncByte} << 24) & 0xFF8000C0) != 0) [[unlikely]]
        CountFaults(header);

    std::size_t offset = 0;
    bool discontinuous = false;
    if (header & 0x20) {  // adaptation field
        const std::uint8_t length = p[4];
        // The offset covers the adaptation_field_length byte plus the field itself. The flags byte
        // holding discontinuity_indicator exists only when the length is above 0.
        offset = 1 + std::size_t{length};
        discontinuous = length > 0 && (p[5] & 0x80);
    }
    const bool hasPayload = header & 0x10;
    const auto pid = static_cast<std::uint16_t>(header >> 8 & 0x1FFF);
    TPidStatistics& record = Record(pid);
    ++record.PacketCount;

    bool duplicate = false;
    // Null packets carry no continuity to follow.
    if (pid != kNullPid) {
        const int continuity = static_cast<int>(header & 0x0F);
        if (discontinuous) [[unlikely]] {
            Abandon(record);
        } else if (hasPayload && record.LastContinuity >= 0) {
            // A single repeat right after the packet is a duplicate. A third copy falls to the
            // next test: counters 5, 5, 5 give one duplicate and then one missing.
            if (record.LastContinuity == continuity && previousPid_ == pid && !previousWasDuplicate_) [[unlikely]] {
                Count(Statistics.DuplicatePackets);
                duplicate = true;
            } else if (((record.LastContinuity + 1) & 0x0F) != continuity) [[unlikely]] {
                Count(Statistics.MissingPackets);
                Abandon(record);
            }
        }
        // This is updated on every non-null packet, including those carrying only an adaptation
        // field.
        record.LastContinuity = continuity;
    }
    previousPid_ = pid;
    previousWasDuplicate_ = duplicate;

    // An adaptation field that fills the packet leaves no payload to look at.
    if (PidKinds[pid] == pkIgnore || duplicate || !hasPayload || offset >= kPayloadSpace) return;
    const std::span<const std::uint8_t> payload(p + 4 + offset, kPayloadSpace - offset);
    if (header & 0x400000) {  // payload_unit_start_indicator
        // A PID's kind is fixed at its first unit start: a payload that opens with a start code
        // means PES, anything else means sections.
        if (record.Kind == pkUndecided) record.Kind = StartsWithStartCode(payload) ? pkPes : pkSection;
        if (record.Kind == pkPes) StartPes(record, payload);
        else if (SectionProcessing) StartSections(record, payload);
        return;
    }
    // Continuation packets of a PID still undecided, or of sections while SectionProcessing is
    // off, are not followed.
    if (record.Kind != pkPes && !(record.Kind == pkSection && SectionProcessing)) return;
    if (record.State == asBody && !record.Keep) {
        // Most packets continue a unit that nobody reads (video, audio,
        // tables without a handler): only its length is followed. Or they
        // continue a PES packet that goes to its piece handler as it comes.
        if (record.Unbounded) {
            if (record.Streamed) PassPiece(record, payload, false, false);
            return;
        }
        // When the payload is longer than what the unit lacks, another unit starts inside it, and
        // the general path below handles both. Example: Total 2034, Assembled 2024, payload 184.
        const std::size_t left = record.Total - record.Assembled;
        if (left >= payload.size()) {
            record.Assembled += static_cast<std::uint32_t>(payload.size());
            const bool last = left == payload.size();
            if (record.Streamed) {
                // A refused piece has already abandoned the unit; a piece that is not the last
                // leaves the unit open.
                if (!PassPiece(record, payload, false, last) || !last) return;
                record.State = asReady;
            } else if (last) {
                CompleteUnit(record, record.Buffer, false);  // only its header was kept
            } else {
                return;
            }
            // The record's buffer is freed only after the hand-over, which may still be reading
            // it.
            Release(record);
            return;
        }
    }
    if (record.Kind == pkPes) FeedUnits<true>(record, payload);
    else FeedUnits<false>(record, payload);
}

std::span<const std::uint8_t> TTSInfoObject::FillHead(TPidStatistics& pid, std::span<const std::uint8_t> bytes,
                                                      std::size_t headerSize) {
    // The bytes after the header are returned so the caller can go on with the body.
    const std::size_t n = std::min(headerSize - pid.Assembled, bytes.size());
    std::copy_n(bytes.begin(), n, pid.Head.begin() + pid.Assembled);
    pid.Assembled += static_cast<std::uint32_t>(n);
    return bytes.subspan(n);
}

std::span<const std::uint8_t> TTSInfoObject::FillBody(TPidStatistics& pid, std::span<const std::uint8_t> bytes) {
    const std::size_t n = std::min<std::size_t>(pid.Total - pid.Assembled, bytes.size());
    const auto piece = bytes.first(n);
    if (pid.Keep) pid.Buffer.insert(pid.Buffer.end(), piece.begin(), piece.end());
    pid.Assembled += static_cast<std::uint32_t>(n);
    // A refused piece returns nothing, so the rest of the packet is dropped along with the
    // abandoned unit.
    if (pid.Streamed && !PassPiece(pid, piece, false, pid.Assembled == pid.Total)) return {};
    return bytes.subspan(n);
}

// Reassembly ---------------------------------------------------------------

void TTSInfoObject::StartSections(TPidStatistics& pid, std::span<const std::uint8_t> payload) {
    // pointer_field counts the bytes that end the pending section before the new one starts.
    // Example: pointer 10 of 183 bytes completes the old section with 10 bytes and starts the new
    // one at byte 10.
    const std::size_t pointer = payload[0];  // pointer_field
    const auto bytes = payload.subspan(1);
    // A pointer equal to the byte count would leave no room for the new section to start.
    if (pointer >= bytes.size()) {  // the new section would start beyond the packet
        pid.State = asIdle;
        Count(Statistics.DataErrors);
        return;
    }
    FeedUnits<false>(pid, bytes.first(pointer));  // the end of the pending section
    // A section still unfinished after its tail was cut short: it is counted and dropped by the
    // reset below.
    if (pid.State == asHeader || pid.State == asBody) Count(Statistics.DataErrors);
    pid.State = asReady;
    FeedUnits<false>(pid, bytes.subspan(pointer));
}

void TTSInfoObject::StartPes(TPidStatistics& pid, std::span<const std::uint8_t> payload) {
    // OnPesStart sees the unit-start payload of the chosen PIDs before reassembly begins.
    if (PesStartPids[pid.Pid] && OnPesStart && StartsWithStartCode(payload)) OnPesStart(pid.Pid, payload);
    if (pid.State == asBody && pid.Unbounded) {
        // It ends where the next one starts.
        if (pid.Keep) CompleteUnit(pid, pid.Buffer, true);
        else if (pid.Streamed) PassPiece(pid, {}, false, true);
        Release(pid);
    } else if (pid.State == asHeader || pid.State == asBody) {
        Count(Statistics.DataErrors);
    }
    pid.State = asReady;
    // Mostly the packet's header is here whole and its body runs on into
    // later TS packets.
    if (payload.size() >= kPesHeaderSize && StartsWithStartCode(payload)) {
        const std::size_t length = PesLength(payload);
        if (length == 0 || kPesHeaderSize + length > payload.size()) {
            std::copy_n(payload.begin(), kPesHeaderSize, pid.Head.begin());
            pid.Assembled = kPesHeaderSize;
            StartBody(pid, payload.first(kPesHeaderSize), kPesFormat);
            // A refused header leaves the PID idle, so none of its body is taken.
            if (pid.State != asBody) return;  // its piece handler refused it
            const auto body = payload.subspan(kPesHeaderSize);
            if (pid.Unbounded) CollectUnbounded(pid, body);
            else FillBody(pid, body);
            return;
        }
    }
    FeedUnits<true>(pid, payload);
}

template <bool kPes>
void TTSInfoObject::FeedUnits(TPidStatistics& pid, std::span<const std::uint8_t> bytes) {
    const UnitFormat& format = kFormat<kPes>;
    for (;;) {
        switch (pid.State) {
            // Idle waits for the next unit start and discards the bytes in between; asComplete
            // occurs only while a unit is being handed over.
            case asIdle:
            case asComplete:
                return;
            case asReady:
                // A stuffing byte where a section would start fills the rest of the packet.
                if (bytes.empty() || (format.EndsAtStuffing && bytes[0] == kStuffingByte)) return;
                // A header split over packets is gathered in Head via asHeader.
                if (bytes.size() < format.HeaderSize) {
                    pid.Assembled = 0;
                    pid.State = asHeader;
                    break;
                }
                // A unit found whole is handed over straight from the packet without copying, and
                // the loop looks for another one. Example: 183 bytes holding a 32-byte section
                // leave 151, which are read as the next unit or as stuffing.
                if (!format.Unbounded(bytes) && format.Size(bytes) <= bytes.size()) {
                    const std::size_t size = format.Size(bytes);
                    CompleteUnit(pid, bytes.first(size), true);
                    bytes = bytes.subspan(size);
                    break;
                }
                // The header is here whole; the rest follows in later packets.
                std::copy_n(bytes.begin(), format.HeaderSize, pid.Head.begin());
                pid.Assembled = static_cast<std::uint32_t>(format.HeaderSize);
                StartBody(pid, bytes.first(format.HeaderSize), format);
                bytes = bytes.subspan(format.HeaderSize);
                break;
            case asHeader:
                bytes = FillHead(pid, bytes, format.HeaderSize);
                if (pid.Assembled < format.HeaderSize) return;
                StartBody(pid, std::span<const std::uint8_t>(pid.Head).first(format.HeaderSize), format);
                break;
            case asBody:
                if (pid.Unbounded) {
                    CollectUnbounded(pid, bytes);
                    return;
                }
                bytes = FillBody(pid, bytes);
                // A state other than asBody means a piece handler refused, and the unit was
                // abandoned.
                if (pid.State != asBody || pid.Assembled < pid.Total) return;
                // A streamed unit has already had its last piece passed by FillBody.
                if (pid.Streamed) pid.State = asReady;
                else CompleteUnit(pid, pid.Buffer, pid.Keep);
                // The buffer is released after CompleteUnit, which hands over a span into it.
                Release(pid);
                break;
        }
    }
}

// The header is in: the unit's size is known, and whether a handler wants it.
void TTSInfoObject::StartBody(TPidStatistics& pid, std::span<const std::uint8_t> header, const UnitFormat& format) {
    pid.Unbounded = format.Unbounded(header);
    pid.Total = static_cast<std::uint32_t>(format.Size(header));
    const bool pes = pid.Kind == pkPes && StartsWithStartCode(header);
    // A piece handler and a whole handler are exclusive per stream_id, so Streamed and Keep are
    // never both set.
    pid.Streamed = pes && pesUse_[header[3]] == puPieces;
    const bool wanted = pid.Kind == pkPes ? pes && pesUse_[header[3]] == puWhole : sectionWanted_[header[0]];
    // An unbounded unit reserves the largest PES size, since its length is not known.
    pid.Keep = wanted && Reserve(pid, pid.Unbounded ? kMaxPesSize : pid.Total);
    if (pid.Keep) pid.Buffer.assign(header.begin(), header.end());
    pid.State = asBody;
    // State is set first, so that a refused first piece can turn it to idle for the callers to
    // see.
    if (pid.Streamed) PassPiece(pid, header, true, false);
}

// A unit is collected only while all PIDs together stay within the budget;
// one that would exceed it is counted and passed over.
bool TTSInfoObject::Reserve(TPidStatistics& pid, std::size_t size) {
    // Releasing first means a PID never holds more than one reservation.
    Release(pid);
    if (collected_ + size > kCollectBudget) {
        Count(Statistics.DroppedUnits);
        return false;
    }
    collected_ += size;
    pid.Reserved = static_cast<std::uint32_t>(size);
    return true;
}

void TTSInfoObject::Release(TPidStatistics& pid) {
    // Swapping with an empty vector frees the capacity, which clear would keep.
    collected_ -= pid.Reserved;
    pid.Reserved = 0;
    std::vector<std::uint8_t>().swap(pid.Buffer);
}

// Continuity is lost: the unit in progress cannot be completed.
void TTSInfoObject::Abandon(TPidStatistics& pid) {
    // An idle PID ignores its payload until the next unit start.
    pid.State = asIdle;
    Release(pid);
}

bool TTSInfoObject::PassPiece(TPidStatistics& pid, std::span<const std::uint8_t> piece, bool first, bool last) {
    // The piece handler is picked by the stream_id kept in Head[3].
    const int code = PesPieceHandlers[pid.Head[3]](pid.Pid, piece, first, last);
    if (code == 0) return true;
    // A memory drop is counted, but the unit goes on.
    if (code == kDroppedForMemory) {
        Count(Statistics.DroppedUnits);
        return true;
    }
    Count(Statistics.DataErrors);
    Abandon(pid);
    return false;
}

void TTSInfoObject::CollectUnbounded(TPidStatistics& pid, std::span<const std::uint8_t> bytes) {
    if (pid.Streamed) PassPiece(pid, bytes, false, false);
    if (!pid.Keep) return;
    // The reservation is the largest PES size, so the buffer never outgrows what was reserved.
    if (pid.Buffer.size() + bytes.size() > kMaxPesSize) {
        // Longer than any PES packet a handler can be given: dropped whole.
        Abandon(pid);
        return;
    }
    pid.Buffer.insert(pid.Buffer.end(), bytes.begin(), bytes.end());
}

// whole: the unit's bytes are all there (in the TS packet or collected);
// otherwise only its header was kept, as no handler wanted the rest.
void TTSInfoObject::CompleteUnit(TPidStatistics& pid, std::span<const std::uint8_t> unit, bool whole) {
    pid.State = asComplete;
    const int code = HandOver(pid, unit, whole);
    if (code == kDroppedForMemory) Count(Statistics.DroppedUnits);
    else if (code != 0) Count(Statistics.DataErrors);
    // On any other code the PID stays idle until the next unit start, so the rest of its packet is
    // dropped.
    pid.State = code == 0 || code == kDroppedForMemory ? asReady : asIdle;
}

int TTSInfoObject::HandOver(const TPidStatistics& pid, std::span<const std::uint8_t> unit, bool whole) {
    // A section is passed on only when whole and wanted; otherwise it counts as accepted.
    if (pid.Kind != pkPes) return whole && sectionWanted_[unit[0]] ? SectionHandlers[unit[0]](unit) : 0;
    const std::span<const std::uint8_t> header = whole ? unit : std::span<const std::uint8_t>(pid.Head);
    // A PES unit without a start code returns 1, which CompleteUnit counts as a data error.
    if (!StartsWithStartCode(header)) return 1;
    if (!whole) return 0;
    switch (pesUse_[header[3]]) {
        case puPieces:
            // A PES that fit in one packet reaches its piece handler in a single call, with first
            // and last both set.
            return PesPieceHandlers[header[3]](pid.Pid, unit, true, true);
        case puWhole:
            return PesHandlers[header[3]](pid.Pid, unit);
        case puNone:
            break;
    }
    return 0;
}

}  // namespace vudodu::ts
