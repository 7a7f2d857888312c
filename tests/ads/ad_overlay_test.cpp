#include "ads/ad_overlay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ads/listener_fixture.h"
#include "platform/ads/blocking_fetch.h"
#include "platform/services/open_url.h"
#include "platform/ui/rect_transform.h"

using namespace cw;

namespace {

// The overlay as the first scene holds it, under the ad object.
const char* kOverlay = R"({"name": "Overlay", "components": [
    {"type": "Canvas", "sortingOrder": 30000, "referenceResolution": [800, 450]},
    {"type": "AdOverlay", "banner": "Ads/Overlay/Banner", "nativeBanner": "Ads/Overlay/Native",
     "fullScreen": "Ads/Overlay/Full", "creative": "Ads/Overlay/Full/Creative",
     "closeButton": "Ads/Overlay/Full/Close", "countdown": "Ads/Overlay/Full/Countdown",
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
    std::atomic<bool> stop{false};
    // The tracking log's count of `what` once the hits sent so far have landed; no frames run
    // meanwhile, so the film stands still.
    const auto hits = [&](const std::string& what, int expected) {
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
    };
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
