#include "platform/scene/scene_builder.h"

#include <filesystem>
#include <set>

#include "platform/graphics/model_renderer.h"
#include "platform/model/model_cache.h"
#include "platform/scene/scene_library.h"

namespace cw {

// Where references in one file resolve: a template resolves paths inside its own instance, a
// scene resolves paths from its roots (and from objects that survived the last scene change).
struct SceneBuilder::Context : LoadContext {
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

void requireObject(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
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
    auto ctx = std::make_shared<Context>();
    ctx->file = file;
    ctx->library = &library_;
    ctx->world = &world_;
    ctx->sceneRoots = &sceneRoots_;
    requireObject(scene, *ctx);
    for (auto& [key, value] : scene.items()) {
        if (key != "objects" && !ignoredKey(key)) {
            ScopedJsonPath at(*ctx, key);
            ctx->Fail("unknown key '" + key + "'");
        }
    }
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
    auto ctx = std::make_shared<Context>();
    ctx->file = library_.PrefabFile(prefabName);
    ctx->library = &library_;
    ctx->world = &world_;
    Json desc = Json::object({{"prefab", prefabName}});
    return buildPrefabInstance(desc, parent, ctx);
}

GameObject* SceneBuilder::buildIncluded(const Json& desc, Transform* parent,
                                        const std::shared_ptr<Context>& ctx) {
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
    if (++prefabDepth_ > 16) ctx->Fail("includes nest deeper than 16 (one includes itself?)");
    // The included file is a piece of this scene: its paths are scene paths, its errors name
    // its own file.
    auto inner = std::make_shared<Context>(*ctx);
    inner->file = library_.dataDir() + "/" + name;
    inner->SetPathSegments({});
    GameObject* o = buildObject(*included, parent, inner);
    --prefabDepth_;
    return o;
}

GameObject* SceneBuilder::buildObject(const Json& desc, Transform* parent,
                                      const std::shared_ptr<Context>& ctx) {
    requireObject(desc, *ctx);
    for (auto& [key, value] : desc.items()) {
        if (!kObjectKeys.count(key) && !ignoredKey(key)) {
            ScopedJsonPath at(*ctx, key);
            ctx->Fail("unknown key '" + key + "'");
        }
    }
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
    if (desc.contains("components")) {
        ScopedJsonPath at(*ctx, "components");
        const Json& list = desc["components"];
        if (!list.is_array()) ctx->Fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            ScopedJsonPath item(*ctx, std::to_string(i));
            addComponent(*o, list[i], ctx);
        }
    }
    if (desc.contains("children")) {
        ScopedJsonPath at(*ctx, "children");
        const Json& list = desc["children"];
        if (!list.is_array()) ctx->Fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            ScopedJsonPath item(*ctx, std::to_string(i));
            buildObject(list[i], o->transform(), ctx);
        }
    }
    if (desc.contains("model") && desc.contains("overrides")) {
        ScopedJsonPath at(*ctx, "overrides");
        const Json& list = desc["overrides"];
        if (!list.is_array()) ctx->Fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            ScopedJsonPath item(*ctx, std::to_string(i));
            applyOverride(*o, list[i], ctx);
        }
    }
    return o;
}

void SceneBuilder::buildModel(GameObject& o, const Json& desc, Context& ctx) {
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
                                              const std::shared_ptr<Context>& ctx) {
    std::string name;
    std::shared_ptr<const Json> prefab;
    {
        ScopedJsonPath at(*ctx, "prefab");
        if (!desc["prefab"].is_string()) ctx->Fail("expected a template name");
        name = desc["prefab"].get<std::string>();
        if (++prefabDepth_ > 16) ctx->Fail("templates nest deeper than 16 (one includes itself?)");
        prefab = ctx->LoadPrefab(name);
    }

    auto inner = std::make_shared<Context>();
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
    if (desc.contains("children")) {
        ScopedJsonPath at(*ctx, "children");
        const Json& list = desc["children"];
        if (!list.is_array()) ctx->Fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            ScopedJsonPath item(*ctx, std::to_string(i));
            buildObject(list[i], root->transform(), ctx);
        }
    }
    if (desc.contains("overrides")) {
        ScopedJsonPath at(*ctx, "overrides");
        const Json& list = desc["overrides"];
        if (!list.is_array()) ctx->Fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            ScopedJsonPath item(*ctx, std::to_string(i));
            applyOverride(*root, list[i], ctx);
        }
    }
    return root;
}

void SceneBuilder::applyObjectKeys(GameObject& o, const Json& desc, Context& ctx, bool allowName) {
    if (allowName && desc.contains("name")) {
        ScopedJsonPath at(ctx, "name");
        if (!desc["name"].is_string()) ctx.Fail("expected a string");
        o.setName(desc["name"].get<std::string>());
    }
    if (desc.contains("tag")) {
        ScopedJsonPath at(ctx, "tag");
        std::string tag;
        FieldCodec<std::string>::Load(tag, desc["tag"], ctx);
        o.setTag(tag);
    }
    if (desc.contains("layer")) {
        ScopedJsonPath at(ctx, "layer");
        int layer = 0;
        FieldCodec<int>::Load(layer, desc["layer"], ctx);
        if (layer < 0 || layer > 31) ctx.Fail("layer must be 0..31");
        o.setLayer(layer);
    }
    if (desc.contains("active")) {
        ScopedJsonPath at(ctx, "active");
        bool active = true;
        FieldCodec<bool>::Load(active, desc["active"], ctx);
        o.SetActive(active);
    }
    Transform* t = o.transform();
    if (desc.contains("position")) {
        ScopedJsonPath at(ctx, "position");
        Vec3 p;
        FieldCodec<Vec3>::Load(p, desc["position"], ctx);
        t->setLocalPosition(p);
    }
    if (desc.contains("rotation")) {
        ScopedJsonPath at(ctx, "rotation");
        Quat q;
        FieldCodec<Quat>::Load(q, desc["rotation"], ctx);
        t->setLocalRotation(q);
    }
    if (desc.contains("scale")) {
        ScopedJsonPath at(ctx, "scale");
        Vec3 s;
        FieldCodec<Vec3>::Load(s, desc["scale"], ctx);
        t->setLocalScale(s);
    }
}

Component* SceneBuilder::addComponent(GameObject& o, const Json& desc,
                                      const std::shared_ptr<Context>& ctx) {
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
    if (desc.contains("enabled")) {
        ScopedJsonPath at(*ctx, "enabled");
        bool enabled = true;
        FieldCodec<bool>::Load(enabled, desc["enabled"], *ctx);
        if (!c->hasEnabledFlag()) ctx->Fail(typeName + " has no enabled flag");
        c->setEnabled(enabled);
    }
    deferred_.push_back(Deferred{ctx, ctx->PathSegments(), c, &desc});
    return c;
}

void SceneBuilder::applyOverride(GameObject& instanceRoot, const Json& desc,
                                 const std::shared_ptr<Context>& ctx) {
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
    if (desc.contains("path")) {
        ScopedJsonPath at(*ctx, "path");
        FieldCodec<std::string>::Load(path, desc["path"], *ctx);
    }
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
            if (fields.contains("enabled")) {
                ScopedJsonPath en(*ctx, "enabled");
                bool enabled = true;
                FieldCodec<bool>::Load(enabled, fields["enabled"], *ctx);
                if (!c->hasEnabledFlag()) ctx->Fail(typeName + " has no enabled flag");
                c->setEnabled(enabled);
            }
            deferred_.push_back(Deferred{ctx, ctx->PathSegments(), c, &fields});
        }
    }
    if (desc.contains("add")) {
        ScopedJsonPath at(*ctx, "add");
        const Json& list = desc["add"];
        if (!list.is_array()) ctx->Fail("expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            ScopedJsonPath item(*ctx, std::to_string(i));
            addComponent(*target, list[i], ctx);
        }
    }
}

void SceneBuilder::applyFields(const Deferred& d) {
    Context& ctx = *d.ctx;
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
}

}  // namespace cw
