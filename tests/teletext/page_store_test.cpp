/*
 * Tests PageStore, which files each received packet as a PacketRecord under a PacketKey in key
 * order. A key orders by page version, then packet number, then designation code. A header record
 * holds the decoded page, subcode and control word ahead of the bytes. A header with the erase bit
 * drops the rows of that one version. Packet 29 is keyed after every page, and the navigation
 * queries step over it. Records come from a RecordPool and are reused once freed. The store holds
 * at most kMaxEntries records and counts the packets it drops.
 */
#include "teletext/page_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample_teletext.h"
#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

using samplegen::HeaderField;
using samplegen::RowField;
using samplegen::TripletField;

constexpr ControlWord kPlain{};
constexpr ControlWord kErase{ControlWord::kErasePage};

// The text of a stored row, parity dropped.
std::string RowText(const PacketRecord& record) {
    std::string text;
    // CharacterCode drops the parity bit of each byte. Trailing padding is cut off, so "Zeile 1"
    // compares without its blanks.
    for (std::uint8_t byte : record.Bytes) text += static_cast<char>(CharacterCode(byte));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

class PageStoreTest : public ::testing::Test {
protected:
    void Header(PageId page, ControlWord control = kPlain) {
        // The header text is always "Kopf", and the control bits go both into the call and into
        // the encoded field.
        store.StoreHeader(page, control, HeaderField(page.Page, page.Subcode, control.Bits, "Kopf"));
    }
    void Row(PageId page, unsigned row, const std::string& text) {
        // The magazine is the page's top digit: 0x1A5 >> 8 = 1.
        store.StorePacket(page, row, RowField(page.Page >> 8, row, text));
    }
    // Stores a header and rows 1 to rows, so a page with 3 rows adds 4 entries.
    void Page(PageId page, unsigned rows) {
        Header(page);
        for (unsigned row = 1; row <= rows; ++row) Row(page, row, "Zeile " + std::to_string(row));
    }
    std::string StoredRow(PageId page, unsigned row) const {
        const PacketRecord* record = store.Find(PacketKey::For(page, row));
        // Returns "(none)" when no record exists, so a missing row can be told apart from an empty
        // one.
        return record ? RowText(*record) : "(none)";
    }

    PageStore store;
};

TEST_F(PageStoreTest, HeaderRecordHoldsTheDecodedNumbersThenTheBytesAsReceived) {
    const auto field = HeaderField(0x1A5, 0x0203, 0x0086, "Kopfzeile");
    store.StoreHeader({0x1A5, 0x0203}, ControlWord{0x0086}, field);
    const PacketRecord* header = store.FindHeader({0x1A5, 0x0203});
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->HeaderPage(), 0x1A5);
    EXPECT_EQ(header->HeaderSubcode(), 0x0203);
    EXPECT_EQ(header->HeaderControl(), 0x0086);
    // The record starts with six bytes of decoded numbers. After them come the field bytes from
    // offset 10 on, unchanged.
    EXPECT_EQ(std::vector(header->Bytes.begin() + 6, header->Bytes.end()), std::vector(field.begin() + 10, field.end()));
    // Page 0x1A5 is stored as 0xA5 then 0x01.
    EXPECT_EQ(header->Bytes[0], 0xA5);  // little-endian words
    EXPECT_EQ(header->Bytes[1], 0x01);
}

TEST_F(PageStoreTest, ARowReceivedAgainReplacesTheEarlierCopy) {
    Page({0x100, 0}, 3);
    // Three rows plus the header give 4 entries.
    ASSERT_EQ(store.EntryCount(), 4u);
    Row({0x100, 0}, 2, "neu");
    // Storing row 2 again replaces it in place, so the count stays at 4.
    EXPECT_EQ(store.EntryCount(), 4u);
    EXPECT_EQ(StoredRow({0x100, 0}, 2), "neu");
    EXPECT_EQ(StoredRow({0x100, 0}, 1), "Zeile 1");
}

TEST_F(PageStoreTest, EraseBitLeavesOnlyTheHeaderOfExactlyThatVersion) {
    Page({0x100, 1}, 23);
    Page({0x100, 2}, 5);
    Page({0x101, 0}, 5);
    store.StorePacket({0x100, 1}, 29, TripletField(1, 29, 0, {}));
    const std::size_t before = store.EntryCount();

    Header({0x100, 1});  // without C4 the rows of the earlier transmission stay
    EXPECT_EQ(store.EntryCount(), before);
    EXPECT_EQ(StoredRow({0x100, 1}, 23), "Zeile 23");

    Header({0x100, 1}, kErase);
    // Version 100/1 had 23 rows. Only those are removed, and its header stays, with the new
    // control word.
    EXPECT_EQ(store.EntryCount(), before - 23);
    EXPECT_NE(store.FindHeader({0x100, 1}), nullptr);
    EXPECT_EQ(StoredRow({0x100, 1}, 1), "(none)");
    EXPECT_EQ(StoredRow({0x100, 2}, 5), "Zeile 5");
    EXPECT_EQ(StoredRow({0x101, 0}, 5), "Zeile 5");
    EXPECT_NE(store.Find(PacketKey::For({0x100, 1}, 29)), nullptr);  // magazine packets are filed elsewhere

    Row({0x100, 1}, 4, "wieder");
    // Rows are stored again after the erase.
    EXPECT_EQ(StoredRow({0x100, 1}, 4), "wieder");
}

TEST_F(PageStoreTest, DesignatedPacketsAreKeyedByTheirDesignationCode) {
    Header({0x200, 0});
    store.StorePacket({0x200, 0}, 26, TripletField(2, 26, 0, {}));
    store.StorePacket({0x200, 0}, 26, TripletField(2, 26, 1, {}));
    store.StorePacket({0x200, 0}, 28, TripletField(2, 28, 4, {}));
    // Storing packet 26 with designation 1 a second time replaces the first copy. That leaves the
    // header plus three keys.
    store.StorePacket({0x200, 0}, 26, TripletField(2, 26, 1, {}));
    EXPECT_EQ(store.EntryCount(), 4u);
    std::vector<PacketKey> keys;
    store.ForEachPacketOf({0x200, 0}, [&](const PacketKey& key, const PacketRecord&) { keys.push_back(key); });
    const std::vector<PacketKey> expected = {
        {0x100, 0, 0, 0}, {0x100, 0, 26, 0}, {0x100, 0, 26, 1}, {0x100, 0, 28, 4}};
    // The header comes first, then packets in number order, and within a number in designation
    // order.
    EXPECT_EQ(keys, expected);
}

TEST_F(PageStoreTest, MagazinePacketsSortAfterEveryPage) {
    Page({0x1AB, 0}, 1);
    store.StorePacket({0x1AB, 0}, 29, TripletField(1, 29, 0, {}));
    Page({0x8FF, 0}, 1);
    const PacketKey key = PacketKey::For({0x1AB, 0}, 29);
    EXPECT_EQ(key.PageField, 0x8AB);
    // The key of packet 29 compares greater than the highest possible key of a page version: page
    // 0x8FF, subcode 0x3F7F, packet 31.
    EXPECT_GT(key, PacketKey::For({0x8FF, 0x3F7F}, 31));

    std::vector<PacketKey> keys;
    // A range over every key visits the header and row of both pages, then the magazine packet,
    // last: five records in all.
    store.ForEachPacket({}, {0xFFFF, 0xFFFF, 0xFF, 0xFF}, [&](const PacketKey& k, const PacketRecord&) { keys.push_back(k); });
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys.back(), key);

    // Navigation never steps into them.
    EXPECT_EQ(store.EntryAfter({0x8FF, 0}), std::nullopt);
    EXPECT_EQ(store.LastEntry(), (PageId{0x8FF, 0}));
    EXPECT_EQ(store.NextMagazineStart(0x800), std::nullopt);
}

// A store of page versions in several magazines, for the navigation queries.
class NavigationTest : public PageStoreTest {
protected:
    // Pages in magazines 1, 3 and 8. Page 101 has subcodes 1 to 3 only, and each version holds a
    // header and two rows. Packet 29 of magazine 8 checks that the queries skip magazine packets.
    void SetUp() override {
        for (PageId page : {PageId{0x100, 0}, PageId{0x101, 1}, PageId{0x101, 2}, PageId{0x101, 3}, PageId{0x1A5, 0},
                            PageId{0x300, 0}, PageId{0x3F0, 0}, PageId{0x888, 0}})
            Page(page, 2);
        store.StorePacket({0x888, 0}, 29, TripletField(8, 29, 0, {}));
    }
};

TEST_F(NavigationTest, SteppingThroughPagesAndSubpages) {
    using Q = std::optional<PageId>;
    struct Case {
        const char* What;
        Q Result, Expected;
    };
    // Worked cases: EntryAfter({0x101, 0xFFFF}) passes the remaining subpages of 101 and lands on
    // 1A5. EntryBefore({0x101, 0}) finds no lower subcode of 101 and falls back to 100.
    // MagazineStartOrPrevious(0x300) is already at a start, so it goes back to the start of
    // magazine 1, 0x100.
    const Case cases[] = {
        {"FirstEntry", store.FirstEntry(), PageId{0x100, 0}},
        {"LastEntry", store.LastEntry(), PageId{0x888, 0}},
        {"EntryBefore first", store.EntryBefore({0x100, 0}), std::nullopt},
        {"EntryBefore keeps subcode", store.EntryBefore({0x101, 3}), PageId{0x101, 2}},
        {"EntryBefore subcode 0", store.EntryBefore({0x101, 0}), PageId{0x100, 0}},
        {"EntryAfter skips subpages", store.EntryAfter({0x101, 0xFFFF}), PageId{0x1A5, 0}},
        {"EntryAfter next subpage", store.EntryAfter({0x101, 1}), PageId{0x101, 2}},
        {"EntryAfter absent page", store.EntryAfter({0x200, 0}), PageId{0x300, 0}},
        {"EntryAfter last page", store.EntryAfter({0x888, 0}), std::nullopt},
        {"EntryAtOrBefore present", store.EntryAtOrBefore({0x1A5, 0}), PageId{0x1A5, 0}},
        {"EntryAtOrBefore absent", store.EntryAtOrBefore({0x2FF, 0}), PageId{0x1A5, 0}},
        {"EntryAtOrBefore below all", store.EntryAtOrBefore({0x0FF, 0}), std::nullopt},
        {"EntryAtOrAfter present", store.EntryAtOrAfter({0x300, 0}), PageId{0x300, 0}},
        {"EntryAtOrAfter absent", store.EntryAtOrAfter({0x102, 0}), PageId{0x1A5, 0}},
        {"EntryAtOrAfter past all", store.EntryAtOrAfter({0x889, 0}), std::nullopt},
        {"FirstSubcode", store.FirstSubcode(0x101), PageId{0x101, 1}},
        {"FirstSubcode absent", store.FirstSubcode(0x102), std::nullopt},
        {"LastSubcode", store.LastSubcode(0x101), PageId{0x101, 3}},
        {"PreviousSubcode", store.PreviousSubcode({0x101, 2}), PageId{0x101, 1}},
        {"PreviousSubcode at first", store.PreviousSubcode({0x101, 1}), std::nullopt},
        {"NextSubcode", store.NextSubcode({0x101, 2}), PageId{0x101, 3}},
        {"NextSubcode at last", store.NextSubcode({0x101, 3}), std::nullopt},
        {"LastMagazineStart", store.LastMagazineStart(), PageId{0x888, 0}},
        {"PreviousMagazineStart", store.PreviousMagazineStart(0x3F0), PageId{0x100, 0}},
        {"PreviousMagazineStart first magazine", store.PreviousMagazineStart(0x1A5), std::nullopt},
        {"MagazineStartOrPrevious inside", store.MagazineStartOrPrevious(0x3F0), PageId{0x300, 0}},
        {"MagazineStartOrPrevious at start", store.MagazineStartOrPrevious(0x300), PageId{0x100, 0}},
        {"NextMagazineStart", store.NextMagazineStart(0x1A5), PageId{0x300, 0}},
        {"NextMagazineStart last magazine", store.NextMagazineStart(0x888), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Result, c.Expected) << c.What;
    // The default page is 100 with subcode 0.
    EXPECT_EQ(PageStore::DefaultPage(), (PageId{0x100, 0}));
}

TEST_F(PageStoreTest, VisitingPacketsBothWaysStopsWhenAsked) {
    Page({0x100, 0}, 2);
    Page({0x200, 0}, 1);
    Page({0x300, 0}, 1);
    using Direction = PageStore::Direction;
    const auto visited = [&](PacketKey from, PacketKey to, Direction direction, std::size_t stopAfter = 99) {
        std::vector<std::string> keys;
        // The visitor returns false to stop. VisitPackets then returns false, and this lambda
        // records "stopped".
        const bool all = store.VisitPackets(from, to, direction, [&](const PacketKey& key, const PacketRecord&) {
            keys.push_back(PageNumberText(key.Group().Page) + "/" + std::to_string(key.Packet));
            return keys.size() < stopAfter;
        });
        if (!all) keys.push_back("stopped");
        return keys;
    };
    using Keys = std::vector<std::string>;
    const PacketKey page100 = PacketKey::Header({0x100, 0}), page300 = PacketKey::Header({0x300, 0});
    // The range includes `from` and excludes `to`, so the header of 300 is never visited.
    EXPECT_EQ(visited(page100, page300, Direction::Forward), (Keys{"100/0", "100/1", "100/2", "200/0", "200/1"}));
    // Backward visits the same range in reverse key order.
    EXPECT_EQ(visited(page100, page300, Direction::Backward), (Keys{"200/1", "200/0", "100/2", "100/1", "100/0"}));
    EXPECT_EQ(visited(page100, page300, Direction::Backward, 2), (Keys{"200/1", "200/0", "stopped"}));
    // Key bounds can fall inside a page: the range runs from row 1 of 100 up to, but not
    // including, row 1 of 200.
    EXPECT_EQ(visited(PacketKey::For({0x100, 0}, 1), PacketKey::For({0x200, 0}, 1), Direction::Forward),
              (Keys{"100/1", "100/2", "200/0"}));
    // A range given the wrong way round holds nothing.
    EXPECT_TRUE(visited(page300, page100, Direction::Forward).empty());
    EXPECT_TRUE(visited(page300, page100, Direction::Backward).empty());
}

TEST_F(PageStoreTest, FirstSubcodeOfAPageWithoutSubcodeZero) {
    Page({0x100, 1}, 1);
    Page({0x100, 2}, 1);
    // When subcode 0 is absent, FirstSubcode returns the lowest stored subcode.
    EXPECT_EQ(store.FirstSubcode(0x100), (PageId{0x100, 1}));
}

TEST_F(PageStoreTest, EmptyStoreFindsNothing) {
    EXPECT_EQ(store.FirstEntry(), std::nullopt);
    EXPECT_EQ(store.LastEntry(), std::nullopt);
    EXPECT_EQ(store.LastMagazineStart(), std::nullopt);
    EXPECT_EQ(store.EntryAtOrAfter({0x100, 0}), std::nullopt);
    EXPECT_EQ(store.Find(PacketKey::Header({0x100, 0})), nullptr);
}

TEST_F(PageStoreTest, HeadersInKeyOrderForTheSubtitleAndNewsflashLists) {
    store.StoreHeader({0x888, 0}, ControlWord{ControlWord::kSubtitle}, HeaderField(0x888, 0, 0x0004, ""));
    store.StoreHeader({0x150, 0}, ControlWord{ControlWord::kNewsflash}, HeaderField(0x150, 0, 0x0002, ""));
    Page({0x100, 0}, 3);
    store.StorePacket({0x100, 0}, 29, TripletField(1, 29, 0, {}));
    std::vector<std::pair<PageId, std::uint16_t>> headers;
    // Only header records are visited, in key order. Rows and packet 29 are skipped, and the
    // control bits are passed with each header.
    store.ForEachHeader([&](const PacketKey& key, const PacketRecord& record) {
        headers.emplace_back(key.Group(), record.HeaderControl());
    });
    const std::vector<std::pair<PageId, std::uint16_t>> expected = {
        {{0x100, 0}, 0}, {{0x150, 0}, 0x0002}, {{0x888, 0}, 0x0004}};
    EXPECT_EQ(headers, expected);
}

TEST_F(PageStoreTest, ErasedRecordsAreReusedAndClearingEmptiesTheStore) {
    // 50 versions of 25 records each give 1250 entries.
    for (std::uint16_t subcode = 0; subcode < 50; ++subcode) Page({0x100, subcode}, 24);
    EXPECT_EQ(store.EntryCount(), 1250u);
    // Row 24 of subcode 9 is the last record the erase loop below frees.
    const PacketRecord* lastFreed = store.Find(PacketKey::For({0x100, 9}, 24));

    for (std::uint16_t subcode = 0; subcode < 10; ++subcode) Header({0x100, subcode}, kErase);
    // Ten erased versions free ten times 24 rows: 240 records.
    EXPECT_EQ(store.EntryCount(), 1250u - 240);
    Page({0x100, 50}, 24);
    // The header of the new version gets the most recently freed record, so freed records are
    // reused last-in, first-out.
    EXPECT_EQ(store.FindHeader({0x100, 50}), lastFreed);
    EXPECT_EQ(StoredRow({0x100, 50}, 24), "Zeile 24");
    // 1010 + 25 = 1035.
    EXPECT_EQ(store.EntryCount(), 1035u);

    store.ClearStore();
    EXPECT_EQ(store.EntryCount(), 0u);
    EXPECT_EQ(store.FirstEntry(), std::nullopt);
    Page({0x100, 0}, 1);  // usable again
    EXPECT_EQ(store.EntryCount(), 2u);
}

// A stream that keeps opening new page versions must not make the store grow
// without end.
TEST_F(PageStoreTest, AFullStoreDropsNewPacketsButStillReplacesStoredOnes) {
    for (std::uint32_t n = 0; store.EntryCount() < PageStore::kMaxEntries; ++n)
        Header({static_cast<std::uint16_t>(0x100 + n % 0x700), static_cast<std::uint16_t>(n / 0x700)});
    EXPECT_EQ(store.DroppedPackets(), 0u);

    Page({0x8FF, 7}, 2);  // a page version never seen: header and rows dropped
    Row({0x100, 0}, 1, "Neu");  // a new row of a stored version
    // Each packet that needs a new key is dropped: the header and two rows of 8FF/7, plus row 1 of
    // 100/0, which was never stored. That makes 4.
    EXPECT_EQ(store.DroppedPackets(), 4u);
    EXPECT_EQ(store.EntryCount(), PageStore::kMaxEntries);
    EXPECT_EQ(store.FindHeader({0x8FF, 7}), nullptr);
    EXPECT_EQ(store.LastSubcode(0x8FF), std::nullopt);  // no empty version left behind

    Header({0x100, 0}, kErase);  // a stored key is replaced as before
    // A key that is already stored needs no new entry, so the full store still replaces the
    // header.
    EXPECT_EQ(store.FindHeader({0x100, 0})->HeaderControl(), kErase.Bits);
    EXPECT_EQ(store.DroppedPackets(), 4u);

    store.ClearStore();
    // ClearStore also resets the dropped count, and the store accepts new versions again.
    EXPECT_EQ(store.DroppedPackets(), 0u);
    Page({0x8FF, 7}, 2);
    EXPECT_EQ(store.EntryCount(), 3u);
}

TEST(RecordPool, GrowsByBlocksAndReturnsThemWhenCleared) {
    RecordPool pool;
    std::vector<PacketRecord*> records;
    // One record more than a block holds forces a second block.
    for (std::size_t i = 0; i < RecordPool::kBlockRecords + 1; ++i) records.push_back(pool.Allocate());
    EXPECT_EQ(pool.BlockCount(), 2u);
    EXPECT_EQ(records[1], records[0] + 1);  // a block is handed out front to back
    pool.Release(records[5]);
    // A released record is the next one that Allocate hands out.
    EXPECT_EQ(pool.Allocate(), records[5]);
    pool.Clear();
    EXPECT_EQ(pool.BlockCount(), 0u);
}

TEST_F(PageStoreTest, TheLockIsReentrant) {
    Page({0x100, 0}, 1);
    // The guard from Lock is held while Row stores on the same thread. The store goes through and
    // counts the new row: header, row 1 and row 2 give 3.
    const auto lock = store.Lock();
    Row({0x100, 0}, 2, "unter der Sperre");
    EXPECT_EQ(store.EntryCount(), 3u);
}

}  // namespace
}  // namespace vudodu::teletext
