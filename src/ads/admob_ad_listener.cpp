#include "ads/admob_ad_listener.h"

#include "ads/ad_analysis.h"
#include "ads/ad_constants.h"
#include "ads/ads_manager.h"
#include "ads/internet_check.h"
#include "ads/mediation_initialization.h"
#include "platform/ads/ad_sdk.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/dispatcher.h"

using cw::ads::AdError;
using cw::ads::AdPosition;
using cw::ads::AdSize;

AdmobAdListener* AdmobAdListener::instance = nullptr;

CW_REFLECT(AdmobAdListener, "AdmobAdListener") {
    r.field("showBannerOnAwake", &AdmobAdListener::showBannerOnAwake)
        .field("admobAppId", &AdmobAdListener::admobAppId)
        .field("admobBanner", &AdmobAdListener::admobBanner)
        .field("admobStatic", &AdmobAdListener::admobStatic)
        .field("admobInterstitial", &AdmobAdListener::admobInterstitial)
        .field("admobRewarded", &AdmobAdListener::admobRewarded)
        .field("admobNativeBanner", &AdmobAdListener::admobNativeBanner)
        .field("gp_admobAppId", &AdmobAdListener::gp_admobAppId)
        .field("gp_admobBanner", &AdmobAdListener::gp_admobBanner)
        .field("gp_admobStatic", &AdmobAdListener::gp_admobStatic)
        .field("gp_admobInterstitial", &AdmobAdListener::gp_admobInterstitial)
        .field("gp_admobRewarded", &AdmobAdListener::gp_admobRewarded)
        .field("gb_admobNativeBanner", &AdmobAdListener::gb_admobNativeBanner)
        .field("ios_admobAppId", &AdmobAdListener::ios_admobAppId)
        .field("ios_admobBanner", &AdmobAdListener::ios_admobBanner)
        .field("ios_admobStatic", &AdmobAdListener::ios_admobStatic)
        .field("ios_admobInterstitial", &AdmobAdListener::ios_admobInterstitial)
        .field("ios_admobRewarded", &AdmobAdListener::ios_admobRewarded)
        .field("ios_admobNativeBanner", &AdmobAdListener::ios_admobNativeBanner)
        .field("bannerPosition", &AdmobAdListener::bannerPosition)
        .field("isSmartBanner", &AdmobAdListener::isSmartBanner)
        .field("isAdmobRewardedAdLoaded", &AdmobAdListener::isAdmobRewardedAdLoaded)
        .field("loadRewardedAd", &AdmobAdListener::loadRewardedAd)
        .field("staticAdOpened", &AdmobAdListener::staticAdOpened)
        .field("videoAdOpened", &AdmobAdListener::videoAdOpened);
    r.op("ShowBannerAd", &AdmobAdListener::ShowBannerAd)
        .op("HideBannerAd", &AdmobAdListener::HideBannerAd)
        .op("ShowNativeBannerAd", &AdmobAdListener::ShowNativeBannerAd)
        .op("HideNativeBannerAd", &AdmobAdListener::HideNativeBannerAd)
        .op("ShowStaticAd", &AdmobAdListener::ShowStaticAd)
        .op("ShowVideoAd", &AdmobAdListener::ShowVideoAd)
        .op("ShowRewardedAd", &AdmobAdListener::ShowRewardedAd)
        .op("RequestIntertialVideoAd", &AdmobAdListener::RequestIntertialVideoAd)
        .op("loadAds", &AdmobAdListener::loadAds);
}

namespace {
template <class Ad>
bool loaded(const std::shared_ptr<Ad>& ad) {
    return ad && ad->IsLoaded();
}
}  // namespace

AdmobAdListener::AdmobAdListener() { instance = this; }

AdmobAdListener::~AdmobAdListener() {
    // No notification may arrive for ads whose listener has gone.
    for (auto* ad : {interstitialStatic.get(), interstitialVideo.get()})
        if (ad) ad->Destroy();
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    for (auto* view : {bannerView.get(), nativeBannerView.get()})
        if (view) view->Destroy();
    if (instance == this) instance = nullptr;
}

void AdmobAdListener::Awake() {
    instance = this;
    // The dispatcher first: services go newest first, so the SDK's worker stops before the
    // dispatcher it hands notifications to.
    dispatcher_ = &gameObject()->world().context().Get<cw::MainThreadDispatcher>();
    admobAppId = gp_admobAppId;
    admobBanner = gp_admobBanner;
    admobStatic = gp_admobStatic;
    admobInterstitial = gp_admobInterstitial;
    admobRewarded = gp_admobRewarded;
    admobNativeBanner = gb_admobNativeBanner;
}

cw::ads::AdSdk& AdmobAdListener::sdk() {
    if (!dispatcher_)
        dispatcher_ = &gameObject()->world().context().Get<cw::MainThreadDispatcher>();
    if (!sdk_) sdk_ = &gameObject()->world().context().Get<cw::ads::AdSdk>();
    return *sdk_;
}

bool AdmobAdListener::online() const {
    return InternetCheck::Instance && InternetCheck::Instance->isInternetAvailable;
}

void AdmobAdListener::Dispatch(std::function<cw::Routine(AdmobAdListener&)> routine) {
    sdk();  // makes sure the dispatcher is known
    std::weak_ptr<AdmobAdListener*> alive = alive_;
    dispatcher_->Enqueue([alive, routine = std::move(routine)] {
        if (auto self = alive.lock()) (*self)->StartCoroutine(routine(**self));
    });
}

std::function<void()> AdmobAdListener::OnMain(std::function<void(AdmobAdListener&)> handler) {
    sdk();
    std::weak_ptr<AdmobAdListener*> alive = alive_;
    cw::MainThreadDispatcher* dispatcher = dispatcher_;
    return [dispatcher, alive, handler = std::move(handler)] {
        dispatcher->Enqueue([alive, handler] {
            if (auto self = alive.lock()) handler(**self);
        });
    };
}

void AdmobAdListener::loadAds() {
    if (AdsManager::instance && AdsManager::instance->testMode) {
        admobBanner = cw::ads::AdSdk::kTestBannerUnit;
        admobStatic = cw::ads::AdSdk::kTestInterstitialUnit;
        admobInterstitial = cw::ads::AdSdk::kTestInterstitialUnit;
        admobRewarded = cw::ads::AdSdk::kTestRewardedUnit;
    }
    Dispatch([](AdmobAdListener& l) { return l.LoadAdsNow(); });
}

cw::Routine AdmobAdListener::LoadAdsNow() {
    if (online()) {
        RequestBannerAd();
        StartCoroutine(RequestStaticAd());
        if (!AdConstants::limitAds) {
            StartCoroutine(RequestVideoAd());
            if (loadRewardedAd) StartCoroutine(RequestAdmobRewardedAd());
        }
        RequestNativeBannerAd();
        HideNativeBannerAd();
    }
    co_await cw::next_frame();
}

void AdmobAdListener::ShowBannerAd() {
    if (bannerView) {
        bannerView->Show();
        AdAnalysis("ADMOB_BANNER");
    } else if (online()) {
        RequestBannerAd();
    }
}

void AdmobAdListener::HideBannerAd() {
    if (bannerView) bannerView->Hide();
}

void AdmobAdListener::RequestBannerAd() {
    if (bannerView) return;
    if (isSmartBanner) adSize = AdSize::SmartBanner();
    bannerView = std::make_shared<cw::ads::BannerView>(sdk(), admobBanner, adSize, bannerPosition);
    bannerView->OnAdLoaded = OnMain([](AdmobAdListener& l) { l.Banner_OnAdLoaded(); });
    bannerView->LoadAd(cw::ads::AdRequest{});
}

void AdmobAdListener::setPosition(bool isGamePlay) {
    if (bannerView) bannerView->SetPosition(isGamePlay ? AdPosition::TopRight : AdPosition::Top);
}

void AdmobAdListener::ShowNativeBannerAd() {
    if (nativeBannerView) {
        nativeBannerView->Show();
        AdAnalysis("ADMOB_BANNER");
    } else if (online()) {
        RequestNativeBannerAd();
    }
}

void AdmobAdListener::HideNativeBannerAd() {
    if (nativeBannerView) nativeBannerView->Hide();
}

void AdmobAdListener::RequestNativeBannerAd() {
    if (nativeBannerView) return;
    nativeBannerView = std::make_shared<cw::ads::BannerView>(
        sdk(), admobNativeBanner, AdSize::MediumRectangle(), AdPosition::BottomLeft);
    nativeBannerView->OnAdLoaded = OnMain([](AdmobAdListener& l) { l.NativeBanner_OnAdLoaded(); });
    nativeBannerView->LoadAd(cw::ads::AdRequest{});
}

void AdmobAdListener::ShowStaticAd() {
    if (loaded(interstitialStatic)) {
        interstitialStatic->Show();
        staticAdOpened = true;
        AdAnalysis("ADMOB_STATIC");
    } else if (online()) {
        Dispatch([](AdmobAdListener& l) { return l.RequestStaticAd(); });
    }
}

void AdmobAdListener::ShowVideoAd() {
    if (AdConstants::limitAds) return;
    if (loaded(interstitialVideo)) {
        interstitialVideo->Show();
        videoAdOpened = true;
        AdAnalysis("ADMOB_VIDEO");
    } else if (online()) {
        Dispatch([](AdmobAdListener& l) { return l.RequestVideoAd(); });
    }
}

void AdmobAdListener::ShowRewardedAd() {
    if (loaded(rewardBasedVideo)) {
        rewardBasedVideo->Show();
        AdAnalysis("ADMOB_REWARDED");
    } else if (!AdConstants::limitAds && online()) {
        Dispatch([](AdmobAdListener& l) { return l.RequestAdmobRewardedAd(); });
    }
}

void AdmobAdListener::RequestIntertialVideoAd() {
    MediationInitialization* mediation = MediationInitialization::Instance;
    if (!mediation || !mediation->isMediationInitialized) {
        showBannerOnAwake = false;
        if (InternetCheck::Instance) InternetCheck::Instance->CheckInternetAvailablity();
        return;
    }
    if (!IsVideoAdAvailAble()) StartCoroutine(RequestVideoAd());
    if (!IsStaticAdAvailAble()) StartCoroutine(RequestStaticAd());
}

void AdmobAdListener::Replace(std::shared_ptr<cw::ads::InterstitialAd>& slot,
                              const std::string& unit) {
    if (slot) slot->Destroy();
    slot = std::make_shared<cw::ads::InterstitialAd>(sdk(), unit);
    std::weak_ptr<AdmobAdListener*> alive = alive_;
    cw::MainThreadDispatcher* dispatcher = dispatcher_;
    slot->OnAdFailedToLoad = [dispatcher, alive](const AdError& error) {
        dispatcher->Enqueue([alive, error] {
            if (auto self = alive.lock()) (*self)->Interstitial_OnAdFailedToLoad(error);
        });
    };
    slot->OnAdLoaded = OnMain([](AdmobAdListener& l) { l.Interstitial_OnAdLoaded(); });
    slot->OnAdClosed = OnMain([](AdmobAdListener& l) { l.Interstitial_OnAdClosed(); });
    slot->LoadAd(cw::ads::AdRequest{});
}

cw::Routine AdmobAdListener::RequestStaticAd() {
    Replace(interstitialStatic, admobStatic);
    co_await cw::next_frame();
}

cw::Routine AdmobAdListener::RequestVideoAd() {
    Replace(interstitialVideo, admobInterstitial);
    co_await cw::next_frame();
}

cw::Routine AdmobAdListener::RequestAdmobRewardedAd() {
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    rewardBasedVideo = std::make_shared<cw::ads::RewardedAd>(sdk(), admobRewarded);
    std::weak_ptr<AdmobAdListener*> alive = alive_;
    cw::MainThreadDispatcher* dispatcher = dispatcher_;
    rewardBasedVideo->OnAdLoaded =
        OnMain([](AdmobAdListener& l) { l.HandleRewardBasedVideoLoaded(); });
    rewardBasedVideo->OnAdFailedToLoad = [dispatcher, alive](const AdError& error) {
        dispatcher->Enqueue([alive, error] {
            if (auto self = alive.lock()) (*self)->HandleRewardBasedVideoFailedToLoad(error);
        });
    };
    rewardBasedVideo->OnAdOpening =
        OnMain([](AdmobAdListener& l) { l.HandleRewardBasedVideoOpened(); });
    rewardBasedVideo->OnUserEarnedReward = [dispatcher, alive](const cw::ads::Reward& reward) {
        dispatcher->Enqueue([alive, reward] {
            if (auto self = alive.lock()) (*self)->HandleRewardBasedVideoRewarded(reward);
        });
    };
    rewardBasedVideo->OnAdClosed =
        OnMain([](AdmobAdListener& l) { l.HandleRewardBasedVideoClosed(); });
    request = cw::ads::AdRequest{};
    rewardBasedVideo->LoadAd(request);
    co_await cw::next_frame();
}

bool AdmobAdListener::IsStaticAdAvailAble() const { return loaded(interstitialStatic); }

bool AdmobAdListener::IsVideoAdAvailAble() {
    return !AdConstants::limitAds && loaded(interstitialVideo);
}

bool AdmobAdListener::isRewardedReady() const { return loaded(rewardBasedVideo); }

void AdmobAdListener::Banner_OnAdLoaded() {
    if (!showBannerOnAwake) HideBannerAd();
}

void AdmobAdListener::NativeBanner_OnAdLoaded() {
    cw::Log::Write("Hide ad");
    HideNativeBannerAd();
}

void AdmobAdListener::Interstitial_OnAdFailedToLoad(const AdError& error) {
    cw::Log::Write("Response info: " + error.ToString());
}

void AdmobAdListener::Interstitial_OnAdClosed() {
    if (staticAdOpened) {
        staticAdOpened = false;
        if (online()) Dispatch([](AdmobAdListener& l) { return l.RequestStaticAd(); });
    }
    if (videoAdOpened) {
        videoAdOpened = false;
        if (!AdConstants::limitAds && online())
            Dispatch([](AdmobAdListener& l) { return l.RequestVideoAd(); });
    }
}

void AdmobAdListener::HandleRewardBasedVideoLoaded() { isAdmobRewardedAdLoaded = true; }

void AdmobAdListener::HandleRewardBasedVideoFailedToLoad(const AdError& error) {
    isAdmobRewardedAdLoaded = false;
    cw::Log::Write("Response info: " + error.ToString());
}

void AdmobAdListener::HandleRewardBasedVideoRewarded(const cw::ads::Reward&) {
    Dispatch([](AdmobAdListener& l) { return l.GaveReward(); });
}

void AdmobAdListener::HandleRewardBasedVideoClosed() {
    Dispatch([](AdmobAdListener& l) { return l.ClosedReward(); });
}

cw::Routine AdmobAdListener::GaveReward() {
    AdConstants::sawRewardedAd = true;
    AdConstants::sawCompleteRewardedAd = true;
    if (AdsManager::instance) AdsManager::instance->admobRewardedAdCallBack(true);
    co_await cw::next_frame();
}

cw::Routine AdmobAdListener::ClosedReward() {
    if (!AdConstants::sawCompleteRewardedAd && AdsManager::instance)
        AdsManager::instance->admobRewardedAdCallBack(false);
    AdConstants::sawCompleteRewardedAd = false;
    if (rewardBasedVideo && !AdConstants::limitAds && online())
        Dispatch([](AdmobAdListener& l) { return l.RequestAdmobRewardedAd(); });
    co_await cw::next_frame();
}
