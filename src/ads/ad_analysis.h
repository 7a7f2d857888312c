#pragma once

#include <string>

// The ad analytics report: the "Ads_Analysis" event whose one parameter, named after the
// application's version, holds the ad type ("ADMOB_BANNER", "NO_REWARD", ...).
void AdAnalysis(const std::string& adType);
