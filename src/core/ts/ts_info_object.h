#pragma once
// The transport stream scanner. It reads a recording block by block and, for
// every packet, keeps stream-wide and per-PID statistics (packets, sync
// losses, transport errors, scrambled packets, continuity duplicates and
// gaps, data errors) and the span of the 27 MHz arrival timestamps of
// 192-byte packets. For every PID it reassembles PSI/SI sections or PES
// packets and hands each complete unit to the handler installed for its
// table_id or stream_id. Units that lie inside one packet are handed over in
// place; only units that span packets and that a handler wants are copied,
// within a byte budget shared by all PIDs. A stream_id with a piece handler
// is never collected: its PES packets are handed over piece by piece.
//
// The scanner has no thread of its own: the owner lets its window breathe in
// OnProgress, which is called after every block.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "ts/pid_statistics.h"
#include "ts/psi_handlers.h"
#include "ts/section_result.h"

namespace vudodu::ts {

// A counter of one kind of fault with the number of the first packet
// concerned (0 = none). A count of -1 tells the report to leave the line out.
struct ErrorCounter {
    std::int64_t Count = 0;
    std::uint64_t First = 0;
    bool operator==(const ErrorCounter&) const = default;
};

// How a kind of unit (section or PES packet) is sized; ts_info_object.cpp.
struct UnitFormat;

struct ScanStatistics {
    // Packets processed since ResetStatistics; while a packet is processed,
    // its 1-based number.
    std::uint64_t PacketCount = 0;
    // Wraps of the 30-bit timestamp; -1 = no timestamp seen.
    std::int64_t TimestampWraps = -1;
    std::uint32_t LastTimestamp = 0;
    std::uint32_t FirstTimestamp = 0;
    ErrorCounter SyncErrors;
    ErrorCounter TransportErrors;
    ErrorCounter ScrambledPackets;
    ErrorCounter DuplicatePackets;
    ErrorCounter MissingPackets;
    ErrorCounter DataErrors;
    // Units a handler wanted but that found the shared budget spent, or that
    // a handler could not keep within its own (kDroppedForMemory).
    ErrorCounter DroppedUnits;
};

class TTSInfoObject {
public:
    // Handlers return 0 to accept a unit (a parser's SectionResult goes in as
    // its Code). kDroppedForMemory says the handler's own memory budget was
    // spent and it kept nothing (or not all) of the unit: that counts in
    // DroppedUnits and the PID goes on. Anything else counts as a data error
    // and drops what the PID was assembling.
    static constexpr int kDroppedForMemory = Code(SectionResult::MemoryLimit);
    using SectionHandler = std::function<int(std::span<const std::uint8_t> section)>;
    using PesHandler = std::function<int(std::uint16_t pid, std::span<const std::uint8_t> packet)>;
    // A PES packet as its TS packets arrive: first marks the piece that begins
    // at its start code, last the piece that completes it (a packet without a
    // length is closed by an empty last piece when the next one starts).
    using PesPieceHandler =
        std::function<int(std::uint16_t pid, std::span<const std::uint8_t> piece, bool first, bool last)>;
    // The default handler of private stream 1: it accepts every packet
    // without looking at it, so the scanner neither collects nor hands over
    // packets that have only this handler.
    static int AcceptUnread(std::uint16_t pid, std::span<const std::uint8_t> packet);
    using ProgressHandler =
        std::function<void(TTSInfoObject& scanner, std::uint64_t packetLimit, std::uint64_t packetCount)>;
    // Fills the block from the stream's current position; returns the bytes
    // read, fewer only at the end of the stream or on a read error.
    using ReadBlock = std::function<std::size_t(std::span<std::uint8_t> block)>;

    TTSInfoObject();
    TTSInfoObject(const TTSInfoObject&) = delete;
    TTSInfoObject& operator=(const TTSInfoObject&) = delete;

    ProgressHandler OnProgress;
    // pkSection for PIDs 0, 1 and 2, pkUndecided for all others.
    std::array<PidKind, kPidCount> PidKinds{};
    // 0xBD holds AcceptUnread until the teletext decoder is installed (as
    // the piece handler of 0xBD). The handlers are read when ScanBlocks
    // starts: change them between calls, not from OnProgress.
    std::array<PesHandler, 256> PesHandlers;
    // Takes the place of the PesHandlers entry of its stream_id.
    std::array<PesPieceHandler, 256> PesPieceHandlers;
    // Told the beginning of every PES packet on the PIDs marked in
    // PesStartPids: the payload of the packet that starts it, from the start
    // code on (the PES header, as far as that packet holds it). Whatever the
    // stream_id, and beside any handler of the packet itself.
    using PesStartHandler = std::function<void(std::uint16_t pid, std::span<const std::uint8_t> start)>;
    PesStartHandler OnPesStart;
    std::bitset<kPidCount> PesStartPids;
    // 0x00 PAT check, 0x73 TOT check; 0x02, 0x42 and 0x46 accept everything.
    std::array<SectionHandler, 256> SectionHandlers;
    // When false, no PSI/SI payload is looked at.
    bool SectionProcessing = true;

    ScanStatistics Statistics;

    // The bytes that units collected across packets may hold at once, over
    // all PIDs: a PES packet on each of the 8192 PIDs would otherwise hold
    // 8192 x 64 kB.
    static constexpr std::size_t kCollectBudget = std::size_t{16} << 20;

    void ResetStatistics();
    // Scans from the stream's current position until a short block, an abort
    // or, tested at block ends, the packet limit (0 = none). packetSize is 188
    // or 192; the buffer holds at least one block.
    void ScanBlocks(const ReadBlock& read, std::size_t packetsPerBlock, std::uint64_t packetLimit,
                    std::size_t packetSize, std::span<std::uint8_t> buffer);
    // The scan stops at the end of the current block.
    void RequestAbort() { abort_ = true; }
    bool AbortRequested() const { return abort_; }
    void ReleaseStatistics();

    // The record of a PID seen since ResetStatistics, or null.
    const TPidStatistics* PidStatistics(std::uint16_t pid) const;
    // Every PID seen, in ascending order, with its packet count.
    std::vector<PidCount> PidCounts() const;

    SectionResult PatHandler(std::span<const std::uint8_t> section) { return patVersions_.PatHandler(section); }
    const PatVersionState& PatVersions() const { return patVersions_; }

private:
    // What a scan does with the units of each stream_id and table_id, taken
    // from the handlers when ScanBlocks starts.
    enum PesUse : std::uint8_t { puNone, puWhole, puPieces };
    void ReadHandlers();

    template <bool kTimestamps>
    void ScanPackets(const std::uint8_t* packet, std::size_t count);
    void ScanPacket(const std::uint8_t* packet);
    void CountFaults(std::uint32_t header);
    void ScanTimestamp(const std::uint8_t* prefix);
    TPidStatistics& Record(std::uint16_t pid);
    void Count(ErrorCounter& counter);

    // One state machine reassembles both kinds of unit; they differ in how
    // a unit start is found in a packet and in the header that sizes a unit.
    void StartSections(TPidStatistics& pid, std::span<const std::uint8_t> payload);
    void StartPes(TPidStatistics& pid, std::span<const std::uint8_t> payload);
    template <bool kPes>
    void FeedUnits(TPidStatistics& pid, std::span<const std::uint8_t> bytes);
    void StartBody(TPidStatistics& pid, std::span<const std::uint8_t> header, const UnitFormat& format);
    void CollectUnbounded(TPidStatistics& pid, std::span<const std::uint8_t> bytes);
    void CompleteUnit(TPidStatistics& pid, std::span<const std::uint8_t> unit, bool whole);
    int HandOver(const TPidStatistics& pid, std::span<const std::uint8_t> unit, bool whole);
    bool PassPiece(TPidStatistics& pid, std::span<const std::uint8_t> piece, bool first, bool last);
    bool Reserve(TPidStatistics& pid, std::size_t size);
    void Release(TPidStatistics& pid);
    void Abandon(TPidStatistics& pid);

    std::span<const std::uint8_t> FillHead(TPidStatistics& pid, std::span<const std::uint8_t> bytes,
                                          std::size_t headerSize);
    std::span<const std::uint8_t> FillBody(TPidStatistics& pid, std::span<const std::uint8_t> bytes);

    std::array<std::unique_ptr<TPidStatistics>, kPidCount> pids_;
    std::array<PesUse, 256> pesUse_{};
    std::array<bool, 256> sectionWanted_{};
    PatVersionState patVersions_;
    std::uint32_t previousTimestamp_ = 0;
    int previousPid_ = -1;
    bool previousWasDuplicate_ = false;
    bool abort_ = false;
    std::size_t collected_ = 0;  // the sizes of the units all PIDs collect
};

}  // namespace vudodu::ts
