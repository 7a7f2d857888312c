#include "autoplay/crane_pilot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "autoplay/pilot_controls.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {
constexpr float kSlewMax = 7, kSlewBrake = 2.4f, kSlewTolerance = 0.25f;
constexpr float kTrolleyMax = 0.7f, kTrolleyBrake = 0.24f, kTrolleyTolerance = 0.004f;
constexpr float kSwayLimit = 0.35f;
}  // namespace

CranePilot::CranePilot(std::string crane, std::vector<Job> jobs)
    : crane_(std::move(crane)), jobs_(std::move(jobs)) {}

CranePilot::Reading CranePilot::read(cw::World& world) const {
    Reading r;
    const cw::Vec3 base = PositionOf(world, crane_);
    cw::GameObject* slewing = world.FindPath(crane_ + "/Slewing");
    if (slewing) r.angle = cw::SignedAngle(slewing->transform()->localEulerAngles().y);
    const cw::Vec3 in = PositionOf(world, crane_ + "/Slewing/TrollyInStop");
    const cw::Vec3 out = PositionOf(world, crane_ + "/Slewing/TrollyOutStop");
    const cw::Vec3 trolley = PositionOf(world, crane_ + "/Slewing/Trolley");
    const cw::Vec3 span = out - in;
    r.trolley = glm::dot(trolley - in, span) / glm::dot(span, span);
    auto radius = [&](cw::Vec3 p) { return std::hypot(p.x - base.x, p.z - base.z); };
    r.rIn = radius(in);
    r.rOut = radius(out);
    r.hook = PositionOf(world, crane_ + "/Hook");
    r.hang = trolley.y - r.hook.y;
    r.sway = std::hypot(r.hook.x - trolley.x, r.hook.z - trolley.z);
    return r;
}

void CranePilot::aim(const Reading& now, const cw::Vec3& point, float& angle,
                     float& trolley) const {
    (void)now;
    cw::World* world = cw::World::Current();
    const cw::Vec3 base = world ? PositionOf(*world, crane_) : cw::Vec3(0.0f);
    const cw::Vec3 d = point - base;
    angle = glm::degrees(std::atan2(d.x, d.z));
    trolley = (std::hypot(d.x, d.z) - now.rIn) / (now.rOut - now.rIn);
}

bool CranePilot::steer(const Reading& now, float angle, float trolley, float dt) {
    const float slewSpeed = cw::SignedAngle(now.angle - lastAngle_) / dt;
    const float trolleySpeed = (now.trolley - lastTrolley_) / dt;
    const float slewError = cw::SignedAngle(angle - now.angle);
    const float trolleyError = trolley - now.trolley;
    // "MCLR" at -1 turns toward positive angles, "MCUD" at -1 runs out.
    Hold("MCLR", -Approach(slewError, slewSpeed, kSlewMax, kSlewBrake, 1, kSlewTolerance));
    Hold("MCUD",
         -Approach(trolleyError, trolleySpeed, kTrolleyMax, kTrolleyBrake, 1, kTrolleyTolerance));
    return std::abs(slewError) < 3 * kSlewTolerance && std::abs(slewSpeed) < 0.5f &&
           std::abs(trolleyError) < 4 * kTrolleyTolerance && std::abs(trolleySpeed) < 0.02f &&
           now.sway < kSwayLimit;
}

void CranePilot::hoist(float value) { Hold("Rope", value); }

void CranePilot::Frame(cw::World& world) {
    if (Shown(world, "Canvas/pnMission")) Click(world, "Canvas/pnMission/btnMission");
    const float dt = std::max(static_cast<float>(world.clock().deltaTime), 1e-4f);
    const Reading now = read(world);
    if (first_) {
        first_ = false;
        hoist_.Start(now.hang);
        lastAngle_ = now.angle;
        lastTrolley_ = now.trolley;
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

    if (job_ >= jobs_.size() || !loads_[job_]) phase_ = Phase::Done;
    const Job* job = phase_ == Phase::Done ? nullptr : &jobs_[job_];
    cw::GameObject* load = job ? loads_[job_] : nullptr;
    std::string zone;
    // A chain reveals its zones in order and leaves earlier ones armed: aim at the newest.
    if (job)
        for (const auto& z : job->zones)
            if (Shown(world, z)) zone = z;

    float angle = now.angle, trolley = now.trolley;
    if (std::getenv("CW_PILOT_TRACE") && world.clock().frameCount % 30 == 0)
        std::fprintf(stderr,
                     "t=%.1f job=%zu phase=%d angle=%.2f trolley=%.3f hang=%.2f sway=%.2f\n",
                     world.clock().time, job_, static_cast<int>(phase_), now.angle, now.trolley,
                     now.hang, now.sway);
    switch (phase_) {
        case Phase::Raise:
            Hold("MCLR", 0);
            Hold("MCUD", 0);
            hoist(-1);
            if (atTop) next(job->held(world, *load) ? Phase::ToZone : Phase::ToLoad);
            break;
        case Phase::ToLoad:
            hoist(0);
            aim(now, load->transform()->position(), angle, trolley);
            if (steer(now, angle, trolley, dt)) next(Phase::Lower);
            break;
        case Phase::Lower: {
            Hold("MCLR", 0);
            Hold("MCUD", 0);
            const bool close = now.hook.y - load->transform()->position().y < job->settleClearance;
            if (job->held(world, *load) || close) {
                hoist(0);
                next(Phase::Lift);
            } else if (hoist_.still() > 0.5f && phaseTime_ > 1) {
                next(Phase::Raise);  // missed: try again from the top
            } else {
                hoist(1);
            }
            break;
        }
        case Phase::Lift:
            hoist(-1);
            if (atTop) next(job->held(world, *load) ? Phase::ToZone : Phase::ToLoad);
            break;
        case Phase::ToZone:
            hoist(0);
            if (zone.empty()) break;
            aim(now, PositionOf(world, zone), angle, trolley);
            if (steer(now, angle, trolley, dt)) next(Phase::LowerIntoZone);
            break;
        case Phase::LowerIntoZone:
            Hold("MCLR", 0);
            Hold("MCUD", 0);
            if (job->delivered(world, *load)) {
                hoist(0);
                ++job_;
                next(Phase::Raise);
            } else if (!job->held(world, *load)) {
                next(Phase::Raise);  // lost on the way: pick it up again
            } else {
                hoist(hoist_.still() > 0.5f && phaseTime_ > 1 ? 0 : 1);
            }
            break;
        case Phase::Done:
            Hold("MCLR", 0);
            Hold("MCUD", 0);
            hoist(-1);
            break;
    }
    lastAngle_ = now.angle;
    lastTrolley_ = now.trolley;
}

}  // namespace autoplay
