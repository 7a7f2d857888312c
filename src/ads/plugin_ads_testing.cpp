#include "ads/plugin_ads_testing.h"

#include <sstream>

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "ads/plugin_references_script.h"
#include "platform/core/time.h"

CW_REFLECT(PluginAdsTesting, "PluginAdsTesting") {
    r.field("timer", &PluginAdsTesting::timer);
    r.op("onGameOver", &PluginAdsTesting::onGameOver)
        .op("onPlay", &PluginAdsTesting::onPlay)
        .op("onBecomeActive", &PluginAdsTesting::onBecomeActive)
        .op("onMainMenu", &PluginAdsTesting::onMainMenu)
        .op("onHalfSummary", &PluginAdsTesting::onHalfSummary)
        .op("onRewardedAd", &PluginAdsTesting::onRewardedAd)
        .op("NetCheck", &PluginAdsTesting::NetCheck)
        .op("showBanner", &PluginAdsTesting::showBanner)
        .op("hideBanner", &PluginAdsTesting::hideBanner)
        .op("showNativeBanner", &PluginAdsTesting::showNativeBanner)
        .op("hideNativeBanner", &PluginAdsTesting::hideNativeBanner)
        .op("rateMenu", &PluginAdsTesting::rateMenu)
        .op("time1", &PluginAdsTesting::time1)
        .op("time0", &PluginAdsTesting::time0);
}

namespace {
void Place(AdConstants::States state) {
    if (AdController::instance) AdController::instance->ShowFullScreenAd(state);
}
}  // namespace

void PluginAdsTesting::OnEnable() {
    if (PluginReferencesScript::Instance) PluginReferencesScript::Instance->threshholdTime = true;
}

void PluginAdsTesting::Update() {
    if (!timer) return;
    std::ostringstream text;
    text << "time: " << cw::Time::timeScale();
    timer->text = text.str();
}

void PluginAdsTesting::onGameOver() { Place(AdConstants::States::OnGameOver); }
void PluginAdsTesting::onPlay() { Place(AdConstants::States::OnPlaying); }
void PluginAdsTesting::onBecomeActive() { Place(AdConstants::States::OnBecomeActive); }
void PluginAdsTesting::onMainMenu() { Place(AdConstants::States::OnMainMenu); }
void PluginAdsTesting::onHalfSummary() { Place(AdConstants::States::OnHalfSummaryMenu); }
void PluginAdsTesting::onRewardedAd() { Place(AdConstants::States::OnRewarded); }
void PluginAdsTesting::NetCheck() { Place(AdConstants::States::InternetCheck); }

void PluginAdsTesting::showBanner() {
    if (AdController::instance) AdController::instance->ShowBannerAd();
}
void PluginAdsTesting::hideBanner() {
    if (AdController::instance) AdController::instance->HideBannerAd();
}
void PluginAdsTesting::showNativeBanner() {
    if (AdController::instance) AdController::instance->showNativeBannerAd();
}
void PluginAdsTesting::hideNativeBanner() {
    if (AdController::instance) AdController::instance->hideNativeBannerAd();
}
void PluginAdsTesting::rateMenu() {
    if (AdController::instance) AdController::instance->PromptRateMenu(false);
}

void PluginAdsTesting::time1() { cw::Time::setTimeScale(1); }
void PluginAdsTesting::time0() { cw::Time::setTimeScale(0); }
