#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/meshes.h"
#include "platform/render/render_types.h"

namespace cw {

// glTF's metal-roughness material, reduced to what the renderer draws.
struct ModelMaterial {
    Color baseColor{1.0f};
    float metallic = 1.0f;
    float roughness = 1.0f;
    Vec3 emissive{0.0f};      // light given off, linear (lamps, beacons)
    int baseColorImage = -1;  // index into Model::images, or -1
};

// One drawable piece of a mesh: triangles with one material (-1: the default material).
struct ModelPrimitive {
    render::MeshData mesh;
    int material = -1;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    int mesh = -1;  // index into Model::meshes, or -1 for an empty node
};

// A glTF 2.0 file as plain data, read once and shared: nodes in file order, their meshes
// (several nodes may share one), materials and the decoded base-colour images.
struct Model {
    std::string file;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // the default scene's root nodes
    std::vector<std::vector<ModelPrimitive>> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<render::ImageRGBA> images;

    // A node by path of names from a root, "TowerCrane/Slewing/Trolley"; -1 when there is none.
    int FindNode(std::string_view path) const;
    // The path FindNode takes to reach `node`.
    std::string NodePath(int node) const;
};

// What of a file LoadModel keeps. An outline has every node, material and primitive of the
// whole model, checked the same way, but no vertices, indices or pixels (images keep their
// sizes): what scenes are built from, without the bulk only an upload to the GPU reads.
enum class ModelParts { Whole, Outline };

// Reads a .glb (or .gltf) file. Throws SceneError "<file>: <what is wrong>" for a missing,
// unreadable or malformed file, including accessors that point outside their buffers.
std::shared_ptr<const Model> LoadModel(const std::string& file,
                                       ModelParts parts = ModelParts::Whole);

}  // namespace cw
