#include "autoplay/mobile_crane_pilot.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "autoplay/pilot_controls.h"
#include "autoplay/pilot_trace.h"
#include "machines/mobile_crane/mobile_crane.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {
constexpr float kSlewTolerance = 0.6f;   // degrees; a slew step is 0.4
constexpr float kReachTolerance = 0.3f;  // metres of boom-head radius
// The hook hangs up to 20 m below the boom head, where a swing's reach grows with the rope: it
// is let down only once it hangs still.
constexpr float kSwayLimit = 0.12f;
}  // namespace

MobileCranePilot::Rig MobileCranePilot::MobileCraneRig() {
    return {"/Body", "/Body/LBow/Arm2/Arm3/Tip", "/Hook", "CraneBody", "CraneBoom",
            false,   "/Body/LBow/Arm2"};
}

MobileCranePilot::Rig MobileCranePilot::TruckCraneRig() {
    return {"/Body", "/Body/BoomFoot/Rod/Tip", "/Hook", "TruckCraneBody", "TruckCraneRod", true,
            ""};
}

MobileCranePilot::MobileCranePilot(std::string crane, Rig rig, std::vector<Job> jobs)
    : HoistJobPilot(std::move(jobs), true), crane_(std::move(crane)), rig_(std::move(rig)) {}

MobileCranePilot::Hook MobileCranePilot::Read(cw::World& world) {
    Reading r;
    r.centre = PositionOf(world, crane_ + rig_.centre);
    r.tip = PositionOf(world, crane_ + rig_.tip);
    r.hook = PositionOf(world, crane_ + rig_.hook);
    r.hang = r.tip.y - r.hook.y;
    r.sway = std::hypot(r.hook.x - r.tip.x, r.hook.z - r.tip.z);
    if (!rig_.telescope.empty())
        if (cw::GameObject* arm2 = world.FindPath(crane_ + rig_.telescope))
            r.arm2 = arm2->transform()->localPosition().z;
    now_ = r;
    return {r.hook, r.hang};
}

bool MobileCranePilot::Steer(cw::World&, const cw::Vec3& point, float) {
    const cw::Vec3 want = point - now_.centre, have = now_.tip - now_.centre;
    const float slewError =
        cw::SignedAngle(glm::degrees(std::atan2(want.x, want.z) - std::atan2(have.x, have.z)));
    const float reachError = std::hypot(want.x, want.z) - std::hypot(have.x, have.z);
    // A growing slew angle turns the boom counter-clockwise from above.
    Hold(rig_.slewAxis, std::abs(slewError) > kSlewTolerance ? std::copysign(1.0f, slewError) : 0);
    const float out = rig_.reachOut ? 1.0f : -1.0f;
    Hold(rig_.reachAxis,
         std::abs(reachError) > kReachTolerance ? out * std::copysign(1.0f, reachError) : 0);
    return std::abs(slewError) <= kSlewTolerance && std::abs(reachError) <= kReachTolerance &&
           now_.sway < kSwayLimit;
}

void MobileCranePilot::Still() {
    Hold(rig_.slewAxis, 0);
    Hold(rig_.reachAxis, 0);
    if (!rig_.telescope.empty()) Hold("CraneArm", 0);
}

bool MobileCranePilot::SetUp(cw::World& world) {
    if (rig_.telescope.empty()) return true;
    // The first section out gives the reach the site needs; the hook comes up meanwhile.
    const MobileCrane* crane = nullptr;
    if (cw::GameObject* c = world.FindPath(crane_)) crane = c->GetComponent<MobileCrane>();
    const bool out = !crane || now_.arm2 <= crane->maxArmEx + 1e-3f;
    Hold("CraneArm", out ? 0 : 1);
    return out;
}

std::string MobileCranePilot::TraceFields(const cw::GameObject* load) const {
    const cw::Vec3 at = load ? load->transform()->position() : cw::Vec3(0.0f);
    return TraceText("tip=(%.1f %.1f %.1f) hang=%.2f sway=%.2f load=(%.1f %.1f %.1f)", now_.tip.x,
                     now_.tip.y, now_.tip.z, now_.hang, now_.sway, at.x, at.y, at.z);
}

}  // namespace autoplay
