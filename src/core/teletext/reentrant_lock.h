#pragma once
// A lock that the thread holding it may take again (the page store's lock:
// the viewer reads the store while the scan that fills it runs on the same
// thread, and a reader holds the lock across several store calls). Taking it
// again costs a comparison, where a recursive system mutex costs a call; the
// scan takes it once for every stored packet.

#include <atomic>
#include <mutex>
#include <thread>

namespace vudodu::teletext {

class ReentrantLock {
public:
    void lock() {
        const std::thread::id self = std::this_thread::get_id();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return;
        }
        mutex_.lock();
        owner_.store(self, std::memory_order_relaxed);
        depth_ = 1;
    }

    void unlock() {
        if (--depth_ != 0) return;
        owner_.store(std::thread::id(), std::memory_order_relaxed);
        mutex_.unlock();
    }

private:
    std::mutex mutex_;
    // Only the owning thread can see its own id here, so relaxed order suffices.
    std::atomic<std::thread::id> owner_{};
    unsigned depth_ = 0;
};

}  // namespace vudodu::teletext
