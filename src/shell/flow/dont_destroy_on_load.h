#pragma once

#include "platform/core/component.h"

// Keeps the first object that carries it alive through scene changes. The flag is shared by
// every carrier, so a later one (a scene loaded again, or another object) is destroyed.
class DontDestroyOnLoad : public cw::Behaviour {
    CW_COMPONENT(DontDestroyOnLoad, cw::Behaviour)
public:
    static bool created;

    void Awake() override;
};
