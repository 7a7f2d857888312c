#pragma once

// Engine-internal: one of the renderer's batches.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace cw::render {

struct GpuMesh;
class Program;

// Mesh draws of one pass, turned into instanced draw calls: one per mesh, textures and winding.
class MeshBatch {
public:
    static constexpr float kBackdropSize = 40.0f;  // metres across
    MeshBatch() = default;
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    void Clear();
    // What one instance carries besides its mesh and pose, as MeshDraw has it.
    struct Look {
        std::uint32_t texture = 0;
        std::uint32_t detail = 0;  // detail texture, 0 for none
        glm::vec4 color{1.0f};
        glm::vec2 uvScale{1.0f};
        bool unlit = false;
        glm::vec2 material{0.0f, 1.0f};  // metallic, roughness
        glm::vec3 emission{0.0f};
        float detailScale = 0.0f;  // detail repeats per metre
        // False for a part wholly beyond the shadows' reach, which a shadow never darkens: its
        // group draws without the shadow lookup.
        bool shadowed = true;
    };
    void Add(const GpuMesh* mesh, const glm::mat4& model, const Look& look);
    // Drops the draws whose bounds lie wholly outside the view of `viewProj`, so a site's
    // fences and props behind the camera cost no vertex work.
    void CullOutside(const glm::mat4& viewProj);
    // Groups and uploads the instances. `sortByState` merges all draws of the same state (opaque
    // passes) and puts parts wider than kBackdropSize after the rest, so the ground and the land
    // are hidden by what stands on them before they are shaded; without it submission order is
    // kept and only neighbours merge (blended passes).
    void Build(bool sortByState);
    // Each group binds its texture to unit 0 and its detail texture to unit 2 and draws with the
    // program `programFor` makes current for its features (kMeshTextured, kMeshDetailed,
    // kMeshUnlit and, for groups that take shadows, kMeshShadowed of mesh_programs.h).
    using ProgramFor = std::function<Program&(unsigned features)>;
    void Draw(const ProgramFor& programFor) const;
    // Positions only, all with one program and no textures (the shadow pass).
    void DrawDepth(const Program& program) const;

    bool empty() const { return items_.empty(); }
    int instanceCount() const { return static_cast<int>(items_.size()); }
    int drawCalls() const { return static_cast<int>(groups_.size()); }

private:
    struct Instance {
        glm::vec4 model[4];
        glm::vec3 normal[3];
        glm::vec4 color;
        glm::vec4 params;    // uv scale x, uv scale y, unlit, detail repeats per metre
        glm::vec4 material;  // metallic, roughness, unused, unused
        glm::vec4 emission;  // linear light, unused
    };
    struct Item {
        bool backdrop;
        const GpuMesh* mesh;
        std::uint32_t texture;
        std::uint32_t detail;
        bool unlit;
        bool shadowed;
        bool mirrored;  // negative scale: front faces wind the other way
        Instance instance;
    };
    struct Group {
        const GpuMesh* mesh;
        std::uint32_t texture;
        std::uint32_t detail;
        bool unlit;
        bool shadowed;
        bool mirrored;
        int first;
        int count;
    };
    void drawGroups(const ProgramFor* programFor) const;

    std::vector<Item> items_;
    std::vector<Instance> upload_;
    std::vector<Group> groups_;
    std::uint32_t vbo_ = 0;
};

}  // namespace cw::render
