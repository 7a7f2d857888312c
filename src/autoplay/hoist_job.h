#pragma once

#include <functional>
#include <string>
#include <vector>

#include "autoplay/hoist_watch.h"
#include "autoplay/pilot.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace autoplay {

// The job of every crane with a rope hook ("Rope": -1 hauls in, +1 lets out): loads one by one
// from where they lie into the zone shown at the moment. The hook comes up, goes over the load
// and down until the load is held, comes up again, goes over the zone and down until the zone
// takes the load; a miss, or a load lost on the way, starts again from the top. A crane's pilot
// says how it reads its hook and how it brings the hook over a point.
class HoistJobPilot : public Pilot {
public:
    struct Job {
        std::string load;                // path of the load
        std::vector<std::string> zones;  // a zone chain in order; the last one shown is the target
        // The hook or connector has the load; the zone has taken it. The load is found once by
        // its path, since taking hold moves it in the hierarchy.
        std::function<bool(cw::World&, cw::GameObject&)> held;
        std::function<bool(cw::World&, cw::GameObject&)> delivered;
        // The hook has taken the load, which may still rest where it lay: lowering stops there,
        // so the hook does not go on to press it into what it rests on. Unset: `held` alone.
        std::function<bool(cw::World&, cw::GameObject&)> taken;
        float settleClearance =
            0.6f;  // hook-to-load height at which lowering stops, for contact pick-ups
        // The hook's hang below its sheave at which a lift stops, with the rope still out: a
        // load carried on a rope hauled right in swings hard at every start and stop. 0: to
        // the top.
        float liftHang = 0;
        // Hook-to-load height below which the hook is let down a little at a time, so that it
        // lands on the load gently when touching it is what takes hold. 0: at full speed.
        float inchBelow = 0;
    };

    void Frame(cw::World& world) final;

protected:
    // With `setUp`, SetUp() readies the crane before the first load.
    HoistJobPilot(std::vector<Job> jobs, bool setUp);

    struct Hook {
        cw::Vec3 position{0.0f};
        float hang = 0;  // below the sheave its rope runs from
    };
    // Reads the crane, once a frame before anything moves.
    virtual Hook Read(cw::World& world) = 0;
    // Moves the sheave toward a place over `point`; true once there with the hook hanging still.
    virtual bool Steer(cw::World& world, const cw::Vec3& point, float dt) = 0;
    // Holds every axis but the hoist's still.
    virtual void Still() = 0;
    // Called each frame while the hook comes up before the first load; true once ready.
    virtual bool SetUp(cw::World& world);
    // The crane's part of a trace line, after the job and phase.
    virtual std::string TraceFields(const cw::GameObject* load) const = 0;
    // The hook is on its way to a zone with its load.
    bool Carrying() const { return phase_ == Phase::ToZone || phase_ == Phase::LowerIntoZone; }

private:
    enum class Phase { SetUp, Raise, ToLoad, Lower, Lift, ToZone, LowerIntoZone, Done };

    std::vector<Job> jobs_;
    std::vector<cw::GameObject*> loads_;
    size_t job_ = 0;
    Phase phase_;
    bool first_ = true;
    HoistWatch hoist_;
    float phaseTime_ = 0;
    int inch_ = 0;  // frames since the hoist was last let out while inching
};

}  // namespace autoplay
