// The subtitles of a real capture, composed as the viewer follows them.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "base/utf.h"
#include "streaminfo/teletext_scan.h"
#include "support/temp_dir.h"
#include "teletext/page_composition.h"
#include "teletext/page_search.h"
#include "teletext/page_text.h"

namespace vudodu::teletext {
namespace {

// Page numbers are written in hex as teletext shows them, as page 100 is {0x100, 0} below.
constexpr PageId kSubtitles{0x889, 0};

// Each cell gives its glyph, followed by its diacritic as a separate character when it has one.
// The text is then trimmed of spaces at both ends, so an all-space row gives an empty text.
std::u16string RowText(const ComposedPage& page, std::size_t row) {
    std::u16string text;
    for (std::size_t column = 0; column < kRowColumns; ++column) {
        const TeletextCell& cell = page.Grid.At(row, column);
        text.push_back(static_cast<char16_t>(cell.Glyph));
        if (cell.Diacritic) text.push_back(cell.Diacritic);
    }
    const auto first = text.find_first_not_of(u' ');
    return first == std::u16string::npos ? u"" : text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Composes the subtitle page whenever a transmission of it is complete, and
// keeps the boxed rows it shows.
class SubtitleFollower : public PageListener {
public:
    explicit SubtitleFollower(const PageStore& store) : store_(store) {}

    // Only the page number is compared, so any subpage of it counts. Rows 1 to 23 are taken when
    // column 5 or column 20 is boxed.
    void PageCompleted(PageId page, ControlWord) override {
        if (page.Page != kSubtitles.Page) return;
        const auto composed = ComposePage(store_, page, TeletextOptions{});
        if (!composed) return;
        for (std::size_t row = 1; row < 24; ++row) {
            if (!composed->Grid.At(row, 5).Boxed && !composed->Grid.At(row, 20).Boxed) continue;
            const std::u16string text = RowText(*composed, row);
            // The set keeps one copy of a line sent many times.
            if (!text.empty()) Shown.insert(Utf16ToUtf8(text));
        }
    }

    std::set<std::string> Shown;

private:
    const PageStore& store_;
};

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testing::SharedTestData();
        if (folder_.empty()) GTEST_SKIP() << "shared test data absent: no real capture to compose";
    }

    void Scan(PageListener* listener) {
        decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
        decoder.AddListener(listener);
        streaminfo::ScanSession session;
        AttachToScan(session, decoder);
        std::error_code error;
        ASSERT_TRUE(session.Scan(folder_ + "/test-012.ts", streaminfo::ScanSettings{}, error));
        ASSERT_FALSE(error);
    }

    std::string folder_;
    PageStore store;
    // Members start in declaration order, so the store exists before the decoder is built on it.
    TeletextDecoder decoder{store};
};

TEST_F(CaptureTest, LastSubtitleInBoxedCellsWithItsAccent) {
    Scan(nullptr);
    const auto page = ComposePage(store, kSubtitles, TeletextOptions{});
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Boxed);
    EXPECT_EQ(page->Context.Sets.Primary->Name, "Französisch");
    EXPECT_EQ(RowText(*page, 22), u"- Il hurlait à pleins poumons.");
    for (std::size_t column = 7; column < 36; ++column) EXPECT_TRUE(page->Grid.At(22, column).Boxed) << column;
    EXPECT_EQ(page->Grid.At(22, 10).Size, CellSize::DoubleHeight);
    EXPECT_TRUE(page->Grid.At(21, 10).Covered);  // under the double-height row 20
}

TEST_F(CaptureTest, EverySubtitleLineOfTheSrtFileIsShown) {
    SubtitleFollower follower(store);
    Scan(&follower);
    std::ifstream srt(folder_ + "/test-012.srt");
    ASSERT_TRUE(srt) << "test-012.srt missing";
    std::string line;
    int lines = 0;
    while (std::getline(srt, line)) {
        // Lines of a file with CRLF endings lose their carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Cue numbers (all digits) and timing lines (containing -->) are skipped, so "12" and
        // "00:01:02,000 --> 00:01:04,000" do not count as subtitle text.
        const bool text = !line.empty() && line.find("-->") == std::string::npos &&
                          line.find_first_not_of("0123456789") != std::string::npos;
        if (!text) continue;
        ++lines;
        EXPECT_TRUE(follower.Shown.count(line)) << "not shown: " << line;
    }
    // More than ten lines must have been checked, so an empty or cut-off file cannot pass.
    EXPECT_GT(lines, 10);
}

// Page 100 sends the accents of its capitals in X/26: the text of the
// page and the search keep what the viewer shows.
TEST_F(CaptureTest, Page100KeepsTheAccentsOfItsCapitalsInTextAndSearch) {
    Scan(nullptr);
    TeletextOptions options;
    options.Level = PresentationLevel::Level25;
    const std::u16string text = PageText(store, {0x100, 0}, options);
    // The shown forms keep each accent as a combining mark after its capital, as the text of the
    // page does.
    for (const std::u16string_view shown :
         {u"DOUZE HOMMES EN COLE\u0300RE (HD)", u"LE SAUT PE\u0301RILLEUX", u"BIENTO\u0302T SUR ARTE"}) {
        EXPECT_NE(text.find(shown), std::u16string::npos) << Utf16ToUtf8(shown);
        const auto found = SearchForward(store, {0, 0}, shown, SearchPass::First, options);
        // A miss reports page 0 instead of dereferencing an empty result.
        EXPECT_EQ(found ? found->Page : 0, 0x100) << Utf16ToUtf8(shown);
    }
    // The typed forms are lower case with precomposed letters, and the test expects them to find
    // page 100 all the same.
    for (const std::u16string_view typed : {u"colère (hd)", u"saut périlleux", u"bientôt sur arte"}) {
        const auto found = SearchForward(store, {0, 0}, typed, SearchPass::First, options);
        EXPECT_EQ(found ? found->Page : 0, 0x100) << Utf16ToUtf8(typed);
    }
}

}  // namespace
}  // namespace vudodu::teletext
