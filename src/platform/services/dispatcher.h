#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace cw {

// Work handed to the main thread from any thread. The main loop drains it once per frame.
class MainThreadDispatcher {
public:
    using Work = std::function<void()>;

    // Any thread.
    void Enqueue(Work work);

    // Main thread: runs the work queued so far, in queue order. Work queued while draining
    // (by the work itself or by other threads) runs at the next drain.
    void Drain();

    std::size_t pending() const;

    // The caller's context's dispatcher. Other threads cannot resolve a context: they keep the
    // reference they were handed on the main thread.
    static MainThreadDispatcher& Shared();

private:
    mutable std::mutex mutex_;
    std::deque<Work> queue_;
};

}  // namespace cw
