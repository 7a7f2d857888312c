#include "autoplay/truck_pilot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "autoplay/pilot_controls.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {

class TruckPilot : public Pilot {
public:
    TruckPilot(std::string truck, std::string target) : truck_(std::move(truck)), target_(std::move(target)) {}

    void Frame(cw::World& world) override {
        if (Shown(world, "Canvas/pnMission")) Click(world, "Canvas/pnMission/btnMission");
        cw::GameObject* truck = world.FindPath(truck_);
        if (!truck || !Shown(world, target_)) return;
        const float dt = std::max(world.clock().deltaTime, 1e-4f);
        const cw::Vec3 p = truck->transform()->position();
        const cw::Vec3 toGoal = PositionOf(world, target_) - p;
        const float distance = std::hypot(toGoal.x, toGoal.z);
        const float speed = started_ ? glm::length(p - last_) / dt : 0;
        started_ = true;
        last_ = p;

        const cw::Vec3 forward = truck->transform()->forward();
        const float heading = glm::degrees(std::atan2(forward.x, forward.z));
        const float bearing = glm::degrees(std::atan2(toGoal.x, toGoal.z));
        const float off = cw::SignedAngle(bearing - heading);
        Hold("Steer", std::abs(off) < 3 ? 0.0f : (off > 0 ? 1.0f : -1.0f));

        // Creep near the goal so the truck stops inside the finish volume.
        const float wanted = distance > 25 ? 12.0f : std::max(2.0f, distance * 0.4f);
        Hold("GasBrake", speed < wanted ? 1.0f : (speed > wanted + 2 ? -1.0f : 0.0f));
    }

private:
    std::string truck_, target_;
    cw::Vec3 last_{0.0f};
    bool started_ = false;
};

}  // namespace

std::unique_ptr<Pilot> MakeTruckPilot(std::string truck, std::string target) {
    return std::make_unique<TruckPilot>(std::move(truck), std::move(target));
}

}  // namespace autoplay
