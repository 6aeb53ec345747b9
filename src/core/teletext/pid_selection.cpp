/*
 * Keeps the seen PID list and the selected PID under a mutex, with a lock-free path in Accept for
 * the PID accepted last. StartScan, ChoosePid and SetAutomatic each reset accepted_, so that path
 * never outlives the selection it reflects.
 */
#include "teletext/pid_selection.h"

#include <algorithm>

namespace vudodu::teletext {

void TeletextPidSelection::StartScan() {
    const std::lock_guard lock(mutex_);
    accepted_ = kNone;
    seen_.clear();
    if (automatic_) selected_ = kNone;
}

bool TeletextPidSelection::Accept(int pid) {
    // kNone is excluded because accepted_ holds kNone when nothing is accepted.
    if (pid != kNone && pid == accepted_.load(std::memory_order_acquire)) return true;  // seen and selected
    const std::lock_guard lock(mutex_);
    if (std::find(seen_.begin(), seen_.end(), pid) == seen_.end()) seen_.push_back(pid);
    // With no selection, the first PID offered wins; a PID set by ChoosePid is kept until
    // automatic is turned on.
    if (selected_ == kNone) selected_ = pid;
    if (pid != selected_) return false;
    // Stored only after selected_ matched, so the lock-free path is taken only for the selected
    // PID.
    accepted_.store(pid, std::memory_order_release);
    return true;
}

void TeletextPidSelection::ChoosePid(int pid) {
    const std::lock_guard lock(mutex_);
    automatic_ = false;
    selected_ = pid;
    accepted_ = kNone;
}

void TeletextPidSelection::SetAutomatic(bool on) {
    const std::lock_guard lock(mutex_);
    automatic_ = on;
    if (on) selected_ = kNone;
    accepted_ = kNone;
}

bool TeletextPidSelection::Automatic() const {
    const std::lock_guard lock(mutex_);
    return automatic_;
}

std::vector<int> TeletextPidSelection::SeenPids() const {
    const std::lock_guard lock(mutex_);
    return seen_;
}

}  // namespace vudodu::teletext
