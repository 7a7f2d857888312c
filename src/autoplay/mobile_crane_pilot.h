#pragma once

#include <string>
#include <vector>

#include "autoplay/hoist_job.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace autoplay {

// Works a crane whose boom head is aimed by slewing and by a reach control (luffing, or
// running a boom rod out): carries loads one by one from where they lie into the zone shown,
// with the hoist. On the mobile crane it first runs the telescope's first section out.
class MobileCranePilot : public HoistJobPilot {
public:
    // The crane's parts (paths below the crane) and axes.
    struct Rig {
        std::string centre;  // on the slewing axis
        std::string tip;     // boom head
        std::string hook;
        std::string slewAxis;   // +1 turns the boom counter-clockwise seen from above
        std::string reachAxis;  // +1 moves the boom head in or out, as `reachOut` says
        bool reachOut = false;
        std::string telescope;  // a section run out first on its axis "CraneArm", or empty
        // Above 0: with a load on the hook the boom is worked by feathering its buttons (held
        // on some frames, not others) so that slew and reach speed up and slow down gently, up
        // to this slew speed in degrees per second, instead of jumping to full speed and
        // stopping dead, which flings the hook and its load about on a short rope. 0: the
        // buttons are held throughout.
        float featherSlew = 0;
    };
    static Rig MobileCraneRig();
    static Rig TruckCraneRig();

    MobileCranePilot(std::string crane, Rig rig, std::vector<Job> jobs);

private:
    struct Reading {
        cw::Vec3 centre{0.0f};  // on the slewing axis
        cw::Vec3 tip{0.0f};     // boom head
        cw::Vec3 hook{0.0f};
        float hang = 0;         // boom head to hook height
        float sway = 0;         // hook's horizontal offset from the boom head
        cw::Vec3 offset{0.0f};  // that offset as a vector
        float arm2 = 0;         // first section's local z
    };

    Hook Read(cw::World& world) override;
    // Slews and luffs the boom head over `point`; true once there with the hook settled.
    bool Steer(cw::World& world, const cw::Vec3& point, float dt) override;
    void Still() override;
    // Runs the telescope's first section out, where the rig has one.
    bool SetUp(cw::World& world) override;
    std::string TraceFields(const cw::GameObject* load) const override;

    // One axis worked by feathering: the share of frames it is held for ramps toward the
    // wanted share, and each frame the held share adds up until a whole frame is due.
    struct Feather {
        float duty = 0;  // signed share of frames held, -1..1
        float due = 0;   // held frames owed
        float Step(float want, float ramp, float dt);
        void Stop() { duty = due = 0; }
    };

    std::string crane_;
    Rig rig_;
    Reading now_, last_;  // this frame's reading and the one before, for the swing's speed
    Feather slew_, reach_;
};

}  // namespace autoplay
