#pragma once

#include <vector>

#include "platform/core/component.h"

namespace cw {

// Moves its object along a chain of waypoints at `speed` metres per second (scaled time),
// facing the way it goes. The speed may be changed at any moment and holds from then on;
// 0 stops it where it is. At the last waypoint it loops back to the first, or stops.
class PathMover : public Behaviour {
    CW_COMPONENT(PathMover, Behaviour)
public:
    std::vector<Transform*> waypoints;
    float speed = 0;
    bool loop = true;
    bool faceDirection = true;

    void SetSpeed(float newSpeed) { speed = newSpeed; }
    // Distance travelled along the path since the start.
    float travelled() const { return travelled_; }
    bool finished() const { return finished_; }
    void Update() override;

private:
    int next_ = 0;
    float travelled_ = 0;
    bool finished_ = false;
    bool placed_ = false;
};

}  // namespace cw
