#include "autoplay/truck_pilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "autoplay/pilot_controls.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {

class TruckPilot : public Pilot {
public:
    TruckPilot(std::string truck, std::vector<std::string> goals, float reach)
        : truck_(std::move(truck)),
          goals_(std::move(goals)),
          reached_(goals_.size(), false),
          reach_(reach) {}

    void Frame(cw::World& world) override {
        if (Shown(world, "Canvas/pnMission")) Click(world, "Canvas/pnMission/btnMission");
        cw::GameObject* truck = world.FindPath(truck_);
        // The first goal shown and not passed is where to go, as a player follows the gate
        // that is lit.
        size_t i = 0;
        while (i < goals_.size() && (reached_[i] || !Shown(world, goals_[i]))) ++i;
        if (!truck || i == goals_.size()) {
            Hold("GasBrake", 0);
            Hold("Steer", 0);
            return;
        }
        const bool last = i + 1 == goals_.size();
        const float dt = std::max(static_cast<float>(world.clock().deltaTime), 1e-4f);
        const cw::Vec3 p = truck->transform()->position();
        const cw::Vec3 toGoal = PositionOf(world, goals_[i]) - p;
        const float distance = std::hypot(toGoal.x, toGoal.z);
        // A way point is passed once the truck comes near it; the last goal is only ever left
        // by being hidden.
        if (!last && distance < reach_) reached_[i] = true;
        const float speed = started_ ? glm::length(p - last_) / dt : 0;
        started_ = true;
        last_ = p;

        const cw::Vec3 forward = truck->transform()->forward();
        const float heading = glm::degrees(std::atan2(forward.x, forward.z));
        const float bearing = glm::degrees(std::atan2(toGoal.x, toGoal.z));
        const float off = cw::SignedAngle(bearing - heading);
        // A positive bearing lies toward +X, the driver's left; positive steering turns right.
        Hold("Steer", std::abs(off) < 3 ? 0.0f : (off > 0 ? -1.0f : 1.0f));

        // Creep near the last goal so the truck stops inside the finish volume; through the
        // gates before it, keep a pace that still makes the turns.
        const float wanted = !last ? 8.0f : distance > 25 ? 12.0f : std::max(2.0f, distance * 0.4f);
        Hold("GasBrake", speed < wanted ? 1.0f : (speed > wanted + 2 ? -1.0f : 0.0f));
    }

private:
    std::string truck_;
    std::vector<std::string> goals_;
    std::vector<bool> reached_;
    float reach_;
    cw::Vec3 last_{0.0f};
    bool started_ = false;
};

}  // namespace

std::unique_ptr<Pilot> MakeTruckPilot(std::string truck, std::vector<std::string> goals,
                                      float reach) {
    return std::make_unique<TruckPilot>(std::move(truck), std::move(goals), reach);
}

}  // namespace autoplay
