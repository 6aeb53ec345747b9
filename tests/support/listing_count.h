#pragma once
// Counts how often a piece of work lists each folder, for the length of a
// test scope (platform::SetListingObserverForTesting).

#include <map>
#include <mutex>
#include <string>

#include "platform/files.h"

namespace vudodu::testing {

class ScopedListingCount {
public:
    ScopedListingCount() {
        platform::SetListingObserverForTesting([this](const std::string& folder) {
            const std::lock_guard lock(mutex_);
            ++byFolder_[folder];
        });
    }
    ~ScopedListingCount() { platform::SetListingObserverForTesting({}); }
    ScopedListingCount(const ScopedListingCount&) = delete;
    ScopedListingCount& operator=(const ScopedListingCount&) = delete;

    // The listings so far by folder, as the work named it to the platform.
    std::map<std::string, int> ByFolder() const {
        const std::lock_guard lock(mutex_);
        return byFolder_;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, int> byFolder_;
};

}  // namespace vudodu::testing
