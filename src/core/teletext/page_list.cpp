/*
 * Parses export page lists into ranges and writes the list that names one page. The text is split
 * at separator characters, each item becomes a range of page positions, and unreadable digits fall
 * back to fixed values instead of causing an error.
 */
#include "teletext/page_list.h"

#include <algorithm>
#include <charconv>

namespace vudodu::teletext {
namespace {

constexpr std::size_t kPageDigits = 3;
constexpr std::size_t kSubcodeDigits = 4;
constexpr std::uint16_t kAllSubcodes = 0xFFFF;

// Runs of separators give empty items, which ParsePageList skips.
bool IsItemSeparator(char c) { return c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Hexadecimal digits and nothing else, or fallback.
std::uint16_t HexOr(std::string_view digits, std::uint16_t fallback) {
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Empty text, a non-hex character, trailing characters or a value too large for 16 bits all
    // give the fallback, e.g. "1G" gives fallback.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return fallback;
    return value;
}

std::string_view Part(std::string_view text, std::size_t at, std::size_t count) {
    // Text shorter than at gives an empty view, which HexOr turns into the fallback.
    return at < text.size() ? text.substr(at, count) : std::string_view();
}

// A page position: the page in the first three characters, the subcode in the next four.
PageId Position(std::string_view text, std::uint16_t missingSubcode) {
    // "1990001" gives page 0x199 with subcode 0x0001; characters after the seventh are ignored.
    return {HexOr(Part(text, 0, kPageDigits), 0), HexOr(Part(text, kPageDigits, kSubcodeDigits), missingSubcode)};
}

PageRange Item(std::string_view item) {
    const std::size_t dash = item.find_first_of("-=");
    if (dash != std::string_view::npos)
        return {Position(item.substr(0, dash), 0), Position(item.substr(dash + 1), kAllSubcodes)};
    const PageId page = Position(item, 0);
    // A single page with subcode 0, given or missing, covers all its subcodes; any other subcode
    // names just that version.
    return {page, {page.Page, page.Subcode == 0 ? kAllSubcodes : page.Subcode}};
}

}  // namespace

std::vector<PageRange> ParsePageList(std::string_view text) {
    std::vector<PageRange> ranges;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), IsItemSeparator);
        const std::size_t length = static_cast<std::size_t>(end - text.begin()) - at;
        if (length > 0) ranges.push_back(Item(text.substr(at, length)));
        // Skips the separator that ended the item.
        at += length + 1;
    }
    return ranges;
}

std::string PageListOf(PageId page) {
    if (page.Page == 0) return {};
    return PageNumberText(page.Page) + (page.Subcode > 0 ? SubcodeText(page.Subcode) : std::string());
}

}  // namespace vudodu::teletext
