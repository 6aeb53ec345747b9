/*
 * Checks the text functions that turn receiver header codes into display strings: each table's
 * known entries near its ends, the first code past them, and that any unknown code comes back as
 * its unsigned decimal number. It also covers singular and plural parental ratings and hexadecimal
 * channel numbers. It checks reserved-value warnings sent through a MessageSink, and the
 * conversion of packed times and durations to Unix seconds.
 */
#include "recinfo/field_codes.h"

#include <gtest/gtest.h>

#include <vector>

namespace vudodu::recinfo {
namespace {

// One table row. What names the row in a failure message, Text is the string the function produced
// when the table was built, and Expected is the string it must equal.
struct TextCase {
    const char* What;
    std::u16string Text;
    std::u16string_view Expected;
};

// Known codes map to fixed German texts. A code past a table's end, such as scrambling 5 or stream
// type 5, falls back to its decimal digits, and stream type 0 shows that a code below the first
// entry does too.
TEST(FieldCodes, EveryTableWithItsEndsAndUnknownCodesAsNumbers) {
    const TextCase cases[] = {
        {"scrambling 0", ScramblingText(0), u"Unverschlüsselt"},
        {"scrambling 2", ScramblingText(2), u"Entschlüsselt"},
        {"scrambling 3", ScramblingText(3), u"Tw. verschlüsselt"},
        {"scrambling 5", ScramblingText(5), u"5"},
        {"service type 1", ServiceTypeText(1), u"Radio"},
        {"service type 2", ServiceTypeText(2), u"2"},
        {"audio type 1", AudioTypeText(1), u"AC3"},
        {"audio type 3", AudioTypeText(3), u"3"},
        {"stream type 0", StreamTypeText(0), u"0"},
        {"stream type 1", StreamTypeText(1), u"MPEG-1"},
        {"stream type 3", StreamTypeText(3), u"MP2*"},
        {"stream type 4", StreamTypeText(4), u"MP2"},
        {"stream type 5", StreamTypeText(5), u"5"},
        {"running status 4", RunningStatusText(4), u"Läuft"},
        {"running status 1", RunningStatusText(1), u"1"},
        {"running status 5", RunningStatusText(5), u"5"},
        {"satellite 2", SatelliteText(2), u"Astra 2"},
        {"satellite 19", SatelliteText(19), u"19"},
        {"polarisation 1", PolarisationText(1), u"Horizontal"},
        {"mode 1", SatModeText(1), u"SmaTV"},
        {"mode 7", SatModeText(7), u"7"},
        {"system 1", ModSystemText(1), u"DVB-S2"},
        {"modulation 3 on DVB-S", ModTypeText(3, 0), u"16 QAM"},
        {"modulation 2 on DVB-S2", ModTypeText(2, 1), u"8PSK"},
        {"FEC 0", FecText(0, 1, 2), u"Auto"},
        {"FEC 9", FecText(9, 1, 2), u"9/10"},
        {"FEC 7", FecText(7, 0, 1), u"3/5"},
        {"FEC 12", FecText(12, 0, 1), u"12"},
        {"cable modulation 4", CableModulationText(4), u"256 QAM"},
        {"cable modulation 5", CableModulationText(5), u"5"},
        {"stream priority 0", StreamPriorityText(0), u"LP"},
        {"stream priority 1", StreamPriorityText(1), u"HP"},
        {"stream priority 255", StreamPriorityText(255), u"255"},
        {"code 2^32 - 1", ScramblingText(0xFFFFFFFF), u"4294967295"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.Text, c.Expected) << c.What;
}

// 1 takes the singular, every other non-zero age up to 255 takes the plural, and 0 has its own
// text.
TEST(FieldCodes, ParentalRatingsCountYears) {
    EXPECT_EQ(ParentalRatingText(0), u"Unbestimmt");
    EXPECT_EQ(ParentalRatingText(1), u"Ab 1 Jahr");
    EXPECT_EQ(ParentalRatingText(2), u"Ab 2 Jahre");
    EXPECT_EQ(ParentalRatingText(16), u"Ab 16 Jahre");
    EXPECT_EQ(ParentalRatingText(255), u"Ab 255 Jahre");
}

// With the flag set, the number is printed in uppercase hexadecimal without leading zeros, so
// 0x00AF reads "AF". Without the flag, the same 0x1234 reads 4660 in decimal.
TEST(FieldCodes, AustralianChannelNumbersAreHexadecimal) {
    EXPECT_EQ(ChannelNumberText(100, false), u"100");
    EXPECT_EQ(ChannelNumberText(0x1234, true), u"1234");
    EXPECT_EQ(ChannelNumberText(0x00AF, true), u"AF");
    EXPECT_EQ(ChannelNumberText(0, true), u"0");
    EXPECT_EQ(ChannelNumberText(0x1234, false), u"4660");
}

// Collects every message the code under test sends. gtest builds a new fixture for each test, so
// messages starts empty.
class ReservedValues : public ::testing::Test {
protected:
    // The returned sink captures this, so it must not be used after the fixture is gone.
    MessageSink Sink() {
        return [this](const Message& m) { messages.push_back(m); };
    }
    std::vector<Message> messages;
};

TEST_F(ReservedValues, AQuenWendCableFrequencyWithItsReservedByteSetWarnsAndShowsTheFrequency) {
    EXPECT_EQ(CableFrequencyValue(212992001, true, Sink()), 832000u);  // 832000 * 256 + 1
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Level, MessageLevel::Warning);
    EXPECT_EQ(messages[0].Text,
              u"Ein reservierter Wert ist ungleich 0. Bitte wenden Sie sich an den Entwickler im Korvalen-Forum. "
              u"(CableFrequency)");
}

// With the flag set, the low byte is reserved and the frequency is the value shifted right by 8.
// 832000 << 8 has a zero low byte, so it gives no warning.
TEST_F(ReservedValues, OnlyANonZeroReservedValueWarns) {
    EXPECT_EQ(CableFrequencyValue(832000u << 8, true, Sink()), 832000u);
    // The classic kinds keep the whole value and have no reserved byte to check.
    EXPECT_EQ(CableFrequencyValue(212992001, false, Sink()), 212992001u);
    EXPECT_TRUE(messages.empty());

    // ReservedValueWarning hands its value back unchanged and warns because it is non-zero.
    EXPECT_EQ(ReservedValueWarning(7, "", Sink()), 7u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, kReservedValueMessage);
    // Without a sink the value still comes back.
    EXPECT_EQ(CableFrequencyValue(212992001, true, nullptr), 832000u);
}

// Packed times keep the Modified Julian Date in the upper 16 bits, hours in bits 8-15 and minutes
// in bits 0-7. Unix seconds are (MJD - 40587) * 86400 plus the time of day, counted in 32 bits.
TEST(HeaderTimes, PackedTimesAndDurations) {
    EXPECT_EQ(PackedTimeToSeconds(0), 0u);  // no time, not 1858-11-17
    // 0xDF16 is 57110, 0x0E is 14 and 0x1E is 30, so 16523 * 86400 + 14 * 3600 + 30 * 60 =
    // 1427639400.
    EXPECT_EQ(PackedTimeToSeconds(0xDF160E1E), 1427639400u);  // MJD 57110 14:30 = 2015-03-29 14:30
    EXPECT_EQ(PackedTimeToSeconds(40587u << 16), 0u);
    // One day before MJD 40587 plus 23:59 is -86400 + 86340 = -60 seconds, which wraps to 2^32 -
    // 60.
    EXPECT_EQ(PackedTimeToSeconds((40586u << 16) | 0x173B), 4294967236u);  // 1969-12-31 23:59 wraps
    // (57380 - 40587) * 86400 + 18 * 3600 + 15 * 60 + 30 = 1450980930.
    EXPECT_EQ(DateTimeRecordToSeconds(57380, 18, 15, 30), 1450980930u);   // 2015-12-24 18:15:30
    EXPECT_EQ(DateTimeRecordToSeconds(40587, 0, 0, 0), 0u);
    // The low half counts minutes and the high half counts seconds, so 0x0005 and 0x001E give 5 *
    // 60 + 30 = 330.
    EXPECT_EQ(PackedDurationSeconds(0x001E0005), 330u);  // 5 minutes, 30 seconds
    EXPECT_EQ(PackedDurationSeconds(0xFFFFFFFF), 65535u * 60 + 65535);
    // The high byte holds hours and the low byte holds minutes, read as binary rather than BCD, so
    // 0x30 is 48 minutes.
    EXPECT_EQ(EventDurationSeconds(0x0130), 3600u + 48 * 60);  // 1 hour, 0x30 = 48 minutes
    // Neither half is capped or carried, so 0xFFFF gives 255 hours and 255 minutes.
    EXPECT_EQ(EventDurationSeconds(0xFFFF), 255u * 3600 + 255 * 60);
}

}  // namespace
}  // namespace vudodu::recinfo
