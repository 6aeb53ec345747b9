#include "ts/psi_handlers.h"

#include <gtest/gtest.h>

#include <string_view>

#include "sample_streams.h"
#include "ts/section_crc.h"

namespace vudodu::ts {
namespace {

using samplegen::Bytes;
using samplegen::PatSection;

Bytes WithCrc(Bytes section) {
    const std::uint32_t crc = Crc32Mpeg2(section);
    for (int shift = 24; shift >= 0; shift -= 8) section.push_back(static_cast<std::uint8_t>(crc >> shift));
    return section;
}

TEST(SectionCrc, MatchesTheCheckValueAndCatchesEveryFlippedBit) {
    constexpr std::string_view kCheck = "123456789";
    EXPECT_EQ(Crc32Mpeg2(std::span(reinterpret_cast<const std::uint8_t*>(kCheck.data()), kCheck.size())),
              0x0376E6E7u);
    EXPECT_FALSE(SectionCrcOk({}));

    const Bytes pat = PatSection(1, {{28106, 100}});
    ASSERT_TRUE(SectionCrcOk(pat));
    for (std::size_t bit = 0; bit < pat.size() * 8; ++bit) {
        Bytes damaged = pat;
        damaged[bit / 8] ^= static_cast<std::uint8_t>(0x80 >> bit % 8);
        EXPECT_FALSE(SectionCrcOk(damaged)) << "bit " << bit;
    }
}

// A PAT whose program loop holds one byte too many.
Bytes PatWithStrayByte(std::uint8_t version, bool current, std::uint8_t number) {
    const Bytes body{0x6D, 0xCA, 0xE0, 0x64, 0x00};
    return samplegen::LongSection({0x00, 1, version, current, number, 1}, body);
}

TEST(PatHandler, ChecksEachSectionOfAVersionOnce) {
    PatVersionState state;
    EXPECT_EQ(state.PatHandler(PatSection(1, {{28106, 100}}, 1, true, 0, 1)), SectionResult::Accepted);
    EXPECT_EQ(state.CurrentVersion(), 1 << 1 | 1);
    // A section number already checked in this version is not looked at again.
    EXPECT_EQ(state.PatHandler(PatWithStrayByte(1, true, 0)), SectionResult::Accepted);
    EXPECT_EQ(state.PatHandler(PatWithStrayByte(1, true, 1)), SectionResult::LoopNotExact);
    EXPECT_EQ(state.PatHandler(PatSection(1, {{28106, 100}, {28107, 200}}, 1, true, 1, 1)), SectionResult::Accepted);

    Bytes badCrc = PatSection(1, {{28106, 100}}, 1, true, 0, 1);
    badCrc.back() ^= 0xFF;
    EXPECT_EQ(state.PatHandler(badCrc), SectionResult::CrcError);
}

TEST(PatHandler, SectionsAnnouncedForTheNextVersionCountAsCheckedWhenItBecomesCurrent) {
    PatVersionState state;
    ASSERT_EQ(state.PatHandler(PatSection(1, {{28106, 100}}, 1, true, 0, 1)), SectionResult::Accepted);
    // current_next_indicator 0: the section belongs to version 2, not yet in force.
    EXPECT_EQ(state.PatHandler(PatWithStrayByte(2, false, 0)), SectionResult::Accepted);
    EXPECT_EQ(state.NextVersion(), 2 << 1);
    EXPECT_EQ(state.CurrentVersion(), 1 << 1 | 1);

    EXPECT_EQ(state.PatHandler(PatWithStrayByte(2, true, 0)), SectionResult::Accepted);  // announced before
    EXPECT_EQ(state.CurrentVersion(), 2 << 1 | 1);
    EXPECT_EQ(state.NextVersion(), -1);
    EXPECT_EQ(state.PatHandler(PatWithStrayByte(2, true, 1)), SectionResult::LoopNotExact);

    state.Reset();
    EXPECT_EQ(state.CurrentVersion(), -1);
    EXPECT_EQ(state.PatHandler(PatWithStrayByte(2, true, 0)), SectionResult::LoopNotExact);
}

// A TOT with the given descriptors_loop_length field, loop bytes and bytes
// between the loop and the CRC.
Bytes Tot(std::uint16_t loopLength, const Bytes& loop, const Bytes& between = {}) {
    const std::size_t length = 5 + 2 + loop.size() + between.size() + 4;
    Bytes s{0x73, static_cast<std::uint8_t>(0x70 | length >> 8), static_cast<std::uint8_t>(length),
            0xE9, 0x6E, 0x19, 0x15, 0x00,  // 2026-03-14 19:15:00
            static_cast<std::uint8_t>(0xF0 | loopLength >> 8), static_cast<std::uint8_t>(loopLength)};
    s.insert(s.end(), loop.begin(), loop.end());
    s.insert(s.end(), between.begin(), between.end());
    return WithCrc(s);
}

Bytes LocalTimeOffsets(std::size_t entries, std::size_t extra = 0) {
    Bytes d{0x58, static_cast<std::uint8_t>(entries * 13 + extra)};
    d.resize(2 + entries * 13 + extra, 0x11);
    return d;
}

TEST(TotHandler, ResultCodes) {
    const Bytes two = LocalTimeOffsets(2);
    Bytes twoDescriptors = LocalTimeOffsets(1);
    const Bytes second = LocalTimeOffsets(1);
    twoDescriptors.insert(twoDescriptors.end(), second.begin(), second.end());
    Bytes badCrc = Tot(28, two);
    badCrc.back() ^= 0x01;
    const Bytes cut = Bytes(two.begin(), two.begin() + 20);
    samplegen::LocalTimeOffset austria;
    austria.Country = "AUT";

    struct Case {
        const char* What;
        Bytes Section;
        SectionResult Result;
    };
    const Case cases[] = {
        {"two entries in one descriptor", Tot(28, two), SectionResult::Accepted},
        {"two descriptors", Tot(30, twoDescriptors), SectionResult::Accepted},
        {"no descriptor", Tot(0, {}), SectionResult::Accepted},
        {"the true section generated", samplegen::TotSection(1773515700, {{}, austria}), SectionResult::Accepted},
        {"broken CRC", badCrc, SectionResult::CrcError},
        {"loop longer than the section", Tot(200, two), SectionResult::StructureBeyondContainer},
        {"descriptor longer than the loop", Tot(20, cut), SectionResult::DescriptorBeyondLoop},
        {"half a descriptor header", Tot(1, {0x58}), SectionResult::DescriptorBeyondLoop},
        {"entry of 14 bytes", Tot(16, LocalTimeOffsets(1, 1)), SectionResult::LoopNotExact},
        {"loop ends before the CRC", Tot(28, two, {0xFF}), SectionResult::LoopNotExact},
    };
    for (const Case& c : cases) EXPECT_EQ(TotHandler(c.Section), c.Result) << c.What;
}

}  // namespace
}  // namespace vudodu::ts
