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

namespace vudodu::teletext {
void PrintTo(const SubtitleCue& cue, std::ostream* out) {
    *out << cue.Start << ".." << cue.End << " \"" << Utf16ToUtf8(cue.Text) << '"';
}
}  // namespace vudodu::teletext

namespace vudodu::streaminfo {
namespace {

using namespace teletext;
using namespace samplegen;

using testing::SharedTestData;
using testing::TempDir;

constexpr std::uint64_t kSecond = kPtsTicksPerSecond;
constexpr std::uint16_t kSubtitleFlags = control::kSubtitle | control::kErase;

TeletextFieldBytes BoxedRow(unsigned row, std::string_view text, unsigned magazine = 8) {
    std::vector<std::uint8_t> codes = {code::kStartBox, code::kStartBox};
    codes.insert(codes.end(), text.begin(), text.end());
    return RowField(magazine, row, codes);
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
        ASSERT_TRUE(session.Scan(file, SubtitleScan::Settings(), error)) << error.message();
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

constexpr std::uint16_t kPmtPid = 0x100;
constexpr std::uint16_t kVideoPid = 0x101;
constexpr std::uint16_t kTeletextPid = 0x200;
constexpr std::int64_t kTenth = kPtsTicksPerSecond / 10;

// A video PES packet at a time of the teletext clock (ticks from its first
// PTS, which the stream of SubtitleTransmissions puts 2 s before the wrap),
// with a DTS before its PTS when one is given.
Bytes VideoPes(std::int64_t pts, std::optional<std::int64_t> dts = std::nullopt) {
    const auto at = [](std::int64_t ticks) {
        const auto first = static_cast<std::int64_t>(kPtsModulus - 2 * kSecond);
        return static_cast<std::uint64_t>(first + ticks) % kPtsModulus;
    };
    Bytes pes = PesPacket(0xE0, Bytes(300, 0x55), true, at(pts));
    if (!dts) return pes;
    pes[7] = 0xC0;  // PTS_DTS_flags 11
    pes[8] = 10;    // PES_header_data_length
    const Bytes dtsBytes = PtsBytes(at(*dts));
    pes.insert(pes.begin() + 14, dtsBytes.begin(), dtsBytes.end());
    return pes;
}

// Program 1: its PAT entry and its map listing the PIDs given.
void WriteProgram(TsMux& mux, const std::vector<std::uint16_t>& listed) {
    mux.Section(0, PatSection(1, {{1, kPmtPid}}));
    std::vector<PmtStream> streams;
    for (const std::uint16_t pid : listed)
        streams.push_back({pid == kVideoPid ? std::uint8_t{0x02} : std::uint8_t{0x06}, pid, {}});
    mux.Section(kPmtPid, PmtSection(1, kVideoPid, streams));
}

struct VideoPacket {
    std::int64_t Pts = 0;
    std::optional<std::int64_t> Dts;
    bool BeforeMap = false;
};
constexpr VideoPacket VideoAt(std::int64_t pts) { return {pts, std::nullopt, false}; }

// A player starts the recording at the earliest time stamp of the streams
// the program map lists with the teletext: the cues move later by as much.
TEST_F(SubtitleScanTest, CuesCountFromTheEarliestTimeStampOfTheProgram) {
    struct Case {
        const char* What;
        bool Map;
        std::vector<std::uint16_t> Listed;
        std::vector<VideoPacket> Video;
        std::uint64_t Delay;
    };
    const Case cases[] = {
        {"video 0.8 s before the teletext, more after the wrap", true, {kVideoPid, kTeletextPid},
         {VideoAt(-8 * kTenth), VideoAt(70 * kTenth)}, 8 * kTenth},
        {"a DTS before its PTS", true, {kVideoPid, kTeletextPid}, {{-5 * kTenth, -8 * kTenth, false}}, 8 * kTenth},
        {"video the map does not list", true, {kTeletextPid}, {VideoAt(-8 * kTenth)}, 0},
        {"no program map: the teletext alone", false, {}, {VideoAt(-8 * kTenth)}, 0},
        {"video before the map counts from the map on", true, {kVideoPid, kTeletextPid},
         {{-20 * kTenth, std::nullopt, true}, VideoAt(-8 * kTenth)}, 8 * kTenth},
        {"video beginning after the teletext", true, {kVideoPid, kTeletextPid}, {VideoAt(5 * kTenth)}, 0},
    };
    for (const Case& c : cases) {
        TsMux mux;
        for (const VideoPacket& video : c.Video)
            if (video.BeforeMap) mux.Pes(kVideoPid, VideoPes(video.Pts, video.Dts));
        if (c.Map) WriteProgram(mux, c.Listed);
        for (const VideoPacket& video : c.Video)
            if (!video.BeforeMap) mux.Pes(kVideoPid, VideoPes(video.Pts, video.Dts));
        const Bytes teletext = SubtitleStream(188);
        Bytes stream = mux.Take();
        stream.insert(stream.end(), teletext.begin(), teletext.end());
        Scan(dir.Write("program.ts", stream));
        std::vector<SubtitleCue> expected = ExpectedCues();
        for (SubtitleCue& cue : expected) {
            cue.Start += c.Delay;
            cue.End += c.Delay;
        }
        EXPECT_EQ(subtitles->CuesOf(0x888), expected) << c.What;
    }
}

// The page on show when the stream ends (the generator's open subtitle
// stream): its cue lasts until the last time stamp of the program.
TEST_F(SubtitleScanTest, ThePageOnShowAtTheEndBecomesACueUntilTheLastTimeOfTheProgram) {
    for (const bool video : {true, false}) {
        Scan(dir.Write("ende.ts", MakeOpenSubtitleStream({.Video = video})));
        EXPECT_EQ(subtitles->CuesOf(0x691),
                  (std::vector<SubtitleCue>{{5 * kSecond, 7 * kSecond, u"Zwei Zeilen\nbis zum Ende"}}))
            << video;
        EXPECT_EQ(subtitles->CuesOf(0x695), (std::vector<SubtitleCue>{{kSecond, 3 * kSecond, u"Hallo"}})) << video;
        // 691 came first in the stream and shows a subtitle.
        EXPECT_EQ(subtitles->ChosenPage(), 0x691) << video;
    }

    // In stream order, not by number: 695 shows a subtitle before 691 does.
    const auto at = [](std::uint64_t seconds) { return 1000 * kSecond + seconds * kSecond; };
    TsMux mux;
    mux.Pes(kTeletextPid,
            TeletextPesAt(at(1), std::vector{HeaderField(0x695, 0, kSubtitleFlags, ""), BoxedRow(22, "Erst", 6)}));
    mux.Pes(kTeletextPid,
            TeletextPesAt(at(2), std::vector{HeaderField(0x691, 0, kSubtitleFlags, ""), BoxedRow(22, "Dann", 6)}));
    mux.Pes(kTeletextPid, TeletextPesAt(at(3), std::vector{HeaderField(0x6FF, 0, 0, "")}));
    Scan(dir.Write("reihenfolge.ts", mux.Take()));
    EXPECT_EQ(subtitles->ChosenPage(), 0x695);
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
