#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/dev_server.h"
#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The main menu's promotion icon against the development server's feed and thumbnails.
namespace {

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* field(const nlohmann::json& dump, const std::string& path,
                            const std::string& type, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path)
            for (const auto& c : o["components"])
                if (c["type"] == type) return &c["fields"][name];
    return nullptr;
}

const char* kIcon = "Canvas/MainMenu/promoIcon";

}  // namespace

TEST(PromoIconOnline, ShowsTheFirstPromotedGameAndPressingItOpensItsLinkAndShowsTheNext) {
    DevServerProcess server;
    TempDir tmp;
    const std::string dump = tmp.file("dump.json");
    const std::string log = tmp.file("game.log");
    // The menu's buttons have slid in by 1 s; the icon is pressed at 2.5 s.
    const std::string input = tmp.write(
        "input.json", std::string(R"({"events": [{"at": 2.5, "click": ")") + kIcon + R"("}]})");
    GameRun r =
        RunGame("--headless --realtime --scene MainMenu --seconds 4 --save-dir " +
                tmp.file("save") + " --set promo_host=" + server.Url("") +
                " --set url_opener=log --input " + input + " --dump " + dump + " --log " + log);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(log);
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("starting thumb setting : " + server.Url("/promo/thumbs/game1.png")),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("Would open address "
                         "\"https://play.google.com/store/apps/details?id=com.cranework.harbour\""),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("starting thumb setting : " + server.Url("/promo/thumbs/game2.png")),
              std::string::npos)
        << lines;

    const auto state = readJson(dump);
    const auto* name = field(state, std::string(kIcon) + "/Name", "Text", "text");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, "Tunnel Diggers");
    const auto* alpha = field(state, kIcon, "CanvasGroup", "alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(*alpha, 1.0);
}

// Kept in build/test-screens/main_menu_promo.png: the icon at the lower right shows the first
// promoted game's orange picture under its name.
TEST(PromoIconWindow, ShowsTheFetchedThumbnailInTheMenu) {
    DevServerProcess server;
    TempDir tmp;
    const std::string png = ScreenshotPath("main_menu_promo.png");
    const GameRun r = RunGame(
        "--scene MainMenu --realtime --seconds 2.5 --width 1280 --height 720 "
        "--screenshot " +
            png + " --save-dir " + tmp.file("s") + " --set promo_host=" + server.Url(""),
        WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::cout << "screenshot: " << png << "\n";
    const Screenshot img = Screenshot::Load(png);
    ASSERT_EQ(img.w, 1280);
    int orange = 0;
    for (int y = img.h / 2; y < img.h; ++y)
        for (int x = img.w * 3 / 4; x < img.w; ++x) {
            const auto [red, green, blue] = img.at(x, y);
            if (red > 180 && green > 90 && green < 190 && blue < 90) ++orange;
        }
    std::cout << "thumbnail pixels " << orange << "\n";
    EXPECT_GT(orange, 3000) << png;
}
