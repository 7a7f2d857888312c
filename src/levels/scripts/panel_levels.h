#pragma once

#include "platform/core/component.h"

// Start-up scripts of the levels that only need one control panel (and camera) set up.

class Level2 : public cw::Behaviour {
    CW_COMPONENT(Level2, cw::Behaviour)
public:
    cw::GameObject* TruckControls = nullptr;
    void Start() override;
};

class Level3 : public cw::Behaviour {
    CW_COMPONENT(Level3, cw::Behaviour)
public:
    cw::GameObject* vehicleCamera = nullptr;
    cw::GameObject* CraneControlz = nullptr;
    void Start() override;
};

class Level4 : public cw::Behaviour {
    CW_COMPONENT(Level4, cw::Behaviour)
public:
    cw::GameObject* LoaderControls = nullptr;
    void Start() override;
};

class Level5 : public cw::Behaviour {
    CW_COMPONENT(Level5, cw::Behaviour)
public:
    cw::GameObject* vehicleCamera = nullptr;
    cw::GameObject* craneCamera = nullptr;
    cw::GameObject* CraneControlz = nullptr;
    void Start() override;
};

class Level6 : public cw::Behaviour {
    CW_COMPONENT(Level6, cw::Behaviour)
public:
    cw::GameObject* MixtureControlz = nullptr;
    void Start() override;
};

class Level8 : public cw::Behaviour {
    CW_COMPONENT(Level8, cw::Behaviour)
public:
    cw::GameObject* TrainControls = nullptr;
    void Start() override;
};
