#include "autoplay/earthmover_pilots.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "autoplay/pilot_controls.h"
#include "autoplay/truck_pilot.h"
#include "machines/machine_input.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {

float horizontalDistance(cw::Vec3 a, cw::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The heading error in degrees from the machine's forward to the point; positive lies toward
// +X, the driver's left.
float bearingOff(const cw::Transform& machine, cw::Vec3 to) {
    const cw::Vec3 f = machine.forward();
    const cw::Vec3 d = to - machine.position();
    return cw::SignedAngle(glm::degrees(std::atan2(d.x, d.z)) - glm::degrees(std::atan2(f.x, f.z)));
}

// Positive steering turns toward the driver's right, away from +X.
float steerToward(float off, float deadband) {
    return std::abs(off) < deadband ? 0.0f : (off > 0 ? -1.0f : 1.0f);
}

class TipperPilot : public Pilot {
public:
    TipperPilot(std::string tipper, std::string bay, std::string unload)
        : tipper_(tipper),
          bay_(bay),
          unload_(std::move(unload)),
          drive_(MakeTruckPilot(std::move(tipper), {std::move(bay)})) {}

    void Frame(cw::World& world) override {
        cw::GameObject* truck = world.FindPath(tipper_);
        if (!truck) return;
        const cw::Vec3 p = truck->transform()->position();
        const float dt = std::max(static_cast<float>(world.clock().deltaTime), 1e-4f);
        const float speed = started_ ? horizontalDistance(p, last_) / dt : 0;
        started_ = true;
        last_ = p;
        const float toBay = horizontalDistance(p, PositionOf(world, bay_));
        if (!parked_ && toBay > 1.0f) {
            drive_->Frame(world);
            return;
        }
        // In the bay: brake to a stand (braking at a stand would reverse), then the handbrake.
        parked_ = true;
        Hold("Steer", 0);
        Hold("GasBrake", speed > 0.4f ? -1.0f : 0.0f);
        Hold("Handbrake", 1);
        if (speed < 0.05f && !pressed_) pressed_ = Click(world, unload_);
        // Rolled out of the bay before tipping: drive in again.
        if (!pressed_ && toBay > 2.5f) parked_ = false;
    }

private:
    std::string tipper_, bay_, unload_;
    std::unique_ptr<Pilot> drive_;
    cw::Vec3 last_{0.0f};
    bool started_ = false, parked_ = false, pressed_ = false;
};

class DozerPilot : public Pilot {
public:
    explicit DozerPilot(DozerJob job) : job_(std::move(job)) {}

    void Frame(cw::World& world) override {
        if (Shown(world, "Canvas/pnMission")) Click(world, "Canvas/pnMission/btnMission");
        cw::GameObject* dozer = world.FindPath(job_.dozer);
        // The load being pushed stays the goal until it is well in.
        while (next_ < job_.loads.size() && phase_ != Phase::Push &&
               (!world.FindPath(job_.loads[next_]) || depthIn(world, job_.loads[next_]) > 0))
            ++next_;
        if (!dozer || next_ == job_.loads.size()) return release();
        cw::Transform& t = *dozer->transform();
        const cw::Vec3 d = t.position();
        const float dt = std::max(static_cast<float>(world.clock().deltaTime), 1e-4f);
        speed_ = started_ ? glm::dot(d - last_, t.forward()) / dt : 0;
        started_ = true;
        last_ = d;

        const cw::Vec3 load = PositionOf(world, job_.loads[next_]);
        const cw::Vec3 zone = PositionOf(world, job_.zone);
        // Push straight across the zone's near edge, the load kept in line with its centre.
        cw::Vec3 line = cw::Vec3(load.x, 0, zone.z) - cw::Vec3(load.x, 0, load.z);
        if (glm::length(line) < 1e-3f) line = cw::Vec3(0, 0, 1);
        const cw::Vec3 u = glm::normalize(line);
        const cw::Vec3 behind = load - u * 5.0f;

        switch (phase_) {
            case Phase::Round: {
                blade(world, true);
                const float dist = horizontalDistance(d, behind);
                const float off = bearingOff(t, behind);
                Hold("Steer", steerToward(off, 4));
                // Turn on the spot when far off the way, so the blade sweeps nothing aside.
                Hold("GasBrake", std::abs(off) > 25               ? 0.0f
                                 : (dist > 2.5f || speed_ < 0.6f) ? 1.0f
                                                                  : 0.0f);
                if (dist < 0.9f) phase_ = Phase::Square;
                break;
            }
            case Phase::Square: {
                blade(world, false);
                const float off = bearingOff(t, d + u * 10.0f);
                Hold("GasBrake", 0);
                Hold("Steer", steerToward(off, 1.5f));
                if (std::abs(off) < 1.5f && std::abs(speed_) < 0.2f) phase_ = Phase::Push;
                if (horizontalDistance(d, behind) > 2.5f) phase_ = Phase::Round;
                break;
            }
            case Phase::Push: {
                blade(world, false);
                // Keep the load mid-blade: steer at it while it sits off the centre line,
                // otherwise hold the line into the zone.
                const float lateral = glm::dot(load - d, t.right());
                const cw::Vec3 along = d + u * (glm::dot(load - d, u) + 6.0f);
                const cw::Vec3 aim = std::abs(lateral) > 0.5f ? load : along;
                Hold("Steer", steerToward(bearingOff(t, aim), 2));
                Hold("GasBrake", 1);
                // Well in, or slid off the blade (then it is gone round again).
                if (depthIn(world, job_.loads[next_]) > 0.6f || glm::dot(load - d, u) < 1.5f ||
                    std::abs(lateral) > 2.2f)
                    back(d);
                break;
            }
            case Phase::Back: {
                Hold("Steer", 0);
                Hold("GasBrake", -1);
                blade(world, true);
                if (horizontalDistance(d, backFrom_) > 9.0f) phase_ = Phase::Round;
                break;
            }
        }
    }

private:
    enum class Phase { Round, Square, Push, Back };

    // How far a load is past the depth at which it counts as in (negative: short of it).
    float depthIn(cw::World& world, const std::string& load) {
        const cw::Vec3 p = PositionOf(world, load), zone = PositionOf(world, job_.zone);
        return p.z - (zone.z - job_.zoneHalfDepth + 1.0f);
    }
    void back(cw::Vec3 from) {
        phase_ = Phase::Back;
        backFrom_ = from;
    }
    // Raises the blade out of the way, or lowers it to the ground, with the lift's buttons.
    void blade(cw::World& world, bool up) {
        const cw::GameObject* arm = world.FindPath(job_.arm);
        const float angle =
            arm ? machine_input::SignedJointAngle(*arm->transform(), machine_input::JointAxis::X)
                : 0;
        Hold("BulldozerHand", 0);
        // +1 on the lift raises the blade (toward the lift's negative limit).
        if (up) Hold("BulldozerArm", angle > -8 ? 1.0f : 0.0f);
        else Hold("BulldozerArm", angle < 0.5f ? -1.0f : 0.0f);
    }
    void release() {
        for (const char* axis : {"GasBrake", "Steer", "BulldozerArm", "BulldozerHand"})
            Hold(axis, 0);
    }

    DozerJob job_;
    size_t next_ = 0;
    Phase phase_ = Phase::Round;
    float speed_ = 0;
    cw::Vec3 last_{0.0f}, backFrom_{0.0f};
    bool started_ = false;
};

}  // namespace

std::unique_ptr<Pilot> MakeTipperPilot(std::string tipper, std::string bay, std::string unload) {
    return std::make_unique<TipperPilot>(std::move(tipper), std::move(bay), std::move(unload));
}

std::unique_ptr<Pilot> MakeDozerPilot(DozerJob job) {
    return std::make_unique<DozerPilot>(std::move(job));
}

}  // namespace autoplay
