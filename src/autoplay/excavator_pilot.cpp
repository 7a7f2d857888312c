#include "autoplay/excavator_pilot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "autoplay/pilot_controls.h"
#include "autoplay/pilot_trace.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/tracked_vehicle.h"

namespace autoplay {

namespace {

constexpr float kSlewTolerance = 0.02f;   // radians of heading
constexpr float kJointDeadband = 0.004f;  // radians a joint may stay off its wanted turn
constexpr float kStandTolerance = 0.15f;  // metres off a stand
constexpr float kFaceTolerance = 0.8f;    // degrees off facing the mark
constexpr float kTurnFirst = 5.0f;        // degrees off the way to a stand that turn on the spot
constexpr float kBoomStuckAfter = 0.15f;  // seconds a held boom stays still: it is at its limit
constexpr float kLevelDeadband = 0.012f;  // radians the grip may lean: a bucket step is 0.0105

// The world axis a joint turns about: the local axis of its step, carried by its pose.
cw::Vec3 jointAxis(const cw::Transform& joint, bool aboutX) {
    return glm::normalize(joint.rotation() * (aboutX ? cw::Vec3(1, 0, 0) : cw::Vec3(0, 0, 1)));
}

float heading(const cw::Vec3& from, const cw::Vec3& to) {
    return std::atan2(-(to.z - from.z), to.x - from.x);  // grows as +Y turns it
}

// The box a zone's trigger covers, in world height: its bottom.
float bottomOf(cw::GameObject& zone) {
    auto* box = zone.GetComponent<cw::BoxCollider>();
    const float half = box ? box->size.y * 0.5f : 0.0f;
    return zone.transform()->position().y - half;
}

}  // namespace

ExcavatorPilot::ExcavatorPilot(Machine machine, std::vector<Job> jobs)
    : m_(std::move(machine)), jobs_(std::move(jobs)) {}

bool ExcavatorPilot::reach(cw::World& world, const cw::Vec3& target, float tolerance) {
    cw::GameObject* house = world.FindPath(m_.house);
    cw::GameObject* boom = world.FindPath(m_.boom);
    cw::GameObject* stick = world.FindPath(m_.stick);
    cw::GameObject* grip = world.FindPath(m_.grip);
    if (!house || !boom || !stick || !grip) return false;
    const cw::Vec3 e = grip->transform()->position();
    const cw::Vec3 centre = house->transform()->position();

    bool aligned = true;
    if (m_.slews) {
        const float turn =
            cw::SignedAngle(glm::degrees(heading(centre, target) - heading(centre, e))) *
            (3.14159265f / 180.0f);
        const bool far = std::hypot(target.x - centre.x, target.z - centre.z) > 1.0f;
        float slew = 0;
        if (far && std::abs(turn) > kSlewTolerance) slew = turn > 0 ? 1.0f : -1.0f;
        Hold("ExcvatorBody", slew);
        aligned = !far || std::abs(turn) < 3 * kSlewTolerance;
    }

    // Boom and stick move the grip in the arm's plane: solve the two small turns that take it
    // toward the target within that plane, by least squares on their motion at the grip.
    const bool aboutX = !m_.slews;
    const cw::Vec3 ab = jointAxis(*boom->transform(), aboutX);
    const cw::Vec3 as = jointAxis(*stick->transform(), aboutX);
    const cw::Vec3 jb = glm::cross(ab, e - boom->transform()->position());
    const cw::Vec3 js = glm::cross(as, e - stick->transform()->position());
    cw::Vec3 err = target - e;
    err -= ab * glm::dot(err, ab);  // out of the plane is the slew's business
    const float a11 = glm::dot(jb, jb), a12 = glm::dot(jb, js), a22 = glm::dot(js, js);
    const float b1 = glm::dot(jb, err), b2 = glm::dot(js, err);
    const float det = a11 * a22 - a12 * a12;
    float db = 0, ds = 0;
    if (std::abs(det) > 1e-6f) {
        db = (a22 * b1 - a12 * b2) / det;
        ds = (a11 * b2 - a12 * b1) / det;
    }
    // Turns past a few degrees are clipped, so a far target moves both joints at once.
    auto command = [](float turn) {
        return turn > kJointDeadband ? 1.0f : turn < -kJointDeadband ? -1.0f : 0.0f;
    };
    // A boom held against its limit hands its command to the stick, which would then fight the
    // stick's own: the stick alone does the work until the boom is wanted the other way.
    const float dt = static_cast<float>(world.clock().deltaTime);
    const cw::Quat boomPose = boom->transform()->localRotation();
    if (boomHeld_ == 0 || cw::AngleBetween(boomPose, boomPose_) > 0.01f) {
        boomStill_ = 0;
        if (boomHeld_ != 0) boomStuck_ = 0;
    } else {
        boomStill_ += dt;
        if (boomStill_ > kBoomStuckAfter) boomStuck_ = boomHeld_;
    }
    boomPose_ = boomPose;
    if (boomStuck_ != 0 && command(db) == boomStuck_) {
        db = 0;
        ds = a22 > 1e-6f ? b2 / a22 : 0.0f;
    } else if (command(db) != 0) {
        boomStuck_ = 0;
    }
    boomHeld_ = command(db);
    Hold("ExcvatorArm", boomHeld_);
    Hold("ExcvatorForeArm", command(ds));
    Hold("ExcvatorHand", levelGrip(world, *grip));
    return aligned && glm::length(err) < tolerance;
}

float ExcavatorPilot::levelGrip(cw::World& world, cw::GameObject& grip) const {
    cw::GameObject* bucket = m_.bucket.empty() ? nullptr : world.FindPath(m_.bucket);
    if (!bucket) return 0;
    // The bucket turns about its own z; +1 turns it the positive way about that axis.
    const cw::Vec3 axis = jointAxis(*bucket->transform(), false);
    const cw::Vec3 up = grip.transform()->up();
    const cw::Vec3 worldUp(0, 1, 0);
    const float off = std::atan2(glm::dot(axis, glm::cross(up, worldUp)), glm::dot(up, worldUp));
    return off > kLevelDeadband ? 1.0f : off < -kLevelDeadband ? -1.0f : 0.0f;
}

bool ExcavatorPilot::held(cw::World& world, cw::GameObject& load) const {
    auto* joint = load.GetComponent<cw::CharacterJoint>();
    cw::GameObject* grip = world.FindPath(m_.grip);
    return joint && grip && joint->connectedBody &&
           joint->connectedBody == grip->GetComponent<cw::Rigidbody>();
}

bool ExcavatorPilot::drive(cw::World& world, const Stand& stand) {
    for (const char* axis : {"ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm", "ExcvatorHand"})
        Hold(axis, 0);
    cw::GameObject* hull = world.FindPath(m_.hull);
    if (!hull) return true;
    auto* tracks = hull->GetComponent<cw::TrackedVehicle>();
    auto* body = hull->GetComponent<cw::Rigidbody>();
    auto level = [](cw::Vec3 v) {
        v.y = 0;
        return v;
    };
    const cw::Vec3 forward = glm::normalize(level(hull->transform()->rotation() * m_.driveAxis));
    // The driver's right (y up, right-handed), the way Steer +1 turns the hull.
    const cw::Vec3 right(-forward.z, 0, forward.x);
    const float speed = body ? glm::dot(body->velocity(), forward) : 0.0f;
    // Degrees from the hull's forward to a point, seen from `from`, positive to the driver's
    // right.
    auto bearing = [&](const cw::Vec3& p, const cw::Vec3& from) {
        const cw::Vec3 to = level(p - from);
        return glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, forward)));
    };
    // The arm works in the upright plane through the boom's pivot along the hull: facing the
    // mark is having it in that plane.
    cw::GameObject* boom = world.FindPath(m_.boom);
    const cw::Vec3 pivot = (boom ? boom : hull)->transform()->position();
    const cw::Vec3 to = level(stand.at - hull->transform()->position());
    const float distance = glm::length(to);
    const float along = glm::dot(to, forward);
    float gas = 0, steer = 0;
    if (distance > kStandTolerance) {
        const float off = bearing(stand.at, hull->transform()->position());
        // Close by, a stand behind is backed up to: the hull lines its rear up with it.
        const bool backUp = std::abs(off) > 90 && distance < 3;
        const float turn = backUp ? cw::SignedAngle(off + 180) : off;
        const float decel = tracks ? tracks->acceleration : 1.0f;
        const float stopping = speed * speed / (2 * decel) + 0.05f;
        if (std::abs(turn) > kTurnFirst && distance > 1.0f) {
            steer = turn > 0 ? 1.0f : -1.0f;  // a turn on the spot turns the rear alike
        } else if (std::abs(along) > stopping) {
            gas = along > 0 ? 1.0f : -1.0f;
        }
    } else if (std::abs(speed) < 0.05f) {
        const float off = bearing(stand.face, pivot);
        if (std::abs(off) > kFaceTolerance) {
            steer = off > 0 ? 1.0f : -1.0f;
        } else {
            Hold("GasBrake", 0);
            Hold("Steer", 0);
            return true;
        }
    }
    Hold("GasBrake", gas);
    Hold("Steer", steer);
    return false;
}

void ExcavatorPilot::release() {
    for (const char* axis : {"ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm", "ExcvatorHand"})
        Hold(axis, 0);
}

void ExcavatorPilot::Frame(cw::World& world) {
    if (Shown(world, "Canvas/pnMission")) {
        Click(world, "Canvas/pnMission/btnMission");
        return;
    }
    if (first_) {
        first_ = false;
        for (const Job& j : jobs_) loads_.push_back(world.FindPath(j.load));
    }
    phaseTime_ += static_cast<float>(world.clock().deltaTime);
    auto next = [&](Phase p) {
        phase_ = p;
        phaseTime_ = 0;
    };
    // A zone may take the load on the way over it: then the next load is due.
    if (job_ < jobs_.size() && loads_[job_] && loads_[job_]->tag() == "Untagged") {
        ++job_;
        next(Phase::Raise);
    }
    if (job_ >= jobs_.size() || !loads_[job_]) phase_ = Phase::Done;
    const Job* job = phase_ == Phase::Done ? nullptr : &jobs_[job_];
    cw::GameObject* load = job ? loads_[job_] : nullptr;
    cw::GameObject* zone = nullptr;
    if (job)
        for (const auto& z : job->zones)
            if (Shown(world, z)) zone = world.FindPath(z);
    const cw::Vec3 grip = PositionOf(world, m_.grip);
    const cw::Vec3 top = load ? load->transform()->position() + cw::Vec3(0, job->top, 0) : grip;
    auto above = [&](cw::Vec3 p) { return cw::Vec3(p.x, m_.carryHeight, p.z); };

    Trace(world, "job=%zu phase=%d grip=(%.2f %.2f %.2f) top=(%.2f %.2f %.2f)", job_,
          static_cast<int>(phase_), grip.x, grip.y, grip.z, top.x, top.y, top.z);
    // Only the drive phases work the tracks: one left early leaves them still.
    if (phase_ != Phase::DriveToLoad && phase_ != Phase::DriveToZone && !m_.hull.empty()) {
        Hold("GasBrake", 0);
        Hold("Steer", 0);
    }
    switch (phase_) {
        case Phase::Raise:
            if (reach(world, cw::Vec3(grip.x, m_.carryHeight, grip.z), 0.25f) || phaseTime_ > 8)
                next(held(world, *load) ? Phase::DriveToZone : Phase::DriveToLoad);
            break;
        case Phase::DriveToLoad:
            if (!job->pickStand || drive(world, *job->pickStand)) next(Phase::OverLoad);
            break;
        case Phase::OverLoad:
            if (reach(world, top + cw::Vec3(0, m_.approach, 0), 0.12f)) next(Phase::Lower);
            break;
        case Phase::Lower:
            if (held(world, *load)) {
                next(Phase::Lift);
            } else if (phaseTime_ > 8) {
                next(Phase::Raise);  // missed: try again from above
            } else {
                reach(world, top - cw::Vec3(0, 0.05f, 0), 0.02f);
            }
            break;
        case Phase::Lift:
            if (reach(world, cw::Vec3(grip.x, m_.carryHeight, grip.z), 0.25f) || phaseTime_ > 8)
                next(Phase::DriveToZone);
            break;
        case Phase::DriveToZone:
            if (!held(world, *load)) {
                next(Phase::Raise);
            } else if (!job->dropStand || drive(world, *job->dropStand)) {
                next(Phase::OverZone);
            }
            break;
        case Phase::OverZone:
            if (!held(world, *load)) {
                next(Phase::Raise);  // lost on the way: pick it up again
            } else if (zone && reach(world, above(zone->transform()->position()), 0.2f)) {
                next(Phase::LowerIntoZone);
            }
            break;
        case Phase::LowerIntoZone:
            if (!held(world, *load)) {
                next(Phase::Raise);
            } else if (zone) {
                const cw::Vec3 c = zone->transform()->position();
                reach(world, cw::Vec3(c.x, bottomOf(*zone) + job->lowerTo, c.z), 0.05f);
            }
            break;
        case Phase::Done: reach(world, cw::Vec3(grip.x, m_.carryHeight, grip.z), 0.25f); break;
    }
}

}  // namespace autoplay
