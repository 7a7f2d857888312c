#pragma once

#include "platform/core/component.h"

// Switches the video ad formats off for the run on a low-end device.
class QuorDeviceSettings : public cw::Behaviour {
    CW_COMPONENT(QuorDeviceSettings, cw::Behaviour)
public:
    static constexpr const char* kLowEndSystem = "Android OS 8.1";
    static constexpr int kMinMemoryMB = 1024;

    void Awake() override;

    // Sets AdConstants.limitAds on a low-end device; never clears it.
    void LowDeviceCheck();
};
