// What the tracker does with each kind of answer to a bulk send: only an answer that says which
// hits were tracked lets them leave the queue.
#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/http_client.h"
#include "platform/services/http_wait.h"
#include "platform/services/matomo_tracker.h"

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

}  // namespace
}  // namespace cw
