#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace cw::render {

struct GpuMesh;
class Program;

// Mesh draws of one pass, turned into instanced draw calls: one per mesh, texture and winding.
class MeshBatch {
public:
    MeshBatch() = default;
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    void Clear();
    // `material` is (metallic, roughness), as MeshDraw has them.
    void Add(const GpuMesh* mesh, std::uint32_t texture, const glm::mat4& model, glm::vec4 color,
             glm::vec2 uvScale, bool unlit, glm::vec2 material);
    // Drops the draws whose bounds lie wholly outside the view of `viewProj`, so a site's
    // fences and props behind the camera cost no vertex work.
    void CullOutside(const glm::mat4& viewProj);
    // Groups and uploads the instances. `sortByState` merges all draws of the same state (opaque
    // passes); without it submission order is kept and only neighbours merge (blended passes).
    void Build(bool sortByState);
    // `textured`: bind each group's texture to unit 0 (`whiteTexture` where there is none) and
    // set uTextured; the shadow pass leaves textures alone.
    void Draw(Program& program, bool textured, std::uint32_t whiteTexture) const;

    bool empty() const { return items_.empty(); }
    int instanceCount() const { return static_cast<int>(items_.size()); }
    int drawCalls() const { return static_cast<int>(groups_.size()); }

private:
    struct Instance {
        glm::vec4 model[4];
        glm::vec3 normal[3];
        glm::vec4 color;
        glm::vec4 params;    // uv scale x, uv scale y, unlit, unused
        glm::vec4 material;  // metallic, roughness, unused, unused
    };
    struct Item {
        const GpuMesh* mesh;
        std::uint32_t texture;
        bool mirrored;  // negative scale: front faces wind the other way
        Instance instance;
    };
    struct Group {
        const GpuMesh* mesh;
        std::uint32_t texture;
        bool mirrored;
        int first;
        int count;
    };

    std::vector<Item> items_;
    std::vector<Instance> upload_;
    std::vector<Group> groups_;
    std::uint32_t vbo_ = 0;
};

}  // namespace cw::render
