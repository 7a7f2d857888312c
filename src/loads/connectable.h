#pragma once

#include <string>

#include "platform/core/component.h"

// A joint connector: a load bearing `connectedTag` that touches it is hooked on through the
// load's own character joint; a release request frees that load on the next frame.
class Connectable : public cw::Behaviour {
    CW_COMPONENT(Connectable, cw::Behaviour)
public:
    // The connector initialised last; the slot delivery zones address it.
    static Connectable* Instance;

    std::string connectedTag;
    cw::GameObject* currentConnected = nullptr;
    bool isConnect = false;
    bool isButtonPressed = false;

    ~Connectable() override;
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const cw::Collision& collision) override;

    // Requests release of the hooked load; carried out on the next frame update.
    void Detach();
};
