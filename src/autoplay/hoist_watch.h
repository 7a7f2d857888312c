#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/math.h"

namespace autoplay {

// How far a hook swings out from under its sheave, hanging `hang` below it: its horizontal
// offset now and the reach its speed (from `offsetBefore`, `dt` earlier) would carry it to as a
// pendulum. A hook swinging through the middle is not hanging still.
inline float SwingReach(const cw::Vec3& offset, const cw::Vec3& offsetBefore, float hang,
                        float dt) {
    constexpr float kGravity = 9.81f;
    constexpr float kShortestHang = 0.5f;  // a hook hauled right in: no dividing by almost 0
    const float omega = std::sqrt(kGravity / std::max(hang, kShortestHang));
    const float speed = glm::length(offset - offsetBefore) / std::max(dt, 1e-4f);
    return std::hypot(glm::length(offset), speed / omega);
}

// Watches a crane's hoist through the hook's hang below the sheave it runs from. The hoist stops
// at either end of the rope, and a hang that no longer changes says so; hauled in, the hook
// hangs about as high as it did when the pilot took over.
class HoistWatch {
public:
    // The hang when the pilot takes over: the top it hauls back to.
    void Start(float hang) { top_ = last_ = hang; }
    // Once a frame, with the hang now.
    void Frame(float hang, float dt) {
        still_ = std::abs(hang - last_) < 0.002f ? still_ + dt : 0;
        last_ = hang;
    }
    // A new phase starts counting afresh.
    void Reset() { still_ = 0; }
    // Seconds the hang has not changed.
    float still() const { return still_; }
    // The hook is up, or the hoist has stopped after `phaseTime` seconds of hauling in.
    bool AtTop(float phaseTime) const {
        return last_ < top_ + 0.15f || (still_ > 0.4f && phaseTime > 0.5f);
    }

private:
    float top_ = 0, last_ = 0, still_ = 0;
};

}  // namespace autoplay
