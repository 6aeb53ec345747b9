#pragma once
// The page context of one stored page version: its header's control bits and
// the enhancement packets X/28/0, X/28/1, X/28/4 of the page and M/29/0,
// M/29/1, M/29/4 of its magazine decide the character sets and, from
// Level 2.5 on, the colour table and the row colour defaults.

#include "teletext/page_context.h"
#include "teletext/page_store.h"

namespace vudodu::teletext {

// Sets context up for page (its header looked up in store, which is locked
// for the duration). Returns whether the header was found.
bool SetUpPage(const PageStore& store, PageId page, const TeletextOptions& options, PageContext& context);

// The context of a page version for search and export.
PageContext ComposePageContext(const PageStore& store, PageId page, const TeletextOptions& options);

}  // namespace vudodu::teletext
