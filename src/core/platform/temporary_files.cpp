/*
 * Keeps the paths of temporary files in a fixed table of 32 slots that the termination handling
 * walks. The first entry whose path fits installs that handling once; each entry claims a free
 * slot, copies its path in, then marks the slot live, and its destructor clears both flags.
 */
#include "platform/temporary_files.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/files_native.h"

namespace vudodu::platform {
namespace {

// A fixed table that a signal handler reads without a lock or an allocation.
constexpr std::size_t kSlots = 32;
constexpr std::size_t kMaxPath = 4096;

struct Slot {
    std::atomic<bool> Claimed{false};
    std::atomic<bool> Live{false};
    char Path[kMaxPath] = {};
};

std::array<Slot, kSlots> slots;
std::once_flag watching;

}  // namespace

TemporaryFileEntry::TemporaryFileEntry(const std::string& path) {
    if (path.size() >= kMaxPath) return;
    std::call_once(watching, native::RemoveTemporaryFilesOnTermination);
    for (std::size_t i = 0; i < kSlots; ++i) {
        bool expected = false;
        // compare_exchange_strong lets only one thread claim a slot; when all 32 are taken, slot_
        // stays -1.
        if (!slots[i].Claimed.compare_exchange_strong(expected, true)) continue;
        std::memcpy(slots[i].Path, path.c_str(), path.size() + 1);
        // Live is set only after the copy, so RemoveTemporaryFilesNow never reads a half-written
        // path.
        slots[i].Live.store(true);
        slot_ = static_cast<std::ptrdiff_t>(i);
        return;
    }
}

TemporaryFileEntry::~TemporaryFileEntry() {
    if (slot_ < 0) return;
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    // Live is cleared before Claimed, so the remover no longer reads the slot before a new entry
    // can overwrite its path.
    slot.Live.store(false);
    slot.Claimed.store(false);
}

void RemoveTemporaryFilesNow() {
    for (Slot& slot : slots)
        if (slot.Live.load()) native::RemoveFileQuietly(slot.Path);
}

}  // namespace vudodu::platform
