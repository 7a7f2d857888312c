#include "platform/vehicles/wheeled_vehicle.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/settings/player_settings.h"

namespace cw {

CW_REFLECT(WheeledVehicle, "WheeledVehicle") {
    r.field("canControl", &WheeledVehicle::canControl)
        .field("aiDriven", &WheeledVehicle::aiDriven)
        .field("gasInput", &WheeledVehicle::gasInput)
        .field("brakeInput", &WheeledVehicle::brakeInput)
        .field("steerInput", &WheeledVehicle::steerInput)
        .field("handbrakeInput", &WheeledVehicle::handbrakeInput)
        .field("boostInput", &WheeledVehicle::boostInput)
        .field("frontWheels", &WheeledVehicle::frontWheels)
        .field("rearWheels", &WheeledVehicle::rearWheels)
        .field("frontWheelDrive", &WheeledVehicle::frontWheelDrive)
        .field("wheelRadius", &WheeledVehicle::wheelRadius)
        .field("suspensionRestLength", &WheeledVehicle::suspensionRestLength)
        .field("suspensionStiffness", &WheeledVehicle::suspensionStiffness)
        .field("suspensionDamping", &WheeledVehicle::suspensionDamping)
        .field("frictionSlip", &WheeledVehicle::frictionSlip)
        .field("rollInfluence", &WheeledVehicle::rollInfluence)
        .field("acceleration", &WheeledVehicle::acceleration)
        .field("brakeDeceleration", &WheeledVehicle::brakeDeceleration)
        .field("handbrakeDeceleration", &WheeledVehicle::handbrakeDeceleration)
        .field("maxSteerAngle", &WheeledVehicle::maxSteerAngle)
        .field("rollingResistance", &WheeledVehicle::rollingResistance)
        .field("engineBraking", &WheeledVehicle::engineBraking)
        .field("maxSpeed", &WheeledVehicle::maxSpeed)
        .field("maxReverseSpeed", &WheeledVehicle::maxReverseSpeed)
        .field("boostFactor", &WheeledVehicle::boostFactor);
}

namespace {
constexpr float kKmh = 3.6f;
// Below this speed (m/s) a vehicle with its handbrake on and no drive asked counts as parked.
constexpr float kParkedSpeed = 0.3f;

// Wheel rays see every solid object except the vehicle's own chassis.
class ChassisBlindRaycaster : public btVehicleRaycaster {
public:
    ChassisBlindRaycaster(btCollisionWorld& world, const btCollisionObject* chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& f, const btVector3& t, const btCollisionObject* self)
                : ClosestRayResultCallback(f, t), self(self) {}
            const btCollisionObject* self;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != self && o->hasContactResponse() &&
                       ClosestRayResultCallback::needsCollision(proxy);
            }
        } cb(from, to, chassis_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btCollisionWorld& world_;
    const btCollisionObject* chassis_;
};
}  // namespace

namespace {
// The spawned event belongs to its world, so a listener never hears another world's vehicles.
struct VehicleEvents : System {
    explicit VehicleEvents(World&) {}
    StaticEvent<WheeledVehicle&> spawned;
};
}  // namespace

StaticEvent<WheeledVehicle&>& WheeledVehicle::PlayerVehicleSpawned(World& world) {
    return world.GetSystem<VehicleEvents>().spawned;
}

WheeledVehicle::WheeledVehicle() = default;

WheeledVehicle::~WheeledVehicle() {
    if (!gameObject()) return;
    if (auto* physics = gameObject()->world().FindSystem<PhysicsWorld>()) {
        if (vehicle_) physics->bullet().removeAction(vehicle_.get());
        physics->RemoveListener(this);
    }
}

void WheeledVehicle::OnEnable() {
    gameObject()->world().GetSystem<PhysicsWorld>().AddListener(this);
}

void WheeledVehicle::OnDisable() {
    teardown();
    gameObject()->world().GetSystem<PhysicsWorld>().RemoveListener(this);
}

void WheeledVehicle::Start() { PlayerVehicleSpawned(gameObject()->world()).Raise(*this); }

void WheeledVehicle::OnBodyRemoving(Rigidbody& body) {
    if (chassis_ && gameObject()->world().GetSystem<PhysicsWorld>().BulletBody(body) == chassis_)
        teardown();
}

void WheeledVehicle::teardown() {
    if (vehicle_)
        gameObject()->world().GetSystem<PhysicsWorld>().bullet().removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    chassis_ = nullptr;
}

void WheeledVehicle::build(btRigidBody& chassis) {
    auto& world = gameObject()->world().GetSystem<PhysicsWorld>().bullet();
    wheels_.clear();
    const Transform* body = transform();
    for (int pass = 0; pass < 2; ++pass) {
        for (Transform* w : pass == 0 ? frontWheels : rearWheels) {
            if (!w) continue;
            wheels_.push_back(
                Wheel{w,
                      glm::inverse(body->rotation()) * (w->position() - body->position()) +
                          Vec3(0, suspensionRestLength, 0),
                      pass == 0});
        }
    }
    if (wheels_.empty()) return;
    raycaster_ = std::make_unique<ChassisBlindRaycaster>(world, &chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    tuning.m_suspensionCompression = suspensionDamping;
    tuning.m_suspensionDamping = suspensionDamping * 0.5f;
    tuning.m_frictionSlip = frictionSlip;
    tuning.m_maxSuspensionForce = 1e9f;  // bounded by stiffness, not by a fixed cap
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const Wheel& w : wheels_) {
        btWheelInfo& info =
            vehicle_->addWheel(ToBullet(w.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                               suspensionRestLength, wheelRadius, tuning, w.front);
        info.m_rollInfluence = rollInfluence;
    }
    chassis.forceActivationState(DISABLE_DEACTIVATION);
    world.addAction(vehicle_.get());
    chassis_ = &chassis;
}

void WheeledVehicle::BeforePhysicsStep(float dt) {
    auto* rb = GetComponent<Rigidbody>();
    btRigidBody* chassis =
        rb ? gameObject()->world().GetSystem<PhysicsWorld>().BulletBody(*rb) : nullptr;
    if (chassis != chassis_) teardown();
    if (!chassis || chassis->isStaticOrKinematicObject()) return;
    if (!vehicle_) build(*chassis);
    if (!vehicle_) return;

    const float gas = canControl ? std::clamp(gasInput, 0.0f, 1.0f) : 0.0f;
    const float brake = canControl ? std::clamp(brakeInput, 0.0f, 1.0f) : 0.0f;
    // The player's steering sensitivity scales the input: at 100 % a full press is full lock.
    const float gain = PlayerSettings::Current().Fraction(Setting::SteeringSensitivity);
    const float steer = canControl ? std::clamp(steerInput * gain, -1.0f, 1.0f) : 0.0f;
    const float handbrake = canControl ? std::clamp(handbrakeInput, 0.0f, 1.0f) : 1.0f;
    const float boost = canControl ? std::clamp(boostInput, 0.0f, 1.0f) : 0.0f;

    const float mass = rb->mass;
    const float v = speed() / kKmh;  // m/s, forward
    const bool parking = gas <= 0 && brake <= 0 && handbrake >= 0.5f && grounded();
    if (!parking || (!parked_ && std::fabs(v) >= kParkedSpeed)) parked_ = false;
    else holdParked(*chassis);
    float drive = 0;    // m/s² forward
    float braking = 0;  // m/s²
    if (gas > 0 && v > -1.0f) drive += gas * acceleration * (1 + boost * (boostFactor - 1));
    else if (gas > 0) braking += gas * brakeDeceleration;  // gas while rolling back stops first
    if (brake > 0 && v > 1.0f) braking += brake * brakeDeceleration;
    else if (brake > 0) drive -= brake * acceleration;  // at a standstill brake means reverse
    if (drive > 0 && v * kKmh >= maxSpeed) drive = 0;
    if (drive < 0 && -v * kKmh >= maxReverseSpeed) drive = 0;
    // Bullet ignores a wheel's brake while its engine pushes, so these act on coasting wheels.
    braking += rollingResistance;
    if (gas <= 0 && brake <= 0) braking += engineBraking;
    if (std::fabs(v) * kKmh > (v > 0 ? maxSpeed : maxReverseSpeed) + 1)
        braking += 0.5f * brakeDeceleration;

    int driven = 0;
    for (const Wheel& w : wheels_) driven += w.front == frontWheelDrive;
    const int n = vehicle_->getNumWheels();
    steerAngle_ = steer * maxSteerAngle;
    for (int i = 0; i < n; ++i) {
        const Wheel& w = wheels_[static_cast<size_t>(i)];
        const bool isDriven = w.front == frontWheelDrive;
        vehicle_->applyEngineForce(isDriven && driven ? drive * mass / driven : 0.0f, i);
        // Bullet's brake is a per-step impulse cap per wheel.
        float b = braking * mass * dt / n;
        if (!w.front)
            b += handbrake * handbrakeDeceleration * mass * dt /
                 std::max<size_t>(1, wheels_.size() - frontWheels.size());
        vehicle_->setBrake(b, i);
        // Positive steering turns the wheel's forward (+Z) toward the vehicle's right, -X.
        vehicle_->setSteeringValue(w.front ? -glm::radians(steerAngle_) : 0.0f, i);
    }
}

void WheeledVehicle::holdParked(btRigidBody& chassis) {
    // Bullet's wheels only resist rolling with a capped impulse per step, so a knock or a load
    // set down on a braked vehicle lets it creep; a parked one holds where it stopped, as static
    // friction would. Motion along its own up stays, for the suspension to take the weight.
    const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
    if (!parked_) parkedAt_ = FromBullet(chassis.getWorldTransform().getOrigin());
    parked_ = true;
    const btVector3 v = chassis.getLinearVelocity();
    chassis.setLinearVelocity(up * up.dot(v));
    const btVector3 w = chassis.getAngularVelocity();
    chassis.setAngularVelocity(w - up * up.dot(w));
}

void WheeledVehicle::AfterPhysicsStep(float) {
    if (!parked_ || !chassis_) return;
    // What the step slid it across its own up is taken back.
    btTransform pose = chassis_->getWorldTransform();
    const btVector3 up = pose.getBasis().getColumn(1);
    const btVector3 slid = pose.getOrigin() - ToBullet(parkedAt_);
    pose.setOrigin(ToBullet(parkedAt_) + up * up.dot(slid));
    chassis_->setWorldTransform(pose);
    chassis_->setInterpolationWorldTransform(pose);
    const btVector3 v = chassis_->getLinearVelocity();
    chassis_->setLinearVelocity(up * up.dot(v));
}

float WheeledVehicle::speed() const {
    auto* rb = GetComponent<Rigidbody>();
    if (!rb) return 0;
    return glm::dot(rb->velocity(), transform()->forward()) * kKmh;
}

bool WheeledVehicle::grounded() const {
    if (!vehicle_) return false;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) return true;
    return false;
}

void WheeledVehicle::LateUpdate() {
    if (!vehicle_) return;
    const float v = speed() / kKmh;
    const float dt = Time::deltaTime();
    const Transform* body = transform();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        Wheel& w = wheels_[static_cast<size_t>(i)];
        if (!w.visual || w.visual->gameObject()->destroyed()) continue;
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        w.spin = Wrap360(w.spin + glm::degrees(v * dt / std::max(0.01f, wheelRadius)));
        const Vec3 local = w.connection - Vec3(0, info.m_raycastInfo.m_suspensionLength, 0);
        const Quat localRot =
            glm::angleAxis(-glm::radians(w.front ? steerAngle_ : 0.0f), Vec3(0, 1, 0)) *
            glm::angleAxis(glm::radians(w.spin), Vec3(1, 0, 0));
        w.visual->setPositionAndRotation(body->position() + body->rotation() * local,
                                         body->rotation() * localRot);
    }
}

}  // namespace cw
