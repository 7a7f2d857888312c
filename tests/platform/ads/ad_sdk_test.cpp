#include "platform/ads/ad_sdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/banner_view.h"
#include "platform/ads/blocking_fetch.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/vast_document.h"
#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/open_url.h"
#include "platform/settings/settings.h"
#include "support/dev_server.h"

namespace cw::ads {
namespace {

using ::testing::HasSubstr;

// Notifications as they arrive on the SDK's worker, with the thread each came on.
class Notes {
public:
    void Add(const std::string& note) {
        {
            std::lock_guard lock(mutex_);
            notes_.push_back(note);
            offMain_ = offMain_ && std::this_thread::get_id() != main_;
        }
        changed_.notify_all();
    }
    // Waits (at most 15 s) for `count` notes.
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(15), [&] { return notes_.size() >= count; });
        return notes_;
    }
    bool allOffMainThread() {
        std::lock_guard lock(mutex_);
        return offMain_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> notes_;
    std::thread::id main_ = std::this_thread::get_id();
    bool offMain_ = true;
};

class AdSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_.Get<Settings>().Set(AdSdk::kServerSetting, server_.Url(""));
        sdk_ = &context_.Get<AdSdk>();
        sdk_->Initialize([this](const InitializationStatus& s) {
            notes_.Add(s.at(0).first + "=" +
                       std::to_string(static_cast<int>(s.at(0).second.state)));
        });
        ASSERT_THAT(notes_.WaitFor(1), ::testing::ElementsAre("VastAdServer=1"));
    }

    template <class Ad>
    std::unique_ptr<Ad> Watched(const std::string& unit) {
        auto ad = std::make_unique<Ad>(*sdk_, unit);
        ad->OnAdLoaded = [this] { notes_.Add("loaded"); };
        ad->OnAdFailedToLoad = [this](const AdError& e) { notes_.Add("failed: " + e.ToString()); };
        ad->OnAdOpening = [this] { notes_.Add("opened"); };
        ad->OnAdClosed = [this] { notes_.Add("closed"); };
        return ad;
    }

    std::string Tracking() {
        std::atomic<bool> stop{false};
        return BlockingFetch(server_.Url("/tracking"), 5, 1 << 20, stop).body;
    }

    Notes notes_;  // outlives the context, whose SDK worker writes to it until it is joined
    DevServerProcess server_;
    Context context_;
    Context::Scope in_{context_};
    AdSdk* sdk_ = nullptr;
};

TEST(AdSdkStart, WithoutAnAdServerTheAdapterIsNotReady) {
    Notes notes;  // first: the SDK's worker may still be writing to it until the context goes
    Context context;
    Context::Scope in(context);
    context.Get<AdSdk>().Initialize([&](const InitializationStatus& s) {
        notes.Add(s.at(0).first + "=" + std::to_string(static_cast<int>(s.at(0).second.state)));
    });
    EXPECT_THAT(notes.WaitFor(1), ::testing::ElementsAre("VastAdServer=0"));
    EXPECT_TRUE(notes.allOffMainThread());
}

// A creative's click-through goes through the same address check as every other page the game
// opens: a script or local file opens nothing, says why in one line and is not counted.
TEST(AdClick, OpensOnlyWebAndStoreAddressesFromTheCreative) {
    struct Case {
        const char* clickThrough;
        bool opens;
    };
    for (const Case& c :
         {Case{"javascript:alert(document.cookie)", false}, Case{"JavaScript:void(0)", false},
          Case{"file:///etc/passwd", false}, Case{"https://advertiser.test/landing", true},
          Case{"market://details?id=com.advertiser", true}}) {
        SCOPED_TRACE(c.clickThrough);
        const VastReadResult read = ReadVast(
            "<VAST version=\"4.0\"><Ad><InLine><Creatives><Creative><Linear><VideoClicks>"
            "<ClickThrough><![CDATA[" +
            std::string(c.clickThrough) +
            "]]></ClickThrough></VideoClicks><MediaFiles><MediaFile type=\"image/png\">"
            "http://ads.test/banner.png</MediaFile></MediaFiles></Linear></Creative></Creatives>"
            "</InLine></Ad></VAST>");
        ASSERT_TRUE(read.ok) << read.error;
        ResolvedAd ad;
        ad.clickThrough = read.document.clickThrough;

        Context context;
        Context::Scope in(context);
        LogCapture log(context);
        std::vector<std::string> opened;
        SetUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        EXPECT_EQ(context.Get<AdSdk>().Click(ad), c.opens);
        if (c.opens) {
            EXPECT_THAT(opened, ::testing::ElementsAre(c.clickThrough));
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_THAT(log.lines()[0], ::testing::StartsWith("Refused to open address"));
        }
    }
}

struct LoadCase {
    const char* name;
    const char* unit;
    const char* outcome;  // "loaded" or a part of the failure message
};

class AdLoad : public AdSdkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdLoad, EndsInOneLoadedOrOneFailedNotification) {
    auto ad = Watched<InterstitialAd>(GetParam().unit);
    ad->LoadAd(AdRequest{});
    const auto notes = notes_.WaitFor(2);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_THAT(notes[1], HasSubstr(GetParam().outcome));
    EXPECT_EQ(ad->IsLoaded(), std::string(GetParam().outcome) == "loaded");
    EXPECT_TRUE(notes_.allOffMainThread());
}

INSTANTIATE_TEST_SUITE_P(
    Units, AdLoad,
    ::testing::Values(LoadCase{"TestUnit", "test/interstitial", "loaded"},
                      LoadCase{"FiveWrappers", "wrap/5/test/interstitial", "loaded"},
                      LoadCase{"LastWrapperThenInLine", "last-wrapper/test/interstitial", "loaded"},
                      LoadCase{"SixWrappers", "wrap/6/test/interstitial", "more than 5 wrappers"},
                      LoadCase{"WrapperLoop", "loop", "wrapper loop"},
                      LoadCase{"NoFill", "nofill", "failed: no fill"},
                      LoadCase{"BadXml", "bad-xml", "malformed VAST"},
                      LoadCase{"NoMediaFile", "no-media", "no MediaFile"},
                      LoadCase{"UnknownMediaType", "bad-media-type", "no MediaFile"},
                      LoadCase{"FileAddress", "file-media", "no MediaFile"},
                      LoadCase{"NotAnImage", "bad-image", "not a PNG or JPEG"},
                      LoadCase{"Video", "fill/video", "loaded"},
                      LoadCase{"NotAVideo", "bad-video", "not a playable video"},
                      LoadCase{"UnknownUnit", "no-such-unit", "HTTP status 404"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    const char* unit;
    int code;  // the VAST error code each Error address is told
    int hits;  // how many Error addresses the chain names
};

class AdErrors : public AdSdkTest, public ::testing::WithParamInterface<ErrorCase> {};

// Every refusal tells each document of the chain that named an Error address, with the code,
// the time and a cache-buster filled in.
TEST_P(AdErrors, TellEveryErrorAddressOfTheChainTheVastCode) {
    const ErrorCase& c = GetParam();
    auto ad = Watched<InterstitialAd>(c.unit);
    ad->LoadAd(AdRequest{});
    notes_.WaitFor(2);
    const std::regex line("asset=[^&]*&cb=[0-9]{8}&code=" + std::to_string(c.code) +
                          "&event=error&t=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}"
                          "\\.[0-9]{3}Z&unit=.+");
    std::vector<std::string> errors;
    for (int tries = 0; tries < 40; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        errors.clear();
        std::istringstream hits(Tracking());
        for (std::string hit; std::getline(hits, hit);)
            if (hit.find("event=error") != std::string::npos) errors.push_back(hit);
        if (static_cast<int>(errors.size()) >= c.hits && (c.hits > 0 || tries >= 6)) break;
    }
    EXPECT_EQ(static_cast<int>(errors.size()), c.hits) << ::testing::PrintToString(errors);
    for (const std::string& hit : errors) EXPECT_TRUE(std::regex_match(hit, line)) << hit;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, AdErrors,
    ::testing::Values(
        ErrorCase{"Filled", "test/interstitial", 0, 0},
        ErrorCase{"BadXml", "bad-xml", 100, 0},  // no address can be read
        ErrorCase{"BadXmlAfterAWrapper", "wrap/1/bad-xml", 100, 1},
        ErrorCase{"VersionNotSupported", "bad-version", 102, 1},
        ErrorCase{"NonLinearOnly", "non-linear", 201, 1}, ErrorCase{"WrapperLoop", "loop", 300, 1},
        ErrorCase{"WrappedUnitMissing", "wrap/1/no-such-unit", 301, 1},
        ErrorCase{"SixWrappers", "wrap/6/test/interstitial", 302, 6},
        ErrorCase{"NoFill", "nofill", 303, 1},
        ErrorCase{"NoFillAfterTwoWrappers", "wrap/2/nofill", 303, 3},
        ErrorCase{"MediaFileMissing", "missing-media", 401, 1},
        ErrorCase{"NoMediaFile", "no-media", 403, 1},
        ErrorCase{"UnknownMediaType", "bad-media-type", 403, 1},
        ErrorCase{"NotAnImage", "bad-image", 405, 1}, ErrorCase{"NotAVideo", "bad-video", 405, 1},
        ErrorCase{"ConditionalAd", "conditional", 408, 1},
        ErrorCase{"WrapperAfterTheLastAllowed", "last-wrapper/wrap/1/test/interstitial", 303, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    const char* unit;
    std::vector<std::string> played;  // the units of the ads one show plays, in order
    std::vector<std::string> told;    // "<unit> <code>" for each Error address told, sorted
};

class AdAnswers : public AdSdkTest, public ::testing::WithParamInterface<AnswerCase> {};

// The unit an ad's own (last) impression address names.
std::string UnitOf(const ResolvedAd& ad) {
    if (ad.impressions.empty()) return "";
    const std::string& uri = ad.impressions.back();
    const auto at = uri.find("unit=") + 5;
    return uri.substr(at, uri.find('&', at) - at);
}

// Pods, buffets and the wrapper attributes that choose between them: which ads one show plays,
// and which failed ones are told why.
TEST_P(AdAnswers, PlayTheirPodOrTheirFirstWorkingAdAndTellEachFailure) {
    const AnswerCase& c = GetParam();
    auto ad = Watched<InterstitialAd>(c.unit);
    ad->LoadAd(AdRequest{});
    const auto notes = notes_.WaitFor(2);
    ASSERT_EQ(notes.size(), 2u);
    std::vector<std::string> played;
    if (ad->IsLoaded()) {
        ad->Show();
        do played.push_back(UnitOf(ad->creative()));
        while (ad->NextInPod());
        ad->Close();
    }
    EXPECT_EQ(played, c.played) << notes[1];
    const std::regex error("asset=[^&]*&cb=[0-9]+&code=([0-9]+)&event=error&t=[^&]+&unit=(.+)");
    std::vector<std::string> told;
    for (int tries = 0; tries < 40; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        told.clear();
        std::istringstream hits(Tracking());
        std::smatch m;
        for (std::string hit; std::getline(hits, hit);)
            if (std::regex_match(hit, m, error)) told.push_back(m[2].str() + " " + m[1].str());
        if (told.size() >= c.told.size() && (!c.told.empty() || tries >= 6)) break;
    }
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, AdAnswers,
    ::testing::Values(
        AnswerCase{"PodOfThreeInSequenceOrder", "pod", {"pod/1", "pod/2", "pod/3"}, {}},
        AnswerCase{"PodAdFailedStoodInForByTheBuffet",
                   "pod-fallback",
                   {"pod-fallback/1", "pod-fallback/standin", "pod-fallback/3"},
                   {"pod-fallback/2 401"}},
        AnswerCase{"BuffetFallsBackPastItsFailedAd", "buffet", {"buffet/2"}, {"buffet/1 401"}},
        AnswerCase{"WrapperAllowingMultipleAdsGetsThePod",
                   "multi-wrapper/yes/pod",
                   {"pod/1", "pod/2", "pod/3"},
                   {}},
        AnswerCase{"WrapperAllowingOneAdFindsNoStandAloneOne",
                   "multi-wrapper/no/pod",
                   {},
                   {"multi-wrapper/no/pod 303"}},
        AnswerCase{"WrapperWithoutTheAttributeAllowsOneAd", "wrap/1/pod", {}, {"wrap/1/pod 303"}},
        AnswerCase{"WrapperAllowingOneAdGetsTheStandAloneOne",
                   "multi-wrapper/no/pod-fallback",
                   {"pod-fallback/standin"},
                   {}},
        AnswerCase{"WrapperAllowingOneAdGetsOnlyTheFirst",
                   "multi-wrapper/no/buffet",
                   {},
                   {"buffet/1 401", "multi-wrapper/no/buffet 401"}},
        AnswerCase{"WrapperAllowingMultipleAdsGetsTheBuffetsFallback",
                   "multi-wrapper/yes/buffet",
                   {"buffet/2"},
                   {"buffet/1 401", "multi-wrapper/yes/buffet 401"}},
        AnswerCase{"EmptyWrapperFallsBackWhenItSaysSo",
                   "fallback-wrapper/yes/nofill",
                   {"fallback-wrapper/yes/nofill/standin"},
                   {"fallback-wrapper/yes/nofill 303", "nofill 303"}},
        AnswerCase{"EmptyWrapperEndsTheAdWhenItSaysNot",
                   "fallback-wrapper/no/nofill",
                   {},
                   {"fallback-wrapper/no/nofill 303", "nofill 303"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ServerCase {
    const char* name;
    const char* base;  // the ad server's address on the development server
    AdLimits limits;
    const char* outcome;  // "loaded" or a part of the failure message
};

class AdServerAnswers : public ::testing::TestWithParam<ServerCase> {};

// A slow server is waited for; one that never answers ends the load after the time-out, and
// an answer past its byte limit ends it too.
TEST_P(AdServerAnswers, EndInOneNotificationWithinTheLimits) {
    Notes notes;  // first: the SDK's worker may still be writing to it until the context goes
    DevServerProcess server;
    Context context;
    Context::Scope in(context);
    context.Get<Settings>().Set(AdSdk::kServerSetting, server.Url(GetParam().base));
    AdSdk& sdk = context.Get<AdSdk>();
    sdk.setLimits(GetParam().limits);
    sdk.Initialize([&](const InitializationStatus&) { notes.Add("started"); });
    InterstitialAd ad(sdk, AdSdk::kTestInterstitialUnit);
    ad.OnAdLoaded = [&] { notes.Add("loaded"); };
    ad.OnAdFailedToLoad = [&](const AdError& e) { notes.Add("failed: " + e.ToString()); };
    ad.LoadAd(AdRequest{});
    const auto got = notes.WaitFor(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_THAT(got[1], HasSubstr(GetParam().outcome));
}

// {time-out s, document bytes, creative bytes, wrappers}
constexpr AdLimits kShortWait{1, 256 << 10, 8 << 20, 5};
INSTANTIATE_TEST_SUITE_P(
    Faults, AdServerAnswers,
    ::testing::Values(ServerCase{"Slow", "/slow/300", kShortWait, "loaded"},
                      ServerCase{"NeverAnswers", "/hang", kShortWait, "failed: ad request failed"},
                      ServerCase{"LargeDocument",
                                 "",
                                 {5, 100, 8 << 20, 5},
                                 "ad request failed: answer larger than 100 bytes"},
                      ServerCase{"LargeCreative",
                                 "",
                                 {5, 256 << 10, 100, 5},
                                 "creative request failed: answer larger than 100 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSdkTest, AnInterstitialShowsOnceReportsOpenAndCloseAndIsTracked) {
    auto ad = Watched<InterstitialAd>(AdSdk::kTestInterstitialUnit);
    ad->LoadAd(AdRequest{});
    notes_.WaitFor(2);
    ASSERT_TRUE(ad->IsLoaded());
    EXPECT_EQ(ad->creative().width, 320);
    ad->Show();
    EXPECT_TRUE(ad->IsShowing());
    EXPECT_FALSE(ad->IsLoaded());  // a shown ad needs a new load
    ad->Show();                    // not loaded: nothing
    ad->Close();
    ad->Close();  // already closed: nothing
    EXPECT_THAT(notes_.WaitFor(4),
                ::testing::ElementsAre("VastAdServer=1", "loaded", "opened", "closed"));
    // The tracking hits go out on the worker after the notifications queued before them.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string hits = Tracking();
    EXPECT_THAT(hits, HasSubstr("event=impression"));
    EXPECT_THAT(hits, HasSubstr("event=closeLinear&unit=test/interstitial"));
    // Tracking addresses have their macros filled too: the asset is the creative's address.
    EXPECT_THAT(hits, HasSubstr("asset=" + server_.Url("/creatives/interstitial.png") +
                                "&event=impression"));
}

TEST_F(AdSdkTest, ARewardedAdEarnsOnceAndClosesInTheOrderTheUserActs) {
    auto ad = Watched<RewardedAd>(AdSdk::kTestRewardedUnit);
    ad->OnUserEarnedReward = [this](const Reward&) { notes_.Add("rewarded"); };
    ad->LoadAd(AdRequest{});
    notes_.WaitFor(2);
    ad->Show();
    ad->EarnReward();
    ad->EarnReward();
    ad->Close();
    ad->EarnReward();  // closed: too late
    EXPECT_THAT(notes_.WaitFor(5),
                ::testing::ElementsAre("VastAdServer=1", "loaded", "opened", "rewarded", "closed"));
}

TEST_F(AdSdkTest, ADestroyedAdHearsNothingMore) {
    auto ad = Watched<InterstitialAd>(AdSdk::kTestInterstitialUnit);
    ad->LoadAd(AdRequest{});
    ad->Destroy();
    auto other = Watched<InterstitialAd>("nofill");
    other->LoadAd(AdRequest{});  // queued after the first, so its note marks the first's end
    EXPECT_THAT(notes_.WaitFor(2), ::testing::ElementsAre("VastAdServer=1", "failed: no fill"));
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdSdkTest, ABannerComesOnScreenWhenLoadedAndIsThenOnlyShownAndHidden) {
    BannerView banner(*sdk_, AdSdk::kTestBannerUnit, AdSize::Banner(), AdPosition::Top);
    banner.OnAdLoaded = [this] { notes_.Add("loaded"); };
    EXPECT_FALSE(banner.IsVisible());
    banner.LoadAd(AdRequest{});
    notes_.WaitFor(2);
    EXPECT_TRUE(banner.IsVisible());
    EXPECT_EQ(banner.creative().height, 50);
    banner.Hide();
    EXPECT_FALSE(banner.IsVisible());
    banner.Show();
    banner.SetPosition(AdPosition::TopRight);
    EXPECT_TRUE(banner.IsVisible());
    EXPECT_EQ(banner.position(), AdPosition::TopRight);
    banner.Destroy();
    EXPECT_FALSE(banner.IsVisible());
}

}  // namespace
}  // namespace cw::ads
