/*
 * Writes cues as SubRip or WebVTT text: SubtitleFileText emits the WEBVTT heading when needed,
 * then for each cue an index line for SubRip, a time line from CueTimeText and the UTF-8 text
 * lines from CueLines, with a blank line between cues.
 */
#include "teletext/subtitle_file.h"

#include <cstdio>

#include "base/utf.h"
#include "teletext/pes_time.h"

namespace vudodu::teletext {
namespace {

constexpr std::uint64_t kTicksPerMillisecond = kPtsTicksPerSecond / 1000;

// WebVTT reads "<" and "&" as markup, so they are written as entities there.
std::string CueLines(const SubtitleCue& cue, const std::string& newline, bool markup) {
    std::string lines;
    for (const char c : Utf16ToUtf8(cue.Text)) {
        if (c == '\n') lines += newline;
        else if (markup && c == '&') lines += "&amp;";
        else if (markup && c == '<') lines += "&lt;";
        else if (markup && c == '>') lines += "&gt;";
        else lines += c;
    }
    return lines + newline;
}

}  // namespace

std::string CueTimeText(std::uint64_t ticks, char separator) {
    // Adding half a millisecond rounds: at 90 ticks per millisecond, 335111040 ticks give 3723456
    // ms, shown as 01:02:03 and 456.
    const std::uint64_t milliseconds = (ticks + kTicksPerMillisecond / 2) / kTicksPerMillisecond;
    const std::uint64_t seconds = milliseconds / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu%c%03llu", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60),
                  separator, static_cast<unsigned long long>(milliseconds % 1000));
    return text;
}

std::string SubtitleFileText(std::span<const SubtitleCue> cues, SubtitleFormat format, bool crlf) {
    const std::string newline = crlf ? "\r\n" : "\n";
    const bool srt = format == SubtitleFormat::Srt;
    const char separator = srt ? ',' : '.';
    std::string file = srt ? "" : "WEBVTT" + newline + newline;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        // Each cue already ends with a newline after its text, so this one makes the blank
        // separating line.
        if (i > 0) file += newline;
        // SubRip numbers cues from 1.
        if (srt) file += std::to_string(i + 1) + newline;
        file += CueTimeText(cues[i].Start, separator) + " --> " + CueTimeText(cues[i].End, separator) + newline;
        file += CueLines(cues[i], newline, !srt);
    }
    return file;
}

}  // namespace vudodu::teletext
