/*
 * Passes callables from other threads to the main loop through a mutex-guarded queue, which Drain
 * empties in one swap before running anything.
 */
#include "platform/services/dispatcher.h"

#include <utility>

#include "platform/core/context.h"

namespace cw {

void MainThreadDispatcher::Enqueue(Work work) {
    // An empty function is dropped here, as calling it in Drain would throw.
    if (!work) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
    std::deque<Work> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // Run without the lock so work may enqueue more.
    for (auto& work : batch) work();
}

std::size_t MainThreadDispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

MainThreadDispatcher& MainThreadDispatcher::Shared() {
    return Context::Current().Get<MainThreadDispatcher>();
}

}  // namespace cw
