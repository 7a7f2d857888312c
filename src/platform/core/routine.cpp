#include "platform/core/routine.h"

#include "platform/core/time.h"

namespace cw {
namespace {

// A deepest-first walk: the innermost awaited child is the one that runs.
Routine::Handle innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

Routine::Handle parentOf(Routine::Handle root, Routine::Handle target) {
    for (Routine::Handle h = root; h.promise().child; h = h.promise().child)
        if (h.promise().child == target) return h;
    return {};
}

bool due(const WaitCondition& w, double now, double realNow, unsigned long long frame) {
    switch (w.kind) {
        case WaitCondition::Kind::Resume: return true;
        case WaitCondition::Kind::Scaled: return now + kTimeTolerance >= w.deadline;
        case WaitCondition::Kind::Realtime: return realNow + kTimeTolerance >= w.deadline;
        case WaitCondition::Kind::NextFrame: return frame > w.frame;
        case WaitCondition::Kind::Until: return !w.predicate || w.predicate();
        case WaitCondition::Kind::Child: return false;
    }
    return true;
}

// Resumes `h`; while a routine finishes, its parent goes on at once. Returns false when the root
// has finished (or failed).
bool resumeChain(Routine::Handle root, Routine::Handle h,
                 const std::function<void(std::exception_ptr)>& onError) {
    for (;;) {
        h.promise().wait = {};
        h.resume();
        if (h.promise().error) {
            onError(h.promise().error);
            return false;
        }
        if (!h.done()) return true;
        if (h == root) return false;
        Routine::Handle parent = parentOf(root, h);
        parent.promise().child.destroy();
        parent.promise().child = {};
        h = parent;
    }
}

}  // namespace

void Routine::await_suspend(Handle parent) {
    Handle child = release();
    parent.promise().child = child;
    parent.promise().wait.kind = WaitCondition::Kind::Child;
    // The child runs at once up to its first wait, as a started routine does.
    child.resume();
    // If it finished straight away the parent stays marked; the next step picks it up.
    if (child.done() && !child.promise().error) {
        child.destroy();
        parent.promise().child = {};
        parent.promise().wait.kind = WaitCondition::Kind::Resume;
    }
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) { h.promise().wait = condition; }

detail::WaitAwaiter wait(double seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Scaled;
    c.deadline = Time::time() + seconds;
    return {c};
}

detail::WaitAwaiter wait_realtime(double seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Realtime;
    c.deadline = Time::unscaledTime() + seconds;
    return {c};
}

detail::WaitAwaiter next_frame() {
    WaitCondition c;
    c.kind = WaitCondition::Kind::NextFrame;
    c.frame = Time::frameCount();
    return {c};
}

detail::WaitAwaiter until(std::function<bool()> predicate) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Until;
    c.predicate = std::move(predicate);
    return {c};
}

void BeginRoutine(Routine::Handle root, const std::function<void(std::exception_ptr)>& onError) {
    (void)resumeChain(root, root, onError);
}

bool StepRoutine(Routine::Handle root, double now, double realNow, unsigned long long frame,
                 const std::function<void(std::exception_ptr)>& onError) {
    if (root.done()) return false;
    Routine::Handle h = innermost(root);
    if (h.promise().error) {
        onError(h.promise().error);
        return false;
    }
    if (!due(h.promise().wait, now, realNow, frame)) return true;
    return resumeChain(root, h, onError);
}

}  // namespace cw
