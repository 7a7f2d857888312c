// What the tracker does with each kind of answer to a bulk send: only an answer that says which
// hits were tracked lets them leave the queue.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/http_client.h"
#include "platform/services/http_wait.h"
#include "platform/services/matomo_tracker.h"
#include "support/dev_server.h"

namespace cw {
namespace {

struct Answer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

// A collector in this process that answers each bulk POST as `answer` says, given its body.
class CannedCollector {
public:
    using Answering = std::function<Answer(const std::string& body)>;

    explicit CannedCollector(Answering answer) : answer_(std::move(answer)) {
        server_.Post("/matomo.php", [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                std::lock_guard lock(mutex_);
                bodies_.push_back(req.body);
                a = answer_(req.body);
            }
            res.status = a.status;
            res.set_content(a.body, a.contentType);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~CannedCollector() {
        server_.stop();
        thread_.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/matomo.php"; }
    std::size_t sends() {
        std::lock_guard lock(mutex_);
        return bodies_.size();
    }
    std::string lastBody() {
        std::lock_guard lock(mutex_);
        return bodies_.empty() ? std::string() : bodies_.back();
    }

private:
    Answering answer_;
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    int port_ = 0;
};

struct AnswerFixture {
    Context context;
    Context::Scope scope{context};
    LogCapture log;
    HttpClient http;

    std::unique_ptr<MatomoTracker> tracker(const std::string& url) {
        auto t = std::make_unique<MatomoTracker>(TrackerConfig{url, "7", "0123456789abcdef"},
                                                 std::make_unique<TrackingQueue>());
        for (const char* value : {"v0", "v1", "v2", "v3"}) t->Track("Ads_Analysis", "0.1.0", value);
        return t;
    }
    void sendOnce(MatomoTracker& t) {
        t.Pump(http);
        PumpUntil(
            http, [&] { return !t.sending(); }, 15);
        ASSERT_FALSE(t.sending()) << "the send never ended";
    }
    // The e_n values still queued, oldest first.
    static std::vector<std::string> Queued(MatomoTracker& t) {
        std::vector<std::string> values;
        for (const auto& hit : t.queue().Oldest(100))
            values.push_back(hit.query.substr(hit.query.rfind("e_n=") + 4));
        return values;
    }
};

struct AnswerCase {
    const char* name;
    Answer answer;
    std::vector<std::string> kept;  // of v0..v3
    const char* logLine;            // nullptr: none
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class BulkAnswers : public ::testing::TestWithParam<AnswerCase> {};

using Kept = std::vector<std::string>;
const Kept kAll{"v0", "v1", "v2", "v3"};

TEST_P(BulkAnswers, RemoveOnlyTheHitsTheCollectorSaysItTookWithOneLogLine) {
    const AnswerCase& c = GetParam();
    CannedCollector collector([&](const std::string&) { return c.answer; });
    AnswerFixture f;  // after the collector: its connections close first
    auto t = f.tracker(collector.url());
    f.sendOnce(*t);
    EXPECT_EQ(AnswerFixture::Queued(*t), c.kept);
    EXPECT_EQ(f.log.lines(), c.logLine ? std::vector<std::string>{c.logLine} : Kept{});
}

INSTANTIATE_TEST_SUITE_P(
    Collectors, BulkAnswers,
    ::testing::Values(
        AnswerCase{"CaptivePortalPage",
                   {200, "text/html", "<html><body>Sign in to the Wi-Fi</body></html>"},
                   kAll,
                   "Analytics: 4 events not sent yet (the collector's answer is not a tracking "
                   "result)"},
        AnswerCase{"EmptyOk",
                   {200, "text/plain", ""},
                   kAll,
                   "Analytics: 4 events not sent yet (the collector's answer was empty)"},
        AnswerCase{"NoContent",
                   {204, "text/plain", ""},
                   kAll,
                   "Analytics: 4 events not sent yet (the collector's answer was empty)"},
        AnswerCase{"OtherJson",
                   {200, "application/json", R"({"ok":true,"tracked":"4"})"},
                   kAll,
                   "Analytics: 4 events not sent yet (the collector's answer is not a tracking "
                   "result)"},
        AnswerCase{"AllTracked",
                   {200, "application/json", R"({"status":"success","tracked":4,"invalid":0})"},
                   {},
                   nullptr},
        AnswerCase{"AllTrackedOlderAnswer",
                   {200, "application/json", R"({"status":"success","tracked":4})"},
                   {},
                   nullptr},
        AnswerCase{"InvalidOneNamed",
                   {200, "application/json",
                    R"({"status":"success","tracked":3,"invalid":1,"invalid_indices":[2]})"},
                   {},
                   "Analytics: 1 events refused by the collector as invalid were dropped"},
        AnswerCase{"FewerTrackedUnnamed",
                   {200, "application/json", R"({"status":"success","tracked":3,"invalid":1})"},
                   kAll,
                   "Analytics: 4 events not sent yet (the collector tracked 3 of 4 without "
                   "saying which; sending them one at a time)"},
        AnswerCase{"FewerTrackedThanNotInvalid",
                   {200, "application/json",
                    R"({"status":"success","tracked":2,"invalid":1,"invalid_indices":[0]})"},
                   {"v1", "v2", "v3"},
                   "Analytics: 3 events not sent yet (the collector tracked 2 of 3 without "
                   "saying which; sending them one at a time); 1 events refused by the "
                   "collector as invalid were dropped"},
        AnswerCase{"NoneTracked",
                   {200, "application/json", R"({"status":"success","tracked":0,"invalid":0})"},
                   kAll,
                   "Analytics: 4 events not sent yet (the collector tracked none of them)"},
        AnswerCase{"ErrorStatusOk",
                   {200, "application/json",
                    R"({"status":"error","tracked":1,"invalid":1,"invalid_indices":[3]})"},
                   {"v0", "v1", "v2"},
                   "Analytics: 3 events not sent yet (the collector reported an error); 1 events "
                   "refused by the collector as invalid were dropped"},
        AnswerCase{"MoreThanSent",
                   {200, "application/json", R"({"status":"success","tracked":5})"},
                   kAll,
                   "Analytics: 4 events not sent yet (the collector's answer does not add up)"},
        AnswerCase{"IndexNotSent",
                   {200, "application/json",
                    R"({"status":"success","tracked":3,"invalid":1,"invalid_indices":[4]})"},
                   kAll,
                   "Analytics: 4 events not sent yet (the collector's answer names events that "
                   "were not sent)"},
        AnswerCase{"IndicesDisagreeWithCount",
                   {200, "application/json",
                    R"({"status":"success","tracked":2,"invalid":2,"invalid_indices":[1]})"},
                   kAll,
                   "Analytics: 4 events not sent yet (the collector's answer does not add up)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A non-2xx answer is the transfer's own failure, whatever its body counts.
TEST(BulkAnswer, AServerErrorKeepsEveryHitWithOneLine) {
    CannedCollector collector([](const std::string&) {
        return Answer{500, "application/json", R"({"status":"error","tracked":2,"invalid":0})"};
    });
    AnswerFixture f;  // after the collector: its connections close first
    auto t = f.tracker(collector.url());
    f.sendOnce(*t);
    EXPECT_EQ(AnswerFixture::Queued(*t), kAll);
    ASSERT_EQ(f.log.lines().size(), 1u);
    EXPECT_TRUE(f.log.lines()[0].starts_with("Analytics: 4 events not sent yet ("))
        << f.log.lines()[0];
}

// Tracked 3 of 4 without saying which: each hit then goes alone, so each answer tells, and the
// invalid one is found and dropped instead of blocking the queue for good.
TEST(BulkAnswer, AnUnclearAnswerIsSettledBySendingOneHitAtATime) {
    CannedCollector collector([](const std::string& body) {
        const auto requests = nlohmann::json::parse(body)["requests"];
        if (requests.size() == 4)
            return Answer{200, "application/json",
                          R"({"status":"success","tracked":3,"invalid":1})"};
        std::size_t invalid = 0;
        for (const auto& hit : requests)
            invalid += hit.get<std::string>().find("e_n=v2") != std::string::npos;
        return Answer{200, "application/json",
                      R"({"status":"success","tracked":)" +
                          std::to_string(requests.size() - invalid) + R"(,"invalid":)" +
                          std::to_string(invalid) + "}"};
    });
    AnswerFixture f;  // after the collector: its connections close first
    auto t = f.tracker(collector.url());
    for (int send = 0; send < 5 && t->queue().size() > 0; ++send) f.sendOnce(*t);
    EXPECT_EQ(collector.sends(), 5u);  // the bulk, then one per hit
    EXPECT_EQ(t->queue().size(), 0u);
    EXPECT_EQ(f.log.lines(),
              (Kept{"Analytics: 4 events not sent yet (the collector tracked 3 of 4 without saying "
                    "which; sending them one at a time)",
                    "Analytics: 1 events refused by the collector as invalid were dropped"}));
    // Later hits go in bulk again.
    t->Track("Ads_Analysis", "0.1.0", "v4");
    t->Track("Ads_Analysis", "0.1.0", "v5");
    f.sendOnce(*t);
    EXPECT_EQ(collector.sends(), 6u);
    EXPECT_EQ(t->queue().size(), 0u);
}

// A tracker on an in-memory queue whose waits follow `steady`, moved by the test.
std::unique_ptr<MatomoTracker> ClockedTracker(
    const std::string& url, std::shared_ptr<std::chrono::steady_clock::time_point> steady,
    const std::string& token = "") {
    TrackerConfig config{url, "7", "0123456789abcdef"};
    config.token = token;
    TrackerClock clock{[] { return std::int64_t{1'700'000'000}; }, [steady] { return *steady; }};
    return std::make_unique<MatomoTracker>(config, std::make_unique<TrackingQueue>(), clock);
}

// Takes every hit of the send.
Answer TrackedAll(const std::string& body) {
    const auto sent = nlohmann::json::parse(body)["requests"].size();
    return {200, "application/json",
            R"({"status":"success","tracked":)" + std::to_string(sent) + R"(,"invalid":0})"};
}

struct BackOffCase {
    const char* name;
    Answer failing;
};

class BackOff : public ::testing::TestWithParam<BackOffCase> {};

// A collector that keeps answering with an error is asked half as often each time, down to once
// an hour, and a send it takes brings back the normal pace. Time is the test's, not waited for.
TEST_P(BackOff, DoublesTheWaitUpToAnHourAndRecoversOnASuccess) {
    std::atomic<bool> healthy{false};
    CannedCollector collector(
        [&](const std::string& body) { return healthy ? TrackedAll(body) : GetParam().failing; });
    AnswerFixture f;  // after the collector: its connections close first
    auto steady = std::make_shared<std::chrono::steady_clock::time_point>();
    auto t = ClockedTracker(collector.url(), steady);
    t->Track("Ads_Analysis", "0.1.0", "v0");

    const std::vector<int> waits = {60, 120, 240, 480, 960, 1920, 3600, 3600};
    for (std::size_t i = 0; i < waits.size(); ++i) {
        f.sendOnce(*t);
        EXPECT_EQ(t->retrySeconds(), waits[i]) << "after failure " << i + 1;
        *steady += std::chrono::seconds(waits[i] - 1);
        // A new hit does not hurry a failing collector either.
        if (i == 0) t->Track("Ads_Analysis", "0.1.0", "v1");
        t->Pump(f.http);
        EXPECT_FALSE(t->sending()) << "sent a second early after failure " << i + 1;
        *steady += std::chrono::seconds(1);
    }
    EXPECT_EQ(collector.sends(), waits.size());

    healthy = true;
    f.sendOnce(*t);
    EXPECT_EQ(collector.sends(), waits.size() + 1);
    EXPECT_EQ(t->queue().size(), 0u);
    EXPECT_EQ(t->retrySeconds(), MatomoTracker::kRetrySeconds);
    // Back to normal: a new hit goes at once, and a new failure starts from the first wait.
    healthy = false;
    t->Track("Ads_Analysis", "0.1.0", "v2");
    f.sendOnce(*t);
    EXPECT_EQ(collector.sends(), waits.size() + 2);
    EXPECT_EQ(t->retrySeconds(), MatomoTracker::kRetrySeconds);

    std::vector<std::string> changes;
    std::size_t notSent = 0;
    for (const auto& line : f.log.lines()) {
        if (line.find(" events not sent yet (") != std::string::npos) {
            ++notSent;
        } else {
            changes.push_back(line);
        }
    }
    EXPECT_EQ(notSent, waits.size() + 1);
    const std::string keeps =
        "Analytics: the collector keeps answering with an error; next try in ";
    EXPECT_EQ(changes, (Kept{keeps + "120 s", keeps + "240 s", keeps + "480 s", keeps + "960 s",
                             keeps + "1920 s", keeps + "3600 s",
                             "Analytics: the collector takes events again; back to the normal "
                             "pace"}));
}

const char* const kErrorResult = R"({"status":"error","tracked":0,"invalid":0})";

INSTANTIATE_TEST_SUITE_P(
    Collectors, BackOff,
    ::testing::Values(BackOffCase{"ServerError", {503, "text/plain", "Service Unavailable"}},
                      BackOffCase{"MatomoError", {500, "application/json", kErrorResult}},
                      BackOffCase{"MatomoErrorAt200", {200, "application/json", kErrorResult}},
                      BackOffCase{"TokenRefused", {400, "application/json", kErrorResult}}),
    [](const auto& info) { return std::string(info.param.name); });

// No answer at all says nothing about the collector: the wait stays, and a new hit is tried at
// once in case the connection is back.
TEST(BackOffOffline, KeepsTheShortWaitAndANewHitTriesAtOnce) {
    AnswerFixture f;
    auto steady = std::make_shared<std::chrono::steady_clock::time_point>();
    auto t = ClockedTracker(DevServerProcess::RefusedUrl("/matomo.php"), steady);
    t->Track("Ads_Analysis", "0.1.0", "v0");
    for (int i = 0; i < 3; ++i) {
        f.sendOnce(*t);
        EXPECT_EQ(t->retrySeconds(), MatomoTracker::kRetrySeconds);
        *steady += std::chrono::seconds(MatomoTracker::kRetrySeconds);
    }
    f.sendOnce(*t);
    t->Track("Ads_Analysis", "0.1.0", "v1");
    t->Pump(f.http);
    EXPECT_TRUE(t->sending());
    PumpUntil(
        f.http, [&] { return !t->sending(); }, 15);
    EXPECT_EQ(f.log.lines().size(), 5u);  // one per failed send, nothing about the wait
}

struct TokenCase {
    const char* name;
    const char* token;
};

class TokenSetting : public ::testing::TestWithParam<TokenCase> {};

// The token goes in the bulk body only when set, and is never written to the log, even when
// the collector refuses the send.
TEST_P(TokenSetting, IsSentInTheBodyWhenSetAndNeverLogged) {
    const std::string token = GetParam().token;
    CannedCollector collector([](const std::string&) {
        return Answer{401, "application/json", kErrorResult};
    });
    AnswerFixture f;  // after the collector: its connections close first
    auto t = ClockedTracker(collector.url(),
                            std::make_shared<std::chrono::steady_clock::time_point>(), token);
    t->Track("Ads_Analysis", "0.1.0", "v0");
    f.sendOnce(*t);
    const auto body = nlohmann::json::parse(collector.lastBody());
    if (token.empty()) {
        EXPECT_FALSE(body.contains("token_auth")) << body.dump();
    } else {
        EXPECT_EQ(body.value("token_auth", ""), token);
    }
    // Not in the hits themselves, where a proxy's log would see it.
    for (const auto& hit : body["requests"])
        EXPECT_EQ(hit.get<std::string>().find("token_auth"), std::string::npos) << hit;
    ASSERT_EQ(f.log.lines().size(), 1u);
    if (!token.empty()) {
        for (const auto& line : f.log.lines()) EXPECT_EQ(line.find(token), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, TokenSetting,
                         ::testing::Values(TokenCase{"Set", "0123abcd0123abcd0123abcd0123abcd"},
                                           TokenCase{"NotSet", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
