#include "platform/file_write_faults.h"

#include <array>
#include <mutex>

namespace vudodu::platform {
namespace {

struct FaultState {
    std::mutex mutex;
    std::vector<WriteFault> faults;
    std::array<int, 6> calls{};  // per WriteCall
};

FaultState& State() {
    static FaultState state;
    return state;
}

}  // namespace

void SetWriteFaultsForTesting(std::vector<WriteFault> faults) {
    FaultState& state = State();
    const std::lock_guard lock(state.mutex);
    state.faults = std::move(faults);
    state.calls = {};
}

bool WriteFaultInjected(WriteCall call, std::error_code& error, const PartialWrite& writePart) {
    FaultState& state = State();
    std::size_t bytesBefore = 0;
    {
        const std::lock_guard lock(state.mutex);
        if (state.faults.empty()) return false;
        const int count = ++state.calls[static_cast<std::size_t>(call)];
        const WriteFault* hit = nullptr;
        for (const WriteFault& fault : state.faults)
            if (fault.call == call && (count == fault.nth || (fault.andLater && count > fault.nth))) hit = &fault;
        if (!hit) return false;
        error = hit->error;
        bytesBefore = hit->bytesBefore;
    }
    if (bytesBefore > 0 && writePart) writePart(bytesBefore);
    return true;
}

}  // namespace vudodu::platform
