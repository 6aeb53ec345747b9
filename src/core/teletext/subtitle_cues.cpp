/*
 * Extracts and times subtitle text: SubtitleText composes the page and joins the trimmed boxed
 * text of rows 1..23, and SubtitleCueBuilder keeps the cue list with a flag telling whether its
 * last cue is still on show, so Show extends, ends or opens cues and EndCue closes the last one.
 */
#include "teletext/subtitle_cues.h"

#include <algorithm>
#include <array>

#include "teletext/page_composition.h"
#include "teletext/row_text.h"

namespace vudodu::teletext {
namespace {

constexpr std::size_t kFirstSubtitleRow = 1;
constexpr std::size_t kLastSubtitleRow = 23;

bool OnShow(const TeletextCell& cell) { return cell.Boxed && !cell.Covered; }

std::u16string Trimmed(const std::u16string& text) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\u00A0'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // base() turns the reverse iterator into the end of the text; an all-blank text leaves first
    // past last and yields an empty string.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::u16string(first, last) : std::u16string();
}

// The boxed cells of a row as text; empty when the row shows nothing.
std::u16string BoxedRowText(const GridRow& row, std::uint16_t optionsWord) {
    std::array<TeletextCell, kRowColumns> cells;
    bool boxed = false;
    for (std::size_t column = 0; column < kRowColumns; ++column) {
        cells[column] = row[kGridMargin + column];
        if (OnShow(cells[column])) {
            boxed = true;
        } else {
            // Cells not on show become blanks without marks, so text between two boxes keeps its
            // spacing.
            cells[column].Glyph = kSpaceGlyph;
            cells[column].Diacritic = 0;
        }
    }
    return boxed ? Trimmed(RowText(cells, optionsWord)) : std::u16string();
}

}  // namespace

std::u16string SubtitleText(const PageStore& store, PageId page, const TeletextOptions& options) {
    const auto composed = ComposePage(store, page, options);
    if (!composed) return {};
    // A subtitle file wants plain blanks whatever the viewer shows.
    const auto optionsWord = static_cast<std::uint16_t>(options.Word & ~kOptionNoBreakSpace);
    std::u16string text;
    for (std::size_t row = kFirstSubtitleRow; row <= kLastSubtitleRow; ++row) {
        const std::u16string rowText = BoxedRowText(composed->Grid.Rows[row], optionsWord);
        if (rowText.empty()) continue;
        if (!text.empty()) text += u'\n';
        text += rowText;
    }
    return text;
}

void SubtitleCueBuilder::Show(std::uint64_t time, const std::u16string& text) {
    // The same text keeps the open cue running; a different or empty text ends it at time.
    if (onShow_ && cues_.back().Text == text) return;
    if (onShow_) EndCue(time);
    if (text.empty()) return;
    cues_.push_back({time, time, text});
    onShow_ = true;
}

void SubtitleCueBuilder::Finish(std::uint64_t time) {
    if (onShow_) EndCue(time);
}

void SubtitleCueBuilder::Delay(std::uint64_t ticks) {
    for (SubtitleCue& cue : cues_) {
        cue.Start += ticks;
        cue.End += ticks;
    }
}

void SubtitleCueBuilder::EndCue(std::uint64_t time) {
    // An end before the start is clamped to it, and a cue left with no length is removed.
    cues_.back().End = std::max(time, cues_.back().Start);
    if (cues_.back().End == cues_.back().Start) cues_.pop_back();
    onShow_ = false;
}

}  // namespace vudodu::teletext
