#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/fwd.h"

namespace cw {

// Behaviours kept in the order they were registered with the world (their serials), for the
// frame's passes, so that a pass costs what its members cost and nothing for the rest of the
// world. Members join and leave at any time, during a pass too. A pass reaches the members in
// serial order as they stand when it gets to them: one that joins ahead of the pass is reached,
// one that joins behind it waits for the next pass, one that leaves before it is reached is not.
class BehaviourList {
public:
    // Adding a member again, or removing one that is not in, changes nothing.
    void Add(Behaviour& b, std::uint64_t serial);
    void Remove(std::uint64_t serial);
    bool empty() const { return members_ == 0; }
    std::size_t size() const { return members_; }

    // Calls `f` for each member whose serial is below `end`, in serial order.
    template <class F>
    void ForEach(std::uint64_t end, F&& f);

    // Drops the slots members left; does nothing while a pass runs.
    void Compact();

private:
    struct Slot {
        std::uint64_t serial;
        Behaviour* behaviour;  // null once its member left
    };
    std::size_t firstAfter(std::uint64_t serial) const;
    std::size_t firstAtOrAfter(std::uint64_t serial) const;

    std::vector<Slot> slots_;  // ascending serials
    std::size_t members_ = 0;
    std::size_t holes_ = 0;
    int passes_ = 0;
    unsigned moves_ = 0;  // bumped whenever slots shift, so a pass finds its place again
};

template <class F>
void BehaviourList::ForEach(std::uint64_t end, F&& f) {
    struct Pass {
        int& depth;
        explicit Pass(int& d) : depth(d) { ++depth; }
        ~Pass() { --depth; }
    } pass(passes_);
    std::size_t i = 0;
    while (i < slots_.size()) {
        const Slot slot = slots_[i];
        if (slot.serial >= end) break;
        if (!slot.behaviour) {
            ++i;
            continue;
        }
        const unsigned moves = moves_;
        f(*slot.behaviour);
        i = moves == moves_ ? i + 1 : firstAfter(slot.serial);
    }
}

}  // namespace cw
