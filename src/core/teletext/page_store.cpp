/*
 * Keeps the page store as a map from version key (page field << 16 | subcode) to a sorted vector
 * of (order, record) pairs, with records taken from a pool. Stores go through Slot. It first tries
 * the version last stored to under the same high digit of the page field, at the position after
 * its last store. Otherwise it falls back to SlotSearched, which does the map lookup and the
 * insertion. Reads and navigation walk the same map in key order, each under the re-entrant lock,
 * so the composite navigation calls can nest the simpler ones.
 */
#include "teletext/page_store.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

constexpr std::uint16_t kFirstMagazinePacketPage = 0x900;
constexpr unsigned kFirstDesignatedPacket = 26;

// Example: page field 0x023 with subcode 5 gives 0x00230005. The map's order on these keys is the
// key order of the headers.
std::uint32_t VersionKey(std::uint16_t pageField, std::uint16_t subcode) {
    return static_cast<std::uint32_t>(pageField) << 16 | subcode;
}

// Example: 0x00230005 gives page 0x123, subcode 5. A magazine group with field 0x800 gives page
// 0x900.
PageId GroupOf(std::uint32_t versionKey) {
    return {static_cast<std::uint16_t>((versionKey >> 16) + kFirstPage), static_cast<std::uint16_t>(versionKey)};
}

// Example: Y 28 with designation 4 gives 0x1C4. A header's order is 0, the smallest, so a header
// sits first in its version.
std::uint16_t Order(unsigned packet, unsigned designation) {
    return static_cast<std::uint16_t>(packet << 4 | designation);
}

// Low byte first.
void PutWord(std::array<std::uint8_t, 40>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

PacketKey PacketKey::For(PageId page, unsigned packet, unsigned designation) {
    // An M/29 key takes page + 0x700 as its field, any other page - 0x100. Both are cut to 16
    // bits.
    const int field = packet == kMagazinePacket ? page.Page + kMagazinePacketOffset : page.Page - kFirstPage;
    return {static_cast<std::uint16_t>(field), page.Subcode, static_cast<std::uint8_t>(packet),
            static_cast<std::uint8_t>(designation)};
}

PageId PacketKey::Group() const { return GroupOf(VersionKey(PageField, Subcode)); }

std::unique_lock<ReentrantLock> PageStore::Lock() const { return std::unique_lock(mutex_); }

void PageStore::ClearStore() {
    const auto lock = Lock();
    // recent_ points into versions_, so it is emptied together with it; otherwise the fast path
    // would follow pointers to erased versions.
    recent_.fill({});
    versions_.clear();
    pool_.Clear();
    entryCount_ = 0;
    droppedPackets_ = 0;
}

inline std::size_t PageStore::PageVersion::Position(std::uint16_t order) const {
    // Tries the slot after the last store, then the header slot, before a binary search. When Last
    // is the final index, next equals the size and the first test is skipped.
    const std::size_t next = Last + 1;
    if (next < Packets.size() && Packets[next].Order == order) return next;
    if (!Packets.empty() && Packets.front().Order == order) return 0;
    const auto at = std::lower_bound(Packets.begin(), Packets.end(), order,
                                     [](const StoredPacket& p, std::uint16_t o) { return p.Order < o; });
    return static_cast<std::size_t>(at - Packets.begin());
}

inline PageStore::PageVersion& PageStore::VersionFor(std::uint32_t versionKey, bool& created) {
    // The index is bits 24..27, the high hex digit of the page field. Field 0x123 uses slot 1, and
    // magazine field 0x856 uses slot 8.
    RecentVersion& recent = recent_[versionKey >> 24 & 0x0F];
    created = false;
    if (recent.Key == versionKey) [[likely]]
        return *recent.Version;
    const auto [it, inserted] = versions_.try_emplace(versionKey);
    created = inserted;
    // The cached pointer stays valid because std::map nodes don't move on insert. ForgetVersion
    // erases only a version just cached in its slot, and it resets that slot.
    recent = {versionKey, &it->second};
    return it->second;
}

// Rows of a page arrive in order, one after the other: most stores go to
// the version stored to last in the magazine, and there to the record
// after the one stored last.
inline PacketRecord* PageStore::Slot(const PacketKey& key, PageVersion** versionOut) {
    const std::uint32_t versionKey = VersionKey(key.PageField, key.Subcode);
    const std::uint16_t order = Order(key.Packet, key.Designation);
    const RecentVersion& recent = recent_[versionKey >> 24 & 0x0F];
    // A miss here only costs the fallback. Last moves only on an exact match.
    if (recent.Key == versionKey) [[likely]] {
        PageVersion& version = *recent.Version;
        const std::size_t index = version.Position(order);
        if (index < version.Packets.size() && version.Packets[index].Order == order) [[likely]] {
            if (versionOut) *versionOut = &version;
            version.Last = index;
            return version.Packets[index].Record;
        }
    }
    return SlotSearched(versionKey, order, versionOut);
}

PacketRecord* PageStore::SlotSearched(std::uint32_t versionKey, std::uint16_t order, PageVersion** versionOut) {
    bool created = false;
    PageVersion& version = VersionFor(versionKey, created);
    if (versionOut) *versionOut = &version;
    std::vector<StoredPacket>& packets = version.Packets;
    const std::size_t index = version.Position(order);
    // Last is set to the insertion point as well, which after the insert is the new record's
    // index.
    version.Last = index;
    if (index < packets.size() && packets[index].Order == order) return packets[index].Record;
    // When the store is full, a version created by this call is erased again, so it doesn't stay
    // behind as an empty entry that navigation would return.
    if (entryCount_ >= kMaxEntries) {
        droppedPackets_.fetch_add(1, std::memory_order_relaxed);
        if (created) ForgetVersion(versionKey);
        return nullptr;
    }

    // Out of memory leaves the store as it was.
    try {
        // Reserving before taking a record means the insert below needs no allocation, so a record
        // taken from the pool isn't left out of the vector.
        packets.reserve(packets.size() + 1);
        PacketRecord* record = pool_.Allocate();
        packets.insert(packets.begin() + static_cast<std::ptrdiff_t>(index), StoredPacket{order, record});
        ++entryCount_;
        return record;
    } catch (...) {
        if (created) ForgetVersion(versionKey);
        throw;
    }
}

void PageStore::ForgetVersion(std::uint32_t versionKey) {
    recent_[versionKey >> 24 & 0x0F] = {};
    versions_.erase(versionKey);
}

void PageStore::StoreHeader(PageId page, ControlWord control, TeletextField field) {
    const auto lock = Lock();
    PageVersion* version = nullptr;
    PacketRecord* record = Slot(PacketKey::Header(page), &version);
    // A full store drops the header here; the drop was counted in SlotSearched.
    if (!record) return;
    std::memcpy(record->Bytes.data(), DataBlock(field).data(), kDataBlockSize);
    PutWord(record->Bytes, 0, page.Page);
    PutWord(record->Bytes, 2, page.Subcode);
    PutWord(record->Bytes, 4, control.Bits);
    if (!control.ErasePage()) return;

    // The header's order is 0, so it sits at index 0. Everything after it in this version goes
    // back to the pool. The page's M/29 group is a different version and stays.
    std::vector<StoredPacket>& packets = version->Packets;
    for (std::size_t i = 1; i < packets.size(); ++i) pool_.Release(packets[i].Record);
    entryCount_ -= packets.size() - 1;
    packets.resize(1);
}

void PageStore::StorePacket(PageId page, unsigned packet, TeletextField field) {
    const auto block = DataBlock(field);
    // Decoded before the lock is taken, as it needs no store state.
    const unsigned designation = packet >= kFirstDesignatedPacket ? HammingNibble(block[0]) : 0;
    const auto lock = Lock();
    PacketRecord* record = Slot(PacketKey::For(page, packet, designation));
    if (record) std::memcpy(record->Bytes.data(), block.data(), block.size());
}

std::size_t PageStore::EntryCount() const {
    const auto lock = Lock();
    return entryCount_;
}

const PacketRecord* PageStore::Find(const PacketKey& key) const {
    const auto lock = Lock();
    // Goes straight to the map, without the recent cache and without moving Last.
    const auto version = versions_.find(VersionKey(key.PageField, key.Subcode));
    if (version == versions_.end()) return nullptr;
    const auto& packets = version->second.Packets;
    const std::uint16_t order = Order(key.Packet, key.Designation);
    const std::size_t index = version->second.Position(order);
    return index < packets.size() && packets[index].Order == order ? packets[index].Record : nullptr;
}

void PageStore::ForEachPacket(const PacketKey& from, const PacketKey& to, const Visitor& visit) const {
    VisitPackets(from, to, Direction::Forward, [&visit](const PacketKey& key, const PacketRecord& record) {
        visit(key, record);
        return true;
    });
}

bool PageStore::VisitPackets(const PacketKey& from, const PacketKey& to, Direction direction,
                             const StoppableVisitor& visit) const {
    // An empty or reversed range visits nothing and counts as complete.
    if (!(from < to)) return true;
    const auto lock = Lock();
    const auto visitVersion = [&](Versions::const_iterator it) {
        const auto& packets = it->second.Packets;
        for (std::size_t i = 0; i < packets.size(); ++i) {
            const StoredPacket& p = packets[direction == Direction::Forward ? i : packets.size() - 1 - i];
            // The key is rebuilt from the version key and Order. Example: 0x1C4 gives Y 28,
            // designation 4.
            const PacketKey key{static_cast<std::uint16_t>(it->first >> 16), static_cast<std::uint16_t>(it->first),
                                static_cast<std::uint8_t>(p.Order >> 4), static_cast<std::uint8_t>(p.Order & 0x0F)};
            // The first and last versions may lie partly outside the range, hence the check per
            // packet.
            if (key >= from && key < to && !visit(key, *p.Record)) return false;
        }
        return true;
    };
    const auto first = versions_.lower_bound(VersionKey(from.PageField, from.Subcode));
    // upper_bound on to's version includes that version itself. Its packets at or beyond to are
    // filtered out in visitVersion.
    const auto last = versions_.upper_bound(VersionKey(to.PageField, to.Subcode));
    if (direction == Direction::Forward) {
        for (auto it = first; it != last; ++it)
            if (!visitVersion(it)) return false;
    } else {
        // Backward starts at the version before last and ends with first.
        for (auto it = last; it != first;)
            if (!visitVersion(--it)) return false;
    }
    return true;
}

void PageStore::ForEachPacketOf(PageId page, const Visitor& visit) const {
    const PacketKey header = PacketKey::Header(page);
    // The end key (Y 0xFF, designation 0xFF) lies beyond the keys of packets 1..31 and their
    // designations, so the whole version is visited.
    ForEachPacket(header, PacketKey{header.PageField, header.Subcode, 0xFF, 0xFF}, visit);
}

void PageStore::ForEachHeader(const Visitor& visit) const {
    const auto lock = Lock();
    for (const auto& [versionKey, version] : versions_) {
        // Versions holding only rows, and magazine groups, whose packets all have Y 29, have no
        // order-0 record and are skipped.
        if (!version.HasHeader()) continue;
        const PacketKey key{static_cast<std::uint16_t>(versionKey >> 16), static_cast<std::uint16_t>(versionKey), 0, 0};
        visit(key, *version.Packets.front().Record);
    }
}

// Page versions before page 0x100 (reachable only through arithmetic on page
// numbers) sort before every stored one.
PageStore::Versions::const_iterator PageStore::LowerBound(PageId page) const {
    // Lower pages have no key, so begin() is their place. UpperBound does the same, as nothing
    // sorts at or before them.
    if (page.Page < kFirstPage) return versions_.begin();
    return versions_.lower_bound(VersionKey(static_cast<std::uint16_t>(page.Page - kFirstPage), page.Subcode));
}

PageStore::Versions::const_iterator PageStore::UpperBound(PageId page) const {
    if (page.Page < kFirstPage) return versions_.begin();
    return versions_.upper_bound(VersionKey(static_cast<std::uint16_t>(page.Page - kFirstPage), page.Subcode));
}

std::optional<PageId> PageStore::Forward(Versions::const_iterator it) const {
    if (it == versions_.end()) return std::nullopt;
    const PageId found = GroupOf(it->first);
    // Magazine groups sort after every page, so reaching one means no page version follows.
    if (found.Page >= kFirstMagazinePacketPage) return std::nullopt;
    return found;
}

std::optional<PageId> PageStore::Before(Versions::const_iterator it) const {
    // The version is returned whether or not it holds a header, as in Forward.
    if (it == versions_.begin()) return std::nullopt;
    return GroupOf(std::prev(it)->first);
}

std::optional<PageId> PageStore::OnPage(std::optional<PageId> found, std::uint16_t page) const {
    if (found && found->Page == page) return found;
    return std::nullopt;
}

std::optional<PageId> PageStore::FirstEntry() const {
    const auto lock = Lock();
    if (versions_.empty()) return std::nullopt;
    return GroupOf(versions_.begin()->first);
}

// The last version below the magazine groups, since (0x8FF, 0xFFFF) is the largest page key.
std::optional<PageId> PageStore::LastEntry() const { return EntryAtOrBefore({0x8FF, 0xFFFF}); }

std::optional<PageId> PageStore::EntryBefore(PageId page) const {
    const auto lock = Lock();
    return Before(LowerBound(page));
}

std::optional<PageId> PageStore::EntryAfter(PageId page) const {
    const auto lock = Lock();
    return Forward(UpperBound(page));
}

std::optional<PageId> PageStore::EntryAtOrBefore(PageId page) const {
    const auto lock = Lock();
    const auto it = LowerBound(page);
    // The exact version counts only when its header is stored. Otherwise, and for pages below
    // 0x100 where LowerBound gives begin(), the version before it is returned.
    if (it != versions_.end() && page.Page >= kFirstPage && GroupOf(it->first) == page && it->second.HasHeader())
        return page;
    return Before(it);
}

std::optional<PageId> PageStore::EntryAtOrAfter(PageId page) const {
    const auto lock = Lock();
    return Forward(LowerBound(page));
}

std::optional<PageId> PageStore::FirstSubcode(std::uint16_t page) const {
    // Example: for page 0x123, the first version at or after (0x123, 0), dropped if it belongs to
    // another page.
    return OnPage(EntryAtOrAfter({page, 0}), page);
}

std::optional<PageId> PageStore::LastSubcode(std::uint16_t page) const {
    return OnPage(EntryAtOrBefore({page, 0xFFFF}), page);
}

std::optional<PageId> PageStore::PreviousSubcode(PageId page) const { return OnPage(EntryBefore(page), page.Page); }

std::optional<PageId> PageStore::NextSubcode(PageId page) const { return OnPage(EntryAfter(page), page.Page); }

std::optional<PageId> PageStore::LastMagazineStart() const {
    // The lock is held across both lookups so they see one state. Example: a last entry of 0x4A7
    // gives the first version at or after (0x400, 0).
    const auto lock = Lock();
    const auto last = LastEntry();
    if (!last) return std::nullopt;
    return EntryAtOrAfter({static_cast<std::uint16_t>(last->Page & 0xFF00), 0});
}

std::optional<PageId> PageStore::PreviousMagazineStart(std::uint16_t page) const {
    const auto lock = Lock();
    // Example: for page 0x312 this looks before (0x300, 0). If it finds 0x2F0, the first version
    // at or after (0x200, 0) is returned.
    const auto before = EntryBefore({static_cast<std::uint16_t>(page & 0xFF00), 0});
    if (!before) return std::nullopt;
    return EntryAtOrAfter({static_cast<std::uint16_t>(before->Page & 0xFF00), 0});
}

std::optional<PageId> PageStore::MagazineStartOrPrevious(std::uint16_t page) const {
    const auto lock = Lock();
    const auto start = EntryAtOrAfter({static_cast<std::uint16_t>(page & 0xFF00), 0});
    // If no version is found, or the one found is at or past page, the previous magazine's start
    // is taken. Page 0x305 with 0x300 stored gives 0x300, while page 0x300 gives the start before
    // it.
    if (!start || start->Page >= page) return PreviousMagazineStart(page);
    return start;
}

std::optional<PageId> PageStore::NextMagazineStart(std::uint16_t page) const {
    // Example: page 0x312 steps past (0x3FF, 0xFFFF), giving the next stored version from 0x400
    // on. Forward drops magazine groups.
    return EntryAfter({static_cast<std::uint16_t>(page | 0xFF), 0xFFFF});
}

}  // namespace vudodu::teletext
