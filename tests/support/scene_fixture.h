#pragma once

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/scene_library.h"
#include "support/temp_dir.h"

// A world with a data folder of its own: tests write scenes and templates into it, then load
// them by name through the real scene loader.
class SceneFixture {
public:
    SceneFixture() { data.write("build.json", R"({"scenes": []})"); }

    // Writes data/scenes/<name>.json and data/build.json listing `scenes` in order.
    void addScene(const std::string& name, const std::string& json) {
        data.write("scenes/" + name + ".json", json);
        order.push_back(name);
        std::string list;
        for (const auto& s : order) list += (list.empty() ? "\"" : ",\"") + s + "\"";
        data.write("build.json", "{\"scenes\": [" + list + "]}");
        library = std::make_unique<cw::SceneLibrary>(data.path());
        world.SetSceneSource(library.get());
    }
    void addPrefab(const std::string& name, const std::string& json) {
        data.write("prefabs/" + name + ".json", json);
    }

    // Loads a scene now (outside a frame).
    void load(const std::string& name) { world.LoadScene(name); }
    void step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    cw::GameObject* find(const std::string& path) { return world.FindPath(path); }

    TempDir data;
    std::vector<std::string> order;
    cw::World world;
    std::unique_ptr<cw::SceneLibrary> library;
    cw::LogCapture log;
};
