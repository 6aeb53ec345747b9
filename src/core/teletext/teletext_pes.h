#pragma once
// The entry of the teletext decoder: the PES packets of stream_id 0xBD
// (EN 300 472), whole or piece by piece as the scanner meets them. The
// packets' data units carry EN 300 706 packets, which go, with their decoded
// address and header, into the page assembly and from there into the page
// store.
//
// Only one teletext PID is decoded at a time (pid_selection.h): when the
// user chooses another during a scan, the rest of the old PID's packets is
// dropped, and with the first packet of the new one the store is emptied and
// the page assembly starts afresh, so that the store never holds the pages
// of two PIDs. Units are decoded only while teletext decoding is on, for the
// row monitor or for the viewer; packet 8/30 is read only for the viewer.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>

#include "teletext/page_assembly.h"
#include "teletext/page_listeners.h"
#include "teletext/page_store.h"
#include "teletext/pes_units.h"
#include "teletext/pid_selection.h"
#include "teletext/service_data.h"

namespace vudodu::teletext {

// The scanner's code for a PES handler: 0 accepts.
constexpr int Code(PesResult result) { return static_cast<int>(result); }

struct TeletextSwitches {
    bool RowMonitor = false;  // rows are shown as they arrive
    bool Viewer = false;      // the viewer decodes (and reads packet 8/30)
    bool Decoding() const { return RowMonitor || Viewer; }
};

class TeletextDecoder {
public:
    // Turns the 20 status characters of packet 8/30 into text with the
    // primary G0 set of the magazine's page context. Until the viewer sets
    // one, the default set (DefaultStatusDisplaySet) is used.
    using StatusTextDecoder = std::function<std::u16string(unsigned magazine, std::span<const std::uint8_t> codes)>;

    explicit TeletextDecoder(PageStore& store);
    TeletextDecoder(const TeletextDecoder&) = delete;
    TeletextDecoder& operator=(const TeletextDecoder&) = delete;

    // pes: one complete PES packet from its start code 00 00 01 BD on.
    // Returns Processed, or DataUnitsBeyondPes when a data unit did not fit
    // the packet (the units before it are processed), or MemoryLimit when
    // the page store was full and packets of it were not kept.
    PesResult HandleTeletextPes(int pid, std::span<const std::uint8_t> pes);
    // The same, a piece at a time: first marks the piece that begins at the
    // start code, last the one that ends the packet. Each PID keeps only its
    // packet's header and the data unit in progress.
    PesResult FeedTeletextPes(int pid, std::span<const std::uint8_t> piece, bool first, bool last);
    // Told the header (start code through the optional fields) of every
    // packet of the decoded PID before its data units are decoded.
    using PacketListener = std::function<void(std::span<const std::uint8_t> header)>;
    void SetPacketListener(PacketListener listener) { packetListener_ = std::move(listener); }

    // The start of a scan: PID selection, magazine slots and serial magazine
    // reset, store emptied. Initial page and status text survive.
    void StartScan();
    // Another recording: nothing of the previous one is kept. As at the start
    // of a scan, and the initial page and status text are forgotten and the
    // PID is chosen automatically again. Not while a scan runs.
    void StartRecording();

    // The page store's lock is taken at the first unit a call decodes and
    // let go of when the call returns. A scan asks instead to keep it for
    // the length of the scanner's block (a lock for every packet would cost
    // as much as reading the packet) and lets go at each block's end with
    // EndOfBlock; the viewer then waits at most one block.
    void KeepStoreLockedPerBlock(bool on);
    void EndOfBlock();

    void SetSwitches(TeletextSwitches switches);
    TeletextSwitches Switches() const { return switches_; }
    // The listeners of the pages and rows as they arrive (the viewer, the row
    // monitor); added and removed between scans.
    void AddListener(PageListener* listener) { listeners_.Add(listener); }
    void RemoveListener(PageListener* listener) { listeners_.Remove(listener); }
    void SetStatusTextDecoder(StatusTextDecoder decoder) { statusTextDecoder_ = std::move(decoder); }

    TeletextPidSelection& Pids() { return pids_; }
    const TeletextPidSelection& Pids() const { return pids_; }
    const PageAssembler& Assembler() const { return assembler_; }
    PageStore& Store() const { return store_; }

    // From packet 8/30: page 0x100/0 until one has been received.
    // Read under the store's lock, which the scan holds while it decodes, so
    // the window can ask during a scan.
    PageId InitialPage() const {
        const auto lock = store_.Lock();
        return initialPage_;
    }
    const std::u16string& StatusText() const { return statusText_; }

private:
    PesUnitReader& ReaderOf(int pid);
    PesResult Feed(PesUnitReader& reader, int pid, std::span<const std::uint8_t> piece, bool last);
    bool AcceptPacket(int pid, std::span<const std::uint8_t> header);
    bool KeepsUnitsOf(int pid) const;
    // Holds the store's lock and notes the store's drops before the first
    // unit of a call.
    void HoldStore(std::size_t& droppedBefore);
    void DecodeUnit(std::span<const std::uint8_t> unit);
    void DecodeField(TeletextField field);
    void ReadServiceData(TeletextField field);

    PageStore& store_;
    PageListeners listeners_;
    PageAssembler assembler_;
    TeletextPidSelection pids_;
    TeletextSwitches switches_;
    StatusTextDecoder statusTextDecoder_;
    PacketListener packetListener_;
    std::unique_lock<ReentrantLock> storeLock_;
    bool lockPerBlock_ = false;
    std::unordered_map<int, PesUnitReader> readers_;
    int decodedPid_ = TeletextPidSelection::kNone;  // whose pages the store holds
    // The reader of the PID fed last: pieces of one PID mostly follow each other.
    int lastPid_ = -1;
    PesUnitReader* lastReader_ = nullptr;
    PageId initialPage_{0x100, 0};
    std::u16string statusText_;
};

}  // namespace vudodu::teletext
