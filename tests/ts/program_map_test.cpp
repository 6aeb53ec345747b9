#include "ts/program_map.h"

#include <gtest/gtest.h>

#include "sample_streams.h"

namespace vudodu::ts {
namespace {

using samplegen::Bytes;

// A program map of program 0x0FA6 from its body (PCR_PID onwards).
Bytes Pmt(const Bytes& body, bool current = true) {
    return samplegen::LongSection({kProgramMapTableId, 0x0FA6, 3, current, 0, 0}, body);
}

// PCR_PID 0x424 and program_info with one descriptor.
const Bytes kHead = {0xE4, 0x24, 0xF0, 0x03, 0x0E, 0x01, 0xFF};
// H.264 video on 0x424 without descriptors, teletext on 0x42C with one.
const Bytes kStreams = {0x1B, 0xE4, 0x24, 0xF0, 0x00, 0x06, 0xE4, 0x2C, 0xF0, 0x03, 0x56, 0x01, 0x00};

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ProgramMap, ReadsTheStreamsOfTheProgram) {
    ProgramMap map;
    ASSERT_EQ(ReadProgramMap(Pmt(Cat(kHead, kStreams)), map), SectionResult::Accepted);
    EXPECT_EQ(map.ProgramNumber, 0x0FA6);
    EXPECT_EQ(map.PcrPid, 0x424);
    EXPECT_TRUE(map.Current);
    EXPECT_EQ(map.Streams, (std::vector<ElementaryStream>{{0x1B, 0x424}, {0x06, 0x42C}}));

    // The generator's map, and one announced for the next version.
    ASSERT_EQ(ReadProgramMap(samplegen::PmtSection(7, 101, {{0x02, 101, {}}, {0x03, 102, {0x0A, 0x00}}}), map),
              SectionResult::Accepted);
    EXPECT_EQ(map.Streams, (std::vector<ElementaryStream>{{0x02, 101}, {0x03, 102}}));
    ASSERT_EQ(ReadProgramMap(Pmt(kHead, false), map), SectionResult::Accepted);
    EXPECT_FALSE(map.Current);
    EXPECT_TRUE(map.Streams.empty());
}

TEST(ProgramMap, MalformedSectionsGiveTheirCodesAndLeaveTheMapAlone) {
    Bytes badCrc = Pmt(Cat(kHead, kStreams));
    badCrc[badCrc.size() - 1] ^= 0x01;
    struct Case {
        const char* What;
        Bytes Section;
        SectionResult Result;
    };
    const Case cases[] = {
        {"broken CRC", badCrc, SectionResult::CrcError},
        {"no room for PCR_PID", Pmt({0xE4}), SectionResult::StructureBeyondContainer},
        {"program_info beyond the section", Pmt({0xE4, 0x24, 0xF0, 0x09, 0x0E, 0x01}),
         SectionResult::StructureBeyondContainer},
        {"ES_info beyond the section", Pmt(Cat(kHead, {0x06, 0xE4, 0x2C, 0xF0, 0x05, 0x56})),
         SectionResult::DescriptorBeyondLoop},
        {"half a stream entry before the CRC", Pmt(Cat(Cat(kHead, kStreams), {0x1B, 0xE4})),
         SectionResult::LoopNotExact},
    };
    for (const Case& c : cases) {
        ProgramMap map;
        map.ProgramNumber = 1;
        map.Streams = {{0x02, 0x100}};
        EXPECT_EQ(ReadProgramMap(c.Section, map), c.Result) << c.What;
        EXPECT_EQ(map.ProgramNumber, 1) << c.What;
        EXPECT_EQ(map.Streams.size(), 1u) << c.What;
    }
}

}  // namespace
}  // namespace vudodu::ts
