#pragma once

#include "platform/core/component.h"

// Keeps a machine's control panel on screen exactly while the machine is: shown when the
// machine's object becomes active, hidden when it goes. A level that swaps one machine for
// another (the paving run's mixer for the roller) so shows the controls of the one being driven.
class MachinePanel : public cw::Behaviour {
    CW_COMPONENT(MachinePanel, cw::Behaviour)
public:
    cw::GameObject* panel = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};
