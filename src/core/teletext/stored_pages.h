#pragma once
// An overview of the page store: every stored page version with the flags of
// its header and the number of its display rows.

#include <vector>

#include "teletext/page_store.h"

namespace vudodu::teletext {

struct StoredPage {
    PageId Id;
    ControlWord Control;
    unsigned Rows = 0;  // stored rows 1..25
};

// In key order; page versions without a header (magazine packets) are left out.
std::vector<StoredPage> ListStoredPages(const PageStore& store);

}  // namespace vudodu::teletext
