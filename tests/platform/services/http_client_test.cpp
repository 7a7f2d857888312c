#include "platform/services/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/services/curl_library.h"
#include "platform/services/http_wait.h"

namespace cw {
namespace {

using ::testing::HasSubstr;

const std::string kBig(2000, 'b');
// Bounds each wait for an answer, only against a hang.
constexpr double kWaitSeconds = 30;

// A real HTTP server on a free loopback port, for the length of one test.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBig, "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 if (offset < kBig.size()) {
                                                     sink.write(kBig.data() + offset, 500);
                                                 } else {
                                                     sink.done();
                                                 }
                                                 return true;
                                             });
        });
        server_.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            res.set_redirect(left == 0 ? "/ok" : "/hops/" + std::to_string(left - 1));
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + " " + req.body, "text/plain");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // One request per connection, so stop() does not wait out idle keep-alive connections.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the server runs, so a quick test must not reach it earlier.
        while (!server_.is_running()) std::this_thread::yield();
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Pumps until the request reports.
    HttpResult Fetch(const std::string& path, HttpOptions options = {}) {
        std::optional<HttpResult> result;
        client_.Get(Url(path), options, [&](const HttpResult& r) { result = r; });
        PumpUntil(
            client_, [&] { return result.has_value(); }, kWaitSeconds);
        EXPECT_TRUE(result.has_value()) << "no result for " << path;
        return result.value_or(HttpResult{});
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    HttpClient client_;
};

TEST_F(HttpClientTest, DeliversTheBodyOnThePumpingThread) {
    std::optional<std::thread::id> calledOn;
    std::string body;
    client_.Get(Url("/ok"), {}, [&](const HttpResult& r) {
        calledOn = std::this_thread::get_id();
        body = r.body;
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.error, "");
    });
    EXPECT_TRUE(client_.busy());
    PumpUntil(
        client_, [&] { return calledOn.has_value(); }, kWaitSeconds);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(body, "hello");
    EXPECT_FALSE(client_.busy());
}

TEST_F(HttpClientTest, ErrorStatusIsAFailureThatKeepsStatusAndBody) {
    HttpResult r = Fetch("/missing");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "nope");
    EXPECT_EQ(r.error, "HTTP status 404");
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    HttpResult r = Fetch("/slow", {.timeoutSeconds = 1});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_THAT(r.error, HasSubstr("timed out"));
}

struct SizeCase {
    const char* name;
    const char* path;
    std::size_t maxBytes;
    bool ok;
};

class HttpClientSizeTest : public HttpClientTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(HttpClientSizeTest, BodiesAboveTheLimitFail) {
    const auto& c = GetParam();
    HttpResult r = Fetch(c.path, {.maxBytes = c.maxBytes});
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok) {
        EXPECT_EQ(r.body, kBig);
    } else {
        EXPECT_EQ(r.error, "response larger than " + std::to_string(c.maxBytes) + " bytes");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HttpClientSizeTest,
    ::testing::Values(SizeCase{"OneByteOver", "/big", 1999, false},
                      SizeCase{"AtTheLimit", "/big", 2000, true},
                      SizeCase{"ChunkedOneByteOver", "/big-chunked", 1999, false},
                      SizeCase{"ChunkedAtTheLimit", "/big-chunked", 2000, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RedirectCase {
    const char* name;
    const char* path;
    HttpOptions options;
    bool ok;
    long status;
    const char* errorPart;
};

class HttpClientRedirectTest : public HttpClientTest,
                               public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(HttpClientRedirectTest, FollowsWithinBounds) {
    const auto& c = GetParam();
    HttpResult r = Fetch(c.path, c.options);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_THAT(r.error, HasSubstr(c.errorPart));
    if (c.ok) {
        EXPECT_EQ(r.body, "hello");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, HttpClientRedirectTest,
    ::testing::Values(
        RedirectCase{"FiveRedirects", "/hops/4", {}, true, 200, ""},
        RedirectCase{"SixRedirects", "/hops/5", {}, false, 302, "redirects"},
        RedirectCase{
            "NotFollowed", "/hops/0", {.followRedirects = false}, false, 302, "HTTP status 302"},
        RedirectCase{"ToAFile", "/to-file", {}, false, 302, "file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    std::optional<HttpResult> result;
    client_.Get("file:///etc/hostname", {}, [&](const HttpResult& r) { result = r; });
    PumpUntil(
        client_, [&] { return result.has_value(); }, kWaitSeconds);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->body, "");
    EXPECT_NE(result->error, "");
}

TEST_F(HttpClientTest, CancelledRequestNeverReportsAndCallbacksMayStartMore) {
    bool cancelledRan = false;
    int slow = client_.Get(Url("/slow"), {}, [&](const HttpResult&) { cancelledRan = true; });
    std::optional<HttpResult> second;
    client_.Get(Url("/ok"), {}, [&](const HttpResult&) {
        client_.Get(Url("/missing"), {}, [&](const HttpResult& r) { second = r; });
    });
    client_.Pump();
    client_.Cancel(slow);
    PumpUntil(
        client_, [&] { return second.has_value(); }, kWaitSeconds);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->status, 404);
    EXPECT_FALSE(cancelledRan);
    EXPECT_FALSE(client_.busy());
}

TEST_F(HttpClientTest, RequestsMadeBeforeLibcurlIsLoadedStartOnceItIs) {
    CurlLibrary curl(kCurlSoname);  // not loading until told
    HttpClient client(curl);
    std::optional<HttpResult> got, posted;
    bool cancelledRan = false;
    client.Get(Url("/ok"), {}, [&](const HttpResult& r) { got = r; });
    int cancelled = client.Get(Url("/ok"), {}, [&](const HttpResult&) { cancelledRan = true; });
    client.Post(Url("/echo"), "a=1", "text/x-test", {}, [&](const HttpResult& r) { posted = r; });
    client.Cancel(cancelled);
    for (int i = 0; i < 20; ++i) client.Pump();
    EXPECT_FALSE(got || posted);
    EXPECT_TRUE(client.busy());

    curl.StartLoading();
    PumpUntil(
        client, [&] { return got && posted; }, kWaitSeconds);
    ASSERT_TRUE(got && posted);
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->body, "hello");
    EXPECT_TRUE(posted->ok) << posted->error;
    EXPECT_EQ(posted->body, "text/x-test a=1");
    EXPECT_FALSE(cancelledRan);
    EXPECT_FALSE(client.busy());
}

// The process may exit right after its client goes, and exit must not meet libcurl half set up.
TEST(HttpClientTeardown, WaitsForALoadUnderWay) {
    CurlLibrary curl(kCurlSoname);
    {
        HttpClient client(curl);
        curl.StartLoading();
    }
    EXPECT_TRUE(curl.finished());
}

// A wait whose answer never comes ends once its time is out, and a time that is no time
// (none, negative, not a number) ends it at once instead of overflowing the deadline.
TEST(HttpClientPumpUntil, GivesUpWhenTheTimeIsOut) {
    CurlLibrary curl(kCurlSoname);  // never loaded: nothing can answer
    HttpClient client(curl);
    for (double seconds : {0.02, 0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        int asked = 0;
        EXPECT_FALSE(PumpUntil(
            client, [&] { return ++asked < 0; }, seconds))
            << seconds;
        EXPECT_GE(asked, 1) << seconds;
    }
    int asked = 0;
    EXPECT_TRUE(PumpUntil(
        client, [&] { return ++asked >= 3; }, kWaitSeconds));
    EXPECT_EQ(asked, 3) << "asks first, then once after each pump, and stops pumping once done";
}

TEST(HttpClientWithoutLibcurl, EveryRequestFailsWithTheLoadersReason) {
    CurlLibrary curl("libcurl-absent.so.4");
    HttpClient client(curl);
    std::vector<HttpResult> results;
    const auto keep = [&](const HttpResult& r) { results.push_back(r); };
    client.Get("http://127.0.0.1:9/waiting", {}, keep);
    EXPECT_EQ(curl.Wait(), nullptr);
    client.Post("http://127.0.0.1:9/after", "x", "text/plain", {}, keep);
    for (int i = 0; i < 3; ++i) client.Pump();

    ASSERT_EQ(results.size(), 2u);
    for (const HttpResult& r : results) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 0);
        EXPECT_THAT(r.error, HasSubstr("libcurl-absent.so.4"));
        EXPECT_THAT(r.error, HasSubstr("cannot open shared object file"));
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line for the log";
    }
    EXPECT_EQ(curl.error(), results[0].error);
    EXPECT_FALSE(client.busy());
}

}  // namespace
}  // namespace cw
