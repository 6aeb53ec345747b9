/*
 * Tests the path from stored subtitle pages to a subtitle file. SubtitleText takes the boxed text
 * of a page from a PageStore, SubtitleCueBuilder turns texts shown at given times into cues,
 * PesPresentationTime and StreamClock derive those times from PES headers, and SubtitleFileText
 * writes the cues as SubRip or WebVTT. The test pages are produced by sending a header field with
 * the subtitle, erase and national-option control bits, followed by the given rows, through a
 * TeletextDecoder.
 */
#include "teletext/subtitle_cues.h"

#include <gtest/gtest.h>

#include <vector>

#include "sample_streams.h"
#include "sample_teletext.h"
#include "teletext/pes_time.h"
#include "teletext/subtitle_file.h"
#include "teletext/teletext_pes.h"

namespace vudodu::teletext {
namespace {

using namespace samplegen;

// Times in the cue and file tests are PTS ticks.
constexpr std::uint64_t kSecond = kPtsTicksPerSecond;
constexpr PageId kSubtitlePage{0x888, 0};
// These row codes appear as é and à under the French option, as the expected "déjà" below
// confirms.
constexpr std::uint8_t kFrenchEAcute = 0x23, kFrenchAGrave = 0x40;

// Builds a row of raw codes: the prefix bytes, then the text's bytes, then the suffix bytes.
std::vector<std::uint8_t> Codes(std::initializer_list<std::uint8_t> prefix, std::string_view text = {},
                                std::initializer_list<std::uint8_t> suffix = {}) {
    std::vector<std::uint8_t> codes(prefix);
    codes.insert(codes.end(), text.begin(), text.end());
    codes.insert(codes.end(), suffix);
    return codes;
}

// A subtitle page of the French national option as the decoder stores it.
void StorePage(PageStore& store, const std::vector<TeletextFieldBytes>& rows) {
    // A fresh decoder writes into the caller's store, so the page stays there after the decoder is
    // gone.
    TeletextDecoder decoder(store);
    decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
    std::vector<TeletextFieldBytes> fields = {
        HeaderField(kSubtitlePage.Page, 0, control::kSubtitle | control::kErase | control::NationalOption(4), "")};
    fields.insert(fields.end(), rows.begin(), rows.end());
    decoder.HandleTeletextPes(0x200, TeletextPes(fields));
}

TEST(SubtitleText, TakesTheBoxedCellsOfTheRowsOnShow) {
    using namespace code;
    PageStore store;
    StorePage(store, {
        RowField(8, 1, "Menu outside every box"),
        RowField(8, 18, Codes({kStartBox, kStartBox, ' ', 'd', kFrenchEAcute, 'j', kFrenchAGrave, ' '}, "",
                              {kEndBox, kEndBox, 'x', 'y'})),
        RowField(8, 20, Codes({kDoubleHeight, kStartBox, kStartBox}, "Grand")),
        RowField(8, 21, Codes({kStartBox, kStartBox}, "under the double height")),
        RowField(8, 23, Codes({kStartBox, kStartBox, ' ', ' ', kEndBox})),
    });
    // Row 1 has no box and is left out. On row 18 only the cells between the start and end boxes
    // count, trimmed to "déjà", and "xy" after the box is dropped. Row 21 lies under the
    // double-height row 20 and gives nothing. Row 23 holds only blanks and adds no line.
    EXPECT_EQ(SubtitleText(store, kSubtitlePage, TeletextOptions{}), u"déjà\nGrand");
}

TEST(SubtitleText, ErasedOrMissingPagesShowNothing) {
    PageStore store;
    EXPECT_EQ(SubtitleText(store, kSubtitlePage, TeletextOptions{}), u"");
    // A page with the erase bit and no rows gives the same empty text as a page that was never
    // stored.
    StorePage(store, {});
    EXPECT_EQ(SubtitleText(store, kSubtitlePage, TeletextOptions{}), u"");
}

TEST(SubtitleText, KeepsPlainBlanksWhenTheViewerWritesNoBreakSpaces) {
    PageStore store;
    StorePage(store, {RowField(8, 22, Codes({code::kStartBox, code::kStartBox}, "zwei Worte"))});
    TeletextOptions options;
    options.Word |= kOptionNoBreakSpace;
    // The no-break-space option does not change the blanks in the extracted text.
    EXPECT_EQ(SubtitleText(store, kSubtitlePage, options), u"zwei Worte");
}

TEST(SubtitleCueBuilder, TurnsChangesOfThePageIntoCues) {
    struct Step {
        std::uint64_t Time;
        std::u16string Text;
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::uint64_t End;
        std::vector<SubtitleCue> Cues;
    };
    const Case cases[] = {
        {"a change ends the cue and starts the next",
         {{1, u"a"}, {5, u"b"}},
         9,
         {{1, 5, u"a"}, {5, 9, u"b"}}},
        {"the same text again is one cue", {{1, u"a"}, {3, u"a"}, {4, u""}}, 9, {{1, 4, u"a"}}},
        {"an erased page ends the cue", {{1, u"a"}, {2, u""}, {6, u"b"}}, 9, {{1, 2, u"a"}, {6, 9, u"b"}}},
        {"a text replaced at the same time was never seen", {{1, u"a"}, {1, u"b"}}, 9, {{1, 9, u"b"}}},
        {"a time running back drops the cue it would end before its start", {{5, u"a"}, {3, u"b"}}, 4, {{3, 4, u"b"}}},
        {"nothing on show", {{1, u""}, {2, u""}}, 9, {}},
        {"a cue starting at the end of the stream was never seen", {{1, u"a"}, {9, u"b"}}, 9, {{1, 9, u"a"}}},
    };
    for (const Case& c : cases) {
        SubtitleCueBuilder builder;
        // Each case feeds its texts in order with Show, then closes with Finish at End. Each
        // expected cue is written as start, end and text.
        for (const Step& step : c.Steps) builder.Show(step.Time, step.Text);
        builder.Finish(c.End);
        EXPECT_EQ(builder.Cues(), c.Cues) << c.Name;
    }
}

TEST(PesPresentationTime, ReadsThePtsOfTheHeader) {
    // The largest PTS value below the modulus is read back unchanged.
    const std::uint64_t pts = kPtsModulus - 1;
    EXPECT_EQ(PesPresentationTime(TeletextPesAt(pts, {})), pts);
    Bytes noPts = TeletextPesAt(pts, {});
    // The upper bits of byte 7 are PTS_DTS_flags, and zero there means the header carries no PTS.
    noPts[7] = 0x00;  // PTS_DTS_flags 00
    EXPECT_EQ(PesPresentationTime(noPts), std::nullopt);
    // Eleven bytes end inside the five PTS bytes that follow the nine-byte PES header.
    EXPECT_EQ(PesPresentationTime(std::span(noPts).first(11)), std::nullopt);
    Bytes notPes = TeletextPesAt(pts, {});
    // The third byte no longer completes the 00 00 01 start code prefix, so the bytes do not form
    // a PES packet.
    notPes[2] = 0x02;
    EXPECT_EQ(PesPresentationTime(notPes), std::nullopt);
}

// The clock counts ticks from the first PTS. Starting 2 s before the wrap, the value kSecond after
// the wrap gives 2 + 1 = 3 s. A step back to 0.5 s gives 2.5 s, so a small backward step is
// counted backward and not as another wrap.
TEST(StreamClock, CountsFromTheFirstPtsAcrossTheWrap) {
    StreamClock clock;
    const std::uint64_t first = kPtsModulus - 2 * kSecond;
    EXPECT_EQ(clock.Ticks(first), 0u);
    EXPECT_EQ(clock.Ticks(first + kSecond), kSecond);
    EXPECT_EQ(clock.Ticks(kSecond), 3 * kSecond);  // after the wrap
    EXPECT_EQ(clock.Ticks(kSecond / 2), 5 * kSecond / 2);  // a step back
    EXPECT_EQ(clock.Ticks(2 * kSecond), 4 * kSecond);

    StreamClock early;
    early.Ticks(10 * kSecond);
    // A PTS earlier than the first one counts as 0.
    EXPECT_EQ(early.Ticks(9 * kSecond), 0u);  // before the first PTS
}

TEST(SubtitleFileText, SubRipAndWebVtt) {
    const std::vector<SubtitleCue> cues = {
        {kSecond / 2, 2 * kSecond + 45, u"Zeile eins\nZeile <zwei> & drei"},
        {(3600 * 101 + 61) * kSecond, (3600 * 101 + 62) * kSecond + 90 * 999, u"später"},
    };
    // 45 ticks is half a millisecond and appears as 001, and 90 * 999 ticks appears as 999 ms, so
    // one millisecond is 90 ticks. An hour count above 99 is printed in full as 101. SubRip keeps
    // < and & as they are and numbers its cues.
    EXPECT_EQ(SubtitleFileText(cues, SubtitleFormat::Srt, false),
              "1\n00:00:00,500 --> 00:00:02,001\nZeile eins\nZeile <zwei> & drei\n\n"
              "2\n101:01:01,000 --> 101:01:02,999\nspäter\n");
    // With the flag set, WebVTT lines end in CRLF. Its cue text escapes <, > and &, and cues have
    // no numbers.
    EXPECT_EQ(SubtitleFileText(cues, SubtitleFormat::WebVtt, true),
              "WEBVTT\r\n\r\n00:00:00.500 --> 00:00:02.001\r\nZeile eins\r\nZeile &lt;zwei&gt; &amp; drei\r\n\r\n"
              "101:01:01.000 --> 101:01:02.999\r\nspäter\r\n");
    // An empty cue list gives an empty SubRip file, but a WebVTT file still has its header.
    EXPECT_EQ(SubtitleFileText({}, SubtitleFormat::Srt, false), "");
    EXPECT_EQ(SubtitleFileText({}, SubtitleFormat::WebVtt, false), "WEBVTT\n\n");
}

}  // namespace
}  // namespace vudodu::teletext
