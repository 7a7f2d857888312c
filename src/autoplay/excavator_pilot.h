#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/pilot.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace autoplay {

// Works an excavator's slew, boom and stick buttons to carry loads one by one on the joint
// connector at the end of its arm into the zone shown at the moment. It steers the connector
// point in closed loop: each frame it reads the joints' pivots and axes from their poses, works
// out how a small turn of boom and stick would move the point, and holds the buttons whose
// turn brings it toward the target.
class ExcavatorPilot : public Pilot {
public:
    struct Machine {
        std::string house, boom, stick;  // joint paths
        std::string grip;                // the connector's object (carries its rigid body)
        bool slews = true;               // false: the house does not turn (the compact machine)
        float carryHeight = 3.0f;        // height of the grip while it carries a load
        float approach = 0.8f;           // height above a load's top to line up at
        std::string hull;                // the tracked chassis, for jobs that drive
        cw::Vec3 driveAxis{1, 0, 0};     // the hull's own forward on its tracks
        // The bucket joint the grip hangs on: when set, the bucket is curled to keep the grip
        // level, so it comes down flat on a load and does not turn a carried one over as boom
        // and stick move.
        std::string bucket;
    };
    // Where the hull stands for one end of a job; it drives there and turns to face `face`.
    struct Stand {
        cw::Vec3 at{0.0f};
        cw::Vec3 face{0.0f};
    };
    struct Job {
        std::string load;
        std::vector<std::string> zones;  // a chain in order; the last one shown is the target
        float top = 0.3f;                // load's top above its origin, where the grip takes it
        float lowerTo = 0.0f;            // grip height above the zone's bottom to lower to
        std::optional<Stand> pickStand;  // none: the load is in reach from where the hull is
        std::optional<Stand> dropStand;  // none: so is the zone
    };

    ExcavatorPilot(Machine machine, std::vector<Job> jobs);
    void Frame(cw::World& world) override;

private:
    enum class Phase {
        Raise,
        DriveToLoad,
        OverLoad,
        Lower,
        Lift,
        DriveToZone,
        OverZone,
        LowerIntoZone,
        Done
    };

    // Holds the buttons that move the grip toward `target`; true once it is there.
    bool reach(cw::World& world, const cw::Vec3& target, float tolerance);
    bool held(cw::World& world, cw::GameObject& load) const;
    // The bucket command that keeps the grip level: -1, 0 or +1; 0 without a bucket to work.
    float levelGrip(cw::World& world, cw::GameObject& grip) const;
    // Holds the drive buttons that take the hull to `stand`; true once it stands there, still,
    // facing its mark. The arm is held where it is meanwhile.
    bool drive(cw::World& world, const Stand& stand);
    void release();

    Machine m_;
    std::vector<Job> jobs_;
    std::vector<cw::GameObject*> loads_;
    bool first_ = true;
    size_t job_ = 0;
    Phase phase_ = Phase::Raise;
    float phaseTime_ = 0;
    // The boom command last held, how long the boom has stood still under it, and the way it
    // was found at its limit (0: not).
    float boomHeld_ = 0, boomStill_ = 0, boomStuck_ = 0;
    cw::Quat boomPose_{1, 0, 0, 0};
};

}  // namespace autoplay
