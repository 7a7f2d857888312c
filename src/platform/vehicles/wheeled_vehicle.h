#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_listener.h"
#include "platform/vehicles/static_event.h"

class btRaycastVehicle;
class btVehicleRaycaster;
class btRigidBody;

namespace cw {

// A car or truck on Bullet's raycast vehicle: the Rigidbody on this object is the chassis, and
// each wheel object's position (at start) is where its wheel hangs at rest. The five inputs
// are written by whoever drives it (a player bridge, an AI) and read at every physics step;
// the vehicle never reads input devices itself. Accelerations are in m/s², so tuning does not
// depend on the chassis mass. Brake at (near) standstill reverses.
class WheeledVehicle : public Behaviour, public PhysicsListener {
    CW_COMPONENT(WheeledVehicle, Behaviour)
public:
    // Raised when a vehicle of `world` starts, carrying it; the AI flag tells player cars from
    // others.
    static StaticEvent<WheeledVehicle&>& PlayerVehicleSpawned(World& world);

    bool canControl = true;  // false: inputs are ignored and the handbrake holds it
    bool aiDriven = false;
    float gasInput = 0;        // 0..1
    float brakeInput = 0;      // 0..1
    float steerInput = 0;      // -1..1, positive to the driver's right (-X: +Y up, +Z ahead)
    float handbrakeInput = 0;  // 0..1
    float boostInput = 0;      // 0..1

    std::vector<Transform*> frontWheels;  // steered
    std::vector<Transform*> rearWheels;   // driven, held by the handbrake
    bool frontWheelDrive = false;
    float wheelRadius = 0.4f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30;
    float suspensionDamping = 4.4f;
    float frictionSlip = 5;
    float rollInfluence = 0.1f;
    float acceleration = 6;        // m/s² at full gas
    float brakeDeceleration = 10;  // m/s² at full brake
    float handbrakeDeceleration = 12;
    float maxSteerAngle = 35;  // degrees
    // Off the gas a vehicle slows down: rolling resistance always, engine braking while no gas
    // is given. Both in m/s²; 0 for a vehicle that should coast.
    float rollingResistance = 0.3f;
    float engineBraking = 1.0f;
    float maxSpeed = 70;         // km/h; the engine gives no more, and beyond it (downhill) the
                                 // vehicle is braked back
    float maxReverseSpeed = 20;  // km/h
    float boostFactor = 1.5f;    // acceleration multiplier at full boost

    WheeledVehicle();
    ~WheeledVehicle() override;

    // Forward speed in km/h (negative when reversing).
    float speed() const;
    int wheelCount() const { return static_cast<int>(frontWheels.size() + rearWheels.size()); }
    bool grounded() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void BeforePhysicsStep(float dt) override;
    void AfterPhysicsStep(float dt) override;
    void OnBodyRemoving(Rigidbody& body) override;

private:
    struct Wheel {
        Transform* visual;
        Vec3 connection;  // chassis space
        bool front;
        float spin = 0;  // degrees
    };
    void build(btRigidBody& chassis);
    void holdParked(btRigidBody& chassis);
    void teardown();

    std::vector<Wheel> wheels_;
    bool parked_ = false;  // held where it stopped, until drive is asked for
    Vec3 parkedAt_{0.0f};
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btRigidBody* chassis_ = nullptr;
    float steerAngle_ = 0;  // degrees, as applied
};

}  // namespace cw
