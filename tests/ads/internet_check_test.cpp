/*
 * Runs a real InternetCheck in a loaded scene against a local server process and checks what each
 * probe leaves behind: flags, log lines and an analytics event. The first probe comes from the
 * loaded component itself, so the URL must be in the settings before the scene loads. The tests
 * then pump HTTP and step frames until enough events have arrived, using the event count as the
 * sign that a probe has ended. The last tests load QuorDeviceSettings instead and check the static
 * ad limit flag.
 */
#include "ads/internet_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ads/ad_constants.h"
#include "ads/mediation_initialization.h"
#include "ads/quor_device_settings.h"
#include "platform/core/context.h"
#include "platform/core/time.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "platform/services/http_client.h"
#include "platform/settings/settings.h"
#include "support/dev_server.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

const char* kOffline = "------No Internet------";
const char* kOnline = "------Internet Available------";
const char* kSdkStart = "------Initializing Admob------";

struct Probe : ::testing::Test {
    // Declared before the fixture, so it is destroyed after it: the world is gone before the
    // server object is.
    DevServerProcess server;
    SceneFixture f;

    void SetUp() override { f.addScene("Empty", R"({"objects": []})"); }

    // Each probe reads this setting when it starts, so a change made between probes sends the next
    // one elsewhere.
    void setProbeUrl(const std::string& url) {
        f.world.context().Get<Settings>().Set(InternetCheck::kProbeUrlSetting, url);
    }
    // The probe object as the first scene holds it.
    InternetCheck* launch(const std::string& url, int timer = 6) {
        setProbeUrl(url);
        f.addScene("Startup", R"({"objects": [{"name": "Ads", "components": [
            {"type": "MediationInitialization"},
            {"type": "InternetCheck", "maxInternetCheckTimer": )" +
                                  std::to_string(timer) + "}]}]}");
        f.load("Startup");
        return f.find("Ads")->GetComponent<InternetCheck>();
    }
    const std::vector<Analytics::Event>& events() {
        return f.world.context().Get<Analytics>().sent();
    }
    // Runs frames in real time until `count` probes have reported; bounded so a hang fails.
    void untilReports(std::size_t count, double maxSeconds = 20) {
        // Real time, not game time: the default of 20 becomes 20000 ms on a clock that never runs
        // backwards.
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(maxSeconds * 1000));
        while (events().size() < count && std::chrono::steady_clock::now() < end) frame();
        ASSERT_GE(events().size(), count) << "the probe never ended";
    }
    // The 5 ms sleep gives the server process and the transfers real time to move on, since the
    // delays the tests ask for are in real milliseconds.
    void frame() {
        f.world.context().Get<HttpClient>().Pump();
        f.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The event's value is stored under the device version as its key. There must be at least one
    // event, and a missing key throws.
    std::string lastValue() { return events().back().parameters.at(Device::Version()); }
};

struct ProbeCase {
    const char* name;
    const char* path;  // empty: nothing listens
    // In seconds: 1 runs out long before an answer delayed by 4000 ms, while 6 leaves ample room
    // for an answer sent at once.
    int timer;
    bool online;
};

class ProbeOutcome : public Probe, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeOutcome, EndsOnceWithTheRightLogEventAndSdkStart) {
    const ProbeCase& c = GetParam();
    const std::string path = c.path;
    InternetCheck* probe =
        launch(path.empty() ? DevServerProcess::RefusedUrl("/probe") : server.Url(path), c.timer);
    EXPECT_EQ(InternetCheck::Instance, probe);
    untilReports(1);
    EXPECT_EQ(probe->isInternetAvailable, c.online);
    EXPECT_EQ(f.log.count(kOnline), c.online ? 1 : 0);
    EXPECT_EQ(f.log.count(kOffline), c.online ? 0 : 1);
    EXPECT_EQ(f.log.count(kSdkStart), c.online ? 1 : 0);
    // The two flags end as opposites: a success sets initializeMediation, a failure
    // initializeAdController.
    EXPECT_EQ(probe->initializeMediation, c.online);
    EXPECT_EQ(probe->initializeAdController, !c.online);
    // Fatal on a mismatch, because the lines below index the first event.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].name, "Ads_Analysis");
    EXPECT_EQ(events()[0].parameters.size(), 1u);
    EXPECT_EQ(lastValue(), c.online ? "Net_True" : "Net_False");
}

// Only a finished transfer with a 2xx status counts as online; what the page says is not read.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProbeOutcome,
    ::testing::Values(ProbeCase{"Online", "/probe", 6, true}, ProbeCase{"Refused", "", 6, false},
                      ProbeCase{"ServerError", "/probe?status=503", 6, false},
                      ProbeCase{"NotFound", "/no-such-page", 6, false},
                      ProbeCase{"CutOff", "/probe?truncate=1", 6, false},
                      ProbeCase{"TimedOut", "/probe?delay_ms=4000", 1, false},
                      ProbeCase{"AnyBodyWith200", "/probe?garbage=1", 6, true},
                      // A time-out below one second would mean none at all.
                      ProbeCase{"ZeroTimerStillTimesOut", "/probe?delay_ms=4000", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Probe, LaunchSetsTimeScaleToOne) {
    // Starts from zero so that the 1 checked below can't be a value left from before the launch.
    f.world.clock().timeScale = 0;
    launch(server.Url("/probe"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Probe, ASuccessAfterAFailureStartsTheSdkOnceAndEveryProbeReports) {
    InternetCheck* probe = launch(DevServerProcess::RefusedUrl("/probe"));
    untilReports(1);
    EXPECT_FALSE(probe->isInternetAvailable);

    // Changed only after the refused probe has reported, so the first result is surely a failure
    // and the next probe goes to the live server.
    setProbeUrl(server.Url("/probe"));
    probe->CheckInternetAvailablity();
    untilReports(2);
    EXPECT_TRUE(probe->isInternetAvailable);
    probe->CheckInternetAvailablity();
    untilReports(3);

    // Three probes ran: one refused, two answered. The online line therefore appears twice, but
    // the SDK start only once, with the first success.
    EXPECT_EQ(f.log.count(kSdkStart), 1);
    EXPECT_EQ(f.log.count(kOffline), 1);
    EXPECT_EQ(f.log.count(kOnline), 2);
    EXPECT_EQ(events()[0].parameters.at(Device::Version()), "Net_False");
    EXPECT_EQ(events()[2].parameters.at(Device::Version()), "Net_True");
}

TEST_F(Probe, TheFirstSuccessStopsProbesStillWaiting) {
    // Two probes overlap here: this one waits 1500 ms for its answer while the second is answered
    // at once. Only a probe already waiting is dropped; one started after a success still reports,
    // as the test above shows.
    InternetCheck* probe = launch(server.Url("/probe?delay_ms=1500"));
    setProbeUrl(server.Url("/probe"));
    probe->CheckInternetAvailablity();
    untilReports(1);
    // Outlast the slow answer: it must not report.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    while (std::chrono::steady_clock::now() < end) frame();
    // The 2500 ms of extra frames outlast the 1500 ms delay, so a late report would have raised
    // this count to 2.
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(f.log.count(kOnline), 1);
}

TEST_F(Probe, WithoutMediationTheProbeStillRecordsItsResult) {
    setProbeUrl(server.Url("/probe"));
    f.addScene("Bare",
               R"({"objects": [{"name": "Ads", "components": [{"type": "InternetCheck"}]}]})");
    f.load("Bare");
    untilReports(1);
    EXPECT_TRUE(InternetCheck::Instance->isInternetAvailable);
    // Success sets the flag even with no MediationInitialization in the scene; without that
    // component the SDK start line is absent.
    EXPECT_TRUE(InternetCheck::Instance->initializeMediation);
    EXPECT_EQ(f.log.count(kSdkStart), 0);
}

// The cases sit on both sides of each limit: 1023 MB is limited and 1024 MB is not, while Android
// 8.1.0 is limited even with 8192 MB and 8.0.0 with 4096 MB is not.
struct DeviceCase {
    const char* name;
    const char* os;
    int memoryMB;
    bool limited;
};

class LowEndDevice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(LowEndDevice, LimitsAdsOnOldSystemsOrLittleMemory) {
    const DeviceCase& c = GetParam();
    SceneFixture f;
    {
        // The override is made inside this world's context, and before the scene loads, so the
        // component meets the test's device when it starts.
        Context::Scope in(f.world.context());
        Device::Override({.operatingSystem = c.os, .systemMemoryMB = c.memoryMB});
    }
    f.addScene("S",
               R"({"objects": [{"name": "D", "components": [{"type": "QuorDeviceSettings"}]}]})");
    f.load("S");
    // The flag is static and the component never clears it, so a false case that follows a true
    // one in the same process relies on the flag being false again with a new fixture.
    EXPECT_EQ(AdConstants::limitAds, c.limited);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LowEndDevice,
    ::testing::Values(DeviceCase{"Oreo81WithPlentyOfMemory", "Android OS 8.1.0 / API-27", 8192,
                                 true},
                      DeviceCase{"Exactly1024MB", "Android OS 9 / API-28", 1024, false},
                      DeviceCase{"Below1024MB", "Android OS 9 / API-28", 1023, true},
                      DeviceCase{"Oreo80", "Android OS 8.0.0 / API-26", 4096, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LowEndDeviceCheck, NeverClearsTheFlag) {
    SceneFixture f;
    f.addScene("S",
               R"({"objects": [{"name": "D", "components": [{"type": "QuorDeviceSettings"}]}]})");
    {
        Context::Scope in(f.world.context());
        Device::Override({.operatingSystem = "Android OS 12", .systemMemoryMB = 8192});
    }
    // Set by hand before loading on a device that is neither old nor short of memory, so a
    // component that assigned its result instead of only raising the flag would turn it false.
    AdConstants::limitAds = true;
    f.load("S");
    EXPECT_TRUE(AdConstants::limitAds);
}

}  // namespace
