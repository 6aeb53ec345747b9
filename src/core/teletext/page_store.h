#pragma once
// The teletext page store: every packet received during one scan, one record
// per key, a later copy of a key replacing the earlier one.
//
// Keys order the packets by (page field, subcode, packet number Y,
// designation code). The page field of a page's packets is page - 0x100
// (0x000..0x7FF); magazine packets M/29 are filed under the page open in
// their magazine + 0x700 (0x800..0xFFF), so they sort after every page and
// group by magazine. A page version is one (page, subcode); its header
// (Y = 0, designation 0) is the first key of its group.
//
// The store keeps at most kMaxEntries packets, about ten times what the
// largest real services send: a stream that keeps opening new page versions
// cannot make it grow beyond that. Packets of new keys beyond it are dropped
// and counted; packets of stored keys still replace their copies.
//
// Every operation takes the store's re-entrant lock for its whole duration;
// a reader that needs several calls to see one state holds Lock() around
// them. The store is filled by the page assembly (page_assembly.h).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "teletext/packet_address.h"
#include "teletext/page_numbers.h"
#include "teletext/record_pool.h"
#include "teletext/reentrant_lock.h"

namespace vudodu::teletext {

inline constexpr unsigned kMagazinePacket = 29;
// Pages below it have no key of their own: they sort before every stored page.
inline constexpr std::uint16_t kFirstPage = 0x100;
inline constexpr std::uint16_t kMagazinePacketOffset = 0x700;

struct PacketKey {
    std::uint16_t PageField = 0;
    std::uint16_t Subcode = 0;
    std::uint8_t Packet = 0;       // Y
    std::uint8_t Designation = 0;  // for Y >= 26, else 0
    auto operator<=>(const PacketKey&) const = default;

    // The key of packet Y of a page version (M/29 under the page's magazine group).
    static PacketKey For(PageId page, unsigned packet, unsigned designation = 0);
    static PacketKey Header(PageId page) { return For(page, 0); }
    // The page and subcode of the key's group: page field + 0x100, so that
    // magazine packets give pages 0x900 and above.
    PageId Group() const;
};

class PageStore {
public:
    static constexpr std::size_t kMaxEntries = std::size_t{1} << 18;

    PageStore() = default;
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    // Holds the lock while the returned object lives (re-entrant).
    [[nodiscard]] std::unique_lock<ReentrantLock> Lock() const;

    // Removes every entry and returns all memory.
    void ClearStore();

    // Stores a page header under (page, subcode, 0, 0): the data block of
    // field with bytes 0..5 replaced by page, subcode and control word. With
    // C4 (erase page) every other packet of this page version is removed.
    void StoreHeader(PageId page, ControlWord control, TeletextField field);
    // Stores packet Y (1..31) of a page version; the designation code is read
    // from data byte 0 for Y >= 26.
    void StorePacket(PageId page, unsigned packet, TeletextField field);

    // The number of stored packets.
    std::size_t EntryCount() const;
    // Packets not stored since the store was last emptied, as it was full.
    // Read without the lock: the scan asks after every piece.
    std::size_t DroppedPackets() const { return droppedPackets_.load(std::memory_order_relaxed); }

    const PacketRecord* Find(const PacketKey& key) const;
    const PacketRecord* FindHeader(PageId page) const { return Find(PacketKey::Header(page)); }

    using Visitor = std::function<void(const PacketKey&, const PacketRecord&)>;
    // Every stored packet with from <= key < to, in key order.
    void ForEachPacket(const PacketKey& from, const PacketKey& to, const Visitor& visit) const;
    // The same in key order or in reverse, until visit returns false.
    // Returns whether every packet of the range was visited.
    enum class Direction { Forward, Backward };
    using StoppableVisitor = std::function<bool(const PacketKey&, const PacketRecord&)>;
    bool VisitPackets(const PacketKey& from, const PacketKey& to, Direction direction, const StoppableVisitor& visit) const;
    // The packets of one page version, header first.
    void ForEachPacketOf(PageId page, const Visitor& visit) const;
    // Every page header, in key order (the subtitle and newsflash lists).
    void ForEachHeader(const Visitor& visit) const;

    // Navigation over page versions in key order. A page is a (page,
    // subcode) version here: stepping with the subcode kept moves through
    // subpages, stepping from subcode 0 or 0xFFFF skips them. Pages 0x900 and
    // above are the groups of magazine packets, which the forward steps never
    // return.
    std::optional<PageId> FirstEntry() const;
    std::optional<PageId> LastEntry() const;
    std::optional<PageId> EntryBefore(PageId page) const;
    std::optional<PageId> EntryAfter(PageId page) const;
    std::optional<PageId> EntryAtOrBefore(PageId page) const;
    std::optional<PageId> EntryAtOrAfter(PageId page) const;
    std::optional<PageId> FirstSubcode(std::uint16_t page) const;
    std::optional<PageId> LastSubcode(std::uint16_t page) const;
    std::optional<PageId> PreviousSubcode(PageId page) const;
    std::optional<PageId> NextSubcode(PageId page) const;
    std::optional<PageId> LastMagazineStart() const;
    std::optional<PageId> PreviousMagazineStart(std::uint16_t page) const;
    std::optional<PageId> MagazineStartOrPrevious(std::uint16_t page) const;
    std::optional<PageId> NextMagazineStart(std::uint16_t page) const;
    static PageId DefaultPage() { return {0x100, 0}; }

private:
    struct StoredPacket {
        std::uint16_t Order;  // Y << 4 | designation
        PacketRecord* Record;
    };
    // The packets of one page version (or of one magazine-packet group), sorted.
    struct PageVersion {
        std::vector<StoredPacket> Packets;
        // Where the last store went: the rows of a transmission come in
        // order, so the next one is usually just behind it.
        std::size_t Last = 0;
        bool HasHeader() const { return !Packets.empty() && Packets.front().Order == 0; }
        // The index of order, or where it belongs.
        std::size_t Position(std::uint16_t order) const;
    };
    // (page field << 16 | subcode) -> its packets.
    using Versions = std::map<std::uint32_t, PageVersion>;
    // The version last stored to under each high digit of the page field
    // (one per magazine, and per magazine group of M/29): rows of a page
    // arrive one after the other, so most stores skip the map lookup.
    struct RecentVersion {
        std::uint32_t Key = 0xFFFFFFFF;
        PageVersion* Version = nullptr;
    };

    PageVersion& VersionFor(std::uint32_t versionKey, bool& created);
    // The record of key, a new one if need be; nullptr when the store is full.
    PacketRecord* Slot(const PacketKey& key, PageVersion** version = nullptr);
    // The same for a key that is not the next one of the version stored to last.
    PacketRecord* SlotSearched(std::uint32_t versionKey, std::uint16_t order, PageVersion** version);
    void ForgetVersion(std::uint32_t versionKey);
    Versions::const_iterator LowerBound(PageId page) const;
    Versions::const_iterator UpperBound(PageId page) const;
    std::optional<PageId> Forward(Versions::const_iterator it) const;
    std::optional<PageId> Before(Versions::const_iterator it) const;
    std::optional<PageId> OnPage(std::optional<PageId> found, std::uint16_t page) const;

    mutable ReentrantLock mutex_;
    Versions versions_;
    std::array<RecentVersion, 16> recent_{};
    RecordPool pool_;
    std::size_t entryCount_ = 0;
    std::atomic<std::size_t> droppedPackets_{0};
};

}  // namespace vudodu::teletext
