#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace cw {

using RoutineId = unsigned long long;

// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind { Resume, Scaled, Realtime, NextFrame, Until, Child };
    Kind kind = Kind::Resume;
    double deadline = 0;           // Scaled / Realtime: the clock reading to reach
    unsigned long long frame = 0;  // NextFrame: the frame it was set in
    std::function<bool()> predicate;
};

// A timed continuation: a C++20 coroutine started on a behaviour with StartCoroutine.
// `co_await wait(s)`, `wait_realtime(s)`, `next_frame()`, `until(pred)`, or another Routine.
class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::coroutine_handle<promise_type> child;  // routine awaited by this one, owned here
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child: the parent goes on when the child has finished.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Advances a routine tree by one step if what it waits for has come. Returns false once the
// whole routine has finished. `now`, `realNow` and `frame` are the world's clocks. An exception
// thrown inside the routine is passed to `onError` and ends it.
bool StepRoutine(Routine::Handle root, double now, double realNow, unsigned long long frame,
                 const std::function<void(std::exception_ptr)>& onError);

// Runs a freshly created routine up to its first suspension.
void BeginRoutine(Routine::Handle root, const std::function<void(std::exception_ptr)>& onError);

namespace detail {
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits that many seconds of scaled game time (stands still at time scale 0).
detail::WaitAwaiter wait(double seconds);
// Waits that many seconds of real time.
detail::WaitAwaiter wait_realtime(double seconds);
// Waits until the next frame's routine phase.
detail::WaitAwaiter next_frame();
// Waits until the predicate holds; checked once per frame.
detail::WaitAwaiter until(std::function<bool()> predicate);

}  // namespace cw
