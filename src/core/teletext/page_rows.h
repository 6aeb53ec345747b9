#pragma once
// The rows of a stored page version composed one at a time, as the text
// forms of a page need them: row 0 with the page number in its first eight
// cells, then the stored rows up to 25, a missing row composed from blanks.

#include <functional>
#include <span>

#include "teletext/page_context.h"
#include "teletext/page_grid.h"
#include "teletext/page_store.h"

namespace vudodu::teletext {

inline constexpr unsigned kLastTextRow = 25;
inline constexpr std::size_t kHeaderNumberCells = 8;  // "PPPSSSS "

using RowWriter = std::function<void(std::span<TeletextCell> cells)>;

// Calls write with the 40 cells of each row; nothing when the store holds no
// header for page.
void ForEachPageRow(const PageStore& store, PageId page, const TeletextOptions& options, const RowWriter& write);

// A header's row: the page number and subcode in the first eight cells, the
// header's characters (bytes 8..39 of its record) in the rest.
void ComposeHeaderRow(const PageContext& context, PageId page, const PacketRecord& header,
                      std::span<TeletextCell, kRowColumns> cells);

}  // namespace vudodu::teletext
