#include "platform/scene/scene_library.h"

#include "platform/core/json_file.h"
#include "platform/scene/scene_builder.h"

namespace cw {

namespace {

// Scene loads report every failure as a SceneError, file reading included.
Json readSceneData(const std::string& path) {
    try {
        return ReadJsonFile(path);
    } catch (const JsonFileError& e) {
        throw SceneError(e.what());
    }
}

}  // namespace

SceneLibrary::SceneLibrary(std::string dataDir) : dataDir_(std::move(dataDir)) {
    const std::string file = dataDir_ + "/build.json";
    const Json build = readSceneData(file);
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array())
        throw SceneError(file + ": /scenes: expected an array of scene names");
    for (size_t i = 0; i < build["scenes"].size(); ++i) {
        const Json& s = build["scenes"][i];
        if (!s.is_string())
            throw SceneError(file + ": /scenes/" + std::to_string(i) + ": expected a scene name");
        buildOrder_.push_back(s.get<std::string>());
    }
}

std::string SceneLibrary::SceneFile(const std::string& name) const {
    return dataDir_ + "/scenes/" + name + ".json";
}

std::string SceneLibrary::PrefabFile(const std::string& name) const {
    return dataDir_ + "/prefabs/" + name + ".json";
}

std::shared_ptr<const Json> SceneLibrary::Prefab(const std::string& name) const {
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return it->second;
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
        throw SceneError("'" + name + "' is not a template name");
    auto data = std::make_shared<const Json>(readSceneData(PrefabFile(name)));
    prefabs_.emplace(name, data);
    return data;
}

std::shared_ptr<const Json> SceneLibrary::Included(const std::string& relativePath) const {
    if (relativePath.empty() || relativePath.find("..") != std::string::npos ||
        relativePath[0] == '/')
        throw SceneError("'" + relativePath + "' is not a file below the data folder");
    return std::make_shared<const Json>(readSceneData(dataDir_ + "/" + relativePath));
}

std::vector<GameObject*> SceneLibrary::Populate(World& world, const std::string& sceneName) {
    const std::string file = SceneFile(sceneName);
    return PopulateFromJson(world, readSceneData(file), file);
}

std::vector<GameObject*> SceneLibrary::PopulateFromJson(World& world, const Json& scene,
                                                        const std::string& fileLabel) {
    SceneBuilder builder(world, *this);
    auto roots = builder.BuildScene(scene, fileLabel);
    builder.Finish();
    return roots;
}

GameObject* SceneLibrary::Instantiate(World& world, const PrefabRef& prefab, Transform* parent) {
    SceneBuilder builder(world, *this);
    GameObject* root = builder.BuildPrefab(prefab.name, parent);
    builder.Finish();
    return root;
}

}  // namespace cw
