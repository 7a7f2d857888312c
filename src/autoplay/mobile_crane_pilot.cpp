#include "autoplay/mobile_crane_pilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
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
// Feathered boom: the slew's full speed (0.4 degrees a physics step at 50 steps a second), how
// fast the slew may gain or lose speed, and how the reach's share of held frames grows.
constexpr float kFullSlew = 20.0f;     // degrees per second
constexpr float kSlewAccel = 3.0f;     // degrees per second per second
constexpr float kDutyRamp = 0.1f;      // share of held frames gained per second
constexpr float kReachCruise = 0.25f;  // share of held frames while far off
constexpr float kReachBrake = 0.25f;   // share per square root of a metre still to go
}  // namespace

float MobileCranePilot::Feather::Step(float want, float ramp, float dt) {
    const float step = ramp * dt;
    duty = std::clamp(want, duty - step, duty + step);
    due += std::abs(duty);
    if (due < 1) return 0;
    due -= 1;
    return duty > 0 ? 1.0f : -1.0f;
}

MobileCranePilot::Rig MobileCranePilot::MobileCraneRig() {
    return {"/Body", "/Body/LBow/Arm2/Arm3/Tip", "/Hook", "CraneBody", "CraneBoom",
            false,   "/Body/LBow/Arm2",          12.0f};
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
    r.offset = cw::Vec3(r.hook.x - r.tip.x, 0, r.hook.z - r.tip.z);
    r.sway = glm::length(r.offset);
    if (!rig_.telescope.empty())
        if (cw::GameObject* arm2 = world.FindPath(crane_ + rig_.telescope))
            r.arm2 = arm2->transform()->localPosition().z;
    last_ = now_;
    now_ = r;
    return {r.hook, r.hang};
}

bool MobileCranePilot::Steer(cw::World&, const cw::Vec3& point, float dt) {
    const cw::Vec3 want = point - now_.centre, have = now_.tip - now_.centre;
    const float slewError =
        cw::SignedAngle(glm::degrees(std::atan2(want.x, want.z) - std::atan2(have.x, have.z)));
    const float reachError = std::hypot(want.x, want.z) - std::hypot(have.x, have.z);
    // A growing slew angle turns the boom counter-clockwise from above.
    const float out = rig_.reachOut ? 1.0f : -1.0f;
    if (rig_.featherSlew > 0 && Carrying()) {
        // The speed that still stops at the mark at the slew's rate of slowing, as a share of
        // full speed; the reach the same way, in held frames per square root of distance.
        const float slewLeft = std::max(0.0f, std::abs(slewError) - 0.5f * kSlewTolerance);
        const float slewWant = std::min(rig_.featherSlew, std::sqrt(2 * kSlewAccel * slewLeft));
        Hold(rig_.slewAxis, slew_.Step(std::copysign(slewWant / kFullSlew, slewError),
                                       kSlewAccel / kFullSlew, dt));
        const float reachLeft = std::max(0.0f, std::abs(reachError) - 0.5f * kReachTolerance);
        const float reachWant = std::min(kReachCruise, kReachBrake * std::sqrt(reachLeft));
        Hold(rig_.reachAxis,
             out * reach_.Step(std::copysign(reachWant, reachError), kDutyRamp, dt));
    } else {
        Hold(rig_.slewAxis,
             std::abs(slewError) > kSlewTolerance ? std::copysign(1.0f, slewError) : 0);
        Hold(rig_.reachAxis,
             std::abs(reachError) > kReachTolerance ? out * std::copysign(1.0f, reachError) : 0);
    }
    const float reach = SwingReach(now_.offset, last_.offset, now_.hang, dt);
    return std::abs(slewError) <= kSlewTolerance && std::abs(reachError) <= kReachTolerance &&
           reach < kSwayLimit;
}

void MobileCranePilot::Still() {
    slew_.Stop();
    reach_.Stop();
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
