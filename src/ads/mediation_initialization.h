#pragma once

#include "platform/core/component.h"

// Starts the advertising SDK once the device is first found online, then has the listener on
// the same object load.
class MediationInitialization : public cw::Behaviour {
    CW_COMPONENT(MediationInitialization, cw::Behaviour)
public:
    static MediationInitialization* Instance;

    bool shouldInitializeMediation = true;
    bool isMediationInitialized = false;

    MediationInitialization();
    ~MediationInitialization() override;
    void Awake() override;

    void InitializeAdmobMediation();
    // Called once when the device is found offline; there is nothing to do then.
    void initializeAdController() {}
};
