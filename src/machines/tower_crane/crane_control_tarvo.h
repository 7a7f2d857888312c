#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/routine.h"

namespace cw {
class AudioSource;
class Rope;
}  // namespace cw

// The tower crane: slews the jib, runs the trolley between its stops and pays the hoist rope
// in and out. Slewing and trolley travel have inertia; the rope follows the wanted extension
// every physics step.
class CraneControl_Tarvo : public cw::Behaviour {
    CW_COMPONENT(CraneControl_Tarvo, cw::Behaviour)
public:
    cw::Transform* craneRotationObject = nullptr;
    cw::Transform* trollyObject = nullptr;
    cw::Transform* trollyInStop = nullptr;
    cw::Transform* trollyOutStop = nullptr;
    float rotationVelocity = 0;
    float rotationAccel = 3;
    float maxRotationVelocity = 7;
    float rotationDampening = 0.985f;
    float trollyVelocity = 0;
    float trollyAccel = 3;
    float maxTrollyVelocity = 7;
    float trollyDampening = 0.985f;
    float trollyPosition = 0.5f;
    cw::Asset clipRope;
    cw::Asset clipCrane;
    cw::Asset clipTrolly;
    bool enable = true;
    int StateRope = 0;
    std::string ropecontroll;
    cw::Rope* Rope = nullptr;
    float RopeExtensionSpeed = 0;
    float RopeShortenSpeed = 0;
    float m_fRopeExtension = 0;
    cw::Transform* rope = nullptr;  // scene reference; nothing reads it
    cw::Transform* pos = nullptr;
    cw::Transform* projector = nullptr;
    bool done = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    enum Sound { Hoist, Slewing, Trolley };

    cw::Routine placeTrolley();
    void slew(float dt);
    void runTrolley(float dt);
    // Starts a sound unless it is still playing; sounds are never stopped, each plays out.
    void startSound(Sound which);

    cw::AudioSource* sounds_[3] = {nullptr, nullptr, nullptr};
};
