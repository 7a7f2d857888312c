#pragma once

#include <string>

#include "platform/core/component.h"

namespace cw {
class Rigidbody;
}

// Pulls this object's body toward a magnet head, harder the farther it is inside the range.
class Magnet : public cw::Behaviour {
    CW_COMPONENT(Magnet, cw::Behaviour)
public:
    cw::Transform* magnet = nullptr;
    float forceFactor = 10;
    float distance = 10;
    cw::Rigidbody* rb = nullptr;
    cw::Transform* trans = nullptr;
    std::string tag_hook = "Hook";

    void Start() override;
    void Update() override;
};
