// The rule text at the end of a zone file, read on every platform.
#include "base/bytes.h"
#include "platform/time_zone.h"

namespace vudodu::platform {
namespace {

// The length of the data block behind a header; nothing when the header is
// no zone file header. Transition times are 4 bytes wide in the first block
// and 8 bytes in the second.
std::optional<std::uint64_t> DataBlockLength(ByteReader& r, std::uint64_t timeSize) {
    const auto magic = r.Bytes(4);
    if (!r.Ok() || magic[0] != 'T' || magic[1] != 'Z' || magic[2] != 'i' || magic[3] != 'f') return std::nullopt;
    r.Skip(16);  // version and reserved bytes
    const std::uint64_t utLocalCount = r.U32();
    const std::uint64_t standardWallCount = r.U32();
    const std::uint64_t leapCount = r.U32();
    const std::uint64_t transitionCount = r.U32();
    const std::uint64_t typeCount = r.U32();
    const std::uint64_t charCount = r.U32();
    if (!r.Ok()) return std::nullopt;
    return transitionCount * (timeSize + 1) + typeCount * 6 + charCount + leapCount * (timeSize + 4) +
           standardWallCount + utLocalCount;
}

}  // namespace

std::optional<std::string> TzifFooter(std::span<const std::uint8_t> file) {
    ByteReader r(file, Endian::Big);
    if (file.size() < 5 || file[4] < '2') return std::nullopt;
    const auto firstBlock = DataBlockLength(r, 4);
    if (!firstBlock || *firstBlock > r.Remaining()) return std::nullopt;
    r.Skip(static_cast<std::size_t>(*firstBlock));
    const auto secondBlock = DataBlockLength(r, 8);
    if (!secondBlock || *secondBlock > r.Remaining()) return std::nullopt;
    r.Skip(static_cast<std::size_t>(*secondBlock));
    if (r.U8() != '\n') return std::nullopt;
    std::string footer;
    while (!r.AtEnd()) {
        const char c = static_cast<char>(r.U8());
        if (c == '\n') return footer.empty() ? std::nullopt : std::optional(footer);
        footer += c;
    }
    return std::nullopt;  // no closing line feed
}

}  // namespace vudodu::platform
