#pragma once
// Which teletext PID a scan decodes. Every PID that carries EBU teletext is
// listed as seen; the first one seen becomes the selected PID unless the user
// chose one, and PES packets of every other PID are ignored for the rest of
// the scan.
//
// The scan's thread lists the PIDs while the window's thread shows and
// changes the choice, so every member takes the selection's own lock; only
// a packet of the PID accepted last passes without it.

#include <atomic>
#include <mutex>
#include <vector>

namespace vudodu::teletext {

class TeletextPidSelection {
public:
    static constexpr int kNone = -1;

    // A new scan: the seen list is emptied and, while automatic, the
    // selection forgotten.
    void StartScan();
    // Lists pid as seen; true when its packets are to be decoded.
    bool Accept(int pid);

    // The user's choice: automatic off, pid selected.
    void ChoosePid(int pid);
    // Automatic on forgets the selection (the next scan takes the first PID
    // again); automatic off keeps the current one.
    void SetAutomatic(bool on);

    bool Automatic() const;
    int SelectedPid() const { return selected_.load(std::memory_order_acquire); }
    // In the order of their first packet (a copy: the list may grow meanwhile).
    std::vector<int> SeenPids() const;

private:
    mutable std::mutex mutex_;
    // The PID Accept let through last, while it is still the one selected.
    std::atomic<int> accepted_{kNone};
    std::vector<int> seen_;
    // Changed under the mutex; read without it, for every data unit.
    std::atomic<int> selected_ = kNone;
    bool automatic_ = true;
};

}  // namespace vudodu::teletext
