#pragma once
// Teletext page numbers, subcodes and the control bits of a page header.
//
// A page number has 12 bits: the magazine 1..8 in bits 8..11 (magazine 0 of
// the transmission is written as 8), the tens digit in bits 4..7 and the units
// digit in bits 0..3; digits are hexadecimal, so 0x1A5 and 0x8FF are pages.
// A subcode has 13 bits: S1 in bits 0..3, S2 in 4..6, S3 in 8..11, S4 in
// 12..13. As text, pages are three and subcodes four upper-case hexadecimal
// digits.

#include <compare>
#include <cstdint>
#include <string>

namespace vudodu::teletext {

// A page version: a page number with one of its subcodes.
struct PageId {
    std::uint16_t Page = 0;
    std::uint16_t Subcode = 0;
    auto operator<=>(const PageId&) const = default;
};

// The subcode of a page link that names no subpage.
inline constexpr std::uint16_t kNoSubcode = 0x3F7F;

// Control bits C4..C14 of a page header. Bits 11..15 never come from a
// header; composition uses some of them as flags of its own.
struct ControlWord {
    static constexpr std::uint16_t kErasePage = 0x0001;            // C4
    static constexpr std::uint16_t kNewsflash = 0x0002;            // C5
    static constexpr std::uint16_t kSubtitle = 0x0004;             // C6
    static constexpr std::uint16_t kSuppressHeader = 0x0008;       // C7
    static constexpr std::uint16_t kUpdateIndicator = 0x0010;      // C8
    static constexpr std::uint16_t kInterruptedSequence = 0x0020;  // C9
    static constexpr std::uint16_t kInhibitDisplay = 0x0040;       // C10
    static constexpr std::uint16_t kMagazineSerial = 0x0080;       // C11
    static constexpr unsigned kNationalOptionShift = 8;            // C12 in bit 8, C13 in 9, C14 in 10

    std::uint16_t Bits = 0;

    bool Has(std::uint16_t flag) const { return (Bits & flag) != 0; }
    bool ErasePage() const { return Has(kErasePage); }
    bool Newsflash() const { return Has(kNewsflash); }
    bool Subtitle() const { return Has(kSubtitle); }
    bool MagazineSerial() const { return Has(kMagazineSerial); }
    // The national option o = C12 * 4 + C13 * 2 + C14 (the row of EN 300 706 Table 32).
    unsigned NationalOption() const {
        const unsigned c = Bits >> kNationalOptionShift;
        return (c & 1) << 2 | (c & 2) | (c >> 2 & 1);
    }
    bool operator==(const ControlWord&) const = default;
};

inline unsigned MagazineOf(std::uint16_t page) { return page >> 8 & 0x0F; }

// "1A5", "8FF"; "0003", "3F7F".
std::string PageNumberText(std::uint16_t page);
std::string SubcodeText(std::uint16_t subcode);

}  // namespace vudodu::teletext
