/*
 * Gives objects an identity-based default for equality, text and order. Service references
 * override all three: they compare by type, data numbers and path, and are written in the
 * colon-separated bouquet form. Comparisons are three-way (-1, 0, 1). A reference compared with an
 * object that is no reference falls back to the base behaviour.
 */
#include "channels/service_reference.h"

#include <functional>

namespace vudodu::channels {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Uppercase, without leading zeros; negative numbers as 32-bit two's complement.
std::string Hex(std::int32_t number) {
    // The do-while writes one digit even for 0, so 0 gives "0". -1 gives "FFFFFFFF" and 0x2B66
    // gives "2B66".
    auto value = static_cast<std::uint32_t>(number);
    std::string digits;
    do {
        digits.insert(digits.begin(), kHexDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return digits;
}

template <typename T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

bool TObjectEx::IsEqual(const TObjectEx& other) const { return this == &other; }

std::string TObjectEx::AsString() const { return "TObjectEx"; }

int TObjectEx::CompareTo(const TObjectEx& other) const {
    // std::less gives a total order on pointers even between unrelated objects, which the built-in
    // < does not guarantee.
    const std::less<const TObjectEx*> less;
    return less(this, &other) ? -1 : less(&other, this) ? 1 : 0;
}

std::string EscapePath(std::string_view path) {
    std::string escaped;
    escaped.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Escaping "%" keeps the escape reversible, and escaping ":" keeps the path from being
        // split as another field. Bytes of 0x80 and above pass unchanged. ":" (0x3A) becomes
        // "%3A".
        if (byte < 0x20 || c == '%' || c == ':') {
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

bool TeServiceReference::IsEqual(const TObjectEx& other) const {
    const auto* reference = dynamic_cast<const TeServiceReference*>(&other);
    if (!reference) return TObjectEx::IsEqual(other);
    return RefType == reference->RefType && Data == reference->Data && Path == reference->Path;
}

std::string TeServiceReference::AsString() const {
    // Type and flags are in decimal and all eight data numbers in hex. That gives
    // "1:0:19:2B66:3F3:1:C00000:0:0:0:", where an empty path leaves the trailing colon.
    std::string text = std::to_string(RefType) + ":" + std::to_string(Flags);
    for (const std::int32_t number : Data) text += ":" + Hex(number);
    return text + ":" + EscapePath(Path);
}

int TeServiceReference::CompareTo(const TObjectEx& other) const {
    const auto* reference = dynamic_cast<const TeServiceReference*>(&other);
    if (!reference) return TObjectEx::CompareTo(other);
    if (const int order = Order(RefType, reference->RefType)) return order;
    // Both arrays hold eight numbers. Compared as signed, a value with its top bit set sorts
    // before every positive one.
    for (std::size_t i = 0; i < Data.size(); ++i)
        if (const int order = Order(Data[i], reference->Data[i])) return order;
    // std::string compares its bytes as unsigned char.
    return Order(Path, reference->Path);
}

}  // namespace vudodu::channels
