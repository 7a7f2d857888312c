#pragma once

#include "platform/camera/camera_view.h"
#include "platform/core/math.h"

namespace cw {

// Circles a target at a distance the player sets: a drag on the open screen turns it round and
// up or down, a pinch or the mouse wheel moves it in and out, each within its limits. The yaw is
// counted from the target's heading, so 0 looks along it from behind and the view turns with
// the machine. A point kept in view widens the circle and turns the view as little as holding
// it needs.
class OrbitView : public CameraView {
    CW_COMPONENT(OrbitView, CameraView)
public:
    Transform* target = nullptr;
    Vec3 targetOffset{0, 1, 0};  // the point circled, above the target in world axes
    float yaw = 0;               // degrees, in (-180, 180]
    float pitch = 20;            // degrees above the horizontal
    float distance = 12;
    float minPitch = 5;
    float maxPitch = 80;
    float minDistance = 4;
    float maxDistance = 40;
    float degreesPerScreen = 240;  // turn for a drag across the screen's height

    // Grabbing the scene: a drag to the right turns the scene right (the view circles left).
    void Turn(float yawDegrees, float pitchDegrees);
    // Multiplies the distance: below 1 moves in.
    void Zoom(float factor);

protected:
    bool Place(float dt, bool cut) override;
};

}  // namespace cw
