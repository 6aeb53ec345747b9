/*
 * Installs a list of platform write faults for as long as a ScopedWriteFaults object lives, and
 * gives the standard error codes such faults carry.
 */
#pragma once
// Disk faults for the length of a test scope (platform/file_write_faults.h).

#include <utility>
#include <vector>

#include "platform/file_write_faults.h"

namespace vudodu::testing {

class ScopedWriteFaults {
public:
    explicit ScopedWriteFaults(std::vector<platform::WriteFault> faults) {
        platform::SetWriteFaultsForTesting(std::move(faults));
    }
    // The destructor clears the list with an empty one, so faults end with the scope. Copying is
    // deleted because a copy would clear them a second time.
    ~ScopedWriteFaults() { platform::SetWriteFaultsForTesting({}); }
    ScopedWriteFaults(const ScopedWriteFaults&) = delete;
    ScopedWriteFaults& operator=(const ScopedWriteFaults&) = delete;
};

inline std::error_code DiskFull() { return std::make_error_code(std::errc::no_space_on_device); }
inline std::error_code AccessDenied() { return std::make_error_code(std::errc::permission_denied); }
inline std::error_code Vanished() { return std::make_error_code(std::errc::no_such_file_or_directory); }

}  // namespace vudodu::testing
