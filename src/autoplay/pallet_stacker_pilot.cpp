#include "autoplay/pallet_stacker_pilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "autoplay/pilot_controls.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {

constexpr float kFloor = -0.19f;   // forks right down (PalletJack's axis stops at -0.2)
constexpr float kLift = 0.15f;     // fork height that lifts a pallet clear of the floor
constexpr float kForkTol = 0.01f;  // the forks move 0.016 a physics step
constexpr float kCreep = 0.7f;     // m/s
constexpr float kPlace = 0.03f;    // how close along the line a stop must be, metres

class PalletStackerPilot : public Pilot {
public:
    explicit PalletStackerPilot(PalletStackerJob job) : job_(std::move(job)) {}

    void Frame(cw::World& world) override {
        if (Shown(world, "Canvas/pnMission")) {
            Click(world, "Canvas/pnMission/btnMission");
            return;
        }
        cw::GameObject* stacker = world.FindPath(job_.stacker);
        cw::GameObject* forks = world.FindPath(job_.forks);
        if (!stacker || !forks) return;
        const float dt = std::max(static_cast<float>(world.clock().deltaTime), 1e-4f);
        const cw::Vec3 p = stacker->transform()->position();
        const cw::Vec3 ahead = stacker->transform()->forward();
        const float speed = started_ ? glm::dot(p - last_, ahead) / dt : 0;
        started_ = true;
        last_ = p;
        if (!lineSet_) {
            // The line runs from the start through the pallet to the slot.
            origin_ = p;
            lineSet_ = true;
        }
        const float along = glm::dot(p - origin_, line(world));
        const float fork = forks->transform()->localPosition().y;

        switch (phase_) {
            case Phase::Lower:
                if (holdForks(fork, kFloor)) phase_ = Phase::ToPallet;
                stop();
                break;
            case Phase::ToPallet:
                if (driveTo(world, target(world, job_.pallet), along, speed)) phase_ = Phase::Lift;
                break;
            case Phase::Lift:
                stop();
                if (holdForks(fork, job_.carry)) phase_ = Phase::ToSlot;
                break;
            case Phase::ToSlot:
                if (driveTo(world, target(world, job_.slot), along, speed)) phase_ = Phase::SetDown;
                break;
            case Phase::SetDown:
                stop();
                if (holdForks(fork, job_.setDown) && ++settle_ > 30) {
                    phase_ = Phase::BackOut;
                    backTo_ = along - job_.backOff;
                }
                break;
            case Phase::BackOut:
                Hold("Handbrake", 0);
                Hold("Steer", 0);
                Hold("GasBrake", Approach(backTo_ - along, speed, kCreep, 1.0f, 1, kPlace));
                if (std::abs(backTo_ - along) < 0.1f) phase_ = Phase::Done;
                break;
            case Phase::Done: stop(); break;
        }
    }

private:
    enum class Phase { Lower, ToPallet, Lift, ToSlot, SetDown, BackOut, Done };

    cw::Vec3 line(cw::World& world) const {
        cw::Vec3 d = PositionOf(world, job_.slot) - origin_;
        d.y = 0;
        return glm::normalize(d);
    }
    // Where the stacker's origin stands, along the line, with a pallet centred at `what` on
    // its forks.
    float target(cw::World& world, const std::string& what) const {
        return glm::dot(PositionOf(world, what) - origin_, line(world)) - job_.loadReach;
    }

    // Holds the lift axis toward `height`; true once there.
    static bool holdForks(float fork, float height) {
        const float error = height - fork;
        Hold("PalletHand", std::abs(error) <= kForkTol ? 0.0f : (error > 0 ? 1.0f : -1.0f));
        return std::abs(error) <= kForkTol;
    }

    void stop() {
        Hold("GasBrake", 0);
        Hold("Steer", 0);
        Hold("Handbrake", 1);
    }

    // Creeps along the line to `to`, steering back onto it; true once stopped there.
    bool driveTo(cw::World& world, float to, float along, float speed) {
        Hold("Handbrake", 0);
        Hold("PalletHand", 0);
        cw::GameObject* stacker = world.FindPath(job_.stacker);
        const cw::Vec3 dir = line(world);
        // Aim at the point of the line 2.5 m ahead of the stacker's place on it.
        const cw::Vec3 aim = origin_ + dir * (along + 2.5f);
        const cw::Vec3 toAim = aim - stacker->transform()->position();
        const cw::Vec3 forward = stacker->transform()->forward();
        const float heading = glm::degrees(std::atan2(forward.x, forward.z));
        const float bearing = glm::degrees(std::atan2(toAim.x, toAim.z));
        const float off = cw::SignedAngle(bearing - heading);
        // A positive bearing lies toward +X, the driver's left; positive steering turns right.
        Hold("Steer", std::abs(off) < 1.0f || speed < 0.05f ? 0.0f : (off > 0 ? -1.0f : 1.0f));
        const float error = to - along;
        Hold("GasBrake", Approach(error, speed, kCreep, 0.8f, 1, kPlace));
        return std::abs(error) < kPlace && std::abs(speed) < 0.05f;
    }

    PalletStackerJob job_;
    Phase phase_ = Phase::Lower;
    cw::Vec3 origin_{0.0f};
    bool lineSet_ = false;
    cw::Vec3 last_{0.0f};
    bool started_ = false;
    float backTo_ = 0;
    int settle_ = 0;
};

}  // namespace

std::unique_ptr<Pilot> MakePalletStackerPilot(PalletStackerJob job) {
    return std::make_unique<PalletStackerPilot>(std::move(job));
}

}  // namespace autoplay
