#pragma once
// The 40-byte records of the page store come from blocks of 1024 records so
// that the many rows of a long recording do not each cost an allocation.
// Released records go onto a free stack and are handed out again; only
// Clear returns the blocks to the system.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vudodu::teletext {

// The 40-byte data block of one stored packet, as received. In a page
// header (packet 0) bytes 0..5 are replaced by the decoded page, subcode
// and control word (16 bits each, little-endian); bytes 6..7 keep the
// received C7..C14 bytes and bytes 8..39 the 32 header characters.
struct PacketRecord {
    std::array<std::uint8_t, 40> Bytes{};

    std::uint16_t HeaderPage() const { return Word(0); }
    std::uint16_t HeaderSubcode() const { return Word(2); }
    std::uint16_t HeaderControl() const { return Word(4); }

private:
    std::uint16_t Word(std::size_t at) const {
        return static_cast<std::uint16_t>(Bytes[at] | Bytes[at + 1] << 8);
    }
};

class RecordPool {
public:
    static constexpr std::size_t kBlockRecords = 1024;

    // Throws std::bad_alloc when a new block cannot be had; nothing changes then.
    PacketRecord* Allocate();
    void Release(PacketRecord* record) noexcept;
    // Forgets every record and returns all blocks.
    void Clear();

    std::size_t BlockCount() const { return blocks_.size(); }

private:
    std::vector<std::unique_ptr<PacketRecord[]>> blocks_;
    std::vector<PacketRecord*> free_;
};

}  // namespace vudodu::teletext
