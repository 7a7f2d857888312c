#include "platform/render/ui_batch.h"

#include "platform/render/gl.h"

#include <cstddef>

#include "platform/render/shaders.h"

namespace cw::render {

UiBatch::~UiBatch() { DestroyVertexBuffers(buffers_); }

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
    if (buffers_.vao == 0) {
        buffers_ = MakeVertexBuffers(/*indexed=*/true);
        const Attribute attributes[] = {
            {0, 2, offsetof(UiVertex, position)},
            {1, 2, offsetof(UiVertex, uv)},
            {2, 4, offsetof(UiVertex, color)},
            {3, 1, offsetof(UiVertex, mode)},
        };
        BindAttributes(buffers_.vbo, sizeof(UiVertex), attributes);
    }
    glBindVertexArray(buffers_.vao);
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
        Upload(BufferKind::Index, buffers_.ebo, indices, Usage::Static);
        indexQuads_ = capacity;
    }
}

void UiBatch::Draw(Program& program, int width, int height) {
    if (vertices_.empty()) return;
    ensureBuffers();
    Upload(BufferKind::Vertex, buffers_.vbo, vertices_, Usage::Stream);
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
