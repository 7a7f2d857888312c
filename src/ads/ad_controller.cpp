#include "ads/ad_controller.h"

#include "ads/ad_analysis.h"
#include "ads/admob_ad_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/core/world_end_hooks.h"

AdController* AdController::instance = nullptr;
SubscriberList AdController::loadNextScene;
SubscriberList AdController::gaveRewardMethod;
SubscriberList AdController::noRewardedVideoMethod;
SubscriberList AdController::cancelRewardedAdMethod;
// Subscribers are components of the ending world.
static const bool kResetWithWorld = cw::AddWorldEndHook([](cw::World&) {
    AdController::loadNextScene.Clear();
    AdController::gaveRewardMethod.Clear();
    AdController::noRewardedVideoMethod.Clear();
    AdController::cancelRewardedAdMethod.Clear();
});

CW_REFLECT(AdController, "AdController") {
    r.field("staticAdCount", &AdController::staticAdCount);
    r.op("ChangeState", &AdController::ChangeState)
        .op("ShowBannerAd", &AdController::ShowBannerAd)
        .op("HideBannerAd", &AdController::HideBannerAd)
        .op("GaveReward", &AdController::GaveReward)
        .op("CancelRewardedAd", &AdController::CancelRewardedAd)
        .op("NoRewardedAdAvailable", &AdController::NoRewardedAdAvailable)
        .op("LoadScene", &AdController::LoadScene)
        .op("ShowAdaptiveBannerAd", &AdController::ShowAdaptiveBannerAd)
        .op("HideAdaptiveBannerAd", &AdController::HideAdaptiveBannerAd)
        .op("showNativeBannerAd", &AdController::showNativeBannerAd)
        .op("hideNativeBannerAd", &AdController::hideNativeBannerAd)
        .op("ShowMoreGames", &AdController::ShowMoreGames);
}

namespace {
AdmobAdListener* listener() { return AdmobAdListener::instance; }
}  // namespace

AdController::~AdController() {
    if (instance == this) instance = nullptr;
}

void AdController::Awake() {
    instance = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
    StartCoroutine(StartUp());
}

cw::Routine AdController::StartUp() {
    co_await cw::wait_realtime(kHandOverDelay);
    LoadScene();
    co_await cw::wait_realtime(kLingerAfterHandOver);
}

void AdController::ShowFullScreenAd(AdConstants::States currentState) {
    AdConstants::currentState = currentState;
    ChangeState();
}

void AdController::ChangeState() {
    AdmobAdListener* l = listener();
    if (!l) return;
    using S = AdConstants::States;
    switch (AdConstants::currentState) {
        case S::OnGameOver:
        case S::OnHalfSummaryMenu: l->ShowVideoAd(); break;
        case S::OnPause:
            // Alternates static and video, starting with static; counts even when nothing shows.
            if (staticAdCount % 2 != 0) l->ShowStaticAd();
            else l->ShowVideoAd();
            ++staticAdCount;
            break;
        case S::OnMainMenu: l->ShowStaticAd(); break;
        case S::OnRewarded: l->ShowRewardedAd(); break;
        case S::OnPlaying:
        case S::OnBecomeActive:
        case S::OnMoreGames:
        case S::Default:
        case S::InternetCheck: break;
    }
}

void AdController::ShowBannerAd() {
    if (AdmobAdListener* l = listener()) l->ShowBannerAd();
}

void AdController::HideBannerAd() {
    if (AdmobAdListener* l = listener(); l && l->bannerView) l->bannerView->Hide();
}

void AdController::GaveReward() {
    if (gaveRewardMethod.HasSubscribers()) gaveRewardMethod.Invoke();
    AdConstants::sawRewardedAd = false;
}

void AdController::CancelRewardedAd() {
    if (cancelRewardedAdMethod.HasSubscribers()) cancelRewardedAdMethod.Invoke();
}

void AdController::NoRewardedAdAvailable() {
    if (!noRewardedVideoMethod.HasSubscribers()) return;
    noRewardedVideoMethod.Invoke();
    AdAnalysis("NO_REWARD");
}

bool AdController::isRewardedVideoAvailable() {
    AdmobAdListener* l = listener();
    const bool available = l && l->loadRewardedAd && l->isAdmobRewardedAdLoaded;
    cw::Log::Write(available ? "rewarded Available" : "rewarded not available");
    return available;
}

void AdController::LoadScene() {
    if (loadNextScene.HasSubscribers()) {
        loadNextScene.Invoke();
        return;
    }
    cw::Log::Write(
        "You might haven't written code for scene loading in PluginCallBackManager like I did in "
        "SceneLoadingScript.");
    cw::Log::Write("-> Add SceneLoadingScript Logic in PluginCallBackManager");
}
