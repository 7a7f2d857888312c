#include "ads/admob_ad_listener.h"

AdmobAdListener* AdmobAdListener::instance = nullptr;

AdmobAdListener::AdmobAdListener() { instance = this; }

AdmobAdListener::~AdmobAdListener() {
    // Never leave callers a listener that has gone.
    if (instance == this) instance = nullptr;
}

CW_REFLECT(AdmobAdListener, "AdmobAdListener") {
    r.field("isAdmobRewardedAdLoaded", &AdmobAdListener::isAdmobRewardedAdLoaded)
        .field("loadRewardedAd", &AdmobAdListener::loadRewardedAd);
    r.op("ShowBannerAd", &AdmobAdListener::ShowBannerAd)
        .op("ShowStaticAd", &AdmobAdListener::ShowStaticAd)
        .op("ShowVideoAd", &AdmobAdListener::ShowVideoAd)
        .op("ShowRewardedAd", &AdmobAdListener::ShowRewardedAd)
        .op("RequestIntertialVideoAd", &AdmobAdListener::RequestIntertialVideoAd);
}
