#pragma once
// Whether another thread (the viewer's) can take the page store's lock now.

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "teletext/page_store.h"

namespace vudodu::testing {

// A lock left held by mistake shows as false after a few seconds instead of
// hanging the test; the thread that waits for it is then left behind.
inline bool StoreFreeForAnotherThread(const teletext::PageStore& store) {
    auto taken = std::make_shared<std::promise<void>>();
    std::future<void> done = taken->get_future();
    // The lock is let go before the answer: the test may end, and the store
    // go, as soon as it has it.
    std::thread([&store, taken] {
        { const auto lock = store.Lock(); }
        taken->set_value();
    }).detach();
    return done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}

}  // namespace vudodu::testing
