#pragma once

#include <optional>
#include <string>

#include "platform/camera/framing.h"
#include "platform/core/component.h"

namespace cw {

// One way of placing a camera object. A camera object carries one or more views and a
// CameraViews that keeps exactly one of them on; a view on its own simply places its object.
// A view places the object in LateUpdate, after the frame's motion, and cuts to its pose (no
// easing) on its first frame after being switched on, so a switch never sweeps across the site.
class CameraView : public Behaviour {
    CW_COMPONENT(CameraView, Behaviour)
public:
    std::string label;  // the view's name on screen ("CHASE", "HOOK")

    void OnEnable() override { CutNext(); }
    void LateUpdate() override;

    // A point the view also keeps inside its picture, with a margin (the job's next target),
    // in this frame's placement: whoever wants it held says so every frame before LateUpdate,
    // so a point nobody names any more is dropped by itself. Views that frame a target of
    // their own widen or turn to hold both.
    // A point that jumps (the job moved on to its next target) is a cut, as a new followed
    // object is: the view goes straight to the framing instead of sweeping across the site.
    void KeepInView(const Vec3& point);
    const std::optional<Vec3>& keptInView() const { return keep_; }

    // The fraction of the half-frame left free at each edge round a kept point.
    static constexpr float kFramingMargin = 0.25f;
    // 1/s: how fast a view eases after a kept point when it has to move for it.
    static constexpr float kFramingDamping = 10;

protected:
    // The next placement jumps straight to the pose (a new target, a view switched on).
    void CutNext() { cut_ = true; }
    // Places the camera object, easing toward the pose unless `cut`. Returns false when there is
    // nothing to frame yet (no target), so the next placement still cuts.
    virtual bool Place(float dt, bool cut) = 0;
    // The lens of the camera on this object (a default one without), at the screen's shape.
    Lens lens() const;

private:
    bool cut_ = true;
    std::optional<Vec3> keep_;
    std::optional<Vec3> lastKept_;  // the point kept last, however long ago
};

}  // namespace cw
