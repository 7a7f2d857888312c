#include "ads/quor_device_settings.h"

#include "ads/ad_constants.h"
#include "platform/services/device.h"

CW_REFLECT(QuorDeviceSettings, "QuorDeviceSettings") {
    r.op("LowDeviceCheck", &QuorDeviceSettings::LowDeviceCheck);
}

void QuorDeviceSettings::Awake() { LowDeviceCheck(); }

void QuorDeviceSettings::LowDeviceCheck() {
    if (cw::Device::OperatingSystem().find(kLowEndSystem) != std::string::npos ||
        cw::Device::SystemMemoryMB() < kMinMemoryMB)
        AdConstants::limitAds = true;
}
