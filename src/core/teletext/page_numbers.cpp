/*
 * Writes page numbers and subcodes as fixed-width upper-case hexadecimal.
 */
#include "teletext/page_numbers.h"

namespace vudodu::teletext {
namespace {

std::string HexDigits(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    // Digits are filled from the right, four bits at a time: 0x3 with four digits gives "0003",
    // and bits beyond the digit count are dropped.
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0x0F];
    return text;
}

}  // namespace

std::string PageNumberText(std::uint16_t page) { return HexDigits(page, 3); }
std::string SubcodeText(std::uint16_t subcode) { return HexDigits(subcode, 4); }

}  // namespace vudodu::teletext
