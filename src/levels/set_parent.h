#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace cw {
class Rigidbody;
}

// A place a carried load must not touch (a power line, an office roof): when something tagged
// "NonCollidable" enters, the load is taken off whatever carries it, held still for a moment,
// dropped, and the level is lost a second later.
class SetParent : public cw::Behaviour {
    CW_COMPONENT(SetParent, cw::Behaviour)
public:
    cw::GameObject* child = nullptr;
    cw::GameObject* Parent = nullptr;
    // The load's body, looked up at start.
    cw::Rigidbody* rb = nullptr;

    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kFallSeconds = 1.0f;

    void Start() override;
    void OnTriggerEnter(cw::Collider& other) override;

private:
    cw::Routine MakeGameOver();
};
