#include "platform/render/particle_batch.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace cw::render {

ParticleBatch::~ParticleBatch() {
    if (instanceVbo_ != 0) glDeleteBuffers(1, &instanceVbo_);
    if (quadVbo_ != 0) glDeleteBuffers(1, &quadVbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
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
    if (vao_ == 0) {
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &quadVbo_);
        glGenBuffers(1, &instanceVbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, positionSize)));
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(2, 1);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    glBindVertexArray(0);
}

}  // namespace cw::render
