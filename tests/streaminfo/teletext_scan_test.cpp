/*
 * Checks that a scan session feeding a teletext decoder fills a page store, using generated
 * streams and, when present, a real capture. The fixture builds one store, decoder and session per
 * test. It turns the viewer on and the row monitor off, registers a listener that records
 * completed pages, and attaches the decoder to the session, so every Scan call feeds it. Each test
 * writes a stream into a temporary folder, scans it, and inspects the store through Listed and
 * RowText or through the recorded pages. Further tests cover PID selection, the reset between
 * scans, listener bookkeeping and the store's lock.
 */
#include "streaminfo/teletext_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "sample_teletext.h"
#include "support/store_lock_probe.h"
#include "support/temp_dir.h"
#include "teletext/hamming.h"
#include "teletext/stored_pages.h"

namespace vudodu::streaminfo {
namespace {

using namespace teletext;

using testing::SharedTestData;
using testing::StoreFreeForAnotherThread;
using testing::TempDir;

// Builds a searchable string from a stored row: each byte goes through CharacterCode, and every
// code below 0x20 becomes a space. Tests can then look for words with find. It gives "(none)" when
// the store has no record for that page and row.
std::string RowText(const PageStore& store, PageId page, unsigned row) {
    const PacketRecord* record = store.Find(PacketKey::For(page, row));
    if (!record) return "(none)";
    std::string text;
    for (std::uint8_t byte : record->Bytes) {
        const std::uint8_t code = CharacterCode(byte);
        text += code >= 0x20 ? static_cast<char>(code) : ' ';
    }
    return text;
}

// Records every completed page in the order heard, repeats included; the control word is ignored.
struct CompletedPages : PageListener {
    std::vector<PageId> Pages;
    void PageCompleted(PageId page, ControlWord) override { Pages.push_back(page); }
};

class TeletextScanTest : public ::testing::Test {
protected:
    // The switches and the listener are set before AttachToScan, so the first scan already decodes
    // with them.
    TeletextScanTest() {
        decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
        decoder.AddListener(&completed);
        AttachToScan(session, decoder);
    }

    // A scan error is only a non-fatal expectation, so a test still gets the optional result and
    // can assert on it itself.
    std::optional<streaminfo::ScanResult> Scan(const std::string& file) {
        std::error_code error;
        auto result = session.Scan(file, streaminfo::ScanSettings{}, error);
        EXPECT_FALSE(error) << error.message();
        return result;
    }

    // Gives one string per stored page in ListStoredPages order: page and subcode, then " U" for
    // the subtitle flag and " S" for newsflash, then the row count, for example "150/0000 S 1".
    std::vector<std::string> Listed() const {
        std::vector<std::string> pages;
        for (const StoredPage& page : ListStoredPages(store))
            pages.push_back(PageNumberText(page.Id.Page) + "/" + SubcodeText(page.Id.Subcode) +
                            (page.Control.Subtitle() ? " U" : "") + (page.Control.Newsflash() ? " S" : "") + " " +
                            std::to_string(page.Rows));
        return pages;
    }

    TempDir dir;
    PageStore store;
    TeletextDecoder decoder{store};
    CompletedPages completed;
    streaminfo::ScanSession session;
};

// The sample service is generated on two PIDs; only the first one seen is decoded, so the expected
// list holds no page of the second PID.
TEST_F(TeletextScanTest, TheSampleServiceArrivesInTheStore) {
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream({.SecondPid = true}));
    const auto result = Scan(file);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Statistics.DataErrors.Count, 0);

    // Both PIDs are reported as seen, while the selection stays on 0x200.
    EXPECT_EQ(decoder.Pids().SeenPids(), (std::vector<int>{0x200, 0x201}));
    EXPECT_EQ(decoder.Pids().SelectedPid(), 0x200);
    const std::vector<std::string> expected = {"100/0000 8",   "101/0001 2", "101/0002 2", "101/0003 2",
                                               "150/0000 S 1", "200/0000 3", "2A5/0000 1", "300/0000 1",
                                               "888/0000 U 1"};
    EXPECT_EQ(Listed(), expected);
    EXPECT_NE(RowText(store, {0x888, 0}, 22).find("A bient"), std::string::npos);
    EXPECT_NE(RowText(store, {0x100, 0}, 6).find("Nachrichten"), std::string::npos);
    EXPECT_EQ(decoder.StatusText().substr(0, 15), u"VUDodu Beispiel");
    EXPECT_EQ(decoder.InitialPage(), (PageId{0x100, 0}));

    // Links, enhancements and designations are stored with their pages.
    const PacketRecord* links = store.Find(PacketKey::For({0x100, 0}, 27, 0));
    // The links record is packet 27 with designation 0 of page 100; bytes 1 to 6 and 19 to 24 of
    // it decode to pages 101 and 888 without a subcode.
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(DecodeRelativePageLink(1, std::span(links->Bytes).subspan<1, 6>()), (PageId{0x101, kNoSubcode}));
    EXPECT_EQ(DecodeRelativePageLink(1, std::span(links->Bytes).subspan<19, 6>()), (PageId{0x888, kNoSubcode}));
    EXPECT_NE(store.Find(PacketKey::For({0x100, 0}, 26, 0)), nullptr);
    EXPECT_NE(store.Find(PacketKey::For({0x200, 0}, 28, 0)), nullptr);
    EXPECT_NE(store.Find(PacketKey::For({0x300, 0}, 29, 0)), nullptr);

    // Parallel magazines: a page is complete when its magazine's next header arrives.
    const auto wasCompleted = [&](PageId page) {
        return std::find(completed.Pages.begin(), completed.Pages.end(), page) != completed.Pages.end();
    };
    EXPECT_TRUE(wasCompleted({0x101, 1}));
    EXPECT_TRUE(wasCompleted({0x2A5, 0}));
}

TEST_F(TeletextScanTest, TheChosenPidCarriesASerialService) {
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream({.SecondPid = true}));
    // Chosen before the scan, 0x201 replaces the default first-PID pick, and the listing then
    // holds only that PID's pages, including subpages 1 and 2 of page 400.
    decoder.Pids().ChoosePid(0x201);
    ASSERT_TRUE(Scan(file));
    const std::vector<std::string> expected = {"300/0000 1", "301/0000 1", "400/0001 2", "400/0002 2"};
    EXPECT_EQ(Listed(), expected);
    EXPECT_NE(RowText(store, {0x400, 2}, 1).find("Unterseite 2"), std::string::npos);
}

// A scan of a stream without teletext must leave no pages, no seen PIDs and no selected PID behind
// from the scan before.
TEST_F(TeletextScanTest, EveryScanStartsWithAnEmptyStore) {
    ASSERT_TRUE(Scan(dir.Write("first.ts", samplegen::MakeTeletextStream({.Pid = 0x300}))));
    ASSERT_FALSE(Listed().empty());
    ASSERT_TRUE(Scan(dir.Write("empty.ts", samplegen::MakeTransportStream(10))));
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(decoder.Pids().SeenPids().empty());
    EXPECT_EQ(decoder.Pids().SelectedPid(), TeletextPidSelection::kNone);
}

// The viewer follows completed pages and the row monitor stored rows, both
// from the one decoder; a listener that left hears nothing more.
TEST_F(TeletextScanTest, EveryListenerHearsThePagesAndRows) {
    // Counts each RowStored call, while the fixture's listener counts completed pages.
    struct Rows : PageListener {
        std::size_t Rows = 0;
        void RowStored(unsigned, PageId, unsigned, const PacketRecord&) override { ++Rows; }
    } monitor;
    // Both switches are on, so the decoder calls both kinds of listener.
    decoder.SetSwitches({.RowMonitor = true, .Viewer = true});
    decoder.AddListener(&monitor);
    const std::string file = dir.Write("teletext.ts", samplegen::MakeTeletextStream());
    ASSERT_TRUE(Scan(file));
    const std::vector<PageId> pages = completed.Pages;
    const std::size_t rows = monitor.Rows;
    EXPECT_FALSE(pages.empty());
    EXPECT_GT(rows, pages.size());

    // The second scan of the same file must give the fixture's listener exactly the same pages,
    // while the removed monitor's count stays where the first scan left it.
    decoder.RemoveListener(&monitor);
    completed.Pages.clear();
    ASSERT_TRUE(Scan(file));
    EXPECT_EQ(monitor.Rows, rows);
    EXPECT_EQ(completed.Pages, pages);
}

// The scan keeps the store's lock while it decodes a block, and lets go at
// every block's end, also when an error ends the scan: the viewer gets the
// store between blocks.
TEST_F(TeletextScanTest, TheViewerGetsTheStoreBetweenBlocksAndAfterTheScan) {
    const std::string file = dir.Write("teletext.ts", samplegen::MakeFullTeletextStream());
    std::vector<bool> free;
    // OnProgress runs once per block; the probe records whether another thread could take the
    // store at that moment.
    session.OnProgress = [&](std::uint64_t, std::uint64_t) { free.push_back(StoreFreeForAnotherThread(store)); };
    ASSERT_TRUE(Scan(file));
    // At least three blocks are expected, and the store must have been free at every one of them.
    EXPECT_GE(free.size(), 3u);
    EXPECT_EQ(std::count(free.begin(), free.end(), false), 0);
    EXPECT_TRUE(StoreFreeForAnotherThread(store));

    // This listener throws on the first completed page. The exception leaves Scan as an exception,
    // not as an error code, and the store must still be free afterwards.
    struct Failing : PageListener {
        void PageCompleted(PageId, ControlWord) override { throw std::runtime_error("listener failed"); }
    } failing;
    decoder.AddListener(&failing);
    std::error_code error;
    EXPECT_THROW(session.Scan(file, streaminfo::ScanSettings{}, error), std::runtime_error);
    decoder.RemoveListener(&failing);
    EXPECT_TRUE(StoreFreeForAnotherThread(store));
}

// A listener added twice is called once per page, a null listener is ignored, and after Remove the
// other listener hears only the first page.
TEST(PageListeners, AListenerAddedTwiceIsToldOnce) {
    PageListeners listeners;
    CompletedPages one;
    CompletedPages other;
    listeners.Add(&one);
    listeners.Add(&other);
    listeners.Add(&one);
    listeners.Add(nullptr);
    listeners.PageCompleted({0x100, 0}, {});
    listeners.Remove(&other);
    listeners.PageCompleted({0x200, 0}, {});
    EXPECT_EQ(one.Pages, (std::vector<PageId>{{0x100, 0}, {0x200, 0}}));
    EXPECT_EQ(other.Pages, (std::vector<PageId>{{0x100, 0}}));
}

// With every switch off nothing is stored, yet the teletext PID is still found and selected.
TEST_F(TeletextScanTest, WithDecodingOffTheStoreStaysEmpty) {
    decoder.SetSwitches({});
    const auto result = Scan(dir.Write("teletext.ts", samplegen::MakeTeletextStream()));
    ASSERT_TRUE(result);
    EXPECT_EQ(store.EntryCount(), 0u);
    EXPECT_EQ(decoder.Pids().SelectedPid(), 0x200);
}

// The real capture is used only when the shared data folder exists; otherwise the test is skipped.
TEST_F(TeletextScanTest, RealCaptureStoresTheSubtitlePage) {
    const std::string folder = SharedTestData();
    if (folder.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    const auto result = Scan(folder + "/test-012.ts");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Statistics.DataErrors.Count, 0);
    EXPECT_EQ(decoder.Pids().SeenPids(), std::vector<int>{1068});

    const auto pages = ListStoredPages(store);
    const auto find = [&](std::uint16_t number) -> const StoredPage* {
        for (const StoredPage& page : pages)
            if (page.Id.Page == number) return &page;
        return nullptr;
    };
    // Page 889 carries the subtitles; page 888 is also flagged as a subtitle page.
    const StoredPage* subtitles = find(0x889);
    ASSERT_NE(subtitles, nullptr);
    EXPECT_TRUE(subtitles->Control.Subtitle());
    EXPECT_GT(subtitles->Rows, 0u);
    const StoredPage* announced = find(0x888);
    ASSERT_NE(announced, nullptr);
    EXPECT_TRUE(announced->Control.Subtitle());
    // The last subtitle of the capture, on rows 20 and 22 (French option: @ is à).
    EXPECT_NE(RowText(store, subtitles->Id, 20).find("- Vous croyez ?"), std::string::npos);
    EXPECT_NE(RowText(store, subtitles->Id, 22).find("- Il hurlait @ pleins poumons."), std::string::npos);
    EXPECT_GT(pages.size(), 50u);
}

}  // namespace
}  // namespace vudodu::streaminfo
