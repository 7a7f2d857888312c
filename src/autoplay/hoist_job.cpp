#include "autoplay/hoist_job.h"

#include <algorithm>

#include "autoplay/pilot_controls.h"
#include "autoplay/pilot_trace.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace autoplay {

HoistJobPilot::HoistJobPilot(std::vector<Job> jobs, bool setUp)
    : jobs_(std::move(jobs)), phase_(setUp ? Phase::SetUp : Phase::Raise) {}

bool HoistJobPilot::SetUp(cw::World&) { return true; }

void HoistJobPilot::Frame(cw::World& world) {
    if (Shown(world, "Canvas/pnMission")) Click(world, "Canvas/pnMission/btnMission");
    const float dt = std::max(static_cast<float>(world.clock().deltaTime), 1e-4f);
    const Hook hook = Read(world);
    if (first_) {
        first_ = false;
        hoist_.Start(hook.hang);
        for (const Job& j : jobs_) loads_.push_back(world.FindPath(j.load));
        return;
    }
    phaseTime_ += dt;
    auto next = [&](Phase p) {
        phase_ = p;
        phaseTime_ = 0;
        hoist_.Reset();
    };
    hoist_.Frame(hook.hang, dt);
    const bool atTop = hoist_.AtTop(phaseTime_);

    if (phase_ != Phase::SetUp && (job_ >= jobs_.size() || !loads_[job_])) phase_ = Phase::Done;
    const Job* job = job_ < jobs_.size() ? &jobs_[job_] : nullptr;
    cw::GameObject* load = job ? loads_[job_] : nullptr;
    std::string zone;
    // A chain reveals its zones in order and leaves earlier ones armed: aim at the newest.
    if (job)
        for (const auto& z : job->zones)
            if (Shown(world, z)) zone = z;

    if (Tracing(world))
        Trace(world, "job=%zu phase=%d %s", job_, static_cast<int>(phase_),
              TraceFields(load).c_str());
    switch (phase_) {
        case Phase::SetUp: {
            const bool ready = SetUp(world);
            Hold("Rope", -1);
            if (ready && atTop) next(Phase::Raise);
            break;
        }
        case Phase::Raise:
            Still();
            Hold("Rope", -1);
            if (atTop) next(job->held(world, *load) ? Phase::ToZone : Phase::ToLoad);
            break;
        case Phase::ToLoad:
            Hold("Rope", 0);
            if (Steer(world, load->transform()->position(), dt)) next(Phase::Lower);
            break;
        case Phase::Lower: {
            Still();
            const float above = hook.position.y - load->transform()->position().y;
            const bool close = above < job->settleClearance;
            const bool taken = job->taken ? job->taken(world, *load) : false;
            if (job->held(world, *load) || taken || close) {
                Hold("Rope", 0);
                next(Phase::Lift);
            } else if (hoist_.still() > 0.5f && phaseTime_ > 1) {
                next(Phase::Raise);  // missed: try again from the top
            } else if (above < job->inchBelow) {
                // One frame in three: the hook drops a few centimetres each time.
                inch_ = (inch_ + 1) % 3;
                Hold("Rope", inch_ == 0 ? 1 : 0);
            } else {
                Hold("Rope", 1);
            }
            break;
        }
        case Phase::Lift: {
            const bool high = job->liftHang > 0 && hook.hang <= job->liftHang;
            Hold("Rope", high ? 0 : -1);
            if (atTop || high) next(job->held(world, *load) ? Phase::ToZone : Phase::ToLoad);
            break;
        }
        case Phase::ToZone:
            Hold("Rope", 0);
            if (job->delivered(world, *load)) {
                // A swing on the way may carry the load through the zone, which takes it.
                ++job_;
                next(Phase::Raise);
            } else if (zone.empty()) {
                Still();
            } else if (Steer(world, PositionOf(world, zone), dt)) {
                next(Phase::LowerIntoZone);
            }
            break;
        case Phase::LowerIntoZone:
            Still();
            if (job->delivered(world, *load)) {
                Hold("Rope", 0);
                ++job_;
                next(Phase::Raise);
            } else if (!job->held(world, *load)) {
                next(Phase::Raise);  // lost on the way: pick it up again
            } else {
                Hold("Rope", hoist_.still() > 0.5f && phaseTime_ > 1 ? 0 : 1);
            }
            break;
        case Phase::Done:
            Still();
            Hold("Rope", -1);
            break;
    }
}

}  // namespace autoplay
