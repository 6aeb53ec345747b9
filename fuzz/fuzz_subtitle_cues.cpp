// The subtitle cue builder over arbitrary store contents and PTS values.
//
// Input: one options byte, then steps of 54 bytes: a PTS (5 bytes, the low
// 33 bits of them used), a step byte (bit 0: the page is shown after this
// step; bit 1: the page is 889 instead of 888), packet number (1), control
// word for a header (2), subcode (2), data block (40). The step's first 14
// bytes are also read as the start of a PES packet.
#include <array>

#include "fuzz_support.h"
#include "sample_teletext.h"
#include "teletext/pes_time.h"
#include "teletext/subtitle_cues.h"
#include "teletext/subtitle_file.h"

namespace {

using namespace vudodu;
using namespace vudodu::teletext;

constexpr std::size_t kStepSize = 54;

void AppendStep(fuzz::Input& input, std::uint64_t pts, std::uint8_t step, const samplegen::TeletextFieldBytes& field,
                unsigned packet, std::uint16_t control) {
    for (int shift = 32; shift >= 0; shift -= 8) input.push_back(static_cast<std::uint8_t>(pts >> shift));
    input.insert(input.end(), {step, static_cast<std::uint8_t>(packet), static_cast<std::uint8_t>(control >> 8),
                               static_cast<std::uint8_t>(control), 0, 0});
    input.insert(input.end(), field.begin() + kDataBlockOffset, field.end());
}

// Subtitles changing every second across the PTS wrap, an erase between them.
fuzz::Seeds MakeSeeds() {
    using namespace samplegen;
    const std::uint16_t subtitle = control::kSubtitle | control::kErase | control::NationalOption(4);
    const std::vector<std::uint8_t> boxed = {code::kStartBox, code::kStartBox, 'd', 0x23, 'j', 0x40, code::kEndBox};
    fuzz::Input input = {0x00};
    std::uint64_t pts = kPtsModulus - 2 * kPtsTicksPerSecond;
    for (int second = 0; second < 4; ++second, pts = (pts + kPtsTicksPerSecond) % kPtsModulus) {
        AppendStep(input, pts, 0, HeaderField(0x888, 0, subtitle, ""), 0, subtitle);
        if (second != 2) AppendStep(input, pts, 1, RowField(8, 20 + second, boxed), 20 + second, 0);
        else AppendStep(input, pts, 1, HeaderField(0x888, 0, subtitle, ""), 0, subtitle);
    }
    fuzz::Input doubleHeight = input;
    doubleHeight[0] = 0x13;
    return {input, doubleHeight};
}

TeletextOptions OptionsFrom(std::uint8_t byte) {
    TeletextOptions options;
    options.Level = static_cast<PresentationLevel>(byte & 3);
    if (byte & 0x04) options.Word |= kOptionReveal;
    if (byte & 0x08) options.Word |= kOptionNoBreakSpace;
    if (byte & 0x10) options.Word |= kOptionPersian;
    return options;
}

void CheckCues(const std::vector<SubtitleCue>& cues) {
    for (const SubtitleCue& cue : cues) {
        fuzz::Check(cue.Start < cue.End, "cue ends where it starts or before");
        fuzz::Check(!cue.Text.empty(), "cue without text");
        fuzz::Check(cue.Text.front() != u'\n' && cue.Text.back() != u'\n', "blank row in a cue");
    }
    for (const SubtitleFormat format : {SubtitleFormat::Srt, SubtitleFormat::WebVtt}) {
        const std::string file = SubtitleFileText(cues, format, format == SubtitleFormat::Srt);
        fuzz::Check(cues.empty() == (format == SubtitleFormat::Srt ? file.empty() : file == "WEBVTT\n\n"),
                    "file text does not follow the cues");
    }
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const TeletextOptions options = OptionsFrom(data[0]);
    PageStore store;
    StreamClock clock;
    SubtitleCueBuilder builder;
    std::uint64_t now = 0;
    for (std::size_t at = 1; at + kStepSize <= size; at += kStepSize) {
        const std::uint8_t* s = data + at;
        (void)PesPresentationTime(std::span(s, 14));
        std::uint64_t pts = 0;
        for (int i = 0; i < 5; ++i) pts = pts << 8 | s[i];
        now = clock.Ticks(pts);
        const PageId page{static_cast<std::uint16_t>(s[5] & 2 ? 0x889 : 0x888),
                          static_cast<std::uint16_t>(s[9] << 8 | s[10])};
        const unsigned packet = s[6] & 0x1F;
        std::array<std::uint8_t, kFieldSize> field{};
        std::copy(s + 14, s + kStepSize, field.begin() + kDataBlockOffset);
        if (packet == 0) store.StoreHeader(page, ControlWord{static_cast<std::uint16_t>(s[7] << 8 | s[8])}, field);
        else store.StorePacket(page, packet, field);
        if (s[5] & 1) builder.Show(now, SubtitleText(store, page, options));
    }
    builder.Finish(now);
    CheckCues(builder.Cues());
    return 0;
}
