#pragma once

#include <string>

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

protected:
    // The next placement jumps straight to the pose (a new target, a view switched on).
    void CutNext() { cut_ = true; }
    // Places the camera object, easing toward the pose unless `cut`. Returns false when there is
    // nothing to frame yet (no target), so the next placement still cuts.
    virtual bool Place(float dt, bool cut) = 0;

private:
    bool cut_ = true;
};

}  // namespace cw
