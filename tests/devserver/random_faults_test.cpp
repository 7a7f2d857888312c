#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/dev_server.h"

namespace {

struct Tally {
    int requests = 0;
    int answeredWell = 0;  // the probe page, whole
};

// `count` probe requests on a few threads at once, so the random delays overlap.
Tally AskProbe(const DevServerProcess& server, int count) {
    std::atomic<int> next{0}, well{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_read_timeout(10, 0);
            while (next++ < count) {
                auto res = client.Get("/probe");
                if (res && res->status == 200 && res->body.find("online") != std::string::npos)
                    ++well;
            }
        });
    for (auto& t : threads) t.join();
    return {count, well.load()};
}

nlohmann::json Stats(const DevServerProcess& server) {
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/faults/stats");
    if (!res || res->status != 200) return nullptr;
    return nlohmann::json::parse(res->body, nullptr, false);
}

TEST(DevServerRandomFaults, FailsAboutTheAskedShareAndCountsIt) {
    DevServerProcess server({"--fault-rate", "0.5", "--fault-seed", "7"});
    const Tally t = AskProbe(server, 80);
    const auto stats = Stats(server);
    ASSERT_TRUE(stats.is_object());
    EXPECT_EQ(stats["requests"], 80);
    const int faulted = stats["faulted"];
    EXPECT_GT(faulted, 20);
    EXPECT_LT(faulted, 60);
    // Delays still answer; every other fault spoils the answer.
    EXPECT_LT(t.answeredWell, 80);
    EXPECT_GE(t.answeredWell, 80 - faulted);
}

TEST(DevServerRandomFaults, WithoutARateNothingFails) {
    DevServerProcess server;
    const Tally t = AskProbe(server, 20);
    EXPECT_EQ(t.answeredWell, 20);
    EXPECT_EQ(Stats(server)["faulted"], 0);
}

}  // namespace
