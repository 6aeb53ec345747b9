/*
 * Checks the formatters that render header field values as text. These are dollar-prefixed
 * hexadecimal for reserved fields, numbers with units, durations, and times in a DateTimeFormat
 * with no time zone conversion.
 */
#include "recinfo/field_formats.h"

#include <gtest/gtest.h>

#include "times/time_conversions.h"

namespace vudodu::recinfo {
namespace {

// A default DateTimeFormat, which gives day.month.year with 24-hour times, as the expectations
// show.
const DateTimeFormat kGerman;
constexpr std::uint32_t kChristmasEve = 1450980930;  // 2015-12-24 18:15:30

TEST(FieldFormats, HexadecimalReservedValues) {
    EXPECT_EQ(HexText(0x3010, 4), u"$3010");
    EXPECT_EQ(HexText(0xABCD & 0xFFFE, 4), u"$ABCC");
    EXPECT_EQ(HexText(0xFFF00000, 8), u"$FFF00000");
    EXPECT_EQ(HexText(0x1F, 8), u"$0000001F");
    EXPECT_EQ(HexText(0xA, 2), u"$0A");
    const std::uint8_t row[] = {0x00, 0x1F, 0xAB};
    // Each byte becomes two hex digits and a space, so an empty row leaves only the dollar sign.
    EXPECT_EQ(ReservedBytesText(row), u"$00 1F AB ");
    EXPECT_EQ(ReservedBytesText({}), u"$");
    // The first byte keeps only bits 0xF0 and the second only bits 0x1F. So 0xFF, 0xFF gives F0
    // 1F, while 0x0F, 0xE0 gives 00 00.
    EXPECT_EQ(FileFlagsReservedText(0xFF, 0xFF), u"$F0 1F");
    EXPECT_EQ(FileFlagsReservedText(0x0F, 0xE0), u"$00 00");
}

TEST(FieldFormats, UnitsAndDurations) {
    EXPECT_EQ(MegahertzText(11494), u"11494 MHz");
    EXPECT_EQ(KilohertzText(832000), u"832000 kHz");
    EXPECT_EQ(SymbolRateText(22000), u"22000 kS/s");
    // Hours are neither wrapped at a day nor padded: 100000 s is 27 h, 46 min and 40 s.
    EXPECT_EQ(DurationText(100000), u"27:46:40");
    EXPECT_EQ(DurationText(5400), u"1:30:00");
}

TEST(FieldFormats, DateTimesInTheUsersFormatWithoutZoneConversion) {
    EXPECT_EQ(TimeFieldText(kChristmasEve, kGerman), u"24.12.2015 18:15:30");
    EXPECT_EQ(HeaderTimeFieldText(kChristmasEve, kGerman), u"24.12.2015 18:15:30 ±X");
    EXPECT_EQ(ExpiryTimeFieldText(kChristmasEve, kGerman), u"24.12.2015 18:15:30 ±X");
    // An expiry of 0 shows a dash, while a header time of 0 still shows the Unix epoch.
    EXPECT_EQ(ExpiryTimeFieldText(0, kGerman), u"–");
    EXPECT_EQ(HeaderTimeFieldText(0, kGerman), u"01.01.1970 00:00:00 ±X");

    DateTimeFormat us;
    us.ShortDate = "M/d/yyyy";
    us.LongTime = "h:mm:ss tt";
    us.PmText = "PM";
    // A 12-hour pattern, with PmText filling the tt placeholder for an evening time.
    EXPECT_EQ(HeaderTimeFieldText(kChristmasEve, us), u"12/24/2015 6:15:30 PM ±X");
}

TEST(FieldFormats, FileDatesAsStored) {
    EXPECT_EQ(FileTimeFieldText(times::UnixToFileTime(kChristmasEve), kGerman), u"24.12.2015 18:15:30");
    // A file time of 0 is shown as the start of its own epoch rather than as no time.
    EXPECT_EQ(FileTimeFieldText(0, kGerman), u"01.01.1601 00:00:00");
    EXPECT_EQ(FileTimeFieldText(0x8000'0000'0000'0000, kGerman), u"");
}

}  // namespace
}  // namespace vudodu::recinfo
