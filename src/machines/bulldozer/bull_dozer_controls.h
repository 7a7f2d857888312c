#pragma once

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/math.h"

namespace cw {
class AudioSource;
}

// Lifts and tilts the bulldozer blade, one step a physics step, from "BulldozerArm" and
// "BulldozerHand". The lift runs reversed: +1 lowers the arm's angle toward `minArm`.
class BullDozerControls : public cw::Behaviour {
    CW_COMPONENT(BullDozerControls, cw::Behaviour)
public:
    cw::Transform* arm = nullptr;   // blade lift arm, turned about local X
    cw::Transform* hand = nullptr;  // blade tilt joint, turned about local X
    float minArm = 0;
    float maxArm = 0;
    float minHand = 0;
    float maxHand = 0;
    int StateArm = 0;
    int StateHand = 0;
    cw::Vec3 value{0.0f};                // degrees a physics step, both joints
    float angle = 0;                     // last signed joint angle read
    cw::Asset bodyClip;                  // carried; nothing plays it
    cw::AudioSource* audBody = nullptr;  // carried; nothing plays it

    void FixedUpdate() override;
};
