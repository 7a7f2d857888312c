#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/json_file.h"
#include "platform/core/world.h"

namespace cw {

// Scenes and templates read from the data folder: data/build.json, data/scenes/<name>.json and
// data/prefabs/<name>.json (format in docs/scene-format.md).
class SceneLibrary : public SceneSource {
public:
    // Reads the build order; throws SceneError when build.json is missing or malformed.
    explicit SceneLibrary(std::string dataDir);

    const std::string& dataDir() const override { return dataDir_; }
    const std::vector<std::string>& BuildOrder() const override { return buildOrder_; }
    std::vector<GameObject*> Populate(World& world, const std::string& sceneName) override;
    GameObject* Instantiate(World& world, const PrefabRef& prefab, Transform* parent) override;

    // Loads (once) and returns a template by name; throws SceneError.
    std::shared_ptr<const Json> Prefab(const std::string& name) const;
    std::string PrefabFile(const std::string& name) const;
    // Reads a scene piece by its path below the data folder, e.g. "levels/01-tutorial.json";
    // throws SceneError. Not kept: a scene builds each piece once per load, and the pieces of the
    // play scene (every level) would stay in memory all game as parsed documents.
    std::shared_ptr<const Json> Included(const std::string& relativePath) const;
    std::string SceneFile(const std::string& name) const;

    // Builds objects from an already parsed scene document (used by tests and tools).
    std::vector<GameObject*> PopulateFromJson(World& world, const Json& scene,
                                              const std::string& fileLabel);

private:
    std::string dataDir_;
    std::vector<std::string> buildOrder_;
    mutable std::map<std::string, std::shared_ptr<const Json>> prefabs_;
};

}  // namespace cw
