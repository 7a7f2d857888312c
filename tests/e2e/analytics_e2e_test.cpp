#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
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

// The collector takes a send but the game is killed before the answer arrives, so the hits are
// still queued on the next launch. They go out again with the ids they had, and the collector
// drops them as duplicates instead of counting them twice.
TEST_F(Launches, HitsResentAfterAKillDuringAnAcceptedSendAreDroppedAsDuplicates) {
    // A launch that reaches the menus while the collector cannot be reached leaves several hits
    // queued; the next launch sends them all in its first bulk send.
    const auto queued =
        launch(server.Url("/probe"), DevServerProcess::RefusedUrl("/matomo.php"), server.Url(""));
    ASSERT_GE(queued.size(), 3u);
    const std::string save = tmp.file("save");
    // The answer is held 20 s; the game is killed at 4 s, well after its first send.
    GameRun killed =
        RunGame("--headless --realtime --seconds 10 --save-dir " + save +
                    " --set probe_url=" + server.Url("/probe") +
                    " --set analytics_url=" + server.Url("/matomo.php?answer_delay_ms=20000"),
                "timeout -s KILL 4");
    EXPECT_EQ(killed.exitCode, 128 + 9) << "the first launch was meant to be killed\n"
                                        << killed.output;
    const auto taken = recorded();
    ASSERT_FALSE(taken.empty()) << "the collector took nothing before the kill";
    std::vector<std::string> takenIds;
    for (const auto& hit : taken) takenIds.push_back(Param(hit, "cw_hid"));

    const std::string dump = tmp.file("dump.json");
    GameRun next = RunGame("--headless --realtime --seconds 3 --save-dir " + save +
                           " --set probe_url=" + server.Url("/probe") +
                           " --set analytics_url=" + server.Url("/matomo.php") + " --dump " + dump);
    ASSERT_EQ(next.exitCode, 0) << next.output;

    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/analytics/duplicates");
    ASSERT_TRUE(res);
    const auto duplicates = nlohmann::json::parse(res->body);
    std::vector<std::string> droppedIds;
    for (const auto& id : duplicates["ids"]) droppedIds.push_back(id);
    // The resent hits are the ones taken before the kill, with the same ids, in the same order.
    std::cout << "[ kill     ] hits taken before the kill: " << taken.size()
              << "; resent by the next launch with ids already taken: " << droppedIds.size()
              << "; dropped by the collector: " << duplicates["dropped"] << "\n";
    EXPECT_EQ(droppedIds, takenIds);
    EXPECT_EQ(duplicates["dropped"], taken.size());
    // Nothing was recorded twice, and the next launch's own events arrived too.
    const auto all = recorded();
    std::vector<std::string> ids;
    for (const auto& hit : all) ids.push_back(Param(hit, "cw_hid"));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_GT(all.size(), taken.size());
}

// analytics_token authenticates the sends to a collector that requires one; it reaches neither
// the log nor the dump. Each hit names the game, its version and platform.
TEST_F(Launches, TheTokenSettingAuthenticatesSendsAndIsNeverWritten) {
    const std::string token = "d41d8cd98f00b204e9800998ecf8427e";
    const std::string dump = tmp.file("dump.json");
    const std::string logFile = tmp.file("game.log");
    GameRun r =
        RunGame("--headless --realtime --seconds 3 --save-dir " + tmp.file("save") +
                " --set probe_url=" + server.Url("/probe") +
                " --set analytics_url=" + server.Url("/matomo.php?token=" + token) +
                " --set analytics_token=" + token + " --dump " + dump + " --log " + logFile);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto hits = recorded();
    ASSERT_FALSE(hits.empty()) << "the collector took no authenticated send";
    for (const auto& hit : hits) {
        EXPECT_EQ(Param(hit, "ua"), std::string("Cranework%2F") + CW_VERSION + "%20%28Linux%29");
        EXPECT_FALSE(Param(hit, "cdt").empty()) << hit;
    }
    std::ifstream logIn(logFile), dumpIn(dump);
    const std::string logText((std::istreambuf_iterator<char>(logIn)), {});
    const std::string dumpText((std::istreambuf_iterator<char>(dumpIn)), {});
    EXPECT_FALSE(dumpText.empty());
    EXPECT_EQ(logText.find(token), std::string::npos) << logText;
    EXPECT_EQ(dumpText.find(token), std::string::npos);
    EXPECT_EQ(r.output.find(token), std::string::npos) << r.output;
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
