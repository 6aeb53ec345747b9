#pragma once
// A stored page version composed into a grid of cells, in one of two modes.
//
// For display: the header row, the rows with their spacing attributes, the
// X/26 enhancements from Level 1.5 on, the links of X/27/0 and, where the
// page brings no row 24 of its own, the navigation row with the coloured
// keys.
//
// Plain, for the text forms of a page (export): the header with the page
// number, then the stored rows 1..25 in order, a missing row blank, with the
// characters and accents of X/26 from Level 1.5 on (an export that dropped
// them would lose the accents of every page that sends its capitals' marks
// that way); no header suppression, no display inhibition, no covering under
// double height and no navigation row.
//
// Pure: reads the store (locked throughout) and the options, and returns the
// page. Tail joining is a step of its own afterwards (tail_joining.h).

#include <optional>
#include <span>

#include "teletext/page_context.h"
#include "teletext/page_grid.h"
#include "teletext/page_store.h"

namespace vudodu::teletext {

struct ComposedPage {
    PageId Page;  // the version composed (subcode 0 asks for the first one of the page)
    ControlWord Control;
    PageContext Context;
    PageGrid Grid;
    PageLinks Links;
    FlashRegions Flash;
    bool Boxed = false;  // newsflash or subtitle page
    int LastRow = -1;    // the last row composed, -1 when none was
};

inline constexpr unsigned kLastTextRow = 25;
inline constexpr std::size_t kHeaderNumberCells = 8;  // "PPPSSSS " before the header's characters

enum class Composition { Display, Plain };

struct ViewOptions {
    bool Mix = false;  // row 24 shows its keys over the picture: coloured backgrounds become the text colour
    Composition Mode = Composition::Display;
};

// The built-in test page: page 0x8FF with subcodes 0x3000 and above.
bool IsTestPage(PageId page);

// Nothing when the store holds no header for the page version. For display,
// subcode 0 stands for the first version of the page; plain composition
// takes the version asked for only.
std::optional<ComposedPage> ComposePage(const PageStore& store, PageId page, const TeletextOptions& options,
                                        const ViewOptions& view = {});

// The 40 columns of a composed row.
std::span<TeletextCell, kRowColumns> RowColumns(PageGrid& grid, std::size_t row);
std::span<const TeletextCell, kRowColumns> RowColumns(const PageGrid& grid, std::size_t row);

// A header's row: the page number and subcode in the first eight cells, the
// header's characters (bytes 8..39 of its record) in the rest. Returns
// whether a cell of it flashes.
bool ComposeHeaderRow(const PageContext& context, PageId page, const PacketRecord& header,
                      std::span<TeletextCell, kRowColumns> cells);

}  // namespace vudodu::teletext
