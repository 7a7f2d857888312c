#include "platform/graphics/model_uploads.h"

#include "platform/core/log.h"
#include "platform/graphics/model_renderer.h"

namespace cw {

ModelUploads::File& ModelUploads::file(const std::string& dataDir, const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    File f;
    std::shared_ptr<const Model> model;
    try {
        model = LoadModel(dataDir + "/" + path);
    } catch (const SceneError& e) {
        Log::Write(std::string("Model not drawn: ") + e.what());
    }
    if (model) {
        f.loaded = true;
        std::vector<render::TextureHandle> images;
        for (const render::ImageRGBA& image : model->images) {
            render::TextureOptions options;
            options.repeat = true;
            images.push_back(renderer_.CreateTexture(image, options));
        }
        for (const auto& primitives : model->meshes) {
            std::vector<Part>& parts = f.meshes.emplace_back();
            for (const ModelPrimitive& p : primitives) {
                Part part;
                part.mesh = renderer_.CreateMesh(p.mesh);
                if (p.material >= 0) {
                    const ModelMaterial& m = model->materials[p.material];
                    part.color = m.baseColor;
                    part.metallic = m.metallic;
                    part.roughness = m.roughness;
                    part.emission = m.emissive;
                    if (m.baseColorImage >= 0) part.texture = images[m.baseColorImage];
                }
                parts.push_back(part);
            }
        }
        f.tree.nodes = model->nodes;
        f.tree.roots = model->roots;
    }
    return files_.emplace(path, std::move(f)).first->second;
}

const std::vector<ModelUploads::Part>& ModelUploads::Parts(const std::string& dataDir,
                                                           const ModelRenderer& renderer) {
    File& f = file(dataDir, renderer.model.path);
    if (!f.loaded) return none_;
    auto it = f.nodeMesh.find(renderer.node);
    if (it == f.nodeMesh.end()) {
        const int node = f.tree.FindNode(renderer.node);
        if (node < 0)
            Log::Write("Model not drawn: " + renderer.model.path + " has no node '" +
                       renderer.node + "'");
        it = f.nodeMesh.emplace(renderer.node, node < 0 ? -1 : f.tree.nodes[node].mesh).first;
    }
    return it->second < 0 ? none_ : f.meshes[it->second];
}

}  // namespace cw
