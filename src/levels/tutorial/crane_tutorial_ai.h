#pragma once

#include "platform/core/component.h"

// Sets the crane hints to where the tutorial's crane phase begins: only "slew right" shown.
class CraneTutorialAI : public cw::Behaviour {
    CW_COMPONENT(CraneTutorialAI, cw::Behaviour)
public:
    cw::GameObject* BodyLeft_tut = nullptr;
    cw::GameObject* BodyRight_tut = nullptr;
    cw::GameObject* PulyForward_tut = nullptr;
    cw::GameObject* PulyBackward_tut = nullptr;
    cw::GameObject* RopeDown_tut = nullptr;
    cw::GameObject* RopeUp_tut = nullptr;

    void Start() override;
};
