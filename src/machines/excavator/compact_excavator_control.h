#pragma once

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/math.h"

namespace cw {
class AudioSource;
}

// The compact excavator: boom and stick tilt about their local X axes, the bucket about its
// local Z axis, with the same boom-to-stick hand-over as the full-size machine. The house does
// not slew through this controller: the slew command is read and kept, nothing more.
class CompactExcavatorControl : public cw::Behaviour {
    CW_COMPONENT(CompactExcavatorControl, cw::Behaviour)
public:
    cw::Transform* lBow = nullptr;
    cw::Transform* arm = nullptr;
    cw::Transform* hand = nullptr;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;
    int StateBody = 0, StateLBow = 0, StateArm = 0, StateHand = 0;
    cw::Vec3 value{0.0f};                // boom and stick step; the bucket steps twice as far
    cw::Vec3 bodyvalue{0.0f};            // carried: no joint reads it
    float angle = 0;                     // the last signed joint angle read
    cw::Transform* projector = nullptr;  // carried: not moved
    cw::Transform* pos = nullptr;
    cw::Asset bodyClip;
    cw::AudioSource* audBody = nullptr;
    cw::GameObject* handObj = nullptr;
    cw::GameObject* pickObject = nullptr;
    cw::Transform* objPosition = nullptr;
    cw::Transform* pickParent = nullptr;

    void FixedUpdate() override;

    // The bucket steps twice `value`. Its limits are tested on Z while boom and stick step on
    // X, so a step given on X alone is turned onto the bucket's Z: otherwise the bucket would
    // turn about X with a limit test that never changes, and no limit would ever hold.
    static cw::Vec3 BucketStep(const cw::Vec3& value);
};
