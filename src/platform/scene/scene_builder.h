#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace cw {

class SceneLibrary;

// Turns scene or template JSON into objects in two passes: first every object and component,
// then every field value, so references may point forwards.
class SceneBuilder {
public:
    SceneBuilder(World& world, const SceneLibrary& library);

    // Objects of a scene document, as roots (or below `parent`).
    std::vector<GameObject*> BuildScene(const Json& scene, const std::string& file);
    // One template instance.
    GameObject* BuildPrefab(const std::string& prefabName, Transform* parent);
    // Applies every deferred field value; throws SceneError.
    void Finish();

private:
    struct FileScope;
    struct Deferred {
        std::shared_ptr<FileScope> ctx;
        std::vector<std::string> jsonPath;
        Component* component;
        const Json* fields;  // component entry: every key but "type" and "enabled"
    };

    GameObject* buildObject(const Json& desc, Transform* parent,
                            const std::shared_ptr<FileScope>& ctx);
    GameObject* buildPrefabInstance(const Json& desc, Transform* parent,
                                    const std::shared_ptr<FileScope>& ctx);
    GameObject* buildIncluded(const Json& desc, Transform* parent,
                              const std::shared_ptr<FileScope>& ctx);
    void buildModel(GameObject& o, const Json& desc, FileScope& ctx);
    void applyObjectKeys(GameObject& o, const Json& desc, FileScope& ctx, bool allowName);
    Component* addComponent(GameObject& o, const Json& desc, const std::shared_ptr<FileScope>& ctx);
    void applyOverride(GameObject& instanceRoot, const Json& desc,
                       const std::shared_ptr<FileScope>& ctx);
    void applyFields(const Deferred& d);

    World& world_;
    const SceneLibrary& library_;
    std::vector<Deferred> deferred_;
    // Included files: the library does not keep them, and deferred fields point into them.
    std::vector<std::shared_ptr<const Json>> included_;
    std::vector<GameObject*> sceneRoots_;
    int prefabDepth_ = 0;
};

}  // namespace cw
