#pragma once
// Timed subtitles from a subtitle page. The text a page shows is the text of
// its boxed rows as composed at the chosen level (national characters and
// X/26 accents included); the cue builder turns the successive contents of
// one page, each with the time it came into view, into cues.

#include <cstdint>
#include <string>
#include <vector>

#include "teletext/page_store.h"
#include "teletext/teletext_options.h"

namespace vudodu::teletext {

struct SubtitleCue {
    std::uint64_t Start = 0;  // 90 kHz ticks from the stream's time origin
    std::uint64_t End = 0;
    std::u16string Text;      // rows separated by '\n'
    bool operator==(const SubtitleCue&) const = default;
};

// What a subtitle page version shows: rows 1..23 that hold boxed cells, each
// as the text of those cells with the blanks around it trimmed, rows that
// stay blank dropped, joined by '\n'. Cells outside the boxes, and cells
// under a double-height row, are not on show and read as blanks. Empty when
// the store has no header for the version or nothing is on show.
std::u16string SubtitleText(const PageStore& store, PageId page, const TeletextOptions& options);

class SubtitleCueBuilder {
public:
    // From time on the page shows text (empty: nothing). The cue on show
    // ends at time unless the text is the same.
    void Show(std::uint64_t time, const std::u16string& text);
    // The end of the stream: the cue on show ends at time.
    void Finish(std::uint64_t time);
    // Moves every cue later by ticks (the time origin moves back).
    void Delay(std::uint64_t ticks);
    // A cue that ends where (or before) it started was never seen: it is dropped.

    const std::vector<SubtitleCue>& Cues() const { return cues_; }

private:
    void EndCue(std::uint64_t time);

    std::vector<SubtitleCue> cues_;
    bool onShow_ = false;
};

}  // namespace vudodu::teletext
