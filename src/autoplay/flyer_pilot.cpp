#include "autoplay/flyer_pilot.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "autoplay/pilot_controls.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {

class FlyerPilot : public Pilot {
public:
    FlyerPilot(std::string flyer, std::vector<std::string> rings, std::string pad)
        : flyer_(std::move(flyer)),
          rings_(std::move(rings)),
          passed_(rings_.size(), false),
          pad_(std::move(pad)) {}

    void Frame(cw::World& world) override {
        if (Shown(world, "Canvas/pnMission")) {
            Click(world, "Canvas/pnMission/btnMission");
            return;
        }
        cw::GameObject* flyer = world.FindPath(flyer_);
        if (!flyer) return;
        const float dt = std::max(static_cast<float>(world.clock().deltaTime), 1e-4f);
        const cw::Vec3 p = flyer->transform()->position();
        const cw::Vec3 v = started_ ? (p - last_) / dt : cw::Vec3(0.0f);
        started_ = true;
        last_ = p;

        // A ring is passed once it has been shown and is hidden again.
        size_t i = 0;
        for (; i < rings_.size(); ++i) {
            if (passed_[i]) continue;
            if (Shown(world, rings_[i])) {
                seen_ = true;
                break;
            }
            if (seen_) {
                passed_[i] = true;
                seen_ = false;
                continue;
            }
            break;
        }
        const bool landing = i == rings_.size();
        cw::Vec3 target = PositionOf(world, landing ? pad_ : rings_[i]);
        const cw::Vec3 to = target - p;
        const float across = std::hypot(to.x, to.z);

        // Heading toward the target; a positive bearing lies toward +X, the craft's left.
        const cw::Vec3 forward = flyer->transform()->forward();
        const float heading = glm::degrees(std::atan2(forward.x, forward.z));
        const float bearing = glm::degrees(std::atan2(to.x, to.z));
        const float off = cw::SignedAngle(bearing - heading);
        const bool near = landing && across < 1.5f;
        Hold("Steer", near || std::abs(off) < 3 ? 0.0f : (off > 0 ? -1.0f : 1.0f));

        // Height: the ring's centre, or over the pad 3 m up until above it, then down; a
        // drift on the pad after touching down does not lift it off again.
        float wantY = target.y;
        if (landing) {
            if (across < 2.0f) descending_ = true;
            if (across > 4.0f) descending_ = false;
            wantY = descending_ ? target.y - 2.0f : target.y + 3.0f;
        }
        Hold("Vertical", Approach(wantY - p.y, v.y, 3.0f, 3.0f, 1, 0.25f));

        // Speed along the heading: on through the rings, braking to stop over the pad.
        const float ahead = glm::dot(cw::Vec3(to.x, 0, to.z), forward);
        const float speed = glm::dot(v, forward);
        if (std::abs(off) > 25) {
            Hold("Thrust", Approach(0, speed, 6, 4, 1, 0.5f));
        } else if (!landing) {
            Hold("Thrust", speed < 7 ? 1.0f : 0.0f);
        } else {
            Hold("Thrust", Approach(ahead, speed, 7, 3, 1, 0.4f));
        }
    }

private:
    std::string flyer_;
    std::vector<std::string> rings_;
    std::vector<bool> passed_;
    std::string pad_;
    bool seen_ = false;
    bool descending_ = false;
    cw::Vec3 last_{0.0f};
    bool started_ = false;
};

}  // namespace

std::unique_ptr<Pilot> MakeFlyerPilot(std::string flyer, std::vector<std::string> rings,
                                      std::string pad) {
    return std::make_unique<FlyerPilot>(std::move(flyer), std::move(rings), std::move(pad));
}

}  // namespace autoplay
