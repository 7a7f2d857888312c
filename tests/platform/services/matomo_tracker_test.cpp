#include "platform/services/matomo_tracker.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <ctime>
#include <optional>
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

const TrackerConfig kConfig{"", "7", "0123456789abcdef", "Game/0.1.0 (Linux)"};

// One parameter of a recorded hit, as sent (still percent-encoded); nullopt when it has none.
std::optional<std::string> Param(const std::string& query, const std::string& key) {
    std::istringstream in(query);
    for (std::string pair; std::getline(in, pair, '&');)
        if (pair.starts_with(key + "=")) return pair.substr(key.size() + 1);
    return std::nullopt;
}

// Time the tracker sees, moved by the test; the wall clock starts at the real time, since the
// development server's collector judges a hit's age by its own clock.
struct ManualClock {
    std::shared_ptr<std::int64_t> unix =
        std::make_shared<std::int64_t>(static_cast<std::int64_t>(std::time(nullptr)));
    std::shared_ptr<std::chrono::steady_clock::time_point> steady =
        std::make_shared<std::chrono::steady_clock::time_point>();
    TrackerClock clock() const {
        return {[u = unix] { return *u; }, [s = steady] { return *s; }};
    }
};

struct Tracking : ::testing::Test {
    Context context;
    Context::Scope scope{context};
    LogCapture log;
    DevServerProcess server;
    TempDir dir;
    HttpClient http;

    std::string queuePath() const { return dir.file("analytics-queue.sqlite"); }
    ManualClock time;

    std::unique_ptr<MatomoTracker> tracker(const std::string& url, const std::string& token = "") {
        TrackerConfig config = kConfig;
        config.url = url;
        config.token = token;
        return std::make_unique<MatomoTracker>(config, std::make_unique<TrackingQueue>(queuePath()),
                                               time.clock());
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
    for (const auto& hit : queued) EXPECT_EQ(hit.hid.size(), 16u);
    EXPECT_NE(queued[0].hid, queued[1].hid);
    // Each hit is the event as queued, then its queue id, its queue time and a random value.
    const std::vector<std::string> events = {
        "idsite=7&rec=1&apiv=1&_id=0123456789abcdef&e_c=Ads_Analysis&e_a=0.1.0&e_n=Net_True"
        "&ua=Game%2F0.1.0%20%28Linux%29",
        "idsite=7&rec=1&apiv=1&_id=0123456789abcdef&e_c=Ads_Analysis&e_a=0.1.0&e_n=ADMOB_BANNER"
        "&ua=Game%2F0.1.0%20%28Linux%29",
        "idsite=7&rec=1&apiv=1&_id=0123456789abcdef&e_c=Mini_Events&e_a=Events&e_n=a%20b%26c%3Dd"
        "&ua=Game%2F0.1.0%20%28Linux%29",
    };
    const auto hits = recorded();
    ASSERT_EQ(hits.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string head = events[i] + "&cw_hid=" + queued[i].hid +
                                 "&cdt=" + std::to_string(queued[i].queuedAt) + "&rand=";
        EXPECT_TRUE(hits[i].starts_with(head)) << hits[i];
        const std::string rand = hits[i].substr(std::min(head.size(), hits[i].size()));
        EXPECT_FALSE(rand.empty());
        EXPECT_EQ(rand.find_first_not_of("0123456789"), std::string::npos) << rand;
    }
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
    EXPECT_EQ(Param(hits[0], "cw_hid").value_or("").size(), 16u);
    // Its queue time is not known, so the collector takes the time of arrival.
    EXPECT_FALSE(Param(hits[0], "cdt")) << hits[0];
    EXPECT_TRUE(log.lines().empty());
}

// Matomo takes a hit's own time without a token only when it is less than a day old, and
// refuses an older one as invalid: such a hit goes without its time, noted once.
TEST_F(Tracking, HitsCarryTheirQueueTimeOnlyWhileMatomoTakesItWithoutAToken) {
    auto t = tracker(server.Url("/matomo.php"));
    const std::int64_t now = *time.unix;
    struct Queued {
        std::int64_t age;
        const char* value;
    };
    for (const Queued& q : {Queued{30 * 3600, "Days"}, Queued{25 * 3600, "Day"},
                            Queued{2 * 3600, "Hours"}, Queued{0, "Now"}}) {
        *time.unix = now - q.age;
        t->Track("Ads_Analysis", "0.1.0", q.value);
    }
    *time.unix = now;
    sendOnce(*t);
    EXPECT_EQ(t->queue().size(), 0u);
    const auto hits = recorded();
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_FALSE(Param(hits[0], "cdt")) << hits[0];
    EXPECT_FALSE(Param(hits[1], "cdt")) << hits[1];
    EXPECT_EQ(Param(hits[2], "cdt"), std::to_string(now - 2 * 3600));
    EXPECT_EQ(Param(hits[3], "cdt"), std::to_string(now));
    EXPECT_NE(Param(hits[2], "rand"), Param(hits[3], "rand"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Analytics: 2 events queued more than 23 hours "
                                                    "ago are sent without their time"});
}

struct InvalidCase {
    const char* name;
    const char* token;  // the collector names invalid hits only to a sender with a token
    std::vector<std::string> logLines;
};

class InvalidHits : public Tracking, public ::testing::WithParamInterface<InvalidCase> {};

// A hit for a site the collector does not have is refused as invalid: it is dropped, not sent
// again and again, and the hits around it are tracked.
TEST_P(InvalidHits, AreDroppedAndTheRestTracked) {
    auto t = tracker(server.Url("/matomo.php?sites=7"), GetParam().token);
    t->Track("Ads_Analysis", "0.1.0", "Before");
    t->queue().Push("idsite=9&rec=1&e_c=Ads_Analysis&e_a=0.1.0&e_n=Elsewhere", *time.unix);
    t->Track("Ads_Analysis", "0.1.0", "After");
    for (int send = 0; send < 5 && t->queue().size() > 0; ++send) sendOnce(*t);
    EXPECT_EQ(t->queue().size(), 0u);
    std::vector<std::string> values;
    for (const auto& hit : recorded()) values.push_back(Param(hit, "e_n").value_or(""));
    EXPECT_EQ(values, (std::vector<std::string>{"Before", "After"}));
    EXPECT_EQ(log.lines(), GetParam().logLines);
}

INSTANTIATE_TEST_SUITE_P(
    Senders, InvalidHits,
    ::testing::Values(
        InvalidCase{"WithToken",
                    "s3cret",
                    {"Analytics: 1 events refused by the collector as invalid were dropped"}},
        InvalidCase{"WithoutToken",
                    "",
                    {"Analytics: 3 events not sent yet (the collector tracked 2 of 3 without "
                     "saying which; sending them one at a time)",
                     "Analytics: 1 events refused by the collector as invalid were dropped"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TokenCase {
    const char* name;
    const char* token;
    bool taken;
};

class CollectorToken : public Tracking, public ::testing::WithParamInterface<TokenCase> {};

// A collector that takes only authenticated sends refuses the others with an error, and the
// hits wait for a send it takes. The token never reaches the log.
TEST_P(CollectorToken, DecidesWhetherTheCollectorTakesTheSend) {
    auto t = tracker(server.Url("/matomo.php?token=s3cret"), GetParam().token);
    t->Track("Ads_Analysis", "0.1.0", "Net_True");
    sendOnce(*t);
    EXPECT_EQ(t->queue().size(), GetParam().taken ? 0u : 1u);
    EXPECT_EQ(recorded().size(), GetParam().taken ? 1u : 0u);
    if (GetParam().taken) {
        EXPECT_TRUE(log.lines().empty());
    } else {
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Analytics: 1 events not sent yet (HTTP "
                                                        "status 400)"});
    }
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos);
    for (const auto& hit : recorded()) EXPECT_FALSE(Param(hit, "token_auth")) << hit;
}

INSTANTIATE_TEST_SUITE_P(Tokens, CollectorToken,
                         ::testing::Values(TokenCase{"Right", "s3cret", true},
                                           TokenCase{"Wrong", "s3cre7", false},
                                           TokenCase{"None", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(Param(hits[0], "e_n"), "Net_False") << hits[0];
    EXPECT_EQ(Param(hits[1], "e_n"), "Net_True") << hits[1];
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
    analytics.StartSending(settings, "", "ABCDEF0123456789ABCDEF0123456789", "Game");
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
