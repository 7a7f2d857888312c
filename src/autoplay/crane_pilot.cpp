#include "autoplay/crane_pilot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "autoplay/pilot_controls.h"
#include "autoplay/pilot_trace.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {
constexpr float kSlewMax = 7, kSlewBrake = 2.4f, kSlewTolerance = 0.25f;
constexpr float kTrolleyMax = 0.7f, kTrolleyBrake = 0.24f, kTrolleyTolerance = 0.004f;
constexpr float kSwayLimit = 0.35f;
}  // namespace

CranePilot::CranePilot(std::string crane, std::vector<Job> jobs)
    : HoistJobPilot(std::move(jobs), false), crane_(std::move(crane)) {}

CranePilot::Hook CranePilot::Read(cw::World& world) {
    Reading r;
    r.base = PositionOf(world, crane_);
    cw::GameObject* slewing = world.FindPath(crane_ + "/Slewing");
    if (slewing) r.angle = cw::SignedAngle(slewing->transform()->localEulerAngles().y);
    const cw::Vec3 in = PositionOf(world, crane_ + "/Slewing/TrollyInStop");
    const cw::Vec3 out = PositionOf(world, crane_ + "/Slewing/TrollyOutStop");
    const cw::Vec3 trolley = PositionOf(world, crane_ + "/Slewing/Trolley");
    const cw::Vec3 span = out - in;
    r.trolley = glm::dot(trolley - in, span) / glm::dot(span, span);
    auto radius = [&](cw::Vec3 p) { return std::hypot(p.x - r.base.x, p.z - r.base.z); };
    r.rIn = radius(in);
    r.rOut = radius(out);
    r.hook = PositionOf(world, crane_ + "/Hook");
    r.hang = trolley.y - r.hook.y;
    r.offset = cw::Vec3(r.hook.x - trolley.x, 0, r.hook.z - trolley.z);
    r.sway = glm::length(r.offset);
    last_ = now_;
    now_ = r;
    return {r.hook, r.hang};
}

bool CranePilot::Steer(cw::World&, const cw::Vec3& point, float dt) {
    const cw::Vec3 d = point - now_.base;
    const float angle = glm::degrees(std::atan2(d.x, d.z));
    const float trolley = (std::hypot(d.x, d.z) - now_.rIn) / (now_.rOut - now_.rIn);
    const float slewSpeed = cw::SignedAngle(now_.angle - last_.angle) / dt;
    const float trolleySpeed = (now_.trolley - last_.trolley) / dt;
    const float slewError = cw::SignedAngle(angle - now_.angle);
    const float trolleyError = trolley - now_.trolley;
    // "MCLR" at -1 turns toward positive angles, "MCUD" at -1 runs out.
    float slew = Approach(slewError, slewSpeed, kSlewMax, kSlewBrake, 1, kSlewTolerance);
    // With a load on, the slew picks up speed on two frames in three only: at the jib's full
    // pick-up the load would swing out past its own lean.
    feather_ = (feather_ + 1) % 3;
    if (Carrying() && slew * slewError > 0 && feather_ == 0) slew = 0;
    Hold("MCLR", -slew);
    Hold("MCUD",
         -Approach(trolleyError, trolleySpeed, kTrolleyMax, kTrolleyBrake, 1, kTrolleyTolerance));
    const float reach = SwingReach(now_.offset, last_.offset, now_.hang, dt);
    return std::abs(slewError) < 3 * kSlewTolerance && std::abs(slewSpeed) < 0.5f &&
           std::abs(trolleyError) < 2 * kTrolleyTolerance && std::abs(trolleySpeed) < 0.005f &&
           reach < kSwayLimit;
}

void CranePilot::Still() {
    Hold("MCLR", 0);
    Hold("MCUD", 0);
}

std::string CranePilot::TraceFields(const cw::GameObject*) const {
    return TraceText("angle=%.2f trolley=%.3f hang=%.2f sway=%.2f", now_.angle, now_.trolley,
                     now_.hang, now_.sway);
}

}  // namespace autoplay
