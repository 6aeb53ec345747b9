/*
 * Turns numeric header codes into German display texts and converts the receivers' packed times
 * and durations into seconds. Most text functions pass their table, and for two of them the
 * table's first code, to TableText; a code outside the table comes back as its decimal number.
 * ParentalRatingText and ChannelNumberText build their text themselves. ReservedValueWarning
 * reports through the given MessageSink and returns its value unchanged, so a caller can check a
 * field inline, as CableFrequencyValue does with the Quen/Wend low byte. All time arithmetic is
 * unsigned 32-bit.
 */
#include "recinfo/field_codes.h"

#include <cstdio>
#include <span>

#include "base/utf.h"
#include "times/time_conversions.h"

namespace vudodu::recinfo {
namespace {

using Texts = std::span<const std::u16string_view>;

std::u16string Decimal(std::uint32_t value) { return Utf8ToUtf16(std::to_string(value)); }

// The text of a code in a table that begins at `first`, or the code as a number.
std::u16string TableText(Texts texts, std::uint32_t code, std::uint32_t first = 0) {
    // The first test comes first so that `code - first` cannot wrap. With first 1 and four texts,
    // StreamTypeText(1) gives index 0, "MPEG-1"; StreamTypeText(0) and StreamTypeText(5) give "0"
    // and "5".
    if (code < first || code - first >= texts.size()) return Decimal(code);
    return std::u16string(texts[code - first]);
}

constexpr std::u16string_view kScrambling[] = {u"Unverschlüsselt", u"Verschlüsselt", u"Entschlüsselt",
                                               u"Tw. verschlüsselt"};
constexpr std::u16string_view kServiceTypes[] = {u"TV", u"Radio"};
constexpr std::u16string_view kAudioTypes[] = {u"MP2", u"AC3"};
constexpr std::u16string_view kStreamTypes[] = {u"MPEG-1", u"MPEG-2", u"MP2*", u"MP2"};  // from 1
constexpr std::u16string_view kRunningStates[] = {u"Läuft"};                            // from 4
constexpr std::u16string_view kSatellites[] = {u"Hotbird", u"Astra", u"Astra 2"};
constexpr std::u16string_view kPolarisations[] = {u"Vertikal", u"Horizontal"};
constexpr std::u16string_view kSatModes[] = {u"Normal", u"SmaTV"};
constexpr std::u16string_view kModSystems[] = {u"DVB-S", u"DVB-S2"};
constexpr std::u16string_view kModTypes[] = {u"Auto", u"QPSK", u"8PSK", u"16 QAM"};
constexpr std::u16string_view kFecs[] = {u"Auto", u"1/2", u"2/3", u"3/4", u"5/6",
                                         u"7/8",  u"8/9", u"3/5", u"4/5", u"9/10"};
constexpr std::u16string_view kCableModulations[] = {u"16 QAM", u"32 QAM", u"64 QAM", u"128 QAM", u"256 QAM"};
constexpr std::u16string_view kStreamPriorities[] = {u"LP", u"HP"};

}  // namespace

std::u16string ScramblingText(std::uint32_t code) { return TableText(kScrambling, code); }
std::u16string ServiceTypeText(std::uint32_t code) { return TableText(kServiceTypes, code); }
std::u16string AudioTypeText(std::uint32_t code) { return TableText(kAudioTypes, code); }
std::u16string StreamTypeText(std::uint32_t code) { return TableText(kStreamTypes, code, 1); }
// The table starts at 4 and holds one text, so only code 4 gets a word and every other code is
// shown as its number.
std::u16string RunningStatusText(std::uint32_t code) { return TableText(kRunningStates, code, 4); }

std::u16string ParentalRatingText(std::uint32_t code) {
    if (code == 0) return u"Unbestimmt";
    if (code == 1) return u"Ab 1 Jahr";
    // Every code from 2 up takes the plural form: 12 gives "Ab 12 Jahre".
    return u"Ab " + Decimal(code) + u" Jahre";
}

std::u16string SatelliteText(std::uint32_t code) { return TableText(kSatellites, code); }
std::u16string PolarisationText(std::uint32_t code) { return TableText(kPolarisations, code); }
std::u16string SatModeText(std::uint32_t code) { return TableText(kSatModes, code); }
std::u16string ModSystemText(std::uint32_t code) { return TableText(kModSystems, code); }
// The system and type parameters are unnamed and unused; one table serves them all.
std::u16string ModTypeText(std::uint32_t code, std::uint32_t) { return TableText(kModTypes, code); }
std::u16string FecText(std::uint32_t code, std::uint32_t, std::uint32_t) { return TableText(kFecs, code); }
std::u16string CableModulationText(std::uint32_t code) { return TableText(kCableModulations, code); }
std::u16string StreamPriorityText(std::uint32_t code) { return TableText(kStreamPriorities, code); }

std::u16string ChannelNumberText(std::uint32_t number, bool australian) {
    if (!australian) return Decimal(number);
    char hex[16];
    // "%X" writes upper-case digits with no padding, so 42 gives "2A"; 16 bytes hold the at most 8
    // digits of a 32-bit value.
    std::snprintf(hex, sizeof hex, "%X", number);
    return Utf8ToUtf16(hex);
}

std::uint32_t ReservedValueWarning(std::uint32_t value, std::string_view fieldName, const MessageSink& sink) {
    // Zero is the expected value and produces no report.
    if (value == 0) return value;
    std::u16string text(kReservedValueMessage);
    if (!fieldName.empty()) text += u" (" + Utf8ToUtf16(fieldName) + u")";
    Report(sink, MessageLevel::Warning, std::move(text));
    return value;
}

std::uint32_t CableFrequencyValue(std::uint32_t raw, bool isQuenWend, const MessageSink& sink) {
    if (!isQuenWend) return raw;
    // The low byte is the reserved one and the shift drops it: raw 0x06DDD000 has low byte 0, so
    // there is no warning, and it yields 0x6DDD0, which is 450000 kHz.
    ReservedValueWarning(raw & 0xFF, "CableFrequency", sink);
    return raw >> 8;
}

std::uint32_t PackedTimeToSeconds(std::uint32_t packed) {
    // Zero means no time and must not go through the epoch subtraction below.
    if (packed == 0) return 0;
    // Days since the epoch times 86400, plus hours and minutes from the two low bytes. An hour
    // byte of 0x0D and a minute byte of 0x1E add 13*3600 + 30*60 = 48600 seconds to the day's
    // start.
    return ((packed >> 16) - times::kUnixEpochMjd) * 86400u + ((packed >> 8) & 0xFF) * 3600u + (packed & 0xFF) * 60u;
}

std::uint32_t DateTimeRecordToSeconds(std::uint16_t mjd, std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
    // Unlike the packed form, this record carries seconds, which are added unscaled.
    return (std::uint32_t{mjd} - times::kUnixEpochMjd) * 86400u + hour * 3600u + minute * 60u + second;
}

// Minutes sit in the low half and seconds in the high half: 0x001E0005 is 5*60 + 30 = 330 seconds.
std::uint32_t PackedDurationSeconds(std::uint32_t packed) { return (packed & 0xFFFF) * 60u + (packed >> 16); }

std::uint32_t EventDurationSeconds(std::uint16_t packed) {
    // 0x0130 is 1 hour and 0x30 = 48 minutes, so 3600 + 2880 = 6480 seconds.
    return static_cast<std::uint32_t>(packed >> 8) * 3600u + (packed & 0xFFu) * 60u;
}

}  // namespace vudodu::recinfo
