#include "platform/vehicles/tracked_vehicle.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/core/system.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/settings/player_settings.h"

namespace cw {

CW_REFLECT(TrackedVehicle, "TrackedVehicle") {
    r.field("canControl", &TrackedVehicle::canControl)
        .field("gasInput", &TrackedVehicle::gasInput)
        .field("brakeInput", &TrackedVehicle::brakeInput)
        .field("steerInput", &TrackedVehicle::steerInput)
        .field("maxSpeed", &TrackedVehicle::maxSpeed)
        .field("maxReverseSpeed", &TrackedVehicle::maxReverseSpeed)
        .field("acceleration", &TrackedVehicle::acceleration)
        .field("turnRate", &TrackedVehicle::turnRate)
        .field("driveAxis", &TrackedVehicle::driveAxis);
}

namespace {
struct TrackedVehicleEvents : System {
    explicit TrackedVehicleEvents(World&) {}
    StaticEvent<TrackedVehicle&> spawned;
};
}  // namespace

StaticEvent<TrackedVehicle&>& TrackedVehicle::Spawned(World& world) {
    return world.GetSystem<TrackedVehicleEvents>().spawned;
}

void TrackedVehicle::Start() { Spawned(gameObject()->world()).Raise(*this); }

float TrackedVehicle::speed() const {
    auto* rb = GetComponent<Rigidbody>();
    return rb ? glm::dot(rb->velocity(), forward()) : 0.0f;
}

Vec3 TrackedVehicle::forward() const {
    const float length = glm::length(driveAxis);
    return transform()->rotation() * (length > 0 ? driveAxis / length : Vec3(0, 0, 1));
}

void TrackedVehicle::FixedUpdate() {
    auto* rb = GetComponent<Rigidbody>();
    if (!rb || rb->isKinematic) return;
    const float gas = canControl ? std::clamp(gasInput, 0.0f, 1.0f) : 0.0f;
    const float brake = canControl ? std::clamp(brakeInput, 0.0f, 1.0f) : 0.0f;
    // The player's steering sensitivity scales the input: at 100 % a full press is full lock.
    const float gain = PlayerSettings::Current().Fraction(Setting::SteeringSensitivity);
    const float steer = canControl ? std::clamp(steerInput * gain, -1.0f, 1.0f) : 0.0f;
    // The tracks are the only grip: ground friction would fight the drive.
    if (btRigidBody* body = gameObject()->world().GetSystem<PhysicsWorld>().BulletBody(*rb))
        body->setFriction(0);
    const float dt = Time::fixedDeltaTime();
    // The speed along the hull goes to the command; the tracks do not slip sideways.
    const Vec3 forward = this->forward();
    // Across the tracks, level in the hull's frame (an upright drive axis has no across: the
    // hull's own right stands in).
    const Vec3 across = glm::cross(transform()->up(), forward);
    const Vec3 right = glm::length(across) > 1e-4f ? glm::normalize(across) : transform()->right();
    const Vec3 v = rb->velocity();
    const float target = gas * maxSpeed - brake * maxReverseSpeed;
    const float along = glm::dot(v, forward);
    const float change = std::clamp(target - along, -acceleration * dt, acceleration * dt);
    const float sideways = glm::dot(v, right);
    rb->AddForce(forward * change - right * sideways, ForceMode::VelocityChange);
    Vec3 w = rb->angularVelocity();
    // Positive steering turns to the driver's right: clockwise seen from above, about -Y.
    w.y = -glm::radians(steer * turnRate);
    rb->setAngularVelocity(w);
}

}  // namespace cw
