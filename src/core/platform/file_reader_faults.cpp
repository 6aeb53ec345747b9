#include <algorithm>
#include <mutex>
#include <thread>

#include "platform/file_reader.h"

namespace vudodu::platform {
namespace {

std::mutex faultsMutex;
ReadFaults faults;

}  // namespace

void SetReadFaultsForTesting(const ReadFaults& newFaults) {
    const std::lock_guard lock(faultsMutex);
    faults = newFaults;
}

ReadFaults ActiveReadFaults() {
    const std::lock_guard lock(faultsMutex);
    return faults;
}

std::size_t FileReader::ApplyFaults(std::size_t done, std::error_code& error) {
    const ReadFaults active = ActiveReadFaults();
    if (active.DelayPerRead.count() > 0) std::this_thread::sleep_for(active.DelayPerRead);
    if (active.FailAfterBytes && bytesRead_ + done > *active.FailAfterBytes) {
        done = static_cast<std::size_t>(*active.FailAfterBytes - std::min(bytesRead_, *active.FailAfterBytes));
        error = std::make_error_code(std::errc::io_error);
    }
    bytesRead_ += done;
    return done;
}

}  // namespace vudodu::platform
