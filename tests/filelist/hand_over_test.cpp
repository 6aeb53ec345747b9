/*
 * Checks the frame in which a second instance sends its command line, and the four-byte answer it
 * gets back. A frame is a 12-byte header of sender process id, dwData and cbData, each
 * little-endian, followed by cbData bytes of UTF-16 text. Reading a frame is a step apart from
 * taking the command line out of it.
 */
#include "filelist/hand_over.h"

#include <gtest/gtest.h>

namespace vudodu::filelist {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a frame by hand with sender 12345, so that dwData, the data and a cbData that need not
// match them can be set freely.
Bytes Frame(std::uint32_t dwData, const Bytes& data, std::uint32_t cbData) {
    Bytes frame = {0x39, 0x30, 0, 0};  // sender 12345
    for (const std::uint32_t value : {dwData, cbData})
        for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<std::uint8_t>(value >> shift));
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}
// The usual case: cbData equals the size of the data.
Bytes Frame(std::uint32_t dwData, const Bytes& data) {
    return Frame(dwData, data, static_cast<std::uint32_t>(data.size()));
}

// The text has 18 UTF-16 units plus the zero unit, so 19 × 2 = 38 bytes follow the header, where
// cbData 38 comes after dwData 1. The characters go out low byte first, as v 0 u 0 shows.
TEST(HandOver, ACommandLineTravelsInOneFrame) {
    const auto frame = EncodeHandOver(12345, u"vudodu \"Ärger.rec\"");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), 12u + 2 * 19);
    EXPECT_EQ(Bytes(frame->begin(), frame->begin() + 12), (Bytes{0x39, 0x30, 0, 0, 1, 0, 0, 0, 38, 0, 0, 0}));
    EXPECT_EQ(Bytes(frame->begin() + 12, frame->begin() + 16), (Bytes{'v', 0, 'u', 0}));

    const HandOverFrame read = ReadHandOverFrame(*frame);
    ASSERT_EQ(read.Status, FrameStatus::Complete);
    EXPECT_EQ(read.Message.SenderProcessId, 12345u);
    EXPECT_EQ(CommandLineOf(read.Message), u"vudodu \"Ärger.rec\"");

    // 32767 units are taken and 32768 refused, which bounds the text a frame can carry.
    EXPECT_TRUE(EncodeHandOver(1, std::u16string(32767, u'x')));
    EXPECT_FALSE(EncodeHandOver(1, std::u16string(32768, u'x')));
}

// Any frame cut short, even an empty one, is Incomplete and waits for more bytes. Bytes beyond
// cbData make it Invalid, and so does a cbData above kMaxHandOverData, judged from the header
// alone.
TEST(HandOver, FramesAreReadOnlyWhenWholeAndExact) {
    const Bytes frame = *EncodeHandOver(7, u"vudodu a.rec");
    for (std::size_t size : {std::size_t{0}, std::size_t{11}, std::size_t{12}, frame.size() - 1})
        EXPECT_EQ(ReadHandOverFrame(std::span(frame).first(size)).Status, FrameStatus::Incomplete) << size;
    Bytes longer = frame;
    longer.push_back(0);
    EXPECT_EQ(ReadHandOverFrame(longer).Status, FrameStatus::Invalid) << "bytes after the frame";
    EXPECT_EQ(ReadHandOverFrame(Frame(1, {}, kMaxHandOverData + 1)).Status, FrameStatus::Invalid)
        << "refused before the data arrive";
    EXPECT_EQ(ReadHandOverFrame(Frame(1, {}, 0xFFFFFFFF)).Status, FrameStatus::Invalid);
}

// Each frame reads as Complete; only then is the text judged. dwData must be 1, and the data must
// end in a zero unit with text before it. A single odd byte after the zero unit is ignored, but
// after a letter it leaves the text unterminated. A zero unit inside the text is kept.
TEST(HandOver, OnlyAZeroTerminatedCommandLineIsTaken) {
    const struct {
        const char* What;
        std::uint32_t dwData;
        Bytes Data;
        std::optional<std::u16string> Text;
    } cases[] = {
        {"a command line", 1, {'a', 0, 'b', 0, 0, 0}, u"ab"},
        {"another dwData", 2, {'a', 0, 'b', 0, 0, 0}, std::nullopt},
        {"no data", 1, {}, std::nullopt},
        {"only the zero unit", 1, {0, 0}, std::nullopt},
        {"no zero unit at the end", 1, {'a', 0, 'b', 0}, std::nullopt},
        {"an odd byte after the zero unit", 1, {'a', 0, 0, 0, 'x'}, u"a"},
        {"an odd byte after a letter", 1, {'a', 0, 'b', 0, 0}, std::nullopt},
        {"a zero inside", 1, {'a', 0, 0, 0, 'b', 0, 0, 0}, std::u16string(u"a\0b", 3)},
        {"a unit above 0xFF", 1, {0x1F, 0x04, 0, 0}, u"\u041F"},
    };
    for (const auto& c : cases) {
        const HandOverFrame frame = ReadHandOverFrame(Frame(c.dwData, c.Data));
        ASSERT_EQ(frame.Status, FrameStatus::Complete) << c.What;
        EXPECT_EQ(CommandLineOf(frame.Message), c.Text) << c.What;
    }
}

// The answer is the number in four little-endian bytes; three bytes are not an answer.
TEST(HandOver, TheAnswerIsOneNumber) {
    const auto answer = EncodeHandOverAnswer(1);
    EXPECT_EQ(answer, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(ReadHandOverAnswer(answer), 1u);
    EXPECT_EQ(ReadHandOverAnswer(std::span(answer).first(3)), std::nullopt);
}

}  // namespace
}  // namespace vudodu::filelist
