#include "ads/plugin_callback_test.h"

#include <cstdio>

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "ads/plugin_references_script.h"
#include "game/tags.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

PluginCallBackTest* PluginCallBackTest::instance = nullptr;

CW_REFLECT(PluginCallBackTest, "PluginCallBackTest") {
    r.field("noVideoDialog", &PluginCallBackTest::noVideoDialog)
        .field("timer", &PluginCallBackTest::timer)
        .field("timeSpan", &PluginCallBackTest::timeSpan)
        .field("val", &PluginCallBackTest::val);
    r.op("GaveReward", &PluginCallBackTest::GaveReward)
        .op("CancelRewardedAd", &PluginCallBackTest::CancelRewardedAd)
        .op("NoRewardedVideo", &PluginCallBackTest::NoRewardedVideo);
}

PluginCallBackTest::PluginCallBackTest() { instance = this; }

PluginCallBackTest::~PluginCallBackTest() {
    // A world torn down without callbacks must not leave this behind in the static lists.
    AdController::gaveRewardMethod.Unsubscribe(this);
    AdController::noRewardedVideoMethod.Unsubscribe(this);
    AdController::cancelRewardedAdMethod.Unsubscribe(this);
    AdController::loadNextScene.Unsubscribe(this);
    if (instance == this) instance = nullptr;
}

void PluginCallBackTest::Awake() {
    instance = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
    AdController::gaveRewardMethod.Subscribe(this, [this] { GaveReward(); });
    AdController::noRewardedVideoMethod.Subscribe(this, [this] { NoRewardedVideo(); });
    AdController::cancelRewardedAdMethod.Subscribe(this, [this] { CancelRewardedAd(); });
    AdController::loadNextScene.Subscribe(this, [this] { LoadScene(); });
}

void PluginCallBackTest::OnDisable() {
    AdController::gaveRewardMethod.Unsubscribe(this);
    AdController::noRewardedVideoMethod.Unsubscribe(this);
    AdController::cancelRewardedAdMethod.Unsubscribe(this);
    AdController::loadNextScene.Unsubscribe(this);
}

void PluginCallBackTest::Update() {
    PluginReferencesScript* refs = PluginReferencesScript::Instance;
    if (!refs || refs->threshholdTime || !timer) return;
    timeSpan += static_cast<float>(cw::Time::deltaTime());
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(timeSpan));
    timer->text = text;
}

void PluginCallBackTest::GaveReward() {
    cw::Log::Write("-------------Gave Rewards--------------");
    val += 20;
    AdConstants::sawRewardedAd = false;
}

void PluginCallBackTest::CancelRewardedAd() { cw::Log::Write("Cancelled rewarded ad"); }

void PluginCallBackTest::NoRewardedVideo() {
    cw::Log::Write("No Rewards");
    cw::World& world = gameObject()->world();
    if (!world.FindWithTag(game_tags::NoAdsAlert) && !noVideoDialog.empty())
        world.Instantiate(noVideoDialog, cw::Vec3(0.0f), cw::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}
