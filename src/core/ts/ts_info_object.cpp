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
constexpr std::uint32_t kTimestampMask = 0x3FFFFFFF;

bool StartsWithStartCode(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0x00 && bytes[1] == 0x00 && bytes[2] == 0x01;
}

std::size_t SectionSize(std::span<const std::uint8_t> header) {
    return kSectionHeaderSize + ((header[1] & 0x0F) << 8 | header[2]);
}

std::size_t PesLength(std::span<const std::uint8_t> header) { return header[4] << 8 | header[5]; }

std::size_t PesSize(std::span<const std::uint8_t> header) { return kPesHeaderSize + PesLength(header); }

// Video PES packets may leave their length 0: they run to the next unit start.
bool IsUnbounded(std::span<const std::uint8_t> header) {
    return PesLength(header) == 0 && StartsWithStartCode(header);
}

bool NeverUnbounded(std::span<const std::uint8_t>) { return false; }

constexpr UnitFormat kSectionFormat{kSectionHeaderSize, SectionSize, NeverUnbounded, true};
constexpr UnitFormat kPesFormat{kPesHeaderSize, PesSize, IsUnbounded, false};

const UnitFormat& FormatOf(const TPidStatistics& pid) { return pid.Kind == pkPes ? kPesFormat : kSectionFormat; }

}  // namespace

TTSInfoObject::TTSInfoObject() {
    PidKinds.fill(pkUndecided);
    PidKinds[0] = PidKinds[1] = PidKinds[2] = pkSection;
    PesHandlers[0xBD] = [](std::uint16_t, std::span<const std::uint8_t>) { return 0; };
    const auto accept = [](std::span<const std::uint8_t>) { return 0; };
    SectionHandlers[0x00] = [this](std::span<const std::uint8_t> section) { return Code(PatHandler(section)); };
    SectionHandlers[0x02] = accept;
    SectionHandlers[0x42] = accept;
    SectionHandlers[0x46] = accept;
    SectionHandlers[0x73] = [](std::span<const std::uint8_t> section) { return Code(TotHandler(section)); };
}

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

const TPidStatistics* TTSInfoObject::PidStatistics(std::uint16_t pid) const {
    return pid < kPidCount ? pids_[pid].get() : nullptr;
}

std::vector<PidCount> TTSInfoObject::PidCounts() const {
    std::vector<PidCount> counts;
    for (const auto& record : pids_)
        if (record) counts.push_back({record->Pid, record->PacketCount});
    return counts;
}

void TTSInfoObject::ScanBlocks(const ReadBlock& read, std::size_t packetsPerBlock, std::uint64_t packetLimit,
                               std::size_t packetSize, std::span<std::uint8_t> buffer) {
    abort_ = false;
    if (packetSize != kPacketSize && packetSize != kPacketSize + kTimestampSize) return;
    const std::size_t perBlock = std::min(packetsPerBlock, buffer.size() / packetSize);
    if (perBlock == 0) return;
    // Whatever came before this call may lie elsewhere in the stream.
    previousTimestamp_ = 0xFFFFFFFF;
    previousPid_ = -1;
    previousWasDuplicate_ = false;

    const std::size_t blockSize = perBlock * packetSize;
    std::size_t packets = perBlock;
    while (packets == perBlock) {
        const std::size_t got = read(buffer.first(blockSize));
        if (got < blockSize) packets = got / packetSize;
        const std::uint8_t* packet = buffer.data();
        for (std::size_t i = 0; i < packets; ++i, packet += packetSize) {
            if (packetSize == kPacketSize) {
                ScanPacket(packet);
            } else {
                ScanTimestamp(packet);
                ScanPacket(packet + kTimestampSize);
            }
        }
        if (OnProgress) OnProgress(*this, packetLimit, Statistics.PacketCount);
        if (abort_) break;
        if (packetLimit != 0 && Statistics.PacketCount >= packetLimit) break;
    }
}

void TTSInfoObject::ScanTimestamp(const std::uint8_t* prefix) {
    const std::uint32_t t =
        (std::uint32_t{prefix[0]} << 24 | std::uint32_t{prefix[1]} << 16 | std::uint32_t{prefix[2]} << 8 | prefix[3]) &
        kTimestampMask;
    Statistics.LastTimestamp = t;
    if (Statistics.TimestampWraps < 0) {
        Statistics.FirstTimestamp = t;
        Statistics.TimestampWraps = 0;
    } else if (t < previousTimestamp_) {
        ++Statistics.TimestampWraps;
    }
    previousTimestamp_ = t;
}

void TTSInfoObject::Count(ErrorCounter& counter) {
    if (counter.Count++ == 0) counter.First = Statistics.PacketCount;
}

TPidStatistics& TTSInfoObject::Record(std::uint16_t pid) {
    std::unique_ptr<TPidStatistics>& slot = pids_[pid];
    if (!slot) {
        slot = std::make_unique<TPidStatistics>();
        slot->Pid = pid;
        slot->Kind = PidKinds[pid];
    }
    return *slot;
}

void TTSInfoObject::ScanPacket(const std::uint8_t* p) {
    ++Statistics.PacketCount;
    if (p[0] != kSyncByte) Count(Statistics.SyncErrors);  // analysed all the same
    if (p[1] & 0x80) Count(Statistics.TransportErrors);
    if (p[3] & 0xC0) Count(Statistics.ScrambledPackets);

    std::size_t offset = 0;
    bool discontinuous = false;
    if (p[3] & 0x20) {
        offset = 1 + std::size_t{p[4]};
        discontinuous = p[4] > 0 && (p[5] & 0x80);
    }
    const bool hasPayload = p[3] & 0x10;
    const auto pid = static_cast<std::uint16_t>((p[1] & 0x1F) << 8 | p[2]);
    TPidStatistics& record = Record(pid);
    ++record.PacketCount;

    bool duplicate = false;
    if (pid != kNullPid) {
        const int continuity = p[3] & 0x0F;
        if (discontinuous) {
            Abandon(record);
        } else if (hasPayload && record.LastContinuity >= 0) {
            if (record.LastContinuity == continuity && previousPid_ == pid && !previousWasDuplicate_) {
                Count(Statistics.DuplicatePackets);
                duplicate = true;
            } else if (((record.LastContinuity + 1) & 0x0F) != continuity) {
                Count(Statistics.MissingPackets);
                Abandon(record);
            }
        }
        record.LastContinuity = continuity;
    }
    previousPid_ = pid;
    previousWasDuplicate_ = duplicate;

    // An adaptation field that fills the packet leaves no payload to look at.
    if (PidKinds[pid] == pkIgnore || duplicate || !hasPayload || offset >= kPayloadSpace) return;
    const std::span<const std::uint8_t> payload(p + 4 + offset, kPayloadSpace - offset);
    if (p[1] & 0x40) {
        if (record.Kind == pkUndecided) record.Kind = StartsWithStartCode(payload) ? pkPes : pkSection;
        if (record.Kind == pkPes) StartPes(record, payload);
        else if (SectionProcessing) StartSections(record, payload);
    } else if (record.Kind == pkPes || (record.Kind == pkSection && SectionProcessing)) {
        FeedUnits(record, payload);
    }
}

std::span<const std::uint8_t> TTSInfoObject::FillHead(TPidStatistics& pid, std::span<const std::uint8_t> bytes,
                                                      std::size_t headerSize) {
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
    if (pid.Streamed && !PassPiece(pid, piece, false, pid.Assembled == pid.Total)) return {};
    return bytes.subspan(n);
}

// Reassembly ---------------------------------------------------------------

void TTSInfoObject::StartSections(TPidStatistics& pid, std::span<const std::uint8_t> payload) {
    const std::size_t pointer = payload[0];  // pointer_field
    const auto bytes = payload.subspan(1);
    if (pointer >= bytes.size()) {  // the new section would start beyond the packet
        pid.State = asIdle;
        Count(Statistics.DataErrors);
        return;
    }
    FeedUnits(pid, bytes.first(pointer));  // the end of the pending section
    if (pid.State == asHeader || pid.State == asBody) Count(Statistics.DataErrors);
    pid.State = asReady;
    FeedUnits(pid, bytes.subspan(pointer));
}

void TTSInfoObject::StartPes(TPidStatistics& pid, std::span<const std::uint8_t> payload) {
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
    FeedUnits(pid, payload);
}

void TTSInfoObject::FeedUnits(TPidStatistics& pid, std::span<const std::uint8_t> bytes) {
    const UnitFormat& format = FormatOf(pid);
    for (;;) {
        switch (pid.State) {
            case asIdle:
            case asComplete:
                return;
            case asReady:
                if (bytes.empty() || (format.EndsAtStuffing && bytes[0] == kStuffingByte)) return;
                if (bytes.size() >= format.HeaderSize && !format.Unbounded(bytes) && format.Size(bytes) <= bytes.size()) {
                    const std::size_t size = format.Size(bytes);
                    CompleteUnit(pid, bytes.first(size), true);
                    bytes = bytes.subspan(size);
                    break;
                }
                pid.Assembled = 0;
                pid.State = asHeader;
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
                if (pid.State != asBody || pid.Assembled < pid.Total) return;
                if (pid.Streamed) pid.State = asReady;
                else CompleteUnit(pid, pid.Buffer, pid.Keep);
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
    pid.Streamed = pes && static_cast<bool>(PesPieceHandlers[header[3]]);
    const bool wanted = pid.Kind == pkPes ? pes && !pid.Streamed && static_cast<bool>(PesHandlers[header[3]])
                                          : static_cast<bool>(SectionHandlers[header[0]]);
    pid.Keep = wanted && Reserve(pid, pid.Unbounded ? kMaxPesSize : pid.Total);
    if (pid.Keep) pid.Buffer.assign(header.begin(), header.end());
    pid.State = asBody;
    if (pid.Streamed) PassPiece(pid, header, true, false);
}

// A unit is collected only while all PIDs together stay within the budget;
// one that would exceed it is counted and passed over.
bool TTSInfoObject::Reserve(TPidStatistics& pid, std::size_t size) {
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
    collected_ -= pid.Reserved;
    pid.Reserved = 0;
    std::vector<std::uint8_t>().swap(pid.Buffer);
}

// Continuity is lost: the unit in progress cannot be completed.
void TTSInfoObject::Abandon(TPidStatistics& pid) {
    pid.State = asIdle;
    Release(pid);
}

bool TTSInfoObject::PassPiece(TPidStatistics& pid, std::span<const std::uint8_t> piece, bool first, bool last) {
    const int code = PesPieceHandlers[pid.Head[3]](pid.Pid, piece, first, last);
    if (code == 0) return true;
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
    pid.State = code == 0 || code == kDroppedForMemory ? asReady : asIdle;
}

int TTSInfoObject::HandOver(const TPidStatistics& pid, std::span<const std::uint8_t> unit, bool whole) {
    if (pid.Kind != pkPes) {
        const SectionHandler* handler = whole ? &SectionHandlers[unit[0]] : nullptr;
        return handler && *handler ? (*handler)(unit) : 0;
    }
    const std::span<const std::uint8_t> header = whole ? unit : std::span<const std::uint8_t>(pid.Head);
    if (!StartsWithStartCode(header)) return 1;
    if (whole && PesPieceHandlers[header[3]]) return PesPieceHandlers[header[3]](pid.Pid, unit, true, true);
    const PesHandler* handler = whole ? &PesHandlers[header[3]] : nullptr;
    return handler && *handler ? (*handler)(pid.Pid, unit) : 0;
}

}  // namespace vudodu::ts
