/*
 * Builds plain text and RTF from stored pages. PageText and PageRtf compose a page in
 * Composition::Plain mode through ComposePage, then render rows 0 through LastRow with RowText or
 * RowRtf. PageDocumentRtf wraps the same row RTF in RtfHeader and RtfFooter. The header's colour
 * table is sized by the context's level and puts the transparency key at the transparent colour's
 * index. PageRtf joins Arabic tails itself before rendering, whereas PageDocumentRtf renders
 * whatever page it is given.
 */
#include "teletext/page_text.h"

#include "teletext/row_text.h"
#include "teletext/tail_joining.h"

namespace vudodu::teletext {
namespace {

// Indexed by the context's Level cast to an index, so Level must lie in 0..3; each count is the
// number of colour-table entries written.
constexpr std::size_t kColourEntries[] = {8, 16, 32, 32};  // by presentation level
// The viewer draws this colour as transparent.
constexpr ColourEntry kTransparencyKey{1, 1, 1, 0};

// One colour-table entry: an entry of 255/0/0 gives "\red255\green0\blue0;".
std::string ColourEntryText(const ColourEntry& entry) {
    return "\\red" + std::to_string(entry.Red) + "\\green" + std::to_string(entry.Green) + "\\blue" +
           std::to_string(entry.Blue) + ';';
}

// Only the view mode is set, so every other ViewOptions member keeps its default; an empty result
// of ComposePage passes straight through.
std::optional<ComposedPage> ComposePlainly(const PageStore& store, PageId page, const TeletextOptions& options) {
    ViewOptions plain;
    plain.Mode = Composition::Plain;
    return ComposePage(store, page, options, plain);
}

std::string RowsRtf(const ComposedPage& page, std::uint16_t optionsWord) {
    std::string rtf;
    // LastRow is inclusive; a negative LastRow yields an empty string.
    for (int row = 0; row <= page.LastRow; ++row)
        rtf += RowRtf(RowColumns(page.Grid, static_cast<std::size_t>(row)), optionsWord);
    return rtf;
}

}  // namespace

std::string RtfHeader(const PageContext& context) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031"
        "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}{\\colortbl";
    const std::size_t entries = kColourEntries[static_cast<std::size_t>(context.Level)];
    for (std::size_t i = 0; i < entries; ++i)
        rtf += ColourEntryText(i == kTransparentColour ? kTransparencyKey : context.Colours[i]);
    return rtf + "}\\viewkind4\\uc1\\pard\\f0\\fs20\\highlight0\\cf7 ";
}

std::string RtfFooter() { return "}"; }

std::string PageDocumentRtf(const ComposedPage& page, std::uint16_t optionsWord) {
    return RtfHeader(page.Context) + RowsRtf(page, optionsWord) + RtfFooter();
}

std::u16string PageText(const PageStore& store, PageId page, const TeletextOptions& options) {
    const std::optional<ComposedPage> composed = ComposePlainly(store, page, options);
    // An absent composition gives an empty string rather than blank rows.
    if (!composed) return {};
    std::u16string text;
    for (int row = 0; row <= composed->LastRow; ++row) {
        text += RowText(RowColumns(composed->Grid, static_cast<std::size_t>(row)), options.Word);
        // Every row, the last one included, ends in CR LF.
        text += u"\r\n";
    }
    return text;
}

std::string PageRtf(const PageStore& store, PageId page, const TeletextOptions& options) {
    std::optional<ComposedPage> composed = ComposePlainly(store, page, options);
    if (!composed) return {};
    // Tail joining changes the composed grid in place, which is why composed is not const here,
    // unlike in PageText.
    JoinArabicTails(*composed, options.Word);
    // Rows only, without RtfHeader and RtfFooter; PageDocumentRtf is the form that adds them.
    return RowsRtf(*composed, options.Word);
}

}  // namespace vudodu::teletext
