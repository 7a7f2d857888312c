#include "platform/scene/scene_builder.h"

#include <filesystem>
#include <set>

#include "platform/graphics/model_renderer.h"
#include "platform/model/model_cache.h"
#include "platform/scene/scene_library.h"

namespace cw {

// Where references in one file resolve: a template resolves paths inside its own instance, a
// scene resolves paths from its roots (and from objects that survived the last scene change).
struct SceneBuilder::FileScope : LoadContext {
    std::string file;
    const SceneLibrary* library = nullptr;
    const World* world = nullptr;
    GameObject* instanceRoot = nullptr;  // set for templates
    const std::vector<GameObject*>* sceneRoots = nullptr;

    [[noreturn]] void Fail(const std::string& message) const override {
        throw SceneError(file + ": " + JsonPath() + ": " + message);
    }

    GameObject* ResolveObject(const std::string& path) const override {
        GameObject* found = nullptr;
        if (instanceRoot) {
            if (path == "." || path.empty()) return instanceRoot;
            if (Transform* t = instanceRoot->transform()->Find(path)) found = t->gameObject();
        } else {
            const size_t slash = path.find('/');
            const std::string rootName = path.substr(0, slash);
            for (GameObject* r : *sceneRoots) {
                if (r->name() != rootName) continue;
                if (slash == std::string::npos) {
                    found = r;
                } else if (Transform* t = r->transform()->Find(path.substr(slash + 1))) {
                    found = t->gameObject();
                }
                if (found) break;
            }
            if (!found) found = world->FindPath(path);
        }
        if (!found) Fail("no object at path '" + path + "'");
        return found;
    }

    bool AssetExists(const std::string& relativePath) const override {
        if (relativePath.find("..") != std::string::npos) return false;
        return std::filesystem::is_regular_file(library->dataDir() + "/" + relativePath);
    }

    std::shared_ptr<const Json> LoadPrefab(const std::string& name) const override {
        std::string error;
        try {
            return library->Prefab(name);
        } catch (const SceneError& e) {
            error = e.what();
        }
        throw SceneError(file + ": " + JsonPath() + ": template '" + name +
                         "' could not be loaded: " + error);
    }
};

namespace {

bool ignoredKey(const std::string& key) { return !key.empty() && key[0] == '_'; }

// A file a script writes whole names that script at its top level, so whoever opens it edits the
// script instead; the game reads nothing from it.
constexpr const char* kGeneratedBy = "generatedBy";

void checkGeneratedBy(const Json& file, LoadContext& ctx) {
    if (!file.contains(kGeneratedBy)) return;
    ScopedJsonPath at(ctx, kGeneratedBy);
    if (!file[kGeneratedBy].is_string())
        ctx.Fail("expected the path of the script that writes this file");
}

void requireObject(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
}

// Hands every element of the optional array `desc[key]` to `each`, with the JSON path at it.
template <class Each>
void forEachItem(const Json& desc, const char* key, LoadContext& ctx, Each&& each) {
    if (!desc.contains(key)) return;
    ScopedJsonPath at(ctx, key);
    const Json& list = desc[key];
    if (!list.is_array()) ctx.Fail("expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
        ScopedJsonPath item(ctx, std::to_string(i));
        each(list[i]);
    }
}

// Reads the optional value `desc[key]` as a T and hands it to `apply`, with the JSON path at it
// (so `apply` may Fail there too).
template <class T, class Apply>
void withValue(const Json& desc, const char* key, LoadContext& ctx, Apply&& apply) {
    if (!desc.contains(key)) return;
    ScopedJsonPath at(ctx, key);
    T value{};
    FieldCodec<T>::Load(value, desc[key], ctx);
    apply(value);
}

// Switches a behaviour or collider on or off as the entry's optional "enabled" says.
void applyEnabled(Component& c, const Json& entry, LoadContext& ctx) {
    withValue<bool>(entry, "enabled", ctx, [&](bool enabled) {
        if (!c.hasEnabledFlag()) ctx.Fail(c.typeInfo().name + " has no enabled flag");
        c.setEnabled(enabled);
    });
}

const std::set<std::string> kObjectKeys = {
    "name",       "tag",      "layer",  "active",    "position", "rotation", "scale",
    "components", "children", "prefab", "overrides", "model",    "include"};

// Gives `o` the pose and mesh of `node` and builds one child object per child node, named and
// posed as in the model, so scene data can reach every part by path.
void applyModelNode(World& world, GameObject& o, const Model& model, int node,
                    const std::string& asset) {
    const ModelNode& n = model.nodes[node];
    Transform* t = o.transform();
    t->setLocalPosition(n.position);
    t->setLocalRotation(n.rotation);
    t->setLocalScale(n.scale);
    if (n.mesh >= 0) {
        auto* r = o.AddComponent<ModelRenderer>();
        r->model.path = asset;
        r->node = model.NodePath(node);
    }
    for (int c : n.children)
        applyModelNode(world, *world.CreateObject(model.nodes[c].name, t), model, c, asset);
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, const SceneLibrary& library)
    : world_(world), library_(library) {}

std::vector<GameObject*> SceneBuilder::BuildScene(const Json& scene, const std::string& file) {
    auto ctx = std::make_shared<FileScope>();
    ctx->file = file;
    ctx->library = &library_;
    ctx->world = &world_;
    ctx->sceneRoots = &sceneRoots_;
    requireObject(scene, *ctx);
    for (auto& [key, value] : scene.items()) {
        if (key != "objects" && key != kGeneratedBy && !ignoredKey(key)) {
            ScopedJsonPath at(*ctx, key);
            ctx->Fail("unknown key '" + key + "'");
        }
    }
    checkGeneratedBy(scene, *ctx);
    if (!scene.contains("objects")) ctx->Fail("missing 'objects'");
    ScopedJsonPath at(*ctx, "objects");
    const Json& objects = scene["objects"];
    if (!objects.is_array()) ctx->Fail("expected an array");
    for (size_t i = 0; i < objects.size(); ++i) {
        ScopedJsonPath item(*ctx, std::to_string(i));
        sceneRoots_.push_back(buildObject(objects[i], nullptr, ctx));
    }
    return sceneRoots_;
}

GameObject* SceneBuilder::BuildPrefab(const std::string& prefabName, Transform* parent) {
    auto ctx = std::make_shared<FileScope>();
    ctx->file = library_.PrefabFile(prefabName);
    ctx->library = &library_;
    ctx->world = &world_;
    Json desc = Json::object({{"prefab", prefabName}});
    return buildPrefabInstance(desc, parent, ctx);
}

GameObject* SceneBuilder::buildIncluded(const Json& desc, Transform* parent,
                                        const std::shared_ptr<FileScope>& ctx) {
    for (auto& [key, value] : desc.items()) {
        if (key != "include" && !ignoredKey(key)) {
            ScopedJsonPath at(*ctx, key);
            ctx->Fail("an included object is set in its own file, not beside 'include'");
        }
    }
    ScopedJsonPath at(*ctx, "include");
    if (ctx->instanceRoot) ctx->Fail("a template cannot include scene files");
    if (!desc["include"].is_string()) ctx->Fail("expected a file below data/");
    const std::string name = desc["include"].get<std::string>();
    std::shared_ptr<const Json> included;
    std::string error;
    try {
        included = library_.Included(name);
    } catch (const SceneError& e) {
        error = e.what();
    }
    if (!included) ctx->Fail("'" + name + "' could not be included: " + error);
    included_.push_back(included);
    if (++prefabDepth_ > 16) ctx->Fail("includes nest deeper than 16 (one includes itself?)");
    // The included file is a piece of this scene: its paths are scene paths, its errors name
    // its own file.
    auto inner = std::make_shared<FileScope>(*ctx);
    inner->file = library_.dataDir() + "/" + name;
    inner->SetPathSegments({});
    GameObject* o = buildObject(*included, parent, inner);
    --prefabDepth_;
    return o;
}

GameObject* SceneBuilder::buildObject(const Json& desc, Transform* parent,
                                      const std::shared_ptr<FileScope>& ctx) {
    requireObject(desc, *ctx);
    // The object a template or included file holds stands at that file's top level.
    const bool fileRoot = ctx->PathSegments().empty();
    for (auto& [key, value] : desc.items()) {
        if (kObjectKeys.count(key) || ignoredKey(key) || (fileRoot && key == kGeneratedBy))
            continue;
        ScopedJsonPath at(*ctx, key);
        if (key == kGeneratedBy)
            ctx->Fail("'generatedBy' names the script that writes a whole file, at its top level");
        ctx->Fail("unknown key '" + key + "'");
    }
    if (fileRoot) checkGeneratedBy(desc, *ctx);
    if (desc.contains("include")) return buildIncluded(desc, parent, ctx);
    if (desc.contains("prefab") && desc.contains("model")) {
        ScopedJsonPath at(*ctx, "model");
        ctx->Fail("a template instance takes its parts from the template");
    }
    if (desc.contains("prefab")) return buildPrefabInstance(desc, parent, ctx);
    if (desc.contains("overrides") && !desc.contains("model")) {
        ScopedJsonPath at(*ctx, "overrides");
        ctx->Fail("'overrides' needs a 'prefab' or a 'model'");
    }
    if (desc.contains("name") ? !desc["name"].is_string() : !desc.contains("model")) {
        ScopedJsonPath at(*ctx, "name");
        ctx->Fail("every object needs a string 'name'");
    }
    GameObject* o = world_.CreateObject(desc.value("name", std::string()), parent);
    if (desc.contains("model")) {
        ScopedJsonPath at(*ctx, "model");
        buildModel(*o, desc["model"], *ctx);
    }
    applyObjectKeys(*o, desc, *ctx, true);
    forEachItem(desc, "components", *ctx, [&](const Json& c) { addComponent(*o, c, ctx); });
    forEachItem(desc, "children", *ctx,
                [&](const Json& c) { buildObject(c, o->transform(), ctx); });
    if (desc.contains("model"))
        forEachItem(desc, "overrides", *ctx, [&](const Json& c) { applyOverride(*o, c, ctx); });
    return o;
}

void SceneBuilder::buildModel(GameObject& o, const Json& desc, FileScope& ctx) {
    requireObject(desc, ctx);
    for (auto& [key, value] : desc.items()) {
        if (key != "file" && key != "node" && !ignoredKey(key)) {
            ScopedJsonPath at(ctx, key);
            ctx.Fail("unknown key '" + key + "'");
        }
    }
    std::string file;
    std::shared_ptr<const Model> model;
    {
        ScopedJsonPath at(ctx, "file");
        if (!desc.contains("file") || !desc["file"].is_string())
            ctx.Fail("expected a model file below data/");
        file = desc["file"].get<std::string>();
        if (file.find("..") != std::string::npos) ctx.Fail("'" + file + "' leaves the data folder");
        try {
            model = world_.context().Get<ModelCache>().Get(library_.dataDir() + "/" + file);
        } catch (const SceneError& e) {
            ctx.Fail(std::string("model could not be loaded: ") + e.what());
        }
    }
    int node = -1;
    if (desc.contains("node")) {
        ScopedJsonPath at(ctx, "node");
        if (!desc["node"].is_string()) ctx.Fail("expected a node path");
        const std::string path = desc["node"].get<std::string>();
        node = model->FindNode(path);
        if (node < 0) ctx.Fail(file + " has no node '" + path + "'");
    } else {
        if (model->roots.size() != 1)
            ctx.Fail(file + " has " + std::to_string(model->roots.size()) +
                     " root nodes; say which with 'node'");
        node = model->roots.front();
    }
    o.setName(model->nodes[node].name);
    applyModelNode(world_, o, *model, node, file);
}

GameObject* SceneBuilder::buildPrefabInstance(const Json& desc, Transform* parent,
                                              const std::shared_ptr<FileScope>& ctx) {
    std::string name;
    std::shared_ptr<const Json> prefab;
    {
        ScopedJsonPath at(*ctx, "prefab");
        if (!desc["prefab"].is_string()) ctx->Fail("expected a template name");
        name = desc["prefab"].get<std::string>();
        if (++prefabDepth_ > 16) ctx->Fail("templates nest deeper than 16 (one includes itself?)");
        prefab = ctx->LoadPrefab(name);
    }

    auto inner = std::make_shared<FileScope>();
    inner->file = library_.PrefabFile(name);
    inner->library = &library_;
    inner->world = &world_;
    // The root is not known until built: resolve lazily through the instance's own root.
    GameObject* root = buildObject(*prefab, parent, inner);
    inner->instanceRoot = root;
    --prefabDepth_;

    applyObjectKeys(*root, desc, *ctx, true);
    if (desc.contains("components")) {
        ScopedJsonPath at(*ctx, "components");
        ctx->Fail("add components to a template instance through 'overrides'");
    }
    forEachItem(desc, "children", *ctx,
                [&](const Json& c) { buildObject(c, root->transform(), ctx); });
    forEachItem(desc, "overrides", *ctx, [&](const Json& c) { applyOverride(*root, c, ctx); });
    return root;
}

void SceneBuilder::applyObjectKeys(GameObject& o, const Json& desc, FileScope& ctx,
                                   bool allowName) {
    if (allowName && desc.contains("name")) {
        ScopedJsonPath at(ctx, "name");
        if (!desc["name"].is_string()) ctx.Fail("expected a string");
        o.setName(desc["name"].get<std::string>());
    }
    withValue<std::string>(desc, "tag", ctx, [&](const std::string& tag) { o.setTag(tag); });
    withValue<int>(desc, "layer", ctx, [&](int layer) {
        if (layer < 0 || layer > 31) ctx.Fail("layer must be 0..31");
        o.setLayer(layer);
    });
    withValue<bool>(desc, "active", ctx, [&](bool active) { o.SetActive(active); });
    Transform* t = o.transform();
    withValue<Vec3>(desc, "position", ctx, [&](const Vec3& p) { t->setLocalPosition(p); });
    withValue<Quat>(desc, "rotation", ctx, [&](const Quat& q) { t->setLocalRotation(q); });
    withValue<Vec3>(desc, "scale", ctx, [&](const Vec3& v) { t->setLocalScale(v); });
}

Component* SceneBuilder::addComponent(GameObject& o, const Json& desc,
                                      const std::shared_ptr<FileScope>& ctx) {
    requireObject(desc, *ctx);
    if (!desc.contains("type") || !desc["type"].is_string()) {
        ScopedJsonPath at(*ctx, "type");
        ctx->Fail("every component needs a string 'type'");
    }
    const std::string typeName = desc["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->create) {
        ScopedJsonPath at(*ctx, "type");
        ctx->Fail("unknown component '" + typeName + "'");
    }
    Component* c = o.AddComponent(*type);
    applyEnabled(*c, desc, *ctx);
    deferred_.push_back(Deferred{ctx, ctx->PathSegments(), c, &desc});
    return c;
}

void SceneBuilder::applyOverride(GameObject& instanceRoot, const Json& desc,
                                 const std::shared_ptr<FileScope>& ctx) {
    requireObject(desc, *ctx);
    static const std::set<std::string> keys = {"path", "active", "position", "rotation",   "scale",
                                               "tag",  "layer",  "name",     "components", "add"};
    for (auto& [key, value] : desc.items()) {
        if (!keys.count(key) && !ignoredKey(key)) {
            ScopedJsonPath at(*ctx, key);
            ctx->Fail("unknown key '" + key + "'");
        }
    }
    std::string path = ".";
    withValue<std::string>(desc, "path", *ctx, [&](const std::string& p) { path = p; });
    GameObject* target = &instanceRoot;
    if (path != "." && !path.empty()) {
        Transform* t = instanceRoot.transform()->Find(path);
        if (!t) {
            ScopedJsonPath at(*ctx, "path");
            ctx->Fail("template has no object at '" + path + "'");
        }
        target = t->gameObject();
    }
    applyObjectKeys(*target, desc, *ctx, true);
    if (desc.contains("components")) {
        ScopedJsonPath at(*ctx, "components");
        const Json& map = desc["components"];
        if (!map.is_object()) ctx->Fail("expected an object of component type → fields");
        for (auto& [typeName, fields] : map.items()) {
            ScopedJsonPath item(*ctx, typeName);
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type) ctx->Fail("unknown component '" + typeName + "'");
            Component* c = target->GetComponent(*type);
            if (!c) ctx->Fail("object '" + target->name() + "' has no " + typeName);
            requireObject(fields, *ctx);
            applyEnabled(*c, fields, *ctx);
            deferred_.push_back(Deferred{ctx, ctx->PathSegments(), c, &fields});
        }
    }
    forEachItem(desc, "add", *ctx, [&](const Json& c) { addComponent(*target, c, ctx); });
}

void SceneBuilder::applyFields(const Deferred& d) {
    FileScope& ctx = *d.ctx;
    ctx.SetPathSegments(d.jsonPath);
    const TypeInfo& type = d.component->typeInfo();
    for (auto& [key, value] : d.fields->items()) {
        if (key == "type" || key == "enabled" || ignoredKey(key)) continue;
        ScopedJsonPath at(ctx, key);
        const FieldInfo* field = type.FindField(key);
        if (!field) ctx.Fail("unknown field '" + key + "' of " + type.name);
        field->load(*d.component, value, ctx);
    }
}

void SceneBuilder::Finish() {
    // Template defaults were queued before the overrides of their instances, so order is kept.
    for (size_t i = 0; i < deferred_.size(); ++i) applyFields(deferred_[i]);
    deferred_.clear();
    included_.clear();
}

}  // namespace cw
