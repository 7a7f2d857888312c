// Headless step rate of the play scene's levels, as a multiple of real time ("xRealTime": seconds
// of game played per second of wall time, at 60 frames a game second), through the game path the
// headless runner takes (GameSession::Frame: scripted input, services, world step).
// Target: every idle level at 2000x real time or faster.
//
// BM_IdleLevelStep: the level as the player finds it, nobody at the controls.
// BM_IdleLevelStepLevelsDoubled: the same with every level of the play scene built twice (the
// copies stay switched off): a level's cost must not depend on how many others the scene holds.
// BM_Level3StepWithCrates/N: level 3 with N extra crates resting in a yard beside the crane, in
// its view. Target: with 1000 crates, at most 1.5x the time of a step without.
// BM_Level3PilotWinsWithCrates/N: one whole run of level 3's pilot among N extra crates; "won"
// is 1 when it won, "gameSeconds" is when it was decided.
//
// CW_BENCH_DATA_DIR=/path/data measures another data folder with the same binary.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "app/game_session.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_library.h"
#include "play_levels.h"
#include "scratch_dir.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

using cw::bench::ScratchDir;

using cw::bench::BenchDataDir;

cw::app::Options levelOptions(const ScratchDir& scratch, int level, const std::string& dataDir) {
    cw::app::Options options = cw::bench::LevelRunOptions(scratch, level, dataDir);
    options.headless = true;
    return options;
}

// A data folder that is `source` but for a play scene whose level list is built twice: the
// second copy of each level stays switched off, as every level but the one played does.
bool writeDoubledData(const std::string& source, const std::string& target, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(target) / "scenes", ec);
    for (const fs::directory_entry& e : fs::directory_iterator(source, ec))
        if (e.path().filename() != "scenes")
            fs::create_directory_symlink(e.path(), fs::path(target) / e.path().filename(), ec);
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(source) / "scenes", ec))
        if (e.path().filename() != "GamePlay.json")
            fs::create_symlink(e.path(), fs::path(target) / "scenes" / e.path().filename(), ec);
    if (ec) {
        error = "cannot build the doubled data folder: " + ec.message();
        return false;
    }
    std::ifstream in(fs::path(source) / "scenes" / "GamePlay.json");
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (!scene.is_object() || !scene.contains("objects")) {
        error = "cannot read the play scene";
        return false;
    }
    for (nlohmann::json& object : scene["objects"]) {
        if (object.value("name", "") != "Levels") continue;
        const nlohmann::json once = object["children"];
        for (const nlohmann::json& level : once) object["children"].push_back(level);
    }
    std::ofstream(fs::path(target) / "scenes" / "GamePlay.json") << scene.dump();
    return true;
}

// Steps the level idle and reports how many times real time that runs.
void stepIdleLevel(benchmark::State& state, const std::string& dataDir) {
    ScratchDir scratch;
    if (!scratch.ok()) return state.SkipWithError("cannot make a scratch folder");
    cw::app::GameSession session(levelOptions(scratch, static_cast<int>(state.range(0)), dataDir));
    session.Start();
    for (int i = 0; i < 120; ++i) session.Frame(kFrame);  // the level's first moments settle
    for (auto _ : state) session.Frame(kFrame);
    state.counters["xRealTime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(session.world().AllObjects().size());
}

void BM_IdleLevelStep(benchmark::State& state) { stepIdleLevel(state, BenchDataDir()); }

void BM_IdleLevelStepLevelsDoubled(benchmark::State& state) {
    ScratchDir doubled;
    std::string error;
    if (!doubled.ok() || !writeDoubledData(BenchDataDir(), doubled.file("data"), error))
        return state.SkipWithError(error.c_str());
    stepIdleLevel(state, doubled.file("data"));
}

// Puts `count` crates in rows on the yard beside level 3's tower crane, off the loads' and
// drop areas' side, where its camera sees them.
void addCrates(cw::app::GameSession& session, int count) {
    cw::World& world = session.world();
    cw::SceneLibrary library(world.sceneSource()->dataDir());
    const cw::PrefabRef crate{"load_crate", library.Prefab("load_crate")};
    cw::GameObject* level = world.FindPath("Levels/Level3");
    constexpr int kColumns = 20;
    constexpr float kSpacing = 1.5f;
    for (int i = 0; i < count; ++i) {
        const cw::Vec3 at(12.0f + kSpacing * static_cast<float>(i % kColumns), 0.5f,
                          -37.0f + kSpacing * static_cast<float>(i / kColumns));
        world.Instantiate(crate, at, cw::Quat(1, 0, 0, 0), level ? level->transform() : nullptr);
    }
}

void BM_Level3StepWithCrates(benchmark::State& state) {
    ScratchDir scratch;
    if (!scratch.ok()) return state.SkipWithError("cannot make a scratch folder");
    cw::app::GameSession session(levelOptions(scratch, 3, BenchDataDir()));
    session.Start();
    session.Frame(kFrame);  // the level is switched on
    addCrates(session, static_cast<int>(state.range(0)));
    for (int i = 0; i < 300; ++i) session.Frame(kFrame);  // the crates settle and sleep
    for (auto _ : state) session.Frame(kFrame);
    state.counters["xRealTime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(session.world().AllObjects().size());
    int asleep = 0;
    for (cw::Rigidbody* rb : session.world().FindObjectsOfType<cw::Rigidbody>())
        asleep += rb->isSleeping();
    state.counters["asleep"] = asleep;
}

void BM_Level3PilotWinsWithCrates(benchmark::State& state) {
    for (auto _ : state) {
        ScratchDir scratch;
        if (!scratch.ok()) return state.SkipWithError("cannot make a scratch folder");
        cw::app::Options options = levelOptions(scratch, 3, BenchDataDir());
        options.seconds.reset();  // the pilot's own time limit
        options.autoplay = true;
        cw::app::GameSession session(options);
        session.Start();
        session.Frame(kFrame);
        addCrates(session, static_cast<int>(state.range(0)));
        while (!session.ShouldStop()) session.Frame(kFrame);
        state.counters["gameSeconds"] = session.world().clock().unscaledTime;
        state.counters["won"] = session.Finish() == 0 ? 1 : 0;
    }
}

BENCHMARK(BM_IdleLevelStep)->Apply(cw::bench::EveryPlayLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleLevelStepLevelsDoubled)
    ->Apply(cw::bench::EveryPlayLevel)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level3StepWithCrates)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level3PilotWinsWithCrates)->Arg(0)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
