#include "platform/services/matomo_tracker.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <sstream>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/services/http_client.h"
#include "platform/services/http_wait.h"
#include "platform/settings/settings.h"
#include "support/dev_server.h"
#include "support/temp_dir.h"

namespace cw {
namespace {

const TrackerConfig kConfig{"", "7", "0123456789abcdef"};

struct Tracking : ::testing::Test {
    Context context;
    Context::Scope scope{context};
    LogCapture log;
    DevServerProcess server;
    TempDir dir;
    HttpClient http;

    std::string queuePath() const { return dir.file("analytics-queue.sqlite"); }
    std::unique_ptr<MatomoTracker> tracker(const std::string& url) {
        TrackerConfig config = kConfig;
        config.url = url;
        return std::make_unique<MatomoTracker>(config,
                                               std::make_unique<TrackingQueue>(queuePath()));
    }
    // Starts one send and pumps until it has ended; bounded so a hang fails.
    void sendOnce(MatomoTracker& t) {
        t.Pump(http);
        PumpUntil(
            http, [&] { return !t.sending(); }, 15);
        ASSERT_FALSE(t.sending()) << "the send never ended";
    }
    std::vector<std::string> recorded() {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Get("/analytics");
        std::vector<std::string> lines;
        if (!res) return lines;
        std::istringstream in(res->body);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(Tracking, SendsQueuedEventsInOneBulkPostInOrderAndEmptiesTheQueue) {
    auto t = tracker(server.Url("/matomo.php"));
    t->Track("Ads_Analysis", "0.1.0", "Net_True");
    t->Track("Ads_Analysis", "0.1.0", "ADMOB_BANNER");
    t->Track("Mini_Events", "Events", "a b&c=d");
    const auto queued = t->queue().Oldest(10);
    sendOnce(*t);
    EXPECT_EQ(t->queue().size(), 0u);
    ASSERT_EQ(queued.size(), 3u);
    // Each hit ends in its queue id; everything before it is the hit as it always was.
    for (const auto& hit : queued) EXPECT_EQ(hit.hid.size(), 16u);
    EXPECT_NE(queued[0].hid, queued[1].hid);
    EXPECT_EQ(
        recorded(),
        (std::vector<std::string>{
            "idsite=7&rec=1&apiv=1&_id=0123456789abcdef&e_c=Ads_Analysis&e_a=0.1.0&e_n=Net_True"
            "&cw_hid=" +
                queued[0].hid,
            "idsite=7&rec=1&apiv=1&_id=0123456789abcdef&e_c=Ads_Analysis&e_a=0.1.0&e_n=ADMOB_"
            "BANNER&cw_hid=" +
                queued[1].hid,
            "idsite=7&rec=1&apiv=1&_id=0123456789abcdef&e_c=Mini_Events&e_a=Events&e_n=a%20b%26c%"
            "3Dd&cw_hid=" +
                queued[2].hid,
        }));
}

// What the build before hit ids left queued still goes out, with an id now.
TEST_F(Tracking, HitsQueuedByTheBuildBeforeHitIdsAreSentWithIds) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(queuePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE hits (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "query TEXT NOT NULL);"
                           "INSERT INTO hits (query) VALUES ('idsite=7&rec=1&e_n=Old');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto t = tracker(server.Url("/matomo.php"));
    sendOnce(*t);
    EXPECT_EQ(t->queue().size(), 0u);
    const auto hits = recorded();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].starts_with("idsite=7&rec=1&e_n=Old&cw_hid=")) << hits[0];
    EXPECT_EQ(hits[0].size(), std::string("idsite=7&rec=1&e_n=Old&cw_hid=").size() + 16);
}

struct FailureCase {
    const char* name;
    const char* path;  // empty: nothing listens
};

class TrackingFailure : public Tracking, public ::testing::WithParamInterface<FailureCase> {};

// Offline, or a collector that refuses: the hits stay queued in the file and the next run that
// reaches a collector sends them first.
TEST_P(TrackingFailure, KeepsTheHitsForTheNextRunThatReachesTheCollector) {
    {
        const std::string path = GetParam().path;
        auto offline =
            tracker(path.empty() ? DevServerProcess::RefusedUrl("/matomo.php") : server.Url(path));
        offline->Track("Ads_Analysis", "0.1.0", "Net_False");
        sendOnce(*offline);
        EXPECT_EQ(offline->queue().size(), 1u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.lines()[0].starts_with("Analytics: 1 events not sent yet ("))
            << log.lines()[0];
        // A failure waits before the next try instead of sending every frame.
        offline->Pump(http);
        EXPECT_FALSE(offline->sending());
    }
    log.clear();
    auto online = tracker(server.Url("/matomo.php"));
    online->Track("Ads_Analysis", "0.1.0", "Net_True");
    sendOnce(*online);
    EXPECT_EQ(online->queue().size(), 0u);
    const auto hits = recorded();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NE(hits[0].find("&e_n=Net_False&cw_hid="), std::string::npos) << hits[0];
    EXPECT_NE(hits[1].find("&e_n=Net_True&cw_hid="), std::string::npos) << hits[1];
}

INSTANTIATE_TEST_SUITE_P(Collectors, TrackingFailure,
                         ::testing::Values(FailureCase{"Refused", ""},
                                           FailureCase{"ServerError", "/matomo.php?status=503"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SettingsCase {
    const char* name;
    const char* url;     // nullptr: not set
    const char* siteId;  // nullptr: not set
    bool sends;
    const char* logLine;  // nullptr: none
};

class AnalyticsSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(AnalyticsSettings, DecideWhetherEventsAreQueuedForACollector) {
    const SettingsCase& c = GetParam();
    Context context;
    Context::Scope scope(context);
    LogCapture log;
    Settings settings;
    if (c.url) settings.Set(Analytics::kUrlSetting, c.url);
    if (c.siteId) settings.Set(Analytics::kSiteIdSetting, c.siteId);
    Analytics analytics;
    analytics.StartSending(settings, "", "ABCDEF0123456789ABCDEF0123456789");
    analytics.CustomEvent("Ads_Analysis", {{"0.1.0", "Net_True"}});
    EXPECT_EQ(analytics.sent().size(), 1u);  // recorded either way
    ASSERT_EQ(analytics.tracker() != nullptr, c.sends);
    if (c.sends) {
        EXPECT_EQ(analytics.tracker()->queue().size(), 1u);
    }
    EXPECT_EQ(log.lines(),
              c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsSettings,
    ::testing::Values(
        SettingsCase{"NothingSet", nullptr, nullptr, false, nullptr},
        SettingsCase{"OnlySiteId", nullptr, "3", false, nullptr},
        SettingsCase{"UrlTakesSiteOne", "http://127.0.0.1:1/matomo.php", nullptr, true, nullptr},
        SettingsCase{"Https", "https://stats.example.org/matomo.php", "12", true, nullptr},
        SettingsCase{"FileAddress", "file:///etc/passwd", "1", false,
                     "Analytics not sent: analytics_url must be an http or https address"},
        SettingsCase{"SpaceInAddress", "http://a b/matomo.php", "1", false,
                     "Analytics not sent: analytics_url must be an http or https address"},
        SettingsCase{"SiteIdNotANumber", "http://h/matomo.php", "one", false,
                     "Analytics not sent: analytics_site_id must be a positive whole number"},
        SettingsCase{"SiteIdZero", "http://h/matomo.php", "0", false,
                     "Analytics not sent: analytics_site_id must be a positive whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
