#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

// The road roller's trailing drum: every physics step the drum assembly (`roller`) turns a
// step's share of the way toward the guide (`other`), and the guide takes its heading from the
// wheel's world rotation, so the drum follows the chassis round bends with a lag.
class RoadRoller : public cw::Behaviour {
    CW_COMPONENT(RoadRoller, cw::Behaviour)
public:
    cw::Transform* wheel = nullptr;
    cw::Transform* roller = nullptr;
    cw::Transform* other = nullptr;
    cw::Quat vec{1, 0, 0, 0};  // the guide's rotation as last formed

    void FixedUpdate() override;
};
