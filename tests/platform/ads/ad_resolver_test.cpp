#include "platform/ads/ad_resolver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cw::ads {
namespace {

using ::testing::ElementsAre;

// A fetch that answers only when the test says so, as the browser's does.
struct HeldFetch {
    struct Request {
        std::string url;
        std::size_t maxBytes;
        FetchDone done;
    };
    std::vector<Request> pending;

    AdFetch fetch() {
        return [this](const std::string& url, std::size_t maxBytes, FetchDone done) {
            pending.push_back({url, maxBytes, std::move(done)});
        };
    }
    // Answers the oldest request still out.
    void Answer(FetchResult result) {
        ASSERT_FALSE(pending.empty());
        Request r = std::move(pending.front());
        pending.erase(pending.begin());
        r.done(std::move(result));
    }
};

FetchResult Body(std::string body) { return {true, std::move(body), ""}; }

std::string Wrapper(const std::string& next) {
    return "<VAST version=\"4.0\"><Ad><Wrapper><Impression>http://ads.test/imp-wrapper"
           "</Impression><VASTAdTagURI>" +
           next + "</VASTAdTagURI></Wrapper></Ad></VAST>";
}

const char* kInLine =
    "<VAST version=\"4.0\"><Ad><InLine><Impression>http://ads.test/imp</Impression>"
    "<Creatives><Creative><Linear><MediaFiles><MediaFile type=\"image/png\">"
    "http://ads.test/banner.png</MediaFile></MediaFiles></Linear></Creative></Creatives>"
    "</InLine></Ad></VAST>";

// The start of a 320x50 PNG: enough for its size to be read.
std::string PngHeader() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,  0, 0,
                                   13,   'I', 'H', 'D', 'R',  0,    0,    1,    64, 0, 0,
                                   0,    50,  8,   6,   0,    0,    0,    0,    0,  0, 0};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(AdResolver, EachRequestWaitsForTheAnswerBeforeItAndHasItsOwnSizeLimit) {
    AdLimits limits;
    limits.maxDocumentBytes = 1000;
    limits.maxCreativeBytes = 5000;
    HeldFetch held;
    std::optional<ResolveResult> result;
    ResolveAd("http://ads.test/unit", limits, held.fetch(),
              [&](ResolveResult r) { result = std::move(r); });

    std::vector<std::string> asked;
    for (const FetchResult& answer :
         {Body(Wrapper("http://ads.test/inner")), Body(kInLine), Body(PngHeader())}) {
        ASSERT_EQ(held.pending.size(), 1u) << "one request at a time";
        EXPECT_FALSE(result) << "reported before " << held.pending[0].url << " was answered";
        asked.push_back(held.pending[0].url + " " + std::to_string(held.pending[0].maxBytes));
        held.Answer(answer);
    }
    EXPECT_THAT(asked, ElementsAre("http://ads.test/unit 1000", "http://ads.test/inner 1000",
                                   "http://ads.test/banner.png 5000"));
    ASSERT_TRUE(result && result->ok) << (result ? result->error : "no report");
    EXPECT_EQ(result->ad.width, 320);
    EXPECT_EQ(result->ad.height, 50);
    EXPECT_THAT(result->ad.impressions,
                ElementsAre("http://ads.test/imp-wrapper", "http://ads.test/imp"));
}

TEST(AdResolver, AFailedRequestEndsItWithTheStepThatFailed) {
    struct Case {
        std::vector<FetchResult> answers;
        const char* error;
    };
    const FetchResult timedOut{false, "", "no answer within 8 s"};
    for (const Case& c : {
             Case{{timedOut}, "ad request failed: no answer within 8 s"},
             Case{{Body(Wrapper("http://ads.test/inner")), timedOut},
                  "ad request failed: no answer within 8 s"},
             Case{{Body(kInLine), timedOut}, "creative request failed: no answer within 8 s"},
         }) {
        HeldFetch held;
        std::vector<ResolveResult> reports;
        ResolveAd("http://ads.test/unit", AdLimits{}, held.fetch(),
                  [&](ResolveResult r) { reports.push_back(std::move(r)); });
        for (const FetchResult& answer : c.answers) held.Answer(answer);
        EXPECT_TRUE(held.pending.empty());
        ASSERT_EQ(reports.size(), 1u) << c.error;
        EXPECT_FALSE(reports[0].ok);
        EXPECT_EQ(reports[0].error, c.error);
    }
}

TEST(AdResolver, EachFailureCarriesItsVastErrorCodeAndTheErrorAddressesOfTheChain) {
    const auto withError = [](const std::string& name, const std::string& next) {
        return "<VAST version=\"4.2\"><Ad><Wrapper><Error>http://ads.test/err-" + name +
               "</Error><VASTAdTagURI>" + next + "</VASTAdTagURI></Wrapper></Ad></VAST>";
    };
    const FetchResult timedOut{false, "", "no answer within 8 s", true};
    const FetchResult notFound{false, "", "HTTP status 404", false};
    const std::string inLine = std::string(kInLine);
    struct Case {
        const char* name;
        std::vector<FetchResult> answers;
        int code;
        std::size_t errors;
    };
    for (const Case& c : {
             Case{"first document missing", {notFound}, 900, 0},
             Case{"wrapped document times out",
                  {Body(withError("a", "http://ads.test/b")), timedOut},
                  301,
                  1},
             Case{"no ad after a wrapper",
                  {Body(withError("a", "http://ads.test/b")),
                   Body("<VAST version=\"4.2\"><Error>http://ads.test/err-empty</Error></VAST>")},
                  303,
                  2},
             Case{"wrapped document malformed",
                  {Body(withError("a", "http://ads.test/b")), Body("<VAST><Ad>")},
                  100,
                  1},
             Case{"wrapper points at itself",
                  {Body(withError("a", "http://ads.test/unit"))},
                  300,
                  1},
             Case{"too many wrappers",
                  {Body(withError("1", "http://ads.test/2")),
                   Body(withError("2", "http://ads.test/3"))},
                  302,
                  2},
             Case{"creative missing", {Body(inLine), notFound}, 401, 0},
             Case{"creative times out", {Body(inLine), timedOut}, 402, 0},
             Case{"creative undecodable", {Body(inLine), Body("not a picture")}, 405, 0},
         }) {
        AdLimits limits;
        limits.maxWrapperDepth = 1;
        HeldFetch held;
        std::optional<ResolveResult> result;
        ResolveAd("http://ads.test/unit", limits, held.fetch(),
                  [&](ResolveResult r) { result = std::move(r); });
        for (const FetchResult& answer : c.answers) held.Answer(answer);
        ASSERT_TRUE(result) << c.name;
        EXPECT_FALSE(result->ok) << c.name;
        EXPECT_EQ(result->errorCode, c.code) << c.name << ": " << result->error;
        EXPECT_EQ(result->ad.errors.size(), c.errors) << c.name;
    }
}

TEST(AdResolver, AnAnswerThatNeverComesLeavesNothingBehindWhenDropped) {
    HeldFetch held;
    auto watch = std::make_shared<int>(0);  // held by the report while the resolution lives
    bool reported = false;
    ResolveAd("http://ads.test/unit", AdLimits{}, held.fetch(),
              [watch, &reported](ResolveResult) { reported = true; });
    held.Answer(Body(Wrapper("http://ads.test/inner")));
    EXPECT_GT(watch.use_count(), 1);
    held.pending.clear();  // the SDK went with the request still out
    EXPECT_EQ(watch.use_count(), 1);
    EXPECT_FALSE(reported);
}

// An answer of pods of wrappers to pods of wrappers would ask for ever more documents: the
// resolution stops at its request limit and reports once.
TEST(AdResolver, ATreeOfWrappedPodsEndsAtTheRequestLimit) {
    AdLimits limits;
    limits.maxRequests = 40;
    HeldFetch held;
    std::vector<ResolveResult> reports;
    ResolveAd("http://ads.test/unit", limits, held.fetch(),
              [&](ResolveResult r) { reports.push_back(std::move(r)); });
    int asked = 0;
    while (!held.pending.empty() && asked < 1000) {
        std::string pod = "<VAST version=\"4.2\">";
        for (int i = 1; i <= 16; ++i)
            pod += "<Ad sequence=\"" + std::to_string(i) +
                   "\"><Wrapper allowMultipleAds=\"true\"><VASTAdTagURI>" + held.pending[0].url +
                   "/" + std::to_string(i) + "</VASTAdTagURI></Wrapper></Ad>";
        ++asked;
        held.Answer(Body(pod + "</VAST>"));
    }
    EXPECT_EQ(asked, 40);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].ok);
    // The wrappers past the depth limit fail one by one, as many as there may be requests, and
    // the limit once; none is told for the wrappers left untried.
    ASSERT_EQ(reports[0].failed.size(), 41u);
    for (const FailedAd& f : reports[0].failed) EXPECT_EQ(f.code, 302) << f.error;
    EXPECT_EQ(reports[0].failed.back().error, "more than 40 requests");
}

// A pod longer than one answer may hold plays its first ads in sequence order and fetches no
// creative past them.
TEST(AdResolver, ALongPodGivesItsFirstAdsInSequenceOrder) {
    AdLimits limits;
    limits.maxAdsPerAnswer = 3;
    HeldFetch held;
    std::optional<ResolveResult> result;
    ResolveAd("http://ads.test/unit", limits, held.fetch(),
              [&](ResolveResult r) { result = std::move(r); });
    std::string pod = "<VAST version=\"4.2\">";
    for (int sequence : {4, 2, 6, 1, 5, 3})
        pod += "<Ad sequence=\"" + std::to_string(sequence) +
               "\"><InLine><Impression>http://ads.test/imp" + std::to_string(sequence) +
               "</Impression><Creatives><Creative><Linear><MediaFiles><MediaFile "
               "type=\"image/png\">http://ads.test/" +
               std::to_string(sequence) +
               ".png</MediaFile></MediaFiles></Linear></Creative></Creatives></InLine></Ad>";
    held.Answer(Body(pod + "</VAST>"));
    std::vector<std::string> creatives;
    while (!held.pending.empty()) {
        creatives.push_back(held.pending[0].url);
        held.Answer(Body(PngHeader()));
    }
    EXPECT_THAT(creatives, ElementsAre("http://ads.test/1.png", "http://ads.test/2.png",
                                       "http://ads.test/3.png"));
    ASSERT_TRUE(result && result->ok) << (result ? result->error : "no report");
    EXPECT_THAT(result->ad.impressions, ElementsAre("http://ads.test/imp1"));
    ASSERT_EQ(result->more.size(), 2u);
    EXPECT_THAT(result->more[1].impressions, ElementsAre("http://ads.test/imp3"));
    EXPECT_TRUE(result->failed.empty());
}

}  // namespace
}  // namespace cw::ads
