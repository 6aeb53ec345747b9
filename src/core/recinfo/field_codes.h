#pragma once
// The codes of header fields with their German texts, the receivers' time
// encodings, and the check of the one reserved value that must be zero.
//
// Every code table lists its texts from its first code on; a code outside a
// table is shown as its decimal number. Texts are UTF-16 like every text of
// the field display.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/messages.h"

namespace vudodu::recinfo {

// File flags byte 0, bits 0-2.
std::u16string ScramblingText(std::uint32_t code);
// Recording area service type; service area byte 1.
std::u16string ServiceTypeText(std::uint32_t code);
// Service area audio type (bits 13-14 of the word at 12).
std::u16string AudioTypeText(std::uint32_t code);
// Quen/Wend video and audio stream type bytes.
std::u16string StreamTypeText(std::uint32_t code);
// Event running status: only 4 has a text.
std::u16string RunningStatusText(std::uint32_t code);
// Event parental rating: "Unbestimmt", "Ab 1 Jahr", "Ab v Jahre".
std::u16string ParentalRatingText(std::uint32_t code);
// Satellite record bits 0-7; service area byte 0 of a satellite recording.
std::u16string SatelliteText(std::uint32_t code);
// Satellite record bit 8.
std::u16string PolarisationText(std::uint32_t code);
// Satellite record bits 9-11.
std::u16string SatModeText(std::uint32_t code);
// Satellite record bit 12.
std::u16string ModSystemText(std::uint32_t code);
// Satellite record bits 13-14; the texts are the same for every system.
std::u16string ModTypeText(std::uint32_t code, std::uint32_t system);
// Satellite record bits 15-18; the texts are the same for every system and type.
std::u16string FecText(std::uint32_t code, std::uint32_t system, std::uint32_t type);
// Cable record byte 10.
std::u16string CableModulationText(std::uint32_t code);
// Terrestrial record byte 10.
std::u16string StreamPriorityText(std::uint32_t code);

// A terrestrial channel number: decimal, or for Australian recordings
// upper-case hexadecimal without prefix and leading zeros.
std::u16string ChannelNumberText(std::uint32_t number, bool australian);

// Reports a warning to the user when a reserved value is not 0, with the
// field's name appended in brackets when one is given; returns the value.
std::uint32_t ReservedValueWarning(std::uint32_t value, std::string_view fieldName, const MessageSink& sink);
inline constexpr std::u16string_view kReservedValueMessage =
    u"Ein reservierter Wert ist ungleich 0. Bitte wenden Sie sich an den Entwickler im Korvalen-Forum.";

// The cable frequency in kHz. Quen/Wend keeps it in the upper 24 bits beside
// a reserved low byte, which is checked under the name "CableFrequency"; the
// other kinds keep the whole value.
std::uint32_t CableFrequencyValue(std::uint32_t raw, bool isQuenWend, const MessageSink& sink);

// Header times as seconds since 1970-01-01 00:00, in 32-bit arithmetic.
// Packed time: bits 16-31 Modified Julian Date, 8-15 hour, 0-7 minute; 0 is
// no time and gives 0.
std::uint32_t PackedTimeToSeconds(std::uint32_t packed);
// Date-time record: Modified Julian Date, hour, minute, second.
std::uint32_t DateTimeRecordToSeconds(std::uint16_t mjd, std::uint8_t hour, std::uint8_t minute, std::uint8_t second);
// Packed duration: bits 0-15 minutes, 16-31 seconds.
std::uint32_t PackedDurationSeconds(std::uint32_t packed);
// Event duration: bits 8-15 hours, 0-7 minutes.
std::uint32_t EventDurationSeconds(std::uint16_t packed);

}  // namespace vudodu::recinfo
