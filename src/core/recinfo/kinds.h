#pragma once
// The header kinds of the receivers and the sizes a read asks for.

#include <array>
#include <cstdint>
#include <string_view>

namespace vudodu::recinfo {

// Declaration order is the bit order of TRecInfoKinds and the row order of KindSizes.
enum TRecInfoKind : std::uint8_t {
    rkLumoA,     // recording file beginning with a big-endian header, version 0x3000
    rkLumoB,     // the same, version 0x3010
    rkTavi,      // ".add" header file, little-endian, magic "KVrc" at 1232
    rkQuenWend,  // ".inf" sidecar file, little-endian, version 0x8000
    rkEnigma,    // Enigma 2 ".eit" event file
};
constexpr std::size_t kKindCount = 5;

std::string_view KindName(TRecInfoKind kind);

class TRecInfoKinds {
public:
    constexpr TRecInfoKinds() = default;
    constexpr TRecInfoKinds(std::initializer_list<TRecInfoKind> kinds) {
        for (const TRecInfoKind kind : kinds) bits_ |= Bit(kind);
    }
    static constexpr TRecInfoKinds All() { return {rkLumoA, rkLumoB, rkTavi, rkQuenWend, rkEnigma}; }

    constexpr bool Contains(TRecInfoKind kind) const { return (bits_ & Bit(kind)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint8_t Bits() const { return bits_; }
    static constexpr TRecInfoKinds FromBits(std::uint8_t bits) {
        TRecInfoKinds kinds;
        kinds.bits_ = bits & 0x1F;
        return kinds;
    }
    constexpr bool operator==(const TRecInfoKinds&) const = default;

private:
    static constexpr std::uint8_t Bit(TRecInfoKind kind) { return static_cast<std::uint8_t>(1u << kind); }
    std::uint8_t bits_ = 0;
};

struct KindSize {
    std::int32_t Full;  // the whole header, the three parts below included
    std::int32_t Bookmarks;
    std::int32_t Tail;
    std::int32_t Previews;
};

inline constexpr std::array<KindSize, kKindCount> KindSizes = {{
    {3716, 256, 2052, 0},           // rkLumoA
    {3656, 192, 2052, 0},           // rkLumoB
    {2636, 0, 0, 0},                // rkTavi
    {499572, 716, 8192, 489252},    // rkQuenWend
    {4096, 0, 0, 0},                // rkEnigma
}};

// What a read asks for: the largest full size among the candidates, less
// the preview pictures of a Quen/Wend header. They are nearly all of its
// half megabyte, and are read from the file only when they are shown.
std::int32_t ReadSizeFor(TRecInfoKinds kinds);

enum Transponder : std::uint16_t { tkNone = 0, tkSat = 1, tkCable = 2, tkTer = 3, tkTerExt = 4 };

std::string_view TransponderKindName(Transponder kind);

}  // namespace vudodu::recinfo
