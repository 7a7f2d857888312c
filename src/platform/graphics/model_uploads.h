#pragma once

// Engine-internal: the scene renderer's GPU copies of models.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/model/model.h"
#include "platform/render/renderer.h"

namespace cw {

class ModelRenderer;

// The GPU side of the models a scene draws: each mesh and base-colour image uploaded once per
// renderer, looked up by file and node path. A file is read whole for its upload and its CPU
// copy let go right after, so a session keeps only outlines (ModelCache) in main memory.
class ModelUploads {
public:
    struct Part {
        render::MeshHandle mesh;
        render::TextureHandle texture;
        Color color{1.0f};
        float metallic = 1.0f;
        float roughness = 1.0f;
        Vec3 emission{0.0f};
    };

    explicit ModelUploads(render::Renderer& renderer) : renderer_(renderer) {}

    // The parts to draw for a renderer's node; empty when the node has no mesh. A file or node
    // that cannot be found is logged once and draws nothing.
    const std::vector<Part>& Parts(const std::string& dataDir, const ModelRenderer& renderer);

private:
    struct File {
        bool loaded = false;
        Model tree;  // the file's nodes and roots, for lookups by path
        std::vector<std::vector<Part>> meshes;
        std::unordered_map<std::string, int> nodeMesh;  // node path -> mesh index or -1
    };
    File& file(const std::string& dataDir, const std::string& path);

    render::Renderer& renderer_;
    std::unordered_map<std::string, File> files_;
    const std::vector<Part> none_;
};

}  // namespace cw
