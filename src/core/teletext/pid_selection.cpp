#include "teletext/pid_selection.h"

#include <algorithm>

namespace vudodu::teletext {

void TeletextPidSelection::StartScan() {
    seen_.clear();
    if (automatic_) selected_ = kNone;
}

bool TeletextPidSelection::Accept(int pid) {
    if (std::find(seen_.begin(), seen_.end(), pid) == seen_.end()) seen_.push_back(pid);
    if (selected_ == kNone) selected_ = pid;
    return pid == selected_;
}

void TeletextPidSelection::ChoosePid(int pid) {
    automatic_ = false;
    selected_ = pid;
}

void TeletextPidSelection::SetAutomatic(bool on) {
    automatic_ = on;
    if (on) selected_ = kNone;
}

}  // namespace vudodu::teletext
