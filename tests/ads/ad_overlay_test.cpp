#include "ads/ad_overlay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ads/listener_fixture.h"
#include "platform/ads/blocking_fetch.h"
#include "platform/services/app_presence.h"
#include "platform/services/open_url.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/rect_transform.h"

using namespace cw;

namespace {

// The overlay as the first scene holds it, under the ad object.
const char* kOverlay = R"({"name": "Overlay", "components": [
    {"type": "Canvas", "sortingOrder": 30000, "referenceResolution": [800, 450]},
    {"type": "AdOverlay", "banner": "Ads/Overlay/Banner", "nativeBanner": "Ads/Overlay/Native",
     "fullScreen": "Ads/Overlay/Full", "creative": "Ads/Overlay/Full/Creative",
     "closeButton": "Ads/Overlay/Full/Close", "countdown": "Ads/Overlay/Full/Countdown",
     "skipButton": "Ads/Overlay/Full/Skip",
     "staticCloseAfter": 3, "videoSeconds": 5}],
  "children": [
    {"name": "Banner", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
                                      {"type": "Button"}]},
    {"name": "Native", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
    {"name": "Full", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image"}],
      "children": [
        {"name": "Creative", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
                                            {"type": "Button"}]},
        {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                         {"type": "Button"}]},
        {"name": "Skip", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                        {"type": "Button"}]},
        {"name": "Countdown", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";

struct AdOverlayTest : Listener {
    void SetUp() override { children = kOverlay; }
    GameObject* part(const std::string& name) { return f.find("Ads/Overlay/" + name); }
    bool shown(const std::string& name) {
        GameObject* o = part(name);
        return o && o->activeInHierarchy();
    }
    std::string countdown() { return part("Full/Countdown")->GetComponent<Text>()->text; }
    Button& close() { return *part("Full/Close")->GetComponent<Button>(); }
    // Frames of game time with the world's clock stopped, as behind a real interstitial.
    void stepStopped(double seconds) {
        f.world.clock().timeScale = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
    }
    // How often the tracking log holds `what` once `expected` have landed (at most 1 s).
    int hits(const std::string& what, int expected) {
        std::atomic<bool> stop{false};
        int count = 0;
        for (int tries = 0; tries < 20; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::string log =
                ads::BlockingFetch(server.Url("/tracking"), 5, 1 << 20, stop).body;
            count = 0;
            for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
                ++count;
            if (count == expected) break;
        }
        return count;
    }
    AppPresence& presence() { return f.world.context().Get<AppPresence>(); }
};

}  // namespace

TEST_F(AdOverlayTest, TheBannerIsDrawnAtItsSizeAndPlaceWhileItIsOnScreen) {
    launch();
    ASSERT_TRUE(until([&] { return loaded(ads->bannerView) && loaded(ads->nativeBannerView); }));
    frames(0.1);
    ASSERT_TRUE(shown("Banner"));
    EXPECT_FALSE(shown("Native"));  // hidden as soon as it loads
    const auto* rect = part("Banner")->GetComponent<RectTransform>();
    EXPECT_EQ(rect->sizeDelta, Vec2(320, 50));
    EXPECT_EQ(rect->anchorMin, Vec2(0.5f, 1.0f));
    EXPECT_EQ(rect->pivot, Vec2(0.5f, 1.0f));
    EXPECT_FALSE(part("Banner")->GetComponent<RawImage>()->runtimeImage().empty());

    struct Step {
        std::function<void()> act;
        bool visible;
        Vec2 anchor;
    };
    const Step steps[] = {
        {[&] { ads->setPosition(true); }, true, {1.0f, 1.0f}},
        {[&] { ads->HideBannerAd(); }, false, {1.0f, 1.0f}},
        {[&] { ads->ShowBannerAd(); }, true, {1.0f, 1.0f}},
        {[&] { ads->setPosition(false); }, true, {0.5f, 1.0f}},
        {[&] { ads->ShowNativeBannerAd(); }, true, {0.5f, 1.0f}},
    };
    for (const Step& s : steps) {
        s.act();
        frame();
        EXPECT_EQ(shown("Banner"), s.visible);
        if (s.visible) {
            EXPECT_EQ(rect->anchorMin, s.anchor);
        }
    }
    ASSERT_TRUE(shown("Native"));
    const auto* native = part("Native")->GetComponent<RectTransform>();
    EXPECT_EQ(native->sizeDelta, Vec2(300, 250));
    EXPECT_EQ(native->anchorMin, Vec2(0.0f, 0.0f));
}

TEST_F(AdOverlayTest, AStaticInterstitialClosesOnlyAfterItsCountdownAndTheNextLoads) {
    launch();
    ASSERT_TRUE(until([&] { return loaded(ads->interstitialStatic); }));
    EXPECT_FALSE(shown("Full"));
    const auto first = ads->interstitialStatic;
    ads->ShowStaticAd();
    frame();
    ASSERT_TRUE(shown("Full"));
    EXPECT_EQ(countdown(), "Close in 3");
    EXPECT_FALSE(close().interactable);
    close().Click();  // pressed too early: nothing happens
    stepStopped(1.5);
    EXPECT_TRUE(first->IsShowing());
    EXPECT_EQ(countdown(), "Close in 2");
    stepStopped(1.6);
    EXPECT_TRUE(close().interactable);
    EXPECT_EQ(countdown(), "");
    close().Click();
    frame();
    EXPECT_FALSE(shown("Full"));
    EXPECT_FALSE(first->IsShowing());
    ASSERT_TRUE(
        until([&] { return ads->interstitialStatic != first && loaded(ads->interstitialStatic); }));
}

TEST_F(AdOverlayTest, PressingAnAdOpensTheAdvertisersPageAndCountsTheClick) {
    std::vector<std::string> opened;
    SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    launch();
    ASSERT_TRUE(until([&] { return loaded(ads->bannerView) && loaded(ads->interstitialStatic); }));
    frames(0.1);
    part("Banner")->GetComponent<Button>()->Click();
    ads->ShowStaticAd();
    frame();
    part("Full/Creative")->GetComponent<Button>()->Click();
    EXPECT_EQ(opened, std::vector<std::string>(2, server.Url("/landing")));
    std::atomic<bool> stop{false};
    ASSERT_TRUE(until([&] {
        const std::string hits = ads::BlockingFetch(server.Url("/tracking"), 5, 1 << 20, stop).body;
        return hits.find("event=click&unit=fill/banner") != std::string::npos &&
               hits.find("event=click&unit=fill/static") != std::string::npos;
    }));
}

struct RewardedCase {
    const char* name;
    double watchSeconds;
    bool earned;
};

void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

class RewardedOverlay : public AdOverlayTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOverlay, WatchedToTheEndEarnsTheRewardAndClosedEarlyDoesNot) {
    const RewardedCase& c = GetParam();
    launch();
    ASSERT_TRUE(until([&] { return loaded(ads->rewardBasedVideo); }));
    ads->ShowRewardedAd();
    frame();
    ASSERT_TRUE(shown("Full"));
    EXPECT_TRUE(close().interactable);  // may be given up at any time
    EXPECT_EQ(countdown(), "Reward in 5");
    // The creative is a film: its frames take turns in the picture.
    const RawImage& picture = *part("Full/Creative")->GetComponent<RawImage>();
    const render::ImageRGBA opening = picture.runtimePixels();
    EXPECT_EQ(opening.width, 320);
    stepStopped(c.watchSeconds);
    EXPECT_NE(picture.runtimePixels().pixels, opening.pixels);
    EXPECT_EQ(countdown(), c.earned ? "Reward earned" : "Reward in 2");
    close().Click();
    ASSERT_TRUE(until([&] { return !manager->outcomes.empty(); }));
    frames(0.2);
    EXPECT_EQ(manager->outcomes, std::vector<bool>{c.earned});
    EXPECT_FALSE(shown("Full"));
}

INSTANTIATE_TEST_SUITE_P(Watch, RewardedOverlay,
                         ::testing::Values(RewardedCase{"ToTheEnd", 5.2, true},
                                           RewardedCase{"ClosedEarly", 3.2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdOverlayTest, AVideoFiresEachProgressMarkOnceAtItsOffset) {
    launch();
    ASSERT_TRUE(until([&] { return loaded(ads->interstitialVideo); }));
    ads->ShowVideoAd();
    frame();
    ASSERT_TRUE(shown("Full"));
    // hits() runs no frames while it waits for the log, so the film stands still meanwhile.
    const std::string atTwo = "at=2s&event=progress&unit=fill/video";
    const std::string atEighty = "at=80pct&event=progress&unit=fill/video";
    // The marks are at 2 s and at 80% of the 5 s film, that is 4 s.
    stepStopped(1.9);
    EXPECT_EQ(hits(atTwo, 0), 0);
    stepStopped(0.2);
    EXPECT_EQ(hits(atTwo, 1), 1);
    EXPECT_EQ(hits(atEighty, 0), 0);
    stepStopped(2.0);
    EXPECT_EQ(hits(atEighty, 1), 1);
    stepStopped(1.5);  // to the end: neither comes again
    EXPECT_EQ(hits(atTwo, 2), 1);
    EXPECT_EQ(hits(atEighty, 2), 1);
}

enum class Format { Video, Rewarded };

struct EventCase {
    const char* name;
    const char* unit;
    Format format;
    bool canTell;  // a window on screen says where the player is
    // What happens from the first frame of the ad on; the sound setting before it is `muted`.
    bool muted;
    std::function<void(AdOverlayTest&)> play;
    std::map<std::string, int> hits;  // event -> times told for `unit`
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class AdEvents : public AdOverlayTest, public ::testing::WithParamInterface<EventCase> {};

// Each tracking event a full-screen ad can reach, by what the player and the app do.
TEST_P(AdEvents, AreToldOnceWhenTheirMomentComes) {
    const EventCase& c = GetParam();
    Launch l;
    l.videoUnit = l.rewardedUnit = c.unit;
    launch(l);
    presence().SetCanTell(c.canTell);
    PlayerSettings::Current().Set(Setting::MasterVolume, c.muted ? 0 : 80);
    if (c.format == Format::Video) {
        ASSERT_TRUE(until([&] { return loaded(ads->interstitialVideo); }));
        ads->ShowVideoAd();
    } else {
        ASSERT_TRUE(until([&] { return loaded(ads->rewardBasedVideo); }));
        ads->ShowRewardedAd();
    }
    frame();
    ASSERT_TRUE(shown("Full"));
    c.play(*this);
    // The hits due first, so that one told by mistake has landed by the time it is looked for.
    for (const bool due : {true, false}) {
        for (const auto& [event, times] : c.hits) {
            if ((times > 0) != due) continue;
            EXPECT_EQ(hits("event=" + event + "&unit=" + c.unit, times), times) << event;
        }
    }
}

const std::map<std::string, int> kNone = {
    {"pause", 0},       {"resume", 0},          {"mute", 0},        {"unmute", 0},
    {"skip", 0},        {"complete", 0},        {"closeLinear", 0}, {"Viewable", 0},
    {"NotViewable", 0}, {"ViewUndetermined", 0}};

std::map<std::string, int> With(std::map<std::string, int> changes) {
    std::map<std::string, int> all = kNone;
    for (const auto& [event, times] : changes) all[event] = times;
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AdEvents,
    ::testing::Values(
        EventCase{"WatchedToTheEnd", "fill/video", Format::Video, true, false,
                  [](AdOverlayTest& t) { t.stepStopped(5.3); },
                  With({{"impression", 1},
                        {"start", 1},
                        {"firstQuartile", 1},
                        {"midpoint", 1},
                        {"thirdQuartile", 1},
                        {"complete", 1},
                        {"Viewable", 1}})},
        EventCase{"ClosedBeforeTwoSeconds", "fill/rewarded", Format::Rewarded, true, false,
                  [](AdOverlayTest& t) {
                      t.stepStopped(1.0);
                      t.close().Click();
                      t.stepStopped(0.5);  // closed: nothing more is told
                  },
                  With({{"NotViewable", 1}, {"skip", 1}, {"closeLinear", 1}})},
        EventCase{"NoWindowToTell", "fill/video", Format::Video, false, false,
                  [](AdOverlayTest& t) { t.stepStopped(5.3); },
                  With({{"ViewUndetermined", 1}, {"complete", 1}})},
        EventCase{
            "AppOutOfFocus", "fill/video", Format::Video, true, false,
            [](AdOverlayTest& t) {
                t.stepStopped(1.0);
                t.presence().SetFocused(false);
                t.stepStopped(3.0);
                // Away, the ad stood still: no quarter more, the countdown where it was.
                EXPECT_EQ(t.countdown(), "Close in 4");
                t.presence().SetFocused(true);
                t.stepStopped(4.3);
            },
            With({{"pause", 1}, {"resume", 1}, {"midpoint", 1}, {"complete", 1}, {"Viewable", 1}})},
        EventCase{"StartedWithTheSoundOff", "fill/video", Format::Video, true, true,
                  [](AdOverlayTest& t) { t.stepStopped(0.5); }, With({{"mute", 1}})},
        EventCase{"SoundTurnedOffAndOnWhilePlaying", "fill/video", Format::Video, true, false,
                  [](AdOverlayTest& t) {
                      t.stepStopped(0.5);
                      PlayerSettings::Current().Set(Setting::MasterVolume, 0);
                      t.stepStopped(0.5);
                      PlayerSettings::Current().Set(Setting::MasterVolume, 40);
                      t.stepStopped(0.5);
                  },
                  With({{"mute", 1}, {"unmute", 1}})},
        EventCase{"SkippedAfterItsOffset", "skippable", Format::Video, true, false,
                  [](AdOverlayTest& t) {
                      t.stepStopped(1.5);
                      EXPECT_FALSE(t.shown("Full/Skip"));                    // the offset is 2 s
                      t.part("Full/Skip")->GetComponent<Button>()->Click();  // hidden: nothing
                      t.stepStopped(1.0);
                      ASSERT_TRUE(t.shown("Full/Skip"));
                      t.part("Full/Skip")->GetComponent<Button>()->Click();
                      t.frame();
                      EXPECT_FALSE(t.shown("Full"));
                      EXPECT_FALSE(t.ads->interstitialVideo &&
                                   t.ads->interstitialVideo->IsShowing());
                  },
                  With({{"skip", 1}, {"Viewable", 1}})}),
    [](const auto& info) { return std::string(info.param.name); });

// A pod of three pictures plays one after another in one show, each told as its own ad, and
// the countdown is the whole pod's.
TEST_F(AdOverlayTest, APodPlaysItsAdsInTurnWithOneCountdown) {
    Launch l;
    l.staticUnit = "pod";
    launch(l);
    presence().SetCanTell(true);
    ASSERT_TRUE(until([&] { return loaded(ads->interstitialStatic); }));
    ads->ShowStaticAd();
    frame();
    EXPECT_EQ(countdown(), "Close in 9");
    EXPECT_EQ(hits("event=impression&unit=pod/1", 1), 1);
    EXPECT_EQ(hits("event=impression&unit=pod/2", 0), 0);
    stepStopped(3.2);
    EXPECT_TRUE(shown("Full"));
    EXPECT_FALSE(close().interactable);
    EXPECT_EQ(hits("event=impression&unit=pod/2", 1), 1);
    stepStopped(6.0);
    EXPECT_TRUE(close().interactable);
    EXPECT_EQ(countdown(), "");
    close().Click();
    frame();
    EXPECT_FALSE(shown("Full"));
    for (const char* unit : {"pod/1", "pod/2", "pod/3"}) {
        EXPECT_EQ(hits(std::string("event=impression&unit=") + unit, 1), 1) << unit;
        EXPECT_EQ(hits(std::string("event=Viewable&unit=") + unit, 1), 1) << unit;
    }
    EXPECT_EQ(hits("event=closeLinear&unit=pod/3", 1), 1);
    EXPECT_EQ(hits("event=closeLinear&unit=pod/1", 0), 0);
}
