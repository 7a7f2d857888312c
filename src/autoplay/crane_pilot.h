#pragma once

#include <string>
#include <vector>

#include "autoplay/hoist_job.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace autoplay {

// Works a tower crane's slew, trolley and hoist buttons to carry loads one by one from where
// they lie into the zone shown at the moment.
class CranePilot : public HoistJobPilot {
public:
    CranePilot(std::string crane, std::vector<Job> jobs);

private:
    struct Reading {
        float angle = 0;        // slew angle, degrees
        float trolley = 0;      // 0 = in-stop, 1 = out-stop
        float hang = 0;         // trolley-to-hook height
        float sway = 0;         // hook's horizontal offset from the trolley
        cw::Vec3 offset{0.0f};  // that offset as a vector
        cw::Vec3 base{0.0f};    // on the slewing axis
        cw::Vec3 hook{0.0f};
        float rIn = 0, rOut = 1;  // the trolley stops' radii
    };

    Hook Read(cw::World& world) override;
    // Drives slew and trolley toward the place over `point`; true once there and settled.
    bool Steer(cw::World& world, const cw::Vec3& point, float dt) override;
    void Still() override;
    std::string TraceFields(const cw::GameObject* load) const override;

    std::string crane_;
    Reading now_, last_;  // this frame's reading and the one before, for the speeds
    int feather_ = 0;     // frames counted round for a feathered button
};

}  // namespace autoplay
