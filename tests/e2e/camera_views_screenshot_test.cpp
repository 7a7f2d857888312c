#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "support/game_dump.h"
#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The tower crane's hook view, drawn in a window after the jib has turned half way round: the
// view went round with the jib, so the hook is still in the picture.
TEST(CameraViewsWindow, TheCranesHookViewStillShowsTheHookAfterAHalfTurn) {
    TempDir tmp;
    const std::string png = ScreenshotPath("crane_hook_view_after_half_turn.png");
    // At 30 frames a second the jib reaches 7 degrees a second and, let go at 25.7 s, coasts to
    // about 180 degrees from where it started.
    const std::string input = tmp.write("input.json", R"({"events": [
        {"at": 0.5, "click": "Canvas/pnMission/btnMission"},
        {"at": 1.0, "axis": "MCLR", "value": 1},
        {"at": 25.7, "axis": "MCLR", "value": 0}]})");
    const GameRun r = RunGame(
        "--level 3 --scene GamePlay --fps 30 --seconds 31 --width 1280 "
        "--height 720 --input " +
            input + " --screenshot " + png + " --dump " + tmp.file("dump.json") + " --save-dir " +
            tmp.file("s"),
        WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::cout << "screenshot: " << png << "\n";

    std::ifstream in(tmp.file("dump.json"));
    const nlohmann::json dump = nlohmann::json::parse(in);
    const auto* slewing = DumpedObject(dump, "Levels/Level3/TowerCrane/Slewing");
    const auto* hook = DumpedObject(dump, "Levels/Level3/TowerCrane/Hook");
    const auto* view = DumpedObject(dump, "Levels/Level3/TowerCrane/View");
    ASSERT_TRUE(slewing && hook && view);
    EXPECT_NEAR((*slewing)["localEulerAngles"][1].get<float>(), 180.0f, 10.0f);

    // Where the hook falls in the picture, from the dumped camera pose.
    auto vec = [](const nlohmann::json& j) {
        return cw::Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    };
    const cw::Vec3 eye = vec((*view)["position"]);
    const cw::Quat turn = cw::EulerToQuat(vec((*view)["eulerAngles"]));
    const cw::Mat4 viewMatrix =
        glm::lookAt(eye, eye + turn * cw::Vec3(0, 0, 1), turn * cw::Vec3(0, 1, 0));
    const cw::Mat4 projection =
        glm::perspective(glm::radians(55.0f), 1280.0f / 720.0f, 0.3f, 1000.0f);
    const glm::vec4 clip = projection * viewMatrix * glm::vec4(vec((*hook)["position"]), 1);
    ASSERT_GT(clip.w, 0) << "the hook is behind the camera";
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    ASSERT_LT(std::abs(nx), 0.9f);
    ASSERT_LT(std::abs(ny), 0.9f);
    const int hx = static_cast<int>((nx + 1) * 0.5f * 1280),
              hy = static_cast<int>((1 - ny) * 0.5f * 720);

    // And the picture shows it there: the hook block's red paint around that point.
    const Screenshot img = Screenshot::Load(png);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);
    int red = 0;
    for (int y = std::max(0, hy - 60); y < std::min(img.h, hy + 60); ++y)
        for (int x = std::max(0, hx - 60); x < std::min(img.w, hx + 60); ++x) {
            const auto p = img.at(x, y);
            if (p[0] > 150 && p[1] < 80 && p[2] < 80) ++red;
        }
    EXPECT_GT(red, 60) << "no hook near (" << hx << ", " << hy << ")";
}
