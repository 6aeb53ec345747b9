#include "teletext/teletext_pes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "sample_teletext.h"
#include "support/store_lock_probe.h"

namespace vudodu::teletext {
namespace {

using samplegen::Bytes;
using samplegen::HeaderField;
using samplegen::RowField;
using samplegen::SampleDataUnit;
using samplegen::ServiceDataField;
using samplegen::TeletextUnit;

constexpr int kPid = 1068;

std::vector<SampleDataUnit> PageUnits(std::uint16_t page, unsigned rows) {
    std::vector<SampleDataUnit> units = {TeletextUnit(HeaderField(page, 0, 0, "Kopf"))};
    for (unsigned row = 1; row <= rows; ++row) units.push_back(TeletextUnit(RowField(page >> 8, row, "Zeile")));
    return units;
}

Bytes Pes(const std::vector<SampleDataUnit>& units, std::uint8_t dataIdentifier = 0x10) {
    return samplegen::TeletextPes(units, dataIdentifier, false);
}

// Appends bytes to the payload and counts them in PES_packet_length.
Bytes Extended(Bytes pes, std::initializer_list<std::uint8_t> more) {
    pes.insert(pes.end(), more);
    const std::size_t length = pes.size() - 6;
    pes[4] = static_cast<std::uint8_t>(length >> 8);
    pes[5] = static_cast<std::uint8_t>(length);
    return pes;
}

class TeletextPesTest : public ::testing::Test {
protected:
    TeletextPesTest() { decoder.SetSwitches({.RowMonitor = false, .Viewer = true}); }

    PesResult Handle(const Bytes& pes, int pid = kPid) { return decoder.HandleTeletextPes(pid, pes); }

    PageStore store;
    TeletextDecoder decoder{store};
};

TEST_F(TeletextPesTest, UnitsUpToExactlyThePesEndAreAllDecoded) {
    EXPECT_EQ(Handle(Pes(PageUnits(0x100, 2))), PesResult::Processed);
    EXPECT_EQ(store.EntryCount(), 3u);
    EXPECT_NE(store.Find(PacketKey::For({0x100, 0}, 2)), nullptr);
}

TEST_F(TeletextPesTest, APacketTheFullStoreCouldNotKeepSaysSo) {
    EXPECT_EQ(Handle(Pes(PageUnits(0x100, 2))), PesResult::Processed);
    for (std::uint16_t subcode = 1; store.EntryCount() < PageStore::kMaxEntries; ++subcode)
        for (std::uint16_t page = 0x101; page <= 0x8FF && store.EntryCount() < PageStore::kMaxEntries; ++page)
            store.StoreHeader({page, subcode}, {}, HeaderField(page, subcode, 0, "Kopf"));
    EXPECT_EQ(Handle(Pes(PageUnits(0x100, 2))), PesResult::Processed);  // only stored keys again
    EXPECT_EQ(Handle(Pes(PageUnits(0x200, 2))), PesResult::MemoryLimit);
    EXPECT_EQ(store.DroppedPackets(), 3u);
}

TEST_F(TeletextPesTest, AUnitRunningPastThePesEndStopsTheLoopWithResult4) {
    auto units = PageUnits(0x100, 2);
    units.back().LengthOverride = 45;  // one byte more than the packet holds
    EXPECT_EQ(Handle(Pes(units)), PesResult::DataUnitsBeyondPes);
    EXPECT_EQ(store.EntryCount(), 2u);  // header and row 1
    EXPECT_EQ(store.Find(PacketKey::For({0x100, 0}, 2)), nullptr);

    // A single byte after the last unit cannot hold a unit header.
    store.ClearStore();
    EXPECT_EQ(Handle(Extended(Pes(PageUnits(0x200, 1)), {0x02})), PesResult::DataUnitsBeyondPes);
    EXPECT_EQ(store.EntryCount(), 2u);
}

TEST_F(TeletextPesTest, PiecesOfAnySizeDecodeAsTheWholePacketDoes) {
    auto tooLong = PageUnits(0x200, 3);
    tooLong.back().LengthOverride = 45;
    const Bytes packets[] = {Pes(PageUnits(0x100, 3)), Pes(tooLong), Extended(Pes(PageUnits(0x300, 1)), {0x02})};
    for (const Bytes& pes : packets) {
        PageStore wholeStore;
        TeletextDecoder whole{wholeStore};
        whole.SetSwitches({.Viewer = true});
        const PesResult expected = whole.HandleTeletextPes(kPid, pes);
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{10}, std::size_t{46},
                                            std::size_t{184}}) {
            PageStore pieceStore;
            TeletextDecoder pieces{pieceStore};
            pieces.SetSwitches({.Viewer = true});
            PesResult result = PesResult::Processed;
            for (std::size_t at = 0; at < pes.size() && result == PesResult::Processed; at += pieceSize) {
                const std::size_t n = std::min(pieceSize, pes.size() - at);
                result = pieces.FeedTeletextPes(kPid, std::span(pes).subspan(at, n), at == 0, at + n == pes.size());
            }
            EXPECT_EQ(result, expected) << pieceSize;
            EXPECT_EQ(pieceStore.EntryCount(), wholeStore.EntryCount()) << pieceSize;
        }
    }
}

TEST_F(TeletextPesTest, PiecesOfTwoPidsInterleavedKeepTheirOwnUnitsApart) {
    const Bytes first = Pes(PageUnits(0x100, 2));
    const Bytes other = Pes(PageUnits(0x400, 2));
    const std::span<const std::uint8_t> a(first), b(other);
    const std::size_t half = 50;  // inside the first data unit
    EXPECT_EQ(decoder.FeedTeletextPes(kPid, a.first(half), true, false), PesResult::Processed);
    EXPECT_EQ(decoder.FeedTeletextPes(kPid + 1, b.first(half), true, false), PesResult::Processed);
    EXPECT_EQ(decoder.FeedTeletextPes(kPid + 1, b.subspan(half), false, true), PesResult::Processed);
    EXPECT_EQ(decoder.FeedTeletextPes(kPid, a.subspan(half), false, true), PesResult::Processed);
    EXPECT_EQ(store.EntryCount(), 3u);  // only the first PID is decoded, whole
    EXPECT_NE(store.Find(PacketKey::For({0x100, 0}, 2)), nullptr);
}

TEST_F(TeletextPesTest, ThePacketListenerHearsTheHeadersOfTheDecodedPidOnly) {
    std::vector<std::size_t> headers;
    decoder.SetPacketListener([&](std::span<const std::uint8_t> header) { headers.push_back(header.size()); });
    const Bytes pes = Pes(PageUnits(0x100, 1));
    Handle(pes);
    Handle(pes, kPid + 1);
    Handle(Pes(PageUnits(0x100, 1), 0x99));
    EXPECT_EQ(headers, std::vector<std::size_t>{9u + pes[8]});
}

TEST_F(TeletextPesTest, DataOtherThanEbuTeletextIsIgnored) {
    EXPECT_EQ(Handle(Pes(PageUnits(0x100, 1), 0x20)), PesResult::Processed);
    EXPECT_EQ(Handle(Pes(PageUnits(0x100, 1), 0x0F)), PesResult::Processed);
    EXPECT_EQ(store.EntryCount(), 0u);
    EXPECT_TRUE(decoder.Pids().SeenPids().empty());  // not a teletext PID either

    EXPECT_EQ(Handle(Pes(PageUnits(0x100, 1), 0x1F)), PesResult::Processed);  // 0x10..0x1F are EBU data
    EXPECT_EQ(store.EntryCount(), 2u);
}

TEST_F(TeletextPesTest, OnlyTeletextUnitsWithTheFramingCodeAreDecoded) {
    auto field = [](std::uint16_t page) { return HeaderField(page, 0, 0, ""); };
    auto wrongFraming = field(0x400);
    wrongFraming[1] = 0x27;
    const auto cut = field(0x500);
    const SampleDataUnit shortUnit{0x02, std::vector<std::uint8_t>(cut.begin(), cut.begin() + 20)};
    const std::vector<SampleDataUnit> units = {
        TeletextUnit(field(0x100), 0x02), TeletextUnit(field(0x200), 0x03),  // non-subtitle and subtitle data
        TeletextUnit(field(0x300), 0x01), TeletextUnit(field(0x600), 0xFF),  // other ids, stuffing
        TeletextUnit(wrongFraming),       shortUnit,
        TeletextUnit(field(0x700)),
    };
    EXPECT_EQ(Handle(Pes(units)), PesResult::Processed);
    std::vector<std::uint16_t> pages;
    store.ForEachHeader([&](const PacketKey& key, const PacketRecord&) { pages.push_back(key.Group().Page); });
    EXPECT_EQ(pages, (std::vector<std::uint16_t>{0x100, 0x200, 0x700}));
}

TEST_F(TeletextPesTest, OnlyTheFirstTeletextPidIsDecoded) {
    EXPECT_EQ(Handle(Pes(PageUnits(0x100, 1)), 1068), PesResult::Processed);
    EXPECT_EQ(Handle(Pes(PageUnits(0x200, 1)), 1070), PesResult::Processed);
    EXPECT_EQ(Handle(Pes(PageUnits(0x300, 1)), 1068), PesResult::Processed);
    EXPECT_EQ(decoder.Pids().SelectedPid(), 1068);
    EXPECT_EQ(decoder.Pids().SeenPids(), (std::vector<int>{1068, 1070}));
    EXPECT_EQ(store.FindHeader({0x200, 0}), nullptr);
    EXPECT_NE(store.FindHeader({0x300, 0}), nullptr);

    // The next scan takes the first PID again, unless the user chose one.
    decoder.StartScan();
    EXPECT_EQ(store.EntryCount(), 0u);
    EXPECT_TRUE(decoder.Pids().SeenPids().empty());
    Handle(Pes(PageUnits(0x200, 1)), 1070);
    EXPECT_EQ(decoder.Pids().SelectedPid(), 1070);

    decoder.Pids().ChoosePid(1068);
    decoder.StartScan();
    Handle(Pes(PageUnits(0x200, 1)), 1070);
    Handle(Pes(PageUnits(0x100, 1)), 1068);
    EXPECT_EQ(decoder.Pids().SelectedPid(), 1068);
    EXPECT_EQ(decoder.Pids().SeenPids(), (std::vector<int>{1070, 1068}));
    EXPECT_EQ(store.FindHeader({0x200, 0}), nullptr);
    EXPECT_NE(store.FindHeader({0x100, 0}), nullptr);

    decoder.Pids().SetAutomatic(true);
    EXPECT_EQ(decoder.Pids().SelectedPid(), TeletextPidSelection::kNone);
}

// Notes what the decoder tells its listeners.
struct PidListener : PageListener {
    void PageCompleted(PageId page, ControlWord) override { Completed.push_back(page.Page); }
    void PidChanged(int pid) override { Changes.push_back(pid); }
    std::vector<std::uint16_t> Completed;
    std::vector<int> Changes;
};

std::vector<std::uint16_t> StoredPages(const PageStore& store) {
    std::vector<std::uint16_t> pages;
    store.ForEachHeader([&](const PacketKey& key, const PacketRecord&) { pages.push_back(key.Group().Page); });
    return pages;
}

// Another PID chosen during a scan: the rest of the packet of the old PID in
// progress is dropped, and the first packet of the new one empties the store
// and the open pages, so that only its pages are there.
TEST_F(TeletextPesTest, ChoosingAnotherPidDuringAScanKeepsOnlyTheNewPidsPages) {
    PidListener listener;
    decoder.AddListener(&listener);
    decoder.StartScan();
    Handle(Pes(PageUnits(0x100, 1)), 1068);
    Handle(Pes(PageUnits(0x200, 1)), 1070);
    // Page 300 of the old PID arrives in two pieces; the user chooses between them.
    const Bytes old = Pes(PageUnits(0x300, 2));
    const std::size_t half = old.size() / 2 + 20;
    decoder.FeedTeletextPes(1068, std::span(old).first(half), true, false);
    decoder.Pids().ChoosePid(1070);
    decoder.FeedTeletextPes(1068, std::span(old).subspan(half), false, true);
    EXPECT_EQ(store.Find(PacketKey::For({0x300, 0}, 2)), nullptr);  // after the choice
    EXPECT_TRUE(listener.Changes.empty());

    // Page 150 of the new PID, with a row before its header in magazine 1:
    // the open page 100 of the old PID must not take it.
    Handle(Pes({TeletextUnit(RowField(1, 5, "Zeile")), TeletextUnit(HeaderField(0x150, 0, 0, "Neu")),
                TeletextUnit(RowField(1, 1, "Neu"))}),
           1070);
    Handle(Pes(PageUnits(0x400, 1)), 1068);
    Handle(Pes(PageUnits(0x160, 1)), 1070);
    EXPECT_EQ(listener.Changes, (std::vector<int>{1070}));
    EXPECT_EQ(StoredPages(store), (std::vector<std::uint16_t>{0x150, 0x160}));
    EXPECT_EQ(store.EntryCount(), 4u);
    // The old PID's open pages were never completed into the new PID's pages.
    EXPECT_EQ(listener.Completed, (std::vector<std::uint16_t>{0x150}));

    // The same choice again changes nothing.
    decoder.Pids().ChoosePid(1070);
    Handle(Pes(PageUnits(0x170, 1)), 1070);
    EXPECT_EQ(listener.Changes, (std::vector<int>{1070}));
    EXPECT_EQ(StoredPages(store), (std::vector<std::uint16_t>{0x150, 0x160, 0x170}));
    decoder.RemoveListener(&listener);
}

// The user's choice while a scan runs counts from the next packet on, also
// for the PID whose packets were let through just before.
TEST_F(TeletextPesTest, AChoiceDuringAScanCountsFromTheNextPacket) {
    Handle(Pes(PageUnits(0x100, 1)), 1068);
    Handle(Pes(PageUnits(0x200, 1)), 1070);
    decoder.Pids().ChoosePid(1070);
    Handle(Pes(PageUnits(0x300, 1)), 1068);
    Handle(Pes(PageUnits(0x400, 1)), 1070);
    // The new PID's first packet emptied the store of the old PID's pages.
    EXPECT_EQ(store.FindHeader({0x100, 0}), nullptr);
    EXPECT_EQ(store.FindHeader({0x200, 0}), nullptr);
    EXPECT_EQ(store.FindHeader({0x300, 0}), nullptr);
    EXPECT_NE(store.FindHeader({0x400, 0}), nullptr);
}

// Outside a scan every call lets go of the store's lock before it returns,
// also when a listener's error ends it.
TEST_F(TeletextPesTest, EveryCallLetsGoOfTheStore) {
    const Bytes page = Pes(PageUnits(0x100, 3));
    EXPECT_EQ(decoder.FeedTeletextPes(kPid, std::span(page).first(50), true, false), PesResult::Processed);
    EXPECT_TRUE(testing::StoreFreeForAnotherThread(store));
    EXPECT_EQ(decoder.FeedTeletextPes(kPid, std::span(page).subspan(50), false, true), PesResult::Processed);
    EXPECT_TRUE(testing::StoreFreeForAnotherThread(store));

    struct Failing : PageListener {
        void PageCompleted(PageId, ControlWord) override { throw std::runtime_error("listener failed"); }
    } failing;
    decoder.AddListener(&failing);
    EXPECT_THROW(Handle(Pes(PageUnits(0x100, 1))), std::runtime_error);
    EXPECT_TRUE(testing::StoreFreeForAnotherThread(store));
    decoder.RemoveListener(&failing);
}

TEST_F(TeletextPesTest, WithDecodingOffThePidIsStillSelectedAndCheckedButNothingStored) {
    decoder.SetSwitches({});
    auto units = PageUnits(0x100, 1);
    EXPECT_EQ(Handle(Pes(units)), PesResult::Processed);
    units.back().LengthOverride = 60;
    EXPECT_EQ(Handle(Pes(units)), PesResult::DataUnitsBeyondPes);
    EXPECT_EQ(store.EntryCount(), 0u);
    EXPECT_EQ(decoder.Pids().SelectedPid(), kPid);

    decoder.SetSwitches({.RowMonitor = true, .Viewer = false});  // the row monitor alone decodes too
    EXPECT_EQ(Handle(Pes(PageUnits(0x100, 1))), PesResult::Processed);
    EXPECT_EQ(store.EntryCount(), 2u);
}

TEST_F(TeletextPesTest, MalformedPesHeadersAreIgnoredWithoutReadingPastThem) {
    Bytes pes = Pes(PageUnits(0x100, 1));
    Bytes headerPastEnd = pes;
    headerPastEnd[8] = 0xF0;  // PES_header_data_length beyond the packet
    EXPECT_EQ(Handle(headerPastEnd), PesResult::Processed);
    EXPECT_EQ(Handle(Bytes(pes.begin(), pes.begin() + 8)), PesResult::Processed);
    EXPECT_EQ(store.EntryCount(), 0u);

    // A packet cut short of its length field ends where its bytes end.
    Bytes cut(pes.begin(), pes.end() - 10);
    EXPECT_EQ(Handle(cut), PesResult::DataUnitsBeyondPes);
    EXPECT_EQ(store.EntryCount(), 1u);
}

TEST_F(TeletextPesTest, PacketEightThirtyGivesTheInitialPageAndStatusText) {
    EXPECT_EQ(decoder.InitialPage(), (PageId{0x100, 0}));
    const std::vector<SampleDataUnit> units = {TeletextUnit(HeaderField(0x888, 0, 0, "")),
                                               TeletextUnit(ServiceDataField(0x1A5, 0x0003, "Nachrichten #1"))};
    Handle(Pes(units));
    EXPECT_EQ(decoder.InitialPage(), (PageId{0x1A5, 0x0003}));
    EXPECT_EQ(decoder.StatusText(), u"Nachrichten \u00A31      ");  // English option: # is the pound sign
    EXPECT_NE(store.Find(PacketKey::For({0x888, 0}, 30)), nullptr);  // stored like any packet

    // The same status text again: the initial page is kept.
    Handle(Pes({TeletextUnit(ServiceDataField(0x200, 0x0001, "Nachrichten #1"))}));
    EXPECT_EQ(decoder.InitialPage(), (PageId{0x1A5, 0x0003}));

    // A new text takes the page; "no page" and "no subcode" leave each part as it was.
    Handle(Pes({TeletextUnit(ServiceDataField(0x3FF, 0x0002, "Sport"))}));
    EXPECT_EQ(decoder.InitialPage(), (PageId{0x1A5, 0x0002}));
    Handle(Pes({TeletextUnit(ServiceDataField(0x300, 0x3F7F, "Wetter"))}));
    EXPECT_EQ(decoder.InitialPage(), (PageId{0x300, 0x0002}));
    EXPECT_EQ(decoder.StatusText().substr(0, 6), u"Wetter");

    // The row monitor alone does not read it; the initial page survives a scan.
    decoder.SetSwitches({.RowMonitor = true, .Viewer = false});
    Handle(Pes({TeletextUnit(ServiceDataField(0x400, 0, "Kultur"))}));
    EXPECT_EQ(decoder.InitialPage(), (PageId{0x300, 0x0002}));
    decoder.StartScan();
    EXPECT_EQ(decoder.InitialPage(), (PageId{0x300, 0x0002}));
}

TEST_F(TeletextPesTest, StatusTextGoesThroughTheMagazinesCharacterSet) {
    decoder.SetStatusTextDecoder([](unsigned magazine, std::span<const std::uint8_t> codes) {
        return std::u16string(1, static_cast<char16_t>(u'0' + magazine)) + static_cast<char16_t>(codes[0]);
    });
    Handle(Pes({TeletextUnit(ServiceDataField(0x100, 0, "Z"))}));
    EXPECT_EQ(decoder.StatusText(), u"8Z");
}

TEST_F(TeletextPesTest, OtherDesignationsOfPacketEightThirtyAreNotRead) {
    auto format2 = ServiceDataField(0x1A5, 0, "Format 2");
    format2[4] = samplegen::Hamming84Byte(2);
    Handle(Pes({TeletextUnit(format2)}));
    EXPECT_EQ(decoder.InitialPage(), (PageId{0x100, 0}));
    EXPECT_TRUE(decoder.StatusText().empty());
}

}  // namespace
}  // namespace vudodu::teletext
