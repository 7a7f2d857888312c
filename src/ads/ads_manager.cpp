#include "ads/ads_manager.h"

#include "ads/ad_constants.h"
#include "ads/admob_ad_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/core/world_end_hooks.h"

AdsManager* AdsManager::instance = nullptr;
bool AdsManager::isShowMenuAd = false;
bool AdsManager::isRevive = false;
static const bool kResetWithWorld = cw::AddWorldEndHook([](cw::World&) {
    AdsManager::isShowMenuAd = false;
    AdsManager::isRevive = false;
});

namespace {
AdmobAdListener* listener() { return AdmobAdListener::instance; }

template <class Ad>
bool loaded(const std::shared_ptr<Ad>& ad) {
    return ad && ad->IsLoaded();
}
}  // namespace

AdsManager::AdsManager() { instance = this; }

AdsManager::~AdsManager() {
    if (instance == this) instance = nullptr;
}

void AdsManager::Start() {
    cw::World& world = gameObject()->world();
    world.DontDestroyOnLoad(gameObject());
    // The menu makes a new manager on every visit; the older, kept ones are never used again,
    // so they go rather than piling up for the whole run.
    for (AdsManager* older : world.FindObjectsOfType<AdsManager>(true))
        if (older != this && instance == this) world.Destroy(older->gameObject());
}

void AdsManager::RequestBanner() {
    if (auto* l = listener()) l->ShowBannerAd();
}

void AdsManager::RemoveBanner() {
    if (auto* l = listener(); l && l->bannerView) l->bannerView->Hide();
}

bool AdsManager::isMenuAdReadyToShow() {
    auto* l = listener();
    return l && loaded(l->interstitialStatic);
}

bool AdsManager::IsInterstitialAvailable() { return isMenuAdReadyToShow(); }

bool AdsManager::isGamePlayAdReadyToShow() {
    auto* l = listener();
    if (!l) return false;
    return l->IsVideoAdAvailAble() || loaded(l->interstitialStatic);
}

void AdsManager::showChartBoostInterstial() {
    if (auto* l = listener()) l->ShowStaticAd();
}

void AdsManager::showStaticIntertial() {
    if (auto* l = listener()) l->ShowStaticAd();
}

void AdsManager::ShowPlacementAd() {
    auto* l = listener();
    if (!l) return;
    if (l->IsVideoAdAvailAble()) l->ShowVideoAd();
    else showStaticIntertial();
}

void AdsManager::RequestInterstitial() {
    if (auto* l = listener()) l->RequestIntertialVideoAd();
}

void AdsManager::ShowRewardedAdd() {
    if (auto* l = listener(); l && loaded(l->rewardBasedVideo)) l->ShowRewardedAd();
}

bool AdsManager::isAdReady() {
    auto* l = listener();
    return l && loaded(l->rewardBasedVideo);
}

// No reward is granted anywhere in the game; the outcome ends here.
void AdsManager::admobRewardedAdCallBack(bool /*isSucces*/) {}

void AdsManager::ResetBols() {
    isShowMenuAd = false;
    isRevive = false;
}

void AdsManager::NoRewardedAdAvailable() {}

void AdsManager::ShowPauseAd() {}

CW_REFLECT(AdsManager, "AdsManager") {
    r.field("testMode", &AdsManager::testMode);
    r.op("RequestBanner", &AdsManager::RequestBanner)
        .op("RemoveBanner", &AdsManager::RemoveBanner)
        .op("showChartBoostInterstial", &AdsManager::showChartBoostInterstial)
        .op("showStaticIntertial", &AdsManager::showStaticIntertial)
        .op("ShowPlacementAd", &AdsManager::ShowPlacementAd)
        .op("RequestInterstitial", &AdsManager::RequestInterstitial)
        .op("ShowRewardedAdd", &AdsManager::ShowRewardedAdd)
        .op("ResetBols", &AdsManager::ResetBols)
        .op("NoRewardedAdAvailable", &AdsManager::NoRewardedAdAvailable)
        .op("ShowPauseAd", &AdsManager::ShowPauseAd);
}
