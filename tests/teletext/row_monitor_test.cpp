/*
 * Checks RowMonitor, which writes each stored row as one line of text to a sink. The fixture puts
 * headers and rows into the PageStore, then Report hands the monitor the stored packet of one row.
 * Lines collects what the sink receives. The capture test runs a transport stream through a scan
 * session, the decoder and the monitor, and requires every subtitle of a matching SRT file to
 * appear in the output in order.
 */
#include "teletext/row_monitor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf.h"
#include "page_text_fixture.h"
#include "platform/files.h"
#include "streaminfo/scan_session.h"
#include "streaminfo/teletext_scan.h"
#include "support/temp_dir.h"
#include "teletext/teletext_pes.h"

namespace vudodu::teletext {
namespace {

using testing::SharedTestData;

// The monitor's lines, trailing blanks cut.
class Lines {
public:
    // For an all-blank line, find_last_not_of returns npos, and npos + 1 wraps to 0, so the stored
    // line is empty.
    RowMonitor::LineSink Sink() {
        return [this](const std::u16string& line) {
            const std::string text = Utf16ToUtf8(line);
            Lines.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
        };
    }
    std::vector<std::string> Lines;
};

class RowMonitorTest : public PageTextTest {
protected:
    void Report(unsigned magazine, PageId page, unsigned row) {
        // Report dereferences the found packet, so the row must be stored before it is reported.
        monitor.RowStored(magazine, page, row, *store.Find(PacketKey::For(page, row)));
    }
    Lines lines;
    RowMonitor monitor{store, options, lines.Sink()};
};

// Headers read as the page and subcode in seven hex digits ({0x123, 4} gives 1230004) followed by
// their text. The rule appears only between headers, so after Reset the first header comes without
// one.
TEST_F(RowMonitorTest, RowsAsTheyArriveWithARuleBeforeEachHeader) {
    Header({0x123, 0x0004}, "Kopf 123");
    Row({0x123, 0x0004}, 1, "Erste Zeile");
    Row({0x123, 0x0004}, 22, "Zeile 22");
    Header({0x456, 0}, "Kopf 456");
    Row({0x456, 0}, 3, "Dritte");

    Report(1, {0x123, 4}, 0);
    Report(1, {0x123, 4}, 1);
    Report(1, {0x123, 4}, 22);
    Report(4, {0x456, 0}, 0);
    Report(4, {0x456, 0}, 3);
    EXPECT_EQ(lines.Lines, (std::vector<std::string>{"00: 1230004 Kopf 123", "01: Erste Zeile", "22: Zeile 22",
                                                     "-----------", "00: 4560000 Kopf 456", "03: Dritte"}));

    monitor.Reset();
    lines.Lines.clear();
    Report(4, {0x456, 0}, 0);
    EXPECT_EQ(lines.Lines, (std::vector<std::string>{"00: 4560000 Kopf 456"}));
}

TEST_F(RowMonitorTest, RowsUseTheCharacterSetOfTheirMagazinesPage) {
    const std::uint16_t german = samplegen::control::NationalOption(1);
    store.StoreHeader({0x200, 0}, ControlWord{german}, samplegen::HeaderField(0x200, 0, german, "Kopf"));
    Row({0x200, 0}, 1, "Gr{n");
    Header({0x300, 0});
    Row({0x300, 0}, 1, "Gr{n");

    // Page 200's control word carries national option 1, so 0x7B reads as ä, while page 300 with
    // option 0 shows ¼.
    Report(2, {0x200, 0}, 1);  // no header seen yet: the context comes from the page
    Report(3, {0x300, 0}, 1);
    EXPECT_EQ(lines.Lines, (std::vector<std::string>{"01: Grän", "01: Gr¼n"}));  // English: 0x7B is ¼
}

// The subtitles of the capture, as a subtitle file lists them.
std::vector<std::string> SubtitleLines(const std::string& srt) {
    std::ifstream in(srt);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Drops cue numbers (lines of digits only), timing lines and blank lines, leaving only
        // subtitle text. A subtitle made only of digits would be dropped as well.
        if (line.empty() || line.find("-->") != std::string::npos ||
            line.find_first_not_of("0123456789") == std::string::npos)
            continue;
        lines.push_back(line);
    }
    return lines;
}

TEST(RowMonitorCapture, ShowsEverySubtitleOfTheCaptureAsItArrives) {
    const std::string folder = SharedTestData();
    // Skipped, not failed, when the folder is absent.
    if (folder.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    PageStore store;
    TeletextDecoder decoder(store);
    TeletextOptions options;
    Lines lines;
    RowMonitor monitor(store, options, lines.Sink());
    decoder.AddListener(&monitor);
    decoder.SetSwitches({.RowMonitor = true, .Viewer = false});
    streaminfo::ScanSession session;
    AttachToScan(session, decoder);
    std::error_code error;
    ASSERT_TRUE(session.Scan(folder + "/test-012.ts", streaminfo::ScanSettings{}, error)) << error.message();

    std::string shown;
    for (const std::string& line : lines.Lines) shown += line + "\n";
    const std::vector<std::string> subtitles = SubtitleLines(folder + "/test-012.srt");
    ASSERT_EQ(subtitles.size(), 18u);
    std::size_t from = 0;
    for (const std::string& subtitle : subtitles) {
        // Each search starts after the previous match, so the subtitles must appear in order, but
        // any lines may come between them.
        const std::size_t at = shown.find(subtitle, from);
        ASSERT_NE(at, std::string::npos) << "\"" << subtitle << "\" not shown in order:\n" << shown;
        from = at + subtitle.size();
    }
}

}  // namespace
}  // namespace vudodu::teletext
