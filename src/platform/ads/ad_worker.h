#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace cw::ads {

// Runs the SDK's jobs one after another, in the order posted, off the caller's stack: on a
// thread of its own on the desktop; in a browser page, which has one thread, each from the
// page's event loop soon after it is posted. Jobs still queued when the worker goes are dropped.
class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void Post(std::function<void()> job);
    // Turns true when the worker is going; long jobs watch it to end early.
    const std::atomic<bool>& stopping() const { return stopping_; }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stopping_{false};
#ifdef __EMSCRIPTEN__
    // The page's call back for one queued job; `token` is a heap copy of self_.
    static void RunOne(void* token);
    std::shared_ptr<AdWorker*> self_;  // cleared when the worker goes; queued calls check it
#else
    std::thread thread_;  // last: starts once everything above exists
#endif
};

}  // namespace cw::ads
