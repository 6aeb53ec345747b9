#include "teletext/record_pool.h"

namespace vudodu::teletext {

PacketRecord* RecordPool::Allocate() {
    if (free_.empty()) {
        // Room for every record of every block, so that Release never allocates.
        free_.reserve((blocks_.size() + 1) * kBlockRecords);
        blocks_.reserve(blocks_.size() + 1);
        auto block = std::make_unique<PacketRecord[]>(kBlockRecords);
        // Pushed from the end, so the block is handed out front to back.
        for (std::size_t i = kBlockRecords; i-- > 0;) free_.push_back(&block[i]);
        blocks_.push_back(std::move(block));
    }
    PacketRecord* record = free_.back();
    free_.pop_back();
    return record;
}

void RecordPool::Release(PacketRecord* record) noexcept { free_.push_back(record); }

void RecordPool::Clear() {
    std::vector<PacketRecord*>().swap(free_);
    std::vector<std::unique_ptr<PacketRecord[]>>().swap(blocks_);
}

}  // namespace vudodu::teletext
