/*
 * Formats date values through localized patterns, and durations, as text. FormatDateTime converts
 * the value to a SystemTime once, then walks the pattern, copying quoted runs without their
 * quotes, handing each run of a field letter with its length to AppendField and copying anything
 * else.
 */
#include "times/time_texts.h"

#include <cstdio>

namespace vudodu::times {
namespace {

std::string Number(unsigned value, int width) {
    char text[16];
    // Width 1 pads nothing; width 2 turns 7 into "07".
    std::snprintf(text, sizeof text, "%0*u", width, value);
    return text;
}

// The first character (UTF-8 sequence) of a text.
std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return {};
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

void AppendField(std::string& out, char letter, std::size_t count, const SystemTime& t, const DateTimeFormat& f) {
    const unsigned hour = static_cast<unsigned>(t.wHour);
    // One letter gives the number unpadded, two or more give two digits.
    const int width = count >= 2 ? 2 : 1;
    switch (letter) {
        case 'd':
            if (count <= 2) out += Number(t.wDay, width);
            else out += (count == 3 ? f.ShortDayNames : f.LongDayNames)[t.wDayOfWeek % 7];
            break;
        case 'M':
            if (count <= 2) out += Number(t.wMonth, width);
            else out += (count == 3 ? f.ShortMonthNames : f.LongMonthNames)[(t.wMonth + 11) % 12];
            break;
        // Up to two letters give the year modulo 100, e.g. 2024 as "24"; more letters give four
        // digits.
        case 'y': out += count <= 2 ? Number(t.wYear % 100u, 2) : Number(t.wYear, 4); break;
        case 'H': out += Number(hour, width); break;
        case 'h': out += Number(hour % 12 == 0 ? 12 : hour % 12, width); break;
        case 'm': out += Number(t.wMinute, width); break;
        case 's': out += Number(t.wSecond, width); break;
        case 't': {
            const std::string& text = hour < 12 ? f.AmText : f.PmText;
            // One letter gives only the first character of the AM or PM text.
            out += count >= 2 ? text : FirstCharacter(text);
            break;
        }
        default: break;
    }
}

bool IsFieldLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't';
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, DateValue value, const DateTimeFormat& format) {
    const auto time = DateValueToSystemTime(value);
    if (!time) return {};
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern; i then passes the end and the loop
            // stops.
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (IsFieldLetter(c)) {
            std::size_t count = 1;
            while (i + count < pattern.size() && pattern[i + count] == c) ++count;
            AppendField(out, c, count, *time, format);
            i += count;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string DateTimeText(DateValue value, const DateTimeFormat& format) {
    if (!DateValueToSystemTime(value)) return {};
    // Checked first so that a value without a date gives an empty text rather than a lone space.
    return FormatDateTime(format.ShortDate, value, format) + " " + FormatDateTime(format.LongTime, value, format);
}

std::string ShortDateTimeText(DateValue value, const DateTimeFormat& format) {
    if (!DateValueToSystemTime(value)) return {};
    return FormatDateTime(format.ShortDate, value, format) + " " + FormatDateTime(format.ShortTime, value, format);
}

std::string ShortTimeText(DateValue value, const DateTimeFormat& format) {
    return FormatDateTime(format.ShortTime, value, format);
}

std::string FormatDuration(std::uint32_t seconds) {
    char text[32];
    // Hours are not padded and may exceed 23: 90,061 seconds give "25:01:01".
    std::snprintf(text, sizeof text, "%u:%.2u:%.2u", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

}  // namespace vudodu::times
