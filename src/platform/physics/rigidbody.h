#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cw {

namespace physics_detail {
struct BodyState;
}

// How AddForce and AddTorque treat their argument.
enum class ForceMode {
    Force = 0,           // newtons, spread over the next physics step
    Acceleration = 1,    // m/s², mass-independent, spread over the next step
    Impulse = 2,         // newton-seconds, applied at the next step
    VelocityChange = 3,  // m/s, applied at the next step, mass-independent
};

enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

// Bits of Rigidbody::constraints. Position bits freeze world axes; 126 freezes everything.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2;
constexpr int FreezePositionY = 4;
constexpr int FreezePositionZ = 8;
constexpr int FreezeRotationX = 16;
constexpr int FreezeRotationY = 32;
constexpr int FreezeRotationZ = 64;
constexpr int FreezePosition = 14;
constexpr int FreezeRotation = 112;
constexpr int FreezeAll = 126;
}  // namespace RigidbodyConstraints

// A simulated body. Its colliders are the colliders on its object and on descendants that have
// no nearer body. Dynamic bodies write their pose to the transform after every physics step;
// kinematic ones follow the transform. Field changes take effect at the next physics step.
class Rigidbody : public Component {
    CW_COMPONENT(Rigidbody, Component)
public:
    float mass = 1;
    float drag = 0;  // linear damping, 1/s
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    // Principal moments about the body's own axes, kg·m². Zero derives them from the colliders;
    // set it when colliders are added for contact alone and must not change how the body turns.
    Vec3 inertiaTensor{0.0f};

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world space
    void setAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    // Teleports the body (and its transform) at once.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    bool isSleeping() const;
    void WakeUp();
    // True while the body takes part in the simulation (its object active).
    bool simulated() const { return state_ != nullptr; }

    void OnActiveChanged(bool active) override;

private:
    friend class PhysicsWorld;
    physics_detail::BodyState* state_ = nullptr;
    // Set while the body is not simulated, or between steps.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 pendingForce_{0.0f};
    Vec3 pendingTorque_{0.0f};
    Vec3 pendingVelocityChange_{0.0f};
    Vec3 pendingAngularChange_{0.0f};
};

}  // namespace cw
