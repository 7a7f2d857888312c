#include "autoplay/robot_arm_pilot.h"

#include <cmath>

#include "autoplay/pilot_controls.h"
#include "loads/connectable.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {

constexpr float kTol = 0.012f;  // the gripper steps 0.02 a physics step

class RobotArmPilot : public Pilot {
public:
    RobotArmPilot(RobotArm arm, std::vector<RobotArmJob> jobs)
        : arm_(std::move(arm)), jobs_(std::move(jobs)) {}

    void Frame(cw::World& world) override {
        if (Shown(world, "Canvas/pnMission")) {
            Click(world, "Canvas/pnMission/btnMission");
            return;
        }
        cw::GameObject* gripper = world.FindPath(arm_.gripper);
        cw::GameObject* reach = world.FindPath(arm_.reach);
        if (!gripper || !reach || job_ >= jobs_.size()) return still();
        const RobotArmJob& job = jobs_[job_];
        cw::GameObject* part = world.FindPath(job.part);
        if (!part) return still();
        const cw::Vec3 at = gripper->transform()->localPosition();
        auto local = [&](const std::string& path) {
            return reach->transform()->InverseTransformPoint(PositionOf(world, path));
        };
        const auto* hand = gripper->GetComponent<Connectable>();
        const bool holding = hand && hand->isConnect && hand->currentConnected == part;

        switch (phase_) {
            case Phase::ToPart: {
                const cw::Vec3 target = local(job.part) + cw::Vec3(0, arm_.partTop, 0);
                if (!overThenDown(at, target, false)) break;
                phase_ = Phase::Grip;
                break;
            }
            case Phase::Grip:
                // Down onto the part until it is held.
                if (holding) {
                    phase_ = Phase::ToZone;
                    break;
                }
                drive(at, {at.x, at.y - 1, at.z}, false, true, false);
                break;
            case Phase::ToZone: {
                if (part->tag() != "Connect") {  // the zone has taken it
                    phase_ = Phase::Away;
                    break;
                }
                if (!Shown(world, job.zone)) return still();
                const cw::Vec3 target = local(job.zone);
                overThenDown(at, target, true);
                break;
            }
            case Phase::Away:
                if (drive(at, {at.x, arm_.carry, at.z}, false, true, false)) {
                    ++job_;
                    phase_ = Phase::ToPart;
                }
                break;
        }
    }

private:
    enum class Phase { ToPart, Grip, ToZone, Away };

    // Up to the carry height, across over `target`, then down to it; true once there.
    bool overThenDown(const cw::Vec3& at, const cw::Vec3& target, bool keepGoingDown) {
        const bool over = std::abs(at.x - target.x) < kTol && std::abs(at.z - target.z) < kTol;
        if (!over) {
            if (at.y < arm_.carry - kTol)
                return drive(at, {at.x, arm_.carry, at.z}, false, true, false), false;
            drive(at, {target.x, arm_.carry, target.z}, true, false, true);
            return false;
        }
        const cw::Vec3 down = keepGoingDown ? cw::Vec3(target.x, target.y - 1, target.z) : target;
        return drive(at, down, true, true, true);
    }

    // Holds each chosen axis toward `to`; true once every chosen one is there.
    static bool drive(const cw::Vec3& at, const cw::Vec3& to, bool x, bool y, bool z) {
        auto step = [](float error) {
            return std::abs(error) < kTol ? 0.0f : (error > 0 ? 1.0f : -1.0f);
        };
        const float fx = x ? step(to.x - at.x) : 0, fy = y ? step(to.y - at.y) : 0,
                    fz = z ? step(to.z - at.z) : 0;
        Hold("RobotForBack", fx);  // +1 out along x
        Hold("RobotUpDown", fy);
        Hold("RobotLeftRight", -fz);  // +1 toward Right, z decreasing
        return fx == 0 && fy == 0 && fz == 0;
    }

    static void still() {
        for (const char* axis : {"RobotForBack", "RobotUpDown", "RobotLeftRight"}) Hold(axis, 0);
    }

    RobotArm arm_;
    std::vector<RobotArmJob> jobs_;
    size_t job_ = 0;
    Phase phase_ = Phase::ToPart;
};

}  // namespace

std::unique_ptr<Pilot> MakeRobotArmPilot(RobotArm arm, std::vector<RobotArmJob> jobs) {
    return std::make_unique<RobotArmPilot>(std::move(arm), std::move(jobs));
}

}  // namespace autoplay
