/*
 * Starts the ad object of a first scene against a local server process and gives tests the means
 * to wait for what follows. A test may set extraComponents and children, then calls launch, which
 * writes the settings, builds and loads the scene and adds a recording manager. After that, time
 * passes only through frame, until and frames. Results are read from the manager's outcomes and
 * from the analytics events.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_constants.h"
#include "ads/admob_ad_listener.h"
#include "ads/ads_manager.h"
#include "ads/internet_check.h"
#include "platform/ads/ad_sdk.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "platform/services/dispatcher.h"
#include "platform/services/http_client.h"
#include "platform/settings/settings.h"
#include "support/dev_server.h"
#include "support/scene_fixture.h"

// Hears the rewarded outcomes the listener reports.
class RecordingAdsManager : public AdsManager {
public:
    void admobRewardedAdCallBack(bool isSucces) override { outcomes.push_back(isSucces); }
    std::vector<bool> outcomes;
};

// The defaults describe an ordinary online start, so a test names only what differs. The unit
// strings are pasted into the scene JSON unescaped and must not hold quotes.
struct Launch {
    bool online = true;
    bool limitAds = false;
    bool loadRewardedAd = true;
    bool testMode = false;
    bool showBannerOnAwake = true;
    // The ad units the listener asks for.
    std::string staticUnit = "fill/static", videoUnit = "fill/video",
                rewardedUnit = "fill/rewarded";
};

// The first scene's ad object against the devserver: probe, SDK start, listener.
struct Listener : ::testing::Test {
    // Declared before the scene fixture, so it is destroyed after it and the server process object
    // outlives the world.
    DevServerProcess server;
    SceneFixture f;
    AdmobAdListener* ads = nullptr;
    RecordingAdsManager* manager = nullptr;

    // Extra components of the ad object and children of it, as scene JSON.
    std::string extraComponents, children;

    // extraComponents is pasted straight after the last component, so it must begin with its own
    // comma; children must not, since the comma before it is added here.
    void launch(const Launch& l = {}) {
        cw::Settings& settings = f.world.context().Get<cw::Settings>();
        // The addresses are set before the scene loads, so they are in place when its components
        // first run.
        settings.Set(InternetCheck::kProbeUrlSetting,
                     l.online ? server.Url("/probe") : DevServerProcess::RefusedUrl("/probe"));
        settings.Set(cw::ads::AdSdk::kServerSetting, server.Url(""));
        // This is a static and would keep its value from an earlier test, so each launch writes
        // it.
        AdConstants::limitAds = l.limitAds;
        f.addScene(
            "Startup",
            std::string(R"({"objects": [{"name": "Ads", "components": [
            {"type": "AdmobAdListener", "gp_admobBanner": "fill/banner",
             "gp_admobStatic": ")") +
                l.staticUnit + R"(", "gp_admobInterstitial": ")" + l.videoUnit +
                R"(", "gp_admobRewarded": ")" + l.rewardedUnit +
                R"(", "gb_admobNativeBanner": "fill/native", "loadRewardedAd": )" +
                (l.loadRewardedAd ? "true" : "false") + R"(, "showBannerOnAwake": )" +
                (l.showBannerOnAwake ? "true" : "false") + R"(},
            {"type": "MediationInitialization"},
            {"type": "InternetCheck"})" +
                extraComponents + "]" +
                (children.empty() ? "" : ", \"children\": [" + children + "]") +
                R"(}, {"name": "Analysis", "components": [{"type": "QuorAnalysisManager"}]}]})");
        f.load("Startup");
        // Made after the scene load, which would take it before its first frame marks it kept.
        manager = f.world.CreateObject("AdsManager")->AddComponent<RecordingAdsManager>();
        manager->testMode = l.testMode;
        ads = f.find("Ads")->GetComponent<AdmobAdListener>();
        until([&] { return analytics().size() >= 1; });  // the probe's report
    }

    // Network answers and queued work are handed out before the step, so the world sees them in
    // the same frame. The sleep gives the server process real time to answer.
    void frame() {
        f.world.context().Get<cw::HttpClient>().Pump();
        f.world.context().Get<cw::MainThreadDispatcher>().Drain();
        f.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Runs frames in real time until `done` holds; bounded, so a hang fails the test.
    bool until(const std::function<bool()>& done, double seconds = 15) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        // The condition is checked before the clock, so one that already holds runs no frame at
        // all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
        }
        return true;
    }
    // The condition never holds, so this runs frames for the whole time given.
    void frames(double seconds) {
        until([] { return false; }, seconds);
    }
    const std::vector<cw::Analytics::Event>& analytics() {
        return f.world.context().Get<cw::Analytics>().sent();
    }
    // Counts the ad events whose parameter, keyed by the app version, has this value. The name is
    // tested first because at() throws on an event without that key.
    int reports(const std::string& value) {
        int n = 0;
        for (const auto& e : analytics())
            if (e.name == "Ads_Analysis" && e.parameters.at(cw::Device::Version()) == value) ++n;
        return n;
    }
    // A null slot counts as not loaded, so tests can ask before any ad was requested.
    template <class Ad>
    static bool loaded(const std::shared_ptr<Ad>& ad) {
        return ad && ad->IsLoaded();
    }
};
