#include "autoplay/mobile_crane_pilot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <glm/trigonometric.hpp>

#include "autoplay/pilot_controls.h"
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
    : crane_(std::move(crane)), rig_(std::move(rig)), jobs_(std::move(jobs)) {}

MobileCranePilot::Reading MobileCranePilot::read(cw::World& world) const {
    Reading r;
    r.centre = PositionOf(world, crane_ + rig_.centre);
    r.tip = PositionOf(world, crane_ + rig_.tip);
    r.hook = PositionOf(world, crane_ + rig_.hook);
    r.hang = r.tip.y - r.hook.y;
    r.sway = std::hypot(r.hook.x - r.tip.x, r.hook.z - r.tip.z);
    if (!rig_.telescope.empty())
        if (cw::GameObject* arm2 = world.FindPath(crane_ + rig_.telescope))
            r.arm2 = arm2->transform()->localPosition().z;
    return r;
}

bool MobileCranePilot::steer(const Reading& now, const cw::Vec3& point) {
    const cw::Vec3 want = point - now.centre, have = now.tip - now.centre;
    const float slewError =
        cw::SignedAngle(glm::degrees(std::atan2(want.x, want.z) - std::atan2(have.x, have.z)));
    const float reachError = std::hypot(want.x, want.z) - std::hypot(have.x, have.z);
    // A growing slew angle turns the boom counter-clockwise from above.
    Hold(rig_.slewAxis, std::abs(slewError) > kSlewTolerance ? std::copysign(1.0f, slewError) : 0);
    const float out = rig_.reachOut ? 1.0f : -1.0f;
    Hold(rig_.reachAxis,
         std::abs(reachError) > kReachTolerance ? out * std::copysign(1.0f, reachError) : 0);
    return std::abs(slewError) <= kSlewTolerance && std::abs(reachError) <= kReachTolerance &&
           now.sway < kSwayLimit;
}

void MobileCranePilot::still() {
    Hold(rig_.slewAxis, 0);
    Hold(rig_.reachAxis, 0);
    if (!rig_.telescope.empty()) Hold("CraneArm", 0);
}

void MobileCranePilot::Frame(cw::World& world) {
    if (Shown(world, "Canvas/pnMission")) Click(world, "Canvas/pnMission/btnMission");
    const float dt = std::max(static_cast<float>(world.clock().deltaTime), 1e-4f);
    const Reading now = read(world);
    if (first_) {
        first_ = false;
        hoist_.Start(now.hang);
        for (const Job& j : jobs_) loads_.push_back(world.FindPath(j.load));
        return;
    }
    phaseTime_ += dt;
    auto next = [&](Phase p) {
        phase_ = p;
        phaseTime_ = 0;
        hoist_.Reset();
    };
    hoist_.Frame(now.hang, dt);
    const bool atTop = hoist_.AtTop(phaseTime_);

    if (phase_ != Phase::Setup && (job_ >= jobs_.size() || !loads_[job_])) phase_ = Phase::Done;
    const Job* job = job_ < jobs_.size() ? &jobs_[job_] : nullptr;
    cw::GameObject* load = job ? loads_[job_] : nullptr;
    std::string zone;
    // A chain reveals its zones in order and leaves earlier ones armed: aim at the newest.
    if (job)
        for (const auto& z : job->zones)
            if (Shown(world, z)) zone = z;

    if (std::getenv("CW_PILOT_TRACE") && world.clock().frameCount % 30 == 0)
        std::fprintf(stderr,
                     "t=%.1f job=%zu phase=%d tip=(%.1f %.1f %.1f) hang=%.2f sway=%.2f "
                     "load=(%.1f %.1f %.1f)\n",
                     world.clock().time, job_, static_cast<int>(phase_), now.tip.x, now.tip.y,
                     now.tip.z, now.hang, now.sway, load ? load->transform()->position().x : 0,
                     load ? load->transform()->position().y : 0,
                     load ? load->transform()->position().z : 0);
    switch (phase_) {
        case Phase::Setup: {
            // The first section out gives the reach the site needs; the hook comes up meanwhile.
            const MobileCrane* crane = nullptr;
            if (cw::GameObject* c = world.FindPath(crane_)) crane = c->GetComponent<MobileCrane>();
            const bool out =
                rig_.telescope.empty() || !crane || now.arm2 <= crane->maxArmEx + 1e-3f;
            if (!rig_.telescope.empty()) Hold("CraneArm", out ? 0 : 1);
            Hold("Rope", -1);
            if (out && atTop) next(Phase::Raise);
            break;
        }
        case Phase::Raise:
            still();
            Hold("Rope", -1);
            if (atTop) next(job->held(world, *load) ? Phase::ToZone : Phase::ToLoad);
            break;
        case Phase::ToLoad:
            Hold("Rope", 0);
            if (steer(now, load->transform()->position())) next(Phase::Lower);
            break;
        case Phase::Lower: {
            still();
            const bool close = now.hook.y - load->transform()->position().y < job->settleClearance;
            if (job->held(world, *load) || close) {
                Hold("Rope", 0);
                next(Phase::Lift);
            } else if (hoist_.still() > 0.5f && phaseTime_ > 1) {
                next(Phase::Raise);  // missed: try again from the top
            } else {
                Hold("Rope", 1);
            }
            break;
        }
        case Phase::Lift:
            Hold("Rope", -1);
            if (atTop) next(job->held(world, *load) ? Phase::ToZone : Phase::ToLoad);
            break;
        case Phase::ToZone:
            Hold("Rope", 0);
            if (job->delivered(world, *load)) {
                // A swing on the way may carry the load through the zone, which takes it.
                ++job_;
                next(Phase::Raise);
            } else if (zone.empty()) {
                still();
            } else if (steer(now, PositionOf(world, zone))) {
                next(Phase::LowerIntoZone);
            }
            break;
        case Phase::LowerIntoZone:
            still();
            if (job->delivered(world, *load)) {
                Hold("Rope", 0);
                ++job_;
                next(Phase::Raise);
            } else if (!job->held(world, *load)) {
                next(Phase::Raise);  // lost on the way: pick it up again
            } else {
                Hold("Rope", hoist_.still() > 0.5f && phaseTime_ > 1 ? 0 : 1);
            }
            break;
        case Phase::Done:
            still();
            Hold("Rope", -1);
            break;
    }
}

}  // namespace autoplay
