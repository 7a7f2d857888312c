#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/dev_server.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

// Launches of the real game against the development server's collector.
namespace {

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// One query parameter of a recorded hit, as sent (still percent-encoded).
std::string Param(const std::string& query, const std::string& key) {
    std::istringstream in(query);
    for (std::string pair; std::getline(in, pair, '&');)
        if (pair.starts_with(key + "=")) return pair.substr(key.size() + 1);
    return {};
}

struct Launches : ::testing::Test {
    DevServerProcess server;
    TempDir tmp;

    // A 3 s launch; returns the values of the events it sent, in order. With an ad server the
    // launch goes on through consent and the menu into the level list, where ads are shown.
    std::vector<std::string> launch(const std::string& probeUrl, const std::string& collector,
                                    const std::string& adServer = "") {
        const std::string dump = tmp.file("dump.json");
        std::string args = "--headless --realtime --save-dir " + tmp.file("save") +
                           " --set probe_url=" + probeUrl + " --set analytics_url=" + collector +
                           " --dump " + dump;
        if (adServer.empty()) {
            args += " --seconds 3";
        } else {
            // Consent at 1.5 s; the menu's buttons have slid in by 5.5 s.
            const std::string input = tmp.write("input.json", R"({"events": [
              {"at": 1.5, "click": "Canvas/pnPrivacy/btnContinue"},
              {"at": 5.5, "click": "Canvas/MainMenu/btnPlay"}]})");
            args += " --seconds 7 --input " + input + " --set ad_server=" + adServer;
        }
        GameRun r = RunGame(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json state = readJson(dump);
        std::vector<std::string> values;
        for (const auto& event : state["analytics"]) {
            EXPECT_EQ(event[0], "Ads_Analysis");
            for (const auto& [parameter, value] : event[1].items()) values.push_back(value);
        }
        return values;
    }
    std::vector<std::string> recorded() {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Get("/analytics");
        std::vector<std::string> hits;
        if (!res) return hits;
        std::istringstream in(res->body);
        for (std::string line; std::getline(in, line);) hits.push_back(line);
        return hits;
    }
    std::vector<std::string> recordedValues() {
        std::vector<std::string> values;
        for (const auto& hit : recorded()) values.push_back(Param(hit, "e_n"));
        return values;
    }
};

TEST_F(Launches, AnOnlineLaunchSendsItsEventsToTheCollectorInOrder) {
    const auto sent = launch(server.Url("/probe"), server.Url("/matomo.php"), server.Url(""));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "Net_True");
    // The menu and the level list show the banner.
    EXPECT_GE(std::count(sent.begin(), sent.end(), "ADMOB_BANNER"), 2)
        << testing::PrintToString(sent);
    EXPECT_EQ(recordedValues(), sent);
    for (const auto& hit : recorded()) {
        EXPECT_EQ(Param(hit, "idsite"), "1");
        EXPECT_EQ(Param(hit, "rec"), "1");
        EXPECT_EQ(Param(hit, "e_c"), "Ads_Analysis");
        EXPECT_EQ(Param(hit, "e_a"), CW_VERSION);
        EXPECT_EQ(Param(hit, "_id").size(), 16u);
    }
}

TEST_F(Launches, AnOfflineLaunchsEventsGoOutFirstOnTheNextOnlineLaunch) {
    const auto offline =
        launch(DevServerProcess::RefusedUrl("/probe"), DevServerProcess::RefusedUrl("/matomo.php"));
    ASSERT_FALSE(offline.empty());
    EXPECT_EQ(offline[0], "Net_False");
    EXPECT_TRUE(recorded().empty());

    const auto online = launch(server.Url("/probe"), server.Url("/matomo.php"));
    std::vector<std::string> both = offline;
    both.insert(both.end(), online.begin(), online.end());
    EXPECT_EQ(recordedValues(), both);
    // The visitor is the same device on both launches.
    const auto hits = recorded();
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(Param(hits.front(), "_id"), Param(hits.back(), "_id"));
}

TEST_F(Launches, WithoutACollectorSettingNothingIsQueuedOrSent) {
    const std::string dump = tmp.file("dump.json");
    GameRun r = RunGame("--headless --realtime --seconds 2 --save-dir " + tmp.file("save") +
                        " --set probe_url=" + server.Url("/probe") + " --dump " + dump);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(readJson(dump)["analytics"].empty());
    EXPECT_TRUE(recorded().empty());
    EXPECT_FALSE(std::ifstream(tmp.file("save/analytics-queue.sqlite")).good());
}

}  // namespace
