#pragma once

#include <string>
#include <vector>

#include "autoplay/crane_pilot.h"
#include "autoplay/pilot.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace autoplay {

// Works a mobile crane's telescope, slew, boom and hoist buttons: runs the first telescopic
// section out, then carries loads one by one from where they lie into the zone shown, aiming
// the boom head over each by slewing and luffing.
class MobileCranePilot : public Pilot {
public:
    using Job = CranePilot::Job;

    MobileCranePilot(std::string crane, std::vector<Job> jobs);
    void Frame(cw::World& world) override;

private:
    enum class Phase { Setup, Raise, ToLoad, Lower, Lift, ToZone, LowerIntoZone, Done };

    struct Reading {
        cw::Vec3 centre{0.0f};  // on the slewing axis
        cw::Vec3 tip{0.0f};     // boom head
        cw::Vec3 hook{0.0f};
        float hang = 0;  // boom head to hook height
        float sway = 0;  // hook's horizontal offset from the boom head
        float arm2 = 0;  // first section's local z
    };

    Reading read(cw::World& world) const;
    // Slews and luffs the boom head over `point`; true once there with the hook settled.
    bool steer(const Reading& now, const cw::Vec3& point);
    void still();

    std::string crane_;
    std::vector<Job> jobs_;
    std::vector<cw::GameObject*> loads_;
    size_t job_ = 0;
    Phase phase_ = Phase::Setup;
    bool first_ = true;
    float baseHang_ = 0;
    float lastHang_ = 0;
    float stuck_ = 0;
    float phaseTime_ = 0;
};

}  // namespace autoplay
