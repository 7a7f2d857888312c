#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/math.h"

namespace cw {
class AudioSource;
}

// The cutter excavator: the house slews about local Y, boom and stick tilt about local Z, each
// within its limits, from the axes its three name fields choose. There is no hand-over: a boom
// at its limit does not pass the command on. The cutter head has no joint.
class ExcavatorCutterControl : public cw::Behaviour {
    CW_COMPONENT(ExcavatorCutterControl, cw::Behaviour)
public:
    cw::Transform* body = nullptr;
    cw::Transform* lBow = nullptr;
    cw::Transform* arm = nullptr;
    float minBody = 0, maxBody = 0;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;  // carried: no joint reads them
    int StateBody = 0, StateLBow = 0, StateArm = 0;
    cw::Vec3 value{0.0f};                // boom and stick step
    cw::Vec3 bodyvalue{0.0f};            // house step
    float angle = 0;                     // the last signed joint angle read
    cw::Transform* projector = nullptr;  // carried: not moved
    cw::Transform* pos = nullptr;
    std::string bodyRot = "ExcvatorBody";
    std::string arm1 = "ExcvatorArm";
    std::string arm2 = "ExcvatorForeArm";
    cw::Asset bodyClip;
    cw::AudioSource* audBody = nullptr;
    cw::GameObject* handObj = nullptr;
    cw::GameObject* pickObject = nullptr;
    cw::Transform* objPosition = nullptr;
    cw::Transform* pickParent = nullptr;

    void FixedUpdate() override;
};
