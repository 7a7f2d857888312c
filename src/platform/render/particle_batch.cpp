#include "platform/render/particle_batch.h"

#include "platform/render/gl.h"

#include <cstddef>

namespace cw::render {

ParticleBatch::~ParticleBatch() {
    if (instanceVbo_ != 0) glDeleteBuffers(1, &instanceVbo_);
    DestroyVertexBuffers(quad_);
}

void ParticleBatch::Add(std::span<const Particle> particles) {
    for (const Particle& p : particles) {
        if (p.size <= 0.0f || p.color.w <= 0.0f) continue;
        instances_.push_back({glm::vec4(p.position, p.size), p.color});
    }
}

void ParticleBatch::Add(std::span<const glm::vec3> positions, float size, glm::vec4 color) {
    if (size <= 0.0f || color.w <= 0.0f) return;
    for (const glm::vec3& p : positions) instances_.push_back({glm::vec4(p, size), color});
}

void ParticleBatch::Draw() {
    if (instances_.empty()) return;
    if (quad_.vao == 0) {
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
        quad_ = MakeVertexBuffers(/*indexed=*/false);
        Upload(BufferKind::Vertex, quad_.vbo, corners, Usage::Static);
        const Attribute corner[] = {{0, 2, 0}};
        BindAttributes(quad_.vbo, 2 * sizeof(float), corner);
        glGenBuffers(1, &instanceVbo_);
        const Attribute instance[] = {
            {1, 4, offsetof(Instance, positionSize)},
            {2, 4, offsetof(Instance, color)},
        };
        BindAttributes(instanceVbo_, sizeof(Instance), instance, 0, /*perInstance=*/true);
    }
    glBindVertexArray(quad_.vao);
    Upload(BufferKind::Vertex, instanceVbo_, instances_, Usage::Stream);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    glBindVertexArray(0);
}

}  // namespace cw::render
