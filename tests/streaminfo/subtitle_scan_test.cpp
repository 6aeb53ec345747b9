#include "streaminfo/subtitle_scan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/utf.h"
#include "sample_recordings.h"
#include "sample_streams.h"
#include "sample_teletext.h"
#include "support/temp_dir.h"

namespace vudodu::streaminfo {
namespace {

using namespace teletext;
using namespace samplegen;

using testing::SharedTestData;
using testing::TempDir;

constexpr std::uint64_t kSecond = kPtsTicksPerSecond;
constexpr std::uint16_t kSubtitleFlags = control::kSubtitle | control::kErase;

TeletextFieldBytes BoxedRow(unsigned row, std::string_view text) {
    std::vector<std::uint8_t> codes = {code::kStartBox, code::kStartBox};
    codes.insert(codes.end(), text.begin(), text.end());
    return RowField(8, row, codes);
}

struct Transmission {
    std::uint64_t Seconds;  // after the first PTS
    std::vector<TeletextFieldBytes> Fields;
};

// Subtitle page 888 two seconds before the wrap of the PTS: "Eins" from
// 1 s, "Zwei" from 3 s (after the wrap), erased at 5 s, two rows from 6 s
// sent twice, the page closed by another page of its magazine at 8 s.
std::vector<Transmission> SubtitleTransmissions() {
    return {
        {0, {HeaderField(0x100, 0, 0, "Index")}},
        {1, {HeaderField(0x888, 0, kSubtitleFlags, ""), BoxedRow(22, "Eins")}},
        {3, {HeaderField(0x888, 0, kSubtitleFlags, ""), BoxedRow(22, "Zwei")}},
        {5, {HeaderField(0x888, 0, kSubtitleFlags, "")}},
        {6, {HeaderField(0x888, 0, kSubtitleFlags, ""), BoxedRow(20, "Drei"), RowField(8, 21, "Menu"),
             BoxedRow(22, "Vier")}},
        {7, {HeaderField(0x888, 0, kSubtitleFlags, ""), BoxedRow(20, "Drei"), BoxedRow(22, "Vier")}},
        {8, {HeaderField(0x8FF, 0, 0, "")}},
    };
}

Bytes SubtitleStream(std::size_t packetSize) {
    const std::uint64_t firstPts = kPtsModulus - 2 * kSecond;
    TsMux mux(packetSize);
    for (const Transmission& t : SubtitleTransmissions())
        mux.Pes(0x200, TeletextPesAt((firstPts + t.Seconds * kSecond) % kPtsModulus, t.Fields));
    return mux.Take();
}

std::vector<SubtitleCue> ExpectedCues() {
    return {{1 * kSecond, 3 * kSecond, u"Eins"}, {3 * kSecond, 5 * kSecond, u"Zwei"},
            {6 * kSecond, 8 * kSecond, u"Drei\nVier"}};
}

class SubtitleScanTest : public ::testing::Test {
protected:
    void Scan(const std::string& file, std::optional<std::uint16_t> page = std::nullopt) {
        subtitles.emplace(decoder, page, TeletextOptions{});
        ScanSession session;
        subtitles->Attach(session);
        std::error_code error;
        ASSERT_TRUE(session.Scan(file, ScanSettings{}, error)) << error.message();
        subtitles->Finish();
    }

    TempDir dir;
    PageStore store;
    TeletextDecoder decoder{store};
    std::optional<SubtitleScan> subtitles;
};

TEST_F(SubtitleScanTest, CuesOfAGeneratedPageIn188And192BytePacketsAndBehindAReceiverHeader) {
    Bytes embedded(kEmbeddedHeaderSize, 0x00);
    std::copy(kHeaderMagic.begin(), kHeaderMagic.end(), embedded.begin());
    const Bytes stream188 = SubtitleStream(188);
    embedded.insert(embedded.end(), stream188.begin(), stream188.end());
    const std::pair<const char*, Bytes> files[] = {
        {"188.ts", stream188}, {"192.ts", SubtitleStream(192)}, {"embedded.rec", embedded}};
    for (const auto& [name, bytes] : files) {
        Scan(dir.Write(name, bytes));
        EXPECT_EQ(subtitles->ChosenPage(), 0x888) << name;
        EXPECT_EQ(subtitles->CuesOf(0x888), ExpectedCues()) << name;
        ASSERT_EQ(subtitles->Pages().size(), 1u) << name;  // pages without C6 are not followed
    }
}

TEST_F(SubtitleScanTest, FollowsAPageGivenEvenWithoutTheSubtitleBit) {
    const std::uint64_t pts = 1000 * kSecond;
    TsMux mux;
    mux.Pes(0x200, TeletextPesAt(pts, std::vector{HeaderField(0x300, 0, 0, ""), RowField(3, 5, "kein Kasten")}));
    mux.Pes(0x200, TeletextPesAt(pts + kSecond, std::vector{HeaderField(0x300, 0, control::kErase, ""),
                                                             RowField(3, 5, "\x0b\x0bim Kasten")}));
    mux.Pes(0x200, TeletextPesAt(pts + 2 * kSecond, std::vector{HeaderField(0x301, 0, 0, "")}));
    const std::string file = dir.Write("page.ts", mux.Take());

    Scan(file, 0x300);
    EXPECT_EQ(subtitles->ChosenPage(), 0x300);
    EXPECT_EQ(subtitles->CuesOf(0x300), (std::vector<SubtitleCue>{{kSecond, 2 * kSecond, u"im Kasten"}}));
    Scan(file);
    EXPECT_EQ(subtitles->ChosenPage(), std::nullopt);
}

std::string ReadText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = testing::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

struct ReferenceCue {
    double Start = 0;
    std::string Text;
};

// Start times and texts of an SRT file.
std::vector<ReferenceCue> ReadSrt(const std::string& text) {
    std::vector<ReferenceCue> cues;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(" --> ") == std::string::npos) continue;
        const auto field = [&](std::size_t at) { return std::stod(line.substr(at, 2)); };
        ReferenceCue cue{field(0) * 3600 + field(3) * 60 + field(6) + std::stod(line.substr(9, 3)) / 1000, {}};
        while (std::getline(lines, line) && !line.empty()) cue.Text += (cue.Text.empty() ? "" : "\n") + line;
        cues.push_back(cue);
    }
    return cues;
}

TEST_F(SubtitleScanTest, Capture012GivesTheSubtitlesOfItsReferenceFile) {
    const std::string folder = SharedTestData();
    if (folder.empty()) GTEST_SKIP() << "the shared test data folder ../shared/testdata is absent";
    Scan(folder + "/test-012.ts");
    EXPECT_EQ(subtitles->ChosenPage(), 0x889);  // 888 is announced too but stays empty
    const std::vector<SubtitleCue>& cues = subtitles->CuesOf(0x889);
    const std::vector<ReferenceCue> reference = ReadSrt(ReadText(folder + "/test-012.srt"));
    ASSERT_EQ(cues.size(), reference.size());
    ASSERT_FALSE(cues.empty());
    // The other analyser starts its clock at the first PTS after the PMT
    // (packet 16, a third of a second in); ours at the first PTS. Beyond
    // that origin every start must agree.
    const auto seconds = [](std::uint64_t ticks) { return static_cast<double>(ticks) / kSecond; };
    const double origin = seconds(cues.front().Start) - reference.front().Start;
    EXPECT_NEAR(origin, 0.32, 0.2);
    for (std::size_t i = 0; i < cues.size(); ++i) {
        EXPECT_EQ(Utf16ToUtf8(cues[i].Text), reference[i].Text) << "cue " << i + 1;
        EXPECT_NEAR(seconds(cues[i].Start) - origin, reference[i].Start, 0.2) << "cue " << i + 1;
    }
}

}  // namespace
}  // namespace vudodu::streaminfo
