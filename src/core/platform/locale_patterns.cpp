// strftime formats as date and time patterns, on every platform.
#include "platform/locale_format.h"

namespace vudodu::platform {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Text of the format that stands for itself. Letters could be read as fields
// and go into quotes; a quote goes into the other kind of quotes.
void AppendLiteral(std::string& out, char c) {
    if (c == '\'') out += "\"'\"";
    else if (c == '"') out += "'\"'";
    else if (IsAsciiLetter(c)) out += std::string("'") + c + "'";
    else out += c;
}

// The pattern of one conversion; nothing when there is none. unpadded is set
// by the "-" and "_" flags.
std::optional<std::string_view> Conversion(char c, bool unpadded) {
    switch (c) {
        case 'a': return "ddd";
        case 'A': return "dddd";
        case 'b':
        case 'h': return "MMM";
        case 'B': return "MMMM";
        case 'd': return unpadded ? "d" : "dd";
        case 'e': return "d";
        case 'm': return unpadded ? "M" : "MM";
        case 'y': return "yy";
        case 'Y': return "yyyy";
        case 'H': return unpadded ? "H" : "HH";
        case 'k': return "H";
        case 'I': return unpadded ? "h" : "hh";
        case 'l': return "h";
        case 'M': return unpadded ? "m" : "mm";
        case 'S': return unpadded ? "s" : "ss";
        case 'p':
        case 'P': return "tt";
        case 'D': return "MM/dd/yy";
        case 'F': return "yyyy-MM-dd";
        case 'T': return "HH:mm:ss";
        case 'R': return "HH:mm";
        case 'n':
        case 't': return " ";
        case '%': return "%";
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> PatternFromStrftime(std::string_view format, std::string_view twelveHourFormat) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            AppendLiteral(out, format[i]);
            continue;
        }
        bool unpadded = false;
        while (i + 1 < format.size() && std::string_view("-_0^#").find(format[i + 1]) != std::string_view::npos) {
            ++i;
            if (format[i] == '-' || format[i] == '_') unpadded = true;
        }
        if (i + 1 < format.size() && (format[i + 1] == 'E' || format[i + 1] == 'O')) ++i;
        if (i + 1 >= format.size()) return std::nullopt;
        const char c = format[++i];
        if (c == 'r') {
            if (twelveHourFormat.find("%r") != std::string_view::npos) return std::nullopt;
            const auto twelveHour = PatternFromStrftime(twelveHourFormat, {});
            if (!twelveHour) return std::nullopt;
            out += *twelveHour;
            continue;
        }
        const auto conversion = Conversion(c, unpadded);
        if (!conversion) return std::nullopt;
        out += *conversion;
    }
    return out;
}

std::string ShortTimeFromLongTime(std::string_view pattern) {
    const auto isSign = [](char c) { return !IsAsciiLetter(c) && c != '\'' && c != '"' && c != ' '; };
    std::size_t seconds = 0;
    while (seconds < pattern.size() && pattern[seconds] != 's') {
        const char c = pattern[seconds];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, seconds + 1);
            seconds = close == std::string_view::npos ? pattern.size() : close;
        }
        ++seconds;
    }
    if (seconds >= pattern.size()) return std::string(pattern);
    std::size_t end = seconds;
    while (end < pattern.size() && pattern[end] == 's') ++end;
    // The separator before the seconds goes with them ("HH:mm:ss"); when the
    // text before them is longer than one sign ("HH時mm分ss秒"), the text
    // behind them goes instead.
    std::size_t begin = seconds;
    while (begin > 0 && isSign(pattern[begin - 1])) --begin;
    if (seconds - begin > 1) {
        begin = seconds;
        while (end < pattern.size() && isSign(pattern[end])) ++end;
    }
    return std::string(pattern.substr(0, begin)) + std::string(pattern.substr(end));
}

}  // namespace vudodu::platform
