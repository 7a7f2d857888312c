/*
 * Checks when the analytics manager sends an event, and with what name and parameter. Reports
 * loads a scene holding an ad controller and the manager, and reads sent events back from the
 * world's Analytics service. ReportSwitch crosses three sending methods with four service choices,
 * which makes twelve tests. The last test reaches the manager indirectly, through the ad
 * controller.
 */
#include "analytics/quor_analysis_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ad_controller.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

using Type = QuorAnalysisManager::AnalyticsType;

struct Reports : ::testing::Test {
    SceneFixture f;

    // The scene asks for type 3, which is NONE, so a manager found on the default service must
    // have switched by itself. Next is registered here but loaded only by the test that leaves
    // Startup.
    QuorAnalysisManager* launch() {
        f.addScene("Startup", R"({"objects": [
            {"name": "Ads", "components": [{"type": "AdController"}]},
            {"name": "Analysis", "components": [{"type": "QuorAnalysisManager",
                                                 "analyticsType": 3}]}]})");
        f.addScene("Next", R"({"objects": []})");
        f.load("Startup");
        return f.find("Analysis")->GetComponent<QuorAnalysisManager>();
    }
    const std::vector<Analytics::Event>& events() {
        return f.world.context().Get<Analytics>().sent();
    }
};

TEST_F(Reports, EnablingSelectsTheDefaultServiceAndTheManagerOutlivesSceneLoads) {
    QuorAnalysisManager* manager = launch();  // the scene asks for NONE
    EXPECT_EQ(QuorAnalysisManager::Instance, manager);
    EXPECT_EQ(manager->analyticsType, Type::DEFAULT_SERVICE);
    // Next has no objects of its own, so an Analysis object found afterwards can only be the one
    // carried over.
    f.world.LoadScene("Next");
    f.step();
    EXPECT_EQ(QuorAnalysisManager::Instance, manager);
    EXPECT_NE(f.find("Analysis"), nullptr);
}

// One sending method with the event it should produce. The name becomes part of a test name, so it
// may hold only letters, digits and underscores.
struct SendCase {
    const char* name;
    std::function<void(QuorAnalysisManager&)> send;
    const char* event;
    bool parameterIsVersion;  // else "Events"
    const char* value;
};

// What a service choice should do: send, stay silent, or send nothing and log that. The two flags
// are never both true.
struct SwitchCase {
    Type type;
    bool sends;
    bool logsNone;
};

// Indexed by the enum's number, so the names must stay in the order of AnalyticsType, and a value
// added there needs a name here.
const char* TypeName(Type type) {
    static const char* kNames[] = {"Default", "AltA", "AltB", "None"};
    return kNames[static_cast<int>(type)];
}

class ReportSwitch : public Reports,
                     public ::testing::WithParamInterface<std::tuple<SendCase, SwitchCase>> {};

TEST_P(ReportSwitch, SendsOneEventOnlyThroughTheDefaultService) {
    const auto& [send, mode] = GetParam();
    QuorAnalysisManager* manager = launch();
    // Launching may log lines of its own, and the checks below count only what the send logs.
    f.log.clear();
    // Set after the launch, because enabling the manager puts it back on the default service.
    manager->analyticsType = mode.type;
    send.send(*manager);
    EXPECT_EQ(f.log.count("No analytics sent"), mode.logsNone ? 1 : 0);
    // A service that is neither the default nor NONE drops the event without a word, so even one
    // log line fails here.
    if (!mode.logsNone) {
        EXPECT_TRUE(f.log.lines().empty());
    }
    if (!mode.sends) {
        EXPECT_TRUE(events().empty());
        return;
    }
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].name, send.event);
    // Ad events use the running app's version as the parameter's key, so the key is asked for at
    // run time and not written into the table.
    const std::string parameter = send.parameterIsVersion ? Device::Version() : "Events";
    EXPECT_EQ(events()[0].parameters,
              (std::map<std::string, std::string>{{parameter, send.value}}));
}

INSTANTIATE_TEST_SUITE_P(
    Sends, ReportSwitch,
    ::testing::Combine(
        ::testing::Values(
            SendCase{"AdAnalysis", [](QuorAnalysisManager& m) { m.AdAnalysis("ADMOB_STATIC"); },
                     "Ads_Analysis", true, "ADMOB_STATIC"},
            SendCase{"CustomeAdAnalysis",
                     [](QuorAnalysisManager& m) { m.CustomeAdAnalysis("ADMOB_VIDEO"); },
                     "Ads_Analysis", true, "ADMOB_VIDEO"},
            SendCase{"miniEvents", [](QuorAnalysisManager& m) { m.miniEvents("tap"); },
                     "Mini_Events", false, "tap"}),
        ::testing::Values(SwitchCase{Type::DEFAULT_SERVICE, true, false},
                          SwitchCase{Type::ALT_SERVICE_A, false, false},
                          SwitchCase{Type::ALT_SERVICE_B, false, false},
                          SwitchCase{Type::NONE, false, true})),
    [](const auto& info) {
        // Joins both names, as in miniEvents_None, so each combination has its own test name.
        return std::string(std::get<0>(info.param).name) + "_" +
               TypeName(std::get<1>(info.param).type);
    });

TEST_F(Reports, NoRewardedAdIsReportedOnlyWhenSomeoneWasTold) {
    launch();
    ASSERT_NE(AdController::instance, nullptr);
    // Nobody has subscribed yet, so this call must leave no event; the same call below, with a
    // subscriber, must leave exactly one.
    AdController::instance->NoRewardedAdAvailable();
    EXPECT_TRUE(events().empty());
    int told = 0;
    AdController::noRewardedVideoMethod.Subscribe(this, [&told] { ++told; });
    AdController::instance->NoRewardedAdAvailable();
    EXPECT_EQ(told, 1);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].parameters.at(Device::Version()), "NO_REWARD");
    // The subscriber list is static and the callback refers to a local variable, so it must be
    // removed before the test returns.
    AdController::noRewardedVideoMethod.Unsubscribe(this);
}

}  // namespace
