#include "ads/ad_analysis.h"

#include "platform/services/analytics.h"
#include "platform/services/device.h"

void AdAnalysis(const std::string& adType) {
    cw::Analytics::Shared().CustomEvent("Ads_Analysis", {{cw::Device::Version(), adType}});
}
