#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace cw {

class ModelCache;
class ModelRenderer;
struct Model;

// The GPU side of the models a scene draws: each mesh and base-colour image uploaded once per
// renderer, looked up by file and node path.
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
    const std::vector<Part>& Parts(ModelCache& cache, const std::string& dataDir,
                                   const ModelRenderer& renderer);

private:
    struct File {
        std::shared_ptr<const Model> model;
        std::vector<std::vector<Part>> meshes;
        std::unordered_map<std::string, int> nodeMesh;  // node path -> mesh index or -1
    };
    File& file(ModelCache& cache, const std::string& dataDir, const std::string& path);

    render::Renderer& renderer_;
    std::unordered_map<std::string, File> files_;
    const std::vector<Part> none_;
};

}  // namespace cw
