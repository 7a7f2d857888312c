#include "platform/render/mesh_batch.h"

#include "platform/render/gl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "platform/render/gl_objects.h"
#include "platform/render/mesh_programs.h"
#include "platform/render/meshes.h"
#include "platform/render/shaders.h"

namespace cw::render {

MeshBatch::~MeshBatch() {
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
}

void MeshBatch::Clear() {
    items_.clear();
    groups_.clear();
}

void MeshBatch::Add(const GpuMesh* mesh, const glm::mat4& model, const Look& look) {
    if (mesh == nullptr || mesh->indexCount == 0) return;
    Item item;
    item.mesh = mesh;
    item.texture = look.texture;
    item.detail = look.detail;
    item.unlit = look.unlit;
    item.shadowed = look.shadowed && !look.unlit;
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    item.mirrored = det < 0.0f;
    const glm::vec3 extent = glm::abs(linear * (mesh->boundsMax - mesh->boundsMin));
    item.backdrop = std::max({extent.x, extent.y, extent.z}) > kBackdropSize;
    // Inverse transpose keeps normals perpendicular under non-uniform scale; a degenerate
    // (flattened) part falls back to the plain matrix.
    const glm::mat3 normal = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    for (int i = 0; i < 4; ++i) item.instance.model[i] = model[i];
    for (int i = 0; i < 3; ++i) item.instance.normal[i] = normal[i];
    item.instance.color = look.color;
    item.instance.params = {look.uvScale.x, look.uvScale.y, look.unlit ? 1.0f : 0.0f,
                            look.detail != 0 ? look.detailScale : 0.0f};
    item.instance.material = {look.material.x, look.material.y, 0.0f, 0.0f};
    item.instance.emission = glm::vec4(look.emission, 0.0f);
    items_.push_back(item);
}

void MeshBatch::CullOutside(const glm::mat4& viewProj) {
    // The frustum's planes from the rows of the matrix, each as (normal, distance) with the
    // inside positive; a mesh's bounding sphere wholly behind any one of them is out of view.
    const glm::mat4 m = glm::transpose(viewProj);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    std::erase_if(items_, [&](const Item& item) {
        const glm::mat4 model(item.instance.model[0], item.instance.model[1],
                              item.instance.model[2], item.instance.model[3]);
        const auto [centre, radius] = WorldBounds(*item.mesh, model);
        for (const glm::vec4& p : planes) {
            const float len = glm::length(glm::vec3(p));
            if (len > 0 && (glm::dot(glm::vec3(p), centre) + p.w) / len < -radius) return true;
        }
        return false;
    });
}

void MeshBatch::Build(bool sortByState) {
    groups_.clear();
    upload_.clear();
    if (items_.empty()) return;
    if (sortByState) {
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return std::tie(a.backdrop, a.mesh, a.texture, a.detail, a.unlit, a.shadowed,
                            a.mirrored) < std::tie(b.backdrop, b.mesh, b.texture, b.detail, b.unlit,
                                                   b.shadowed, b.mirrored);
        });
    }
    upload_.reserve(items_.size());
    for (const Item& item : items_) {
        Group* last = groups_.empty() ? nullptr : &groups_.back();
        if (last != nullptr && last->mesh == item.mesh && last->texture == item.texture &&
            last->detail == item.detail && last->unlit == item.unlit &&
            last->shadowed == item.shadowed && last->mirrored == item.mirrored) {
            ++last->count;
        } else {
            groups_.push_back({item.mesh, item.texture, item.detail, item.unlit, item.shadowed,
                               item.mirrored, static_cast<int>(upload_.size()), 1});
        }
        upload_.push_back(item.instance);
    }
    if (vbo_ == 0) glGenBuffers(1, &vbo_);
    Upload(BufferKind::Vertex, vbo_, upload_, Usage::Stream);
}

void MeshBatch::Draw(const ProgramFor& programFor) const { drawGroups(&programFor); }

void MeshBatch::DrawDepth(const Program& program) const {
    program.Use();
    drawGroups(nullptr);
}

void MeshBatch::drawGroups(const ProgramFor* programFor) const {
    if (groups_.empty()) return;
    constexpr std::size_t kVec4 = sizeof(glm::vec4), kVec3 = sizeof(glm::vec3);
    const Attribute attributes[] = {
        {3, 4, offsetof(Instance, model)},
        {4, 4, offsetof(Instance, model) + kVec4},
        {5, 4, offsetof(Instance, model) + 2 * kVec4},
        {6, 4, offsetof(Instance, model) + 3 * kVec4},
        {7, 3, offsetof(Instance, normal)},
        {8, 3, offsetof(Instance, normal) + kVec3},
        {9, 3, offsetof(Instance, normal) + 2 * kVec3},
        {10, 4, offsetof(Instance, color)},
        {11, 4, offsetof(Instance, params)},
        {12, 4, offsetof(Instance, material)},
        {14, 4, offsetof(Instance, emission)},
    };
    if (programFor != nullptr) glActiveTexture(GL_TEXTURE0);
    for (const Group& g : groups_) {
        glBindVertexArray(g.mesh->buffers.vao);
        BindAttributes(vbo_, sizeof(Instance), attributes,
                       static_cast<std::size_t>(g.first) * sizeof(Instance), /*perInstance=*/true);
        if (programFor != nullptr) {
            // Units without a texture keep whatever is bound: their variant never reads them.
            if (g.detail != 0) {
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, g.detail);
                glActiveTexture(GL_TEXTURE0);
            }
            if (g.texture != 0) glBindTexture(GL_TEXTURE_2D, g.texture);
            (*programFor)((g.texture != 0 ? kMeshTextured : 0u) |
                          (g.detail != 0 ? kMeshDetailed : 0u) | (g.unlit ? kMeshUnlit : 0u) |
                          (g.shadowed ? kMeshShadowed : 0u));
        }
        glFrontFace(g.mirrored ? GL_CW : GL_CCW);
        glDrawElementsInstanced(GL_TRIANGLES, g.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                g.count);
    }
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace cw::render
