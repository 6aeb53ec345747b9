/*
 * Composes one page version row by row and hands each 40-cell row to write, for callers that need
 * rows rather than a grid. The header row comes first, then the text rows in the order
 * ForEachPacketOf visits them, with blank rows filling gaps; all of it runs under the store lock
 * with a context set up by SetUpPage.
 */
#include "teletext/page_rows.h"

#include <array>
#include <string>

#include "teletext/page_setup.h"
#include "teletext/row_composition.h"

namespace vudodu::teletext {

void ComposeHeaderRow(const PageContext& context, PageId page, const PacketRecord& header,
                      std::span<TeletextCell, kRowColumns> cells) {
    // The first kHeaderNumberCells cells show the page number, subcode and a space; the rest come
    // from the header bytes after those cells.
    ComposeText(context, PageNumberText(page.page) + SubcodeText(page.subcode) + ' ',
                cells.first(kHeaderNumberCells));
    ComposeRow(context, std::span(header.bytes).subspan(kHeaderNumberCells), cells.subspan(kHeaderNumberCells));
}

void ForEachPageRow(const PageStore& store, PageId page, const TeletextOptions& options, const RowWriter& write) {
    // Page numbers below kFirstPage and versions without a stored header yield no rows.
    if (page.page < kFirstPage) return;
    const auto lock = store.Lock();
    const PacketRecord* header = store.FindHeader(page);
    if (!header) return;
    PageContext context;
    SetUpPage(store, page, options, context);

    std::array<TeletextCell, kRowColumns> cells{};
    ComposeHeaderRow(context, page, *header, cells);
    write(cells);

    static const std::string kBlankRow(kRowColumns, ' ');
    unsigned lastRow = 0;
    store.ForEachPacketOf(page, [&](const PacketKey& key, const PacketRecord& record) {
        if (key.packet == 0 || key.packet > kLastTextRow) return;
        // Missing rows between stored ones are written as blanks, e.g. stored rows 1 and 4 give
        // blank rows 2 and 3; nothing follows the last stored row.
        while (++lastRow < key.packet) {
            // Cells are reset before each row so no attribute carries over from the one before.
            cells = {};
            ComposeText(context, kBlankRow, cells);
            write(cells);
        }
        cells = {};
        ComposeRow(context, record.bytes, cells);
        write(cells);
    });
}

}  // namespace vudodu::teletext
