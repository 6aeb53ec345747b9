#pragma once
// A stored page version composed for display: the header row, the rows with
// their spacing attributes, the X/26 enhancements from Level 1.5 on, the
// links of X/27/0 and, where the page brings no row 24 of its own, the
// navigation row with the coloured keys. Pure: reads the store (locked
// throughout) and the options, and returns the page.

#include <optional>

#include "teletext/page_context.h"
#include "teletext/page_grid.h"
#include "teletext/page_store.h"

namespace vudodu::teletext {

struct ComposedPage {
    PageId page;  // the version composed (subcode 0 asks for the first one of the page)
    ControlWord control;
    PageContext context;
    PageGrid grid;
    PageLinks links;
    FlashRegions flash;
    bool boxed = false;  // newsflash or subtitle page
    int lastRow = -1;    // the last row composed, -1 when none was
};

struct ViewOptions {
    bool mix = false;  // row 24 shows its keys over the picture: coloured backgrounds become the text colour
};

// The built-in test page: page 0x8FF with subcodes 0x3000 and above.
bool IsTestPage(PageId page);

// Nothing when the store holds no header for the page version.
std::optional<ComposedPage> ComposePage(const PageStore& store, PageId page, const TeletextOptions& options,
                                        const ViewOptions& view = {});

}  // namespace vudodu::teletext
