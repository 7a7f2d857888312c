#pragma once

#include <memory>

#include "platform/ads/ad_types.h"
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

private:
    void OnInitialized(const cw::ads::InitializationStatus& status);
    // Has the listener on this object load, and says so.
    void Initialized();
    // The SDK's completion checks it first: this component may be gone by then.
    std::shared_ptr<MediationInitialization*> alive_ =
        std::make_shared<MediationInitialization*>(this);
};
