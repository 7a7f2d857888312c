/*
 * Keeps behaviour pointers in a vector sorted by serial and finds them by binary search. Removal
 * only nulls a slot, so indexes stay valid for a running ForEach, and Compact erases the nulls
 * once no pass runs. A middle insert or a compaction bumps moves_, which tells ForEach to find its
 * place again with firstAfter.
 */
#include "platform/core/behaviour_list.h"

#include <algorithm>

namespace cw {

std::size_t BehaviourList::firstAtOrAfter(std::uint64_t serial) const {
    return static_cast<std::size_t>(
        std::lower_bound(slots_.begin(), slots_.end(), serial,
                         [](const Slot& s, std::uint64_t v) { return s.serial < v; }) -
        slots_.begin());
}

std::size_t BehaviourList::firstAfter(std::uint64_t serial) const {
    return static_cast<std::size_t>(
        std::upper_bound(slots_.begin(), slots_.end(), serial,
                         [](std::uint64_t v, const Slot& s) { return v < s.serial; }) -
        slots_.begin());
}

void BehaviourList::Add(Behaviour& b, std::uint64_t serial) {
    // The newest behaviour is the common case: it goes at the end and nothing moves.
    if (slots_.empty() || slots_.back().serial < serial) {
        // This may reallocate, but a running pass holds an index and a copy of its slot, so moves_
        // need not change.
        slots_.push_back({serial, &b});
        ++members_;
        return;
    }
    const std::size_t i = firstAtOrAfter(serial);
    if (i < slots_.size() && slots_[i].serial == serial) {
        // Refilling the hole Remove left shifts nothing.
        if (!slots_[i].behaviour) {
            slots_[i].behaviour = &b;
            ++members_;
            --holes_;
        }
        return;
    }
    // With serials 2, 5, 9, adding 7 gives i = 2 and pushes 9 to index 3.
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(i), Slot{serial, &b});
    ++members_;
    ++moves_;
}

void BehaviourList::Remove(std::uint64_t serial) {
    const std::size_t i = firstAtOrAfter(serial);
    if (i == slots_.size() || slots_[i].serial != serial || !slots_[i].behaviour) return;
    slots_[i].behaviour = nullptr;
    --members_;
    ++holes_;
}

void BehaviourList::Compact() {
    if (passes_ > 0 || holes_ == 0) return;
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                [](const Slot& s) { return s.behaviour == nullptr; }),
                 slots_.end());
    holes_ = 0;
    ++moves_;
}

}  // namespace cw
