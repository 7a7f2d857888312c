#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace cw {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invokes_.clear();
}

// ---------------------------------------------------------------- routines

RoutineId Scheduler::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.gameObject()->activeInHierarchy() || owner.destroyed()) {
        Log::Write("Coroutine couldn't be started because the game object '" +
                   owner.gameObject()->name() + "' is inactive!");
        return 0;
    }
    const RoutineId id = nextRoutineId_++;
    Routine::Handle h = routine.release();
    routines_.push_back(RoutineSlot{id, &owner, h});
    BeginRoutine(h, [&](std::exception_ptr e) { reportRoutineError(owner, e); });
    if (h.done() || h.promise().error) {
        for (auto& s : routines_)
            if (s.id == id) s.cancelled = true;
    }
    return id;
}

void Scheduler::StopRoutine(Behaviour& owner, RoutineId id) {
    for (auto& s : routines_)
        if (s.owner == &owner && s.id == id) s.cancelled = true;
}

void Scheduler::StopRoutines(Behaviour& owner) {
    for (auto& s : routines_)
        if (s.owner == &owner) s.cancelled = true;
}

void Scheduler::reportRoutineError(Behaviour& owner, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Write("Exception in a routine of " + owner.typeInfo().name + " on '" +
                   owner.gameObject()->name() + "': " + e.what());
    } catch (...) {
        Log::Write("Exception in a routine of " + owner.typeInfo().name);
    }
}

void Scheduler::RunRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].cancelled) continue;
        Behaviour* owner = routines_[i].owner;
        const bool alive =
            StepRoutine(routines_[i].handle, clock_.time, clock_.unscaledTime, clock_.frameCount,
                        [&](std::exception_ptr e) { reportRoutineError(*owner, e); });
        if (!alive) routines_[i].cancelled = true;  // index still valid: slots only append
    }
    auto dead = std::remove_if(routines_.begin(), routines_.end(), [](RoutineSlot& s) {
        if (!s.cancelled) return false;
        s.handle.destroy();
        return true;
    });
    routines_.erase(dead, routines_.end());
}

// ---------------------------------------------------------------- invocations

void Scheduler::AddInvoke(Behaviour& owner, const std::string& op, double delay, double repeat) {
    const OpInfo* info = owner.typeInfo().FindOp(op);
    if (!info || info->takesInt) {
        Log::Write("Trying to Invoke method: " + owner.typeInfo().name + "." + op +
                   " couldn't be called.");
        return;
    }
    invokes_.push_back(InvokeSlot{&owner, op, clock_.time + std::max(0.0, delay),
                                  repeat > 0 ? repeat : (repeat < 0 ? -1.0 : 0.0)});
}

void Scheduler::CancelInvokes(Behaviour& owner, const std::string* op) {
    for (auto& s : invokes_)
        if (s.owner == &owner && (!op || s.op == *op)) s.cancelled = true;
}

bool Scheduler::HasInvoke(const Behaviour& owner, const std::string& op) const {
    for (const auto& s : invokes_)
        if (s.owner == &owner && !s.cancelled && s.op == op) return true;
    return false;
}

void Scheduler::RunInvokes() {
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copy what is needed: the call may append invocations and move the vector.
        InvokeSlot& slot = invokes_[i];
        if (slot.cancelled || slot.next() > clock_.time + kTimeTolerance) continue;
        Behaviour* owner = slot.owner;
        const std::string op = slot.op;
        if (slot.repeat > 0) {
            ++slot.calls;
        } else if (slot.repeat == 0) {
            slot.start = clock_.time;  // a zero rate repeats every frame
        } else {
            slot.cancelled = true;
        }
        if (owner->destroyed()) continue;
        if (const OpInfo* info = owner->typeInfo().FindOp(op)) info->call(*owner, 0);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeSlot& s) { return s.cancelled; }),
                   invokes_.end());
}

// ---------------------------------------------------------------- freed objects

void Scheduler::Forget(const GameObject& object) {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [&](RoutineSlot& s) {
                                       if (!s.cancelled || s.owner->gameObject() != &object)
                                           return false;
                                       s.handle.destroy();
                                       return true;
                                   }),
                    routines_.end());
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(),
                       [&](const InvokeSlot& s) { return s.owner->gameObject() == &object; }),
        invokes_.end());
}

}  // namespace cw
