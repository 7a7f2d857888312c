#include "platform/render/ui_batch.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/shaders.h"

namespace cw::render {

UiBatch::~UiBatch() {
    if (ebo_ != 0) glDeleteBuffers(1, &ebo_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

void UiBatch::Add(const std::array<glm::vec2, 4>& corners, glm::vec4 uvRect, glm::vec4 color,
                  std::uint32_t texture, Mode mode) {
    const float m = static_cast<float>(mode);
    vertices_.push_back({corners[0], {uvRect.x, uvRect.y}, color, m});
    vertices_.push_back({corners[1], {uvRect.z, uvRect.y}, color, m});
    vertices_.push_back({corners[2], {uvRect.z, uvRect.w}, color, m});
    vertices_.push_back({corners[3], {uvRect.x, uvRect.w}, color, m});
    if (!runs_.empty() && runs_.back().texture == texture) {
        ++runs_.back().quads;
    } else {
        runs_.push_back({texture, quadCount() - 1, 1});
    }
}

void UiBatch::ensureBuffers() {
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, mode)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    }
    glBindVertexArray(vao_);
    const int quads = quadCount();
    if (quads > indexQuads_) {
        int capacity = indexQuads_ > 0 ? indexQuads_ : 256;
        while (capacity < quads) capacity *= 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(capacity) * 6);
        for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(capacity); ++q) {
            const std::uint32_t v = q * 4;
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexQuads_ = capacity;
    }
}

void UiBatch::Draw(Program& program, int width, int height) {
    if (vertices_.empty()) return;
    ensureBuffers();
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    program.Set("uViewport", glm::vec2(width, height));
    program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(run.firstQuad) * 6 *
                                               sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
}

}  // namespace cw::render
