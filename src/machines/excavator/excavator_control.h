#pragma once

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/math.h"

namespace cw {
class AudioSource;
}

// The full-size excavator: the house slews, the boom, stick and bucket tilt about their local
// Z axes, each within its limits, one step per physics step. A boom command that the boom
// cannot follow any further moves the stick instead.
class ExcavatorControl : public cw::Behaviour {
    CW_COMPONENT(ExcavatorControl, cw::Behaviour)
public:
    cw::Transform* body = nullptr;
    cw::Transform* lBow = nullptr;
    cw::Transform* arm = nullptr;
    cw::Transform* hand = nullptr;
    float minBody = 0, maxBody = 0;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;
    int StateBody = 0, StateLBow = 0, StateArm = 0, StateHand = 0;
    cw::Vec3 value{0.0f};      // boom and stick step; the bucket steps twice as far
    cw::Vec3 bodyvalue{0.0f};  // house step
    float angle = 0;           // the last signed joint angle read
    cw::Transform* projector = nullptr;
    cw::Transform* pos = nullptr;
    // Scene references of a bucket pick-up that nothing starts: the bucket takes loads through
    // a joint connector instead.
    cw::Asset bodyClip;
    cw::AudioSource* audBody = nullptr;
    cw::GameObject* handObj = nullptr;
    cw::GameObject* pickObject = nullptr;
    cw::Transform* objPosition = nullptr;
    cw::Transform* pickParent = nullptr;

    void FixedUpdate() override;
};
