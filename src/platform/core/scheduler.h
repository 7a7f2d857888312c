#pragma once

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/fwd.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace cw {

// One world's routines and delayed invocations. The world steps it in the frame's timed phase
// (due invocations, then routines) and tells it when behaviours stop or objects are freed;
// behaviours reach it through their world.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine up to its first wait. Returns 0 (and logs) when the owner's object is
    // inactive or the owner destroyed.
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineId id);
    void StopRoutines(Behaviour& owner);

    // Calls the owner's reflected operation `op` after `delay` scaled seconds, then every
    // `repeat` seconds (< 0: once; 0: every frame). An unknown operation is logged.
    void AddInvoke(Behaviour& owner, const std::string& op, double delay, double repeat);
    // Every invocation of `op`, or all of the owner's when `op` is null.
    void CancelInvokes(Behaviour& owner, const std::string* op);
    bool HasInvoke(const Behaviour& owner, const std::string& op) const;

    void RunInvokes();
    void RunRoutines();
    // The object is being freed: its behaviours' routines (already stopped) and invocations go
    // now, so nothing steps them again.
    void Forget(const GameObject& object);
    // Drops everything without running it (world teardown).
    void Clear();

private:
    struct RoutineSlot {
        RoutineId id;
        Behaviour* owner;
        Routine::Handle handle;
        bool cancelled = false;
    };
    struct InvokeSlot {
        Behaviour* owner;
        std::string op;
        // Due at start + calls * repeat: counted from the start, so repeats do not add up
        // rounding.
        double start;
        double repeat;  // < 0: once; 0: every frame
        unsigned long long calls = 0;
        bool cancelled = false;
        double next() const { return start + static_cast<double>(calls) * std::max(0.0, repeat); }
    };

    void reportRoutineError(Behaviour& owner, std::exception_ptr error);

    const Clock& clock_;
    std::vector<RoutineSlot> routines_;
    std::vector<InvokeSlot> invokes_;
    RoutineId nextRoutineId_ = 1;
};

}  // namespace cw
