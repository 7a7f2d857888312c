#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_session.h"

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

// Registers one run per level of the play scene, numbered from 1.
inline void EveryPlayLevel(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= PlayLevelCount(); ++level) b->Arg(level);
}

}  // namespace cw::bench
