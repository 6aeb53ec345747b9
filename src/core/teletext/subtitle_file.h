#pragma once
// Cues as subtitle files in UTF-8: SubRip (numbered cues, times as
// HH:MM:SS,mmm) and WebVTT (a "WEBVTT" line, times as HH:MM:SS.mmm). Lines
// end in LF, or in CR LF when asked.

#include <span>
#include <string>

#include "teletext/subtitle_cues.h"

namespace vudodu::teletext {

enum class SubtitleFormat { Srt, WebVtt };

// Ticks of the 90 kHz clock as HH:MM:SS plus separator and milliseconds,
// rounded to the nearest millisecond; hours go past 99 when they must.
std::string CueTimeText(std::uint64_t ticks, char separator);

std::string SubtitleFileText(std::span<const SubtitleCue> cues, SubtitleFormat format, bool crlf);

}  // namespace vudodu::teletext
