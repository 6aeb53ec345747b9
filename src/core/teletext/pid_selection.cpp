#include "teletext/pid_selection.h"

#include <algorithm>

namespace vudodu::teletext {

void TeletextPidSelection::StartScan() {
    const std::lock_guard lock(mutex_);
    seen_.clear();
    if (automatic_) selected_ = kNone;
}

bool TeletextPidSelection::Accept(int pid) {
    const std::lock_guard lock(mutex_);
    if (std::find(seen_.begin(), seen_.end(), pid) == seen_.end()) seen_.push_back(pid);
    if (selected_ == kNone) selected_ = pid;
    return pid == selected_;
}

void TeletextPidSelection::ChoosePid(int pid) {
    const std::lock_guard lock(mutex_);
    automatic_ = false;
    selected_ = pid;
}

void TeletextPidSelection::SetAutomatic(bool on) {
    const std::lock_guard lock(mutex_);
    automatic_ = on;
    if (on) selected_ = kNone;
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
