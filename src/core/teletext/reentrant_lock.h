#pragma once
// A lock that the thread holding it may take again (the page store's lock:
// the viewer reads the store while the scan that fills it runs on the same
// thread, and a reader holds the lock across several store calls). Taking it
// again costs a comparison, where a recursive system mutex costs a call; the
// scan takes it once for every stored packet.

#include <atomic>
#include <mutex>

namespace vudodu::teletext {

class ReentrantLock {
public:
    void lock() {
        const void* self = ThreadTag();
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
        owner_.store(nullptr, std::memory_order_relaxed);
        mutex_.unlock();
    }

private:
    // An address of each thread's own, which identifies it as its id does
    // but without a call into the system's thread library.
    static const void* ThreadTag() {
        thread_local const char tag = 0;
        return &tag;
    }

    std::mutex mutex_;
    // Only the owning thread can see its own tag here, so relaxed order suffices.
    std::atomic<const void*> owner_{nullptr};
    unsigned depth_ = 0;
};

}  // namespace vudodu::teletext
