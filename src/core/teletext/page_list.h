#pragma once
// The page list of an export: items separated by ";", "," or blanks, each a
// page position or a range "FROM-TO" (or "FROM=TO"). A position is the page in three
// hexadecimal digits, optionally followed by the subcode in four
// ("100;301-304;1990001"). Items are never rejected: what is not a number
// reads as 0, and page 0 matches no stored page.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "teletext/page_numbers.h"

namespace vudodu::teletext {

// Every stored version v with from <= v <= to (page first, then subcode).
struct PageRange {
    PageId From;
    PageId To;
    bool operator==(const PageRange&) const = default;
};

std::vector<PageRange> ParsePageList(std::string_view text);

// The list that names the page on show: "100", or "1000003" for a subpage;
// empty for page 0 (no page on show).
std::string PageListOf(PageId page);

}  // namespace vudodu::teletext
