#pragma once
// Text search over the page store, row by row, ignoring case. The page on
// show is never searched: the first pass runs from it to one end of the
// store, the second (once the user agreed to go on) from the other end back
// to it, so that both together visit every other page version once.

#include <optional>
#include <string_view>

#include "teletext/page_store.h"
#include "teletext/teletext_options.h"

namespace vudodu::teletext {

enum class SearchPass { First, Second };

// The page version of the first row (in key order) holding text, or nothing.
std::optional<PageId> SearchForward(const PageStore& store, PageId onShow, std::u16string_view text, SearchPass pass,
                                    const TeletextOptions& options);
// The same in reverse key order.
std::optional<PageId> SearchBackward(const PageStore& store, PageId onShow, std::u16string_view text, SearchPass pass,
                                     const TeletextOptions& options);

}  // namespace vudodu::teletext
