#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_session.h"
#include "scratch_dir.h"

namespace cw::bench {

// How many levels the play scene's level manager lists, so the per-level benchmarks follow the
// level list as it grows; 0 when the scene cannot be read.
inline int PlayLevelCount() {
    std::ifstream in(app::ResolveDataDir("") + "/scenes/GamePlay.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (!scene.is_object() || !scene.contains("objects")) return 0;
    for (const nlohmann::json& object : scene["objects"]) {
        if (object.value("name", "") != "LevelManager") continue;
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
            if (component.contains("Levels") && component["Levels"].is_array())
                return static_cast<int>(component["Levels"].size());
    }
    return 0;
}

// The data folder the benchmarks play: CW_BENCH_DATA_DIR, else the game's own.
inline std::string BenchDataDir() {
    const char* dir = std::getenv("CW_BENCH_DATA_DIR");
    return app::ResolveDataDir(dir ? dir : "");
}

// A run of the play scene at `level` for as long as the benchmark goes on, its save and log in
// `scratch`; callers add what differs (headless, the pilot).
inline app::Options LevelRunOptions(const ScratchDir& scratch, int level,
                                    const std::string& dataDir = BenchDataDir()) {
    app::Options options;
    options.scene = "GamePlay";
    options.level = level;
    options.seconds = 1e9;  // the benchmark decides how long
    options.saveDir = scratch.file("save");
    options.logFile = scratch.file("log.txt");
    options.dataDir = dataDir;
    return options;
}

// Registers one run per level of the play scene, numbered from 1.
inline void EveryPlayLevel(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= PlayLevelCount(); ++level) b->Arg(level);
}

}  // namespace cw::bench
