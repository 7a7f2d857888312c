#pragma once

#include "platform/camera/camera_view.h"
#include "platform/core/math.h"

namespace cw {

// Follows an object from behind and above, in the frame of a heading: the object's own (a
// chase view behind a vehicle) or another part's (a crane's slewing part, so a view of the hook
// stays on the jib's side whichever way the crane is turned). Only the heading's yaw counts, so
// the view neither rolls nor pitches with the body.
class FollowView : public CameraView {
    CW_COMPONENT(FollowView, CameraView)
public:
    Transform* follow = nullptr;
    Transform* heading = nullptr;  // null: the followed object's own heading
    float distance = 8;            // behind, along the heading
    float height = 3;              // above the followed object
    float side = 0;                // to the heading's right
    float lookHeight = 0.9f;       // the point looked at, above the followed object
    float positionDamping = 4;     // 1/s; 0 snaps
    float rotationDamping = 3;

    void SetFollowTarget(Transform* object);

protected:
    // What the view follows: `follow`, unless a derived view knows better.
    virtual const Transform* followed() const { return follow; }
    bool Place(float dt, bool cut) override;

private:
    // Where the view left the camera last frame: it eases on from there even when the camera
    // object rides on the machine it follows (a parent would otherwise carry it along first).
    Vec3 lastPosition_{0};
    Quat lastRotation_{1, 0, 0, 0};
};

}  // namespace cw
