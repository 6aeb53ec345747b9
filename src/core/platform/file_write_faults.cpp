/*
 * Keeps the test faults and a count per kind of call in one process-wide state behind a mutex.
 * Setting the faults zeroes every count, and each check then counts its kind and reports the error
 * of a matching fault.
 */
#include "platform/file_write_faults.h"

#include <array>
#include <mutex>

namespace vudodu::platform {
namespace {

struct FaultState {
    std::mutex Mutex;
    std::vector<WriteFault> Faults;
    std::array<int, 6> Calls{};  // per WriteCall
};

FaultState& State() {
    static FaultState state;
    return state;
}

}  // namespace

void SetWriteFaultsForTesting(std::vector<WriteFault> faults) {
    FaultState& state = State();
    const std::lock_guard lock(state.Mutex);
    state.Faults = std::move(faults);
    state.Calls = {};
}

bool WriteFaultInjected(WriteCall call, std::error_code& error, const PartialWrite& writePart) {
    FaultState& state = State();
    std::size_t bytesBefore = 0;
    {
        const std::lock_guard lock(state.Mutex);
        // With no faults set, nothing is counted, so calls made before a set do not shift Nth.
        if (state.Faults.empty()) return false;
        const int count = ++state.Calls[static_cast<std::size_t>(call)];
        // When several faults match, the last one in the list wins.
        const WriteFault* hit = nullptr;
        for (const WriteFault& fault : state.Faults)
            if (fault.Call == call && (count == fault.Nth || (fault.AndLater && count > fault.Nth))) hit = &fault;
        if (!hit) return false;
        error = hit->Error;
        bytesBefore = hit->BytesBefore;
    }
    // Runs after the lock is released; writePart gets the fault's BytesBefore only when it is
    // above zero.
    if (bytesBefore > 0 && writePart) writePart(bytesBefore);
    return true;
}

}  // namespace vudodu::platform
