#pragma once

#include <functional>
#include <string>
#include <vector>

#include "autoplay/hoist_watch.h"
#include "autoplay/pilot.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace autoplay {

// Works a tower crane's slew, trolley and hoist buttons to carry loads one by one from where
// they lie into the zone shown at the moment.
class CranePilot : public Pilot {
public:
    struct Job {
        std::string load;                // path of the load
        std::vector<std::string> zones;  // a zone chain in order; the last one shown is the target
        // The hook or connector has the load; the zone has taken it. The load is found once by
        // its path, since taking hold moves it in the hierarchy.
        std::function<bool(cw::World&, cw::GameObject&)> held;
        std::function<bool(cw::World&, cw::GameObject&)> delivered;
        float settleClearance =
            0.6f;  // hook-to-load height at which lowering stops, for contact pick-ups
    };

    CranePilot(std::string crane, std::vector<Job> jobs);
    void Frame(cw::World& world) override;

private:
    enum class Phase { Raise, ToLoad, Lower, Lift, ToZone, LowerIntoZone, Done };

    struct Reading {
        float angle = 0;    // slew angle, degrees
        float trolley = 0;  // 0 = in-stop, 1 = out-stop
        float hang = 0;     // trolley-to-hook height
        float sway = 0;     // hook's horizontal offset from the trolley
        cw::Vec3 hook{0.0f};
        float rIn = 0, rOut = 1;
    };

    Reading read(cw::World& world) const;
    // Target slew angle and trolley place for a world point.
    void aim(const Reading& now, const cw::Vec3& point, float& angle, float& trolley) const;
    // Drives slew and trolley toward the target; true once there and settled.
    bool steer(const Reading& now, float angle, float trolley, float dt);
    void hoist(float value);

    std::string crane_;
    std::vector<Job> jobs_;
    std::vector<cw::GameObject*> loads_;
    size_t job_ = 0;
    Phase phase_ = Phase::Raise;
    bool first_ = true;
    HoistWatch hoist_;
    float lastAngle_ = 0, lastTrolley_ = 0;
    float phaseTime_ = 0;
};

}  // namespace autoplay
