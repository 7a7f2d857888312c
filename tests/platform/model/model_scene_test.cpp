#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/model_renderer.h"
#include "platform/model/model_cache.h"
#include "support/scene_fixture.h"

// Models are written by tools/make_models (tests/data/models/hierarchy.glb): a root "Rig" at
// (1, 0, 0) with a red box whose vertex colour is grey, an "Arm" 2 m up, turned 90 degrees
// about Y and stretched twice along Y, with a textured material, and an empty "Hand" 1 m along
// the arm's Z.
namespace {

using namespace cw;

const std::string kFixture = std::string(CW_TEST_DATA_DIR) + "/models/hierarchy.glb";

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// The fixture with its JSON chunk edited by `edit` (a damaged but well-framed file).
std::string withJson(const std::function<void(nlohmann::json&)>& edit) {
    const std::string glb = readBytes(kFixture);
    std::uint32_t jsonLength;
    std::memcpy(&jsonLength, glb.data() + 12, 4);
    nlohmann::json doc = nlohmann::json::parse(glb.substr(20, jsonLength));
    edit(doc);
    std::string json = doc.dump();
    while (json.size() % 4 != 0) json += ' ';
    const std::string bin = glb.substr(20 + jsonLength);
    std::string out = glb.substr(0, 12);
    const auto u32 = [](std::uint32_t v) {
        return std::string(reinterpret_cast<const char*>(&v), 4);
    };
    out += u32(static_cast<std::uint32_t>(json.size())) + "JSON" + json + bin;
    const std::uint32_t total = static_cast<std::uint32_t>(out.size());
    out.replace(8, 4, u32(total));
    return out;
}

}  // namespace

TEST(ModelFile, MaterialsTexturesAndVertexColoursAreRead) {
    const auto model = LoadModel(kFixture);
    ASSERT_EQ(model->roots.size(), 1u);
    const ModelNode& rig = model->nodes[model->roots[0]];
    EXPECT_EQ(rig.name, "Rig");
    ASSERT_GE(rig.mesh, 0);
    const ModelPrimitive& box = model->meshes[rig.mesh].at(0);
    EXPECT_EQ(box.mesh.indices.size(), 36u);
    EXPECT_NEAR(box.mesh.vertices[0].color.r, 128.0f / 255.0f, 1e-6f);
    const ModelMaterial& red = model->materials.at(box.material);
    EXPECT_EQ(red.baseColor, Color(1, 0, 0, 1));
    EXPECT_EQ(red.baseColorImage, -1);

    const int arm = model->FindNode("Rig/Arm");
    ASSERT_GE(arm, 0);
    const ModelMaterial& checker =
        model->materials.at(model->meshes[model->nodes[arm].mesh].at(0).material);
    EXPECT_FLOAT_EQ(checker.metallic, 0.25f);
    EXPECT_FLOAT_EQ(checker.roughness, 0.75f);
    ASSERT_EQ(checker.baseColorImage, 0);
    const render::ImageRGBA& image = model->images.at(0);
    ASSERT_EQ(image.width, 4);
    EXPECT_EQ(image.At(0, 0), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(image.At(1, 0), glm::u8vec4(0, 0, 255, 255));

    EXPECT_EQ(model->FindNode("Rig/Arm/Hand"), model->nodes[arm].children.at(0));
    EXPECT_EQ(model->NodePath(model->FindNode("Rig/Arm/Hand")), "Rig/Arm/Hand");
    EXPECT_EQ(model->FindNode("Arm"), -1);  // paths start at a root
}

TEST(ModelScene, NodesBecomeObjectsWithThePosesOfTheirNodes) {
    SceneFixture f;
    std::filesystem::create_directories(f.data.file("models"));
    std::filesystem::copy_file(kFixture, f.data.file("models/hierarchy.glb"));
    f.addScene("S", R"({"objects": [
        {"model": {"file": "models/hierarchy.glb"},
         "children": [{"name": "Extra", "position": [0, 0, 3]}],
         "overrides": [{"path": "Arm/Hand", "add": [{"type": "MeshRenderer", "mesh": "sphere"}]}]},
        {"name": "Moved", "model": {"file": "models/hierarchy.glb", "node": "Rig/Arm"},
         "position": [0, 0, 5]}
    ]})");
    f.load("S");

    GameObject* rig = f.find("Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(near(rig->transform()->localPosition(), {1, 0, 0}));
    GameObject* arm = f.find("Rig/Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(near(arm->transform()->localPosition(), {0, 2, 0}));
    EXPECT_TRUE(near(arm->transform()->localScale(), {1, 2, 1}));
    EXPECT_TRUE(near(arm->transform()->localEulerAngles(), {0, 90, 0}));
    // Poses compose down the hierarchy: 1 m along the arm's Z, stretched by its parent's scale
    // only along Y, turned onto +X.
    GameObject* hand = f.find("Rig/Arm/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(near(hand->transform()->position(), {2, 2, 0}));
    EXPECT_NE(hand->GetComponent<MeshRenderer>(), nullptr);  // added by the override
    EXPECT_NE(f.find("Rig/Extra"), nullptr);                 // the scene's own children follow

    // Every node with a mesh draws it; empty nodes draw nothing.
    ASSERT_NE(rig->GetComponent<ModelRenderer>(), nullptr);
    EXPECT_EQ(rig->GetComponent<ModelRenderer>()->model.path, "models/hierarchy.glb");
    EXPECT_EQ(rig->GetComponent<ModelRenderer>()->node, "Rig");
    EXPECT_EQ(arm->GetComponent<ModelRenderer>()->node, "Rig/Arm");
    EXPECT_EQ(hand->GetComponent<ModelRenderer>(), nullptr);

    // A node path picks a subtree; the scene's name and pose win over the node's.
    GameObject* moved = f.find("Moved");
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(near(moved->transform()->localPosition(), {0, 0, 5}));
    EXPECT_TRUE(near(moved->transform()->localScale(), {1, 2, 1}));
    EXPECT_NE(f.find("Moved/Hand"), nullptr);
}

TEST(ModelScene, EachFileIsReadOnceAndAFixedFileLoadsAgain) {
    TempDir dir;
    const std::string path = dir.file("m.glb");
    ModelCache cache;
    EXPECT_THROW(cache.Get(path), SceneError);
    std::filesystem::copy_file(kFixture, path);
    const auto first = cache.Get(path);
    std::filesystem::remove(path);  // served from the cache from now on
    EXPECT_EQ(cache.Get(path), first);
}

TEST(ModelScene, ErrorsNameTheSceneFileItsJsonPathAndTheModelFile) {
    const std::string corrupt = readBytes(kFixture).substr(0, 300);
    const std::string pastBuffer =
        withJson([](nlohmann::json& d) { d["accessors"][0]["count"] = 1000000; });
    // The picture's view starts inside the 1768-byte buffer and ends 40 bytes past it.
    const std::string picturePastBuffer =
        withJson([](nlohmann::json& d) { d["bufferViews"][0]["byteOffset"] = 1720; });
    // 2^62 elements of 12 bytes: the size of the read wraps round to a few bytes.
    const std::string wrappingCount =
        withJson([](nlohmann::json& d) { d["accessors"][0]["count"] = std::uint64_t{1} << 62; });
    const std::string badIndex = withJson([](nlohmann::json& d) { d["nodes"][0]["mesh"] = 7; });
    const std::string cycle = withJson([](nlohmann::json& d) { d["nodes"][1]["children"] = {0}; });
    struct Case {
        const char* name;
        std::string model;     // written to data/models/m.glb ("" = no file)
        const char* object;    // the scene object
        const char* expected;  // after "<scene file>: "
    };
    const Case cases[] = {
        {"missing file", "", R"({"model": {"file": "models/m.glb"}})",
         "/objects/0/model/file: model could not be loaded: "},
        {"bad node path", readBytes(kFixture),
         R"({"model": {"file": "models/m.glb", "node": "Rig/Leg"}})",
         "/objects/0/model/node: models/m.glb has no node 'Rig/Leg'"},
        {"truncated file", corrupt, R"({"model": {"file": "models/m.glb"}})",
         "/objects/0/model/file: model could not be loaded: "},
        {"accessor past its buffer", pastBuffer, R"({"model": {"file": "models/m.glb"}})",
         "reads past the end of its buffer"},
        {"picture past its buffer", picturePastBuffer, R"({"model": {"file": "models/m.glb"}})",
         "image 0: its buffer view runs past its buffer"},
        {"count that wraps the size", wrappingCount, R"({"model": {"file": "models/m.glb"}})",
         "reads past the end of its buffer"},
        {"mesh index out of range", badIndex, R"({"model": {"file": "models/m.glb"}})",
         "node 'Rig': no mesh 7"},
        {"node cycle", cycle, R"({"model": {"file": "models/m.glb"}})", "is reached twice"},
        {"unknown key", readBytes(kFixture), R"({"model": {"file": "models/m.glb", "nod": "Rig"}})",
         "/objects/0/model/nod: unknown key 'nod'"},
        {"no file key", readBytes(kFixture), R"({"model": {"node": "Rig"}})",
         "/objects/0/model/file: expected a model file below data/"},
        {"model on a template instance", readBytes(kFixture),
         R"({"prefab": "p", "model": {"file": "models/m.glb"}})",
         "/objects/0/model: a template instance takes its parts from the template"},
        {"overrides without a model", "", R"({"name": "A", "overrides": []})",
         "/objects/0/overrides: 'overrides' needs a 'prefab' or a 'model'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        if (!c.model.empty()) f.data.write("models/m.glb", c.model);
        f.addPrefab("p", R"({"name": "P"})");
        f.addScene("Bad", std::string(R"({"objects": [)") + c.object + "]}");
        try {
            f.load("Bad");
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind(f.data.file("scenes/Bad.json") + ": ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
            if (std::string(c.expected).find("could not be loaded") != std::string::npos) {
                EXPECT_NE(msg.find(f.data.file("models/m.glb")), std::string::npos) << msg;
            }
        }
        EXPECT_TRUE(f.world.roots().empty()) << "half-built objects left behind";
    }
}
