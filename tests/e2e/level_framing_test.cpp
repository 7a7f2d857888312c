#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "support/game_dump.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

// Each framed level, played by its pilot: at the start and at every step of the run the job's
// next target (the level's CameraTarget names it) falls inside the picture of the camera that
// draws the frame, with a margin.
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kInside = 0.9f;  // of the half-frame: the marker stays clear of the edges

struct FramedLevel {
    int level;
    double until;  // the last snapshot, before the pilot's outcome
    double step;
    const char* what;
};

cw::Vec3 vec(const nlohmann::json& j) {
    return cw::Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// The drawing camera of the dump: of the enabled cameras on active objects, the highest depth.
const nlohmann::json* drawingCamera(const nlohmann::json& dump, const nlohmann::json** lens) {
    const nlohmann::json* best = nullptr;
    float depth = 0;
    for (const auto& o : dump["objects"]) {
        if (!o["activeInHierarchy"].get<bool>()) continue;
        for (const auto& c : o["components"])
            if (c["type"] == "Camera" && c.value("enabled", true) &&
                (!best || c["fields"]["depth"].get<float>() > depth)) {
                best = &o;
                *lens = &c["fields"];
                depth = c["fields"]["depth"].get<float>();
            }
    }
    return best;
}

// The current target's path, or "" when the level names none now.
std::string currentTarget(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
        if (o["activeInHierarchy"].get<bool>())
            for (const auto& c : o["components"])
                if (c["type"] == "CameraTarget" && c["fields"]["current"].is_string())
                    return c["fields"]["current"];
    return "";
}

class LevelFraming : public testing::TestWithParam<FramedLevel> {};

TEST_P(LevelFraming, TheNextTargetStaysInThePictureThroughThePilotsRun) {
    const FramedLevel& p = GetParam();
    TempDir tmp;
    std::vector<double> times{0.3};
    for (double t = p.step; t <= p.until; t += p.step) times.push_back(t);
    nlohmann::json events = nlohmann::json::array();
    for (size_t i = 0; i < times.size(); ++i)
        events.push_back({{"at", times[i]}, {"dump", tmp.file("d" + std::to_string(i) + ".json")}});
    const std::string input = tmp.write("input.json", nlohmann::json{{"events", events}}.dump());
    const GameRun r =
        RunGame("--headless --autoplay --level " + std::to_string(p.level) + " --width " +
                std::to_string(kWidth) + " --height " + std::to_string(kHeight) + " --input " +
                input + " --save-dir " + tmp.file("save"));
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::ostringstream table;
    table << "level " << p.level << "\n   time  target            camera                x      y\n";
    int outside = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        const nlohmann::json dump = ReadDump(tmp.file("d" + std::to_string(i) + ".json"));
        const std::string target = currentTarget(dump);
        ASSERT_FALSE(target.empty()) << "no target at " << times[i] << " s";
        const nlohmann::json* lens = nullptr;
        const nlohmann::json* camera = drawingCamera(dump, &lens);
        const nlohmann::json* marker = DumpedObject(dump, target);
        ASSERT_TRUE(camera && marker) << target;
        const cw::Vec3 eye = vec((*camera)["position"]);
        const cw::Quat turn = cw::EulerToQuat(vec((*camera)["eulerAngles"]));
        const cw::Mat4 view =
            glm::lookAt(eye, eye + turn * cw::Vec3(0, 0, 1), turn * cw::Vec3(0, 1, 0));
        const cw::Mat4 projection = glm::perspective(
            glm::radians((*lens)["fieldOfView"].get<float>()), float(kWidth) / kHeight,
            (*lens)["nearClipPlane"].get<float>(), (*lens)["farClipPlane"].get<float>());
        const glm::vec4 clip = projection * view * glm::vec4(vec((*marker)["position"]), 1);
        const float x = clip.w > 0 ? clip.x / clip.w : 99, y = clip.w > 0 ? clip.y / clip.w : 99;
        const bool inside = std::abs(x) < kInside && std::abs(y) < kInside;
        if (!inside) ++outside;
        const std::string name = target.substr(target.rfind('/') + 1);
        const std::string cam = (*camera)["name"];
        table << std::fixed << std::setprecision(1) << std::setw(7) << times[i] << "  " << std::left
              << std::setw(18) << name << std::setw(18) << cam << std::right << std::setprecision(2)
              << std::setw(7) << x << std::setw(7) << y << (inside ? "" : "  OUTSIDE") << "\n";
    }
    std::cout << table.str();
    EXPECT_EQ(outside, 0) << table.str();
}

INSTANTIATE_TEST_SUITE_P(
    PlayScene, LevelFraming,
    testing::Values(
        FramedLevel{1, 31, 1, "TutorialRouteBayThenCraneZone"},
        FramedLevel{2, 11, 1, "TruckGatesThenCompletion"},
        FramedLevel{3, 60, 3, "TowerCraneZoneChain"}, FramedLevel{4, 11, 1, "TipperTipBay"},
        FramedLevel{5, 45, 3, "MobileCraneDropAreas"}, FramedLevel{6, 18, 1, "MixerPatches"},
        FramedLevel{7, 80, 3, "TruckGatesBayThenCraneDrops"},
        FramedLevel{8, 13, 1, "TrainStationBay"}, FramedLevel{9, 38, 2, "RoofFittingDrops"},
        FramedLevel{10, 17, 1, "PowerLineDropArea"}, FramedLevel{11, 19, 1, "ExcavatorPipeSlots"},
        FramedLevel{12, 36, 2, "CompactExcavatorShaftSlots"}, FramedLevel{13, 14, 1, "CutterSlots"},
        FramedLevel{14, 55, 3, "BulldozerSpoilArea"}, FramedLevel{15, 6, 0.5, "MixerTankLid"},
        FramedLevel{16, 17, 1, "TruckCraneDropPoints"},
        FramedLevel{17, 32, 1, "PavingPatchesRunStartThenRolling"},
        FramedLevel{18, 29, 1, "StackerRackSlot"}, FramedLevel{19, 10, 0.5, "RobotArmFixtures"},
        FramedLevel{20, 18, 1, "FlyerRingsThenThePad"}),
    [](const testing::TestParamInfo<FramedLevel>& info) { return std::string(info.param.what); });

}  // namespace
